#pragma once
// The requests queued for the modem worker on an exchange since the last
// look, taken off the queue: what a command or dialog asked to be sent.

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"

inline int TakeQueuedRequests(CModemExchange& exchange)
{
    int count = 0;
    CThreadMessage request;
    while (exchange.GetThreadMessage(&request))
        ++count;
    return count;
}

#pragma once
// One SMS the modem worker sent, or failed to send: when the attempt ended,
// the number and the text.

#include "Core/Reports/ZeroDateTime.h"

#include <QDateTime>
#include <QString>

class CSentSmsRecord
{
public:
    QDateTime Time = ZeroDateTime(); // local time, to the second
    QString Number;
    QString Text;

    bool operator==(const CSentSmsRecord&) const = default;
};

#pragma once
// One received repeater message as the incoming-messages table keeps it:
// reception time, sender number and text.

#include "Core/Reports/ZeroDateTime.h"

#include <QDateTime>
#include <QString>

class CReceivedSmsRecord
{
public:
    QDateTime Time = ZeroDateTime(); // local time of handling, to the second
    QString Number;
    QString Text;

    bool operator==(const CReceivedSmsRecord&) const = default;
};

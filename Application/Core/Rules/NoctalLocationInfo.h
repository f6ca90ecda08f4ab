#pragma once
// The details of one logger for a list selection: where it stands and when
// it last sent a reading.

#include <QDateTime>
#include <QString>

class CNoctalLocationInfo
{
public:
    QString Serial; // the logger's serial alphabet
    QDateTime LastSendDate;
    QString Address1;
    QString Address2;
    QString AdditionalInformation;
    QString LocationNumber;
};

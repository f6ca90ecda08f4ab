#pragma once
// One logger installation: one row of the logger table tNoctal.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class CNoctalRecord
{
public:
    qint32 SensitivityFilter = 15; // pipe-sensitivity setting n
    QString SerialAlphabet;        // serial + " (" + letters + ")"; identifies the row
    QString LoggerActivityStatus;  // "ACTIVE" or "INACTIVE"
    QString Serial;
    QString Database; // area/region
    QString LocationNumber;
    QString Address1;
    QString Address2;
    QDateTime Deployed; // null until read
    QString AdditionalInformation;
    QString SMSRepeaterTEL; // number of the repeater that relays the logger
};

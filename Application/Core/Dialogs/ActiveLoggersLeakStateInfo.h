#pragma once
// One row of the loggers-in-leak list: an active logger that the leak-state
// monitor counts as in leak, with the details shown beside it.

#include <QDateTime>
#include <QString>

class CActiveLoggersLeakStateInfo
{
public:
    QString Serial;
    QString SerialAlphabet;
    QString AreaRegion;
    int DaysInLeak = 0;
    QDateTime LeakStart;      // null for no date
    QDateTime LastLeakReport; // null for no date
    QString Address1;
    QString Address2;
    QString Notes;
    QString SensitivityName;
};

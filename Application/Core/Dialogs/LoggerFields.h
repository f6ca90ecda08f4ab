#pragma once
// The texts of the logger dialogs' edit fields, as the operator typed them,
// and the position chosen in their pipe-sensitivity list.

#include <QDate>
#include <QString>

struct LoggerFields
{
    QString serial;
    QString locationNumber;
    QString address1;
    QString address2;
    QString notes;
    QString repeaterNumber;
    int sensitivityIndex = 10; // position in the selection list; 10 is "Normal 100%"
    // The modify dialog only: activity status and installation date.
    QString activityStatus;
    QString day;
    QString month;
    QString year;
};

// The installation date as a modified logger is saved with it: year of four
// characters (1980 or later), month and day of one or two (the value of
// their leading digits 1-12 and 1-31). Invalid when any test fails.
QDate CheckedInstallationDate(const LoggerFields& fields);

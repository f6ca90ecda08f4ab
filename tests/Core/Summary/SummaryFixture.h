#pragma once
// A copy of the template made current, with loggers and history days added
// in one line each, and the state a summary sheet would hand its pages.

#include "Core/Summary/SummaryState.h"
#include "Support/DatabaseFixture.h"

class SummaryFixture : public DatabaseFixture
{
protected:
    SummaryState summary;

    void AddLogger(const QString& serialAlphabet, const QString& locationNumber = QString(),
                   const QString& address1 = QString(), const QString& address2 = QString(), int setting = 15,
                   const QString& activity = QStringLiteral("ACTIVE"))
    {
        Sql(QStringLiteral("INSERT INTO tNoctal (Serial, Database, LocationNumber, Address1, Address2, Deployed, "
                           "AdditionalInformation, LoggerActivityStatus, Serial_Alphabet, SensitivityFilter) "
                           "VALUES (?, 'Norte', ?, ?, ?, '2024-03-01 09:00:00', 'nota', ?, ?, ?)"),
            {serialAlphabet.left(8), locationNumber, address1, address2, activity, serialAlphabet, setting});
    }

    void AddDay(const QString& serialAlphabet, const QString& date, const QString& status, int level = 20,
                int spread = 10)
    {
        Sql(QStringLiteral("INSERT INTO tNoctalHistory (Serial, Database, Date, Status, Level, Spread, "
                           "Serial_Alphabet) VALUES (?, 'Norte', ?, ?, ?, ?, ?)"),
            {serialAlphabet.left(8), date, status, level, spread, serialAlphabet});
    }
};

#pragma once
// Database fixture for the logger, repeater, alarm and leak-state
// operations: log files in the temporary folder, report entries built in one
// line, and the rows the operations wrote read back.

#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Reports/SmsRepeaterConfigData.h"
#include "Core/Shell/RegistrySettings.h"
#include "Support/DatabaseFixture.h"

#include <QFile>
#include <QStringList>

class LoggerDatabaseFixture : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The operations that open a connection of their own reach the current database.
        app.GetSettings().SetDatabaseName(copy.Path());
        app.GetSettings().SetActivityLogFileLoc(copy.PathOf(QStringLiteral("activity.log")));
        app.GetSettings().SetErrLogFileLoc(copy.PathOf(QStringLiteral("error.log")));
        app.GetSettings().SetSentSMSLogFileLoc(copy.PathOf(QStringLiteral("sent.log")));
    }

    // The lines of one of the logs above ("activity", "error", "sent").
    QStringList LogLines(const QString& name) const
    {
        QFile file(copy.PathOf(name + QStringLiteral(".log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        return lines;
    }

    // A reading of one day as a GNET report gives it.
    static CNoctalReportEntry Reading(const QString& serial, const QDate& day, const QString& state, int level = 20,
                                      int spread = 10, const QString& repeater = QStringLiteral("+34600000001"))
    {
        CNoctalReportEntry entry;
        entry.Serial = serial;
        entry.Database = QStringLiteral("Tavrin");
        entry.AdditionalInformation = QStringLiteral("Tavrin");
        entry.SMSRepeaterTEL = repeater;
        entry.RepeaterGsmSignal = QStringLiteral("71%");
        entry.DayDate[0] = QDateTime(day, QTime(6, 30)).toSecsSinceEpoch();
        entry.DayLeakState[0] = state;
        entry.DayLevel[0] = level;
        entry.DaySpread[0] = spread;
        entry.ReceivedTime = QDateTime(day, QTime(7, 0));
        return entry;
    }

    // A logger as the logger dialog adds it.
    static CNoctalReportEntry Logger(const QString& serial, const QString& areaRegion = QStringLiteral("Norte"))
    {
        CNoctalReportEntry entry;
        entry.Serial = serial;
        entry.Database = areaRegion;
        entry.LocationNumber = QStringLiteral("L1");
        entry.Deployed = QDateTime(QDate(2024, 3, 1), QTime(9, 0)).toSecsSinceEpoch();
        return entry;
    }

    // A current configuration of a repeater of the given type.
    void AddRepeater(const QString& number, const QString& type = QStringLiteral("VELMOR"),
                     const QString& serial = QStringLiteral("00001234"))
    {
        CSmsRepeaterConfigData data;
        data.SMSTelNumber = number;
        data.SerialNumber = serial;
        data.RepeaterType = type;
        ASSERT_TRUE(db.AddRepeaterConfiguration(data, TVDB_GENERAL_CURRENT));
    }

    QString Text(const QString& sql, const QVariantList& values = {}) { return Sql(sql, values).toString(); }
};

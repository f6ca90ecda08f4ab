// The status page's leak count and the sensor index page's rows, read for all
// loggers at once, against the same figures read one logger at a time: the
// active list, then each logger's leak-state row and newest history row.

#include "Core/Summary/SensorNoctalIndex.h"
#include "Core/Summary/SummaryStatusCounts.h"

#include "SummaryFixture.h"

#include "Core/Database/NoctalRecord.h"
#include "Core/Database/Recordset.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Summary/HistoryColumns.h"

#include <QHash>

namespace {

using namespace HistoryColumns;

class SummaryNewestRowsTest : public SummaryFixture
{
protected:
    void SetUp() override
    {
        SummaryFixture::SetUp();
        app.m_DateFormatIndex = 0; // "DD/MM/YY"
        const QString none;
        // Newest day not in leak; two leak-state rows, the first one counts.
        AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L1"), QStringLiteral("Calle Mayor"));
        AddDay(QStringLiteral("00000001 (a)"), QStringLiteral("2024-05-09 06:30:00"), QStringLiteral("Leak"));
        AddDay(QStringLiteral("00000001 (a)"), QStringLiteral("2024-05-10 06:30:00"), QStringLiteral("No Leak"), 33, 7);
        SetLeakState(QStringLiteral("00000001 (a)"), 4);
        SetLeakState(QStringLiteral("00000001 (a)"), 9);
        // Two rows of the same time: the later stored one is the newest, and
        // by its level and spread it is in leak, the earlier one is not.
        AddLogger(QStringLiteral("00000002 (a)"), none, none, none, 12);
        AddDay(QStringLiteral("00000002 (a)"), QStringLiteral("2024-05-11 06:30:00"), QStringLiteral("No Leak"), 40,
               28);
        AddDay(QStringLiteral("00000002 (a)"), QStringLiteral("2024-05-11 06:30:00"), QStringLiteral("No Leak"), 40,
               27);
        AddDay(QStringLiteral("00000002 (a)"), QStringLiteral("2024-04-30 06:30:00"), QStringLiteral("Leak"), 90, 0);
        // History and leak state stored under another case of the serial.
        AddLogger(QStringLiteral("0000000A (b)"), QStringLiteral("L3"));
        AddDay(QStringLiteral("0000000a (b)"), QStringLiteral("2024-05-08 06:30:00"), QStringLiteral("Leak"));
        SetLeakState(QStringLiteral("0000000a (b)"), 2);
        // A leak state without history.
        AddLogger(QStringLiteral("00000004 (a)"), none, none, QStringLiteral("Plaza"));
        SetLeakState(QStringLiteral("00000004 (a)"), 3);
        // Neither an inactive logger nor the dummy one is listed.
        AddLogger(QStringLiteral("00000005 (a)"), QStringLiteral("L5"), none, none, 15, QStringLiteral("INACTIVE"));
        AddDay(QStringLiteral("00000005 (a)"), QStringLiteral("2024-05-12 06:30:00"), QStringLiteral("Leak"));
        AddLogger(QStringLiteral("dummy"));
        AddDay(QStringLiteral("dummy"), QStringLiteral("2024-05-12 06:30:00"), QStringLiteral("Leak"));
        // A logger without serial alphabet finds no history and no leak
        // state, though rows without one are stored.
        AddLogger(QString());
        AddDay(QString(), QStringLiteral("2024-05-12 06:30:00"), QStringLiteral("Leak"));
        SetLeakState(QString(), 7);
        // A newest row without level or spread.
        AddLogger(QStringLiteral("00000006 (a)"), QStringLiteral("L6"));
        Sql(QStringLiteral("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Status) VALUES (?, ?, 'Leak')"),
            {QStringLiteral("00000006 (a)"), QStringLiteral("2024-05-13 06:30:00")});
        // One serial alphabet on two installations with other settings.
        AddLogger(QStringLiteral("00000007 (a)"), QStringLiteral("L7"), none, none, 15);
        AddLogger(QStringLiteral("00000007 (a)"), QStringLiteral("L7b"), none, none, 12);
        AddDay(QStringLiteral("00000007 (a)"), QStringLiteral("2024-05-07 06:30:00"), QStringLiteral("No Leak"), 40,
               27);
        // History of a logger that is not in the list.
        AddDay(QStringLiteral("00000099 (a)"), QStringLiteral("2024-05-14 06:30:00"), QStringLiteral("Leak"));
    }

    void SetLeakState(const QString& serialAlphabet, int days)
    {
        Sql(QStringLiteral("INSERT INTO tNoctalLeakStateMonitor (Serial_Alphabet, [Duration in Leak]) VALUES (?, ?)"),
            {serialAlphabet, days});
    }

    static QStringList Texts(const CNoctalStatusAndHistoryInfo& row)
    {
        return {row.SerialAlphabet,
                row.NewestTime.toString(Qt::ISODateWithMs),
                row.InLeak ? QStringLiteral("leak") : QStringLiteral("no leak"),
                QString::number(row.DaysInLeak),
                row.Level,
                row.Spread,
                row.RadioSignal,
                row.Battery,
                QString::number(row.Setting),
                row.SensitivityName,
                row.DefaultSensitivity ? QStringLiteral("default") : QStringLiteral("set"),
                row.LocationNumber,
                row.Address1,
                row.Address2};
    }

    // Each active logger read alone: its leak-state row, then its newest
    // history row.
    QList<QStringList> RowsOneLoggerAtATime()
    {
        QList<QStringList> rows;
        std::unique_ptr<Recordset> loggers;
        EXPECT_TRUE(db.GetActiveNoctalList(loggers));
        CPipeSensitivity sensitivity;
        for (; loggers && !loggers->IsEOF(); loggers->MoveNext()) {
            CNoctalStatusAndHistoryInfo row;
            row.SerialAlphabet = loggers->Text(0);
            row.LocationNumber = loggers->Text(1);
            row.Address1 = loggers->Text(2);
            row.Address2 = loggers->Text(3);
            row.Setting = loggers->Int(6);
            row.DefaultSensitivity = row.Setting == CPipeSensitivity::kDefaultSetting;
            row.SensitivityName = sensitivity.GetSensitivityName(row.Setting);
            int days = 0;
            QString start;
            QString last;
            if (db.GetLeakState(row.SerialAlphabet, days, start, last))
                row.DaysInLeak = days;
            std::unique_ptr<Recordset> history;
            if (db.GetNewestNoctalHistoryBySerialAlphabet(row.SerialAlphabet, history) && !history->IsEOF()) {
                row.NewestTime = history->DateTime(kHistoryDate);
                row.Level = QString::number(history->Int(kHistoryLevel));
                row.Spread = QString::number(history->Int(kHistorySpread));
                row.InLeak = CPipeSensitivity::IsLeakDay(row.Setting, history->Text(kHistoryStatus),
                                                         history->Int(kHistoryLevel), history->Int(kHistorySpread));
                row.RadioSignal = history->Text(kHistoryRadio);
                row.Battery = history->Text(kHistoryBattery);
            }
            rows << Texts(row);
        }
        return rows;
    }
};

TEST_F(SummaryNewestRowsTest, TheSensorIndexRowsAreThoseReadOneLoggerAtATime)
{
    const QList<QStringList> expected = RowsOneLoggerAtATime();
    // The fixture is not a trivial one: every kind of logger is there.
    ASSERT_EQ(expected.size(), 8);
    EXPECT_EQ(expected.at(0).mid(0, 4), QStringList({"", "", "no leak", "0"}));
    EXPECT_EQ(expected.at(2).mid(0, 6),
              QStringList({"00000002 (a)", "2024-05-11T06:30:00.000", "leak", "0", "40", "27"}));
    EXPECT_EQ(expected.at(7).mid(0, 4), QStringList({"0000000A (b)", "2024-05-08T06:30:00.000", "leak", "2"}));

    CSensorNoctalIndex index(app, summary);
    index.FillList();
    QList<QStringList> rows;
    for (int row = 0; row < index.RowCount(); ++row)
        rows << Texts(index.Row(row));
    EXPECT_EQ(rows, expected);
}

TEST_F(SummaryNewestRowsTest, TheLeakCountAndDatesAreThoseReadOneLoggerAtATime)
{
    CSummaryStatusCounts counts(app, summary);
    ASSERT_TRUE(counts.CountNoctals());
    // A listed logger that is no longer active is judged too.
    summary.m_NewSerials << QStringLiteral("00000005 (a)");

    // The settings of the active list (of a serial listed twice, the later
    // row's), else the logger's own look-up.
    QHash<QString, int> settings;
    std::unique_ptr<Recordset> active;
    ASSERT_TRUE(db.GetActiveNoctalList(active));
    for (; !active->IsEOF(); active->MoveNext())
        settings.insert(active->Text(0), active->Int(6));
    int leaks = 0;
    QDateTime newest;
    QDateTime oldest;
    for (const QString& serialAlphabet : summary.m_RegisteredSerials + summary.m_NewSerials) {
        CNoctalRecord logger;
        logger.SerialAlphabet = serialAlphabet;
        if (settings.contains(serialAlphabet))
            logger.SensitivityFilter = settings.value(serialAlphabet);
        else
            db.GetNoctalBySerialAlphabet(logger);
        std::unique_ptr<Recordset> history;
        if (!db.GetNewestNoctalHistoryBySerialAlphabet(serialAlphabet, history) || history->IsEOF()
            || !CPipeSensitivity::IsLeakDay(logger.SensitivityFilter, history->Text(kHistoryStatus),
                                            history->Int(kHistoryLevel), history->Int(kHistorySpread)))
            continue;
        ++leaks;
        const QDateTime time = history->DateTime(kHistoryDate);
        if (!newest.isValid() || time > newest)
            newest = time;
        if (!oldest.isValid() || time < oldest)
            oldest = time;
    }
    // 00000002, 0000000A, 00000005, 00000006 and both listings of 00000007.
    ASSERT_EQ(leaks, 6);

    ASSERT_TRUE(counts.CountNoctalsInLeak());
    EXPECT_EQ(counts.GetLeakCount(), leaks);
    EXPECT_EQ(counts.GetNewestLeakTime(), newest);
    EXPECT_EQ(counts.GetOldestLeakTime(), oldest);
}

} // namespace

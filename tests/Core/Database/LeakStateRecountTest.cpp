/*
 * Tests the recount that rebuilds a logger's leak-state monitor row from its tNoctalHistory days
 * and writes the change to the activity log. The fixture points the settings at a copied database
 * and a log file beside it, and registers logger 00123456 before any history is added. Each test
 * adds days and runs Recount with a caller index and a sensitivity setting. It then reads the row
 * back through LeakDays or GetLeakState, and the log through ActivityLines.
 */
#include "Core/Database/LeakStateRecount.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/RegistrySettings.h"
#include "Support/DatabaseFixture.h"

#include <QFile>

namespace {

const QString kAlphabet = QStringLiteral("00123456 (a)");

class PipeSensitivityRecountTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        app.GetSettings().SetDatabaseName(copy.Path());
        app.GetSettings().SetActivityLogFileLoc(copy.PathOf(QStringLiteral("activity.log")));
        CNoctalReportEntry logger;
        logger.Serial = "00123456";
        logger.Database = "Norte";
        ASSERT_TRUE(db.AddNoctal(logger, false, false));
    }

    // The status is the one a repeater reports for setting 15 unless given.
    void AddDay(const QDate& day, int level, int spread, QString status = QString())
    {
        if (status.isNull())
            status = level - spread > 15 ? QStringLiteral("Leak") : QStringLiteral("No Leak");
        Sql("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Level, Spread, Status) VALUES (?, ?, ?, ?, ?)",
            {kAlphabet, QDateTime(day, QTime(0, 0)), level, spread, status});
    }

    int LeakDays()
    {
        // Starts at -1 so that a read which fails is not mistaken for a zero count.
        int days = -1;
        QString start;
        QString last;
        EXPECT_TRUE(db.GetLeakState(kAlphabet, days, start, last));
        return days;
    }

    void Recount(int callerIndex, int n = 15)
    {
        std::unique_ptr<Recordset> history;
        ASSERT_TRUE(db.GetNoctalHistoryBySerialAlphabet(kAlphabet, history));
        UpdateLeakStateMonitorTablePlusActivityLog(Services(), std::move(history), kAlphabet, n, callerIndex, true,
                                                   QString());
    }

    QStringList ActivityLines() const
    {
        QFile file(copy.PathOf(QStringLiteral("activity.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

// Newest first, the days are 12 May (30, Leak), 11 May (20, Leak), 10 May (10, No Leak) and 9 May
// (45, Leak). The run stops at 10 May, so 9 May is not counted: 2 days from 11/05/2009 to
// 12/05/2009. Caller 0 is logged as CModifyLogger::OnOK().
TEST_F(PipeSensitivityRecountTest, WritesTheRunEndingWithTheNewestDayAndLogsIt)
{
    AddDay(QDate(2009, 5, 12), 40, 10);
    AddDay(QDate(2009, 5, 11), 35, 15);
    AddDay(QDate(2009, 5, 10), 20, 10);
    AddDay(QDate(2009, 5, 9), 50, 5);
    Recount(0);
    int days = 0;
    QString start;
    QString last;
    ASSERT_TRUE(db.GetLeakState(kAlphabet, days, start, last));
    EXPECT_EQ(days, 2);
    EXPECT_EQ(start, "11/05/2009");
    EXPECT_EQ(last, "12/05/2009");
    const QStringList lines = ActivityLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(
        "|CModifyLogger::OnOK()|UpdateLeakStateMonitorTablePlusActivityLog|Tabla Monitor Estado Fuga | Alfabeto Serie: "
        "00123456 (a) | (Valores Originales) Duracion en Fuga: 0, Fecha Inicio Fuga: , Ultima Fecha Fuga Enviada: , | "
        "(Actualizada a) Nueva Duracion en Fuga: 2, Fecha Inicio Nueva Fuga: 11/05/2009, Ultimo Fecha Envio Nueva "
        "Fuga: 12/05/2009"))
        << qPrintable(lines[0]);
}

// A row that already holds the run, 1 day on 12 May, is not rewritten or logged by any of the
// callers 0 to 3.
TEST_F(PipeSensitivityRecountTest, ARowThatAlreadyHoldsTheRunIsLeftAsItIsByEveryCaller)
{
    AddDay(QDate(2009, 5, 12), 40, 10);
    ASSERT_TRUE(db.UpdateLeakState(kAlphabet, 1, "12/05/2009", "12/05/2009"));
    for (int caller : {0, 1, 2, 3}) {
        Recount(caller);
        EXPECT_EQ(LeakDays(), 1) << caller;
    }
    EXPECT_TRUE(ActivityLines().isEmpty());
}

TEST_F(PipeSensitivityRecountTest, JudgesEachDayAsTheListsDo)
{
    // With the default setting the stored status decides, whatever the
    // level; with another setting the level and spread do.
    struct Case
    {
        int setting;
        int level;
        int spread;
        const char* status;
        int days;
    };
    // Each case adds two days with the same reading, so a leak gives 2 days and no leak gives 0.
    // For example, setting 20 with 31 and 10 gives 21, which is above 20, so the result is 2 days
    // despite the No Leak status.
    const Case cases[] = {
        {15, 60, 10, "No Leak", 0}, // loud, but the logger said no leak
        {15, 12, 10, "Leak", 2},    // quiet, but the logger said leak
        {15, 26, 10, "Leak", 2},    //
        {15, 25, 10, "Leak", 2},    // 15 is not above 15, the status decides
        {20, 31, 10, "No Leak", 2}, // 21 is above 20
        {20, 30, 10, "Leak", 0},    // 20 is not
        {8, 12, 3, "No Leak", 2},   // 9 is above 8
    };
    for (const Case& c : cases) {
        Sql("DELETE FROM tNoctalHistory");
        // The row is reset before each case so that one case's count cannot carry into the next.
        ASSERT_TRUE(db.UpdateLeakState(kAlphabet, 0, QString(), QString()));
        AddDay(QDate(2009, 5, 12), c.level, c.spread, QString::fromLatin1(c.status));
        AddDay(QDate(2009, 5, 11), c.level, c.spread, QString::fromLatin1(c.status));
        Recount(0, c.setting);
        EXPECT_EQ(LeakDays(), c.days) << c.setting << " " << c.level << " " << c.status;
    }
}

// 25 minus 10 is 15, which is not above 15, so the newest day is No Leak. The 3-day row drops to
// 0, and its old values appear in the log.
TEST_F(PipeSensitivityRecountTest, ANoLeakNewestDayResetsTheRow)
{
    AddDay(QDate(2009, 5, 12), 25, 10);
    ASSERT_TRUE(db.UpdateLeakState(kAlphabet, 3, "08/05/2009", "10/05/2009"));
    Recount(0);
    int days = -1;
    QString start;
    QString last;
    ASSERT_TRUE(db.GetLeakState(kAlphabet, days, start, last));
    EXPECT_EQ(days, 0);
    ASSERT_EQ(ActivityLines().size(), 1);
    EXPECT_TRUE(ActivityLines()[0].contains("Duracion en Fuga: 3, Fecha Inicio Fuga: 08/05/2009"));
}

TEST_F(PipeSensitivityRecountTest, AFailedWriteIsShownAndNotLogged)
{
    // With the monitor rows gone the write fails, giving a notice for 5 seconds and no activity
    // line.
    Sql("DELETE FROM tNoctalLeakStateMonitor");
    AddDay(QDate(2009, 5, 12), 40, 10);
    Recount(0);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(
        ui.notices[0].text,
        "Incapaz actualizar Tabla Monitor Estado Fuga para reflejar el estado Fuga de 00123456 (a) con precision.");
    EXPECT_EQ(ui.notices[0].seconds, 5);
    EXPECT_TRUE(ActivityLines().isEmpty());
}

TEST_F(PipeSensitivityRecountTest, AnUnknownCallerIsLoggedWithoutRoutine)
{
    AddDay(QDate(2009, 5, 12), 40, 10);
    // Caller 7 is outside 0 to 3, so the routine field is left empty.
    Recount(7);
    ASSERT_EQ(ActivityLines().size(), 1);
    EXPECT_TRUE(ActivityLines()[0].contains("||UpdateLeakStateMonitorTablePlusActivityLog|"));
}

// With no history and a row still at zero days, nothing is written, logged or shown.
TEST_F(PipeSensitivityRecountTest, AnEmptyHistoryAndAnEmptyRowWriteNothing)
{
    Recount(1);
    EXPECT_TRUE(ActivityLines().isEmpty());
    EXPECT_TRUE(ui.notices.isEmpty());
}

} // namespace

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

    void AddDay(const QDate& day, int level, int spread)
    {
        Sql("INSERT INTO tNoctalHistory (Serial_Alphabet, Date, Level, Spread, Status) VALUES (?, ?, ?, ?, 'No Leak')",
            {kAlphabet, QDateTime(day, QTime(0, 0)), level, spread});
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

TEST_F(PipeSensitivityRecountTest, NothingChangedWritesNothingUnlessAHistoryRowWasDeletedOrEntered)
{
    AddDay(QDate(2009, 5, 12), 40, 10);
    ASSERT_TRUE(db.UpdateLeakState(kAlphabet, 1, "12/05/2009", "12/05/2009"));
    Recount(2);
    EXPECT_TRUE(ActivityLines().isEmpty());
    Recount(1);
    int days = -1;
    QString start;
    QString last;
    ASSERT_TRUE(db.GetLeakState(kAlphabet, days, start, last));
    EXPECT_EQ(days, 0);
    EXPECT_EQ(start, "-1/-1/-1");
    EXPECT_EQ(ActivityLines().size(), 1);
}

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
    Recount(7);
    ASSERT_EQ(ActivityLines().size(), 1);
    EXPECT_TRUE(ActivityLines()[0].contains("||UpdateLeakStateMonitorTablePlusActivityLog|"));
}

TEST_F(PipeSensitivityRecountTest, AnEmptyHistoryAndAnEmptyRowWriteNothing)
{
    Recount(1);
    EXPECT_TRUE(ActivityLines().isEmpty());
    EXPECT_TRUE(ui.notices.isEmpty());
}

} // namespace

// The unit status rows, their percentages, the user fields as the last five
// rows, and what the notes and user fields write.

#include "Core/Database/KalvoInfo.h"
#include "Core/Dialogs/KalvoStatus.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/RegistrySettings.h"
#include "Support/DatabaseFixture.h"

namespace {

// The four cases pin both ends of each battery scale. Values above the top give 100, and zero or
// negative values give 0. A unit at 6.0 gives 99 rather than 100, which the test name puts down to
// truncation in single precision.
TEST(KalvoStatusPercentTest, BatteriesAreTruncatedInSinglePrecisionAndLimited)
{
    const struct
    {
        float unit;
        int unitPercent;
        float logger;
        int loggerPercent;
    } cases[] = {
        {6.5f, 100, 3.5f, 99},
        {6.0f, 99, 3.0f, 85},
        {3.0f, 49, 0.0f, 0},
        {-1.0f, 0, 4.0f, 100},
    };
    // Each value is streamed into the failure message, so a failing case shows which voltage it
    // was.
    for (const auto& c : cases) {
        EXPECT_EQ(KalvoStatus::UnitBatteryPercent(c.unit), c.unitPercent) << c.unit;
        EXPECT_EQ(KalvoStatus::LoggerBatteryPercent(c.logger), c.loggerPercent) << c.logger;
    }
}

class KalvoStatusTest : public DatabaseFixture
{
protected:
    static inline const QString kLocation = QStringLiteral("LOC-001");

    // Names the five user fields "Campo 1" to "Campo 5", so the labels of the last rows can be
    // checked by text, for example rows[26] reading "Campo 5".
    KalvoStatusTest()
    {
        for (int i = 0; i < 5; ++i)
            app.GetSettings().SetUserFieldName(i, QStringLiteral("Campo %1").arg(i + 1));
    }

    // Inserts one unit at kLocation with only the logger flag and Tavr1 varying, and these decide
    // how many rows Refill builds: 27 with a logger and a Tavr1 number, 25 without. UserField2
    // holds "dos" so the second user field can be found by its value.
    void AddUnit(bool loggerConnected, const char* tv1)
    {
        Sql(QStringLiteral("INSERT INTO tKalvo (LocationRef, DMA, SerialNumber, SIMNumber, NoctalSerial, GSMSignal, "
                           "KalvoBattery, NoctalBattery, LoggerConnected, ReportDay, ReportTime, RetryCount, "
                           "RetryHours, AckMode, Tavr1, Tavr2, LastReportDateTavrin, Notes, UserField2) "
                           "VALUES (?, 'Norte', 'K0001', '+34600000002', '12345678', 31, 6.0, 3.5, ?, 'MON', "
                           "'1899-12-30 05:30:00', 1, 12, 'Mensaje', ?, '', '2026-03-07 08:09:10', 'nota', 'dos')"),
            {kLocation, loggerConnected ? 1 : 0, QString::fromLatin1(tv1)});
    }

    // Builds the status for kLocation only; its rows stay empty until Refill is called.
    KalvoStatus Status()
    {
        KalvoStatus status(&doc, Services());
        status.SetLocation(kLocation);
        return status;
    }

    static QStringList Values(const KalvoStatus& status)
    {
        QStringList values;
        for (const KalvoStatusRow& row : status.GetRows())
            values << row.value;
        return values;
    }

    CTavrinDoc doc{Services()};
};

TEST_F(KalvoStatusTest, AConnectedUnitShowsEveryRowInOrder)
{
    AddUnit(true, "34600111222");
    KalvoStatus status = Status();
    ASSERT_TRUE(status.Refill());
    const QList<KalvoStatusRow>& rows = status.GetRows();
    ASSERT_EQ(rows.size(), 27);
    EXPECT_EQ(rows[0].label, QStringLiteral("Referencia Localizacion"));
    EXPECT_EQ(rows[6].label, QString::fromUtf8("Calidad Señal"));
    EXPECT_EQ(rows[26].label, QStringLiteral("Campo 5"));
    // The stored values as displayed: the last report date day first, signal 31 as "93%", unit
    // battery 6.0 as "99%", the clock part of the report time followed by the day as "05:30 MON",
    // and "dos" in row 23, the second user field.
    EXPECT_EQ(Values(status),
              (QStringList{"LOC-001",
                           "Norte",
                           "K0001",
                           "+34600000002",
                           "07/03/26 08:09:10",
                           " ",
                           "93%",
                           "99%",
                           "NO",
                           "",
                           "SI",
                           "12345678",
                           "99%",
                           "",
                           "05:30 MON",
                           "1",
                           "12",
                           "Kalvo",
                           "34600111222",
                           "",
                           "NO",
                           "",
                           "",
                           "dos",
                           "",
                           "",
                           ""}));
    EXPECT_EQ(status.GetNotes(), QStringLiteral("nota"));
    // User-field rows map to indexes 0 to 4 starting from row 22; row 21 is not a user field and
    // gives -1.
    EXPECT_EQ(status.GetUserFieldIndex(22), 0);
    EXPECT_EQ(status.GetUserFieldIndex(26), 4);
    EXPECT_EQ(status.GetUserFieldIndex(21), -1);
}

TEST_F(KalvoStatusTest, WithoutLoggerOrConfigurationTheUserFieldsStayTheLastFive)
{
    // With no logger and an empty Tavr1 the table loses two rows, but the user fields still end it
    // at rows 20 to 24, so row 21 is index 1.
    AddUnit(false, "");
    KalvoStatus status = Status();
    ASSERT_TRUE(status.Refill());
    const QList<KalvoStatusRow>& rows = status.GetRows();
    ASSERT_EQ(rows.size(), 25);
    EXPECT_EQ(rows[11].label, QString());
    EXPECT_EQ(rows[12].label, QStringLiteral("Datos (hora/dia)"));
    EXPECT_EQ(rows[12].value, QString());
    EXPECT_EQ(rows[15].value, QString());
    EXPECT_EQ(status.GetUserFieldIndex(21), 1);
    EXPECT_EQ(status.GetUserFieldIndex(0), -1);

    QString text;
    // SetUserField writes to the database, and the rows only show the new text after the next
    // Refill.
    ASSERT_TRUE(status.GetUserField(1, text));
    EXPECT_EQ(text, QStringLiteral("dos"));
    ASSERT_TRUE(status.SetUserField(1, QStringLiteral("segundo")));
    ASSERT_TRUE(status.Refill());
    EXPECT_EQ(status.GetRows()[21].value, QStringLiteral("segundo"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT UserField2 FROM tKalvo")).toString(), QStringLiteral("segundo"));
}

TEST_F(KalvoStatusTest, NotesAreWrittenOnlyWhenChanged)
{
    AddUnit(false, "1");
    KalvoStatus status = Status();
    ASSERT_TRUE(status.Refill());
    // Changing the notes behind the status's back shows what SaveNotes compares against: the text
    // read by Refill, not the database. So the unchanged "nota" writes nothing, and only a
    // different text is written.
    Sql(QStringLiteral("UPDATE tKalvo SET Notes = 'changed elsewhere'"));
    status.SaveNotes(QStringLiteral("nota"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Notes FROM tKalvo")).toString(), QStringLiteral("changed elsewhere"));
    status.SaveNotes(QStringLiteral("nueva nota"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT Notes FROM tKalvo")).toString(), QStringLiteral("nueva nota"));
}

TEST_F(KalvoStatusTest, AnUnknownUnitShowsNothingAndIsLogged)
{
    // No unit was added, so Refill finds nothing, returns false, leaves rows and notes empty and
    // writes the error log line.
    KalvoStatus status = Status();
    EXPECT_FALSE(status.Refill());
    EXPECT_TRUE(status.GetRows().isEmpty());
    EXPECT_TRUE(status.GetNotes().isEmpty());
    EXPECT_TRUE(ReadLog(QStringLiteral("ErrorLog.log"))
                    .contains(QStringLiteral("KCSD|OnKalvoStatusUpdated|Failed to get Kalvo status from database")));
    QString text;
    EXPECT_FALSE(status.GetUserField(0, text));
    EXPECT_TRUE(ReadLog(QStringLiteral("ErrorLog.log")).contains(QStringLiteral("KCSLC|OnDblclk|")));
}

} // namespace

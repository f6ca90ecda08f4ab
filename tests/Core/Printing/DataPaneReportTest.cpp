// The list pane's printed reports as draw lists: what each page's header,
// titles, rows and footer say, where the rows of one page stop and the next
// page's begin, and the report that cannot be read.

#include "Core/Printing/DataPaneReport.h"

#include "Core/DataPane/DisplayModes.h"
#include "Core/Document/DocumentFixture.h"

#include <QVariant>

namespace {

// A landscape printable area. LayoutRect returns it unchanged with scale 1.
const DrawRect kPrintable{0, 0, 6716, 4661};
// The first height spaces the header and footer rules, and the second is each row's step. In the
// 60-height trace, a first row at 260 puts the next at 356.
const CDataPaneReport::LineHeights kHeights{120, 96};
const QString kArea = QStringLiteral("Norte");

class DataPaneReportTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // Dates in rows read as MM/DD/YY, so day 0 prints 05/01/24.
        app.m_DateFormatIndex = 1; // MM/DD/YY
    }

    // An active tNoctal row in area kArea. The serial alphabet is the serial plus " (a)", matching
    // what Logger() builds.
    void AddLogger(const QString& serial, int sensitivity, const QString& notes = QStringLiteral("Junto a la valvula"))
    {
        Exec(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus, "
                            "SensitivityFilter, Address1, Address2, AdditionalInformation) VALUES (?, ?, ?, "
                            "'ACTIVE', ?, 'Calle Mayor 4', 'Esquina', ?)"),
             {serial, kArea, serial + QStringLiteral(" (a)"), sensitivity, notes});
    }

    // Day 0 is 2024-05-01.
    void AddReading(const QString& serial, int day, const QString& status, int level, int spread)
    {
        // SQLite's "+N days" modifier adds the day to 2024-05-01, so day 40 is 2024-06-10 and day
        // 199 is 2024-11-16.
        Exec(QStringLiteral("INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, "
                            "Spread, IsScheduledorUnScheduled, NoctalBatteryStatus, AlarmTriggered) VALUES (?, ?, ?, "
                            "datetime('2024-05-01', ?), ?, ?, ?, 'Programado', 'OK', 'No')"),
             {serial, kArea, serial + QStringLiteral(" (a)"), QStringLiteral("+%1 days").arg(day), status, level,
              spread});
    }

    void AddAlarm(int id, const QString& serialAlphabet, const QString& when)
    {
        Exec(QStringLiteral("INSERT INTO tAlarmHistory (EventID, NoctalSerialAlphabet, KSRECUNumber, KSRSerial, "
                            "KSRTel, DateTime, IsOrNotScheduled, KSRAlarmType, NoctalAlarmType) VALUES (?, ?, 'ECU7', "
                            "'KSR0001', '+34600111222', ?, 'No Programado', 'Bateria Baja', 'Fuga')"),
             {id, serialAlphabet, when});
    }

    // Every leak starts on 2024-05-03 and last reports on 2024-05-09. Only the duration and status
    // vary.
    void AddLeakState(const QString& serial, int days, const QString& status = QStringLiteral("ACTIVE"))
    {
        Exec(QStringLiteral("INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion, "
                            "[Duration in Leak], LeakStartDate, LeakLastRecordDate, LoggerStatus) VALUES (?, ?, ?, ?, "
                            "'2024-05-03 00:00:00', '2024-05-09 00:00:00', ?)"),
             {serial, serial + QStringLiteral(" (a)"), kArea, days, status});
    }

    // A selection whose serial, area and alphabet match the rows the helpers insert.
    static CDataPaneReport::Logger Logger(const QString& serial)
    {
        CDataPaneReport::Logger logger;
        logger.serial = serial;
        logger.areaRegion = kArea;
        logger.serialAlphabet = serial + QStringLiteral(" (a)");
        return logger;
    }

    // The texts drawn in the print font, one row of the page per entry.
    static QList<QStringList> Rows(const DrawList& list)
    {
        QMap<int, QStringList> rows;
        for (const DrawPrimitive& p : list)
            if (p.kind == DrawPrimitive::Kind::Text && p.font == CDataPaneReport::kPrintFont)
                rows[p.y1] << p.text;
        return rows.values();
    }
    // The texts in the header and footer font.
    static QStringList PageTexts(const DrawList& list)
    {
        QStringList texts;
        for (const DrawPrimitive& p : list)
            if (p.kind == DrawPrimitive::Kind::Text && p.font == CDataPaneReport::kPageFont)
                texts << p.text;
        return texts;
    }
};

// Pages round up, so 201 rows at 40 a page make 6 and no rows make 0. Zero rows per page still
// gives one page.
TEST_F(DataPaneReportTest, PageCountsHoldEveryRow)
{
    const struct
    {
        int rows;
        int perPage;
        int pages;
    } cases[] = {{0, 40, 0}, {1, 40, 1}, {40, 40, 1}, {41, 40, 2}, {200, 40, 5}, {201, 40, 6}, {3, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CDataPaneReport::PageCount(c.rows, c.perPage), c.pages) << c.rows << " rows, " << c.perPage;
}

TEST_F(DataPaneReportTest, RowsStopAboveTheFooterAndTheHistoryKeepsAWiderStrip)
{
    // Header row at 100, its rule at 160, titles at 260, the first row at
    // 356; the footer's rule at 4661 - 100 - 2 x 60 = 4441.
    const CDataPaneReport::LineHeights heights{60, 96};
    const DrawRect page{0, 0, 6716, 4661};
    // Alarms and loggers in leak run to 100 above the footer's rule: the
    // last row at 356 + 41 x 96 = 4292.
    EXPECT_EQ(CDataPaneReport(*document, DisplayKind::AlarmsFolder).RowsPerPage(page, heights), 42);
    EXPECT_EQ(CDataPaneReport(*document, DisplayKind::DatabaseRoot).RowsPerPage(page, heights), 42);
    // The history stops 100 above 300 from the bottom: the last at 4196.
    EXPECT_EQ(CDataPaneReport(*document, DisplayKind::Logger).RowsPerPage(page, heights), 41);

    // Forty-five readings overflow a page. Page 1's lowest row sits at 4196, and one more at 4292
    // would still clear the footer rule, so the history stops short by choice.
    AddLogger("10000001", 15);
    for (int day = 0; day < 45; ++day)
        AddReading("10000001", day, "Leak", 80, 40);
    CDataPaneReport report(*document, DisplayKind::Logger, Logger("10000001"));
    const DrawList list = report.PrintPage(1, page, heights);
    int lowest = 0;
    for (const DrawPrimitive& p : list)
        if (p.kind == DrawPrimitive::Kind::Text && p.font == CDataPaneReport::kPrintFont)
            lowest = std::max(lowest, p.y1);
    EXPECT_EQ(lowest, 356 + 40 * 96);
    EXPECT_LT(lowest + 96, 4441);
}

TEST_F(DataPaneReportTest, LoggerHistoryNumbersItsRowsAcrossPagesAndJudgesLeakByTheLoggersSetting)
{
    // A setting of 10 is shown in the header as Sensitivo 125%. The stored statuses alternate, and
    // day 1 has level 40.
    AddLogger("10000001", 10);
    for (int day = 0; day < 200; ++day)
        AddReading("10000001", day, day % 2 ? "Leak" : "No Leak", day == 1 ? 40 : 41, 30);
    CDataPaneReport report(*document, DisplayKind::Logger, Logger("10000001"));
    int count = 0;
    // CountRows gives 200, and 40 per page makes five pages.
    ASSERT_TRUE(report.CountRows(count));
    EXPECT_EQ(count, 200);
    const int perPage = report.RowsPerPage(kPrintable, kHeights);
    ASSERT_EQ(perPage, 40);
    ASSERT_EQ(CDataPaneReport::PageCount(count, perPage), 5);

    const DrawList first = report.PrintPage(1, kPrintable, kHeights);
    EXPECT_EQ(PageTexts(first),
              (QStringList{"Area/Region: Norte (Sensibilidad Tub.: Sensitivo 125%)", "Numero Serie Noctal: 10000001",
                           "Pagina: 1"}));
    const QList<QStringList> rows = Rows(first);
    ASSERT_EQ(rows.size(), 41);
    EXPECT_EQ(rows[0],
              (QStringList{"IDevento", "Estado", "Fecha", "Nivel", "Dispersion", "Tipo Msj", "Bateria N+",
                           "Señal RF N+", "Bateria Sendra", "RSSI Sendra", "Estado Alarma"}));
    // Setting 10: 41 - 30 is a leak whatever the stored status, 40 - 30 is not.
    EXPECT_EQ(rows[1], (QStringList{"1", "Fuga", "05/01/24", "41", "30", "Programado", "OK", "", "", "", "No"}));
    EXPECT_EQ(rows[2].mid(0, 3), (QStringList{"2", "No Fuga", "05/02/24"}));

    // The second page goes on from the first, whichever page was drawn before.
    const QList<QStringList> second = Rows(report.PrintPage(2, kPrintable, kHeights));
    EXPECT_EQ(second[1].mid(0, 3), (QStringList{"41", "Fuga", "06/10/24"}));
    // Page 5 is drawn after page 2 with pages 3 and 4 skipped. Its 40 rows plus titles end at
    // reading 200.
    const DrawList last = report.PrintPage(5, kPrintable, kHeights);
    EXPECT_TRUE(PageTexts(last).contains("Pagina: 5"));
    const QList<QStringList> lastRows = Rows(last);
    ASSERT_EQ(lastRows.size(), 41);
    EXPECT_EQ(lastRows.back().mid(0, 3), (QStringList{"200", "Fuga", "11/16/24"}));
}

// ReadRows takes the rows once. Deleting half afterwards leaves page 2 starting at row perPage +
// 1.
TEST_F(DataPaneReportTest, PagesShowTheRowsAsTheJobReadThem)
{
    for (int id = 1; id <= 100; ++id)
        AddAlarm(id, "10000001 (a)", "2024-05-02 13:45:00");
    CDataPaneReport report(*document, DisplayKind::AlarmsFolder);
    int count = 0;
    ASSERT_TRUE(report.ReadRows(count));
    ASSERT_EQ(count, 100);
    const int perPage = report.RowsPerPage(kPrintable, kHeights);
    ASSERT_LT(perPage, 100);
    // Rows that go while the job runs neither vanish from its later pages
    // nor shift them.
    Exec("DELETE FROM tAlarmHistory WHERE EventID <= 50");
    const QList<QStringList> second = Rows(report.PrintPage(2, kPrintable, kHeights));
    ASSERT_GT(second.size(), 1);
    EXPECT_EQ(second[1].value(0), QString::number(perPage + 1));
}

// A page at least the layout's width keeps scale 1. A narrower one is laid out at kLayoutWidth and
// scaled by page width over layout width, keeping the aspect ratio.
TEST_F(DataPaneReportTest, APageNarrowerThanTheLayoutIsLaidOutWideAndScaledDown)
{
    double scale = 0;
    EXPECT_EQ(CDataPaneReport::LayoutRect(kPrintable, scale), kPrintable);
    EXPECT_EQ(scale, 1);
    // Portrait A4 less a quarter inch all round.
    const DrawRect portrait{0, 0, 4661, 6716};
    const DrawRect layout = CDataPaneReport::LayoutRect(portrait, scale);
    EXPECT_DOUBLE_EQ(scale, 4661.0 / CDataPaneReport::kLayoutWidth);
    EXPECT_EQ(layout.Width(), CDataPaneReport::kLayoutWidth);
    EXPECT_NEAR(layout.Height() * scale, 6716, 1);
    // Every column stands inside the layout, its last cell ending at the
    // rule's margin.
    const DrawList page = CDataPaneReport(*document, DisplayKind::Logger).PrintPage(1, layout, kHeights);
    for (const DrawPrimitive& p : page)
        if (p.kind == DrawPrimitive::Kind::Text && p.font == CDataPaneReport::kPrintFont) {
            EXPECT_GT(p.maxWidth, 0) << qPrintable(p.text);
            EXPECT_LE(p.x1 + p.maxWidth, layout.right - 200) << qPrintable(p.text);
        }
}

// With no tNoctal row the header gives only the area, and the stored status decides. "leak" in
// lower case reads No Fuga even at level 90.
TEST_F(DataPaneReportTest, HistoryOfAnUnknownLoggerNamesOnlyItsAreaAndJudgesByTheStoredStatus)
{
    AddReading("10000002", 0, "Leak", 10, 30);
    AddReading("10000002", 1, "leak", 90, 10);
    CDataPaneReport report(*document, DisplayKind::Logger, Logger("10000002"));
    const DrawList page = report.PrintPage(1, kPrintable, kHeights);
    EXPECT_EQ(PageTexts(page).value(0), "Area/Region: Norte");
    const QList<QStringList> rows = Rows(page);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].value(1), "Fuga");
    EXPECT_EQ(rows[2].value(1), "No Fuga");
}

// The header is a single title, and DateTime prints as its date alone.
TEST_F(DataPaneReportTest, AlarmHistoryPrintsEveryAlarmWithItsDateAlone)
{
    AddAlarm(7, "10000001 (a)", "2024-05-02 13:45:00");
    AddAlarm(9, "10000002 (b)", "2024-06-11 08:00:00");
    CDataPaneReport report(*document, DisplayKind::AlarmsFolder);
    const DrawList page = report.PrintPage(1, kPrintable, kHeights);
    EXPECT_EQ(PageTexts(page), (QStringList{"Historicos Alarmas", "Pagina: 1"}));
    const QList<QStringList> rows = Rows(page);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0],
              (QStringList{"IDevento", "N+Serie", "Indentidad Repetidor.", "Serie Repetidor", "Tel Repetidor",
                           "Fecha/Hora", "Tipo Msj", "Tipo Alarma Sendra SMS", "Tipo Alarma Noctal+"}));
    EXPECT_EQ(rows[1],
              (QStringList{"7", "10000001 (a)", "ECU7", "KSR0001", "+34600111222", "05/02/24", "No Programado",
                           "Bateria Baja", "Fuga"}));
    EXPECT_EQ(rows[2].value(0), "9");
    // The columns stand where the report's layout puts them.
    QList<int> xs;
    for (const DrawPrimitive& p : page)
        if (p.kind == DrawPrimitive::Kind::Text && p.text == "7")
            xs << p.x1;
    // Only one text reads "7", and it stands in the first column at x 200.
    EXPECT_EQ(xs, QList<int>{200});
}

// Only active loggers with a positive duration appear. One missing from tNoctal shows blanks for
// its addresses and notes, and each CR and LF in notes becomes a space.
TEST_F(DataPaneReportTest, LoggersInLeakShowActiveLeakingLoggersWithTheirDetailsOrBlanks)
{
    AddLogger("10000001", 15, "Junto a la\r\nvalvula");
    AddLeakState("10000001", 7);
    AddLeakState("10000002", 3);                             // not in tNoctal
    AddLeakState("10000003", 0);                             // not in leak
    AddLeakState("10000004", 5, QStringLiteral("INACTIVE")); // not active
    CDataPaneReport report(*document, DisplayKind::DatabaseRoot);
    int count = 0;
    ASSERT_TRUE(report.CountRows(count));
    EXPECT_EQ(count, 2);
    const DrawList page = report.PrintPage(1, kPrintable, kHeights);
    EXPECT_EQ(PageTexts(page), (QStringList{"INFO REGISTRADORES ACTIVOS EN FUGA", "Pagina: 1"}));
    const QList<QStringList> rows = Rows(page);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0],
              (QStringList{"N+Serie", "Area/Region", "Dias en Fuga", "Inicio Fuga", "Ultimo Informe Fuga",
                           "Direccion 1", "Direccion 2", "Notas"}));
    EXPECT_EQ(rows[1],
              (QStringList{"10000001", "Norte", "7", "05/03/24", "05/09/24", "Calle Mayor 4", "Esquina",
                           "Junto a la  valvula"}));
    EXPECT_EQ(rows[2], (QStringList{"10000002", "Norte", "3", "05/03/24", "05/09/24", "", "", ""}));
}

// These three modes have no report. A history with no logger selected cannot be counted, yet its
// page still draws the titles and footer.
TEST_F(DataPaneReportTest, OtherModesAndUnreadableReportsDoNotPrint)
{
    int count = -1;
    for (int mode : {DisplayKind::SentFolder, DisplayKind::UnitLocation, DisplayKind::Nothing})
        EXPECT_FALSE(CDataPaneReport(*document, mode).CountRows(count)) << mode;
    // A history without its logger cannot be read: the page keeps its header,
    // titles and footer.
    CDataPaneReport history(*document, DisplayKind::Logger);
    EXPECT_FALSE(history.CountRows(count));
    const DrawList page = history.PrintPage(1, kPrintable, kHeights);
    EXPECT_EQ(Rows(page).size(), 1);
    EXPECT_TRUE(PageTexts(page).contains("Pagina: 1"));
}

} // namespace

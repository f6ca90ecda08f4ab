// The list pane's reports printed to PDF files as the operator would get them
// on paper: landscape pages, header, column titles, every row page after
// page, the footer; the refusal in a mode that does not print, and the
// loggers-in-leak dialog of the area/region summary's popup.

#include "Ui/DataPane/DataPane.h"

#include "Core/Document/DocumentFixture.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/DialogRequest.h"
#include "Support/DataPaneFixture.h"
#include "Support/PdfPrinter.h"
#include "Support/PdfText.h"
#include "Support/PrintedTexts.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>

namespace {

// The area/region every inserted logger and history row is filed under; the logger tests also pass
// it to Show as the second value.
const QString kArea = QStringLiteral("Norte");

// Each test fills tables with Exec, opens a report with Show, then reads it back through Print or
// by calling the pane's print steps directly; sizes belongs to the most recent Print.
class DataPanePrintingTest : public DataPaneFixture<DocumentFixture>
{
protected:
    // A logger of setting 15 with one reading a day from 2024-05-01 on.
    void AddHistory(const QString& serial, int days)
    {
        // Serial_Alphabet is the serial followed by " (a)", the form the tests pass to Show, such
        // as "10000001 (a)".
        Exec(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet) VALUES ('%1', '%2', '%1 (a)')")
                 .arg(serial, kArea));
        // The recursive query yields n from 0 to days - 1. Its "WHERE %3 > 0" makes days = 0
        // insert no rows at all. "n % 3" has a blank after the sign, so QString::arg does not take
        // it for a placeholder. Every third day, n = 0, 3, 6 and so on, is stored as 'Leak'. For
        // example, days = 200 gives dates from 2024-05-01 to 2024-11-16, and n = 199 is 'No Leak'
        // because 199 % 3 is 1.
        Exec(QStringLiteral(
                 "WITH RECURSIVE d(n) AS (SELECT 0 WHERE %3 > 0 UNION ALL SELECT n + 1 FROM d WHERE n + 1 < %3) "
                 "INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, "
                 "Spread, IsScheduledorUnScheduled) SELECT '%1', '%2', '%1 (a)', datetime('2024-05-01', "
                 "'+' || n || ' days'), CASE n % 3 WHEN 0 THEN 'Leak' ELSE 'No Leak' END, 80, 40, "
                 "'Programado' FROM d")
                 .arg(serial, kArea)
                 .arg(days));
    }

    // What the location pane broadcasts, then the mode as its fill sets it.
    void Show(int kind, const QString& first = QString(), const QString& second = QString())
    {
        // The mode is set only when it differs, so a fill that has already switched the mode is
        // not set a second time.
        DataPaneFixture::Show(kind, first, second);
        if (pane->GetDisplayMode() != kind)
            pane->SetDisplayMode(kind);
    }

    // Prints the pane's report and returns the text of each page; from > 0
    // prints the pages from to to alone.
    QStringList Print(int from = 0, int to = 0)
    {
        // Every call writes the same file, so a second Print in one test replaces the first and
        // sizes always matches the returned pages.
        const QString path = folder.filePath(QStringLiteral("report.pdf"));
        // EXPECT rather than ASSERT: if the print fails, the test still goes on to read whatever
        // file is at the path.
        EXPECT_TRUE(PrintToPdf(*pane, path, from, to));
        // Kept for ExpectLandscapeA4, which needs the sizes but not the text.
        sizes = PdfText::PageSizes(path);
        return PdfText::Pages(path);
    }

    // A4 is 595 by 842 points, so a landscape page measures 842 wide by 595 high; the tolerance of
    // 1 allows for rounding in the PDF.
    void ExpectLandscapeA4(int pages) const
    {
        // This ASSERT returns only from this helper and not from the calling test, which goes on
        // to check the pages' text.
        ASSERT_EQ(sizes.size(), pages);
        for (const QSizeF& size : sizes) {
            EXPECT_NEAR(size.width(), 842, 1);
            EXPECT_NEAR(size.height(), 595, 1);
        }
    }

    // The numbers of the history rows of a page: a number, the state and the date.
    static QStringList HistoryRows(const QString& page)
    {
        // The pattern matches a number at the start or after a blank, then the printed state and
        // an MM/DD/YY date, then a blank. In "... 200 No Fuga 11/16/24 80 ..." it captures "200".
        // The number must come right before the state, so "Fuga" alone also matches a leak row.
        static const QRegularExpression row(QStringLiteral("(?:^| )(\\d+) (?:No Fuga|Fuga) \\d\\d/\\d\\d/\\d\\d "));
        QStringList numbers;
        // globalMatch returns non-overlapping matches in page order, so the list keeps the order
        // in which the rows are printed.
        for (auto it = row.globalMatch(page); it.hasNext();)
            numbers << it.next().captured(1);
        return numbers;
    }

    // A page's texts without their blanks: texts that stand close on paper
    // may be read with or without one between them.
    static std::string Squeezed(QString text) { return text.remove(QLatin1Char(' ')).toStdString(); }

    // Width and height in points of each page of the last Print, in page order.
    QList<QSizeF> sizes;
};

TEST_F(DataPanePrintingTest, LoggerHistoryOf200RowsPrintsEveryRowOnceOnFullLandscapePages)
{
    AddHistory("10000001", 200);
    Show(DisplayKind::Logger, "10000001 (a)", kArea);

    const QStringList pages = Print();
    ASSERT_GE(pages.size(), 2);
    ExpectLandscapeA4(pages.size());
    // The first page is full, because at least two pages were asserted, so its row count is the
    // number of rows per page.
    const int perPage = HistoryRows(pages[0]).size();
    ASSERT_GT(perPage, 0);
    // The page count is the ceiling of 200 divided by rows per page. For example, 38 rows per page
    // gives (200 + 37) / 38 = 6 pages, and the sixth page holds 200 - 5 * 38 = 10 rows.
    EXPECT_EQ(pages.size(), (200 + perPage - 1) / perPage);

    QStringList numbers;
    for (int page = 0; page < pages.size(); ++page) {
        const QString& text = pages[page];
        // The header is checked on every page, not just the first.
        EXPECT_TRUE(text.contains("Area/Region: Norte (Sensibilidad Tub.: Normal 100%)")) << qPrintable(text);
        EXPECT_TRUE(text.contains("Numero Serie Noctal: 10000001")) << page;
        EXPECT_TRUE(text.contains("IDevento Estado Fecha Nivel Dispersion Tipo Msj Bateria N+ Señal RF N+ "
                                  "Bateria Sendra RSSI Sendra Estado Alarma"))
            << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Pagina: %1").arg(page + 1))) << page;
        const QStringList rows = HistoryRows(text);
        // Only the last page may hold fewer rows than the first.
        if (page + 1 < pages.size()) {
            EXPECT_EQ(rows.size(), perPage) << page;
        }
        numbers << rows;
    }
    QStringList expected;
    for (int number = 1; number <= 200; ++number)
        expected << QString::number(number);
    // The concatenated numbers must equal 1 to 200 in order, which shows that no row is lost or
    // repeated at a page break.
    EXPECT_EQ(numbers, expected);
    // The last row of the last page: day 199, a leak day by its stored status.
    EXPECT_TRUE(pages.last().endsWith("200 No Fuga 11/16/24 80 40 Programado Pagina: " + QString::number(pages.size())))
        << qPrintable(pages.last());
}

TEST_F(DataPanePrintingTest, APageRangePrintsThoseRowsAlone)
{
    AddHistory("10000001", 200);
    Show(DisplayKind::Logger, "10000001 (a)", kArea);
    // A full first page from an unlimited print gives the rows-per-page figure that the ranged
    // print is measured against.
    const int perPage = HistoryRows(Print()[0]).size();
    ASSERT_GT(perPage, 0);

    // From 2 to 2 asks for the second page only.
    const QStringList pages = Print(2, 2);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Pagina: 2")) << qPrintable(pages[0]);
    const QStringList rows = HistoryRows(pages[0]);
    ASSERT_EQ(rows.size(), perPage);
    // The second page continues right after the first. For example, 38 rows per page puts rows 39
    // to 76 on it.
    EXPECT_EQ(rows.first(), QString::number(perPage + 1));
    EXPECT_EQ(rows.last(), QString::number(2 * perPage));
}

TEST_F(DataPanePrintingTest, PrintedTextsStayInsideThePageAndApartOnLandscapeAndPortrait)
{
    // Long values where the columns are narrow.
    Exec("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, Address1, Address2, AdditionalInformation) "
         "VALUES ('10000001', 'Norte', '10000001 (a)', 'Avenida de la Constitucion 1234, portal 5, escalera B', "
         "'Esquina con la calle del Doctor Fleming junto a la farmacia', 'Valvula de compuerta bajo la acera "
         "frente al numero 12, tapa de fundicion')");
    // One logger in leak, so the area/region summary has a single row.
    Exec("INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion, [Duration in Leak], "
         "LeakStartDate, LeakLastRecordDate, LoggerStatus) VALUES ('10000001', '10000001 (a)', 'Norte', 1234, "
         "'2024-05-03 00:00:00', '2024-05-09 00:00:00', 'ACTIVE')");
    // n runs from 0 to 99, so this inserts 100 history rows filled with long values.
    Exec("WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 99) "
         "INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, Spread, "
         "IsScheduledorUnScheduled, NoctalBatteryStatus, NoctalRFSignalStrength, KSRBatteryStatus, "
         "KSRGSMSignalStrength, AlarmTriggered) SELECT '10000001', 'Norte', '10000001 (a)', "
         "datetime('2024-05-01', '+' || n || ' days'), 'Leak', 100, 100, 'No Programado', 'Bateria Baja', "
         "'Senal Baja', 'Bateria Baja', 'Senal Baja', 'Alarma Activada' FROM d");
    // 100 alarm rows, with EventID running from 100000 to 100099.
    Exec("WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 99) "
         "INSERT INTO tAlarmHistory (EventID, NoctalSerialAlphabet, KSRECUNumber, KSRSerial, KSRTel, DateTime, "
         "IsOrNotScheduled, KSRAlarmType, NoctalAlarmType) SELECT 100000 + n, '10000001 (a)', 'ECU12345', "
         "'KSR0000001', '+34600111222', '2024-05-02 13:45:00', 'No Programado', 'Bateria Baja Sendra', "
         "'Fuga Detectada' FROM d");

    // One entry per report: the mode and the two values given to Show.
    const struct
    {
        int mode;
        QString first;
        QString second;
    } reports[] = {{DisplayKind::Logger, "10000001 (a)", kArea},
                   {DisplayKind::AlarmsFolder, {}, {}},
                   {DisplayKind::DatabaseRoot, {}, {}}};
    // Each of the three reports is laid out in both orientations, which makes six runs.
    for (const auto orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        for (const auto& report : reports) {
            Show(report.mode, report.first, report.second);
            // The pages are laid out by calling the pane's print steps directly, so this printer
            // supplies the paper rectangle, the orientation and the font metrics.
            QPrinter printer(QPrinter::HighResolution);
            SetUpPdfPrinter(printer, folder.filePath(QStringLiteral("unused.pdf")));
            printer.setPageOrientation(orientation);
            const DrawRect paper = PrintDriver::PrintableRect(printer);

            // info carries the drawing rectangle into OnBeginPrinting and brings back the page
            // count in m_nMaxPage.
            CPrintInfo info;
            info.m_rectDraw = paper;
            pane->OnBeginPrinting(printer, info);
            ASSERT_GE(info.m_nMaxPage, 1) << report.mode;
            // The layout is as wide as the paper or wider, scaled down to it.
            const DrawRect layout = pane->PrintLayout();
            // The paper's shape must be kept. For example, the landscape ratio of about 595 / 842
            // = 0.707 must hold within 0.01.
            EXPECT_GE(layout.Width(), paper.Width());
            EXPECT_NEAR(static_cast<double>(layout.Height()) / layout.Width(),
                        static_cast<double>(paper.Height()) / paper.Width(), 0.01);
            // Counts print-font texts whose x1 is 200, over all pages of this report.
            int rows = 0;
            for (int page = 1; page <= info.m_nMaxPage; ++page) {
                const DrawList list = pane->PrintedPage(page);
                // PageFaults describes, as lines of text, what is wrong with the page's texts; the
                // test expects an empty list and prints the lines otherwise.
                const QStringList faults = PrintedTexts::PageFaults(list, layout, printer);
                EXPECT_TRUE(faults.isEmpty())
                    << report.mode << " page " << page << " "
                    << (orientation == QPageLayout::Portrait ? "portrait" : "landscape") << ":\n"
                    << qPrintable(faults.join('\n'));
                // The column titles read whole; only values too long for
                // their cells are shortened.
                int titleRow = INT_MAX;
                for (const DrawPrimitive& p : list)
                    if (p.kind == DrawPrimitive::Kind::Text && p.font == CDataPaneReport::kPrintFont)
                        titleRow = std::min(titleRow, p.y1);
                // The metrics come from the printer so that fitting measures the text as it will
                // be printed on the page.
                const QFontMetrics metrics(DrawListPainter::ToFont(CDataPaneReport::kPrintFont), &printer);
                for (const DrawPrimitive& p : list)
                    if (p.kind == DrawPrimitive::Kind::Text && p.y1 == titleRow)
                        EXPECT_EQ(DrawListPainter::FittedText(p, metrics), p.text) << report.mode;
                rows += std::count_if(list.begin(), list.end(), [](const DrawPrimitive& p) {
                    return p.kind == DrawPrimitive::Kind::Text && p.x1 == 200 && p.font == CDataPaneReport::kPrintFont;
                });
            }
            // Pairs with OnBeginPrinting before the next report or orientation begins.
            pane->OnEndPrinting(info);
            // Every row once, under one title line per page.
            EXPECT_EQ(rows - info.m_nMaxPage, report.mode == DisplayKind::DatabaseRoot ? 1 : 100) << report.mode;
        }
    }
}

TEST_F(DataPanePrintingTest, ALoggerWithoutReportsPrintsNoSheet)
{
    // With 0 days, AddHistory inserts the logger but no history rows.
    AddHistory("10000001", 0);
    Show(DisplayKind::Logger, "10000001 (a)", kArea);
    const QString path = folder.filePath(QStringLiteral("empty.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The print call reports success even though no page is produced.
    EXPECT_TRUE(PrintDriver::PrintTo(*pane, printer));
    // No sheet means no file at all, not an empty PDF.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(DataPanePrintingTest, AlarmHistoryPrintsItsTitleColumnsAndRows)
{
    Exec("INSERT INTO tAlarmHistory (EventID, NoctalSerialAlphabet, KSRECUNumber, KSRSerial, KSRTel, DateTime, "
         "IsOrNotScheduled, KSRAlarmType, NoctalAlarmType) VALUES (31, '10000001 (a)', 'ECU7', 'KSR0001', "
         "'+34600111222', '2024-05-02 13:45:00', 'No Programado', 'Bateria Baja', 'Fuga')");
    Show(DisplayKind::AlarmsFolder);

    const QStringList pages = Print();
    ASSERT_EQ(pages.size(), 1);
    ExpectLandscapeA4(1);
    const QString& text = pages[0];
    EXPECT_TRUE(text.contains("Historicos Alarmas")) << qPrintable(text);
    // The whole page in order: the title, the column titles, the single row with its date shown as
    // MM/DD/YY, then the footer. Squeezing leaves only the blanks out of the comparison.
    EXPECT_EQ(Squeezed(text),
              Squeezed("Historicos Alarmas IDevento N+Serie Indentidad Repetidor. Serie Repetidor Tel Repetidor "
                       "Fecha/Hora Tipo Msj Tipo Alarma Sendra SMS Tipo Alarma Noctal+ 31 10000001 (a) ECU7 KSR0001 "
                       "+34600111222 05/02/24 No Programado Bateria Baja Fuga Pagina: 1"));
}

TEST_F(DataPanePrintingTest, AreaRegionSummaryPrintsTheLoggersInLeak)
{
    Exec("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, Address1, Address2, AdditionalInformation) "
         "VALUES ('10000001', 'Norte', '10000001 (a)', 'Calle Mayor 4', 'Esquina', 'Junto a la valvula')");
    Exec("INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion, [Duration in Leak], "
         "LeakStartDate, LeakLastRecordDate, LoggerStatus) VALUES ('10000001', '10000001 (a)', 'Norte', 7, "
         "'2024-05-03 00:00:00', '2024-05-09 00:00:00', 'ACTIVE')");
    Show(DisplayKind::DatabaseRoot);

    const QStringList pages = Print();
    ASSERT_EQ(pages.size(), 1);
    ExpectLandscapeA4(1);
    const QString& text = pages[0];
    // Dias en Fuga 7 comes from [Duration in Leak], and the two dates come from LeakStartDate and
    // LeakLastRecordDate. The serial is printed without its " (a)".
    EXPECT_EQ(Squeezed(text),
              Squeezed("INFO REGISTRADORES ACTIVOS EN FUGA N+Serie Area/Region Dias en Fuga Inicio Fuga "
                       "Ultimo Informe Fuga Direccion 1 Direccion 2 Notas 10000001 Norte 7 05/03/24 05/09/24 "
                       "Calle Mayor 4 Esquina Junto a la valvula Pagina: 1"));
}

TEST_F(DataPanePrintingTest, PrintingInAModeWithoutAReportIsRefusedBeforeAnyDialog)
{
    // The sent folder has no report, so both commands below must be refused.
    Show(DisplayKind::SentFolder);
    for (int command : {ID_PRINT_NOCTAL_HISTORY, ID_PREVIEW_ALARM_HISTORY}) {
        // Cleared on each pass so that each command is shown to give exactly one warning.
        ui.notices.clear();
        pane->OnCommand(command);
        ASSERT_EQ(ui.notices.size(), 1) << command;
        EXPECT_EQ(ui.notices[0].text, "Previsualizacion o Impresion No Valida Se Cancela!");
        EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Warning);
    }
}

TEST_F(DataPanePrintingTest, TheSummaryPopupOpensTheLoggersInLeakDialogOnEveryLogger)
{
    Show(DisplayKind::DatabaseRoot);
    // The popup is asked for with the first row selected.
    pane->selectionModel()->select(pane->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    CContextMenu* menu = pane->ShowContextMenu(QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Action(ID_VIEW_LOGGERS_IN_LEAK), nullptr);
    menu->Action(ID_VIEW_LOGGERS_IN_LEAK)->trigger();
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs[0].name, DialogName::ActiveLoggersInLeak);
    // An empty filter text, so the dialog opens on every logger rather than on one.
    EXPECT_EQ(ui.dialogs[0].inputs.value(DialogInput::FilterText).toString(), QString());
    EXPECT_TRUE(ui.notices.isEmpty());
}

TEST_F(DataPanePrintingTest, FileMenuPrintReachesTheListWithTheFocus)
{
    pane->activateWindow();
    pane->setFocus();
    // Lets the activation and focus events be delivered before focus is checked.
    QApplication::processEvents();
    // The assertion below means nothing unless the pane really has the focus.
    ASSERT_EQ(QApplication::focusWidget(), pane.get());
    // The print command is expected to find the pane through the focused widget.
    EXPECT_EQ(PrintDriver::FocusedPrintable(), static_cast<CPrintable*>(pane.get()));
}

} // namespace

// The graph pane's other pages: the noise histogram with its scale and its
// failures, the blank page, the record counts of the folders, the filter
// page and the area/region summary.

#include "GraphPaneFixture.h"

#include "Core/Database/HistogramData.h"

namespace {

const QString kArea = QStringLiteral("Norte");

class InfoPagesTest : public GraphPaneFixture
{
protected:
    // Stores the hex text as the histogram's data with the given scale, then returns the largest
    // ID in the table for Show to select.
    int AddHistogram(const QString& data, int scale)
    {
        Exec("INSERT INTO tHistogram (LocationRef, DateTime, Data, Type, Scale) "
             "VALUES ('LOC-1', '2024-05-01 10:00:00', ?, 'LH', ?)",
             {data, scale});
        return TestSql::Peek(DatabaseName(), QStringLiteral("SELECT MAX(ID) FROM tHistogram")).toInt();
    }

    static DrawList Fills(const DrawList& list)
    {
        DrawList fills;
        for (const DrawPrimitive& p : list)
            if (p.kind == DrawPrimitive::Kind::FillRect)
                fills.push_back(p);
        return fills;
    }

    // The expected bar of one bin is 6 pixels wide, starting at x = 100 + 6 * index, standing on
    // row 280 and reaching up to row top.
    static DrawPrimitive Bin(int index, int top)
    {
        return DrawPrimitive::FillRect({100 + 6 * index, top, 106 + 6 * index, 280}, kDrawBlack);
    }

    // Shows a page of the given kind and returns only the texts of its drawing at 800 by 400.
    QStringList PageTexts(int kind, const QString& second = QString())
    {
        Show(kind, QString(), second);
        return DrawnTexts(Draw().list);
    }
};

// The cases fit a height of count * 250 / 2048 pixels, truncated, after shifting the count left by
// the scale. For example, 255 gives 31.1, so the top is 280 - 31 = 249, while 64 and 127 give 7
// and 15, so tops 273 and 265. Each two hex digits, of either case, make one bin, and 200 digits
// fill 100 bins.
TEST_F(InfoPagesTest, HistogramBarsFollowBinsAndScale)
{
    const QString zeros(200, '0');
    const struct
    {
        QString data;
        int scale;
        DrawList bars;
    } cases[] = {
        // 255 gives 31 pixels; bin 99 is the last one drawn.
        {"FF" + zeros.left(196) + "ff", 0, {Bin(0, 249), Bin(99, 249)}},
        // 255 << 3 = 2040 gives 249; << 4 is clipped at 250 (top 30).
        {"FF" + zeros.left(198), 3, {Bin(0, 31)}},
        {"FF" + zeros.left(198), 4, {Bin(0, 30)}},
        // Counts of 8 or less are under one pixel.
        {"0809" + zeros.left(196), 0, {Bin(1, 279)}},
        // Short data reads its missing bins as 0; a pair that is not hex too.
        {"4", 0, {}},
        {"40ZZ7F", 0, {Bin(0, 273), Bin(2, 265)}},
        {QString(), 0, {}},
        // A negative or huge stored scale is no shift, or clipped.
        {"10" + zeros.left(198), -3, {Bin(0, 279)}},
        {"01" + zeros.left(198), 30000, {Bin(0, 30)}},
    };
    for (const auto& c : cases) {
        Show(DisplayKind::Histogram, QString(), QString(), AddHistogram(c.data, c.scale));
        const CGraphPage::Drawing drawing = Draw();
        EXPECT_EQ(Fills(drawing.list), c.bars) << qPrintable(c.data) << " scale " << c.scale;
        // The scroll size stays 800 by 340 whatever the data.
        EXPECT_EQ(drawing.scrollSize, QSize(800, 340));
    }
    // None of these data, short or malformed ones included, raises a notice.
    EXPECT_TRUE(ui.notices.isEmpty());
}

// The count axis runs from 2048 at row 30 to 0 at row 280 in ten steps of 204.8, rounded by the
// format, so 1433.6 shows as 1434. The level axis runs 0..100 in steps of 10 across x 100..700,
// six pixels a level.
TEST_F(InfoPagesTest, HistogramAxesCarryCountsAndLevels)
{
    Show(DisplayKind::Histogram, QString(), QString(), AddHistogram(QString(200, '0'), 0));
    const DrawList list = Draw().list;
    QStringList counts;
    for (int k = 0; k <= 10; ++k)
        counts << QString::asprintf("%0.0f", (10 - k) * 204.8);
    EXPECT_EQ(counts.first(), "2048");
    EXPECT_EQ(counts[5], "1024");
    QStringList expected = counts;
    for (int k = 0; k <= 10; ++k)
        expected << QString::number(10 * k);
    expected << "Contador"
             << "dB";
    EXPECT_EQ(DrawnTexts(list), expected);

    const DrawFont small{QStringLiteral("verdana"), 12, 400, false};
    using H = DrawPrimitive::HAlign;
    using V = DrawPrimitive::VAlign;
    // Each expected primitive must occur exactly once, not merely be present.
    const auto has = [&list](const DrawPrimitive& p) { return std::count(list.begin(), list.end(), p) == 1; };
    EXPECT_TRUE(has(DrawPrimitive::Line(100, 30, 100, 280)));
    EXPECT_TRUE(has(DrawPrimitive::Line(700, 30, 700, 281)));
    EXPECT_TRUE(has(DrawPrimitive::Line(90, 30, 700, 30)));
    EXPECT_TRUE(has(DrawPrimitive::Line(90, 280, 700, 280)));
    EXPECT_TRUE(has(DrawPrimitive::Line(700, 280, 700, 290)));
    EXPECT_TRUE(has(DrawPrimitive::Text("2048", small, 80, 30, H::Right, V::Center)));
    // Level 50 is centred at 100 + 6 * 50 = 400, one text height below the axis.
    EXPECT_TRUE(has(DrawPrimitive::Text("50", small, 400, 280, H::Center, V::Top, 0, 1)));
    const DrawFont bold{QStringLiteral("verdana"), 14, 600, false};
    EXPECT_TRUE(has(DrawPrimitive::Text("dB", bold, 400, 280, H::Center, V::Top, 0, 2)));
    EXPECT_TRUE(has(DrawPrimitive::Text("Contador", bold, 50, 35, H::Center, V::Bottom, 0, -1)));
}

// ID 4711 is never inserted, so the lookup fails. The second Draw shows that the notice comes from
// showing the page, not from each draw.
TEST_F(InfoPagesTest, MissingHistogramIsToldOnceAndDrawsNothing)
{
    Show(DisplayKind::Histogram, QString(), QString(), 4711);
    EXPECT_TRUE(Draw().list.empty());
    EXPECT_TRUE(Draw().list.empty());
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text,
              "Failed to get histogram from database.\n\nReason: No existe Histograma para la ID pasada");
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Error);
    EXPECT_TRUE(ErrorLog().contains("Failed to get histogram from database")) << qPrintable(ErrorLog());
    // Choosing it again tells it again.
    Show(DisplayKind::Histogram, QString(), QString(), 4711);
    Draw();
    EXPECT_EQ(ui.notices.size(), 2);
}

TEST_F(InfoPagesTest, BlankPageFillsThePaneGrey)
{
    // This kind draws only a grey fill over the whole client, and the scroll size equals the
    // client.
    Show(DisplayKind::Dma);
    const CGraphPage::Drawing drawing = Draw(QSize(640, 210));
    EXPECT_EQ(drawing.list, DrawList({DrawPrimitive::FillRect({0, 0, 640, 210}, 0xE1E1E1)}));
    EXPECT_EQ(drawing.scrollSize, QSize(640, 210));
}

TEST_F(InfoPagesTest, FolderPagesCountTheirListsUnderTheFilters)
{
    // Twelve messages fall one day apart inside the filter's month, and one more falls a month
    // earlier, outside it. That gives 13 unfiltered and 12 filtered.
    for (int i = 0; i < 12; ++i)
        Exec("INSERT INTO tUnrecognisedMessages (DateTime, SIM, Message) VALUES (?, '+34600000001', 'hola')",
             {QStringLiteral("2024-05-%1 09:00:00").arg(10 + i)});
    Exec("INSERT INTO tUnrecognisedMessages (DateTime, SIM, Message) VALUES ('2024-04-01 09:00:00', '+3460', 'x')");

    EXPECT_EQ(PageTexts(DisplayKind::UnrecognisedFolder),
              QStringList({"Informacion", "Numero de registros devueltos por la consulta: 13 (No Filtrado)"}));
    // Date bounds are written as year/month/day without leading zeros.
    filter.m_bFilterDate = 1;
    filter.m_FilterDateStartQuery = "2024/5/1";
    filter.m_FilterDateEndQuery = "2024/5/31";
    EXPECT_EQ(PageTexts(DisplayKind::UnrecognisedFolder),
              QStringList({"Informacion", "Numero de registros devueltos por la consulta: 12 (Filtrado)"}));
    EXPECT_EQ(PageTexts(DisplayKind::SentFolder),
              QStringList({"Informacion", "Numero de registros devueltos por la consulta: 0 (Filtrado)"}));

    // Redraws the last shown page, the sent folder, in a smaller client. It holds the bold italic
    // title, then the count in normal weight at (10, 10), offset one text height down.
    const DrawList list = Draw(QSize(300, 120)).list;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].font, (DrawFont{"verdana", 14, 600, true}));
    EXPECT_EQ(list[1].font, (DrawFont{"verdana", 14, 400, false}));
    EXPECT_EQ(list[1].x1, 10);
    EXPECT_EQ(list[1].y1, 10);
    EXPECT_EQ(list[1].offsetHeights, 1);
}

TEST_F(InfoPagesTest, EveryFolderKindCountsItsOwnList)
{
    // Two failed messages and one repeater row; the received and alarms lists stay empty.
    Exec("INSERT INTO tFailedMessages (DateTime, SIM, Message) VALUES ('2024-05-01 09:00:00', '+3460', 'a')");
    Exec("INSERT INTO tFailedMessages (DateTime, SIM, Message) VALUES ('2024-05-02 09:00:00', '+3460', 'b')");
    Exec("INSERT INTO tSMSRepeaterConfiguration (SerialNumber, SMSTelNumber) VALUES ('KSR-1', '+34611')");
    const struct
    {
        int kind;
        int count;
    } cases[] = {{DisplayKind::FailedFolder, 2},
                 {DisplayKind::RepeatersFolder, 1},
                 {DisplayKind::ReceivedFolder, 0},
                 {DisplayKind::AlarmsFolder, 0}};
    // value(1) yields an empty string if the count line is missing, so a wrong page fails the
    // comparison instead of indexing past the end.
    for (const auto& c : cases)
        EXPECT_EQ(PageTexts(c.kind).value(1),
                  QStringLiteral("Numero de registros devueltos por la consulta: %1 (No Filtrado)").arg(c.count))
            << "kind " << c.kind;
}

TEST_F(InfoPagesTest, FolderThatCannotBeReadShowsOnlyTheTitle)
{
    // With the database closed the count cannot be read, so only the title is drawn and the error
    // log names ShowMessagesInfo.
    document->CloseDatabase();
    EXPECT_EQ(PageTexts(DisplayKind::FailedFolder), QStringList({"Informacion"}));
    EXPECT_TRUE(ErrorLog().contains("ShowMessagesInfo")) << qPrintable(ErrorLog());
}

// Active-only and inactive-only leave the text at "No Filtrado", while each of the six flags in
// the loop switches it on its own. Each flag is cleared before the next, so only one is ever on.
// The unfiltered text ends with a space, which the comparison requires.
TEST_F(InfoPagesTest, FilterPageCountsSixFiltersButNotTheActivityFilters)
{
    const QStringList off = {"Informacion", "No Filtrado Se muestran todos los Noctals e Historicos. "};
    const QStringList on = {"Informacion", "Filtrado. No se muestran todos los Noctals e Historicos."};
    filter.m_bFilterActiveOnly = 1;
    // Both DatabaseRoot and DatabaseOpened show the same filter text.
    EXPECT_EQ(PageTexts(DisplayKind::DatabaseRoot, "Tavrin.mdb"), off);
    EXPECT_EQ(PageTexts(DisplayKind::DatabaseOpened), off);
    filter.m_bFilterActiveOnly = 0;
    filter.m_bFilterInactiveOnly = 1;
    EXPECT_EQ(PageTexts(DisplayKind::DatabaseRoot), off);
    int ListFilter::*const counted[] = {&ListFilter::m_bFilterDate,       &ListFilter::m_bFilterLeakOnly,
                                        &ListFilter::m_bFilterNoLeakOnly, &ListFilter::m_bFilterLocationNumber,
                                        &ListFilter::m_bFilterSendraSim,  &ListFilter::m_bFilterSendraSerial};
    for (int ListFilter::*flag : counted) {
        filter.*flag = 1;
        EXPECT_EQ(PageTexts(DisplayKind::DatabaseRoot), on);
        filter.*flag = 0;
    }
}

TEST_F(InfoPagesTest, AreaSummaryCountsLoggersAndHistories)
{
    // The logger named dummy and its reading appear in neither count, before or after the other
    // loggers are added.
    AddLogger("dummy", kArea);
    AddReading("dummy", kArea, 0, "No Leak", 10, 5);
    // Both the app's selected area and the hint's second text name the same area.
    app.m_SelectedAreaName = kArea;
    const auto summary = [this] { return PageTexts(DisplayKind::AreaRegion, kArea).value(1); };
    EXPECT_EQ(summary(), "Mostrados Todos los Noctals: 0. Mostrados Todos los Historicos Noctals: 0. (No Filtrado)\n");

    AddLogger("10000001", kArea);
    AddReading("10000001", kArea, 3, "No Leak", 10, 5);
    AddLogger("20000002", kArea); // no readings
    AddLogger("30000003", "Sur");
    AddReading("30000003", "Sur", 3, "No Leak", 10, 5);
    // There are two loggers in the area besides dummy, and one of them has a reading. The logger
    // in Sur and its reading fall outside the area.
    EXPECT_EQ(summary(), "Mostrados Todos los Noctals: 2. Mostrados Todos los Historicos Noctals: 1. (No Filtrado)\n");

    // Under a date filter only loggers with readings in the range count.
    filter.m_bFilterDate = 1;
    filter.m_FilterDateStartQuery = "2024/5/1";
    filter.m_FilterDateEndQuery = "2024/5/31";
    // The May range keeps only 10000001, whose reading falls on day 3. 20000002 has no readings,
    // so it drops out of the logger count too.
    EXPECT_EQ(summary(), "Mostrados Todos los Noctals: 1. Mostrados Todos los Historicos Noctals: 1. (Filtrado)\n");
    filter.m_FilterDateStartQuery = "2024/6/1";
    filter.m_FilterDateEndQuery = "2024/6/30";
    // A range after every reading leaves nothing in either count.
    EXPECT_EQ(summary(), "Mostrados Todos los Noctals: 0. Mostrados Todos los Historicos Noctals: 0. (Filtrado)\n");
}

TEST_F(InfoPagesTest, AreaSummaryListsByLocationNumberWhenThatFilterIsOn)
{
    AddLogger("10000001", kArea, 15, "LOC-1");
    AddLogger("20000002", kArea, 15, "LOC-2");
    AddReading("20000002", kArea, 1, "No Leak", 10, 5);
    app.m_SelectedAreaName = kArea;
    filter.m_bFilterLocationNumber = 1;
    filter.m_FilterLocationNumber = "LOC-2";
    // Only the LOC-2 logger and its one reading are counted. The LOC-1 logger shares the area but
    // has another location number.
    EXPECT_EQ(PageTexts(DisplayKind::AreaRegion, kArea).value(1),
              "Mostrados Todos los Noctals: 1. Mostrados Todos los Historicos Noctals: 1. (Filtrado)\n");
}

} // namespace

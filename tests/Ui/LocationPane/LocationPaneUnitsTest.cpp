// The branch of DMAs and unit locations in the tree, driven as the operator
// would: no fill routine inserts a DMA item, so each test puts its own in
// the tree, expands it and opens its popups.

#include "LocationPaneFixture.h"

#include "Core/LocationPane/TreeImage.h"
#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Shell/CommandIds.h"
#include "Ui/Widgets/ContextMenu.h"

namespace {

class LocationPaneUnitsTest : public LocationPaneTest
{
protected:
    // Inserts one unit row into tKalvo of the current database. A null dma writes SQL NULL, and
    // the first test shows such a unit listed under the "General" DMA item. dormant is written as
    // 1 or 0, and battery is inserted as given.
    void AddUnit(const char* location, const char* dma, bool dormant = false, double battery = 5.0)
    {
        // The counter is static, so it is shared by every test in the run and never repeats: each
        // unit gets its own SerialNumber and SIMNumber. For example, the first call writes 'K1'
        // and '+34600001'.
        static int serial = 0;
        ++serial;
        Exec(current.Path(),
             QStringLiteral("INSERT INTO tKalvo (LocationRef, DMA, SerialNumber, SIMNumber, Dormant, KalvoBattery, "
                            "LastReportDateTavrin) VALUES ('%1', %2, 'K%3', '+3460000%3', %4, %5, "
                            "'2020-01-01 00:00:00')")
                 .arg(QLatin1String(location),
                      dma ? QStringLiteral("'%1'").arg(QLatin1String(dma)) : QStringLiteral("NULL"))
                 .arg(serial)
                 .arg(dormant ? 1 : 0)
                 .arg(battery));
    }

    // A DMA item as a fill routine would make it: collapsed, with its
    // placeholder child.
    QTreeWidgetItem* AddDma(const QString& label, int filter = 0)
    {
        auto* dma = new QTreeWidgetItem(QStringList{label});
        // The filter goes into the item's tree-info value. The default 0 ticks "Show all", and the
        // low-battery command changes the value to 1.
        CLocationPane::SetTreeInfo(dma, CTreeInfo(TreeItemKind::Dma, filter));
        // The placeholder child is what makes the item expandable; expanding it is what makes the
        // pane list the real units in its place.
        dma->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("placeholder")}));
        pane->addTopLevelItem(dma);
        return dma;
    }

    // Both helpers check that the action exists before reading it, so a command the popup does not
    // offer counts as neither enabled nor ticked.
    static bool IsEnabled(const CContextMenu& menu, int id) { return menu.Action(id) && menu.Action(id)->isEnabled(); }
    static bool IsTicked(const CContextMenu& menu, int id) { return menu.Action(id) && menu.Action(id)->isChecked(); }
};

TEST_F(LocationPaneUnitsTest, ExpandingADmaListsItsUnitsAndAShowCommandRefillsItAtOnce)
{
    AddUnit("N-2", "Norte");
    // N-1 is dormant and has a 3.9 battery, against the default 5.0 of N-2, so the low-battery
    // filter below keeps only N-1.
    AddUnit("N-1", "Norte", true, 3.9);
    AddUnit("G-1", nullptr);
    QTreeWidgetItem* norte = AddDma(QStringLiteral("Norte"));
    QTreeWidgetItem* general = AddDma(QStringLiteral("General"));

    norte->setExpanded(true);
    general->setExpanded(true);
    // The units are listed by name, N-1 before N-2, though they were inserted the other way round.
    EXPECT_EQ(Children(norte), (QStringList{QStringLiteral("N-1"), QStringLiteral("N-2")}));
    EXPECT_TRUE(ShowsImage(norte->child(0), TreeImage::UnitDormant));
    EXPECT_TRUE(ShowsImage(norte->child(1), TreeImage::UnitActive));
    EXPECT_EQ(CLocationPane::GetItemKind(norte->child(0)), TreeItemKind::UnitLocation);
    // G-1 has no DMA, and it appears under the item labelled General.
    EXPECT_EQ(Children(general), QStringList{QStringLiteral("G-1")});

    // "Low Battery Only" on the collapsed item fills it at once.
    norte->setExpanded(false);
    // The item is made current, as a right-click would, before its popup is built.
    pane->setCurrentItem(norte);
    std::unique_ptr<CContextMenu> menu = pane->CreateItemPopup(norte);
    menu->Action(ID_DMA_SHOW_LOWBATTERYONLY)->trigger();
    // The item is still collapsed, yet its children are already replaced by the filtered list.
    EXPECT_EQ(Children(norte), QStringList{QStringLiteral("N-1")});
    EXPECT_EQ(CLocationPane::GetTreeInfo(norte).value, 1);
    // The popup is built again because ticks are read when the popup is made, not kept from the
    // earlier one.
    menu = pane->CreateItemPopup(norte);
    EXPECT_TRUE(IsTicked(*menu, ID_DMA_SHOW_LOWBATTERYONLY));
    EXPECT_FALSE(IsTicked(*menu, ID_DMA_SHOW_ALL));
}

TEST_F(LocationPaneUnitsTest, TheBatchCommandsAreGreyedOnlyOnAnExpandedDmaWithoutUnits)
{
    QTreeWidgetItem* empty = AddDma(QStringLiteral("Sur"));
    std::unique_ptr<CContextMenu> menu = pane->CreateItemPopup(empty);
    // While collapsed, the item has only its placeholder, so the batch commands stay enabled.
    EXPECT_TRUE(IsEnabled(*menu, ID_DMA_BATCHREPORTTIME));
    EXPECT_TRUE(IsEnabled(*menu, ID_DMA_SYNCHRONISETIME));
    EXPECT_TRUE(IsTicked(*menu, ID_DMA_SHOW_ALL));

    // Expanding lists the units of Sur. There are none, so both commands turn grey on the next
    // popup.
    empty->setExpanded(true);
    menu = pane->CreateItemPopup(empty);
    EXPECT_FALSE(IsEnabled(*menu, ID_DMA_BATCHREPORTTIME));
    EXPECT_FALSE(IsEnabled(*menu, ID_DMA_SYNCHRONISETIME));
}

TEST_F(LocationPaneUnitsTest, ADormantUnitsPopupOffersActivationAndItsHistograms)
{
    AddUnit("N-1", "Norte", true);
    Exec(current.Path(),
         QStringLiteral("INSERT INTO tHistogram (LocationRef, DateTime, Type) VALUES "
                        "('N-1', '2024-05-10 08:00:00', 'LH')"));
    QTreeWidgetItem* norte = AddDma(QStringLiteral("Norte"));
    norte->setExpanded(true);
    QTreeWidgetItem* unit = norte->child(0);
    pane->setCurrentItem(unit);

    std::unique_ptr<CContextMenu> menu = pane->CreateItemPopup(unit);
    // A dormant unit gets none of the commands that talk to it or deactivate it.
    for (int id : {ID_COMMANDMENU_CONFIGURE, ID_COMMAND_REQUESTCONFIGURATION, ID_COMMANDMENU_SYNCHRONISETIME,
                   ID_COMMANDMENU_GETRECENTHISTOGRAM, ID_COMMANDMENU_GETLEAKHISTOGRAM, ID_COMMANDMENU_MAKEINACTIVE,
                   ID_COMMAND_REPORTINGLOCKED})
        EXPECT_FALSE(IsEnabled(*menu, id)) << id;
    EXPECT_FALSE(IsTicked(*menu, ID_COMMAND_REPORTINGLOCKED));
    for (int id : {ID_COMMANDMENU_MAKEACTIVE, ID_VIEW_HISTORY_GRAPH, ID_COMMAND_PURGE, ID_VIEW_HISTOGRAM})
        EXPECT_TRUE(IsEnabled(*menu, id)) << id;
    QAction* view = menu->Action(ID_VIEW_HISTOGRAM);
    EXPECT_EQ(view->text(), QStringLiteral("View histogram"));
    // The view command carries a submenu with one entry for each histogram of the location.
    ASSERT_NE(view->menu(), nullptr);
    ASSERT_EQ(view->menu()->actions().size(), 1);
    // The entry shows the date as dd/MM/yy and the type LH as "(Fuga)".
    EXPECT_EQ(view->menu()->actions().at(0)->text(), QStringLiteral("10/05/24 08:00:00 (Fuga)"));
}

TEST_F(LocationPaneUnitsTest, AHistogramEntryShowsTheHistogramItWasListedWithEvenAfterANewerOneArrived)
{
    AddUnit("N-1", "Norte");
    Exec(current.Path(),
         QStringLiteral("INSERT INTO tHistogram (ID, LocationRef, DateTime, Type) VALUES "
                        "(7, 'N-1', '2024-05-10 08:00:00', 'RH')"));
    QTreeWidgetItem* norte = AddDma(QStringLiteral("Norte"));
    norte->setExpanded(true);
    pane->setCurrentItem(norte->child(0));
    // The popup, and so its histogram submenu, is built while only histogram 7 exists.
    std::unique_ptr<CContextMenu> menu = pane->CreateItemPopup(norte->child(0));

    // A newer histogram is stored while the popup is open.
    Exec(current.Path(),
         QStringLiteral("INSERT INTO tHistogram (ID, LocationRef, DateTime, Type) VALUES "
                        "(8, 'N-1', '2024-05-12 08:00:00', 'RH')"));
    QList<int> shown;
    // Records the id of every histogram the document asks its views to show.
    QObject::connect(document.get(), &CTavrinDoc::ViewsUpdated, [&shown](QObject*, int hint, CUpdateHint* object) {
        if (hint == HINT_SHOW && object && object->GetKind() == DisplayKind::Histogram)
            shown.append(object->GetHistogramId());
    });
    menu->Action(ID_VIEW_HISTOGRAM)->menu()->actions().at(0)->trigger();

    // Only 7 is shown: the entry keeps the id it was listed with rather than picking the newest
    // row, 8.
    EXPECT_EQ(shown, QList<int>{7});
}

TEST_F(LocationPaneUnitsTest, HacerInactivoTurnsThePictureAndPurgeTakesAnEmptyNamedDmaWithIt)
{
    AddUnit("N-1", "Norte");
    AddUnit("G-1", nullptr);
    QTreeWidgetItem* norte = AddDma(QStringLiteral("Norte"));
    QTreeWidgetItem* general = AddDma(QStringLiteral("General"));
    norte->setExpanded(true);
    general->setExpanded(true);

    pane->setCurrentItem(norte->child(0));
    // The command acts on the current item, which is N-1.
    ASSERT_TRUE(pane->OnCommand(ID_COMMANDMENU_MAKEINACTIVE));
    EXPECT_TRUE(ShowsImage(norte->child(0), TreeImage::UnitDormant));

    // The queued Yes answers the confirmation that the purge asks.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    ASSERT_TRUE(pane->OnCommand(ID_COMMAND_PURGE));
    // Norte had only N-1, so purging N-1 also removes the Norte item from the roots.
    EXPECT_EQ(Roots().filter(QStringLiteral("Norte")), QStringList());

    pane->setCurrentItem(general->child(0));
    ui.answers.enqueue(UserInterface::Answer::Yes);
    ASSERT_TRUE(pane->OnCommand(ID_COMMAND_PURGE));
    // General, unlike Norte, stays in the tree once its last unit is purged, and it is left with
    // no children.
    EXPECT_EQ(Roots().filter(QStringLiteral("General")), QStringList{QStringLiteral("General")});
    EXPECT_EQ(general->childCount(), 0);
}

TEST_F(LocationPaneUnitsTest, ALevelFilterCommandSetsEveryDmaFromTheFirstVisibleItemOn)
{
    AddUnit("N-1", "Norte");
    AddUnit("S-1", "Sur");
    QTreeWidgetItem* norte = AddDma(QStringLiteral("Norte"));
    QTreeWidgetItem* sur = AddDma(QStringLiteral("Sur"));
    // Scrolling to the top makes Norte the first visible item, so both DMA items lie from it on.
    pane->scrollToTop();

    ASSERT_TRUE(pane->OnCommand(32866));

    // Both items, not only the current one, get filter value 4.
    EXPECT_EQ(CLocationPane::GetTreeInfo(norte).value, 4);
    EXPECT_EQ(CLocationPane::GetTreeInfo(sur).value, 4);
    // Across the whole filter range, only the command just run reports itself as ticked.
    for (int id = ID_DMA_SHOW_FILTER_FIRST; id <= ID_DMA_SHOW_FILTER_LAST; ++id)
        EXPECT_EQ(pane->OnUpdateDmaShowFilter(id), id == 32866) << id;
}

TEST_F(LocationPaneUnitsTest, TheTestSenderSaysSoWhileNoTestNumberIsSet)
{
    // With no test number set, the command is still handled, and the operator is told why nothing
    // is sent.
    ASSERT_TRUE(pane->OnCommand(ID_TEST_SEND_SAMPLE_MESSAGES));
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices.at(0).text, QStringLiteral("No test number is set"));
}

} // namespace

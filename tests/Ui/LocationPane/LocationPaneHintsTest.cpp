// What the location tree does when a received message was handled, the tip
// of a unit location, and the width the pane keeps for the next start.

#include "Ui/LocationPane/LocationPaneFixture.h"

#include "Core/LocationPane/TreeImage.h"
#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Reports/MessageType.h"
#include "Support/MainWindowFixture.h"
#include "Ui/Shell/MainFrame.h"
#include "Ui/Shell/TavrinApp.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSettings>
#include <QSplitter>
#include <QToolTip>

#include <functional>

namespace {

// Adds three things to the pane fixture: a filter for the pane's own broadcasts, a hand-made
// unit-location item, and a probe for the tip shown over an item.
class LocationPaneHintsTest : public LocationPaneTest
{
protected:
    // The hints the pane itself broadcast since the last clear.
    QList<RecordedHint> PaneHints() const
    {
        QList<RecordedHint> own;
        // view.hints records every broadcast, including those the document itself sends. Comparing
        // the sender with the pane keeps only what the pane reacted with.
        for (const RecordedHint& hint : view.hints)
            if (hint.sender == pane.get())
                own << hint;
        return own;
    }

    // A unit-location item as the DMA branch holds them (no fill makes one).
    QTreeWidgetItem* AddUnitLocation(const QString& location)
    {
        auto* item = new QTreeWidgetItem(QStringList{location});
        // The pane learns an item's kind from the CTreeInfo stored under Qt::UserRole. Setting it
        // by hand is enough for the pane to treat this item as a unit location.
        item->setData(0, Qt::UserRole, QVariant::fromValue(CTreeInfo(TreeItemKind::UnitLocation, 6)));
        pane->addTopLevelItem(item);
        return item;
    }

    // The tip the pane shows with the mouse resting on an item.
    QString TipOver(QTreeWidgetItem* item)
    {
        // Hidden first, so a tip left visible by an earlier call cannot be mistaken for this
        // item's. No tip shown gives an empty string.
        QToolTip::hideText();
        const QPoint local = pane->visualItemRect(item).center();
        // The help event needs both the viewport-local point and its global position. It goes to
        // the viewport, because that is where the tree handles tooltip events.
        QHelpEvent help(QEvent::ToolTip, local, pane->viewport()->mapToGlobal(local));
        QApplication::sendEvent(pane->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_F(LocationPaneHintsTest, AnInstalledUnitRebuildsTheTreeAsTheOperatorLeftIt)
{
    const QString second = OpenAnother(QStringLiteral("b/Other.mdb"));
    // Root 1 is the second database and the current one, while root 0 is expanded, so the rebuild
    // has both a selection and an open branch to restore.
    pane->setCurrentItem(Root(1));
    Root(0)->setExpanded(true);
    const QStringList firstChildren = Children(Root(0));
    // More than one child proves the root was really filled, not left with its single placeholder.
    ASSERT_GT(firstChildren.size(), 1);

    document->NotifyMessageReceived(MT_INSTALL, QStringLiteral("K1"), QStringLiteral("+34600111222"));
    EXPECT_TRUE(Root(0)->isExpanded());
    EXPECT_EQ(Children(Root(0)), firstChildren);
    EXPECT_EQ(pane->currentItem(), Root(1));
    EXPECT_EQ(document->GetDatabase().GetPath(), second);

    // A folder of the second database stays selected, and shown again.
    Root(1)->setExpanded(true);
    view.hints.clear();
    // Child 4 is the Sent folder. Selecting it makes the pane broadcast a show hint, and that hint
    // is kept to compare with what the rebuild sends.
    pane->setCurrentItem(Root(1)->child(4));
    ASSERT_FALSE(PaneHints().isEmpty());
    const RecordedHint shown = PaneHints().last();
    view.hints.clear();
    document->NotifyMessageReceived(MT_INSTALL, QStringLiteral("K1"), QStringLiteral("+34600111222"));
    ASSERT_NE(pane->currentItem(), nullptr);
    EXPECT_EQ(pane->currentItem(), Root(1)->child(4));
    EXPECT_TRUE(Root(0)->isExpanded());
    EXPECT_TRUE(Root(1)->isExpanded());
    EXPECT_EQ(document->GetDatabase().GetPath(), second);
    ASSERT_FALSE(PaneHints().isEmpty());
    // The rebuild selects the same folder again and repeats the very same show hint, so the other
    // panes keep showing the folder.
    EXPECT_EQ(PaneHints().last(), shown);

    // With nothing selected it rebuilds, still expanded.
    pane->setCurrentItem(nullptr);
    // The rebuild must not assume a current item. Both roots come back, and root 0 stays open.
    document->NotifyMessageReceived(MT_INSTALL, QStringLiteral("K1"), QStringLiteral("+34600111222"));
    EXPECT_TRUE(Root(0)->isExpanded());
    EXPECT_EQ(pane->topLevelItemCount(), 2);
}

TEST_F(LocationPaneHintsTest, AUnitReportReloadsTheSelectedLocationOnly)
{
    // Two units are inserted, but only LOC-1 gets a tree item and the selection. That lets the
    // test tell a report for the shown location from one for another location.
    Exec(current.Path(),
         QStringLiteral("INSERT INTO tKalvo (LocationRef, DMA, SerialNumber, SIMNumber) VALUES "
                        "('LOC-1', 'Norte', 'K1', '+34600111222'), "
                        "('LOC-2', 'Norte', 'K2', '+34600333444')"));
    QTreeWidgetItem* location = AddUnitLocation(QStringLiteral("LOC-1"));
    pane->setCurrentItem(location);

    view.hints.clear();
    // The serial is empty, so the unit is matched by its SIM. K2's number belongs to LOC-2, which
    // is not selected, so the pane sends nothing.
    document->NotifyMessageReceived(MT_KALVO_REPORT, QString(), QStringLiteral("+34600333444"));
    EXPECT_TRUE(PaneHints().isEmpty());

    // K1's number leads to LOC-1, the selected location, so exactly one UnitLocation hint names
    // it. The selection itself is left alone.
    document->NotifyMessageReceived(MT_KALVO_REPORT, QString(), QStringLiteral("+34600111222"));
    ASSERT_EQ(PaneHints().size(), 1);
    EXPECT_EQ(PaneHints()[0].kind, DisplayKind::UnitLocation);
    EXPECT_EQ(PaneHints()[0].firstText, QStringLiteral("LOC-1"));
    EXPECT_EQ(pane->currentItem(), location);
}

TEST_F(LocationPaneHintsTest, ARepeaterReportLeavesTheTreeAndTheSelection)
{
    Root(0)->setExpanded(true);
    QTreeWidgetItem* folder = Root(0)->child(0);
    pane->setCurrentItem(folder);
    view.hints.clear();
    // A repeater report gives the pane no reason to rebuild or reselect. The open branch, the
    // selected folder and the silence are all checked.
    document->NotifyMessageReceived(MT_SENDRA_REPORT, QString(), QString());
    EXPECT_TRUE(Root(0)->isExpanded());
    EXPECT_EQ(pane->currentItem(), folder);
    EXPECT_TRUE(PaneHints().isEmpty());
}

TEST_F(LocationPaneHintsTest, AGnetReportRecountsTheAlarmsAndRefreshesItsLoggersItems)
{
    // Sur is added as a second area that is never expanded, so the test can check that a report
    // does not fill it.
    Exec(current.Path(), QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Centro'), ('Sur')"));
    AddLogger(current.Path(), QStringLiteral("10000001"), QStringLiteral("Centro"));
    Root(0)->setExpanded(true);
    QTreeWidgetItem* centro = Child(Root(0), QStringLiteral("Centro"));
    ASSERT_NE(centro, nullptr);
    centro->setExpanded(true);
    // The logger selected here is not among the ones the report names later.
    pane->setCurrentItem(Child(centro, QStringLiteral("10000001 (a)")));

    // The report brought a new logger in leak, one in a collapsed area, and an alarm.
    AddLogger(current.Path(), QStringLiteral("10000002"), QStringLiteral("Centro"));
    AddReading(current.Path(), QStringLiteral("10000002"), QStringLiteral("Centro"), QStringLiteral("Leak"), 40, 10);
    AddLogger(current.Path(), QStringLiteral("20000001"), QStringLiteral("Sur"));
    Exec(current.Path(),
         QStringLiteral("INSERT INTO tAlarmHistory (NoctalSerialAlphabet, KSRTel, DateTime) "
                        "VALUES ('10000002 (a)', '+34600999000', '2024-05-13 10:00:00')"));

    // Child 1 is the alarms folder. The one tAlarmHistory row inserted above makes its label count
    // 1.
    document->NotifyMessageReceived(MT_GNET_REPORT, QString(), QString());
    EXPECT_EQ(Root(0)->child(1)->text(0), QStringLiteral("ALARMAS (1)"));
    // Each pair is a logger's Serial_Alphabet and its area. The expanded Centro gains 10000002
    // with its leak picture, and the collapsed Sur keeps its placeholder.
    document->UpdateNoctalListViews({{QStringLiteral("10000002 (a)"), QStringLiteral("Centro")},
                                     {QStringLiteral("20000001 (a)"), QStringLiteral("Sur")}});
    ASSERT_EQ(Children(centro), (QStringList{"10000001 (a)", "10000002 (a)"}));
    EXPECT_TRUE(ShowsImage(centro->child(1), TreeImage::LoggerActiveLeak));
    EXPECT_EQ(Child(Root(0), QStringLiteral("Sur"))->childCount(), 1); // still collapsed
    // The shown logger was not among the report's: it stays as it was, selected.
    EXPECT_EQ(pane->currentItem(), centro->child(0));
}

TEST_F(LocationPaneHintsTest, TheDefaultAreaListedByAReportOrImportAppearsInTheExpandedRoot)
{
    Exec(current.Path(), QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Centro')"));
    AddLogger(current.Path(), QStringLiteral("10000001"), QStringLiteral("Centro"));
    Root(0)->setExpanded(true);
    const QStringList filled = Children(Root(0));
    // The six folders come first, so mid(6) is the area list. With Centro stored, Centro is the
    // only area listed.
    ASSERT_EQ(filled.mid(6), QStringList{QStringLiteral("Centro")});

    // What a report or an import stored for a logger it did not know: the
    // logger under the default area/region, and the row that lists it.
    const struct
    {
        const char* serial;
        std::function<void()> tell;
    } arrivals[] = {
        {"50000001",
         [&] {
             document->UpdateNoctalListViews({{QStringLiteral("50000001 (a)"), QStringLiteral("Tavrin")}});
         }},
        {"50000002", [&] { document->UpdateNoctalListViews(); }},
    };
    for (const auto& arrival : arrivals) {
        SCOPED_TRACE(arrival.serial);
        // Every case starts from the same tree. The default-area rows from the previous pass are
        // deleted, and collapsing then expanding makes the root read the database again.
        Exec(current.Path(), QStringLiteral("DELETE FROM tNoctal WHERE Database = 'Tavrin'"));
        Exec(current.Path(), QStringLiteral("DELETE FROM tAreaRegionAvailable WHERE Area_Region = 'Tavrin'"));
        Root(0)->setExpanded(false);
        Root(0)->setExpanded(true);
        ASSERT_EQ(Children(Root(0)), filled);
        AddLogger(current.Path(), QString::fromLatin1(arrival.serial), QStringLiteral("Tavrin"));
        Exec(current.Path(), QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Tavrin')"));

        arrival.tell();
        EXPECT_EQ(Children(Root(0)), filled + QStringList{QStringLiteral("Tavrin")});
        QTreeWidgetItem* tavrin = Child(Root(0), QStringLiteral("Tavrin"));
        ASSERT_NE(tavrin, nullptr);
        tavrin->setExpanded(true);
        EXPECT_TRUE(Children(tavrin).contains(QString::fromLatin1(arrival.serial) + QStringLiteral(" (a)")));
        // Told again, it is shown once.
        arrival.tell();
        EXPECT_EQ(Children(Root(0)).count(QStringLiteral("Tavrin")), 1);
    }
}

TEST_F(LocationPaneHintsTest, RepeaterConfigurationRepliesRecountTheRepeaterFolder)
{
    Root(0)->setExpanded(true);
    pane->setCurrentItem(Child(Root(0), QStringLiteral("Tavrin")));
    const struct
    {
        int type;
        const char* label;
    } cases[] = {{MT_REPEATER_CONFIG, "Repetidores SMS (1)"}, {MT_REPEATER_CONFIG_OLD, "Repetidores SMS (2)"}};
    for (const auto& c : cases) {
        // Each row's serial and number are built from the message type, so the two passes never
        // insert the same row.
        Exec(current.Path(),
             QStringLiteral("INSERT INTO tSMSRepeaterConfiguration (SerialNumber, SMSTelNumber) "
                            "VALUES ('R%1', '+3460000%1')")
                 .arg(c.type));
        document->NotifyMessageReceived(c.type, QString(), QString());
        // Child 0 is the repeater folder. Its count is re-read on each reply, while the selected
        // area stays selected.
        EXPECT_EQ(Root(0)->child(0)->text(0), QString::fromLatin1(c.label)) << c.type;
    }
    EXPECT_EQ(pane->currentItem(), Child(Root(0), QStringLiteral("Tavrin")));
}

TEST_F(LocationPaneHintsTest, OnlyAUnitLocationHasATipAndItIsItsNotes)
{
    // visualItemRect only gives a usable point once the pane is sized and shown, and processEvents
    // below lets the items be laid out first.
    pane->resize(300, 200);
    pane->show();
    Exec(current.Path(),
         QStringLiteral("INSERT INTO tKalvo (LocationRef, DMA, Notes) VALUES "
                        "('LOC-1', 'Norte', 'Valvula junto al puente')"));
    QTreeWidgetItem* known = AddUnitLocation(QStringLiteral("LOC-1"));
    QTreeWidgetItem* unknown = AddUnitLocation(QStringLiteral("LOC-9"));
    QApplication::processEvents();

    // A database root is not a unit location, so resting on it shows no tip.
    EXPECT_EQ(TipOver(Root(0)), QString());
    EXPECT_EQ(TipOver(known), QStringLiteral("Valvula junto al puente"));
    // Notes that cannot be read: the location itself.
    EXPECT_EQ(TipOver(unknown), QStringLiteral("LOC-9"));
    QToolTip::hideText();
}

// The pane's width at the end of a run is the width of the next start.
class LocationPaneWidthTest : public MainWindowFixture
{
protected:
    // The settings are stored before any start, so the first Start reads a width of 250.
    LocationPaneWidthTest()
    {
        const QString database = MakeDatabase(QStringLiteral("Tavrin.mdb"));
        Store(QStringLiteral("InstallationDirectory"), Folder());
        Store(QStringLiteral("DatabaseName"), database);
        Store(QStringLiteral("LocPaneWidth"), 250);
    }

    std::unique_ptr<CTavrinApp> Start()
    {
        auto app = MainWindowFixture::Start();
        // Lets the frame and its splitter lay out, so the widths read next are the real ones.
        QApplication::processEvents();
        return app;
    }

    // The pane is the first widget of the frame's outer splitter.
    static QWidget* Pane(CTavrinApp& app) { return app.GetMainFrame()->GetOuterSplitter().widget(0); }
};

TEST_F(LocationPaneWidthTest, ThePaneStartsAtTheStoredWidthAndTheOperatorsWidthIsKept)
{
    {
        auto app = Start();
        EXPECT_EQ(Pane(*app)->width(), 250);
        // The window grows: the pane keeps its width, the right side takes the rest.
        CMainFrame* frame = app->GetMainFrame();
        // Back to a normal window, so the resize below takes effect and the test can check who
        // takes the extra 100 pixels.
        frame->showNormal();
        frame->resize(frame->width() + 100, frame->height());
        QApplication::processEvents();
        EXPECT_EQ(Pane(*app)->width(), 250);

        // The operator drags the splitter.
        QSplitter& splitter = frame->GetOuterSplitter();
        // The sum of both sides is kept, so setSizes only moves the boundary: 310 to the pane and
        // the rest to the right.
        const int total = splitter.sizes().at(0) + splitter.sizes().at(1);
        splitter.setSizes({310, total - 310});
        QApplication::processEvents();
        // The drag itself updates the setting, without waiting for the run to end.
        EXPECT_EQ(app->GetState().GetSettings().GetLocPaneWidth(), 310);
    }
    // The first app is gone by now, and the file holds the dragged width under v4.3/LocPaneWidth.
    EXPECT_EQ(QSettings(SettingsFile(), QSettings::NativeFormat).value(QStringLiteral("v4.3/LocPaneWidth")).toInt(),
              310);
    auto next = Start();
    EXPECT_EQ(Pane(*next)->width(), 310);
}

} // namespace

// Areas/regions added, renamed and deleted as the operator does it on the
// main window, from the File menu and from the tree's popups, with the real
// dialogs: the tree lists at once what File > Abrir of the same file lists,
// also when reports come in while a dialog is open or the areas cannot be read.

#include "Core/DataExchange/ModemExchange.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/ReportFactory.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/WindowMessages.h"
#include "Support/MainWindowFixture.h"
#include "Support/QueuedRequests.h"
#include "Support/ReceivedSmsBuilders.h"
#include "Support/TestSql.h"
#include "Ui/DataPane/DataPane.h"
#include "Ui/Dialogs/DialogDriver.h"
#include "Ui/Dialogs/NewAreas.h"
#include "Ui/Dialogs/RenameAreaRegionDlg.h"
#include "Ui/LocationPane/LocationPane.h"
#include "Ui/Shell/MainFrame.h"
#include "Ui/Shell/MainMenu.h"
#include "Ui/Shell/TavrinApp.h"
#include "Ui/Widgets/ContextMenu.h"
#include "Ui/Widgets/DialogButtons.h"

#include <QAction>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <functional>
#include <string>

namespace {

const std::string kRefused = "Incapaz de crear nueva Area/Region. Areas o Regiones Vacias o Entrada Duplicada.";
// A GNET report naming two loggers no file here holds, 00012345 and
// 00065538, which are filed under the default area/region.
const QString kGnet = QStringLiteral("GNET0042,4F,D2303927400A000F070A190E1E,D2000280100101A5010D000000#5A");

class AreaRegionWindowTest : public MainWindowFixture
{
protected:
    AreaRegionWindowTest()
    {
        Store(QStringLiteral("InstallationDirectory"), Folder());
        path = MakeDatabase(QStringLiteral("TVDB.mdb"));
        Store(QStringLiteral("DatabaseName"), path);
    }

    void Exec(const QString& sql) const { TestSql::Exec(path, sql); }
    void AddLogger(const QString& serial, const QString& area) const
    {
        TestSql::Exec(
            path,
            QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, "
                           "LoggerActivityStatus, SensitivityFilter) VALUES (?, ?, ? || ' (a)', 'ACTIVE', 15)"),
            {serial, area, serial});
    }

    // The program started on the file, its root and every area/region
    // expanded, as the operator opens them.
    void StartExpanded()
    {
        app = Start();
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        pane = frame->GetLocationPane();
        ASSERT_NE(pane, nullptr);
        Root()->setExpanded(true);
        for (QTreeWidgetItem* area : Areas())
            area->setExpanded(true);
    }
    QTreeWidgetItem* Root() const { return pane->findItems(QStringLiteral("TVDB.mdb"), Qt::MatchExactly).value(0); }
    QList<QTreeWidgetItem*> Areas() const
    {
        QList<QTreeWidgetItem*> areas;
        for (int i = 0; Root() && i < Root()->childCount(); ++i)
            if (CLocationPane::GetItemKind(Root()->child(i)) == TreeItemKind::AreaRegion)
                areas << Root()->child(i);
        return areas;
    }
    QTreeWidgetItem* Area(const QString& label) const
    {
        for (QTreeWidgetItem* area : Areas())
            if (area->text(0) == label)
                return area;
        return nullptr;
    }
    // Labels in their order, one line to read when they differ.
    static std::string Listing(QStringList labels)
    {
        labels.sort();
        return labels.join(QStringLiteral(" | ")).toStdString();
    }
    // The areas/regions the root shows and, under each one expanded, the
    // loggers it lists.
    std::string Shown() const
    {
        QStringList shown;
        for (QTreeWidgetItem* area : Areas()) {
            shown << area->text(0);
            for (int i = 0; area->isExpanded() && i < area->childCount(); ++i)
                shown << area->text(0) + u'/' + area->child(i)->text(0);
        }
        return Listing(shown);
    }
    // What the tree shows once File > Abrir has read the same file again.
    std::string ShownAfterOpening()
    {
        ui.chosenPaths.enqueue(path);
        frame->GetMenu().Action(ID_FILE_OPEN)->trigger();
        return Shown();
    }
    // The whole window as the operator reads it: the areas/regions with
    // the loggers of those expanded, the folders with their counts, the
    // selected item and the rows of the list pane.
    std::string Window() const
    {
        QStringList folders;
        for (int i = 0; Root() && i < Root()->childCount(); ++i)
            if (CLocationPane::GetItemKind(Root()->child(i)) != TreeItemKind::AreaRegion)
                folders << Root()->child(i)->text(0);
        const QTreeWidgetItem* selected = pane->currentItem();
        QStringList rows;
        const QAbstractItemModel* list = frame->GetDataPane()->model();
        for (int row = 0; row < list->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list->columnCount(); ++column)
                cells << list->index(row, column).data().toString();
            rows << cells.join(u',');
        }
        return Shown() + "\nfolders: " + folders.join(QStringLiteral(" | ")).toStdString()
            + "\nselected: " + (selected ? selected->text(0).toStdString() : std::string("none")) + "\nlist "
            + std::to_string(frame->GetDataPane()->GetDisplayMode()) + ": "
            + rows.join(QStringLiteral(" | ")).toStdString();
    }
    std::string WindowAfterOpening()
    {
        ShownAfterOpening();
        return Window();
    }

    // The new-areas dialog as the operator fills it: the name typed and OK,
    // then Cancelar when a refused name keeps it open. The name handed over
    // goes where the program's own dialog puts i
    void TypeNewArea(const QString& typed)
    {
        ui.dialogAnswers[DialogName::NewAreas] = [this, typed](const DialogRequest&) {
            CNewAreas dialog(*app->GetDocument());
            dialog.show();
            DialogDriver::Type(DialogDriver::Find(dialog, CNewAreas::IDC_NAME), typed);
            DialogDriver::Press(dialog, DialogButtons::IDOK);
            if (dialog.isVisible())
                DialogDriver::Press(dialog, DialogButtons::IDCANCEL);
            if (!dialog.GetHandedOverName().isNull())
                app->GetState().m_NewAreaName = dialog.GetHandedOverName();
            return DialogResult{dialog.result() == QDialog::Accepted, {}};
        };
    }
    // How the operator closes the rename: OK and an answer to its
    // question, or Cancelar.
    enum class Closing { Yes, No, Cancel };
    // The rename dialog, modal as the program runs it, as the operator fills
    // it, answering Yes to its question unless told otherwise; meanwhile
    // runs while the question is open, or while the dialog is when it is
    // cancelled.
    void TypeNewName(const QString& typed, Closing closing = Closing::Yes, std::function<void()> meanwhile = {})
    {
        ui.dialogAnswers[DialogName::RenameAreaRegion] = [this, typed, closing,
                                                          meanwhile](const DialogRequest& request) {
            CRenameAreaRegionDlg dialog(*app->GetDocument(), request.inputs.value(DialogInput::AreaRegion).toString());
            QTimer::singleShot(0, &dialog, [this, &dialog, typed, closing, meanwhile] {
                DialogDriver::Type(DialogDriver::Find(dialog, CRenameAreaRegionDlg::IDC_NEW_NAME), typed);
                if (closing == Closing::Cancel) {
                    if (meanwhile)
                        meanwhile();
                    DialogDriver::Press(dialog, DialogButtons::IDCANCEL);
                    return;
                }
                ui.answers.enqueue(closing == Closing::Yes ? UserInterface::Answer::Yes : UserInterface::Answer::No);
                if (meanwhile)
                    ui.whileAsking = [meanwhile](const QString&) { meanwhile(); };
                DialogDriver::Press(dialog, DialogButtons::IDOK);
                ui.whileAsking = {};
            });
            const bool accepted = dialog.exec() == QDialog::Accepted;
            return DialogResult{accepted,
                                {{DialogInput::Done, dialog.m_bDone}, {DialogInput::NewName, dialog.GetNewName()}}};
        };
    }
    // A report handed over as the modem worker hands it: queued to the main
    // thread, whose event loop at that moment (an open dialog's or
    // question's, which runs one of its own) stores it.
    void ReportArrives(const QString& body)
    {
        CIncomingSms sms;
        sms.SetRaw(ReceivedSms::TextHeader(QStringLiteral("+34600111222")), body.toLatin1());
        sms.Parse();
        std::unique_ptr<CSmsMessage> report;
        ASSERT_TRUE(CreateReport(sms.GetType(), report));
        report->ExtractData(&sms);
        CModemExchange& exchange = app->GetState().GetIncomingExchange();
        ASSERT_TRUE(exchange.PushReport(std::move(report)));
        exchange.PostMessage(WM_SMS_RECEIVED, 0, 0);
        QEventLoop open;
        QTimer::singleShot(0, &open, &QEventLoop::quit);
        open.exec();
        // The worker would now empty the message's slot.
        TakeQueuedRequests(exchange);
    }
    // A command of the popup of the item the operator right-clicked.
    void RunOn(QTreeWidgetItem* item, int command)
    {
        ASSERT_NE(item, nullptr);
        pane->setCurrentItem(item);
        ASSERT_TRUE(pane->OnCommand(command));
    }

    QString path;
    std::unique_ptr<CTavrinApp> app;
    CMainFrame* frame = nullptr;
    CLocationPane* pane = nullptr;
};

// Each command on a file as it is before, the tree it leaves, and that
// tree again after File > Abrir.
TEST_F(AreaRegionWindowTest, AfterEachAreaCommandTheTreeListsWhatOpeningTheFileLists)
{
    using Case = std::function<void()>;
    const struct
    {
        const char* what;
        Case arrange;
        Case act;
        QStringList shown;
    } cases[] = {
        {"File > Nuevas Areas/Regiones adds a name",
         [this] {
             Exec(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')"));
             AddLogger(QStringLiteral("10000001"), QStringLiteral("Norte"));
         },
         [this] {
             TypeNewArea(QStringLiteral(" Levante "));
             frame->GetMenu().Action(ID_NEW_AREAS)->trigger();
         },
         {"Levante", "Norte", "Norte/10000001 (a)"}},
        {"the root's popup adds the first area of a file that showed the default one",
         [] {},
         [this] {
             TypeNewArea(QStringLiteral("Levante"));
             RunOn(Root(), ID_ADD_AREAS_REGIONS);
         },
         {"Levante"}},
        {"the popup renames the default area, whose row is written",
         [this] {
             Exec(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte'), ('Tavrin')"));
             AddLogger(QStringLiteral("50000001"), QStringLiteral("Tavrin"));
         },
         [this] {
             TypeNewName(QStringLiteral("Sur"));
             RunOn(Area(QStringLiteral("Tavrin")), ID_VARDELAREAREGION_RENAMEAREAREGION);
         },
         {"Norte", "Sur", "Sur/50000001 (a)", "Tavrin"}},
        {"the popup renames the default area, listed for its logger, to another case of its name",
         [this] {
             Exec(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')"));
             AddLogger(QStringLiteral("50000001"), QStringLiteral("Tavrin"));
         },
         [this] {
             TypeNewName(QStringLiteral("TAVRIN"));
             RunOn(Area(QStringLiteral("Tavrin")), ID_VARDELAREAREGION_RENAMEAREAREGION);
         },
         {"Norte", "TAVRIN", "TAVRIN/50000001 (a)"}},
        {"the popup renames the default area to its own name with a blank after it",
         [this] {
             Exec(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Tavrin')"));
             AddLogger(QStringLiteral("50000001"), QStringLiteral("Tavrin"));
         },
         [this] {
             TypeNewName(QStringLiteral("Tavrin "));
             RunOn(Area(QStringLiteral("Tavrin")), ID_VARDELAREAREGION_RENAMEAREAREGION);
         },
         {"Tavrin", "Tavrin/50000001 (a)"}},
        {"the popup deletes the only area with a row",
         [this] {
             Exec(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')"));
             AddLogger(QStringLiteral("10000001"), QStringLiteral("Norte"));
         },
         [this] {
             ui.answers.enqueue(UserInterface::Answer::Yes);
             RunOn(Area(QStringLiteral("Norte")), ID_VARDELDATABASE_REMOVEDATABASE);
         },
         {"Tavrin"}},
        {"the popup deletes an area an earlier version listed in two cases",
         [this] {
             Exec(
                 QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte'), ('norte'), ('Sur')"));
             AddLogger(QStringLiteral("10000001"), QStringLiteral("Norte"));
             AddLogger(QStringLiteral("10000002"), QStringLiteral("norte"));
             AddLogger(QStringLiteral("30000001"), QStringLiteral("Sur"));
         },
         [this] {
             ui.answers.enqueue(UserInterface::Answer::Yes);
             RunOn(Area(QStringLiteral("Norte")), ID_VARDELDATABASE_REMOVEDATABASE);
         },
         {"Sur", "Sur/30000001 (a)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::remove(path));
        MakeDatabase(QStringLiteral("TVDB.mdb"));
        c.arrange();
        StartExpanded();
        c.act();
        EXPECT_EQ(Shown(), Listing(c.shown));
        EXPECT_EQ(ShownAfterOpening(), Listing(c.shown));
        app.reset();
    }
}

// A report comes in while the operator renames Norte to Este from its popup,
// the logger 10000001 in it selected: the tree, its folders and the list
// show it as they show it after File > Abrir, whichever button closed the
// rename.
TEST_F(AreaRegionWindowTest, AReportStoredWhileARenameIsOpenIsShownAsOpeningTheFileShowsIt)
{
    const struct
    {
        const char* what;
        Closing closing;
        QStringList shown;
    } cases[] = {
        {"stored while the question is open, answered Yes",
         Closing::Yes,
         {"Este", "Este/10000001 (a)", "Tavrin", "Tavrin/00012345 (a)", "Tavrin/00065538 (a)", "Tavrin/50000001 (a)"}},
        {"stored while the question is open, answered No",
         Closing::No,
         {"Norte", "Norte/10000001 (a)", "Tavrin", "Tavrin/00012345 (a)", "Tavrin/00065538 (a)",
          "Tavrin/50000001 (a)"}},
        {"stored while the dialog is open, cancelled",
         Closing::Cancel,
         {"Norte", "Norte/10000001 (a)", "Tavrin", "Tavrin/00012345 (a)", "Tavrin/00065538 (a)",
          "Tavrin/50000001 (a)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::remove(path));
        MakeDatabase(QStringLiteral("TVDB.mdb"));
        Exec(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte'), ('Tavrin')"));
        AddLogger(QStringLiteral("10000001"), QStringLiteral("Norte"));
        AddLogger(QStringLiteral("50000001"), QStringLiteral("Tavrin"));
        StartExpanded();
        pane->setCurrentItem(Area(QStringLiteral("Norte"))->child(0));

        TypeNewName(QStringLiteral("Este"), c.closing, [this] { ReportArrives(kGnet); });
        pane->CreateItemPopup(Area(QStringLiteral("Norte")))->Action(ID_VARDELAREAREGION_RENAMEAREAREGION)->trigger();

        ASSERT_EQ(TestSql::Count(path, QStringLiteral("tNoctal")), 4);
        EXPECT_EQ(Shown(), Listing(c.shown));
        const std::string window = Window();
        EXPECT_EQ(window, WindowAfterOpening());
        app.reset();
    }
}

// The areas/regions cannot be read while a report is handled, the logger
// 10000001 selected: the tree keeps what it shows and the selection, and
// adds the default area/region the report filed its loggers under, as File >
// Abrir shows the file once its areas can be read again.
TEST_F(AreaRegionWindowTest, AFailedReadOfTheAreasKeepsWhatTheTreeShows)
{
    Exec(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte'), ('Sur')"));
    AddLogger(QStringLiteral("10000001"), QStringLiteral("Norte"));
    AddLogger(QStringLiteral("30000001"), QStringLiteral("Sur"));
    StartExpanded();
    pane->setCurrentItem(Area(QStringLiteral("Norte"))->child(0));
    const QString errorLog = app->GetState().GetSettings().GetErrLogFileLoc();
    QFile::remove(errorLog);

    Exec(QStringLiteral("ALTER TABLE tAreaRegionAvailable RENAME TO tAreasAway"));
    ReportArrives(kGnet);
    Exec(QStringLiteral("ALTER TABLE tAreasAway RENAME TO tAreaRegionAvailable"));

    ASSERT_EQ(TestSql::Count(path, QStringLiteral("tNoctal")), 4);
    EXPECT_EQ(Shown(), Listing({"Norte", "Norte/10000001 (a)", "Sur", "Sur/30000001 (a)", "Tavrin"}));
    ASSERT_NE(pane->currentItem(), nullptr);
    EXPECT_EQ(pane->currentItem()->text(0), QStringLiteral("10000001 (a)"));
    QFile log(errorLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("|LP|FillVardelAreaRegion|Fallo al leer informacion desde Base Datos|"));
    const std::string window = Window();
    EXPECT_EQ(window, WindowAfterOpening());
}

TEST_F(AreaRegionWindowTest, ANameInAnotherCaseIsRefusedFromTheMenuAndThePopupAndAddsNoRow)
{
    Exec(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')"));
    AddLogger(QStringLiteral("10000001"), QStringLiteral("Norte"));
    StartExpanded();
    const std::function<void()> commands[] = {
        [this] { frame->GetMenu().Action(ID_NEW_AREAS)->trigger(); },
        [this] { RunOn(Root(), ID_ADD_AREAS_REGIONS); },
    };
    for (const auto& command : commands) {
        ui.notices.clear();
        TypeNewArea(QStringLiteral("NORTE "));
        command();
        ASSERT_EQ(ui.notices.size(), 1);
        EXPECT_EQ(ui.notices[0].text.toStdString(), kRefused);
        EXPECT_EQ(Shown(), Listing({"Norte", "Norte/10000001 (a)"}));
    }
    EXPECT_EQ(TestSql::Count(path, QStringLiteral("tAreaRegionAvailable")), 1);
    EXPECT_EQ(TestSql::Count(path, QStringLiteral("tNoctal")), 1);
}

} // namespace

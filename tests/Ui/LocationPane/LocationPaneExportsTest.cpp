// The export commands of the location tree, run as the popups run them:
// by command id on the selected item.

#include "Ui/LocationPane/LocationPane.h"

#include "Core/Document/DocumentFixture.h"
#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Shell/CommandIds.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTimer>

namespace {

class LocationPaneExportsTest : public DocumentFixture
{
protected:
    // Builds one area, one active logger with filter 15, and one Leak reading on 2007-03-25, then
    // fills the tree from the database.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // Under this setting, the exports below expect dates written as mm/dd/yy, for example
        // 03/25/07.
        app.m_DateFormatIndex = 1;
        Exec(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')"));
        Exec(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus, "
                            "SensitivityFilter) VALUES ('0A1B2C3D', 'Norte', '0A1B2C3D (a)', 'ACTIVE', 15)"));
        Exec(QStringLiteral("INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, "
                            "Spread) VALUES ('0A1B2C3D', 'Norte', '0A1B2C3D (a)', '2007-03-25 00:00:00', 'Leak', "
                            "30, 18)"));
        pane = std::make_unique<CLocationPane>(app, *document);
        pane->OnInitialUpdate();
    }

    void TearDown() override
    {
        pane.reset();
        DocumentFixture::TearDown();
    }

    // The child of an expanded item by its label.
    static QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& label)
    {
        // Expands the parent before searching. Returns nullptr when no child has the label.
        parent->setExpanded(true);
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == label)
                return parent->child(i);
        return nullptr;
    }

    // A file inside the fixture's temporary folder, queued below as the path the save prompt
    // returns.
    QString Target() const { return folder.filePath(QStringLiteral("logger.csv")); }
    // Returns an empty array when the file cannot be opened, so a missing file differs from any
    // expected content.
    QByteArray Written() const
    {
        QFile file(Target());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<CLocationPane> pane;
};

TEST_F(LocationPaneExportsTest, ALoggersHistoryIsExportedFromItsItemAndReplacesAFileOnlyAfterYes)
{
    QTreeWidgetItem* area = Child(pane->topLevelItem(0), QStringLiteral("Norte"));
    ASSERT_NE(area, nullptr);
    QTreeWidgetItem* logger = Child(area, QStringLiteral("0A1B2C3D (a)"));
    ASSERT_NE(logger, nullptr);
    pane->setCurrentItem(logger);

    // Each export takes one queued path from ui.chosenPaths.
    ui.chosenPaths.enqueue(Target());
    ASSERT_TRUE(pane->OnCommand(ID_EXPORT_NOCTAL_DATA_TO_CSV));
    // The rows end in CRLF. The literal is split after \xf1, Latin-1 ñ, because otherwise the
    // following "a" would be read as part of the hex escape.
    const QByteArray exported = "Serie,0A1B2C3D\r\n"
                                "Numero Serie,0A1B2C3D (a)\r\n"
                                "Area/Region,Norte\r\n"
                                "Sensibilidad Tub.,Normal 100%\r\n"
                                "ID Evento,Estado,Fecha,Nivel,Dispersion,Tipo Msj,Bateria N+,Se\xf1"
                                "al RF N+,Bateria Sendra,RSSI Sendra,Estado Alarma\r\n"
                                "1,Fuga,03/25/07,30,18,,,,,,\r\n";
    EXPECT_EQ(Written(), exported);
    // The file did not exist yet, so no overwrite question was asked.
    EXPECT_TRUE(ui.questions.isEmpty());

    // Again onto the same file: No keeps it, Yes writes it anew.
    {
        QFile file(Target());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept\r\n");
    }
    ui.chosenPaths.enqueue(Target());
    ui.answers.enqueue(UserInterface::Answer::No);
    pane->OnCommand(ID_EXPORT_NOCTAL_DATA_TO_CSV);
    EXPECT_EQ(ui.questions.size(), 1);
    // Answering No leaves the existing file byte for byte.
    EXPECT_EQ(Written(), QByteArray("kept\r\n"));

    ui.chosenPaths.enqueue(Target());
    ui.answers.enqueue(UserInterface::Answer::Yes);
    pane->OnCommand(ID_EXPORT_NOCTAL_DATA_TO_CSV);
    EXPECT_EQ(ui.questions.size(), 2);
    // Answering Yes writes the same export again in place of "kept".
    EXPECT_EQ(Written(), exported);
}

TEST_F(LocationPaneExportsTest, AnAreaCommandOnAnotherKindOfItemWritesNothing)
{
    QTreeWidgetItem* area = Child(pane->topLevelItem(0), QStringLiteral("Norte"));
    ASSERT_NE(area, nullptr);
    pane->setCurrentItem(Child(area, QStringLiteral("0A1B2C3D (a)")));
    ui.chosenPaths.enqueue(Target());
    // The area export is sent while a logger is current, and no file appears.
    pane->OnCommand(ID_EXPORT_AREA_NOCTAL_DETAILS_TO_CSV);
    EXPECT_FALSE(QFile::exists(Target()));

    pane->setCurrentItem(area);
    ui.chosenPaths.enqueue(Target());
    pane->OnCommand(ID_EXPORT_AREA_NOCTAL_DETAILS_TO_CSV);
    // On the area, the export starts with the area line and a blank line, followed by the logger's
    // serial line.
    EXPECT_TRUE(Written().startsWith("Area/Region,Norte\r\n\r\nSerie,0A1B2C3D\r\n"));
}

TEST_F(LocationPaneExportsTest, TheAlarmFolderExportsTheSelectedDatabasesAlarms)
{
    Exec(QStringLiteral("INSERT INTO tAlarmHistory (NoctalSerialAlphabet, KSRTel, DateTime, KSRAlarmType) "
                        "VALUES ('0A1B2C3D (a)', '+34600111222', '2008-12-31 23:59:00', 'a,b')"));
    QTreeWidgetItem* root = pane->topLevelItem(0);
    root->setExpanded(true);
    QTreeWidgetItem* alarms = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (CLocationPane::GetItemKind(root->child(i)) == TreeItemKind::AlarmsFolder)
            alarms = root->child(i);
    ASSERT_NE(alarms, nullptr);
    pane->setCurrentItem(alarms);

    ui.chosenPaths.enqueue(Target());
    ASSERT_TRUE(pane->OnCommand(ID_EXPORT_ALARM_HISTORY_TO_CSV));
    // The comma inside KSRAlarmType is written as a semicolon, so the field does not split the
    // row. The date follows the mm/dd/yy setting.
    EXPECT_TRUE(Written().endsWith("\r\n1,0A1B2C3D (a),,,+34600111222,12/31/08,,a;b,\r\n"));
    // The pane does not handle this id and reports false.
    EXPECT_FALSE(pane->OnCommand(ID_EXPORT_ALARM_HISTORY));
}

TEST_F(LocationPaneExportsTest, PopupsOfferTheCommandsThePaneRuns)
{
    QTreeWidgetItem* root = pane->topLevelItem(0);
    QTreeWidgetItem* area = Child(root, QStringLiteral("Norte"));
    ASSERT_NE(area, nullptr);
    QTreeWidgetItem* logger = Child(area, QStringLiteral("0A1B2C3D (a)"));
    ASSERT_NE(logger, nullptr);
    auto childOfKind = [root](int kind) -> QTreeWidgetItem* {
        for (int i = 0; i < root->childCount(); ++i)
            if (CLocationPane::GetItemKind(root->child(i)) == kind)
                return root->child(i);
        return nullptr;
    };
    const struct
    {
        QTreeWidgetItem* item;
        int enabled;
        // Empty in every case below, so only the enabled counts are checked.
        QList<int> disabled; // commands of the popup that the pane does not run yet
    } cases[] = {
        {logger, 9, {}},
        {area, 11, {}},
        {childOfKind(TreeItemKind::RepeatersFolder), 2, {}},
        {childOfKind(TreeItemKind::AlarmsFolder), 2, {}},
        {root, 4, {}},
        {childOfKind(TreeItemKind::SentFolder), 2, {}},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.item, nullptr);
        std::unique_ptr<CContextMenu> menu = pane->CreateItemPopup(c.item);
        ASSERT_NE(menu, nullptr) << qPrintable(c.item->text(0));
        int enabled = 0;
        for (QAction* action : menu->actions())
            enabled += action->isEnabled() && !action->isSeparator() ? 1 : 0;
        EXPECT_EQ(enabled, c.enabled) << qPrintable(c.item->text(0));
        for (int id : c.disabled) {
            ASSERT_NE(menu->Action(id), nullptr) << id;
            EXPECT_FALSE(menu->Action(id)->isEnabled()) << id;
        }
    }

    // The popup's command runs the export.
    pane->setCurrentItem(logger);
    std::unique_ptr<CContextMenu> menu = pane->CreateItemPopup(logger);
    ui.chosenPaths.enqueue(Target());
    menu->Action(ID_EXPORT_NOCTAL_DATA_TO_CSV)->trigger();
    EXPECT_TRUE(Written().startsWith("Serie,0A1B2C3D\r\n"));
}

TEST_F(LocationPaneExportsTest, ARightClickSelectsTheItemAndOpensItsPopup)
{
    QTreeWidgetItem* area = Child(pane->topLevelItem(0), QStringLiteral("Norte"));
    ASSERT_NE(area, nullptr);
    pane->resize(300, 400);
    pane->show();
    QApplication::processEvents();
    const QPoint point = pane->visualItemRect(area).center();

    QString shown;
    QTimer::singleShot(0, [&shown] {
        // Casts to plain QMenu, so that any popup type is read.
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : popup->actions())
                if (action->isEnabled() && !action->isSeparator())
                    shown += action->text() + u'|';
            popup->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, pane->viewport()->mapToGlobal(point));
    QApplication::sendEvent(pane->viewport(), &event);

    EXPECT_EQ(pane->currentItem(), area);
    // Lists the enabled labels joined by '|'. Only the first two are checked.
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("Añadir Noctal|Exportar Datos Noctal del Area/Region a CSV|")))
        << qPrintable(shown);
}

} // namespace

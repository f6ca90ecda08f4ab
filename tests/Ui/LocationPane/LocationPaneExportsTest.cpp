// The export commands of the location tree, run as the popups run them:
// by command id on the selected item.

#include "Ui/LocationPane/LocationPane.h"

#include "Core/Document/DocumentFixture.h"
#include "Core/LocationPane/TreeItemKind.h"
#include "Core/Shell/CommandIds.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

class LocationPaneExportsTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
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

    void Exec(const QString& sql)
    {
        const QString name = QStringLiteral("pane-export-test");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(current.Path());
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(sql)) << qPrintable(query.lastError().text());
        }
        QSqlDatabase::removeDatabase(name);
    }

    // The child of an expanded item by its label.
    static QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& label)
    {
        parent->setExpanded(true);
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == label)
                return parent->child(i);
        return nullptr;
    }

    QString Target() const { return folder.filePath(QStringLiteral("logger.csv")); }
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

    ui.chosenPaths.enqueue(Target());
    ASSERT_TRUE(pane->OnCommand(ID_EXPORT_NOCTAL_DATA_TO_CSV));
    const QByteArray exported = "Serie,0A1B2C3D\r\n"
                                "Numero Serie,0A1B2C3D (a)\r\n"
                                "Area/Region,Norte\r\n"
                                "Sensibilidad Tub.,Normal 100%\r\n"
                                "ID Evento,Estado,Fecha,Nivel,Dispersion,Tipo Msj,Bateria N+,Se\xf1"
                                "al RF N+,Bateria Sendra,RSSI Sendra,Estado Alarma\r\n"
                                "1,Fuga,03/25/07,30,18,,,,,,\r\n";
    EXPECT_EQ(Written(), exported);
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
    EXPECT_EQ(Written(), QByteArray("kept\r\n"));

    ui.chosenPaths.enqueue(Target());
    ui.answers.enqueue(UserInterface::Answer::Yes);
    pane->OnCommand(ID_EXPORT_NOCTAL_DATA_TO_CSV);
    EXPECT_EQ(ui.questions.size(), 2);
    EXPECT_EQ(Written(), exported);
}

TEST_F(LocationPaneExportsTest, AnAreaCommandOnAnotherKindOfItemWritesNothing)
{
    QTreeWidgetItem* area = Child(pane->topLevelItem(0), QStringLiteral("Norte"));
    ASSERT_NE(area, nullptr);
    pane->setCurrentItem(Child(area, QStringLiteral("0A1B2C3D (a)")));
    ui.chosenPaths.enqueue(Target());
    pane->OnCommand(ID_EXPORT_AREA_NOCTAL_DETAILS_TO_CSV);
    EXPECT_FALSE(QFile::exists(Target()));

    pane->setCurrentItem(area);
    ui.chosenPaths.enqueue(Target());
    pane->OnCommand(ID_EXPORT_AREA_NOCTAL_DETAILS_TO_CSV);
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
    EXPECT_TRUE(Written().endsWith("\r\n1,0A1B2C3D (a),,,+34600111222,12/31/08,,a;b,\r\n"));
    EXPECT_FALSE(pane->OnCommand(ID_EXPORT_ALARM_HISTORY));
}

} // namespace

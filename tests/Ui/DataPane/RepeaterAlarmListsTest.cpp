// The list pane showing the stored repeater configurations and the alarm
// history, as an operator opens them from the tree and runs their popups.

#include "Ui/DataPane/DataPane.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/RegistrySettings.h"
#include "Support/DataPaneFixture.h"
#include "Support/RepeaterListFixture.h"
#include "Ui/DataPane/DataPaneModel.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>

namespace {

// Each test starts with two stored repeater configurations, alarm-configuration rows for one of
// them, and two alarm events, on a pane set to the size given in the constructor.
class RepeaterAlarmListsTest : public DataPaneFixture<RepeaterListFixture>
{
protected:
    // The constructor runs before SetUp, so the size is already set when the base fixture's SetUp
    // runs.
    RepeaterAlarmListsTest() { paneSize = QSize(900, 300); }

    void SetUp() override
    {
        app.GetSettings().Load();
        DataPaneFixture::SetUp();
        // Clearing after the base SetUp drops anything queued while setting up, so the first
        // thread message read back in a test is the one that test caused.
        app.GetIncomingExchange().ClearThreadMessages();

        // Serial B is added before serial A and the list keeps that order (row 0 is B, row 1 is
        // A); field 7 is the patrol duration in seconds and the last field is the pending flag
        // shown in column 10.
        AddRepeater({"B0000002", "ECU2", "+34600000002", "+34911111111", "", "0111110", "10:00", "120", "1000001",
                     "11:00", "No"});
        AddRepeater({"A0000001", "ECU1", "+34600000001", "+34911111111", "", "1111111", "09:30", "90", "0000001",
                     "12:00", "Yes"});
        // Only repeater A gets alarm-configuration rows, which the delete in the popup test
        // expects to leave with it.
        AddRepeaterRows("A0000001", "+34600000001");
        // The alarm-type texts hold commas inside one field; the export test checks they are
        // written as semicolons so they do not split the CSV row.
        AddAlarm(10, "AB12CD34 (a)", "ECU1", "A0000001", "+34600000001", "2024-05-02 08:30:00", "Programado",
                 "Bateria Baja,Baja Señal GSM", "Fuga, Baja Señal RF");
        AddAlarm(9, "AB12CD35 (b)", "ECU2", "B0000002", "+34600000002", "2024-05-03 07:00:00", "No Programado", "", "");
    }
};

TEST_F(RepeaterAlarmListsTest, TheRepeaterFolderListsTheConfigurationsAndSortsDurationsAsNumbers)
{
    // The stored width for column 7 is applied when the folder is shown and checked below.
    app.GetSettings().SetRepeaterSettingsColumnWidth(7, 210);
    Show(DisplayKind::RepeatersFolder);

    EXPECT_EQ(pane->GetDisplayMode(), DisplayKind::RepeatersFolder);
    EXPECT_EQ(Titles(),
              (QStringList{"Serie Repetidor", "Indentidad Repetidor.", "Tel Repetidor", "Tel PC", "Num2",
                           "Dias Patrulla", "Hora Inicio Patrulla", "Duracion Patrulla (segundos)", "Dias Envio Datos",
                           "Hora Envio Datos", "¿Configuracion Pendiente?"}));
    EXPECT_EQ(pane->header()->sectionSize(7), 210);
    EXPECT_EQ(pane->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(Cells(0), (QStringList{"B0000002", "A0000001"}));
    EXPECT_EQ(Cells(10), (QStringList{"No", "Yes"}));

    // The first click sorts ascending by number, 90 before 120; as text, "120" would come first
    // because '1' sorts before '9'. The second click reverses the order.
    emit pane->header()->sectionClicked(7);
    EXPECT_EQ(Cells(7), (QStringList{"90", "120"}));
    emit pane->header()->sectionClicked(7);
    EXPECT_EQ(Cells(7), (QStringList{"120", "90"}));
}

TEST_F(RepeaterAlarmListsTest, TheRepeaterPopupRunsEachOfItsCommandsOnTheFirstSelectedRepeater)
{
    Show(DisplayKind::RepeatersFolder);
    // With nothing selected there is no popup at all.
    EXPECT_EQ(pane->ShowContextMenu(QPoint(10, 10)), nullptr);
    // Rows 1 and 0 are selected in that order, yet the commands act on row 0's repeater (serial
    // B), the top row of the selection.
    Select({1, 0});
    EXPECT_EQ(
        Items(pane->ShowContextMenu(QPoint(10, 10))),
        (QStringList{"Borrar Configuracion Repetidor SMS Seleccionado", "Añadir Nueva Configuracion Repetidor SMS", "-",
                     "Editar Configuracion Repetidor SMS", "Enviar SMS para recibir SMS con configuracion Repetidor",
                     "Ventana HistoricoAlarma > Informacion Sendra SMS  / Especificacion Alarma Sendra SMS"}));

    // The request is queued on the incoming exchange carrying row 0's repeater telephone and the
    // GET CONFIG text.
    Run(ID_DATAPANESMSREPEATERCONFIG_GETSMSREPEATERCONFIGURATION);
    CThreadMessage request;
    ASSERT_TRUE(app.GetIncomingExchange().GetThreadMessage(&request));
    EXPECT_EQ(request.m_Number, QStringLiteral("+34600000002"));
    EXPECT_EQ(request.m_Text, QStringLiteral("GET CONFIG"));

    Run(ID_EDIT_REPEATER_CONFIGURATION);
    Run(ID_ADD_REPEATER_CONFIGURATION);
    Run(ID_REPEATER_INFORMATION);
    Run(ID_REPEATER_ALARM_SPECIFICATION);
    // Each command records one dialog request in run order; the add command passes no repeater
    // telephone, so its entry ends with the space and an empty value.
    QStringList opened;
    for (const DialogRequest& dialog : ui.dialogs)
        opened << dialog.name + QStringLiteral(" ") + dialog.inputs.value(DialogInput::RepeaterTel).toString();
    EXPECT_EQ(opened,
              (QStringList{"CSMSRepeaterConfiguration +34600000002", "CSMSRepeaterConfiguration ",
                           "CSMSRepeaterInformation +34600000002", "CSMSRepeaterAlarmConfiguration +34600000002"}));

    // Delete: the second repeater (pending) goes with its rows and leaves the list.
    Select({1});
    // The delete asks for confirmation first; the queued Yes answers it.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    Run(ID_DATAPANESMSREPEATERCONFIG_DELETESELECTEDCONFIGURATION);
    EXPECT_EQ(Cells(0), QStringList{"B0000002"});
    EXPECT_EQ(Count("tSMSRepeaterConfiguration"), 1);
    EXPECT_EQ(Count("tSMSRepeaterAlarmConfig"), 0);

    // A delete that fails leaves the row.
    Exec(QStringLiteral("DELETE FROM tSMSRepeaterConfiguration"));
    Select({0});
    ui.answers.enqueue(UserInterface::Answer::Yes);
    Run(ID_DATAPANESMSREPEATERCONFIG_DELETESELECTEDCONFIGURATION);
    EXPECT_EQ(Cells(0), QStringList{"B0000002"});
}

TEST_F(RepeaterAlarmListsTest, TheAlarmFolderListsTheAlarmsAndItsPopupExportsAndDeletes)
{
    Show(DisplayKind::AlarmsFolder);
    EXPECT_EQ(pane->GetDisplayMode(), DisplayKind::AlarmsFolder);
    EXPECT_EQ(
        Titles(),
        (QStringList{"IDevento", "Numero Serie Noctal", "Indentidad Repetidor.", "Serie Repetidor", "Tel Repetidor",
                     "Fecha/Hora", "Programado/No Programado", "Tipo Alarma Sendra SMS", "Tipo Alarma Noctal+"}));
    // Rows come newest first: event 9 was added after event 10 but has the later time. Dates are
    // shown as month/day/two-digit year.
    EXPECT_EQ(Cells(0), (QStringList{"9", "10"}));
    EXPECT_EQ(Cells(5), (QStringList{"05/03/24 07:00:00", "05/02/24 08:30:00"}));
    // Clicking the date column sorts ascending by time, putting event 10 first.
    emit pane->header()->sectionClicked(5);
    EXPECT_EQ(Cells(0), (QStringList{"10", "9"}));

    // As with the repeater list, no selection means no popup.
    EXPECT_EQ(pane->ShowContextMenu(QPoint(10, 10)), nullptr);
    Select({0});
    EXPECT_EQ(Items(pane->ShowContextMenu(QPoint(10, 10))),
              (QStringList{"Exportar Historico Alarmas", "Borrar Historico Alarmas Seleccionado",
                           "Imp Historicos Alarmas", "Previsualizar Impresion"}));

    // The export writes the alarm-history file of what the filters let through.
    const QString target = folder.filePath(QStringLiteral("alarmas.csv"));
    // The queued path is what the save-file choice returns.
    ui.chosenPaths.enqueue(target);
    Run(ID_EXPORT_ALARM_HISTORY);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Four pieces: a header, the two events, and the empty piece after the final newline; every
    // row ends in CR LF.
    ASSERT_EQ(lines.size(), 4);
    // Only the date part of the time is exported, and empty alarm types leave two trailing empty
    // fields.
    EXPECT_EQ(lines[1], QByteArray("9,AB12CD35 (b),ECU2,B0000002,+34600000002,05/03/24,No Programado,,\r"));
    // The ñ is written as a single byte, so the file is not UTF-8, and "Fuga, Baja" keeps its
    // space after the comma became a semicolon.
    EXPECT_EQ(lines[2],
              QByteArray("10,AB12CD34 (a),ECU1,A0000001,+34600000001,05/02/24,Programado,"
                         "Bateria Baja;Baja Se\xf1"
                         "al GSM,Fuga; Baja Se\xf1"
                         "al RF\r"));

    // Delete takes the first selected event only.
    Select({0, 1});
    ui.answers.enqueue(UserInterface::Answer::Yes);
    Run(ID_DATAPANEALARMHISTORY_DELETESELECTEDALARMHISTORY);
    EXPECT_EQ(Cells(0), QStringList{"9"});
    EXPECT_EQ(Count("tAlarmHistory"), 1);
    EXPECT_EQ(Count("tAlarmHistory WHERE EventID = 10"), 0);
}

} // namespace

// The list of stored repeater configurations: its rows, their order, and
// what its commands delete, log, queue and open.

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/TextSmsSender.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/DataPane/DisplayModes.h"
#include "Core/DataPane/RepeaterListCommands.h"
#include "Core/DataPane/RepeaterListRows.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/ListFilter.h"
#include "Support/RepeaterListFixture.h"

namespace {

// These are the two repeater numbers. kRepeater also appears spelled out in the SQL and log texts
// the tests expect, so changing it means changing those literals too.
const QString kRepeater = QStringLiteral("+34600000001");
const QString kOther = QStringLiteral("+34600000002");

class RepeaterListTest : public RepeaterListFixture
{
protected:
    // Queued thread messages are cleared so the GET CONFIG test reads back only the request it
    // queued itself. The commands are made once the base setup has built the document they take.
    void SetUp() override
    {
        RepeaterListFixture::SetUp();
        app.GetIncomingExchange().ClearThreadMessages();
        commands = std::make_unique<RepeaterListCommands>(*document);
    }

    // Builds the repeater list through the build function registered for its display mode. A false
    // result fails the test through EXPECT_TRUE, but the rows are still returned.
    std::vector<DataPaneRow> Fill()
    {
        std::vector<DataPaneRow> rows;
        EXPECT_TRUE(DisplayModes::Find(DisplayKind::RepeatersFolder)
                        ->build(*document, CUpdateHint(DisplayKind::RepeatersFolder), rows));
        return rows;
    }

    // A stored repeater with every text told apart.
    void AddNamedRepeater(const QString& number, const QString& serial, const QString& duration, const QString& pending)
    {
        // The eleven texts are in column order: serial, identity, repeater number, PC number,
        // second number, patrol days, patrol start, duration, data days, data time and the pending
        // word. The values 2 and 40 are the staggering serial digits and time offset, as the
        // record and the delete log show.
        AddRepeater({serial, QStringLiteral("ECU7"), number, QStringLiteral("+34911111111"),
                     QStringLiteral("+34922222222"), QStringLiteral("0111110"), QStringLiteral("10:30"), duration,
                     QStringLiteral("1000001"), QStringLiteral("11:45"), pending},
                    2, 40);
    }

    std::unique_ptr<RepeaterListCommands> commands;
};

// Rows keep the order they were stored in, not serial order: B0000002 was added first and stays
// first.
TEST_F(RepeaterListTest, RowsShowTheStoredTextsInTheTablesOrderThroughTheRepeaterFilter)
{
    AddNamedRepeater(kOther, QStringLiteral("B0000002"), QStringLiteral("120"), QStringLiteral("No"));
    AddNamedRepeater(kRepeater, QStringLiteral("A0000001"), QStringLiteral("90"), QStringLiteral("Yes"));

    std::vector<DataPaneRow> rows = Fill();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].texts,
              (QStringList{"B0000002", "ECU7", kOther, "+34911111111", "+34922222222", "0111110", "10:30", "120",
                           "1000001", "11:45", "No"}));
    EXPECT_EQ(Column(rows, 0), (QStringList{"B0000002", "A0000001"}));
    const auto* record = std::get_if<CRepeaterConfigRow>(&rows[1].record);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_StaggeringSerialDigits, 2);
    EXPECT_EQ(record->m_StaggeringTimeOffset, 40);
    // The list shows no image in its first column.
    EXPECT_EQ(rows[1].Image(0), -1);

    // The repeater filter keeps one number; the date range does not apply.
    ListFilter& filter = app.GetListFilter();
    filter.SetRepeaterSim(kRepeater);
    // A 1990 range would remove every row if it applied, so the one row left proves that only the
    // repeater number filters this list.
    filter.SetDateRange(QDate(1990, 1, 1), QDate(1990, 1, 2));
    rows = Fill();
    EXPECT_EQ(Column(rows, 0), QStringList{"A0000001"});
}

// Duration, column 7, sorts as a number: 90, 120, 1000, where text would give 1000, 120, 90.
// Serial, column 0, ignores case, so b0000002 falls between A and C.
TEST_F(RepeaterListTest, DurationsSortAsNumbersAndOtherColumnsAsTextWithoutCase)
{
    AddNamedRepeater(kRepeater, QStringLiteral("b0000002"), QStringLiteral("120"), QStringLiteral("No"));
    AddNamedRepeater(kOther, QStringLiteral("A0000001"), QStringLiteral("90"), QStringLiteral("No"));
    AddNamedRepeater(QStringLiteral("+34600000003"), QStringLiteral("C0000003"), QStringLiteral("1000"),
                     QStringLiteral("No"));
    std::vector<DataPaneRow> rows = Fill();
    const RowCompare compare = DisplayModes::Find(DisplayKind::RepeatersFolder)->compare;
    // Pins the mode's compare to this function, so the calls below test it directly.
    ASSERT_EQ(compare, &RepeaterListRows::CompareRepeaterConfigRows);

    SortRows(rows, compare, 7, true);
    EXPECT_EQ(Column(rows, 7), (QStringList{"90", "120", "1000"}));
    SortRows(rows, compare, 7, false);
    EXPECT_EQ(Column(rows, 7), (QStringList{"1000", "120", "90"}));
    SortRows(rows, compare, 0, true);
    EXPECT_EQ(Column(rows, 0), (QStringList{"A0000001", "b0000002", "C0000003"}));
    // A row without its record, or a column the list lacks, compares equal.
    EXPECT_EQ(compare(rows[0], DataPaneRow(), 0, true), 0);
    // Columns run from 0 to 10, so 11 lies outside the list.
    EXPECT_EQ(compare(rows[0], rows[1], 11, true), 0);
}

TEST_F(RepeaterListTest, DeletingAPendingRepeaterTakesBothConfigurationsAndItsRowsAndLogsBoth)
{
    // Both Yes and SI count as pending. Each pass resets the hints and, at its end, empties the
    // tables and the activity log that the delete leaves behind. The pending table needs no
    // clearing because the delete itself empties it.
    for (const QString& pending : {QStringLiteral("Yes"), QStringLiteral("SI")}) {
        SCOPED_TRACE(qPrintable(pending));
        view.hints.clear();
        AddNamedRepeater(kRepeater, QStringLiteral("A0000001"), QStringLiteral("90"), pending);
        // A pending configuration for the same serial and number, with texts that differ from the
        // current one, so the log shows which fields belong to which. Its last text is a retry
        // count, 3, in place of a pending word.
        AddPending({QStringLiteral("A0000001"), QStringLiteral("ECU8"), kRepeater, QStringLiteral("+34933333333"),
                    QString(), QStringLiteral("1111111"), QStringLiteral("09:00"), QStringLiteral("60"),
                    QStringLiteral("0000001"), QStringLiteral("12:00"), QStringLiteral("3")},
                   1, 20);
        AddRepeaterRows(QStringLiteral("A0000001"), kRepeater);
        // Another repeater with its own engineering and alarm rows, which must survive: one of
        // each is still counted after the delete.
        AddNamedRepeater(kOther, QStringLiteral("B0000002"), QStringLiteral("90"), QStringLiteral("No"));
        AddRepeaterRows(QString(), kOther);
        // Answers the confirmation question asked before anything is deleted.
        ui.answers.enqueue(UserInterface::Answer::Yes);

        // The first row belongs to kRepeater because it was stored first.
        EXPECT_TRUE(commands->OnDatapanesmsrepeaterconfigDeleteselectedconfiguration(Fill().at(0)));

        EXPECT_EQ(ui.questions.last(), QStringLiteral("¿Esta seguro?"));
        EXPECT_EQ(Count("tSMSRepeaterConfiguration"), 1);
        EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 0);
        EXPECT_EQ(Count("tSMSRepeaterInfoForTrainedEngineer WHERE KSRTel = '+34600000001'"), 0);
        EXPECT_EQ(Count("tSMSRepeaterAlarmConfig WHERE KSRTel = '+34600000001'"), 0);
        EXPECT_EQ(Count("tSMSRepeaterInfoForTrainedEngineer"), 1);
        EXPECT_EQ(Count("tSMSRepeaterAlarmConfig"), 1);
        // One activity line holds both deleted configurations. The current one comes first with
        // its pending word and staggering values, then, after a bar, the pending one with its
        // retry count in that place.
        const QStringList lines =
            LinesWith(ActivityLog(), QStringLiteral("DeleteRepeaterSettingsUsingSMSTel (Deleted)"));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].endsWith(
            QStringLiteral(
                "|OnDatapanesmsrepeaterconfigDeleteselectedconfiguration|DeleteRepeaterSettingsUsingSMSTel (Deleted)|"
                "Config Actual SMS Repeater (Borrado)->Serie Repetidor: A0000001, Identidad Repetidor: ECU7, Telefono "
                "Repetidor: +34600000001, Telefono PC: +34911111111, Num2: +34922222222, Dias Patrulla: 0111110, Hora "
                "Inicio Patrulla: 10:30, Duracion Patrulla: 90, Dias Envio Datos: 1000001, Hora Envio Datos: 11:45, "
                "Config Pendiente(¿?): %1, Escalonado Digitos Serie: 2, Escalonado Offset Tiempo (segundos): 40"
                "| Config Pendiente SMS Repeater (Borrado)->Serie Repetidor: A0000001, Identidad Repetidor: ECU8, "
                "Telefono Repetidor: +34600000001, Telefono PC: +34933333333, Num2: , Dias Patrulla: 1111111, Hora "
                "Inicio Patrulla: 09:00, Duracion Patrulla: 60, Dias Envio Datos: 0000001, Hora Envio Datos: 12:00, "
                "Config Reintento Envio: 3, Escalonado Digitos Serie: 1, Escalonado Offset Tiempo (segundos): 20")
                .arg(pending)))
            << qPrintable(lines[0]);
        // Two more activity lines are tagged (DELETED) with the repeater's number.
        EXPECT_EQ(LinesWith(ActivityLog(), QStringLiteral("(DELETED)|+34600000001")).size(), 2);
        EXPECT_TRUE(ui.notices.isEmpty());
        // Success sends exactly one HINT_REPEATERS_CHANGED to the views.
        ASSERT_EQ(view.hints.size(), 1);
        EXPECT_EQ(view.hints[0].hint, HINT_REPEATERS_CHANGED);

        Exec(QStringLiteral("DELETE FROM tSMSRepeaterConfiguration"));
        Exec(QStringLiteral("DELETE FROM tSMSRepeaterInfoForTrainedEngineer"));
        Exec(QStringLiteral("DELETE FROM tSMSRepeaterAlarmConfig"));
        QFile::remove(folder.filePath(QStringLiteral("ActivityLog.log")));
    }
}

TEST_F(RepeaterListTest, APendingWordInOtherLettersLeavesThePendingConfiguration)
{
    // YES in capitals is not taken as a pending word. The current configuration goes, but the
    // pending one stays and the log line has no pending part.
    AddNamedRepeater(kRepeater, QStringLiteral("A0000001"), QStringLiteral("90"), QStringLiteral("YES"));
    AddPending({QStringLiteral("A0000001"), QString(), kRepeater, QString(), QString(), QString(), QString(), QString(),
                QString(), QString(), QStringLiteral("1")});
    AddRepeaterRows(QStringLiteral("A0000001"), kRepeater);
    ui.answers.enqueue(UserInterface::Answer::Yes);

    EXPECT_TRUE(commands->OnDatapanesmsrepeaterconfigDeleteselectedconfiguration(Fill().at(0)));
    EXPECT_EQ(Count("tSMSRepeaterConfiguration"), 0);
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 1);
    const QStringList lines = LinesWith(ActivityLog(), QStringLiteral("DeleteRepeaterSettingsUsingSMSTel (Deleted)"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines[0].contains(QStringLiteral("Config Pendiente SMS Repeater")));
}

TEST_F(RepeaterListTest, ADeleteThatFailsIsToldAndLogsNothingAsDeleted)
{
    AddNamedRepeater(kRepeater, QStringLiteral("A0000001"), QStringLiteral("90"), QStringLiteral("Yes"));
    AddPending({QStringLiteral("A0000001"), QString(), kRepeater, QString(), QString(), QString(), QString(), QString(),
                QString(), QString(), QStringLiteral("1")});
    AddRepeaterRows(QStringLiteral("A0000001"), kRepeater);
    // The row is taken before the trigger and reused for both attempts, so the second attempt
    // works from a row whose configuration no longer exists.
    const DataPaneRow row = Fill().at(0);
    // The alarm row cannot go: everything stays as it was.
    Exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON tSMSRepeaterAlarmConfig "
                        "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    ui.answers.enqueue(UserInterface::Answer::Yes);

    // The abort on the alarm table leaves all four tables as they were, not only the alarm one.
    EXPECT_FALSE(commands->OnDatapanesmsrepeaterconfigDeleteselectedconfiguration(row));
    EXPECT_EQ(Count("tSMSRepeaterConfiguration"), 1);
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 1);
    EXPECT_EQ(Count("tSMSRepeaterInfoForTrainedEngineer"), 1);
    EXPECT_EQ(Count("tSMSRepeaterAlarmConfig"), 1);

    // The configuration gone meanwhile: nothing to delete.
    Exec(QStringLiteral("DROP TRIGGER keep"));
    // With the configuration gone the command fails, and the pending and alarm rows for that
    // number stay as well.
    Exec(QStringLiteral("DELETE FROM tSMSRepeaterConfiguration"));
    ui.answers.enqueue(UserInterface::Answer::Yes);
    EXPECT_FALSE(commands->OnDatapanesmsrepeaterconfigDeleteselectedconfiguration(row));
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 1);
    EXPECT_EQ(Count("tSMSRepeaterAlarmConfig"), 1);

    // Neither failure writes a deleted line. Each writes the same DP error line and shows a
    // warning for 5 seconds, and no hint goes to the views.
    EXPECT_FALSE(ActivityLog().contains(QStringLiteral("Deleted")));
    EXPECT_FALSE(ActivityLog().contains(QStringLiteral("DELETED")));
    EXPECT_EQ(LinesWith(ErrorLog(),
                        QStringLiteral("|DP|OnDatapanesmsrepeaterconfigDeleteselectedconfiguration|"
                                       "Incapaz borrar +34600000001 Configuracion Repetidor SMS.|"))
                  .size(),
              2);
    ASSERT_EQ(ui.notices.size(), 2);
    EXPECT_EQ(ui.notices[0].text, QStringLiteral("Incapaz borrar +34600000001 Configuracion Repetidor SMS."));
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Warning);
    EXPECT_EQ(ui.notices[0].seconds, 5);
    EXPECT_TRUE(view.hints.isEmpty());
}

// Missing engineering and alarm rows do not stop the delete. Each gives its own notice, first
// about the status information and then about the alarm configuration, and the deleted line is
// still written.
TEST_F(RepeaterListTest, MissingEngineeringAndAlarmRowsAreToldAndTheConfigurationStillGoes)
{
    AddNamedRepeater(kRepeater, QStringLiteral("A0000001"), QStringLiteral("90"), QStringLiteral("No"));
    ui.answers.enqueue(UserInterface::Answer::Yes);

    EXPECT_TRUE(commands->OnDatapanesmsrepeaterconfigDeleteselectedconfiguration(Fill().at(0)));
    EXPECT_EQ(Count("tSMSRepeaterConfiguration"), 0);
    ASSERT_EQ(ui.notices.size(), 2);
    EXPECT_TRUE(ui.notices[0].text.contains(QStringLiteral("Informacion Estado de Sendra SMS")));
    EXPECT_TRUE(ui.notices[1].text.contains(QStringLiteral("Configuracion ALARMA Sendra SMS")));
    EXPECT_EQ(LinesWith(ActivityLog(), QStringLiteral("DeleteRepeaterSettingsUsingSMSTel (Deleted)")).size(), 1);
}

// Answering No returns false before any delete, log line or hint.
TEST_F(RepeaterListTest, AnsweringNoDeletesNothing)
{
    AddNamedRepeater(kRepeater, QStringLiteral("A0000001"), QStringLiteral("90"), QStringLiteral("No"));
    ui.answers.enqueue(UserInterface::Answer::No);
    EXPECT_FALSE(commands->OnDatapanesmsrepeaterconfigDeleteselectedconfiguration(Fill().at(0)));
    EXPECT_EQ(Count("tSMSRepeaterConfiguration"), 1);
    EXPECT_TRUE(ActivityLog().isEmpty());
    EXPECT_TRUE(view.hints.isEmpty());
}

// The request is queued on the incoming exchange even though the modem is not running. It is a
// TM_SEND_TEXT_SMS to the row's number with the text GET CONFIG, written to the sent SMS log and
// reported with an information notice for 5 seconds.
TEST_F(RepeaterListTest, GetConfigIsQueuedToTheRepeaterLoggedAndTold)
{
    AddNamedRepeater(kRepeater, QStringLiteral("A0000001"), QStringLiteral("90"), QStringLiteral("No"));
    ASSERT_FALSE(app.GetSmsSender().IsModemRunning());

    EXPECT_TRUE(commands->OnDatapanesmsrepeaterconfigGetsmsrepeaterconfiguration(Fill().at(0)));

    CThreadMessage request;
    ASSERT_TRUE(app.GetIncomingExchange().GetThreadMessage(&request));
    EXPECT_EQ(request.m_Type, TM_SEND_TEXT_SMS);
    EXPECT_EQ(request.m_Number, kRepeater);
    EXPECT_EQ(request.m_Text, QStringLiteral("GET CONFIG"));
    EXPECT_EQ(LinesWith(SentSmsLog(), QStringLiteral("|+34600000001|GET CONFIG")).size(), 1);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text,
              QStringLiteral("+34600000001 SMS GET CONFIG enviado con exito. \nPor favor espere hasta la hora en la "
                             "que el repetidor SMS envie los datos de fuga para recibir respuesta."));
    EXPECT_EQ(ui.notices[0].icon, UserInterface::Icon::Information);
    EXPECT_EQ(ui.notices[0].seconds, 5);
}

TEST_F(RepeaterListTest, ARefusedGetConfigIsAnErrorLineAndNoNotice)
{
    AddNamedRepeater(kRepeater, QStringLiteral("A0000001"), QStringLiteral("90"), QStringLiteral("No"));
    const DataPaneRow row = Fill().at(0);
    // A sender without an exchange refuses every request.
    TextSmsSender refusing(nullptr, app.GetSentSmsLog(), app.GetErrorLog());
    // The app's services are copied with only the sender swapped, so the logs and user interface
    // stay the ones the test reads.
    CoreServices services = app.Services();
    CoreServices withRefusal{services.logs,     services.userInterface, services.clock,
                             services.settings, services.state,         refusing};
    document.reset();
    document = std::make_unique<CTavrinDoc>(withRefusal);

    // A new RepeaterListCommands is built on the replaced document. The refusal gives false, one
    // critical internal error line, and no notice or sent SMS line.
    EXPECT_FALSE(RepeaterListCommands(*document).OnDatapanesmsrepeaterconfigGetsmsrepeaterconfiguration(row));
    EXPECT_TRUE(ui.notices.isEmpty());
    EXPECT_TRUE(SentSmsLog().isEmpty());
    EXPECT_EQ(LinesWith(ErrorLog(),
                        QStringLiteral("|DP|OnDatapanesmsrepeaterconfigGetsmsrepeaterconfiguration|Fallo al "
                                       "añadir SMS a la cola de intercambio|Error Interno Critico"))
                  .size(),
              1);
}

// Each dialog command opens its dialog with inputs taken from the row. The dialogs here are
// cancelled, yet both configuration commands, edit and add, still send HINT_REPEATERS_CHANGED.
TEST_F(RepeaterListTest, TheDialogCommandsOpenTheirDialogOnTheRowsRepeater)
{
    AddNamedRepeater(kRepeater, QStringLiteral("A0000001"), QStringLiteral("90"), QStringLiteral("No"));
    const DataPaneRow row = Fill().at(0);

    // Cancelled dialogs: the configuration commands tell the repeater views anyway.
    commands->OnEditRepeaterConfiguration(row);
    commands->OnAddRepeaterConfiguration();
    commands->OnRepeaterInformation(row);
    commands->OnRepeaterAlarmSpecification(row);

    ASSERT_EQ(ui.dialogs.size(), 4);
    // Editing passes the row's number with an empty area region and serial alphabet. Adding passes
    // the same keys with the number left empty.
    const QVariantMap edit{{DialogInput::RepeaterAreaRegion, QString()},
                           {DialogInput::RepeaterLoggerSerialAlphabet, QString()},
                           {DialogInput::RepeaterTel, kRepeater}};
    EXPECT_EQ(ui.dialogs[0].name, DialogName::SMSRepeaterConfiguration);
    EXPECT_EQ(ui.dialogs[0].inputs, edit);
    EXPECT_EQ(ui.dialogs[1].name, DialogName::SMSRepeaterConfiguration);
    QVariantMap add = edit;
    add[DialogInput::RepeaterTel] = QString();
    EXPECT_EQ(ui.dialogs[1].inputs, add);
    // The information and alarm dialogs get the row's serial and number.
    const QVariantMap repeater{{DialogInput::RepeaterSerial, QStringLiteral("A0000001")},
                               {DialogInput::RepeaterTel, kRepeater}};
    EXPECT_EQ(ui.dialogs[2].name, DialogName::SMSRepeaterInformation);
    EXPECT_EQ(ui.dialogs[2].inputs, repeater);
    EXPECT_EQ(ui.dialogs[3].name, DialogName::SMSRepeaterAlarmConfiguration);
    EXPECT_EQ(ui.dialogs[3].inputs, repeater);
    ASSERT_EQ(view.hints.size(), 2);
    EXPECT_EQ(view.hints[0].hint, HINT_REPEATERS_CHANGED);
    EXPECT_EQ(view.hints[1].hint, HINT_REPEATERS_CHANGED);
}

} // namespace

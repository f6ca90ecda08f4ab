/*
 * Drives the repeater configuration, alarm and information dialogs through their widgets, as an
 * operator would, against the fixture's database, and checks what each stores, sends and shows.
 * Controls are found by an object name equal to their numeric id, and text is keyed in one
 * character at a time so that each field's input filter and on-edit checks run. SetUp fixes the
 * date format and the host PC SIM number before any dialog is built, and tests that need an
 * existing repeater call StoreRepeater first. Modem messages are read back through Requests and
 * notices through ui.notices, while file choices and yes/no answers are queued on ui before the
 * click that asks for them.
 */
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/RepeaterDialogFixture.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/SMSRepeaterAlarmConfiguration.h"
#include "Ui/Dialogs/SMSRepeaterConfiguration.h"
#include "Ui/Dialogs/SMSRepeaterInformation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Repeater number used throughout. It is also the exact text expected once "+34 600-000001" has
// been filtered, and the start of the information page's notice.
const QString kRepeater = QStringLiteral("+34600000001");
// Serial that keys the alarm and information rows to the repeater.
const QString kSerial = QStringLiteral("00001234");

// Finds a dialog control by its id. For example, id 5 is looked up under the object name "5".
template <typename Widget>
Widget* Control(QWidget& dialog, int id)
{
    auto* control = dialog.findChild<Widget*>(QString::number(id));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions returning
    // void. The id is streamed into the failure message so a missing control can be identified.
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Types the text as the operator would, replacing what the field holds.
void TypeInto(QLineEdit* edit, const QString& text)
{
    // Selecting everything and sending one Backspace empties the field, so the typed text replaces
    // the old value. With an empty text, as used for NUM1, the field is simply cleared.
    edit->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(edit, &erase);
    for (const QChar c : text) {
        // Key code 0 with the character as the event text, so the line edit inserts exactly that
        // character and its validator sees it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

class RepeaterDialogsTest : public RepeaterDialogFixture
{
protected:
    void SetUp() override
    {
        RepeaterDialogFixture::SetUp();
        // Fixes the date format choice before any dialog reads it.
        app.m_DateFormatIndex = 0;
        // New configuration dialogs show this number in NUM1, and it appears in sent texts and
        // saved files.
        Sql("UPDATE tHostPCSIMNumber SET [Host PC SIM Number] = '+34911111111'");
    }

    // A repeater stored with the defaults, as a dialog stores it.
    void StoreRepeater()
    {
        // Empty arguments open the dialog for a new repeater.
        CSMSRepeaterConfiguration dialog(Services(), {}, {}, {});
        TypeInto(Control<QLineEdit>(dialog, CSMSRepeaterConfiguration::IDC_REPEATER_TEL), kRepeater);
        Control<QCheckBox>(dialog, CSMSRepeaterConfiguration::IDC_UPDATE_DATABASE_ONLY)->click();
        Control<QPushButton>(dialog, DialogButtons::IDOK)->click();
        // ASSERT is allowed here because the helper returns void. A failure leaves only this
        // helper, so the calling test carries on.
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
};

TEST_F(RepeaterDialogsTest, AnOperatorConfiguresANewRepeaterAndSendsIt)
{
    CSMSRepeaterConfiguration dialog(Services(), {}, {}, {});
    dialog.show();
    // A new repeater starts with NUM1 taken from the host PC SIM number and a patrol duration of
    // 30 seconds.
    EXPECT_EQ(Control<QLineEdit>(dialog, CSMSRepeaterConfiguration::IDC_NUM1)->text(), "+34911111111");
    EXPECT_EQ(Control<QComboBox>(dialog, CSMSRepeaterConfiguration::IDC_PATROL_DURATION)->currentText(), "30 seconds");
    // Pending view and linked-logger confirmation are off while no repeater is stored yet.
    EXPECT_FALSE(Control<QRadioButton>(dialog, CSMSRepeaterConfiguration::IDC_PENDING)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog, CSMSRepeaterConfiguration::IDC_CONFIRM_LINKED)->isEnabled());

    auto* number = Control<QLineEdit>(dialog, CSMSRepeaterConfiguration::IDC_REPEATER_TEL);
    // The space and dash are dropped as they are typed.
    TypeInto(number, "+34 600-000001");
    EXPECT_EQ(number->text(), kRepeater); // only digits and "+" go in
    // An emptied NUM1 goes out as "NUM1 NONE".
    TypeInto(Control<QLineEdit>(dialog, CSMSRepeaterConfiguration::IDC_NUM1), "");
    // Day checkboxes sit at FIRST_PATROL_DAY plus 0 to 6, with 0 as Sunday. Monday to Friday set
    // bits 1 to 5, giving 2+4+8+16+32 = 62, which is sent as PAT-DAYS 3e and stored as "-MTWTF-".
    for (int weekday = 1; weekday <= 5; ++weekday)
        Control<QCheckBox>(dialog, CSMSRepeaterConfiguration::IDC_FIRST_PATROL_DAY + weekday)->click();
    // Offset 1 sets bit 1 only, sent as RPT-DAYS 02.
    Control<QCheckBox>(dialog, CSMSRepeaterConfiguration::IDC_FIRST_REPORT_DAY + 1)->click();
    // 60 is sent in hex as PAT-DUR 3c.
    Control<QComboBox>(dialog, CSMSRepeaterConfiguration::IDC_PATROL_DURATION)->setCurrentIndex(4); // 60 seconds
    // A typed hour of 7 becomes PAT-START 0700 and is stored as 07:00.
    TypeInto(Control<QComboBox>(dialog, CSMSRepeaterConfiguration::IDC_PATROL_START_HOUR)->lineEdit(), "7");
    // Index 1 and index 10 go out in hex as STAGGER 01 0a.
    Control<QComboBox>(dialog, CSMSRepeaterConfiguration::IDC_STAGGER_DIGITS)->setCurrentIndex(1);
    Control<QComboBox>(dialog, CSMSRepeaterConfiguration::IDC_STAGGER_OFFSET)->setCurrentIndex(10);
    Control<QCheckBox>(dialog, CSMSRepeaterConfiguration::IDC_UPDATE_DATABASE_ONLY)->click();
    Control<QCheckBox>(dialog, CSMSRepeaterConfiguration::IDC_UPDATE_AND_SEND)->click();
    Control<QPushButton>(dialog, DialogButtons::IDOK)->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QList<CThreadMessage> sent = Requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].m_Number, kRepeater);
    // RPT-TIME 1100 comes from the report hour left untouched, and NUM2 NONE from its empty
    // default.
    EXPECT_EQ(sent[0].m_Text,
              "SET NUM1 NONE NUM2 NONE PAT-DUR 3c PAT-START 0700 RPT-TIME 1100 PAT-DAYS 3e "
              "RPT-DAYS 02 STAGGER 01 0a");
    // PendingStatus is Yes once the configuration has been sent, and the pending table records the
    // first send attempt.
    EXPECT_EQ(Text("SELECT PatrolDays || ' ' || PatrolStartTime || ' ' || PatrolDuration || ' ' || PendingStatus "
                   "FROM tSMSRepeaterConfiguration"),
              "-MTWTF- 07:00 60 Yes");
    EXPECT_EQ(
        Text("SELECT SendAttemptNumber FROM tSMSRepeaterConfigurationPending WHERE SMSTelNumber = ?", {kRepeater}),
        "1");
    // Storing a new repeater also creates its alarm configuration row.
    EXPECT_EQ(Count("tSMSRepeaterAlarmConfig"), 1);
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_REPEATER_CONFIG_SENT));
}

TEST_F(RepeaterDialogsTest, AnOlderRepeaterIsSentNoStaggerAndAWrongHourIsRefusedWhileTyping)
{
    CSMSRepeaterConfiguration dialog(Services(), {}, {}, {});
    dialog.show();
    TypeInto(Control<QLineEdit>(dialog, CSMSRepeaterConfiguration::IDC_REPEATER_TEL), kRepeater);
    // Choosing the older type disables both stagger combos, and the sent text then carries no
    // STAGGER field.
    Control<QRadioButton>(dialog, CSMSRepeaterConfiguration::IDC_TYPE_VELMOR_OLD)->click();
    EXPECT_FALSE(Control<QComboBox>(dialog, CSMSRepeaterConfiguration::IDC_STAGGER_DIGITS)->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(dialog, CSMSRepeaterConfiguration::IDC_STAGGER_OFFSET)->isEnabled());

    auto* hour = Control<QComboBox>(dialog, CSMSRepeaterConfiguration::IDC_REPORT_HOUR);
    // 24 is refused while typing: a notice is shown and the combo falls back to "00", which is
    // sent as RPT-TIME 0000.
    TypeInto(hour->lineEdit(), "24");
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_REPORT_HOUR_INVALID));
    EXPECT_EQ(hour->currentText(), "00");

    Control<QCheckBox>(dialog, CSMSRepeaterConfiguration::IDC_UPDATE_AND_SEND)->click();
    Control<QPushButton>(dialog, DialogButtons::IDOK)->click();
    const QList<CThreadMessage> sent = Requests();
    ASSERT_EQ(sent.size(), 1);
    // With no field touched, the defaults give PAT-DUR 1e (30), PAT-START 1000 and no days set.
    EXPECT_EQ(sent[0].m_Text,
              "SET NUM1 +34911111111 NUM2 NONE PAT-DUR 1e PAT-START 1000 RPT-TIME 0000 PAT-DAYS 00 "
              "RPT-DAYS 00");
}

TEST_F(RepeaterDialogsTest, WithTheModemDownTheDialogStaysOpenAndNothingIsStored)
{
    // With the modem down, OK neither closes the dialog, nor writes a pending row, nor queues a
    // message.
    app.GetIncomingExchange().SetModemRunning(false);
    CSMSRepeaterConfiguration dialog(Services(), {}, {}, {});
    dialog.show();
    TypeInto(Control<QLineEdit>(dialog, CSMSRepeaterConfiguration::IDC_REPEATER_TEL), kRepeater);
    Control<QCheckBox>(dialog, CSMSRepeaterConfiguration::IDC_UPDATE_AND_SEND)->click();
    Control<QPushButton>(dialog, DialogButtons::IDOK)->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_REPEATER_CONFIG_NOT_SENT));
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 0);
    EXPECT_TRUE(Requests().isEmpty());
}

TEST_F(RepeaterDialogsTest, AConfigurationSavedToAFileIsLoadedIntoAnotherRepeater)
{
    CSMSRepeaterConfiguration first(Services(), {}, {}, {});
    first.show();
    // Offsets 0 and 6 (Sunday and Saturday) are written to the file as "S-----S".
    Control<QCheckBox>(first, CSMSRepeaterConfiguration::IDC_FIRST_PATROL_DAY)->click();
    Control<QCheckBox>(first, CSMSRepeaterConfiguration::IDC_FIRST_PATROL_DAY + 6)->click();
    // Index 10 is 120 seconds, as read back after loading.
    Control<QComboBox>(first, CSMSRepeaterConfiguration::IDC_PATROL_DURATION)->setCurrentIndex(10);
    const QString path = copy.PathOf("cfg.ini");
    // Answers the save dialog's path prompt.
    ui.chosenPaths.enqueue(path);
    Control<QPushButton>(first, CSMSRepeaterConfiguration::IDC_SAVE_FILE)->click();
    ASSERT_TRUE(QFile::exists(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Sections are bracketed names with CRLF line ends. The empty NUM2 is written as a blank line.
    EXPECT_TRUE(file.readAll().startsWith("[Tel PC]\r\n+34911111111\r\n[Num2]\r\n\r\n[Dias Patrulla]\r\nS-----S\r\n"));

    // A stored repeater lets the second dialog open on kRepeater.
    StoreRepeater();
    CSMSRepeaterConfiguration second(Services(), {}, {}, kRepeater);
    second.show();
    // Answers the open dialog's path prompt with the file just saved.
    ui.chosenPaths.enqueue(path);
    Control<QPushButton>(second, CSMSRepeaterConfiguration::IDC_OPEN_FILE)->click();
    EXPECT_TRUE(Control<QCheckBox>(second, CSMSRepeaterConfiguration::IDC_FIRST_PATROL_DAY)->isChecked());
    EXPECT_EQ(Control<QComboBox>(second, CSMSRepeaterConfiguration::IDC_PATROL_DURATION)->currentText(), "120 seconds");
    Control<QCheckBox>(second, CSMSRepeaterConfiguration::IDC_UPDATE_DATABASE_ONLY)->click();
    Control<QPushButton>(second, DialogButtons::IDOK)->click();
    EXPECT_EQ(second.result(), QDialog::Accepted);
    // The single configuration row now holds the values loaded from the file.
    EXPECT_EQ(Text("SELECT PatrolDays || ' ' || PatrolDuration FROM tSMSRepeaterConfiguration"), "S-----S 120");
}

TEST_F(RepeaterDialogsTest, ThePendingViewLocksTheOptionsUntilTheCurrentOneIsShownAgain)
{
    StoreRepeater();
    // A pending row with only Sunday set, differing from the stored row that has no days.
    Sql("INSERT INTO tSMSRepeaterConfigurationPending (SMSTelNumber, PatrolDays, SendAttemptNumber) "
        "VALUES (?, 'S------', '1')",
        {kRepeater});
    CSMSRepeaterConfiguration dialog(Services(), {}, {}, kRepeater);
    dialog.show();
    // An existing repeater's number cannot be edited.
    EXPECT_TRUE(Control<QLineEdit>(dialog, CSMSRepeaterConfiguration::IDC_REPEATER_TEL)->isReadOnly());
    // The pending view loads the pending row and disables the options that would change it.
    Control<QRadioButton>(dialog, CSMSRepeaterConfiguration::IDC_PENDING)->click();
    EXPECT_TRUE(Control<QCheckBox>(dialog, CSMSRepeaterConfiguration::IDC_FIRST_PATROL_DAY)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, CSMSRepeaterConfiguration::IDC_UPDATE_DATABASE_ONLY)->isEnabled());
    EXPECT_FALSE(Control<QRadioButton>(dialog, CSMSRepeaterConfiguration::IDC_TYPE_VELMOR)->isEnabled());
    // Going back to the current view reloads the stored row and enables the options again.
    Control<QRadioButton>(dialog, CSMSRepeaterConfiguration::IDC_CURRENT)->click();
    EXPECT_FALSE(Control<QCheckBox>(dialog, CSMSRepeaterConfiguration::IDC_FIRST_PATROL_DAY)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(dialog, CSMSRepeaterConfiguration::IDC_UPDATE_DATABASE_ONLY)->isEnabled());
    EXPECT_TRUE(Control<QRadioButton>(dialog, CSMSRepeaterConfiguration::IDC_TYPE_VELMOR)->isChecked());
}

TEST_F(RepeaterDialogsTest, ALoggersNotesAreTypedAndConfirmed)
{
    StoreRepeater();
    // Two loggers linked to the repeater. The dialog is opened on the first by its database and
    // serial text, and that logger becomes the list's current item.
    Sql("INSERT INTO tNoctal (Serial, Database, SMSRepeaterTEL, Serial_Alphabet) VALUES "
        "('00001111', 'Norte', ?, '00001111 (a)'), ('00002222', 'Sur', ?, '00002222 (a)')",
        {kRepeater, kRepeater});
    CSMSRepeaterConfiguration dialog(Services(), "Norte", "00001111 (a)", {});
    dialog.show();
    auto* list = Control<QListWidget>(dialog, CSMSRepeaterConfiguration::IDC_PATROLLED);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), "00001111 (a)");
    TypeInto(Control<QLineEdit>(dialog, CSMSRepeaterConfiguration::IDC_ADDRESS_1), "Calle Mayor 1");
    // Answers yes to the confirmation question asked by the click.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    Control<QPushButton>(dialog, CSMSRepeaterConfiguration::IDC_CONFIRM_LINKED)->click();
    // The stored details take the area region from the logger's database name.
    EXPECT_EQ(Text("SELECT Address1 || '|' || NoctalAreaRegion FROM tSMSRepeaterLinkedNoctalLoggerUniqueDetails"),
              "Calle Mayor 1|Norte");

    // Moving to the second logger loads its own details. It has none stored, so the address is
    // empty.
    list->setCurrentRow(1);
    EXPECT_EQ(Control<QLineEdit>(dialog, CSMSRepeaterConfiguration::IDC_AREA_REGION)->text(), "Sur");
    EXPECT_EQ(Control<QLineEdit>(dialog, CSMSRepeaterConfiguration::IDC_ADDRESS_1)->text(), "");
}

TEST_F(RepeaterDialogsTest, DoubleClickingAPatrolledLoggerOpensItInTheModifyLoggerDialog)
{
    StoreRepeater();
    Sql("INSERT INTO tNoctal (Serial, Database, SMSRepeaterTEL, Serial_Alphabet) VALUES "
        "('00001111', 'Norte', ?, '00001111 (a)'), ('00002222', 'Sur', ?, '00002222 (a)')",
        {kRepeater, kRepeater});
    CSMSRepeaterConfiguration dialog(Services(), "Norte", "00001111 (a)", {});
    dialog.show();
    auto* list = Control<QListWidget>(dialog, CSMSRepeaterConfiguration::IDC_PATROLLED);
    ASSERT_EQ(list->count(), 2);
    // Drops requests made while opening, so only the double click's request is counted.
    ui.dialogs.clear();

    const QPoint where = list->visualItemRect(list->item(1)).center();
    // The same press, release, double-click, release sequence a real double click produces.
    // Release events carry no buttons held.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, where, list->viewport()->mapToGlobal(where), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &click);
    }

    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs[0].name, DialogName::ModifyLogger);
    // The request names the logger under the cursor, the second row, not the current one.
    EXPECT_EQ(ui.dialogs[0].inputs, (QVariantMap{{DialogInput::SerialAlphabet, QStringLiteral("00002222 (a)")}}));
}

TEST_F(RepeaterDialogsTest, AlarmsAreSentOnlyWithTheCode)
{
    // Stored flags start all clear, with an RSSI threshold of 5.
    Sql("INSERT INTO tSMSRepeaterAlarmConfig (KSRSerial, KSRTel, KSRALARMReportFlags, [N+RSSIAlarmThreshold], "
        "[N+ChangeofLeakStateAlarm]) VALUES (?, ?, '00000000', '5', '0')",
        {kSerial, kRepeater});
    CSMSRepeaterAlarmConfiguration dialog(Services(), kSerial, kRepeater);
    dialog.show();
    EXPECT_EQ(Control<QLineEdit>(dialog, CSMSRepeaterAlarmConfiguration::IDC_SIM)->text(), kRepeater);
    EXPECT_EQ(Control<QComboBox>(dialog, CSMSRepeaterAlarmConfiguration::IDC_RF_THRESHOLD)->currentText(), "5");
    // The four clicks leave two flags set, stored as "00011000". Read as binary that is 24, which
    // is sent as hex 18.
    Control<QCheckBox>(dialog, CSMSRepeaterAlarmConfiguration::IDC_CONFIGURATION_BY_RADIO)->click();
    Control<QCheckBox>(dialog, CSMSRepeaterAlarmConfiguration::IDC_CONFIGURATION_BY_SMS)->click();
    Control<QCheckBox>(dialog, CSMSRepeaterAlarmConfiguration::IDC_LEAK_WARNING)->click();
    Control<QCheckBox>(dialog, CSMSRepeaterAlarmConfiguration::IDC_NO_LEAK_WARNING)->click();
    // 10 is sent as N+RSSI 0a.
    TypeInto(Control<QComboBox>(dialog, CSMSRepeaterAlarmConfiguration::IDC_RF_THRESHOLD)->lineEdit(), "10");
    // 40 is refused while typing and the combo resets to "0".
    TypeInto(Control<QComboBox>(dialog, CSMSRepeaterAlarmConfiguration::IDC_GSM_THRESHOLD)->lineEdit(), "40");
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_GSM_THRESHOLD_INVALID));
    EXPECT_EQ(Control<QComboBox>(dialog, CSMSRepeaterAlarmConfiguration::IDC_GSM_THRESHOLD)->currentText(), "0");

    // A wrong code keeps the dialog open and sends nothing.
    TypeInto(Control<QLineEdit>(dialog, CSMSRepeaterAlarmConfiguration::IDC_ALARM_CODE), "12345");
    Control<QPushButton>(dialog, DialogButtons::IDOK)->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_ALARM_CODE_WRONG));
    EXPECT_TRUE(Requests().isEmpty());

    TypeInto(Control<QLineEdit>(dialog, CSMSRepeaterAlarmConfiguration::IDC_ALARM_CODE), "564738291");
    Control<QPushButton>(dialog, DialogButtons::IDOK)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QList<CThreadMessage> sent = Requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].m_Text, "SET ALARMS 18 ROLC B N+RSSI 0a");
    EXPECT_EQ(Text("SELECT KSRALARMReportFlags || ' ' || [N+RSSIAlarmThreshold] FROM tSMSRepeaterAlarmConfig"),
              "00011000 10");
}

TEST_F(RepeaterDialogsTest, TheInformationPageShowsTheStoredStatusAndAsksForMore)
{
    // The stored information row is shown read-only.
    Sql("INSERT INTO tSMSRepeaterInfoForTrainedEngineer (KSRSerial, KSRTel, KSRFWVersion, TotalSMSSent) "
        "VALUES (?, ?, '2.14', '40')",
        {kSerial, kRepeater});
    CSMSRepeaterInformation dialog(Services(), kSerial, kRepeater);
    dialog.show();
    EXPECT_EQ(Control<QLineEdit>(dialog, CSMSRepeaterInformation::IDC_SERIAL)->text(), kSerial);
    EXPECT_EQ(Control<QLineEdit>(dialog, CSMSRepeaterInformation::IDC_SIM)->text(), kRepeater);
    EXPECT_EQ(Control<QLineEdit>(dialog, CSMSRepeaterInformation::IDC_FIRMWARE_VERSION)->text(), "2.14");
    EXPECT_EQ(Control<QLineEdit>(dialog, CSMSRepeaterInformation::IDC_SMS_SENT)->text(), "40");
    EXPECT_TRUE(Control<QLineEdit>(dialog, CSMSRepeaterInformation::IDC_SMS_SENT)->isReadOnly());
    // Each button queues its own request, in click order. The last notice names the repeater and
    // the command.
    Control<QPushButton>(dialog, CSMSRepeaterInformation::IDC_GET_STATUS)->click();
    Control<QPushButton>(dialog, CSMSRepeaterInformation::IDC_GET_VERSION)->click();
    const QList<CThreadMessage> sent = Requests();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].m_Text, "GET LEVELS");
    EXPECT_EQ(sent[1].m_Text, "GET VER");
    EXPECT_TRUE(ui.notices.last().text.startsWith("\"+34600000001 sms GET VER enviado"));
}

} // namespace

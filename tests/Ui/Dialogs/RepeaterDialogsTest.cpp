#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/RepeaterDialogFixture.h"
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

const QString kRepeater = QStringLiteral("+34600000001");
const QString kSerial = QStringLiteral("00001234");

template <typename Widget>
Widget* Control(QWidget& dialog, int id)
{
    auto* control = dialog.findChild<Widget*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Types the text as the operator would, replacing what the field holds.
void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(edit, &erase);
    for (const QChar c : text) {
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
        app.m_DateFormatIndex = 0;
        Sql("UPDATE tHostPCSIMNumber SET [Host PC SIM Number] = '+34911111111'");
    }

    // A repeater stored with the defaults, as a dialog stores it.
    void StoreRepeater()
    {
        CSMSRepeaterConfiguration dialog(Services(), {}, {}, {});
        TypeInto(Control<QLineEdit>(dialog, 1054), kRepeater);
        Control<QCheckBox>(dialog, 1088)->click();
        Control<QPushButton>(dialog, 1)->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
};

TEST_F(RepeaterDialogsTest, AnOperatorConfiguresANewRepeaterAndSendsIt)
{
    CSMSRepeaterConfiguration dialog(Services(), {}, {}, {});
    dialog.show();
    EXPECT_EQ(Control<QLineEdit>(dialog, 1069)->text(), "+34911111111");
    EXPECT_EQ(Control<QComboBox>(dialog, 1080)->currentText(), "30 seconds");
    EXPECT_FALSE(Control<QRadioButton>(dialog, 1097)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog, 1092)->isEnabled());

    auto* number = Control<QLineEdit>(dialog, 1054);
    TypeInto(number, "+34 600-000001");
    EXPECT_EQ(number->text(), kRepeater); // only digits and "+" go in
    TypeInto(Control<QLineEdit>(dialog, 1069), "");
    for (int day = 1073; day <= 1077; ++day)
        Control<QCheckBox>(dialog, day)->click();
    Control<QCheckBox>(dialog, 1082)->click();
    Control<QComboBox>(dialog, 1080)->setCurrentIndex(4); // 60 seconds
    TypeInto(Control<QComboBox>(dialog, 1079)->lineEdit(), "7");
    Control<QComboBox>(dialog, 1119)->setCurrentIndex(1);
    Control<QComboBox>(dialog, 1136)->setCurrentIndex(10);
    Control<QCheckBox>(dialog, 1088)->click();
    Control<QCheckBox>(dialog, 1093)->click();
    Control<QPushButton>(dialog, 1)->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QList<CThreadMessage> sent = Requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].m_Number, kRepeater);
    EXPECT_EQ(sent[0].m_Text,
              "SET NUM1 NONE NUM2 NONE PAT-DUR 3c PAT-START 0700 RPT-TIME 1100 PAT-DAYS 3e "
              "RPT-DAYS 02 STAGGER 01 0a");
    EXPECT_EQ(Text("SELECT PatrolDays || ' ' || PatrolStartTime || ' ' || PatrolDuration || ' ' || PendingStatus "
                   "FROM tSMSRepeaterConfiguration"),
              "-MTWTF- 07:00 60 Yes");
    EXPECT_EQ(
        Text("SELECT SendAttemptNumber FROM tSMSRepeaterConfigurationPending WHERE SMSTelNumber = ?", {kRepeater}),
        "1");
    EXPECT_EQ(Count("tSMSRepeaterAlarmConfig"), 1);
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_REPEATER_CONFIG_SENT));
}

TEST_F(RepeaterDialogsTest, AnOlderRepeaterIsSentNoStaggerAndAWrongHourIsRefusedWhileTyping)
{
    CSMSRepeaterConfiguration dialog(Services(), {}, {}, {});
    dialog.show();
    TypeInto(Control<QLineEdit>(dialog, 1054), kRepeater);
    Control<QRadioButton>(dialog, 1126)->click();
    EXPECT_FALSE(Control<QComboBox>(dialog, 1119)->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(dialog, 1136)->isEnabled());

    auto* hour = Control<QComboBox>(dialog, 1094);
    TypeInto(hour->lineEdit(), "24");
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_REPORT_HOUR_INVALID));
    EXPECT_EQ(hour->currentText(), "00");

    Control<QCheckBox>(dialog, 1093)->click();
    Control<QPushButton>(dialog, 1)->click();
    const QList<CThreadMessage> sent = Requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].m_Text,
              "SET NUM1 +34911111111 NUM2 NONE PAT-DUR 1e PAT-START 1000 RPT-TIME 0000 PAT-DAYS 00 "
              "RPT-DAYS 00");
}

TEST_F(RepeaterDialogsTest, WithTheModemDownTheDialogStaysOpenAndNothingIsStored)
{
    app.GetIncomingExchange().SetModemRunning(false);
    CSMSRepeaterConfiguration dialog(Services(), {}, {}, {});
    dialog.show();
    TypeInto(Control<QLineEdit>(dialog, 1054), kRepeater);
    Control<QCheckBox>(dialog, 1093)->click();
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_REPEATER_CONFIG_NOT_SENT));
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 0);
    EXPECT_TRUE(Requests().isEmpty());
}

TEST_F(RepeaterDialogsTest, AConfigurationSavedToAFileIsLoadedIntoAnotherRepeater)
{
    CSMSRepeaterConfiguration first(Services(), {}, {}, {});
    first.show();
    Control<QCheckBox>(first, 1072)->click();
    Control<QCheckBox>(first, 1078)->click();
    Control<QComboBox>(first, 1080)->setCurrentIndex(10);
    const QString path = copy.PathOf("cfg.ini");
    ui.chosenPaths.enqueue(path);
    Control<QPushButton>(first, 1090)->click();
    ASSERT_TRUE(QFile::exists(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("[Tel PC]\r\n+34911111111\r\n[Num2]\r\n\r\n[Dias Patrulla]\r\nS-----S\r\n"));

    StoreRepeater();
    CSMSRepeaterConfiguration second(Services(), {}, {}, kRepeater);
    second.show();
    ui.chosenPaths.enqueue(path);
    Control<QPushButton>(second, 1089)->click();
    EXPECT_TRUE(Control<QCheckBox>(second, 1072)->isChecked());
    EXPECT_EQ(Control<QComboBox>(second, 1080)->currentText(), "120 seconds");
    Control<QCheckBox>(second, 1088)->click();
    Control<QPushButton>(second, 1)->click();
    EXPECT_EQ(second.result(), QDialog::Accepted);
    EXPECT_EQ(Text("SELECT PatrolDays || ' ' || PatrolDuration FROM tSMSRepeaterConfiguration"), "S-----S 120");
}

TEST_F(RepeaterDialogsTest, ThePendingViewLocksTheOptionsUntilTheCurrentOneIsShownAgain)
{
    StoreRepeater();
    Sql("INSERT INTO tSMSRepeaterConfigurationPending (SMSTelNumber, PatrolDays, SendAttemptNumber) "
        "VALUES (?, 'S------', '1')",
        {kRepeater});
    CSMSRepeaterConfiguration dialog(Services(), {}, {}, kRepeater);
    dialog.show();
    EXPECT_TRUE(Control<QLineEdit>(dialog, 1054)->isReadOnly());
    Control<QRadioButton>(dialog, 1097)->click();
    EXPECT_TRUE(Control<QCheckBox>(dialog, 1072)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, 1088)->isEnabled());
    EXPECT_FALSE(Control<QRadioButton>(dialog, 1125)->isEnabled());
    Control<QRadioButton>(dialog, 1096)->click();
    EXPECT_FALSE(Control<QCheckBox>(dialog, 1072)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(dialog, 1088)->isEnabled());
    EXPECT_TRUE(Control<QRadioButton>(dialog, 1125)->isChecked());
}

TEST_F(RepeaterDialogsTest, ALoggersNotesAreTypedAndConfirmed)
{
    StoreRepeater();
    Sql("INSERT INTO tNoctal (Serial, Database, SMSRepeaterTEL, Serial_Alphabet) VALUES "
        "('00001111', 'Norte', ?, '00001111 (a)'), ('00002222', 'Sur', ?, '00002222 (a)')",
        {kRepeater, kRepeater});
    CSMSRepeaterConfiguration dialog(Services(), "Norte", "00001111 (a)", {});
    dialog.show();
    auto* list = Control<QListWidget>(dialog, 1091);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), "00001111 (a)");
    TypeInto(Control<QLineEdit>(dialog, 1056), "Calle Mayor 1");
    ui.answers.enqueue(UserInterface::Answer::Yes);
    Control<QPushButton>(dialog, 1092)->click();
    EXPECT_EQ(Text("SELECT Address1 || '|' || NoctalAreaRegion FROM tSMSRepeaterLinkedNoctalLoggerUniqueDetails"),
              "Calle Mayor 1|Norte");

    list->setCurrentRow(1);
    EXPECT_EQ(Control<QLineEdit>(dialog, 1053)->text(), "Sur");
    EXPECT_EQ(Control<QLineEdit>(dialog, 1056)->text(), "");
}

TEST_F(RepeaterDialogsTest, DoubleClickingAPatrolledLoggerOpensItInTheModifyLoggerDialog)
{
    StoreRepeater();
    Sql("INSERT INTO tNoctal (Serial, Database, SMSRepeaterTEL, Serial_Alphabet) VALUES "
        "('00001111', 'Norte', ?, '00001111 (a)'), ('00002222', 'Sur', ?, '00002222 (a)')",
        {kRepeater, kRepeater});
    CSMSRepeaterConfiguration dialog(Services(), "Norte", "00001111 (a)", {});
    dialog.show();
    auto* list = Control<QListWidget>(dialog, 1091);
    ASSERT_EQ(list->count(), 2);
    ui.dialogs.clear();

    const QPoint where = list->visualItemRect(list->item(1)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, where, list->viewport()->mapToGlobal(where), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &click);
    }

    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs[0].name, DialogName::ModifyLogger);
    EXPECT_EQ(ui.dialogs[0].inputs, (QVariantMap{{DialogInput::SerialAlphabet, QStringLiteral("00002222 (a)")}}));
}

TEST_F(RepeaterDialogsTest, AlarmsAreSentOnlyWithTheCode)
{
    Sql("INSERT INTO tSMSRepeaterAlarmConfig (KSRSerial, KSRTel, KSRALARMReportFlags, [N+RSSIAlarmThreshold], "
        "[N+ChangeofLeakStateAlarm]) VALUES (?, ?, '00000000', '5', '0')",
        {kSerial, kRepeater});
    CSMSRepeaterAlarmConfiguration dialog(Services(), kSerial, kRepeater);
    dialog.show();
    EXPECT_EQ(Control<QLineEdit>(dialog, 1054)->text(), kRepeater);
    EXPECT_EQ(Control<QComboBox>(dialog, 1119)->currentText(), "5");
    Control<QCheckBox>(dialog, 1123)->click();
    Control<QCheckBox>(dialog, 1124)->click();
    Control<QCheckBox>(dialog, 1129)->click();
    Control<QCheckBox>(dialog, 1130)->click();
    TypeInto(Control<QComboBox>(dialog, 1119)->lineEdit(), "10");
    TypeInto(Control<QComboBox>(dialog, 1127)->lineEdit(), "40");
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_GSM_THRESHOLD_INVALID));
    EXPECT_EQ(Control<QComboBox>(dialog, 1127)->currentText(), "0");

    TypeInto(Control<QLineEdit>(dialog, 1056), "12345");
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.notices.last().text, StringTable::Text(IDS_ALARM_CODE_WRONG));
    EXPECT_TRUE(Requests().isEmpty());

    TypeInto(Control<QLineEdit>(dialog, 1056), "564738291");
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QList<CThreadMessage> sent = Requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].m_Text, "SET ALARMS 18 ROLC B N+RSSI 0a");
    EXPECT_EQ(Text("SELECT KSRALARMReportFlags || ' ' || [N+RSSIAlarmThreshold] FROM tSMSRepeaterAlarmConfig"),
              "00011000 10");
}

TEST_F(RepeaterDialogsTest, TheInformationPageShowsTheStoredStatusAndAsksForMore)
{
    Sql("INSERT INTO tSMSRepeaterInfoForTrainedEngineer (KSRSerial, KSRTel, KSRFWVersion, TotalSMSSent) "
        "VALUES (?, ?, '2.14', '40')",
        {kSerial, kRepeater});
    CSMSRepeaterInformation dialog(Services(), kSerial, kRepeater);
    dialog.show();
    EXPECT_EQ(Control<QLineEdit>(dialog, 1070)->text(), kSerial);
    EXPECT_EQ(Control<QLineEdit>(dialog, 1071)->text(), kRepeater);
    EXPECT_EQ(Control<QLineEdit>(dialog, 1069)->text(), "2.14");
    EXPECT_EQ(Control<QLineEdit>(dialog, 1058)->text(), "40");
    EXPECT_TRUE(Control<QLineEdit>(dialog, 1058)->isReadOnly());
    Control<QPushButton>(dialog, 1117)->click();
    Control<QPushButton>(dialog, 1118)->click();
    const QList<CThreadMessage> sent = Requests();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].m_Text, "GET LEVELS");
    EXPECT_EQ(sent[1].m_Text, "GET VER");
    EXPECT_TRUE(ui.notices.last().text.startsWith("\"+34600000001 sms GET VER enviado"));
}

} // namespace

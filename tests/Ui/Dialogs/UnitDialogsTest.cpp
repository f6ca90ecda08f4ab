// The unit configuration and status dialogs opened on a unit of a small
// fixture database, filled in as the operator does; what reached the
// database, the modem queue and the settings.

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "DialogDriving.h"
#include "Support/DatabaseFixture.h"
#include "Support/QueuedRequests.h"
#include "Ui/Dialogs/BatchReportTime.h"
#include "Ui/Dialogs/KalvoConfigDlg.h"
#include "Ui/Dialogs/KalvoStatusDlg.h"
#include "Ui/Dialogs/KalvoStatusListCtrl.h"
#include "Ui/Dialogs/ModifyUserFieldData.h"
#include "Ui/Dialogs/ModifyUserFieldNames.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

class UnitDialogsTest : public DatabaseFixture
{
protected:
    static inline const QString kLocation = QStringLiteral("LOC-001");
    static inline const QString kSim = QStringLiteral("+34600000002");

    UnitDialogsTest()
    {
        // Keeps the outgoing SMS log inside the test copy, so ReadLog can find it.
        app.GetSettings().SetSentSMSLogFileLoc(copy.PathOf(QStringLiteral("OutgoingSMSLog.log")));
        // Names user fields 0 to 4 as "Campo 1" to "Campo 5".
        for (int i = 0; i < 5; ++i)
            app.GetSettings().SetUserFieldName(i, QStringLiteral("Campo %1").arg(i + 1));
    }

    // A unit that last reported minutesAgo before the test's clock, with
    // no retries and no logger.
    void AddUnit(int minutesAgo)
    {
        // ReportTime carries only a time on the 1899-12-30 date. LastReportDateTavrin is set from
        // the test clock: 6 minutes ago leaves a change stored, while 4 minutes ago sends it at
        // once.
        Sql(QStringLiteral("INSERT INTO tKalvo (LocationRef, DMA, SerialNumber, SIMNumber, ReportDay, ReportTime, "
                           "RetryCount, RetryHours, AckMode, Tavr1, Tavr2, LastReportDateTavrin, Notes, UserField3) "
                           "VALUES (?, 'Norte', 'K0001', ?, 'MON', '1899-12-30 05:30:00', 0, 6, 'Informe Entrega', "
                           "'34600111222', '', ?, 'nota', 'tres')"),
            {kLocation, kSim, clock.now.addSecs(-60 * minutesAgo)});
    }

    CTavrinDoc doc{Services()};
};

TEST_F(UnitDialogsTest, TheConfigurationShowsTheWaitingCommandAndQueuesTheChange)
{
    AddUnit(6);
    // A waiting command overrides the unit's own values on display: tue shows as Martes, 07:15,
    // kalv as Kalvo, and tv2:off as an empty secondary number.
    ASSERT_TRUE(db.AddOutgoingMessage(kLocation, kSim,
                                      QStringLiteral("kcmd:config day:tue time:07:15 retry-cnt:0 retry-hrs:6 "
                                                     "ack-mode:kalv tv1:34600111222 tv2:off")));
    CKalvoConfigDlg dialog(&doc, Services());
    dialog.SetLocation(kLocation);
    dialog.show();
    EXPECT_EQ(dialog.GetReportDay()->currentText(), QStringLiteral("Martes"));
    EXPECT_EQ(dialog.GetAckMode()->currentText(), QStringLiteral("Kalvo"));
    EXPECT_EQ(dialog.GetReportTime()->time(), QTime(7, 15));
    // With a retry count of 0 the hours field is disabled but still holds the stored 6.
    EXPECT_FALSE(dialog.GetRetryHours()->isEnabled());
    EXPECT_EQ(dialog.GetRetryHours()->value(), 6);
    EXPECT_TRUE(dialog.GetSecondary()->text().isEmpty());
    EXPECT_TRUE(ui.notices.isEmpty());

    dialog.GetSecondary()->setFocus();
    PressKey(dialog.GetSecondary(), Qt::Key_7, QStringLiteral("7"));
    // Letters are dropped from the number field.
    PressKey(dialog.GetSecondary(), Qt::Key_A, QStringLiteral("a")); // digits only
    EXPECT_EQ(dialog.GetSecondary()->text(), QStringLiteral("7"));
    ClickButton(&dialog, QDialogButtonBox::Ok);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetResult(), KalvoConfiguration::Result::Stored);
    // At 6 minutes nothing is queued. The waiting message is rewritten in place with tv2:7,
    // leaving one row.
    EXPECT_EQ(TakeQueuedRequests(app.GetIncomingExchange()), 0);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Message FROM tOutgoingMessages")).toString(),
              QStringLiteral("kcmd:config day:tue time:07:15 retry-cnt:0 retry-hrs:6 ack-mode:kalv tv1:34600111222 "
                             "tv2:7"));
    EXPECT_EQ(Count(QStringLiteral("tOutgoingMessages")), 1);
}

TEST_F(UnitDialogsTest, ChoosingRetriesShowsTheStoredHoursAndARecentUnitGetsTheCommandAtOnce)
{
    AddUnit(4);
    CKalvoConfigDlg dialog(&doc, Services());
    dialog.SetLocation(kLocation);
    dialog.show();
    // Two Down presses move the retry count from 0 to 2 and enable the hours.
    PressKey(dialog.GetRetryCount(), Qt::Key_Down);
    PressKey(dialog.GetRetryCount(), Qt::Key_Down);
    EXPECT_EQ(dialog.GetRetryCount()->currentIndex(), 2);
    EXPECT_TRUE(dialog.GetRetryHours()->isEnabled());
    EXPECT_EQ(dialog.GetRetryHours()->value(), 6);
    ClickButton(&dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(dialog.GetResult(), KalvoConfiguration::Result::Sent);
    EXPECT_EQ(TakeQueuedRequests(app.GetIncomingExchange()), 1);
    // A sent command is written to the outgoing SMS log.
    EXPECT_TRUE(ReadLog(QStringLiteral("OutgoingSMSLog.log")).contains(QStringLiteral("retry-cnt:2 retry-hrs:6")));
}

TEST_F(UnitDialogsTest, AnEmptyPrimaryNumberKeepsTheConfigurationOpen)
{
    AddUnit(4);
    CKalvoConfigDlg dialog(&doc, Services());
    dialog.SetLocation(kLocation);
    dialog.show();
    // An empty primary number is refused by OK with a single notice.
    dialog.GetPrimary()->clear();
    ClickButton(&dialog, QDialogButtonBox::Ok);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, StringTable::Text(IDS_PRIMARY_HOST_REQUIRED));
    EXPECT_EQ(TakeQueuedRequests(app.GetIncomingExchange()), 0);
}

TEST_F(UnitDialogsTest, TheStatusListsTheUnitAndEditsAUserFieldByADoubleClick)
{
    AddUnit(60);
    CKalvoStatusDlg dialog(&doc, Services());
    dialog.SetLocation(kLocation);
    dialog.show();
    CKalvoStatusListCtrl* list = dialog.GetList();
    // 25 rows. Row 22 is user field 3, with its name in column 0 and its value in column 1.
    ASSERT_EQ(list->rowCount(), 25);
    EXPECT_EQ(list->item(0, 1)->text(), kLocation);
    EXPECT_EQ(list->item(22, 0)->text(), QStringLiteral("Campo 3"));
    EXPECT_EQ(list->item(22, 1)->text(), QStringLiteral("tres"));
    EXPECT_EQ(dialog.GetNotes()->toPlainText(), QStringLiteral("nota"));

    // Rows other than the user fields do nothing.
    DoubleClickRow(list, 0);
    DoubleClickRow(list, 14);
    EXPECT_TRUE(ui.dialogs.isEmpty());

    // Stands in for the edit dialog: it checks that it received the current value and returns
    // acceptance with a new text.
    ui.dialogAnswers[DialogName::ModifyUserFieldData] = [](const DialogRequest& request) {
        EXPECT_EQ(request.inputs.value(DialogInput::Text).toString(), QStringLiteral("tres"));
        return DialogResult{true, {{DialogInput::Text, QStringLiteral("tercero")}}};
    };
    // The new text is written to the unit and shown in the row at once.
    DoubleClickRow(list, 22);
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(Sql(QStringLiteral("SELECT UserField3 FROM tKalvo")).toString(), QStringLiteral("tercero"));
    EXPECT_EQ(list->item(22, 1)->text(), QStringLiteral("tercero"));

    // Notes are stored by OK.
    dialog.GetNotes()->setPlainText(QStringLiteral("nota nueva"));
    ClickButton(&dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Notes FROM tKalvo")).toString(), QStringLiteral("nota nueva"));
}

TEST_F(UnitDialogsTest, AUserFieldTakesFiftyCharactersAndAnUnchangedTextIsNoChange)
{
    CModifyUserFieldData dialog;
    dialog.SetText(QStringLiteral("uno"));
    dialog.show();
    // The text starts fully selected, and OK with it unchanged counts as no change.
    EXPECT_EQ(dialog.GetEdit()->selectedText(), QStringLiteral("uno"));
    ClickButton(&dialog, QDialogButtonBox::Ok);
    EXPECT_FALSE(dialog.IsChanged());

    CModifyUserFieldData typed;
    typed.SetText(QString());
    typed.show();
    // Sixty keys are typed, but only fifty characters are kept.
    for (int i = 0; i < 60; ++i)
        PressKey(typed.GetEdit(), Qt::Key_X, QStringLiteral("x"));
    ClickButton(&typed, QDialogButtonBox::Ok);
    EXPECT_TRUE(typed.IsChanged());
    EXPECT_EQ(typed.GetText().size(), 50);
}

TEST_F(UnitDialogsTest, TheUserFieldNamesChangedAreTaken)
{
    CModifyUserFieldNames dialog(app.GetSettings());
    dialog.show();
    EXPECT_EQ(dialog.GetNewName(1)->text(), QStringLiteral("Campo 2"));
    dialog.GetNewName(1)->setText(QStringLiteral("Contador"));
    // Only the renamed field changes. The others keep their names.
    ClickButton(&dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(app.GetSettings().GetUserFieldName(1), QStringLiteral("Contador"));
    EXPECT_EQ(app.GetSettings().GetUserFieldName(0), QStringLiteral("Campo 1"));
}

TEST_F(UnitDialogsTest, TheBatchReportTimeStartsAtFiveAndKeepsTheTimeChosen)
{
    CBatchReportTime dialog;
    dialog.show();
    // Starts at 05:00. Cancel keeps that time even after the picker was moved, while OK takes the
    // chosen time as HH:mm text.
    EXPECT_EQ(dialog.GetPicker()->time(), QTime(5, 0));
    dialog.GetPicker()->setTime(QTime(23, 58));
    ClickButton(&dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(dialog.GetTimeText(), QStringLiteral("05:00"));

    CBatchReportTime chosen;
    chosen.show();
    chosen.GetPicker()->setTime(QTime(23, 58));
    ClickButton(&chosen, QDialogButtonBox::Ok);
    EXPECT_EQ(chosen.GetTimeText(), QStringLiteral("23:58"));
}

} // namespace

// The Enter key in the dialogs, pressed as the operator does: a button that
// has the focus (reached with Tab) answers Enter itself, so Enter on a
// cancelling button cancels and nothing is stored or sent; with the focus in
// a field, Enter presses the dialog's default button.

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Shell/RegistrySettings.h"
#include "Ui/Dialogs/AddLogger.h"
#include "Ui/Dialogs/BatchReportTime.h"
#include "Ui/Dialogs/ChangeAreaRegionLoggersPipeSensitivity.h"
#include "Ui/Dialogs/FilterDateRange.h"
#include "Ui/Dialogs/FilterLocationNumber.h"
#include "Ui/Dialogs/FilterSendraSmsNumber.h"
#include "Ui/Dialogs/FiltersInformation.h"
#include "Ui/Dialogs/HostPCSIMNumber.h"
#include "Ui/Dialogs/KalvoConfigDlg.h"
#include "Ui/Dialogs/ManualLeakHistoryEntry.h"
#include "Ui/Dialogs/ModifyLogger.h"
#include "Ui/Dialogs/ModifyUserFieldData.h"
#include "Ui/Dialogs/ModifyUserFieldNames.h"
#include "Ui/Dialogs/MoveLogger.h"
#include "Ui/Dialogs/NewAreas.h"
#include "Ui/Dialogs/NotesDialog.h"
#include "Ui/Dialogs/PipeSensitivityAuthorisationDlg.h"
#include "Ui/Dialogs/RenameAreaRegionDlg.h"
#include "Ui/Dialogs/SMSRepeaterAlarmConfiguration.h"
#include "Ui/Dialogs/SMSRepeaterConfiguration.h"
#include "Ui/Dialogs/SentMessagesFilterDlg.h"
#include "Ui/Dialogs/TextEntryDialog.h"
#include "Ui/Widgets/DialogButtons.h"

#include "Core/Dialogs/DialogFixture.h"
#include "DialogDriver.h"
#include "Support/QueuedRequests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

using namespace DialogDriver;

namespace {

// Repeater telephone used by the repeater dialogs under test.
const QString kRepeater = QStringLiteral("+34600000001");

// Every test starts with one logger in area Norte, Norte listed as an available area, the sent-SMS
// log in the temporary folder and the modem marked running, so a dialog that sent would queue a
// request the tests can count.
class EnterKeyTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        app.GetSettings().SetSentSMSLogFileLoc(folder.filePath(QStringLiteral("OutgoingSMSLog.log")));
        app.GetIncomingExchange().ClearThreadMessages();
        app.GetIncomingExchange().SetModemRunning(true);
        AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
        Sql("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')");
    }
    void TearDown() override
    {
        // The modem is marked stopped before the base fixture tears down, reversing SetUp.
        app.GetIncomingExchange().SetModemRunning(false);
        DialogFixture::TearDown();
    }

    // What the database holds, written back or not.
    QByteArray DatabaseDigest() const
    {
        // Hashes the database file and its write-ahead log file, since a write can sit in the log
        // before reaching the main file; a file that cannot be opened adds nothing.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString& path : {current.Path(), current.Path() + QStringLiteral("-wal")}) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                hash.addData(file.readAll());
        }
        return hash.result();
    }

    // Copied once per fixture for the dialogs that take core services.
    CoreServices services = app.Services();
    // A fixed day keeps the date-dependent dialogs independent of when the tests run.
    const QDate today{2024, 5, 14};

public:
    // A dialog with a cancelling button: how it is opened, and the button.
    struct Case
    {
        // Used as the test name, so it may hold only letters, digits and underscores.
        const char* name;
        // Most dialogs use the shared IDCANCEL; a few have their own cancel id, given here.
        int cancelId;
        std::function<std::unique_ptr<QDialog>(EnterKeyTest&)> open;
    };
    static std::vector<Case> Cases();
};

// Lets gtest print a case by its name; found through argument-dependent lookup because it shares
// Case's namespace.
void PrintTo(const EnterKeyTest::Case& dialogCase, std::ostream* out)
{
    *out << dialogCase.name;
}

// Called when the suite is registered, before any fixture exists, so each factory takes the
// running test's fixture as its argument.
std::vector<EnterKeyTest::Case> EnterKeyTest::Cases()
{
    using DialogButtons::IDCANCEL;
    // Wraps a new, parentless dialog so the test owns and destroys it.
    const auto opened = [](QDialog* dialog) { return std::unique_ptr<QDialog>(dialog); };
    return {
        {"AddLogger", CAddLogger::IDCANCEL_CLOSE,
         [=](EnterKeyTest& t) { return opened(new CAddLogger(*t.document, QStringLiteral("Norte"))); }},
        {"BatchReportTime", IDCANCEL, [=](EnterKeyTest&) { return opened(new CBatchReportTime); }},
        {"ChangeAreaRegionLoggersPipeSensitivity", IDCANCEL,
         [=](EnterKeyTest& t) {
             auto* dialog = new CChangeAreaRegionLoggersPipeSensitivity(*t.document);
             dialog->SetAreaRegion(QStringLiteral("Norte"));
             return opened(dialog);
         }},
        {"FilterDateRange", IDCANCEL,
         [=](EnterKeyTest& t) { return opened(new CFilterDateRange(t.app.GetListFilter(), 0, t.today)); }},
        {"FilterLocationNumber", IDCANCEL,
         [=](EnterKeyTest& t) { return opened(new CFilterLocationNumber(t.app.GetListFilter(), t.document.get())); }},
        {"FilterSendraSmsNumber", IDCANCEL,
         [=](EnterKeyTest& t) { return opened(new CFilterSendraSmsNumber(t.app, t.document.get())); }},
        {"FiltersInformation", IDCANCEL,
         [=](EnterKeyTest& t) { return opened(new CFiltersInformation(t.app, t.document.get())); }},
        {"HostPCSIMNumber", IDCANCEL, [=](EnterKeyTest& t) { return opened(new CHostPCSIMNumber(*t.document)); }},
        {"KalvoConfigDlg", IDCANCEL,
         [=](EnterKeyTest& t) { return opened(new CKalvoConfigDlg(t.document.get(), t.services)); }},
        {"ManualLeakHistoryEntry", CManualLeakHistoryEntry::IDCANCEL_CLOSE,
         [=](EnterKeyTest& t) {
             auto* dialog = new CManualLeakHistoryEntry(*t.document, 1, t.today);
             dialog->SetSerial(QStringLiteral("12345678 (a)"));
             dialog->SetText(QStringLiteral("Norte"));
             // Some factories call OnInitDialog so the dialog's controls are filled before it is
             // shown.
             dialog->OnInitDialog();
             return opened(dialog);
         }},
        {"ModifyLogger", IDCANCEL,
         [=](EnterKeyTest& t) {
             auto* dialog = new CModifyLogger(*t.document);
             dialog->SetSerialAlphabet(QStringLiteral("12345678 (a)"));
             dialog->OnInitDialog();
             return opened(dialog);
         }},
        {"ModifyUserFieldData", CModifyUserFieldData::IDC_CANCEL,
         [=](EnterKeyTest&) { return opened(new CModifyUserFieldData); }},
        {"ModifyUserFieldNames", IDCANCEL,
         [=](EnterKeyTest& t) { return opened(new CModifyUserFieldNames(t.app.GetSettings())); }},
        {"MoveLogger", IDCANCEL,
         [=](EnterKeyTest& t) {
             auto* dialog = new CMoveLogger(*t.document, QStringLiteral("Tavrin.mdb"), QStringLiteral("Norte"),
                                            QStringLiteral("12345678 (a)"));
             dialog->AddAvailableAreaRegion(QStringLiteral("Sur"));
             return opened(dialog);
         }},
        {"NewAreas", IDCANCEL, [=](EnterKeyTest& t) { return opened(new CNewAreas(*t.document)); }},
        {"NotesDialog", IDCANCEL,
         [=](EnterKeyTest& t) {
             auto* dialog = new CNotesDialog(*t.document);
             dialog->SetEventId(7);
             dialog->SetNotes(QStringLiteral("Fuga"));
             dialog->SetEditable(true);
             return opened(dialog);
         }},
        {"PipeSensitivityAuthorisationDlg", IDCANCEL,
         [=](EnterKeyTest& t) { return opened(new CPipeSensitivityAuthorisationDlg(t.services)); }},
        {"RenameAreaRegionDlg", IDCANCEL,
         [=](EnterKeyTest& t) { return opened(new CRenameAreaRegionDlg(*t.document, QStringLiteral("Norte"))); }},
        {"SMSRepeaterAlarmConfiguration", CSMSRepeaterAlarmConfiguration::IDC_CANCEL,
         [=](EnterKeyTest& t) {
             return opened(new CSMSRepeaterAlarmConfiguration(t.services, QStringLiteral("00001234"), kRepeater));
         }},
        {"SMSRepeaterConfiguration", IDCANCEL,
         [=](EnterKeyTest& t) { return opened(new CSMSRepeaterConfiguration(t.services, {}, {}, {})); }},
        {"SentMessagesFilterDlg", IDCANCEL,
         [=](EnterKeyTest& t) { return opened(new CSentMessagesFilterDlg(t.document.get(), t.today)); }},
        {"TextEntryDialog", IDCANCEL, [=](EnterKeyTest&) { return opened(new CTextEntryDialog); }},
    };
}

// Runs the fixture once for each case.
class CancelOnEnterTest : public EnterKeyTest, public ::testing::WithParamInterface<EnterKeyTest::Case>
{ };

TEST_P(CancelOnEnterTest, EnterOnTheCancellingButtonReachedWithTabCancels)
{
    const std::unique_ptr<QDialog> dialog = GetParam().open(*this);
    // Taken after building the dialog but before showing it, so a write made while showing or on
    // Enter changes the digest.
    const QByteArray stored = DatabaseDigest();
    ShowActive(*dialog);
    ASSERT_TRUE(TabTo(*dialog, GetParam().cancelId));
    // Notices raised while opening and tabbing are allowed; Enter must add none.
    const QStringList shownOnOpening = NoticeTexts();

    // Enter goes to the focused cancelling button and must click it, not the default button.
    Key(*dialog, Qt::Key_Return);

    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(ui.questions, QStringList());
    EXPECT_EQ(NoticeTexts(), shownOnOpening);
    EXPECT_TRUE(DatabaseDigest() == stored) << "the database was written";
    // No request may reach the incoming exchange, although the modem is marked running.
    EXPECT_EQ(TakeQueuedRequests(app.GetIncomingExchange()), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryDialogWithACancellingButton, CancelOnEnterTest,
                         ::testing::ValuesIn(EnterKeyTest::Cases()),
                         [](const ::testing::TestParamInfo<EnterKeyTest::Case>& info) {
                             // Gives each instance the case's name instead of an index.
                             return std::string(info.param.name);
                         });

TEST_F(EnterKeyTest, EnterOnCancelLeavesTheRepeaterUnstoredAndUnsent)
{
    CSMSRepeaterConfiguration dialog(services, {}, {}, {});
    ShowActive(dialog);
    // A telephone is filled and both update choices are ticked, so an accepting press would have
    // stored and sent the configuration.
    Type(Find(dialog, CSMSRepeaterConfiguration::IDC_REPEATER_TEL), kRepeater);
    Find<QCheckBox>(dialog, CSMSRepeaterConfiguration::IDC_UPDATE_DATABASE_ONLY)->click();
    Find<QCheckBox>(dialog, CSMSRepeaterConfiguration::IDC_UPDATE_AND_SEND)->click();
    ASSERT_TRUE(TabTo(dialog, DialogButtons::IDCANCEL));

    Key(dialog, Qt::Key_Return);

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(TakeQueuedRequests(app.GetIncomingExchange()), 0);
    EXPECT_EQ(Count("tSMSRepeaterConfiguration"), 0);
    EXPECT_EQ(Count("tSMSRepeaterConfigurationPending"), 0);
}

TEST_F(EnterKeyTest, EnterOnCancelLeavesTheAreaAndItsLoggersUnrenamed)
{
    // The Yes is queued so a confirmation, if asked, would not stop a rename; nothing must be
    // renamed anyway.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    CRenameAreaRegionDlg dialog(*document, QStringLiteral("Norte"));
    ShowActive(dialog);
    Type(Find(dialog, CRenameAreaRegionDlg::IDC_NEW_NAME), "Levante");
    ASSERT_TRUE(TabTo(dialog, DialogButtons::IDCANCEL));

    Key(dialog, Qt::Key_Return);

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.m_bDone);
    EXPECT_EQ(Count("tAreaRegionAvailable", "Area_Region = 'Norte'"), 1);
    EXPECT_EQ(Count("tAreaRegionAvailable", "Area_Region = 'Levante'"), 0);
    // The logger's area, stored in tNoctal's Database column, stays Norte.
    EXPECT_EQ(Count("tNoctal", "Database = 'Norte'"), 1);
}

// Enter typed in a field still presses OK, also after the focus has been on
// Cancel and came back to the field.
TEST_F(EnterKeyTest, EnterInAFieldPressesTheDefaultButton)
{
    ui.answers.enqueue(UserInterface::Answer::Yes);
    CRenameAreaRegionDlg rename(*document, QStringLiteral("Norte"));
    ShowActive(rename);
    // Tabbing forward past Cancel wraps the focus back to the name field.
    ASSERT_TRUE(TabTo(rename, DialogButtons::IDCANCEL));
    ASSERT_TRUE(TabTo(rename, CRenameAreaRegionDlg::IDC_NEW_NAME));
    Type(Find(rename, CRenameAreaRegionDlg::IDC_NEW_NAME), "Levante");
    Key(rename, Qt::Key_Return);
    EXPECT_EQ(rename.result(), QDialog::Accepted);
    // The accepted rename also moves the logger to the new area name.
    EXPECT_EQ(Count("tNoctal", "Database = 'Levante'"), 1);

    CModifyUserFieldNames names(app.GetSettings());
    ShowActive(names);
    // Enter in the first name field accepts and stores the typed name as user field 0.
    Type(Find(names, CModifyUserFieldNames::IDC_FIRST_NEW_NAME), "Zona");
    Key(names, Qt::Key_Return);
    EXPECT_EQ(names.result(), QDialog::Accepted);
    EXPECT_EQ(app.GetSettings().GetUserFieldName(0), "Zona");
}

// A dialog without a default button: Enter in a field presses nothing, also
// after Tab has gone over its buttons.
TEST_F(EnterKeyTest, EnterInAFieldOfADialogWithoutADefaultPressesNothing)
{
    CManualLeakHistoryEntry dialog(*document, 1, today);
    dialog.SetSerial(QStringLiteral("12345678 (a)"));
    dialog.SetText(QStringLiteral("Norte"));
    ShowActive(dialog);
    // Here OnInitDialog runs after the dialog is shown, filling its lists before the indexes below
    // are set.
    dialog.OnInitDialog();
    Find<QComboBox>(dialog, CManualLeakHistoryEntry::IDC_LEVEL)->setCurrentIndex(40);
    Find<QComboBox>(dialog, CManualLeakHistoryEntry::IDC_SPREAD)->setCurrentIndex(24);
    ASSERT_TRUE(TabTo(dialog, CManualLeakHistoryEntry::IDCANCEL_CLOSE));
    ASSERT_TRUE(TabTo(dialog, CManualLeakHistoryEntry::IDC_CODE));
    Type(Find(dialog, CManualLeakHistoryEntry::IDC_CODE), "564738291");
    // The confirm button is enabled, so the dialog staying open below shows that Enter presses
    // nothing, not that confirming was blocked.
    ASSERT_TRUE(Find(dialog, CManualLeakHistoryEntry::IDOK_CONFIRM)->isEnabled());

    Key(dialog, Qt::Key_Return);

    EXPECT_TRUE(dialog.isVisible());
    // No history row was written.
    EXPECT_EQ(Count("tNoctalHistory"), 0);
}

} // namespace

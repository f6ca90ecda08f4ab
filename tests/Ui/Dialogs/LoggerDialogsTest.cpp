// The logger dialogs as an operator uses them: typing, choosing and pressing
// their buttons, over a document on a copy of the template.

#include "Core/Shell/DialogRequest.h"
#include "Ui/Dialogs/AddLogger.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/ModifyLogger.h"
#include "Ui/Dialogs/MoveLogger.h"
#include "Ui/Dialogs/NoctalStatusDialog.h"
#include "Ui/Dialogs/PhoneNumberEdit.h"
#include "Ui/Dialogs/PipeSensitivityAuthorisationDlg.h"

#include "Core/Dialogs/DialogFixture.h"
#include "DialogDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace DialogDriver;

namespace {

// Adds nothing to DialogFixture; the document, app, ui and helpers come from it and from
// DialogDriver.
class LoggerDialogsTest : public DialogFixture
{ };

TEST_F(LoggerDialogsTest, AddsLoggersOneAfterAnotherAndStaysOpen)
{
    CAddLogger dialog(*document, QStringLiteral("Norte"));
    auto* list = Find<QComboBox>(dialog, CAddLogger::IDC_SENSITIVITY);
    // The sensitivity list offers 21 settings and starts on "Normal 100%".
    ASSERT_EQ(list->count(), 21);
    EXPECT_EQ(list->currentText(), "Normal 100%");
    Picture(dialog, "AddLogger");

    // Non-digits are dropped as each field is typed. The serial becomes "12345678" and the
    // location becomes "42". The repeater number keeps only digits and '+', giving "+34600111222".
    // Index 7 is stored as 12.
    Type(Find(dialog, CAddLogger::IDC_SERIAL), "12ab345678");
    Type(Find(dialog, CAddLogger::IDC_LOCATION_NUMBER), "4x2");
    Type(Find(dialog, CAddLogger::IDC_ADDRESS_1), "Calle Luna 4");
    Type(Find(dialog, CAddLogger::IDC_REPEATER_NUMBER), "+34 600-111222");
    list->setCurrentIndex(7);
    Press(dialog, CAddLogger::IDOK_ADD);

    // The first installation of the serial is given "(a)".
    EXPECT_EQ(Text(dialog, CAddLogger::IDC_RESULT), QString::fromUtf8("12345678 (a) añadido a Norte"));
    EXPECT_EQ(Sql("SELECT LocationNumber || '|' || Address1 || '|' || SMSRepeaterTEL || '|' || SensitivityFilter "
                  "FROM tNoctal")
                  .toString(),
              "42|Calle Luna 4|+34600111222|12");
    // After an add, the text fields are emptied but the sensitivity choice stays, so the next
    // logger can be typed straight away.
    for (int id : {CAddLogger::IDC_SERIAL, CAddLogger::IDC_LOCATION_NUMBER, CAddLogger::IDC_ADDRESS_1,
                   CAddLogger::IDC_REPEATER_NUMBER})
        EXPECT_TRUE(Text(dialog, id).isEmpty()) << id;
    EXPECT_EQ(list->currentIndex(), 7);

    // A short serial is refused and stays as typed.
    Type(Find(dialog, CAddLogger::IDC_SERIAL), "1234567");
    // A 7-digit serial is refused with a notice. It stays in the field and no row is added.
    Press(dialog, CAddLogger::IDOK_ADD);
    EXPECT_EQ(Text(dialog, CAddLogger::IDC_SERIAL), "1234567");
    EXPECT_EQ(NoticeTexts(), QStringList{"ERROR: Longitud Numero Serie Incorrecta."});
    EXPECT_EQ(Count("tNoctal"), 1);
}

TEST_F(LoggerDialogsTest, ModifyUnlocksTheListWithACodeAndSaves)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    // The authorisation answer reports a lower code. That enables the list, hides the authorise
    // button and turns on pipe-sensitivity changes in the settings.
    ui.dialogAnswers[DialogName::PipeSensitivityAuthorisation] = [](const DialogRequest&) {
        return DialogResult{true, {{DialogInput::LowerCode, true}}};
    };
    CModifyLogger dialog(*document);
    dialog.SetSerialAlphabet(QStringLiteral("12345678 (a)"));
    dialog.OnInitDialog();
    Picture(dialog, "ModifyLogger");
    auto* list = Find<QComboBox>(dialog, CModifyLogger::IDC_SENSITIVITY);
    EXPECT_FALSE(list->isEnabled());
    // The year and activity shown are the values AddLogger stored for the logger.
    EXPECT_EQ(Text(dialog, CModifyLogger::IDC_YEAR), "2009");
    EXPECT_EQ(Text(dialog, CModifyLogger::IDC_ACTIVITY), "ACTIVE");

    Press(dialog, CModifyLogger::IDC_AUTHORISE);
    EXPECT_EQ(ui.dialogs.size(), 1);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(Find(dialog, CModifyLogger::IDC_AUTHORISE)->isHidden());
    // Index 0 is stored as SensitivityFilter 5.
    list->setCurrentIndex(0);
    Find<QLineEdit>(dialog, CModifyLogger::IDC_ADDRESS_2)->clear();
    Type(Find(dialog, CModifyLogger::IDC_ADDRESS_2), "Bajo");
    Press(dialog, DialogButtons::IDOK);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Sql("SELECT Address2 || '|' || SensitivityFilter FROM tNoctal").toString(), "Bajo|5");
    EXPECT_TRUE(app.GetSettings().IsPipeSensitivityChangesEnabled());
}

TEST_F(LoggerDialogsTest, ModifyKeepsAStoredSensitivityTheListDoesNotOffer)
{
    // 30 is not among the list's settings, so nothing is selected (index -1). Saving keeps 30 and
    // asks for no authorisation.
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"), QStringLiteral("a"), 30);
    CModifyLogger dialog(*document);
    dialog.SetSerialAlphabet(QStringLiteral("12345678 (a)"));
    dialog.OnInitDialog();
    EXPECT_EQ(Find<QComboBox>(dialog, CModifyLogger::IDC_SENSITIVITY)->currentIndex(), -1);
    Find<QLineEdit>(dialog, CModifyLogger::IDC_ADDRESS_2)->clear();
    Type(Find(dialog, CModifyLogger::IDC_ADDRESS_2), "Bajo");
    Press(dialog, DialogButtons::IDOK);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(ui.dialogs.isEmpty());
    EXPECT_EQ(Sql("SELECT Address2 || '|' || SensitivityFilter FROM tNoctal").toString(), "Bajo|30");
}

TEST_F(LoggerDialogsTest, ModifyOfALoggerNotFoundCannotBeSaved)
{
    CModifyLogger dialog(*document);
    dialog.SetSerialAlphabet(QStringLiteral("87654321 (a)"));
    dialog.OnInitDialog();
    dialog.show();
    // With no logger found, OK shows a notice and the dialog stays open. Only Cancel closes it.
    Press(dialog, DialogButtons::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(NoticeTexts(), QStringList{"Formato Fecha Incorrecto"});
    Press(dialog, DialogButtons::IDCANCEL);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(LoggerDialogsTest, MoveOffersTheAreasSortedAndMovesToTheChosenOne)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    CMoveLogger dialog(*document, QStringLiteral("Tavrin.mdb"), QStringLiteral("Norte"),
                       QStringLiteral("12345678 (a)"));
    // The areas are added unsorted, and the list shows them sorted without regard to case: "Este",
    // "oeste", "Sur".
    for (const char* name : {"Sur", "Este", "oeste"})
        dialog.AddAvailableAreaRegion(QString::fromLatin1(name));
    Picture(dialog, "MoveLogger");
    auto* list = Find<QComboBox>(dialog, CMoveLogger::IDC_AVAILABLE_AREAS);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(QStringList({list->itemText(0), list->itemText(1), list->itemText(2)}),
              QStringList({"Este", "oeste", "Sur"}));
    EXPECT_EQ(Text(dialog, CMoveLogger::IDC_SELECTED_LOGGER), "12345678 (a)");
    list->setCurrentIndex(2);
    Find<QCheckBox>(dialog, CMoveLogger::IDC_WITHOUT_DATA)->click();
    Press(dialog, DialogButtons::IDOK);
    EXPECT_EQ(dialog.GetDestinationAreaRegion(), "Sur");
    // The moved logger is found in Sur under the letter "(b)".
    EXPECT_EQ(Sql("SELECT Database FROM tNoctal WHERE Serial_Alphabet = '12345678 (b)'").toString(), "Sur");
}

TEST_F(LoggerDialogsTest, StatusListsTheLoggerAndSavesEditedNotes)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    CNoctalStatusDialog dialog(*document);
    dialog.SetSerialAlphabet(QStringLiteral("12345678 (a)"));
    dialog.show();
    dialog.OnInitDialog();
    Picture(dialog, "NoctalStatusDialog");
    auto* list = Find<QTreeWidget>(dialog, CNoctalStatusDialog::IDC_LIST);
    // Ten rows are listed, and row 2, column 1 holds the logger's area.
    ASSERT_EQ(list->topLevelItemCount(), 10);
    EXPECT_EQ(list->topLevelItem(2)->text(1), "Norte");
    auto* notes = Find<QPlainTextEdit>(dialog, CNoctalStatusDialog::IDC_NOTES);
    // The cursor starts at the end of the notes, so typed text is appended to the notes already
    // stored.
    EXPECT_EQ(notes->textCursor().position(), notes->toPlainText().size());
    Type(notes, ". Revisar");
    Press(dialog, DialogButtons::IDOK);
    EXPECT_EQ(Sql("SELECT AdditionalInformation FROM tNoctal").toString(), "Junto al hidrante. Revisar");
}

TEST_F(LoggerDialogsTest, TheAuthorisationAsksAgainAfterAWrongCode)
{
    const CoreServices services = app.Services();
    CPipeSensitivityAuthorisationDlg dialog(services);
    dialog.show();
    Picture(dialog, "PipeSensitivityAuthorisationDlg");
    auto* code = Find<QLineEdit>(dialog, CPipeSensitivityAuthorisationDlg::IDC_CODE);
    EXPECT_EQ(code->echoMode(), QLineEdit::Password);
    // The Yes answers the retry question after the wrong code "111". The field is then cleared and
    // the dialog stays open for another try.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    Type(code, "111");
    Press(dialog, DialogButtons::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(code->text().isEmpty());
    Type(code, "564738291");
    Press(dialog, DialogButtons::IDOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The second code is taken as the higher code, not the lower one.
    EXPECT_TRUE(dialog.m_bHigherCode);
    EXPECT_FALSE(dialog.m_bLowerCode);
}

TEST_F(LoggerDialogsTest, APhoneNumberTakesOnlyDigitsPlusAndBackspace)
{
    CPhoneNumberEdit edit;
    // Only digits and '+' are kept, so "+34 6a-0" becomes "+3460".
    Type(&edit, "+34 6a-0");
    EXPECT_EQ(edit.text(), "+3460");
    // Backspace is sent as its own key event, with "\b" as its text, and it still removes the last
    // character.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QApplication::sendEvent(&edit, &backspace);
    EXPECT_EQ(edit.text(), "+346");
}

} // namespace

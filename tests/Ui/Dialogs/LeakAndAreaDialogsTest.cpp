// The manual history, activation, loggers-in-leak, area sensitivity, host
// number and text entry dialogs as an operator uses them.

#include "Ui/Dialogs/ActiveLoggersInLeakDialog.h"
#include "Ui/Dialogs/AreaRegionLoggerActivationOrDeactivation.h"
#include "Ui/Dialogs/ChangeAreaRegionLoggersPipeSensitivity.h"
#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/HostPCSIMNumber.h"
#include "Ui/Dialogs/ManualLeakHistoryEntry.h"
#include "Ui/Dialogs/TextEntryDialog.h"

#include "Core/Dialogs/DialogFixture.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/DialogRequest.h"
#include "DialogDriver.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

using namespace DialogDriver;

namespace {

// Adds nothing to DialogFixture. The document, app and ui recorder, and helpers such as AddLogger,
// Sql, Count, NoticeTexts and ActivityLog, come from the fixture. Find, Press, Type, Text and
// Picture come from the DialogDriver namespace.
class LeakAndAreaDialogsTest : public DialogFixture
{ };

TEST_F(LeakAndAreaDialogsTest, ManualHistoryEntersADayBehindTheCodeAndShowsItAtOnce)
{
    AddLogger(QStringLiteral("12345678"), QStringLiteral("Norte"));
    const QDate today(2024, 5, 14);
    // The date passed last becomes the picker's maximum date, checked just below, so no day after
    // it can be chosen.
    CManualLeakHistoryEntry dialog(*document, 1, today);
    dialog.SetSerial(QStringLiteral("12345678 (a)"));
    dialog.SetText(QStringLiteral("Norte"));
    dialog.show();
    // OnInitDialog is called directly after show(), and the control checks that follow rely on it
    // having run.
    dialog.OnInitDialog();
    auto* date = Find<QDateEdit>(dialog, CManualLeakHistoryEntry::IDC_DATE);
    EXPECT_EQ(date->maximumDate(), today);
    EXPECT_EQ(date->displayFormat(), "MM'/'dd'/'yy");
    auto* level = Find<QComboBox>(dialog, CManualLeakHistoryEntry::IDC_LEVEL);
    auto* spread = Find<QComboBox>(dialog, CManualLeakHistoryEntry::IDC_SPREAD);
    auto* confirm = Find<QPushButton>(dialog, CManualLeakHistoryEntry::IDOK_CONFIRM);
    auto* code = Find<QLineEdit>(dialog, CManualLeakHistoryEntry::IDC_CODE);
    // The 100 entries match the valid levels 0 to 99 named in the notice below.
    EXPECT_EQ(level->count(), 100);
    EXPECT_FALSE(spread->isEnabled());
    EXPECT_FALSE(confirm->isEnabled());

    // 100 is refused: the level goes back to 0 and the chain stays closed.
    level->setEditText(QStringLiteral("100"));
    // The reset to 0 happens inside setEditText itself, so the notice is already recorded when
    // these checks run.
    EXPECT_EQ(level->currentText(), "0");
    EXPECT_FALSE(spread->isEnabled());
    EXPECT_EQ(NoticeTexts(), QStringList{"Entrada Nivel no Valida.\n\nNivel Valido es 0 a 99."});

    // 12 May lies before the maximum of 14 May. Because the level list starts at "0", index 40 is
    // level 40, which is the level stored below.
    date->setDate(QDate(2024, 5, 12));
    level->setCurrentIndex(40);
    EXPECT_TRUE(spread->isEnabled());
    // Index 24 is stored as Spread 24. Code and confirm open only once both a level and a spread
    // are chosen.
    spread->setCurrentIndex(24);
    EXPECT_TRUE(code->isEnabled());
    EXPECT_TRUE(confirm->isEnabled());
    Type(code, "564738291");
    Picture(dialog, "ManualLeakHistoryEntry");
    // Confirm writes the row but leaves the dialog open. The stored-day label and the overwrite
    // control then show what now exists for that date.
    Press(dialog, CManualLeakHistoryEntry::IDOK_CONFIRM);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Sql("SELECT Status || '|' || Level || '|' || Spread FROM tNoctalHistory").toString(), "Leak|40|24");
    EXPECT_EQ(Find<QLabel>(dialog, CManualLeakHistoryEntry::IDC_STORED_DAY)->text(),
              "Nivel y Dispersion existen para la fecha seleccionada.\nNivel = 40\nDispersion= 24");
    EXPECT_FALSE(Find(dialog, CManualLeakHistoryEntry::IDC_OVERWRITE)->isHidden());
    // The dialog ends Rejected even though a row was saved, so the result alone does not tell the
    // caller whether anything was stored.
    Press(dialog, CManualLeakHistoryEntry::IDCANCEL_CLOSE);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(LeakAndAreaDialogsTest, ActivationMovesLoggersAndFinishesWhenTheListIsEmpty)
{
    // Two installations, "a" and "b", of one serial, both inactive. The later checks on single
    // moves and on the active count depend on the serial being shared.
    AddLogger(QStringLiteral("11111111"), QStringLiteral("Norte"), "a", 15, QStringLiteral("INACTIVE"));
    AddLogger(QStringLiteral("11111111"), QStringLiteral("Norte"), "b", 15, QStringLiteral("INACTIVE"));
    CAreaRegionLoggerActivationOrDeactivation dialog(*document);
    dialog.SetAreaRegion(QStringLiteral("Norte"));
    dialog.show();
    // Nothing can be moved until one of the two list radios has chosen which loggers fill the left
    // list.
    EXPECT_FALSE(Find(dialog, CAreaRegionLoggerActivationOrDeactivation::IDC_MOVE_RIGHT)->isEnabled());
    Find<QRadioButton>(dialog, CAreaRegionLoggerActivationOrDeactivation::IDC_LIST_INACTIVE)->click();
    auto* left = Find<QListWidget>(dialog, CAreaRegionLoggerActivationOrDeactivation::IDC_LEFT_LIST);
    auto* right = Find<QListWidget>(dialog, CAreaRegionLoggerActivationOrDeactivation::IDC_RIGHT_LIST);
    ASSERT_EQ(left->count(), 2);
    // The title gives the status and the number of rows listed.
    EXPECT_EQ(Find<QLabel>(dialog, CAreaRegionLoggerActivationOrDeactivation::IDC_LEFT_TITLE)->text(), "INACTIVO (2)");

    // Row 0 is selected again before each press because a move takes the row out of the left list.
    // After two single moves the right list holds only one logger, and one notice has been raised.
    left->setCurrentRow(0);
    Press(dialog, CAreaRegionLoggerActivationOrDeactivation::IDC_MOVE_RIGHT);
    left->setCurrentRow(0);
    Press(dialog, CAreaRegionLoggerActivationOrDeactivation::IDC_MOVE_RIGHT);
    EXPECT_EQ(right->count(), 1);
    EXPECT_EQ(ui.notices.size(), 1);
    Picture(dialog, "AreaRegionLoggerActivationOrDeactivation");

    // "Todos ->" does not ask; finishing with nothing left listed closes.
    Press(dialog, CAreaRegionLoggerActivationOrDeactivation::IDC_MOVE_ALL_RIGHT);
    EXPECT_EQ(right->count(), 2);
    auto* confirm = Find<QCheckBox>(dialog, CAreaRegionLoggerActivationOrDeactivation::IDC_CONFIRM);
    auto* finalise = Find<QPushButton>(dialog, CAreaRegionLoggerActivationOrDeactivation::IDC_FINALISE);
    // Finalise stays disabled until the confirm box is ticked.
    EXPECT_FALSE(finalise->isEnabled());
    confirm->click();
    EXPECT_TRUE(finalise->isEnabled());
    finalise->click();
    // Accepted because the left list was emptied before finishing.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The database keeps one installation of a serial active.
    EXPECT_EQ(Count("tNoctal", "LoggerActivityStatus = 'ACTIVE'"), 1);
    // Both serials are written to one activity-log entry, separated by " ,", with the status text
    // in front.
    EXPECT_TRUE(ActivityLog().contains("(ACTIVADO)|11111111 (a) ,11111111 (b) ,"));
}

TEST_F(LeakAndAreaDialogsTest, ActivationAsksBeforeClosingWithLoggersToChange)
{
    AddLogger(QStringLiteral("11111111"), QStringLiteral("Norte"));
    CAreaRegionLoggerActivationOrDeactivation dialog(*document);
    dialog.SetAreaRegion(QStringLiteral("Norte"));
    dialog.show();
    Find<QRadioButton>(dialog, CAreaRegionLoggerActivationOrDeactivation::IDC_LIST_ACTIVE)->click();
    Press(dialog, CAreaRegionLoggerActivationOrDeactivation::IDC_MOVE_ALL_RIGHT);
    // The answer is queued before the press because the question is asked and answered inside
    // Press. No keeps the dialog open and changes nothing, so the single logger is still active.
    ui.answers.enqueue(UserInterface::Answer::No);
    Press(dialog, CAreaRegionLoggerActivationOrDeactivation::IDOK_CLOSE);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.questions.size(), 1);
    EXPECT_EQ(Count("tNoctal", "LoggerActivityStatus = 'ACTIVE'"), 1);
}

TEST_F(LeakAndAreaDialogsTest, TheLeakListSortsOpensTheRowsDialogsAndRefills)
{
    AddLogger(QStringLiteral("11111111"), QStringLiteral("Norte"));
    AddLogger(QStringLiteral("22222222"), QStringLiteral("Sur"));
    // Every row gets 3 days, then the Sur logger gets 5, so the two sorts below have different
    // rows on top.
    Sql("UPDATE tNoctalLeakStateMonitor SET [Duration in Leak] = 3");
    Sql("UPDATE tNoctalLeakStateMonitor SET [Duration in Leak] = 5 WHERE Serial = '22222222'");
    CActiveLoggersInLeakDialog dialog(*document, QString());
    dialog.show();
    Picture(dialog, "ActiveLoggersInLeakDialog");
    auto* list = Find<QTreeWidget>(dialog, CActiveLoggersInLeakDialog::IDC_LIST);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->headerItem()->text(3), "Dias en Fuga");
    // With no current row there is no context menu.
    EXPECT_EQ(dialog.MakeContextMenu(), nullptr);

    // The first click on column 3 sorts ascending, so 3 days comes first. The second click
    // reverses the order, so the 5-day logger "22222222 (a)" comes first.
    dialog.OnColumnClick(3);
    EXPECT_EQ(list->topLevelItem(0)->text(3), "3");
    dialog.OnColumnClick(3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "22222222 (a)");

    // The menu is built for the current row. Its view-status action asks the UI for the
    // NoctalStatus dialog with that row's serial, and the recorder captures the request.
    list->setCurrentItem(list->topLevelItem(0));
    std::unique_ptr<QMenu> menu(dialog.MakeContextMenu());
    ASSERT_NE(menu, nullptr);
    static_cast<CContextMenu*>(menu.get())->Action(ID_LOGGERS_IN_LEAK_VIEW_LOGGER_STATUS)->trigger();
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs[0].name, DialogName::NoctalStatus);
    EXPECT_EQ(ui.dialogs[0].inputs.value(DialogInput::SerialAlphabet).toString(), "22222222 (a)");
    // Filled again in the query's order.
    EXPECT_EQ(list->topLevelItem(0)->text(0), "11111111 (a)");
}

// The sensitivity list is disabled until the "all" radio is picked, and the code field opens only
// once a setting is chosen.
TEST_F(LeakAndAreaDialogsTest, TheAreaSensitivityDialogAppliesTheChosenSetting)
{
    AddLogger(QStringLiteral("11111111"), QStringLiteral("Norte"));
    CChangeAreaRegionLoggersPipeSensitivity dialog(*document);
    dialog.SetAreaRegion(QStringLiteral("Norte"));
    dialog.show();
    auto* list = Find<QComboBox>(dialog, CChangeAreaRegionLoggersPipeSensitivity::IDC_SENSITIVITY);
    auto* code = Find<QLineEdit>(dialog, CChangeAreaRegionLoggersPipeSensitivity::IDC_CODE);
    EXPECT_FALSE(list->isEnabled());
    Find<QRadioButton>(dialog, CChangeAreaRegionLoggersPipeSensitivity::IDC_ALL)->click();
    EXPECT_TRUE(list->isEnabled());
    EXPECT_FALSE(code->isEnabled());
    // Index 7 is stored as SensitivityFilter 12, the same value the add-logger dialog stores for
    // index 7.
    list->setCurrentIndex(7);
    EXPECT_TRUE(code->isEnabled());
    Type(code, "564738291");
    Picture(dialog, "ChangeAreaRegionLoggersPipeSensitivity");
    Press(dialog, DialogButtons::IDOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Sql("SELECT SensitivityFilter FROM tNoctal").toInt(), 12);

    // Unlocked for good, the code field is not shown.
    app.GetSettings().SetEnablePipeSensitivityChanges(true);
    // The hidden state is checked right after construction, without show(), so the dialog applies
    // the setting while it is being built.
    CChangeAreaRegionLoggersPipeSensitivity unlocked(*document);
    EXPECT_TRUE(Find(unlocked, CChangeAreaRegionLoggersPipeSensitivity::IDC_CODE)->isHidden());
    EXPECT_TRUE(Find(unlocked, CChangeAreaRegionLoggersPipeSensitivity::IDC_CODE_LABEL)->isHidden());
}

TEST_F(LeakAndAreaDialogsTest, TheHostNumberDialogKeepsDigitsAndStoresAfterYes)
{
    CHostPCSIMNumber dialog(*document);
    dialog.show();
    // OK with nothing changed raises a notice and keeps the dialog open.
    Press(dialog, DialogButtons::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(NoticeTexts(), QStringList{"Cambios No Detectados. "});
    // The field drops everything except digits and '+', so "+34 abc600" becomes "+34600".
    Type(Find(dialog, CHostPCSIMNumber::IDC_NUMBER), "+34 abc600");
    EXPECT_EQ(Text(dialog, CHostPCSIMNumber::IDC_NUMBER), "+34600");
    Picture(dialog, "HostPCSIMNumber");
    // The Yes is queued for the confirmation question asked during the second OK. Only after that
    // question is the number stored in the document.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    Press(dialog, DialogButtons::IDOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QString stored;
    ASSERT_TRUE(document->GetHostPCSIMNumber(stored));
    EXPECT_EQ(stored, "+34600");
}

TEST_F(LeakAndAreaDialogsTest, TextEntryShowsCaptionPromptAndGivesTheTypedText)
{
    CTextEntryDialog dialog;
    // The arguments give the caption, the prompt and the initial text. The initial text is already
    // in m_EnteredText before OK, and it sits in the field, so typing " dos" appends to it.
    dialog.SetTexts(QStringLiteral("Nombre"), QStringLiteral("Escriba:"), QStringLiteral("uno"));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Nombre");
    EXPECT_EQ(Find<QLabel>(dialog, CTextEntryDialog::IDC_PROMPT)->text(), "Escriba:");
    EXPECT_EQ(dialog.m_EnteredText, "uno");
    Type(Find(dialog, CTextEntryDialog::IDC_TEXT), " dos");
    Press(dialog, DialogButtons::IDOK);
    EXPECT_EQ(dialog.m_EnteredText, "uno dos");
}

} // namespace

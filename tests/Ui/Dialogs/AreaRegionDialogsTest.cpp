// The new-areas, rename and notes dialogs as an operator uses them.

#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/NewAreas.h"
#include "Ui/Dialogs/NotesDialog.h"
#include "Ui/Dialogs/RenameAreaRegionDlg.h"

#include "Core/Dialogs/DialogFixture.h"
#include "DialogDriver.h"

#include <QPlainTextEdit>

using namespace DialogDriver;

namespace {

// Uses the shared dialog fixture unchanged; its document and database are set up per test.
class AreaRegionDialogsTest : public DialogFixture
{ };

TEST_F(AreaRegionDialogsTest, NewAreasAddsTheTypedNameAndStaysOpenOnADuplicate)
{
    // Norte already exists, so typing it again is a duplicate.
    Sql("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')");
    CNewAreas dialog(*document);
    dialog.show();
    Picture(dialog, "NewAreas");
    Type(Find(dialog, CNewAreas::IDC_NAME), "Norte");
    Press(dialog, DialogButtons::IDOK);
    EXPECT_TRUE(dialog.isVisible());
    // A refused duplicate leaves the handed-over name null, unlike the empty name a cancel leaves.
    EXPECT_TRUE(dialog.GetHandedOverName().isNull());

    // Type appends key by key, so the field is cleared before typing the second name.
    Find<QLineEdit>(dialog, CNewAreas::IDC_NAME)->clear();
    Type(Find(dialog, CNewAreas::IDC_NAME), "Sur");
    Press(dialog, DialogButtons::IDOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetHandedOverName(), "Sur");
    EXPECT_EQ(Count("tAreaRegionAvailable"), 2);
}

TEST_F(AreaRegionDialogsTest, NewAreasCancelEmptiesTheHandedOverName)
{
    CNewAreas dialog(*document);
    dialog.show();
    Press(dialog, DialogButtons::IDCANCEL);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Cancel sets an empty but non-null name, which tells callers the dialog was dismissed rather
    // than refused.
    EXPECT_FALSE(dialog.GetHandedOverName().isNull());
    EXPECT_TRUE(dialog.GetHandedOverName().isEmpty());
}

TEST_F(AreaRegionDialogsTest, RenameShowsTheSelectedNameAndRenamesAfterYes)
{
    Sql("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')");
    CRenameAreaRegionDlg dialog(*document, QStringLiteral("Norte"));
    dialog.show();
    Picture(dialog, "RenameAreaRegionDlg");
    EXPECT_EQ(Text(dialog, CRenameAreaRegionDlg::IDC_SELECTED), "Norte");
    Type(Find(dialog, CRenameAreaRegionDlg::IDC_NEW_NAME), "Levante");
    // The rename asks for confirmation; the queued Yes lets it go through.
    ui.answers.enqueue(UserInterface::Answer::Yes);
    Press(dialog, DialogButtons::IDOK);
    EXPECT_TRUE(dialog.m_bDone);
    EXPECT_EQ(dialog.GetNewName(), "Levante");
    EXPECT_EQ(Count("tAreaRegionAvailable", "Area_Region = 'Levante'"), 1);
}

TEST_F(AreaRegionDialogsTest, NotesAreSavedOnlyInEditingMode)
{
    Sql("INSERT INTO tHistory (EventID, LocationRef, Notes) VALUES (7, 'L1', 'Fuga')");
    // The same steps run read-only and then editable, and only the editable pass may change the
    // stored notes.
    for (bool editable : {false, true}) {
        CNotesDialog dialog(*document);
        dialog.SetEventId(7);
        dialog.SetNotes(QStringLiteral("Fuga"));
        dialog.SetEditable(editable);
        dialog.show();
        // OnInitDialog is called after show to fill the edit from the notes set above.
        dialog.OnInitDialog();
        if (editable)
            Picture(dialog, "NotesDialog");
        auto* edit = Find<QPlainTextEdit>(dialog, CNotesDialog::IDC_NOTES);
        // The cursor starts at the end of the four-letter notes, so the typed text is appended.
        EXPECT_EQ(edit->textCursor().position(), 4);
        Type(edit, " leve");
        Press(dialog, DialogButtons::IDOK);
        // The streamed flag names the failing pass in the test output.
        EXPECT_EQ(Sql("SELECT Notes FROM tHistory").toString(), editable ? "Fuga leve" : "Fuga") << editable;
    }
}

} // namespace

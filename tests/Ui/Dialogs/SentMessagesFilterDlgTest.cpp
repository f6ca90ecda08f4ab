// The sent-messages filter dialog: its lists switch each other off, the
// check box opens the dates, and OK leaves the query for its opener.

#include "Core/Document/TavrinDoc.h"
#include "Core/Reports/SentSmsRecord.h"
#include "DialogDriving.h"
#include "Support/DatabaseFixture.h"
#include "Ui/Dialogs/SentMessagesFilterDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

namespace {

// Adds nothing to DatabaseFixture, which supplies the database, Sql and Services.
class SentMessagesFilterDlgTest : public DatabaseFixture
{ };

TEST_F(SentMessagesFilterDlgTest, ASimChosenShutsTheLocationsAndOkBuildsItsQuery)
{
    // One unit with a location and a SIM, plus one sent message to that SIM.
    Sql(QStringLiteral("INSERT INTO tKalvo (LocationRef, SIMNumber) VALUES ('LOC-001', '+34600000002')"));
    CSentSmsRecord record(QDateTime(QDate(2026, 3, 7), QTime(8, 0)), QStringLiteral("+34600000002"),
                          QStringLiteral("kcmd:lock"));
    ASSERT_TRUE(db.AddSentMessage(&record));
    CTavrinDoc doc{Services()};
    CSentMessagesFilterDlg dialog(&doc, QDate(2026, 3, 9));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dialog"));
    // The one location plus the entry at index 0. Choosing index 0 in either list unlocks the
    // other.
    EXPECT_EQ(dialog.GetLocations()->count(), 2);
    // The date range stays off until the check box is ticked.
    EXPECT_FALSE(dialog.GetFrom()->isEnabled());

    dialog.GetSims()->setCurrentIndex(1);
    EXPECT_FALSE(dialog.GetLocations()->isEnabled());
    dialog.GetSims()->setCurrentIndex(0);
    EXPECT_TRUE(dialog.GetLocations()->isEnabled());
    dialog.GetLocations()->setCurrentIndex(1);
    EXPECT_FALSE(dialog.GetSims()->isEnabled());

    dialog.GetDateCheck()->click();
    EXPECT_TRUE(dialog.GetFrom()->isEnabled());
    EXPECT_TRUE(dialog.GetTo()->isEnabled());
    ClickButton(&dialog, QDialogButtonBox::Ok);
    const SentMessagesQuery& query = dialog.GetQuery();
    EXPECT_TRUE(query.sql.contains(QStringLiteral("INNER JOIN tKalvo")));
    EXPECT_EQ(query.values.value(QStringLiteral("pLocation")).toString(), QStringLiteral("LOC-001"));
    // The date passed in, 9 March, comes back as pTo at midnight on 10 March, so the whole of the
    // ninth is in range.
    EXPECT_EQ(query.values.value(QStringLiteral("pTo")).toString(), QStringLiteral("2026-03-10 00:00:00"));
    // No command was chosen, so no command value is bound.
    EXPECT_FALSE(query.values.contains(QStringLiteral("pCommand")));
}

} // namespace

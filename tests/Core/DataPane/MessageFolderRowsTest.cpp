// The rows of the four message folders: their order, texts, records,
// filters, a failed query, and how they sort.

#include "Core/DataPane/DisplayModes.h"
#include "Core/DataPane/MessageFolderRows.h"
#include "Core/Shell/ListFilter.h"
#include "Support/MessageFolderFixture.h"

namespace {

class MessageFolderRowsTest : public MessageFolderFixture
{
protected:
    // Sorts a copy of the rows with the compare registered for the mode, so the caller's vector
    // keeps its fill order for the next call.
    std::vector<DataPaneRow> Sorted(int mode, std::vector<DataPaneRow> rows, int column, bool ascending)
    {
        SortRows(rows, DisplayModes::Find(mode)->compare, column, ascending);
        return rows;
    }
};

// The received folder leaves out the unrecognised message. Its rows come newest first, each as id,
// formatted date, number and message.
TEST_F(MessageFolderRowsTest, ReceivedAndUnrecognisedRowsStandNewestFirstWithTheirTexts)
{
    app.m_DateFormatIndex = 0; // DD/MM/YY
    AddIncoming(9, At(3, 8, 5), "+34600000001", "GNET 1");
    AddIncoming(10, At(4, 17, 30), "+34600000002", "sdra: 2");
    AddUnrecognised(4, At(2, 9), "+34600000003", "hola");

    const std::vector<DataPaneRow> rows = Fill(DisplayKind::ReceivedFolder);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].texts, (QStringList{"10", "04/05/24 17:30:00", "+34600000002", "sdra: 2"}));
    EXPECT_EQ(rows[1].texts, (QStringList{"9", "03/05/24 08:05:00", "+34600000001", "GNET 1"}));
    // The record keeps the stored date and time, and the date sort uses that value rather than the
    // text.
    const auto* record = std::get_if<CMessageRow>(&rows[0].record);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_DateTime.date(), QDate(2024, 5, 4));
    EXPECT_EQ(record->m_DateTime.time(), QTime(17, 30));

    // The format is read when rows are built, so the next fill follows the new index.
    app.m_DateFormatIndex = 2; // YYYY/MM/DD
    EXPECT_EQ(Fill(DisplayKind::UnrecognisedFolder)[0].texts,
              (QStringList{"4", "2024/05/02 09:00:00", "+34600000003", "hola"}));
}

// Each row has six texts: id, date, type, SIM number, message and sent status. The status is YES
// for sent rows and NO for failed ones.
TEST_F(MessageFolderRowsTest, SentAndFailedRowsShowTypeBeforeSimAndTheSentStatusLast)
{
    // Month comes first here: At(6, 11) gives 05/06/24, the sixth of May.
    app.m_DateFormatIndex = 1; // MM/DD/YY
    AddSent(3, At(5, 10), "GET CONFIG: SMS Repeater", "+34611111111", "GET CONFIG");
    AddFailed(6, At(6, 11), "SMS_CONFIG_SETUP", "+34622222222", "ECU=1");
    AddFailed(7, At(7, 12), "KCMD", "+34633333333", "kcmd:lock");

    EXPECT_EQ(Fill(DisplayKind::SentFolder)[0].texts,
              (QStringList{"3", "05/05/24 10:00:00", "GET CONFIG: SMS Repeater", "+34611111111", "GET CONFIG", "YES"}));
    const std::vector<DataPaneRow> failed = Fill(DisplayKind::FailedFolder);
    EXPECT_EQ(Column(failed, 0), (QStringList{"7", "6"}));
    EXPECT_EQ(failed[1].texts,
              (QStringList{"6", "05/06/24 11:00:00", "SMS_CONFIG_SETUP", "+34622222222", "ECU=1", "NO"}));
    EXPECT_TRUE(std::holds_alternative<CFailedMessageRow>(failed[1].record));
}

// The date range takes whole days at both ends: 23:59 on the last day stays, while midnight after
// it and 23:59 before the first day go. The SIM filter then applies on top of the dates.
TEST_F(MessageFolderRowsTest, TheListFiltersNarrowTheRows)
{
    AddIncoming(1, At(1, 23, 59), "+34600000001", "before");
    AddIncoming(2, At(2, 0), "+34600000001", "first day");
    AddIncoming(3, At(3, 23, 59), "+34600000002", "last day, other repeater");
    AddIncoming(4, At(4, 0), "+34600000001", "after");
    ListFilter& filter = app.GetListFilter();
    filter.m_bFilterDate = 1;
    filter.m_FilterDateStartQuery = QStringLiteral("2024/5/2");
    filter.m_FilterDateEndQuery = QStringLiteral("2024/5/3");
    EXPECT_EQ(Column(Fill(DisplayKind::ReceivedFolder), 3), (QStringList{"last day, other repeater", "first day"}));

    filter.m_bFilterSendraSim = 1;
    filter.m_FilterSendraSim = QStringLiteral("+34600000001");
    // Only id 2 meets both filters: id 3 has the other number, and ids 1 and 4 fall outside the
    // dates.
    EXPECT_EQ(Column(Fill(DisplayKind::ReceivedFolder), 3), QStringList{"first day"});
}

// An empty table is not a failure and writes no error line.
TEST_F(MessageFolderRowsTest, AnEmptyTableGivesNoRowsAndNoLogLine)
{
    EXPECT_TRUE(Fill(DisplayKind::SentFolder).empty());
    EXPECT_TRUE(ErrorLog().isEmpty());
}

TEST_F(MessageFolderRowsTest, AFailedQueryIsLoggedAndGivesNoRows)
{
    AddUnrecognised(1, At(1, 1), "+1", "x");
    Exec(QStringLiteral("DROP TABLE tUnrecognisedMessages"));
    // Starting with one row shows that a failed build clears its output.
    std::vector<DataPaneRow> rows(1);
    EXPECT_FALSE(MessageFolderRows::ShowUnrecognisedMessages(*document, CUpdateHint(2), rows));
    EXPECT_TRUE(rows.empty());
    // Exactly one error line names the routine, with the DP tag and the failure text.
    const QStringList lines = LinesWith(ErrorLog(), QStringLiteral("ShowUnrecognisedMessages"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("DP"))) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Fallo al recuperar SMS de Base Datos"))) << qPrintable(lines[0]);
}

// As text, ids would sort 10, 100, 9, and DD/MM/YY dates would sort 02/05, 10/05, 30/04. By number
// and by time they sort 9, 10, 100 and 30 April, 2 May, 10 May.
TEST_F(MessageFolderRowsTest, IdsSortAsNumbersAndDatesByTimeNotByText)
{
    app.m_DateFormatIndex = 0; // DD/MM/YY: the texts of these dates sort the other way round
    AddUnrecognised(10, QDateTime(QDate(2024, 4, 30), QTime(12, 0)), "+2", "b"); // "30/04/24"
    AddUnrecognised(9, At(2, 11), "+1", "a");                                    // "02/05/24"
    AddUnrecognised(100, At(10, 10), "+3", "c");                                 // "10/05/24"
    const std::vector<DataPaneRow> rows = Fill(DisplayKind::UnrecognisedFolder);

    EXPECT_EQ(Column(Sorted(2, rows, 0, true), 0), (QStringList{"9", "10", "100"}));
    EXPECT_EQ(Column(Sorted(2, rows, 0, false), 0), (QStringList{"100", "10", "9"}));
    EXPECT_EQ(Column(Sorted(2, rows, 1, true), 0), (QStringList{"10", "9", "100"}));
    EXPECT_EQ(Column(Sorted(2, rows, 1, false), 0), (QStringList{"100", "9", "10"}));
}

// Texts that differ only in case compare as 0, and such ties keep their fill order 3, 2, 1 in both
// directions. Descending on column 4 gives Beta (1), then ALPHA (3) and alpha (2).
TEST_F(MessageFolderRowsTest, TextColumnsCompareWithoutRegardToCase)
{
    AddSent(1, At(1, 1), "kcmd", "+1", "Beta", "YES");
    AddSent(2, At(1, 2), "KCMD", "+1", "alpha", "yes");
    AddSent(3, At(1, 3), "ECU=", "+1", "ALPHA", "NO");
    const std::vector<DataPaneRow> rows = Fill(DisplayKind::SentFolder); // 3, 2, 1
    const RowCompare compare = DisplayModes::Find(DisplayKind::SentFolder)->compare;
    EXPECT_EQ(compare(rows[0], rows[1], 4, true), 0); // "ALPHA" and "alpha"
    EXPECT_EQ(compare(rows[1], rows[2], 2, true), 0); // "KCMD" and "kcmd"
    EXPECT_EQ(Column(Sorted(5, rows, 4, true), 0), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(Column(Sorted(5, rows, 4, false), 0), (QStringList{"1", "3", "2"}));
    // Status NO (3) comes before yes (2) and YES (1), which tie.
    EXPECT_EQ(Column(Sorted(5, rows, 5, true), 0), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(compare(rows[0], rows[1], 6, true), 0); // a column the mode lacks
}

TEST_F(MessageFolderRowsTest, ACompareOfRowsWithoutTheirRecordGivesZero)
{
    AddFailed(1, At(1, 1), "A", "+1", "a");
    AddFailed(2, At(1, 2), "B", "+2", "b");
    const std::vector<DataPaneRow> rows = Fill(DisplayKind::FailedFolder);
    // The copy keeps rows[0]'s texts, which compare unequal to rows[1], so its zero result comes
    // from the missing record alone.
    DataPaneRow bare = rows[0];
    bare.record = std::monostate();
    const RowCompare compare = DisplayModes::Find(DisplayKind::FailedFolder)->compare;
    EXPECT_NE(compare(rows[0], rows[1], 0, true), 0);
    EXPECT_EQ(compare(bare, rows[1], 0, true), 0);
    EXPECT_EQ(compare(rows[1], bare, 0, true), 0);
    // A received row is not a failed one.
    EXPECT_EQ(compare(MessageFolderRows::MessageRowItem({"1", At(1, 1), "+1", "a"}, app), rows[1], 0, true), 0);
}

} // namespace

// The document's repeater operations that combine several database
// operations: storing a configuration reply, deleting a repeater's settings.

#include "Core/Database/SmsRepeaterConfig.h"
#include "Core/Reports/SmsRepeaterConfigData.h"
#include "Core/Reports/SmsRepeaterConfigPreVer212Report.h"
#include "Core/Reports/SmsRepeaterConfigReport.h"
#include "Core/Reports/SmsRepeaterEngineeringEntry.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "DocumentFixture.h"

#include <functional>

namespace {

using Icon = UserInterface::Icon;

// The repeater that the delete tests expect to lose its rows; kSerial is written into its
// engineering row.
const QString kRepeater = QStringLiteral("+34677000001");
const QString kSerial = QStringLiteral("00001234");
// A second repeater whose serial was never learnt.
const QString kOtherRepeater = QStringLiteral("+34677000002");

// Builds on DocumentFixture, which supplies document, ui, Exec and ActivityLog; the helpers here
// add repeater rows and count them by table and condition.
class TavrinDocRepeatersTest : public DocumentFixture
{
protected:
    // Counts the rows of the table in the current database file that match where; the default
    // condition "1" counts every row.
    int Count(const QString& table, const QString& where = QStringLiteral("1"))
    {
        return TestSql::Count(current.Path(), table, where);
    }

    // The smallest reply the tests need: only the number and serial change between calls, and
    // every reply gets the same RepeaterType.
    static CSmsRepeaterConfigData Reply(const QString& number, const QString& serial)
    {
        CSmsRepeaterConfigData data;
        data.SMSTelNumber = number;
        data.SerialNumber = serial;
        data.RepeaterType = QStringLiteral("VELMOR");
        return data;
    }

    // Current and pending configuration, engineering and alarm rows of a
    // repeater, as a configured repeater has them.
    void AddRepeaterRows(const QString& number, const QString& serial)
    {
        CTavrinDatabase& db = document->GetDatabase();
        // The same data is stored as both current and pending configuration, so deleting one kind
        // can be checked against the other.
        CSmsRepeaterConfigData data = Reply(number, serial);
        ASSERT_TRUE(db.AddRepeaterConfiguration(data, TVDB_GENERAL_CURRENT));
        ASSERT_TRUE(db.AddRepeaterConfiguration(data, TVDB_GENERAL_PENDING));
        ASSERT_TRUE(db.AddRepeaterAlarmConfig(data));
        // The engineering entry is given only the tel number; the SQL below then sets its serial,
        // and an empty serial leaves that column empty.
        CSmsRepeaterEngineeringEntry entry;
        entry.KSRTel = number;
        ASSERT_TRUE(db.AddRepeaterEngineeringInfo(entry));
        Exec(QStringLiteral("UPDATE tSMSRepeaterInfoForTrainedEngineer SET KSRSerial = '%1' WHERE KSRTel = '%2'")
                 .arg(serial, number));
    }

    // Builds an equality condition on a text column, e.g. Where("KSRTel", "+34677000001") gives
    // KSRTel = '+34677000001'.
    QString Where(const QString& column, const QString& number) const
    {
        return QStringLiteral("%1 = '%2'").arg(column, number);
    }

    // Tables that the tests count; the pending table is kept apart from the current one.
    const QString kConfigTable = QStringLiteral("tSMSRepeaterConfiguration");
    const QString kPendingTable = QStringLiteral("tSMSRepeaterConfigurationPending");
    const QString kInfoTable = QStringLiteral("tSMSRepeaterInfoForTrainedEngineer");
    const QString kAlarmTable = QStringLiteral("tSMSRepeaterAlarmConfig");
};

// Both kinds of configuration reply go through the same steps.
struct ReplyKind
{
    // Shown by SCOPED_TRACE, so a failure names the reply kind.
    const char* name;
    // Wraps the reply in its report type, calls the matching document method and returns that
    // method's result.
    std::function<bool(CTavrinDoc&, const CSmsRepeaterConfigData&)> store;
};

// Each test that loops over this array runs its assertions once per reply kind.
const ReplyKind kReplyKinds[] = {
    {"AddSmsConfig",
     [](CTavrinDoc& doc, const CSmsRepeaterConfigData& data) {
         CSmsRepeaterConfigReport report;
         report.Config = data;
         return doc.AddSmsConfig(report);
     }},
    {"AddSmsConfigPreVer212",
     [](CTavrinDoc& doc, const CSmsRepeaterConfigData& data) {
         CSmsRepeaterConfigPreVer212Report report;
         report.Config = data;
         return doc.AddSmsConfigPreVer212(report);
     }},
};

TEST_F(TavrinDocRepeatersTest, AConfigurationReplyGivesANewRepeaterOneEngineeringRow)
{
    for (const ReplyKind& kind : kReplyKinds) {
        SCOPED_TRACE(kind.name);
        Exec(QStringLiteral("DELETE FROM ") + kConfigTable);
        Exec(QStringLiteral("DELETE FROM ") + kInfoTable);

        ASSERT_TRUE(kind.store(*document, Reply(kRepeater, kSerial)));
        EXPECT_EQ(Count(kConfigTable, Where(QStringLiteral("SMSTelNumber"), kRepeater)), 1);
        EXPECT_EQ(Count(kInfoTable, Where(QStringLiteral("KSRTel"), kRepeater)), 1);

        // A repeater that has its row gets no second one.
        EXPECT_TRUE(kind.store(*document, Reply(kRepeater, kSerial)));
        // Still one row after the second store: the existing row for this number is kept and no
        // duplicate is added.
        EXPECT_EQ(Count(kInfoTable), 1);
        EXPECT_TRUE(ui.notices.isEmpty());
    }
}

TEST_F(TavrinDocRepeatersTest, AReplyThatIsNotStoredAddsNothingElse)
{
    // With the database closed, every store fails; Count reads the file by its path, not through
    // the document's database.
    document->CloseDatabase();
    for (const ReplyKind& kind : kReplyKinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_FALSE(kind.store(*document, Reply(kRepeater, kSerial)));
    }
    // A failed store adds no engineering row and shows no notice.
    EXPECT_EQ(Count(kInfoTable), 0);
    EXPECT_TRUE(ui.notices.isEmpty());
}

// Renaming the table makes the engineering insert fail, while the configuration table still takes
// the reply.
TEST_F(TavrinDocRepeatersTest, AMissingEngineeringRowIsToldButTheReplyStaysStored)
{
    // The engineering table cannot take rows any more.
    Exec(QStringLiteral("ALTER TABLE tSMSRepeaterInfoForTrainedEngineer RENAME TO tGone"));

    // The store still reports success, because the configuration row was written.
    EXPECT_TRUE(document->AddSmsConfig([] {
        CSmsRepeaterConfigReport report;
        report.Config = Reply(kRepeater, kSerial);
        return report;
    }()));

    EXPECT_EQ(Count(kConfigTable, Where(QStringLiteral("SMSTelNumber"), kRepeater)), 1);
    // Exactly one warning, shown for 5 seconds.
    ASSERT_EQ(ui.notices.size(), 1);
    EXPECT_EQ(ui.notices[0].text, StringTable::Text(IDS_ENGINEERING_INFO_NOT_ADDED));
    EXPECT_EQ(ui.notices[0].icon, Icon::Warning);
    EXPECT_EQ(ui.notices[0].seconds, 5);
}

TEST_F(TavrinDocRepeatersTest, DeletingTheCurrentSettingsTakesTheRepeatersOwnRowsOnly)
{
    AddRepeaterRows(kRepeater, kSerial);
    // An empty serial leaves this repeater's engineering row without a serial.
    AddRepeaterRows(kOtherRepeater, QString());

    ASSERT_TRUE(document->DeleteRepeaterSettingsUsingSMSTel(kRepeater, TVDB_GENERAL_CURRENT));

    EXPECT_EQ(Count(kConfigTable, Where(QStringLiteral("SMSTelNumber"), kRepeater)), 0);
    EXPECT_EQ(Count(kInfoTable, Where(QStringLiteral("KSRTel"), kRepeater)), 0);
    EXPECT_EQ(Count(kAlarmTable, Where(QStringLiteral("KSRTel"), kRepeater)), 0);
    // The pending configuration is a separate choice.
    EXPECT_EQ(Count(kPendingTable, Where(QStringLiteral("SMSTelNumber"), kRepeater)), 1);
    // The repeater without a serial keeps everything.
    EXPECT_EQ(Count(kConfigTable, Where(QStringLiteral("SMSTelNumber"), kOtherRepeater)), 1);
    EXPECT_EQ(Count(kInfoTable, Where(QStringLiteral("KSRTel"), kOtherRepeater)), 1);
    EXPECT_EQ(Count(kAlarmTable, Where(QStringLiteral("KSRTel"), kOtherRepeater)), 1);

    EXPECT_TRUE(ui.notices.isEmpty());
    // Each expected activity line ends in CR LF; the whole log is printed if the first check
    // fails.
    const QString log = ActivityLog();
    EXPECT_TRUE(log.contains(QStringLiteral(
        "|DeleteRepeaterSettingsUsingSMSTel|DeleteRepeaterEngineerStatusInfoTable (DELETED)|+34677000001\r\n")))
        << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral(
        "|DeleteRepeaterSettingsUsingSMSTel|DeleteRepeaterEngineerALARMTable (DELETED)|+34677000001\r\n")));
}

TEST_F(TavrinDocRepeatersTest, DeletingThePendingSettingsLeavesEngineeringAndAlarmRows)
{
    AddRepeaterRows(kRepeater, kSerial);

    ASSERT_TRUE(document->DeleteRepeaterSettingsUsingSMSTel(kRepeater, TVDB_GENERAL_PENDING));

    // Whole-table counts: only the pending row goes, and no activity entry is written for a
    // pending delete.
    EXPECT_EQ(Count(kPendingTable), 0);
    EXPECT_EQ(Count(kConfigTable), 1);
    EXPECT_EQ(Count(kInfoTable), 1);
    EXPECT_EQ(Count(kAlarmTable), 1);
    EXPECT_TRUE(ui.notices.isEmpty());
    EXPECT_FALSE(ActivityLog().contains(QStringLiteral("DeleteRepeaterSettingsUsingSMSTel")));
}

TEST_F(TavrinDocRepeatersTest, MissingEngineeringOrAlarmRowsAreToldAndTheDeleteStands)
{
    // Each case empties one table before the delete; notice is the string id of the expected
    // warning, and keptEvent is the log entry of the other table, which is still deleted.
    const struct
    {
        const char* name;
        QString table;
        int notice;
        QString keptEvent;
    } cases[] = {
        {"no engineering row", kInfoTable, IDS_ENGINEERING_INFO_NOT_DELETED,
         QStringLiteral("DeleteRepeaterEngineerALARMTable (DELETED)")},
        {"no alarm row", kAlarmTable, IDS_ALARM_CONFIG_NOT_DELETED,
         QStringLiteral("DeleteRepeaterEngineerStatusInfoTable (DELETED)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Notices are cleared so the count of one holds in each case.
        ui.notices.clear();
        // The previous case's delete removed the current, engineering and alarm rows, so they are
        // added again here.
        AddRepeaterRows(kRepeater, kSerial);
        Exec(QStringLiteral("DELETE FROM ") + c.table);

        EXPECT_TRUE(document->DeleteRepeaterSettingsUsingSMSTel(kRepeater, TVDB_GENERAL_CURRENT));

        // Whole tables are empty: the missing row does not stop the delete of the others.
        EXPECT_EQ(Count(kConfigTable), 0);
        EXPECT_EQ(Count(kInfoTable), 0);
        EXPECT_EQ(Count(kAlarmTable), 0);
        ASSERT_EQ(ui.notices.size(), 1);
        EXPECT_EQ(ui.notices[0].text, StringTable::Text(c.notice));
        EXPECT_EQ(ui.notices[0].icon, Icon::Warning);
        EXPECT_TRUE(ActivityLog().contains(c.keptEvent));
        // The pending row survives a current delete, so it is cleared so that the next case starts
        // with empty tables.
        Exec(QStringLiteral("DELETE FROM ") + kPendingTable);
    }
}

TEST_F(TavrinDocRepeatersTest, NothingMoreIsDeletedWhenTheConfigurationIsNotThere)
{
    // Only the other repeater has rows, so kRepeater has no current configuration.
    AddRepeaterRows(kOtherRepeater, QString());

    // The delete fails, and nothing is removed, shown or logged.
    EXPECT_FALSE(document->DeleteRepeaterSettingsUsingSMSTel(kRepeater, TVDB_GENERAL_CURRENT));

    EXPECT_EQ(Count(kInfoTable), 1);
    EXPECT_EQ(Count(kAlarmTable), 1);
    EXPECT_TRUE(ui.notices.isEmpty());
    EXPECT_TRUE(ActivityLog().isEmpty());
}

} // namespace

/*
 * Tests how the logger database stores repeater reports passed to AddGnetEntries and
 * AddSendraReportEntries, checking the tNoctal, tNoctalHistory, tNoctalLeakStateMonitor, alarm,
 * engineering and log rows that result. Each test works on the fixture's db, app and clock. It
 * usually seeds loggers with AddNoctal or raw SQL, sends readings built by the fixture's Reading
 * helper, and reads rows back through Count, Text and Sql. Tests cover new loggers, repeated and
 * overlapping reports, new installation letters, changes of repeater number, the types of
 * repeater, and one automatic GET CONFIG message queued on the app's incoming exchange.
 */
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Reports/GnetReport.h"
#include "LoggerDatabaseFixture.h"

namespace {

// The repeater number the assertions expect on loggers whose readings name no other repeater;
// tests that need a different stored number first write one and then check that it is replaced by
// this one.
const QString kRepeater = QStringLiteral("+34600000001");

// Adds nothing to the fixture except an empty message queue per test and the database clock's
// current date.
class RepeaterReportsTest : public LoggerDatabaseFixture
{
protected:
    void SetUp() override
    {
        LoggerDatabaseFixture::SetUp();
        // Must come after the base SetUp. The queue has to start empty because the GET CONFIG test
        // asserts that exactly one message is queued.
        app.GetIncomingExchange().ClearThreadMessages();
    }
    // The report date is "today" for the clock of the database.
    QDate Today() const { return clock.now.date(); }
};

// An unseen serial is added as a new logger with letter "(a)", filed under the area "Tavrin", with
// one leak-state row and one history row dated by the reading.
TEST_F(RepeaterReportsTest, GnetReportOfAnUnknownSerialAddsTheLoggerInAreaTavrin)
{
    ASSERT_TRUE(db.AddGnetEntries({Reading("00123456", QDate(2024, 5, 10), "L", 40, 10)})) << db.GetLastErrorId();
    EXPECT_EQ(Count("tNoctal"), 1);
    EXPECT_EQ(Text("SELECT Serial_Alphabet FROM tNoctal"), "00123456 (a)");
    EXPECT_EQ(Text("SELECT Database FROM tNoctal"), "Tavrin");
    EXPECT_EQ(Text("SELECT AdditionalInformation FROM tNoctal"), "Tavrin");
    EXPECT_EQ(Text("SELECT SMSRepeaterTEL FROM tNoctal"), kRepeater);
    // Deployed takes midnight of the clock's date, not the reading's date of 2024-05-10, which
    // only the history row carries.
    EXPECT_EQ(Text("SELECT Deployed FROM tNoctal"), SqlStatement::DateTimeText(QDateTime(Today(), QTime(0, 0))));
    EXPECT_EQ(Text("SELECT LoggerActivityStatus FROM tNoctal"), "ACTIVE");
    EXPECT_EQ(Count("tNoctalLeakStateMonitor", "Serial_Alphabet = '00123456 (a)'"), 1);
    EXPECT_EQ(Count("tNoctalHistory", "Serial_Alphabet = '00123456 (a)' AND Date = '2024-05-10 00:00:00'"), 1);
    // The leak state follows the reading.
    EXPECT_EQ(Sql("SELECT [Duration in Leak] FROM tNoctalLeakStateMonitor").toInt(), 1);
}

// An existing logger in area Norte already has this repeater, so the reading adds no second logger
// and its history row is filed under Norte.
TEST_F(RepeaterReportsTest, GnetReportOfAMovedLoggerStoresUnderItsCurrentInstallation)
{
    CNoctalReportEntry logger = Logger("00123456", "Norte");
    logger.SMSRepeaterTEL = kRepeater;
    ASSERT_TRUE(db.AddNoctal(logger, false, false));
    ASSERT_TRUE(db.AddGnetEntries({Reading("00123456", QDate(2024, 5, 10), "N")}));
    EXPECT_EQ(Count("tNoctal"), 1);
    EXPECT_EQ(Count("tNoctalHistory", "Database = 'Norte' AND Serial_Alphabet = '00123456 (a)'"), 1);
}

// Feeding the same reading twice must be idempotent in all three places: one logger, one history
// row, and a leak duration that stays at 1 rather than reaching 2.
TEST_F(RepeaterReportsTest, TheSameReportTwiceAddsNothing)
{
    const CNoctalReportEntry reading = Reading("00123456", QDate(2024, 5, 10), "L", 40, 10);
    ASSERT_TRUE(db.AddGnetEntries({reading}));
    ASSERT_TRUE(db.AddGnetEntries({reading}));
    EXPECT_EQ(Count("tNoctal"), 1);
    EXPECT_EQ(Count("tNoctalHistory"), 1);
    EXPECT_EQ(Sql("SELECT [Duration in Leak] FROM tNoctalLeakStateMonitor").toInt(), 1);
    // The number was written once, when the logger was added: no change to log.
    EXPECT_TRUE(LogLines("activity").filter("UpdateLoggerStatus_SMSTel_UsingSerialAlphabet").isEmpty());
}

// The leak state compares the difference of the reading's two numbers with the logger's
// SensitivityFilter, while the history row keeps the status the repeater sent.
TEST_F(RepeaterReportsTest, TheLoggersOwnSensitivityDecidesTheLeakState)
{
    CNoctalReportEntry logger = Logger("00123456", "Norte");
    logger.SMSRepeaterTEL = kRepeater;
    logger.SensitivityFilter = 20;
    ASSERT_TRUE(db.AddNoctal(logger, false, false));

    // 40 - 25 = 15 is not above 20: the repeater said leak, the leak state says no leak.
    ASSERT_TRUE(db.AddGnetEntries({Reading("00123456", QDate(2024, 5, 10), "L", 40, 25)}));
    EXPECT_EQ(Text("SELECT Status FROM tNoctalHistory WHERE Date = '2024-05-10 00:00:00'"), "Leak");
    EXPECT_EQ(Sql("SELECT [Duration in Leak] FROM tNoctalLeakStateMonitor").toInt(), 0);

    // 50 - 25 = 25 is above 20, so this day counts as leak and the duration rises from 0 to 1.
    ASSERT_TRUE(db.AddGnetEntries({Reading("00123456", QDate(2024, 5, 11), "L", 50, 25)}));
    EXPECT_EQ(Sql("SELECT [Duration in Leak] FROM tNoctalLeakStateMonitor").toInt(), 1);
}

// The logger was stored with another repeater number, so the reading replaces it and writes one
// activity-log line in the form old->new.
TEST_F(RepeaterReportsTest, ANewRepeaterNumberIsStoredAndLogged)
{
    CNoctalReportEntry logger = Logger("00123456", "Norte");
    logger.SMSRepeaterTEL = "+34600000009";
    ASSERT_TRUE(db.AddNoctal(logger, false, false));
    ASSERT_TRUE(db.AddGnetEntries({Reading("00123456", QDate(2024, 5, 10), "N")}));
    EXPECT_EQ(Text("SELECT SMSRepeaterTEL FROM tNoctal"), kRepeater);
    const QStringList lines = LogLines("activity").filter("UpdateLoggerStatus_SMSTel_UsingSerialAlphabet");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        lines[0].endsWith("|AddGnetEntries|UpdateLoggerStatus_SMSTel_UsingSerialAlphabet|+34600000009->" + kRepeater));

    // A second reading from the same repeater finds the number already current, so the log still
    // holds one line.
    ASSERT_TRUE(db.AddGnetEntries({Reading("00123456", QDate(2024, 5, 11), "N")}));
    EXPECT_EQ(LogLines("activity").filter("UpdateLoggerStatus_SMSTel_UsingSerialAlphabet").size(), 1);
}

// Both readings arrive in one call. The second must see the first one's writes to the logger row,
// not a copy taken before the call.
TEST_F(RepeaterReportsTest, TwoReadingsOfOneLoggerInOneReportEachSeeTheRowAsTheOtherLeftIt)
{
    CNoctalReportEntry logger = Logger("00123456", "Norte");
    logger.SMSRepeaterTEL = "+34600000009";
    logger.SensitivityFilter = 20;
    ASSERT_TRUE(db.AddNoctal(logger, false, false));

    // 50 - 25 = 25 is above 20 on both days: two leak days in a row.
    ASSERT_TRUE(db.AddGnetEntries(
        {Reading("00123456", QDate(2024, 5, 10), "L", 50, 25), Reading("00123456", QDate(2024, 5, 11), "L", 50, 25)}));
    EXPECT_EQ(Count("tNoctal"), 1);
    EXPECT_EQ(Count("tNoctalHistory", "Serial_Alphabet = '00123456 (a)' AND Database = 'Norte'"), 2);
    EXPECT_EQ(Text("SELECT SMSRepeaterTEL FROM tNoctal"), kRepeater);
    // The second reading finds the number the first one wrote: one change logged.
    EXPECT_EQ(LogLines("activity").filter("UpdateLoggerStatus_SMSTel_UsingSerialAlphabet").size(), 1);
    // Each of the two leak days adds one to the duration, giving 2.
    EXPECT_EQ(Sql("SELECT [Duration in Leak] FROM tNoctalLeakStateMonitor").toInt(), 2);
}

// Two inactive installations (a) and (b) already exist under this serial, so the next free letter
// is (c). The new row is the only active one, and the older rows stay inactive.
TEST_F(RepeaterReportsTest, ANewInstallationTakesTheNextLetterAndRetiresTheOthers)
{
    Sql("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus) VALUES "
        "('00123456', 'Norte', '00123456 (a)', 'INACTIVE'), ('00123456', 'Norte', '00123456 (b)', 'INACTIVE')");
    Sql("INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion) VALUES "
        "('00123456', '00123456 (a)', 'Norte'), ('00123456', '00123456 (b)', 'Norte')");
    ASSERT_TRUE(db.AddGnetEntries({Reading("00123456", QDate(2024, 5, 10), "N")}));
    EXPECT_EQ(Text("SELECT Serial_Alphabet FROM tNoctal WHERE LoggerActivityStatus = 'ACTIVE'"), "00123456 (c)");
    EXPECT_EQ(Count("tNoctal", "LoggerActivityStatus = 'INACTIVE'"), 2);
}

// A five-digit serial on the Sendra path, with no repeater number, gets the same letter rule. The
// inactive (a) row is kept and an active (b) row is added beside it.
TEST_F(RepeaterReportsTest, AShortSerialWhoseOnlyRowIsInactiveGetsANewLetter)
{
    Sql("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus) VALUES "
        "('12345', 'Norte', '12345 (a)', 'INACTIVE')");
    Sql("INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion) VALUES "
        "('12345', '12345 (a)', 'Norte')");
    CNoctalReportEntry reading = Reading("12345", QDate(2024, 5, 10), "N");
    reading.SMSRepeaterTEL.clear();
    ASSERT_TRUE(db.AddSendraReportEntries({reading}));
    EXPECT_EQ(Count("tNoctal"), 2);
    EXPECT_EQ(Count("tNoctal", "Serial_Alphabet = '12345 (a)'"), 1);
    EXPECT_EQ(Text("SELECT Serial_Alphabet FROM tNoctal WHERE LoggerActivityStatus = 'ACTIVE'"), "12345 (b)");
}

// A report with no entries still returns true and adds no logger.
TEST_F(RepeaterReportsTest, AnEmptyReportStillTellsTheDocumentAndUpdatesTheRepeater)
{
    CTavrinDoc document(Services());
    QList<int> received;
    // Keeps only HINT_SHOW hints whose object has kind 4 and records their action. Exactly one
    // such hint, with action 13, must arrive.
    QObject::connect(&document, &CTavrinDoc::ViewsUpdated, [&](QObject*, int hint, CUpdateHint* object) {
        if (hint == HINT_SHOW && object && object->GetKind() == 4)
            received << object->GetAction();
    });
    EXPECT_TRUE(document.AddGnetReport(CGnetReport()));
    EXPECT_EQ(received, QList<int>{13});
    EXPECT_EQ(Count("tNoctal"), 0);
}

// Only a repeater registered as VELMOR that has a row in the engineering table gets that row
// updated from the reading.
TEST_F(RepeaterReportsTest, GnetStatusUpdatesTheEngineeringRowOfAVelmorRepeater)
{
    AddRepeater(kRepeater, "VELMOR");
    Sql("INSERT INTO tSMSRepeaterInfoForTrainedEngineer (KSRTel) VALUES (?)", {kRepeater});
    CNoctalReportEntry reading = Reading("00123456", QDate(2024, 5, 10), "N");
    // Each of these flags set to 1 becomes the text "Low" and "Unscheduled" in the row.
    reading.RepeaterBatteryLow = 1;
    reading.RepeaterUnscheduled = 1;
    ASSERT_TRUE(db.AddGnetEntries({reading}));
    EXPECT_EQ(Text("SELECT KSRBatteryStatus FROM tSMSRepeaterInfoForTrainedEngineer"), "Low");
    EXPECT_EQ(Text("SELECT KSRGnetMsgType FROM tSMSRepeaterInfoForTrainedEngineer"), "Unscheduled");
    // This test sets neither the signal nor the time, so "71%" and 07:00 come from what Reading
    // fills in by default.
    EXPECT_EQ(Text("SELECT GsmNetworkSignalStrength FROM tSMSRepeaterInfoForTrainedEngineer"), "71%");
    EXPECT_EQ(Text("SELECT KSRGnetUpdateDate FROM tSMSRepeaterInfoForTrainedEngineer"), "2024-05-10 07:00:00");
}

// A VELMOR_OLD repeater's engineering row is left as inserted, so its message type stays NULL.
TEST_F(RepeaterReportsTest, OldRepeatersKeepTheirEngineeringRow)
{
    AddRepeater(kRepeater, "VELMOR_OLD");
    Sql("INSERT INTO tSMSRepeaterInfoForTrainedEngineer (KSRTel) VALUES (?)", {kRepeater});
    ASSERT_TRUE(db.AddGnetEntries({Reading("00123456", QDate(2024, 5, 10), "N")}));
    EXPECT_TRUE(Sql("SELECT KSRGnetMsgType FROM tSMSRepeaterInfoForTrainedEngineer").isNull());
}

// One report mixes two repeaters. Each entry must be matched to its own repeater's type and alarm
// settings rather than to the first entry's.
TEST_F(RepeaterReportsTest, EveryEntryOfAReportGetsTheColumnsOfItsOwnRepeater)
{
    // A VELMOR repeater with its low-GSM alarm on at 10 of 31 (32 percent),
    // and a RADIO-TECH one.
    AddRepeater(kRepeater, "VELMOR", "00001234");
    // The alarm row ties the VELMOR repeater's serial and number to a low-GSM threshold of '10'
    // with the alarm state on.
    Sql("INSERT INTO tSMSRepeaterAlarmConfig (KSRSerial, KSRTel, KSRLowGSMAlarmThreshold, KSRLowGSMAlarmState) "
        "VALUES ('00001234', ?, '10', 1)",
        {kRepeater});
    const QString radio = QStringLiteral("+34600000002");
    AddRepeater(radio, "RADIO-TECH", "00005678");
    QList<CNoctalReportEntry> entries;
    for (const QString& serial : {QStringLiteral("00000001"), QStringLiteral("00000002")}) {
        CNoctalReportEntry entry = Reading(serial, QDate(2024, 5, 10), "N");
        // 30% is below the 32 percent threshold given above, so both entries from the VELMOR
        // repeater raise the alarm.
        entry.RepeaterGsmSignal = "30%";
        entry.RfSignalPercent = 70;
        entries << entry;
    }
    // This overload names the RADIO-TECH repeater, so this entry takes that repeater's columns.
    CNoctalReportEntry other = Reading("00000003", QDate(2024, 5, 10), "N", 20, 10, radio);
    // The RADIO-TECH entry carries its RF signal in RfSignalTens, and the VELMOR entries carry it
    // in RfSignalPercent. Both are stored as text with a percent sign.
    other.RfSignalTens = 60;
    entries << other;
    ASSERT_TRUE(db.AddGnetEntries(entries));

    for (const QString& serial : {QStringLiteral("00000001"), QStringLiteral("00000002")}) {
        SCOPED_TRACE(serial.toStdString());
        const QString row = QStringLiteral(" FROM tNoctalHistory WHERE Serial = '%1'").arg(serial);
        EXPECT_EQ(Text("SELECT AlarmTriggered" + row), "Alarma Sendra");
        EXPECT_EQ(Text("SELECT KSRGSMSignalStrength" + row), "30%");
        EXPECT_EQ(Text("SELECT NoctalRFSignalStrength" + row), "70%");
        // Each alarm row links the logger's lettered serial to the repeater's serial and number,
        // with one row per alarmed entry.
        EXPECT_EQ(Count("tAlarmHistory", "NoctalSerialAlphabet = ? AND KSRSerial = '00001234' AND KSRTel = ?",
                        {serial + " (a)", kRepeater}),
                  1);
    }
    // With no alarm configuration and a RADIO-TECH repeater, both the alarm and the scheduled
    // columns stay NULL, and no alarm history is written.
    EXPECT_TRUE(Sql("SELECT AlarmTriggered FROM tNoctalHistory WHERE Serial = '00000003'").isNull());
    EXPECT_TRUE(Sql("SELECT IsScheduledorUnScheduled FROM tNoctalHistory WHERE Serial = '00000003'").isNull());
    EXPECT_EQ(Text("SELECT NoctalRFSignalStrength FROM tNoctalHistory WHERE Serial = '00000003'"), "60%");
    EXPECT_EQ(Count("tAlarmHistory", "KSRTel = ?", {radio}), 0);
}

// On the Sendra path the first report creates "123456 (a)", and the later ones must find that row
// instead of adding a logger each time.
TEST_F(RepeaterReportsTest, RepeaterDataReportFindsItsLoggerInsteadOfAddingOneEachTime)
{
    CNoctalReportEntry reading = Reading("123456", QDate(2024, 5, 10), "L");
    reading.SMSRepeaterTEL.clear();
    reading.AdditionalInformation = "Sendra debug";
    ASSERT_TRUE(db.AddSendraReportEntries({reading}));
    // Moves the first day's timestamp to 2024-05-11 01:01 local time. The two reports that follow
    // therefore add one new history day and then a duplicate that is skipped, for 2 rows in all.
    reading.DayDate[0] = QDateTime(QDate(2024, 5, 11), QTime(1, 1)).toSecsSinceEpoch();
    ASSERT_TRUE(db.AddSendraReportEntries({reading}));
    ASSERT_TRUE(db.AddSendraReportEntries({reading}));
    EXPECT_EQ(Count("tNoctal"), 1);
    EXPECT_EQ(Text("SELECT Serial_Alphabet FROM tNoctal"), "123456 (a)");
    EXPECT_EQ(Count("tNoctalHistory"), 2);
    // This path leaves the leak state alone.
    EXPECT_EQ(Sql("SELECT [Duration in Leak] FROM tNoctalLeakStateMonitor").toInt(), 0);
}

// With the automatic setting on, two reports from a repeater with no configuration lead to one GET
// CONFIG SMS to it, one row in tKSRAutoConfigMsgSentMonitor and one line in the sent log.
TEST_F(RepeaterReportsTest, AutomaticGetConfigGoesOnceToARepeaterWithoutConfiguration)
{
    app.m_bAutoSendGetConfig = 1;
    ASSERT_TRUE(db.AddGnetEntries({Reading("00123456", QDate(2024, 5, 10), "N")}));
    ASSERT_TRUE(db.AddGnetEntries({Reading("00123456", QDate(2024, 5, 11), "N")}));
    CModemExchange& exchange = app.GetIncomingExchange();
    ASSERT_EQ(exchange.GetThreadMessageCount(), 1);
    CThreadMessage request;
    // Takes the one queued message off the exchange, so its type, number and text can be checked.
    ASSERT_TRUE(exchange.GetThreadMessage(&request));
    EXPECT_EQ(request.m_Type, TM_SEND_TEXT_SMS);
    EXPECT_EQ(request.m_Number, kRepeater);
    EXPECT_EQ(request.m_Text, "GET CONFIG");
    EXPECT_EQ(Count("tKSRAutoConfigMsgSentMonitor", "SMSTelNumber = ?", {kRepeater}), 1);
    EXPECT_EQ(LogLines("sent").filter("GET CONFIG").size(), 1);
}

} // namespace

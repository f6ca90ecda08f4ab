// Storing what units and installers send: install, replace and delete
// requests, configuration and data reports, histograms, unrecognised SMS.
// The message objects are parsed from SMS as the modem delivers them.

#include "Core/Database/TavrinDatabase.h"
#include "Core/Reports/MessageType.h"

#include "Core/Database/HistogramData.h"
#include "Core/Database/KalvoInfo.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Reports/HistogramReport.h"
#include "Core/Reports/InstallerCommandReport.h"
#include "Core/Reports/KalvoConfigReport.h"
#include "Core/Reports/KalvoReport.h"
#include "Core/Reports/UnrecognisedReport.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/DatabaseFixture.h"
#include "Support/ReceivedSmsBuilders.h"

#include <array>

namespace {

// "+34600111222" as the PDU builder writes it, and another unit's number.
const QString kUnitSim = QStringLiteral("+34600111222");
// A second number that no unit has until a test installs one with it, used for senders that must
// be refused.
const QString kOtherSim = QStringLiteral("+34600999000");

// Strips the first character, the '+', so "+34600111222" becomes "34600111222", the sender form
// that ReceivedSms::Pdu is given.
QString Digits(const QString& sim)
{
    return sim.mid(1);
}

// Writes value as octets hex digits each, low byte first. For example, Hex(3650, 2) gives "42" for
// 3650 & 0xFF and then "0E" for 3650 >> 8 = 14, so the result is "420E".
QString Hex(quint32 value, int octets)
{
    QString hex;
    for (int i = 0; i < octets; ++i)
        hex += QStringLiteral("%1").arg((value >> (8 * i)) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

// One entry of a unit data report, written as 1 + 1 + 1 + 4 octets in field order.
struct Entry
{
    quint8 flags = 0;
    quint8 level = 0;
    quint8 spread = 0;
    // Seconds on the unit's clock. A value-initialised entry keeps 0, which the database skips
    // without logging, and a negative value is skipped and logged.
    qint32 time = 0;
};

// A unit data report: signal 21, unit battery 3650 mV, logger battery
// 3500 mV, the unit's clock at unitTime, and the entries given (the rest
// empty).
CKalvoReport DataReport(const QString& sim, const std::vector<Entry>& entries, qint32 unitTime = 1715680800)
{
    // The fixed head of the payload, followed by the status fields named above. Hex 15 is the
    // signal 21, and the batteries and the unit's time are written low byte first by Hex.
    QString data = QStringLiteral("01") + QStringLiteral("4E30303031323334") + QStringLiteral("00")
        + QStringLiteral("15") + Hex(3650, 2) + Hex(3500, 2) + Hex(static_cast<quint32>(unitTime), 4);
    // Pads with empty entries up to CKalvoReport::EntryCount, so every payload has the full length
    // the parser reads.
    for (int i = 0; i < CKalvoReport::EntryCount; ++i) {
        const Entry entry = i < static_cast<int>(entries.size()) ? entries[i] : Entry();
        data +=
            Hex(entry.flags, 1) + Hex(entry.level, 1) + Hex(entry.spread, 1) + Hex(static_cast<quint32>(entry.time), 4);
    }
    // Goes through a real PDU so the report is parsed as the modem would deliver it. ExtractData
    // must succeed, and the SMS's type is passed on to the report.
    const CIncomingSms sms = ReceivedSms::FromPdu(ReceivedSms::Pdu(data, Digits(sim)));
    CKalvoReport report;
    EXPECT_TRUE(report.ExtractData(&sms));
    report.SetType(sms.GetType());
    return report;
}

// Builds a histogram SMS whose first octet depends on type. The time is written low byte first and
// then followed by the bins exactly as given.
CHistogramReport Histogram(const QString& sim, int type, qint32 time, const QString& bins)
{
    const QString kind = type == MT_HISTOGRAM_LH ? QStringLiteral("33") : QStringLiteral("32");
    const QString data =
        kind + QStringLiteral("3837363534333231") + Hex(static_cast<quint32>(time), 4) + QStringLiteral("0300") + bins;
    const CIncomingSms sms = ReceivedSms::FromPdu(ReceivedSms::Pdu(data, Digits(sim)));
    CHistogramReport report;
    EXPECT_TRUE(report.ExtractData(&sms));
    // Sets the caller's type rather than the SMS's, so the test decides whether the histogram is
    // LH or RH.
    report.SetType(type);
    return report;
}

// Parses any text-SMS report type from body as sent by sender. A failed parse prints the body that
// was refused.
template <class Report>
Report TextReport(const QString& body, const QString& sender)
{
    const CIncomingSms sms = ReceivedSms::Text(body, sender);
    Report report;
    EXPECT_TRUE(report.ExtractData(&sms)) << qPrintable(body);
    report.SetType(sms.GetType());
    return report;
}

// An install request (INS) for the fixed logger 12345678, with DMA Centro unless another is given.
CInstallerCommandReport Install(const QString& location, const QString& unit, const QString& sim,
                                const QString& dma = QStringLiteral("Centro"))
{
    return TextReport<CInstallerCommandReport>(
        QStringLiteral("LOGGER:12345678 UNIT:%1 INS:+34699000111 DMA:%2 loc:%3").arg(unit, dma, location), sim);
}

// The same request with REP, which asks to replace the unit at location. Its DMA is Sur.
CInstallerCommandReport Replace(const QString& location, const QString& unit, const QString& sim)
{
    return TextReport<CInstallerCommandReport>(
        QStringLiteral("LOGGER:12345678 UNIT:%1 REP:+34699000111 DMA:Sur loc:%2").arg(unit, location), sim);
}

// The same request with DEL, which asks to remove the unit at location.
CInstallerCommandReport Delete(const QString& location, const QString& unit, const QString& sim)
{
    return TextReport<CInstallerCommandReport>(
        QStringLiteral("LOGGER:12345678 UNIT:%1 DEL:+34699000111 DMA:Sur loc:%2").arg(unit, location), sim);
}

class ReportsTest : public DatabaseFixture
{
protected:
    // The location is bound as a parameter, while the column name is pasted into the SQL. The
    // result is NULL when the column is NULL.
    QVariant Column(const QString& location, const QString& column)
    {
        return Sql(QStringLiteral("SELECT %1 FROM tKalvo WHERE LocationRef = ?").arg(column), {location});
    }

    void InstallUnit(const QString& location, const QString& unit, const QString& sim)
    {
        const CInstallerCommandReport request = Install(location, unit, sim);
        // ASSERT_TRUE here returns only from this helper, so the calling test goes on even if the
        // install fails.
        ASSERT_TRUE(db.InstallNewUnit(&request)) << db.GetLastErrorId();
    }
};

// Besides the request's own fields, a new unit gets MON at 00:00:00, an AckMode of 1, and host and
// unit dates taken from the fixture's clock of 2024-05-14 12:00.
TEST_F(ReportsTest, InstallsANewUnitWithItsDefaults)
{
    const CInstallerCommandReport request = Install(QStringLiteral("L-12"), QStringLiteral("87654321"), kUnitSim);
    ASSERT_TRUE(db.InstallNewUnit(&request));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_NO_ERROR);

    CKalvoInfo unit(QStringLiteral("L-12"));
    ASSERT_TRUE(db.GetUnitDetails(unit));
    EXPECT_EQ(unit.m_DMA, QStringLiteral("Centro"));
    EXPECT_EQ(unit.m_SerialNumber, QStringLiteral("87654321"));
    EXPECT_EQ(unit.m_SIMNumber, kUnitSim);
    EXPECT_EQ(unit.m_NoctalSerial, QStringLiteral("12345678"));
    EXPECT_EQ(unit.m_ReportDay, QStringLiteral("MON"));
    EXPECT_EQ(unit.m_ReportTime, QStringLiteral("00:00:00"));
    EXPECT_EQ(unit.m_AckMode, 1);
    EXPECT_FALSE(unit.m_Dormant);
    EXPECT_EQ(unit.m_HostReportDate, QStringLiteral("05/14/24"));
    EXPECT_EQ(unit.m_HostReportTime, QStringLiteral("12:00:00"));
    EXPECT_EQ(unit.m_UnitReportDate, QStringLiteral("05/14/24"));
    // Tavr1 is not set by an install and stays NULL.
    EXPECT_TRUE(Column(QStringLiteral("L-12"), QStringLiteral("Tavr1")).isNull());
    // The network stamp's two-digit year takes the host's century.
    EXPECT_EQ(Column(QStringLiteral("L-12"), QStringLiteral("LastReportNetworkTimestamp")).toString(),
              QStringLiteral("2007-10-25 10:15:30"));
    // A time-only value is stored on the 1899-12-30 base date.
    EXPECT_EQ(Column(QStringLiteral("L-12"), QStringLiteral("ReportTime")).toString(),
              QStringLiteral("1899-12-30 00:00:00"));
}

TEST_F(ReportsTest, InstallingFollowsTheFreeSerialAndFreeSimRules)
{
    InstallUnit(QStringLiteral("A"), QStringLiteral("111"), kUnitSim);
    // Each request differs from unit A in one field only, so each is refused for that field with
    // its own error id.
    const struct
    {
        CInstallerCommandReport request;
        int error;
    } refused[] = {
        {Install(QStringLiteral("A"), QStringLiteral("999"), kOtherSim), IDS_LOCATION_IN_USE},
        {Install(QStringLiteral("B"), QStringLiteral("111"), kOtherSim), IDS_SERIAL_IN_USE},
        {Install(QStringLiteral("B"), QStringLiteral("222"), kUnitSim), IDS_SIM_IN_USE},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(db.InstallNewUnit(&c.request));
        EXPECT_EQ(db.GetLastErrorId(), c.error);
    }
    EXPECT_EQ(Count(QStringLiteral("tKalvo")), 1);
    // A null request is refused with IDS_DB_BAD_PARAMETER rather than dereferenced.
    EXPECT_FALSE(db.InstallNewUnit(nullptr));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);

    // A dormant unit's location stays taken; its serial and SIM are free.
    ASSERT_TRUE(db.SetUnitDormant(QStringLiteral("A")));
    const CInstallerCommandReport again = Install(QStringLiteral("A"), QStringLiteral("333"), kOtherSim);
    EXPECT_FALSE(db.InstallNewUnit(&again));
    EXPECT_EQ(db.GetLastErrorId(), IDS_LOCATION_IN_USE);
    // B may take serial 111 and kUnitSim now that A is dormant. A's row stays, so there are two
    // rows.
    InstallUnit(QStringLiteral("B"), QStringLiteral("111"), kUnitSim);
    EXPECT_EQ(Count(QStringLiteral("tKalvo")), 2);
}

// "DMA:" with nothing after it parses to an empty sector. The unit is stored with DMA NULL and
// counted when an empty QString is asked for.
TEST_F(ReportsTest, AnInstallWithoutDmaStoresNoneAndCountsAmongTheUnitsWithoutDma)
{
    const CInstallerCommandReport request = TextReport<CInstallerCommandReport>(
        QStringLiteral("LOGGER:1 UNIT:2 INS:+34699000111 DMA: loc:NODMA"), kUnitSim);
    ASSERT_TRUE(request.GetSector().isEmpty());
    ASSERT_TRUE(db.InstallNewUnit(&request));
    EXPECT_TRUE(Column(QStringLiteral("NODMA"), QStringLiteral("DMA")).isNull());
    int count = 0;
    ASSERT_TRUE(db.GetUnitCountInDMA(QString(), count));
    EXPECT_EQ(count, 1);
}

// A replace gives the location a new serial and SIM and wakes it up. It keeps Tavr1, Tavr2 and the
// user fields but clears Notes and the logger serial.
TEST_F(ReportsTest, ReplacingGivesTheLocationANewUnitAndKeepsItsOwnFields)
{
    InstallUnit(QStringLiteral("A"), QStringLiteral("111"), kUnitSim);
    Sql(QStringLiteral(
        "UPDATE tKalvo SET Tavr1 = '+1', Tavr2 = '+2', UserField2 = 'kept', Notes = 'old', Dormant = 1"));

    const CInstallerCommandReport request = Replace(QStringLiteral("A"), QStringLiteral("222"), kOtherSim);
    ASSERT_TRUE(db.ReplaceUnit(&request));
    CKalvoInfo unit(QStringLiteral("A"));
    ASSERT_TRUE(db.GetUnitDetails(unit));
    EXPECT_FALSE(unit.m_Dormant);
    EXPECT_EQ(unit.m_SerialNumber, QStringLiteral("222"));
    EXPECT_EQ(unit.m_SIMNumber, kOtherSim);
    EXPECT_TRUE(unit.m_Notes.isEmpty());
    EXPECT_TRUE(unit.m_NoctalSerial.isEmpty());
    EXPECT_EQ(unit.m_Tavr1, QStringLiteral("+1"));
    EXPECT_EQ(unit.m_Tavr2, QStringLiteral("+2"));
    // m_UserField[1] holds the UserField2 column.
    EXPECT_EQ(unit.m_UserField[1], QStringLiteral("kept"));
    EXPECT_EQ(unit.m_AckMode, 0);
    // The last-report date is reset to the Unix epoch, so the new unit starts with no report.
    EXPECT_EQ(Column(QStringLiteral("A"), QStringLiteral("LastReportDateKalvo")).toString(),
              QStringLiteral("1970-01-01 00:00:00"));

    // A location with no unit cannot be replaced, and the refusal sets IDS_LOCATION_NOT_ACTIVE.
    const CInstallerCommandReport unknown = Replace(QStringLiteral("Z"), QStringLiteral("222"), kOtherSim);
    EXPECT_FALSE(db.ReplaceUnit(&unknown));
    EXPECT_EQ(db.GetLastErrorId(), IDS_LOCATION_NOT_ACTIVE);
}

// A delete only sets Dormant to 1. The row stays, and its serial becomes free for a new install.
TEST_F(ReportsTest, ADeleteRequestMakesTheLocationDormantAndKeepsItsRow)
{
    InstallUnit(QStringLiteral("A"), QStringLiteral("111"), kUnitSim);
    const CInstallerCommandReport request = Delete(QStringLiteral("A"), QStringLiteral("111"), kUnitSim);
    ASSERT_TRUE(db.RemoveUnit(&request));
    EXPECT_EQ(Column(QStringLiteral("A"), QStringLiteral("Dormant")).toInt(), 1);
    EXPECT_TRUE(db.IsSerialFree(QStringLiteral("111")));

    const CInstallerCommandReport unknown = Delete(QStringLiteral("Z"), QStringLiteral("111"), kUnitSim);
    EXPECT_FALSE(db.RemoveUnit(&unknown));
    EXPECT_EQ(db.GetLastErrorId(), IDS_LOCATION_NOT_ACTIVE);
}

// A configuration report must come from the SIM of the unit whose serial it names, and only then
// does it overwrite that unit's settings.
TEST_F(ReportsTest, StoresAUnitsConfigurationReport)
{
    InstallUnit(QStringLiteral("A"), QStringLiteral("87654321"), kUnitSim);
    const CKalvoConfigReport report = TextReport<CKalvoConfigReport>(
        QStringLiteral("LOGGER:12345678 UNIT:87654321 DAY:WED TIME:06:30 RETRY-CNT:3 RETRY-HRS:12 ACK-MODE:SMS "
                       "TV1:+34600111000 TV2:+34600222000"),
        kUnitSim);
    ASSERT_TRUE(db.UpdateUnitConfiguration(&report));
    CKalvoInfo unit(QStringLiteral("A"));
    ASSERT_TRUE(db.GetUnitDetails(unit));
    EXPECT_EQ(unit.m_ReportDay, QStringLiteral("WED"));
    EXPECT_EQ(unit.m_ReportTime, QStringLiteral("06:30:00"));
    EXPECT_EQ(unit.m_RetryCount, 3);
    EXPECT_EQ(unit.m_RetryHours, 12);
    // ACK-MODE:SMS is held as 0 in the unit's details and stored as the delivery-report text in
    // the AckMode column.
    EXPECT_EQ(unit.m_AckMode, 0);
    EXPECT_EQ(Column(QStringLiteral("A"), QStringLiteral("AckMode")).toString(),
              StringTable::Text(IDS_ACK_MODE_DELIVERY_REPORT));
    EXPECT_EQ(unit.m_Tavr1, QStringLiteral("+34600111000"));
    EXPECT_EQ(unit.m_Tavr2, QStringLiteral("+34600222000"));

    const CKalvoConfigReport stranger = TextReport<CKalvoConfigReport>(
        QStringLiteral("LOGGER:1 UNIT:999 DAY:WED TIME:06:30 RETRY-CNT:3 RETRY-HRS:12 ACK-MODE:HOST TV1:1 TV2:2"),
        kUnitSim);
    // Serial 999 has no unit, so the report is refused with IDS_SERIAL_NOT_FOUND.
    EXPECT_FALSE(db.UpdateUnitConfiguration(&stranger));
    EXPECT_EQ(db.GetLastErrorId(), IDS_SERIAL_NOT_FOUND);

    // The unit's serial from another SIM, or from the SIM of another unit, changes nothing.
    InstallUnit(QStringLiteral("B"), QStringLiteral("55555555"), QStringLiteral("+34600000999"));
    // The first sender is an unknown SIM and the second is unit B's SIM. In both cases A's
    // settings must stay as the earlier report left them.
    for (const QString& sender : {QStringLiteral("+34999999999"), QStringLiteral("+34600000999")}) {
        SCOPED_TRACE(sender.toStdString());
        const CKalvoConfigReport forged = TextReport<CKalvoConfigReport>(
            QStringLiteral("LOGGER:12345678 UNIT:87654321 DAY:FRI TIME:07:00 RETRY-CNT:1 RETRY-HRS:2 ACK-MODE:SMS "
                           "TV1:+34999999999 TV2:off"),
            sender);
        EXPECT_FALSE(db.UpdateUnitConfiguration(&forged));
        // Reuses unit A's details object, reloading it to show that nothing changed.
        ASSERT_TRUE(db.GetUnitDetails(unit));
        EXPECT_EQ(unit.m_Tavr1, QStringLiteral("+34600111000"));
        EXPECT_EQ(unit.m_ReportDay, QStringLiteral("WED"));
    }
}

TEST_F(ReportsTest, ADataReportStoresItsEntriesAndTheUnitsStatus)
{
    InstallUnit(QStringLiteral("A"), QStringLiteral("111"), kUnitSim);
    // 2024-05-10 03:00:00 and the two days before, by the unit's clock.
    const qint32 day = 1715310000;
    // Three entries on three consecutive days, with the unit's clock one hour after the newest
    // entry.
    const CKalvoReport report = DataReport(
        kUnitSim, {{0x93, 40, 6, day}, {0x00, 30, 5, day - 86400}, {0xFE, 20, 4, day - 2 * 86400}}, day + 3600);
    ASSERT_TRUE(db.AddReport(&report));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_NO_ERROR);

    std::unique_ptr<Recordset> history;
    ASSERT_TRUE(db.GetLocationHistory(QStringLiteral("A"), history));
    // The rows are checked in order, newest first: index 1 is the status, 2 the date, 3 the level
    // and 4 the spread.
    ASSERT_EQ(history->RowCount(), 3);
    EXPECT_EQ(history->Text(1), QStringLiteral("Leak"));
    EXPECT_EQ(history->Value(2).toString(), QStringLiteral("2024-05-10 03:00:00"));
    EXPECT_EQ(history->Int(3), 40);
    EXPECT_EQ(history->Int(4), 6);
    history->MoveNext();
    EXPECT_EQ(history->Text(1), QStringLiteral("No Leak"));
    history->MoveNext();
    EXPECT_EQ(history->Text(1), QStringLiteral("No Leak")); // 0xFE: bit 0 clear

    CKalvoInfo unit(QStringLiteral("A"));
    ASSERT_TRUE(db.GetUnitDetails(unit));
    // The first entry's flags of 0x93 set all three status flags.
    EXPECT_TRUE(unit.m_ReportingLocked);
    EXPECT_TRUE(unit.m_LoggerConnected);
    EXPECT_TRUE(unit.m_ChangedState);
    EXPECT_EQ(unit.m_GSMSignal, 21);
    // Millivolts become volts: 3650 mV is 3.65 and 3500 mV is 3.5.
    EXPECT_FLOAT_EQ(unit.m_KalvoBattery, 3.65f);
    EXPECT_FLOAT_EQ(unit.m_NoctalBattery, 3.5f);
    EXPECT_EQ(unit.m_UnitReportDate, QStringLiteral("05/10/24"));
    // The unit's clock was day + 3600, one hour after 03:00, which gives 04:00:00. The host time
    // comes from the fixture's clock.
    EXPECT_EQ(unit.m_UnitReportTime, QStringLiteral("04:00:00"));
    EXPECT_EQ(unit.m_HostReportTime, QStringLiteral("12:00:00"));

    // Flags 0 in the first entry clear all three; the known days add nothing.
    const CKalvoReport quiet = DataReport(kUnitSim, {{0x00, 40, 6, day}});
    // The single entry with flags 0 falls on a day already stored, so it changes only the status
    // flags.
    ASSERT_TRUE(db.AddReport(&quiet));
    ASSERT_TRUE(db.GetUnitDetails(unit));
    EXPECT_FALSE(unit.m_ReportingLocked);
    EXPECT_FALSE(unit.m_LoggerConnected);
    EXPECT_FALSE(unit.m_ChangedState);
    EXPECT_EQ(Count(QStringLiteral("tHistory")), 3);
}

// An entry is stored once per location and timestamp, however often a report repeats it.
TEST_F(ReportsTest, TheSameReportTwiceAddsNoSecondHistoryRow)
{
    InstallUnit(QStringLiteral("A"), QStringLiteral("111"), kUnitSim);
    std::vector<Entry> entries;
    // Fills every entry with daily timestamps going back from the same day, so all 14 are stored
    // the first time and none the second.
    for (int i = 0; i < CKalvoReport::EntryCount; ++i)
        entries.push_back({static_cast<quint8>(i % 2), static_cast<quint8>(10 + i), 3, 1715310000 - i * 86400});
    const CKalvoReport report = DataReport(kUnitSim, entries);
    ASSERT_TRUE(db.AddReport(&report));
    ASSERT_TRUE(db.AddReport(&report));
    EXPECT_EQ(Count(QStringLiteral("tHistory")), 14);

    // An overlapping report adds only its new day.
    std::vector<Entry> later(entries.begin(), entries.end() - 1);
    // Shifts the window one day forward: 13 days are already known and one is new, so the count
    // goes from 14 to 15.
    later.insert(later.begin(), Entry{1, 50, 2, 1715310000 + 86400});
    const CKalvoReport next = DataReport(kUnitSim, later);
    ASSERT_TRUE(db.AddReport(&next));
    EXPECT_EQ(Count(QStringLiteral("tHistory")), 15);
}

// Entries with time 0 are skipped silently, while a negative time is skipped and written to
// ErrorLog.log.
TEST_F(ReportsTest, EmptyAndNegativeEntriesAreSkippedAndNegativeOnesLogged)
{
    InstallUnit(QStringLiteral("A"), QStringLiteral("111"), kUnitSim);
    const CKalvoReport empty = DataReport(kUnitSim, {});
    ASSERT_TRUE(db.AddReport(&empty));
    EXPECT_EQ(Count(QStringLiteral("tHistory")), 0);
    EXPECT_TRUE(ReadLog(QStringLiteral("ErrorLog.log")).isEmpty());

    const CKalvoReport report = DataReport(kUnitSim, {{1, 10, 1, 1715310000}, {1, 10, 1, -2}, {1, 10, 1, 1715223600}});
    ASSERT_TRUE(db.AddReport(&report));
    EXPECT_EQ(Count(QStringLiteral("tHistory")), 2);
    // The log shows -2 as its 32-bit unsigned pattern 0xFFFFFFFE, with the location and the
    // entry's index 1. The two valid entries on either side are stored.
    EXPECT_TRUE(ReadLog(QStringLiteral("ErrorLog.log"))
                    .contains(QStringLiteral(
                        "|TVDB|AddReportEntries|Report timestamp < 0|A - Timestamp: 0xFFFFFFFE, Index: 1\r\n")));
}

// A data report is stored only when exactly one unit that is not dormant has the sender's SIM.
TEST_F(ReportsTest, ReportsOfUnknownOrSharedSimsStoreNothing)
{
    const CKalvoReport report = DataReport(kUnitSim, {{1, 10, 1, 1715310000}});
    EXPECT_FALSE(db.AddReport(&report));
    EXPECT_EQ(db.GetLastErrorId(), IDS_SIM_NOT_ACTIVE);

    // Two rows share the SIM, so the sender is ambiguous and nothing is written, not even the
    // last-report date.
    Sql(QStringLiteral("INSERT INTO tKalvo (LocationRef, SerialNumber, SIMNumber) VALUES ('A', '1', ?), ('B', '2', ?)"),
        {kUnitSim, kUnitSim});
    EXPECT_FALSE(db.AddReport(&report));
    EXPECT_EQ(db.GetLastErrorId(), IDS_SIM_NOT_UNIQUE);
    EXPECT_EQ(Count(QStringLiteral("tHistory")), 0);
    EXPECT_TRUE(Column(QStringLiteral("A"), QStringLiteral("LastReportDateTavrin")).isNull());

    // A dormant unit's SIM is not found.
    Sql(QStringLiteral("UPDATE tKalvo SET Dormant = 1"));
    EXPECT_FALSE(db.AddReport(&report));
    EXPECT_EQ(db.GetLastErrorId(), IDS_SIM_NOT_ACTIVE);
    EXPECT_FALSE(db.AddReport(nullptr));
    EXPECT_EQ(db.GetLastErrorId(), IDS_DB_BAD_PARAMETER);
}

// Bins are 100 two-hex-digit values i * 2, so bin 99 is 198. The RH copy is in upper case and must
// parse to the same values.
TEST_F(ReportsTest, StoresHistogramsByTypeAndReadsThemBack)
{
    InstallUnit(QStringLiteral("A"), QStringLiteral("111"), kUnitSim);
    QString bins;
    for (int i = 0; i < 100; ++i)
        bins += QStringLiteral("%1").arg(i * 2, 2, 16, QLatin1Char('0'));
    const qint32 when = 1715680800;
    const CHistogramReport left = Histogram(kUnitSim, MT_HISTOGRAM_LH, when, bins);
    const CHistogramReport right = Histogram(kUnitSim, MT_HISTOGRAM_RH, when + 60, bins.toUpper());
    ASSERT_TRUE(db.AddHistogram(&left));
    ASSERT_TRUE(db.AddHistogram(&right));

    int count = 0;
    std::unique_ptr<Recordset> rows;
    ASSERT_TRUE(db.GetLocationHistograms(QStringLiteral("A"), count, rows));
    ASSERT_EQ(count, 2);
    // The test expects the RH histogram, 60 seconds newer, to be listed first.
    const int rightId = rows->Int(0);
    rows->MoveNext();
    const int leftId = rows->Int(0);

    CHistogramData data;
    ASSERT_TRUE(db.GetHistogram(leftId, &data));
    // LH reads back as type 0 and RH as type 1, while the table stores RH as the text "RH".
    EXPECT_EQ(data.GetType(), 0);
    EXPECT_EQ(data.GetDateTime(), when);
    EXPECT_EQ(data.GetScale(), 3);
    EXPECT_EQ(data.GetBin(99), 198);
    ASSERT_TRUE(db.GetHistogram(rightId, &data));
    EXPECT_EQ(data.GetType(), 1);
    EXPECT_EQ(data.GetBin(99), 198);
    EXPECT_EQ(Sql(QStringLiteral("SELECT Type FROM tHistogram WHERE ID = ?"), {rightId}).toString(),
              QStringLiteral("RH"));

    // A histogram from a SIM with no unit is refused and adds no row.
    const CHistogramReport stranger = Histogram(kOtherSim, MT_HISTOGRAM_RH, when, bins);
    EXPECT_FALSE(db.AddHistogram(&stranger));
    EXPECT_EQ(db.GetLastErrorId(), IDS_SIM_NOT_ACTIVE);
    EXPECT_EQ(Count(QStringLiteral("tHistogram")), 2);
}

// Only the queued commands of the reporting unit's location are listed, picked by the report's
// sender SIM.
TEST_F(ReportsTest, ListsTheQueuedCommandsOfTheReportingUnit)
{
    InstallUnit(QStringLiteral("A"), QStringLiteral("111"), kUnitSim);
    ASSERT_TRUE(db.AddOutgoingMessage(QStringLiteral("A"), kUnitSim, QStringLiteral("kcmd:lock")));
    ASSERT_TRUE(db.AddOutgoingMessage(QStringLiteral("B"), kOtherSim, QStringLiteral("kcmd:free")));
    const CKalvoReport report = DataReport(kUnitSim, {});
    std::unique_ptr<Recordset> rows;
    ASSERT_TRUE(db.GetLocationOutgoingMessages(&report, rows));
    ASSERT_EQ(rows->RowCount(), 1);
    // Column 3 is the command text.
    EXPECT_EQ(rows->Text(3), QStringLiteral("kcmd:lock"));

    const CKalvoReport stranger = DataReport(kOtherSim, {});
    std::unique_ptr<Recordset> none;
    // For an unknown SIM the call fails and leaves the recordset pointer empty.
    EXPECT_FALSE(db.GetLocationOutgoingMessages(&stranger, none));
    EXPECT_EQ(db.GetLastErrorId(), IDS_SIM_NOT_ACTIVE);
    EXPECT_FALSE(none);
}

// A message that no parser recognised is stored in both tables, dated by the fixture's clock.
TEST_F(ReportsTest, AnUnrecognisedMessageIsStoredTwiceAndTheViewsAreTold)
{
    CTavrinDoc document(Services());
    QList<int> hints;
    // Records every update as a pair of hint and kind, with -1 when there is no object.
    QObject::connect(&document, &CTavrinDoc::ViewsUpdated, [&](QObject*, int hint, CUpdateHint* object) {
        hints << hint << (object ? object->GetKind() : -1);
    });
    const CIncomingSms sms = ReceivedSms::Text(QStringLiteral("hola que tal"), kOtherSim);
    CUnrecognisedReport message;
    ASSERT_TRUE(message.ExtractData(&sms));

    ASSERT_TRUE(document.AddUnrecognisedMessage(&message));
    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages"), QStringLiteral("SIM = ? AND Message = 'hola que tal'"),
                    {kOtherSim}),
              1);
    EXPECT_EQ(
        Count(QStringLiteral("tIncomingMessage"), QStringLiteral("SIM = ? AND Message = 'hola que tal'"), {kOtherSim}),
        1);
    EXPECT_EQ(Sql(QStringLiteral("SELECT DateTime FROM tUnrecognisedMessages")).toString(),
              QStringLiteral("2024-05-14 12:00:00"));
    // Exactly one update must arrive, telling the received folder that incoming messages changed.
    EXPECT_EQ(hints, (QList<int>{HINT_INCOMING_CHANGED, DisplayKind::ReceivedFolder}));
}

} // namespace

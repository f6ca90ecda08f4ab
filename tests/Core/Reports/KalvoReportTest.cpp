/*
 * Checks how CKalvoReport decodes a binary unit report carried as hexadecimal PDU user data.
 * ReportHex and Entries build the user data, a 38-character header followed by fourteen 7-octet
 * entries, 234 characters in all. Each test wraps the text with ReceivedSms::Pdu and FromPdu,
 * calls ExtractData on the resulting SMS, and reads the header getters and GetEntry. Multi-octet
 * fields are written low octet first, so each expected value is its octets reversed.
 */
#include "Core/Reports/KalvoReport.h"

#include "Core/Reports/MessageType.h"
#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"

namespace {

class KalvoReportTest : public ParsingTest
{ };

// Kind 01, serial "12345678", ack 05, signal 17, unit battery 0x0E2C (3628 mV),
// logger battery 0x0DAC, unit time 0x01000000, then 14 entries.
QString ReportHex(const QString& entries)
{
    // Unit battery "2C0E" read low octet first is 0x0E2C = 3628, and unit time "00000001" becomes
    // 0x01000000 = 16777216, as the first test expects.
    return QStringLiteral("01") + QStringLiteral("3132333435363738") + QStringLiteral("05") + QStringLiteral("11")
        + QStringLiteral("2C0E") + QStringLiteral("AC0D") + QStringLiteral("00000001") + entries;
}

QString Entries()
{
    // Entry 0: flags 0x91, level 200, spread 10, time 0x4711B1C0 (low octet first).
    QString entries = QStringLiteral("91C80AC0B11147");
    // Entries 1 to 12 are all zero, so each must equal a default-constructed entry; fourteen
    // entries of 14 characters give 196 characters.
    for (int i = 1; i < 13; ++i)
        entries += QStringLiteral("00000000000000");
    // Entry 13: leak, level 255, spread 0, time 1.
    entries += QStringLiteral("01FF0001000000");
    return entries;
}

TEST_F(KalvoReportTest, ReadsHeaderAndEntriesLowOctetFirst)
{
    const CIncomingSms sms = ReceivedSms::FromPdu(ReceivedSms::Pdu(ReportHex(Entries())));
    // Type 4 is the code the factory maps to CKalvoReport, so classification picked the unit
    // report from the first octet "01".
    ASSERT_EQ(sms.GetType(), 4);
    CKalvoReport report;
    ASSERT_TRUE(report.ExtractData(&sms));
    EXPECT_EQ(report.GetLoggerSerial(), QStringLiteral("12345678"));
    EXPECT_EQ(report.GetAckRequest(), 5);
    EXPECT_EQ(report.GetSignalLevel(), 0x11);
    EXPECT_EQ(report.GetUnitBattery(), 3628);
    EXPECT_EQ(report.GetLoggerBattery(), 0x0DAC);
    EXPECT_EQ(report.GetUnitTimeStamp(), 16777216);
    EXPECT_EQ(report.GetSender(), QStringLiteral("+34600111222"));
    // Sender, timestamp and raw body are taken from the SMS itself rather than decoded from the
    // user data.
    EXPECT_EQ(report.GetTimeStamp(), sms.GetTimeStamp());
    EXPECT_EQ(report.GetRawText(), sms.GetBody());

    CKalvoReportEntry entry;
    ASSERT_TRUE(report.GetEntry(0, entry));
    EXPECT_EQ(entry, (CKalvoReportEntry{0x91, 200, 10, 0x4711B1C0}));
    ASSERT_TRUE(report.GetEntry(5, entry));
    EXPECT_EQ(entry, CKalvoReportEntry());
    ASSERT_TRUE(report.GetEntry(13, entry));
    EXPECT_EQ(entry, (CKalvoReportEntry{0x01, 255, 0, 1}));

    entry = CKalvoReportEntry{7, 7, 7, 7};
    // Index 14 is one past the last entry and -1 is below the first; both return false and must
    // leave the target untouched, which the sentinel 7s show.
    EXPECT_FALSE(report.GetEntry(14, entry));
    EXPECT_FALSE(report.GetEntry(-1, entry));
    EXPECT_EQ(entry, (CKalvoReportEntry{7, 7, 7, 7}));
}

TEST_F(KalvoReportTest, LowerCaseHexGivesTheSameBytesAndSerialTakesAnyByte)
{
    QString hex = ReportHex(Entries());
    // Characters 2 to 17 hold the serial's eight octets; putting 0x00 and 0xFF among them checks
    // that each octet becomes exactly one character, with none dropped and no stop at the zero.
    hex.replace(2, 16, QStringLiteral("00ff7a2030313233"));
    const CIncomingSms upper = ReceivedSms::FromPdu(ReceivedSms::Pdu(hex.toUpper()));
    // The same bytes written in upper and lower case hex must decode to identical fields.
    const CIncomingSms lower = ReceivedSms::FromPdu(ReceivedSms::Pdu(hex.toLower()));
    CKalvoReport a;
    CKalvoReport b;
    ASSERT_TRUE(a.ExtractData(&upper));
    ASSERT_TRUE(b.ExtractData(&lower));
    EXPECT_EQ(a.GetLoggerSerial().size(), 8);
    EXPECT_EQ(a.GetLoggerSerial(), b.GetLoggerSerial());
    EXPECT_EQ(a.GetLoggerSerial()[1], QChar(0xFF));
    EXPECT_EQ(a.GetUnitBattery(), b.GetUnitBattery());
    CKalvoReportEntry ea;
    CKalvoReportEntry eb;
    a.GetEntry(0, ea);
    b.GetEntry(0, eb);
    EXPECT_EQ(ea, eb);
}

TEST_F(KalvoReportTest, ShortUserDataIsRejectedAndLongerIsCut)
{
    const QString whole = ReportHex(Entries());
    // The built user data is exactly the length the class requires, so dropping two characters
    // removes one octet and appending "FFFF" adds two.
    ASSERT_EQ(whole.size(), CKalvoReport::ReportHexLength);
    const CIncomingSms shortSms = ReceivedSms::FromPdu(ReceivedSms::Pdu(whole.left(whole.size() - 2)));
    CKalvoReport rejected;
    EXPECT_FALSE(rejected.ExtractData(&shortSms));
    // A rejected report keeps its default unit battery of 0 yet still records the raw body.
    EXPECT_EQ(rejected.GetUnitBattery(), 0);
    EXPECT_EQ(rejected.GetRawText(), shortSms.GetBody());

    const CIncomingSms longSms = ReceivedSms::FromPdu(ReceivedSms::Pdu(whole + QStringLiteral("FFFF")));
    CKalvoReport report;
    EXPECT_TRUE(report.ExtractData(&longSms));
    CKalvoReportEntry entry;
    report.GetEntry(13, entry);
    // Octets beyond the required length are ignored, so the last entry still decodes as built.
    EXPECT_EQ(entry, (CKalvoReportEntry{0x01, 255, 0, 1}));

    EXPECT_FALSE(report.ExtractData(nullptr));
}

TEST_F(KalvoReportTest, CopyKeepsBaseAndEntries)
{
    const CIncomingSms sms = ReceivedSms::FromPdu(ReceivedSms::Pdu(ReportHex(Entries())));
    CKalvoReport report;
    // The type is set by hand because a new report starts as type 7; the copy must carry the base
    // fields as well as the decoded entries.
    report.SetType(MT_KALVO_REPORT);
    ASSERT_TRUE(report.ExtractData(&sms));
    CKalvoReport copy;
    copy = report;
    EXPECT_EQ(copy.GetType(), 4);
    EXPECT_EQ(copy.GetLoggerSerial(), report.GetLoggerSerial());
    EXPECT_EQ(copy.GetSender(), report.GetSender());
    EXPECT_EQ(copy.GetRawText(), report.GetRawText());
    EXPECT_EQ(copy.GetUnitTimeStamp(), report.GetUnitTimeStamp());
    CKalvoReportEntry a;
    CKalvoReportEntry b;
    report.GetEntry(13, a);
    copy.GetEntry(13, b);
    EXPECT_EQ(a, b);
}

} // namespace

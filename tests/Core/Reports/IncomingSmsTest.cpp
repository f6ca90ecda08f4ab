#include "Core/Reports/HexPairToByte.h"
#include "Core/Reports/IncomingSms.h"

#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"

namespace {

class IncomingSmsTest : public ParsingTest
{ };

SmsTimeStamp Stamp(int year, int month, int day, int hour, int minute, int second, int zone)
{
    SmsTimeStamp stamp;
    stamp.Time.wYear = static_cast<quint16>(year);
    stamp.Time.wMonth = static_cast<quint16>(month);
    stamp.Time.wDay = static_cast<quint16>(day);
    stamp.Time.wHour = static_cast<quint16>(hour);
    stamp.Time.wMinute = static_cast<quint16>(minute);
    stamp.Time.wSecond = static_cast<quint16>(second);
    stamp.TimeZone = zone;
    return stamp;
}

struct HeaderCase
{
    const char* header;
    const char* status;
    const char* sender;
    SmsTimeStamp stamp;
};

TEST_F(IncomingSmsTest, TextModeHeaderGivesStatusSenderAndTimeStamp)
{
    const HeaderCase cases[] = {
        {R"(+CMGR: "REC UNREAD","+34600111222",,"07/10/25,10:15:30+08")", "REC UNREAD", "+34600111222",
         Stamp(7, 10, 25, 10, 15, 30, 8)},
        // A minus sign before the zone does not match the format: zone 0.
        {R"(+CMGR: "REC READ","+34600111222",,"07/10/25,10:15:30-08")", "REC READ", "+34600111222",
         Stamp(7, 10, 25, 10, 15, 30, 0)},
        // A field that does not convert leaves it and every later field 0.
        {R"(+CMGR: "REC READ","600111222",,"07/10/xx,10:15:30+08")", "REC READ", "600111222",
         Stamp(7, 10, 0, 0, 0, 0, 0)},
        // A non-empty third field is read in place of the time stamp.
        {R"(+CMGR: "REC READ","+34600111222","Juan","07/10/25,10:15:30+08")", "REC READ", "+34600111222",
         Stamp(0, 0, 0, 0, 0, 0, 0)},
        // Quotes anywhere in a field are left out.
        {R"(+CMGR: "REC"READ,+346"00111222","07/10/25,"10:15:30+08")", "RECREAD", "+34600111222",
         Stamp(7, 10, 25, 10, 15, 30, 8)},
        // Unquoted fields read the same.
        {"+CMGR: REC READ,+34600111222,,07/10/25,10:15:30+08", "REC READ", "+34600111222",
         Stamp(7, 10, 25, 10, 15, 30, 8)},
        // Without a blank, or with too few commas, nothing more is read.
        {"+CMGR:\"READ\",\"+34600111222\",,\"07/10/25,10:15:30+08\"", "", "", Stamp(0, 0, 0, 0, 0, 0, 0)},
        {R"(+CMGR: "REC READ")", "", "", Stamp(0, 0, 0, 0, 0, 0, 0)},
        {R"(+CMGR: "REC READ","+34600111222")", "REC READ", "", Stamp(0, 0, 0, 0, 0, 0, 0)},
        {R"(+CMGR: "REC READ","+34600111222",)", "REC READ", "+34600111222", Stamp(0, 0, 0, 0, 0, 0, 0)},
        {"", "", "", Stamp(0, 0, 0, 0, 0, 0, 0)},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.header);
        CIncomingSms sms;
        sms.SetRaw(QByteArray(c.header), QByteArray("hola"));
        sms.Parse();
        EXPECT_EQ(sms.GetStatus(), QString::fromLatin1(c.status));
        EXPECT_EQ(sms.GetSender(), QString::fromLatin1(c.sender));
        EXPECT_EQ(sms.GetTimeStamp(), c.stamp);
        EXPECT_EQ(sms.GetText(), QStringLiteral("hola"));
        EXPECT_FALSE(sms.IsPdu());
    }
}

TEST_F(IncomingSmsTest, RawBuffersStopAtTheirFirstZeroByteAndTheirSize)
{
    CIncomingSms sms;
    sms.SetRaw(QByteArray("+CMGR: x\0rest", 13), QByteArray("abc\0def", 7));
    EXPECT_EQ(sms.GetHeader(), QStringLiteral("+CMGR: x"));
    EXPECT_EQ(sms.GetBody(), QStringLiteral("abc"));

    sms.SetRaw(QByteArray(), QByteArray(CIncomingSms::BufferSize + 100, 'A'));
    EXPECT_EQ(sms.GetBody().size(), CIncomingSms::BufferSize);
    EXPECT_TRUE(sms.GetHeader().isEmpty());
}

// A modem that shows texts in the GSM character set shows '@' as the byte 0
// and each character as its septet: the header and the text read as the
// sender wrote them, whole, and are classified from that.
TEST_F(IncomingSmsTest, ATextReadInTheGsmSetIsReadAsTheSenderWroteIt)
{
    const QByteArray header = QByteArrayLiteral("+CMGR: \"REC UNREAD\",\"Un\x00t\x02\",,\"24/05/06,07:08:09+04\"");
    const QByteArray body = QByteArrayLiteral("tavr:user\x00host \x11 A\x7do \x1b\x65\r\n\x1b\x3c"
                                              "5\x1b\x3e");
    CIncomingSms sms;
    sms.SetRaw(header, body, CIncomingSms::ShownIn::GsmSet);
    sms.Parse();
    EXPECT_EQ(sms.GetStatus(), QStringLiteral("REC UNREAD"));
    EXPECT_EQ(sms.GetSender(), QStringLiteral("Un@t$"));
    EXPECT_EQ(sms.GetTimeStamp(), Stamp(24, 5, 6, 7, 8, 9, 4));
    EXPECT_EQ(sms.GetText(), QStringLiteral("tavr:user@host _ Año €\r\n[5]"));
    EXPECT_EQ(sms.GetBody(), sms.GetText());
    EXPECT_EQ(sms.GetHeader(), QStringLiteral("+CMGR: \"REC UNREAD\",\"Un@t$\",,\"24/05/06,07:08:09+04\""));
    EXPECT_EQ(sms.GetType(), MT_UNRECOGNISED);
    // Read as Latin-1, the same bytes stop at the first zero byte.
    sms.SetRaw(header, body);
    EXPECT_EQ(sms.GetBody(), QStringLiteral("tavr:user"));
}

TEST_F(IncomingSmsTest, PduGivesNumbersTimeStampAndUserData)
{
    const CIncomingSms sms = ReceivedSms::FromPdu(ReceivedSms::Pdu(QStringLiteral("0102AB")));
    EXPECT_TRUE(sms.IsPdu());
    EXPECT_EQ(sms.GetSMSCLength(), 7);
    EXPECT_EQ(sms.GetSMSCTypeOfAddress(), 0x91);
    EXPECT_EQ(sms.GetSMSCNumber(), QStringLiteral("+34607003110"));
    EXPECT_EQ(sms.GetFirstOctet(), 0x04);
    EXPECT_EQ(sms.GetSenderLength(), 11);
    EXPECT_EQ(sms.GetSenderTypeOfAddress(), 0x91);
    // Eleven digits: the filler F of the last octet is gone.
    EXPECT_EQ(sms.GetSender(), QStringLiteral("+34600111222"));
    EXPECT_EQ(sms.GetProtocolIdentifier(), 0x00);
    EXPECT_EQ(sms.GetDataCodingScheme(), 0x04);
    EXPECT_EQ(sms.GetTimeStamp(), Stamp(7, 10, 25, 10, 15, 30, 8));
    EXPECT_EQ(sms.GetUserDataLength(), 11);
    EXPECT_EQ(sms.GetUserDataHex(), QStringLiteral("0102AB"));
    EXPECT_TRUE(sms.GetText().isEmpty());
    EXPECT_TRUE(sms.GetStatus().isEmpty());
}

TEST_F(IncomingSmsTest, TypeOfNumberDecidesTheSenderPrefix)
{
    struct Case
    {
        const char* typeOfAddress;
        const char* digits;
        const char* sender;
    } cases[] = {
        {"91", "34600111222", "+34600111222"}, // international
        {"81", "600111222", "600111222"},      // not given: the (empty) number prefix
        {"A1", "600111222", "600111222"},      // national: unchanged
        {"91", "3460011122", "+3460011122"},   // even count, no filler
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeOfAddress);
        const CIncomingSms sms = ReceivedSms::FromPdu(ReceivedSms::Pdu(
            QStringLiteral("01"), QString::fromLatin1(c.digits), QString::fromLatin1(c.typeOfAddress)));
        EXPECT_EQ(sms.GetSender(), QString::fromLatin1(c.sender));
        EXPECT_EQ(sms.GetUserDataHex(), QStringLiteral("01"));
    }
}

TEST_F(IncomingSmsTest, LowerCaseHexReadsAsUpperCase)
{
    const CIncomingSms sms = ReceivedSms::FromPdu(ReceivedSms::Pdu(QStringLiteral("0102AB")).toLower());
    EXPECT_EQ(sms.GetSMSCNumber(), QStringLiteral("+34607003110"));
    EXPECT_EQ(sms.GetSenderTypeOfAddress(), 0x91);
    // The filler "f" goes too, so the unit is found by its number.
    EXPECT_EQ(sms.GetSender(), QStringLiteral("+34600111222"));
    EXPECT_EQ(sms.GetTimeStamp(), Stamp(7, 10, 25, 10, 15, 30, 8));
    EXPECT_EQ(sms.GetType(), 4);
}

TEST_F(IncomingSmsTest, TimeZoneSignBitMakesTheZoneNegative)
{
    // The zone octet as written in the PDU: the second character is the tens
    // semi-octet, whose bit 3 is the sign.
    struct Case
    {
        const char* octet;
        int quarters;
    } cases[] = {
        {"80", 8}, {"00", 0}, {"23", 32}, {"48", -4}, {"4A", -24}, {"69", -16}, {"2b", -32}, {"2B", -32},
    };
    const QString pdu = ReceivedSms::Pdu(QStringLiteral("01"));
    const qsizetype zone = pdu.indexOf(QStringLiteral("70015201510380")) + 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.octet);
        const CIncomingSms sms = ReceivedSms::FromPdu(QString(pdu).replace(zone, 2, QString::fromLatin1(c.octet)));
        EXPECT_EQ(sms.GetTimeStamp(), Stamp(7, 10, 25, 10, 15, 30, c.quarters));
    }
}

TEST_F(IncomingSmsTest, PduWithoutServiceCentreStartsWithTheFirstOctet)
{
    // Length 0: no type of address and no number follow.
    const QString pdu = ReceivedSms::Pdu(QStringLiteral("32")).mid(16);
    const CIncomingSms sms = ReceivedSms::FromPdu(QStringLiteral("00") + pdu);
    EXPECT_EQ(sms.GetSMSCLength(), 0);
    EXPECT_TRUE(sms.GetSMSCNumber().isEmpty());
    EXPECT_EQ(sms.GetSender(), QStringLiteral("+34600111222"));
    EXPECT_EQ(sms.GetUserDataHex(), QStringLiteral("32"));
    EXPECT_EQ(sms.GetType(), 5);
}

TEST_F(IncomingSmsTest, ShortPduKeepsWhatItCouldRead)
{
    const QString whole = ReceivedSms::Pdu(QStringLiteral("01"));
    // Cut inside the sender, inside the time stamp, inside the marker.
    const CIncomingSms inSender = ReceivedSms::FromPdu(whole.left(26));
    EXPECT_EQ(inSender.GetSMSCNumber(), QStringLiteral("+34607003110"));
    EXPECT_TRUE(inSender.GetSender().isEmpty());
    EXPECT_EQ(inSender.GetType(), 7);

    const CIncomingSms inStamp = ReceivedSms::FromPdu(whole.left(48));
    EXPECT_EQ(inStamp.GetSender(), QStringLiteral("+34600111222"));
    EXPECT_EQ(inStamp.GetTimeStamp(), SmsTimeStamp());
    EXPECT_EQ(inStamp.GetType(), 7);

    const CIncomingSms inMarker = ReceivedSms::FromPdu(whole.left(whole.size() - 6));
    EXPECT_EQ(inMarker.GetTimeStamp(), Stamp(7, 10, 25, 10, 15, 30, 8));
    EXPECT_TRUE(inMarker.GetUserDataHex().isEmpty());
    EXPECT_EQ(inMarker.GetType(), 7);

    for (int length = 0; length < whole.size(); ++length)
        ReceivedSms::FromPdu(whole.left(length)); // never reads past the body
}

TEST_F(IncomingSmsTest, CopyKeepsEveryField)
{
    CIncomingSms sms = ReceivedSms::FromPdu(ReceivedSms::Pdu(QStringLiteral("33")));
    sms.SetSIMIndex(4);
    CIncomingSms copy;
    copy = sms;
    EXPECT_EQ(copy.GetSIMIndex(), 4);
    EXPECT_EQ(copy.GetType(), 6);
    EXPECT_EQ(copy.GetSender(), sms.GetSender());
    EXPECT_EQ(copy.GetBody(), sms.GetBody());
    EXPECT_EQ(copy.GetUserDataHex(), QStringLiteral("33"));
    EXPECT_EQ(copy.GetSMSCNumber(), sms.GetSMSCNumber());
    EXPECT_EQ(copy.GetTimeStamp(), sms.GetTimeStamp());
}

TEST(HexPairToByteTest, ConvertsEitherCaseAndKeepsTheFormulaForOtherCharacters)
{
    struct Case
    {
        const char* pair;
        int value;
    } cases[] = {
        {"3F", 63},
        {"3f", 63},
        {"00", 0},
        {"FF", 255},
        {"ff", 255},
        {"aB", 171},
        {"7", 112},
        {"", 0},
        // Not hexadecimal: "G" counts 71 - 48 = 23, so "1G" is 16 + 23.
        {"1G", 39},
        {"G0", (16 * 23) % 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        EXPECT_EQ(HexPairToByte(QString::fromLatin1(c.pair)), c.value);
    }
    EXPECT_EQ(HexByteAt(QStringLiteral("0A14"), 2), 0x14);
    EXPECT_EQ(HexByteAt(QStringLiteral("0A14"), 3), 0x40); // "4" and a missing character
    EXPECT_EQ(HexByteAt(QStringLiteral("0A14"), 4), 0);
}

} // namespace

#include "Core/DataExchange/SmsPdu.h"
#include "DeliverPdu.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

namespace {

const QByteArray kServiceCentre = "07914306000000F0";
const QByteArray kStamp = "24/05/06,07:08:09+04";

// A received message's PDU with the user data given as it travels: first
// octet, a sender, the coding scheme, the service centre's time, then the
// user-data length and octets.
QByteArray Deliver(quint8 firstOctet, quint8 coding, int length, const QByteArray& userData)
{
    QByteArray pdu = kServiceCentre;
    pdu += QByteArray(1, char(firstOctet)).toHex().toUpper();
    pdu += "0B914306101122F2"; // +34600111222
    pdu += "00" + QByteArray(1, char(coding)).toHex().toUpper();
    pdu += "42506070809040";
    pdu += QByteArray(1, char(length)).toHex().toUpper() + userData.toHex().toUpper();
    return pdu;
}

// The septets of a concatenated message's header (its length 5, then
// reference 0x42, part 1 of 2): 48 bits and a fill bit, so that the text
// starts at a septet's edge.
QByteArray ConcatenationSeptets()
{
    const QByteArray concatenation = QByteArray::fromHex("050003420201");
    QByteArray septets;
    unsigned bits = 0;
    int count = 0;
    for (const char octet : concatenation) {
        bits |= unsigned(quint8(octet)) << count;
        count += 8;
        while (count >= 7) {
            septets += char(bits & 0x7f);
            bits >>= 7;
            count -= 7;
        }
    }
    return septets + char(bits & 0x7f);
}

TEST(SmsPduTest, ReadsTheTextOfAReceivedMessageInTheDefaultAlphabet)
{
    const QByteArray longText = QByteArray("0123456789").repeated(16);
    const struct
    {
        QByteArray text;
        QString expected;
    } cases[] = {
        {"hola", QStringLiteral("hola")},
        // Lines, and lines that read like results, stay as they are.
        {"uno\r\nOK\r\n\r\ndos", QStringLiteral("uno\r\nOK\r\n\r\ndos")},
        // The alphabet's own characters and its extension table.
        {"@$_ ^{}\\[~]|", QStringLiteral("@$_ ^{}\\[~]|")},
        // Eight characters fill seven octets; a whole SMS is 160.
        {"abcdefgh", QStringLiteral("abcdefgh")},
        {longText, QString::fromLatin1(longText)},
        {"", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray pdu = BuildDeliverPdu("+34600111222", kStamp, c.text);
        QString text;
        ASSERT_TRUE(SmsPdu::DeliverText(pdu, text));
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(SmsPdu::KindOf(pdu), SmsPdu::Kind::Deliver);
    }
}

TEST(SmsPduTest, ReadsEightBitAndUcs2TextAndLeavesOutTheUserDataHeader)
{
    // In the default alphabet the text starts at the septet after the
    // header's 48 bits.
    const QByteArray concatenation = QByteArray::fromHex("050003420201");
    const QByteArray septets = ConcatenationSeptets();
    const QByteArray sevenBit = PackSeptets(septets + "hola");
    const struct
    {
        const char* what;
        QByteArray pdu;
        QString expected;
    } cases[] = {
        {"8-bit", Deliver(0x04, 0x04, 4, "hol\xe1"), QStringLiteral("hol\u00e1")},
        {"UCS-2", Deliver(0x04, 0x08, 6, QByteArray::fromHex("00680020043F")), QStringLiteral("h \u043f")},
        {"default alphabet after a header", Deliver(0x44, 0x00, septets.size() + 4, sevenBit), QStringLiteral("hola")},
        {"8-bit after a header", Deliver(0x44, 0x04, 8, concatenation + "ok"), QStringLiteral("ok")},
        {"the data coding group's 8-bit", Deliver(0x04, 0xF4, 2, "ok"), QStringLiteral("ok")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString text;
        ASSERT_TRUE(SmsPdu::DeliverText(c.pdu, text));
        EXPECT_EQ(text, c.expected);
    }
}

// A text-mode read shows the text line by line; the lines are ended by the
// text's carriage returns, in whatever bytes the modem's character set
// shows its characters.
TEST(SmsPduTest, CountsTheLinesATextModeReadShowsOfATextInTheDefaultAlphabet)
{
    const QByteArray longText = QByteArray("0123456789").repeated(16);
    const struct
    {
        QByteArray text;
        int lines;
    } cases[] = {
        {"hola", 1},
        {"", 1},
        // Lines, and lines that read like results.
        {"uno\r\nOK\r\n\r\ndos", 4},
        {"uno\r\n", 2},
        // A line feed alone ends no line.
        {"uno\ndos", 1},
        // The alphabet's own characters and its extension table, each of
        // those two septets.
        {"@$_ ^{}\\[~]|", 1},
        {"[5]\r\nOK", 2},
        // Eight characters fill seven octets; a whole SMS is 160.
        {"abcdefg\r", 2},
        {longText + "\r\nOK", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray pdu = BuildDeliverPdu("+34600111222", kStamp, c.text);
        int lines = 0;
        ASSERT_TRUE(SmsPdu::ShownLines(pdu, false, lines));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(SmsPdu::KindOf(pdu), SmsPdu::Kind::Deliver);
        // A modem whose character set is hexadecimal shows one line.
        ASSERT_TRUE(SmsPdu::ShownLines(pdu, true, lines));
        EXPECT_EQ(lines, 1);
    }
}

// 8-bit data, UCS-2 and any message with a user-data header are shown as
// hexadecimal digits on one line, whatever carriage returns they carry.
TEST(SmsPduTest, ShowsEightBitUcs2AndAUserDataHeaderOnOneLine)
{
    const QByteArray septets = ConcatenationSeptets();
    const struct
    {
        const char* what;
        QByteArray pdu;
    } cases[] = {
        {"8-bit", Deliver(0x04, 0x04, 5, "a\rb\rc")},
        {"UCS-2", Deliver(0x04, 0x08, 6, QByteArray::fromHex("0061000D0062"))},
        {"default alphabet after a header", Deliver(0x44, 0x00, septets.size() + 3, PackSeptets(septets + "a\rb"))},
        {"the data coding group's 8-bit", Deliver(0x04, 0xF4, 3, "a\rb")},
        {"compressed", Deliver(0x04, 0x20, 3, "a\rb")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int lines = 0;
        ASSERT_TRUE(SmsPdu::ShownLines(c.pdu, false, lines));
        EXPECT_EQ(lines, 1);
    }
}

TEST(SmsPduTest, TellsTheKindOfEntryByTheFirstOctetAndReadsNoTextOfAnotherKind)
{
    const QByteArray deliver = BuildDeliverPdu("+34600111222", kStamp, "hola");
    const QByteArray report = BuildStatusReportPdu("+34600111222", kStamp);
    const QByteArray submit = BuildSubmitPdu("+34600111222", "hola");
    EXPECT_EQ(SmsPdu::KindOf(deliver), SmsPdu::Kind::Deliver);
    EXPECT_EQ(SmsPdu::KindOf(report), SmsPdu::Kind::StatusReport);
    EXPECT_EQ(SmsPdu::KindOf(submit), SmsPdu::Kind::Submit);
    for (const QByteArray& none : {QByteArray("+CMGL: 1,0,,23"), QByteArray("hola"), QByteArray("0791F"), QByteArray()})
        EXPECT_EQ(SmsPdu::KindOf(none), SmsPdu::Kind::Unknown) << none.toStdString();
    QString text = QStringLiteral("left");
    EXPECT_FALSE(SmsPdu::DeliverText(report, text));
    EXPECT_FALSE(SmsPdu::DeliverText(submit, text));
    EXPECT_TRUE(text.isEmpty());
    int lines = 0;
    EXPECT_FALSE(SmsPdu::ShownLines(report, false, lines));
    EXPECT_FALSE(SmsPdu::ShownLines(submit, false, lines));
}

TEST(SmsPduTest, APduThatEndsBeforeItsUserDataGivesNoText)
{
    const QByteArray pdu = BuildDeliverPdu("+34600111222", kStamp, "hola que tal");
    QString text;
    ASSERT_TRUE(SmsPdu::DeliverText(pdu, text));
    int lines = 0;
    for (const int cut : {2, 8, 30, 40}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(SmsPdu::DeliverText(pdu.chopped(cut), text));
        EXPECT_FALSE(SmsPdu::ShownLines(pdu.chopped(cut), false, lines));
    }
    // Compressed text is not read.
    EXPECT_FALSE(SmsPdu::DeliverText(Deliver(0x04, 0x20, 2, "ok"), text));
}

TEST(SmsPduTest, ALineAgreesWithTheLengthItsHeaderStates)
{
    const QByteArray pdu = BuildDeliverPdu("+34600111222", kStamp, "hola");
    const int length = int(pdu.size() / 2) - 8;
    EXPECT_TRUE(SmsPdu::AgreesWithLength(pdu, length));
    EXPECT_TRUE(SmsPdu::AgreesWithLength(pdu.toLower() + ' ', length));
    EXPECT_FALSE(SmsPdu::AgreesWithLength(pdu, length + 1));
    EXPECT_FALSE(SmsPdu::AgreesWithLength(pdu.chopped(2), length));
    EXPECT_FALSE(SmsPdu::AgreesWithLength(pdu.chopped(1), length));
    EXPECT_FALSE(SmsPdu::AgreesWithLength(pdu.chopped(2) + "G0", length));
    EXPECT_FALSE(SmsPdu::AgreesWithLength("OK", 0));
}

} // namespace

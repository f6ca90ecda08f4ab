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

// A text-mode read shows a text line by line; the lines are ended by the
// text's carriage returns, in whatever bytes the modem's character set
// shows its characters.
TEST(SmsPduTest, ReadsTheTextOfAReceivedMessageInTheDefaultAlphabetAndTheLinesItShows)
{
    const QByteArray longText = QByteArray("0123456789").repeated(16);
    const struct
    {
        QByteArray text;
        int lines;
    } cases[] = {
        {"hola", 1},
        {"", 1},
        // Lines, and lines that read like results, stay as they are.
        {"uno\r\nOK\r\n\r\ndos", 4},
        {"uno\r\n", 2},
        // A line feed alone ends no line.
        {"uno\ndos", 1},
        // The alphabet's own characters and its extension table, each of
        // those two septets.
        {"@$_ ^{}\\[~]|", 1},
        {"[5]\r\nOK", 2},
        // Eight characters fill seven octets; a whole SMS is 160.
        {"abcdefgh", 1},
        {"abcdefg\r", 2},
        {longText, 1},
        {longText + "\r\nOK", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray pdu = BuildDeliverPdu("+34600111222", kStamp, c.text);
        QString text;
        ASSERT_TRUE(SmsPdu::DeliverText(pdu, text));
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(SmsPdu::KindOf(pdu), SmsPdu::Kind::Deliver);
        int lines = 0;
        ASSERT_TRUE(SmsPdu::ShownLines(pdu, false, lines));
        EXPECT_EQ(lines, c.lines);
        // A modem whose character set is hexadecimal shows one line.
        ASSERT_TRUE(SmsPdu::ShownLines(pdu, true, lines));
        EXPECT_EQ(lines, 1);
    }
}

// 8-bit data, UCS-2 and any message with a user-data header are shown as
// hexadecimal digits on one line, whatever carriage returns they carry.
TEST(SmsPduTest, ReadsEightBitAndUcs2TextLeavesOutTheUserDataHeaderAndShowsThemOnOneLine)
{
    // In the default alphabet the text starts at the septet after the
    // header's 48 bits.
    const QByteArray concatenation = QByteArray::fromHex("050003420201");
    const QByteArray septets = ConcatenationSeptets();
    const QByteArray sevenBit = PackSeptets(septets + "ho\rla");
    const struct
    {
        const char* what;
        QByteArray pdu;
        QString expected;
    } cases[] = {
        {"8-bit", Deliver(0x04, 0x04, 5, "ho\rl\xe1"), QStringLiteral("ho\rl\u00e1")},
        {"UCS-2", Deliver(0x04, 0x08, 6, QByteArray::fromHex("0068000D043F")), QStringLiteral("h\r\u043f")},
        {"default alphabet after a header", Deliver(0x44, 0x00, septets.size() + 5, sevenBit),
         QStringLiteral("ho\rla")},
        {"8-bit after a header", Deliver(0x44, 0x04, 9, concatenation + "o\rk"), QStringLiteral("o\rk")},
        {"the data coding group's 8-bit", Deliver(0x04, 0xF4, 3, "o\rk"), QStringLiteral("o\rk")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString text;
        ASSERT_TRUE(SmsPdu::DeliverText(c.pdu, text));
        EXPECT_EQ(text, c.expected);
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
    // Compressed text is not read; a modem shows it as hexadecimal digits.
    EXPECT_FALSE(SmsPdu::DeliverText(Deliver(0x04, 0x20, 3, "o\rk"), text));
    ASSERT_TRUE(SmsPdu::ShownLines(Deliver(0x04, 0x20, 3, "o\rk"), false, lines));
    EXPECT_EQ(lines, 1);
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

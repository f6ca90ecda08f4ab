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
        SmsPdu::ShownText shown;
        ASSERT_TRUE(SmsPdu::HowShown(pdu, false, shown));
        EXPECT_EQ(shown.lines, c.lines);
        EXPECT_EQ(shown.empty, c.text.isEmpty());
        EXPECT_TRUE(shown.hexadecimal.isEmpty());
        // A modem whose character set is hexadecimal shows one line.
        ASSERT_TRUE(SmsPdu::HowShown(pdu, true, shown));
        EXPECT_EQ(shown.lines, 1);
        EXPECT_EQ(shown.empty, c.text.isEmpty());
    }
}

// 8-bit data and UCS-2 are shown as hexadecimal digits on one line, whatever
// carriage returns they carry; a message with a user-data header as the
// hexadecimal digits of its whole user data, or as the lines of its text.
TEST(SmsPduTest, ReadsEightBitAndUcs2TextLeavesOutTheUserDataHeaderAndTellsHowEachIsShown)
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
        int lines;
        QByteArray hexadecimal; // of the whole user data, after a header
    } cases[] = {
        {"8-bit", Deliver(0x04, 0x04, 5, "ho\rl\xe1"), QStringLiteral("ho\rl\u00e1"), 1, {}},
        {"UCS-2", Deliver(0x04, 0x08, 6, QByteArray::fromHex("0068000D043F")), QStringLiteral("h\r\u043f"), 1, {}},
        {"default alphabet after a header", Deliver(0x44, 0x00, septets.size() + 5, sevenBit), QStringLiteral("ho\rla"),
         2, sevenBit.toHex().toUpper()},
        {"8-bit after a header", Deliver(0x44, 0x04, 9, concatenation + "o\rk"), QStringLiteral("o\rk"), 2,
         "050003420201" + QByteArray("o\rk").toHex().toUpper()},
        {"the data coding group's 8-bit", Deliver(0x04, 0xF4, 3, "o\rk"), QStringLiteral("o\rk"), 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString text;
        ASSERT_TRUE(SmsPdu::DeliverText(c.pdu, text));
        EXPECT_EQ(text, c.expected);
        SmsPdu::ShownText shown;
        ASSERT_TRUE(SmsPdu::HowShown(c.pdu, false, shown));
        EXPECT_EQ(shown.lines, c.lines);
        EXPECT_EQ(shown.hexadecimal, c.hexadecimal);
        EXPECT_FALSE(shown.empty);
    }
}

// What a read shows up to one of its possible ends is the text only as its
// PDU says it is shown. No text at all is an empty message, or a line lost
// on the way where the user data holds a character.
TEST(SmsPduTest, TakesWhatAReadShowsForTheTextOnlyAsThePduSaysItIsShown)
{
    const QByteArray concatenation = QByteArray::fromHex("050003420201");
    const QByteArray septets = ConcatenationSeptets();
    const QByteArray parteUno = "parte uno\r\nOK";
    const QByteArray uno = PackSeptets(septets + parteUno);
    const QByteArray headerOnly = PackSeptets(septets);
    const QByteArray hexUno = uno.toHex().toUpper();
    const QByteArray hexHeader = headerOnly.toHex().toUpper();
    using Lines = QList<QByteArray>;
    const struct
    {
        const char* what;
        QByteArray pdu;
        QList<Lines> shownAsIt;
        QList<Lines> notIt;
    } cases[] = {
        {"a line", BuildDeliverPdu("+34600111222", kStamp, "hola"), {{"hola"}, {"adios"}}, {{}, {""}, {"hola", "OK"}}},
        {"two lines", BuildDeliverPdu("+34600111222", kStamp, "uno\r\nOK"), {{"uno", "OK"}}, {{"uno"}, {}, {""}}},
        {"an empty text", BuildDeliverPdu("+34600111222", kStamp, ""), {{}, {""}}, {{"OK"}, {"", ""}}},
        {"empty 8-bit data", Deliver(0x04, 0x04, 0, ""), {{}, {""}}, {{"00"}}},
        {"empty UCS-2", Deliver(0x04, 0x08, 0, ""), {{}, {""}}, {{"0000"}}},
        {"UCS-2", Deliver(0x04, 0x08, 4, QByteArray::fromHex("006820AC")), {{"006820AC"}}, {{}, {""}}},
        // After a header, the lines of its text or the digits of its user
        // data: no line "OK" inside cuts the text.
        {"a text after a header",
         Deliver(0x44, 0x00, int(septets.size() + parteUno.size()), uno),
         {{"parte uno", "OK"}, {hexUno}, {hexUno.toLower()}},
         {{"parte uno"}, {"CAFE"}, {}, {""}}},
        {"a header and nothing after it",
         Deliver(0x44, 0x00, int(septets.size()), headerOnly),
         {{}, {""}, {hexHeader}},
         {{"OK"}, {hexHeader.chopped(2)}}},
        {"8-bit data after a header", Deliver(0x44, 0x04, 6, concatenation), {{}, {""}, {"050003420201"}}, {{"x"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SmsPdu::ShownText shown;
        ASSERT_TRUE(SmsPdu::HowShown(c.pdu, false, shown));
        for (const Lines& lines : c.shownAsIt)
            EXPECT_TRUE(shown.IsShownAs(lines)) << lines.join('|').toStdString();
        for (const Lines& lines : c.notIt)
            EXPECT_FALSE(shown.IsShownAs(lines)) << lines.join('|').toStdString();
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
    SmsPdu::ShownText shown;
    EXPECT_FALSE(SmsPdu::HowShown(report, false, shown));
    EXPECT_FALSE(SmsPdu::HowShown(submit, false, shown));
}

TEST(SmsPduTest, APduThatEndsBeforeItsUserDataGivesNoText)
{
    const QByteArray pdu = BuildDeliverPdu("+34600111222", kStamp, "hola que tal");
    QString text;
    ASSERT_TRUE(SmsPdu::DeliverText(pdu, text));
    SmsPdu::ShownText shown;
    for (const int cut : {2, 8, 30, 40}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(SmsPdu::DeliverText(pdu.chopped(cut), text));
        EXPECT_FALSE(SmsPdu::HowShown(pdu.chopped(cut), false, shown));
    }
    // Compressed text is not read; a modem shows it as hexadecimal digits.
    EXPECT_FALSE(SmsPdu::DeliverText(Deliver(0x04, 0x20, 3, "o\rk"), text));
    ASSERT_TRUE(SmsPdu::HowShown(Deliver(0x04, 0x20, 3, "o\rk"), false, shown));
    EXPECT_EQ(shown.lines, 1);
    EXPECT_FALSE(shown.empty);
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

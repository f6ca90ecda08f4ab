#include "Core/DataExchange/IncomingSms.h"

#include "ParsingFixture.h"
#include "ReceivedSmsBuilders.h"

namespace {

class MessageClassificationTest : public ParsingTest
{
};

struct TextCase
{
    const char* text;
    int type;
};

TEST_F(MessageClassificationTest, TextKeywordsDecideTheType)
{
    const TextCase cases[] = {
        {"LOGGER:12345678 UNIT:87654321 DAY:MON TIME:06:30 RETRY-CNT:3 RETRY-HRS:2 ACK-MODE:SMS TV1:+34600 TV2:+34700",
         0},
        {"logger:1 unit:2 day:mon time:6:30 retry-cnt:3 retry-hrs:2 ack-mode:sms tv1:1 tv2:2", 0},
        // Order does not matter.
        {"TV2:2 TV1:1 ACK-MODE:X RETRY-HRS:2 RETRY-CNT:3 TIME:1:2 DAY:MON UNIT:2 LOGGER:1", 0},
        {"LOGGER:12345678 UNIT:87654321 INS:+34600111222 DMA:Centro loc:L-12", 1},
        {"LOGGER:12345678 UNIT:87654321 REP:+34600111222 DMA:Centro loc:L-12", 2},
        {"LOGGER:12345678 UNIT:87654321 DEL:+34600111222 DMA:Centro loc:L-12", 3},
        // The install rule comes before the synchronise-time rule.
        {"LOGGER:1 UNIT:2 INS:3 DMA:4 LOC:5 SYNCTIME", 1},
        // A configuration report missing one keyword is no configuration report.
        {"LOGGER:1 UNIT:2 DAY:MON TIME:6:30 RETRY-CNT:3 RETRY-HRS:2 ACK-MODE:SMS TV1:1", 7},
        {"TAVR:STATUS", 8},
        {"tavr:status", 8},
        {"Tavr:Status", 8},
        {"TAVR:STATUS ", 7},
        {" TAVR:STATUS", 7},
        {"TAVR:STATUS?", 7},
        {"LOGGER:12345678 UNIT:87654321 SYNCTIME", 9},
        {"LOGGER:12345678 UNIT:87654321 LOCK", 10},
        // "LOCK" is found inside "UNLOCK".
        {"LOGGER:12345678 UNIT:87654321 UNLOCK", 10},
        {"logger:12345678 unit:87654321 free", 11},
        // Logger and unit alone fall through to the repeater rules, then to 7.
        {"LOGGER:12345678 UNIT:87654321", 7},
        {"LOGGER:12345678 UNIT:87654321 GNET", 13},
        {"sdra:report,0030390101010207L1005", 12},
        {"GNET0001,4F,D2303900100500F0070A1E0C1E#00", 13},
        {"gnet", 13},
        {"KSR0001 05-JAN-10 08:02", 14},
        // A reply holding both "KSR" and "VBAT=" is a configuration reply.
        {"KSR VBAT=3600MV", 14},
        {"VBAT=3600MV RSSI=15", 15},
        {"SENDRA VER.2.12", 16},
        {"ECU=0001 S/N=00FFFF", 17},
        // "VER." comes before "ECU=".
        {"ECU=0001 VER.2.10", 16},
        {"SDRA", 7},
        {"hola", 7},
        {"", 7},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReceivedSms::Text(QString::fromLatin1(c.text)).GetType(), c.type);
    }
}

TEST_F(MessageClassificationTest, FirstUserDataOctetDecidesThePduType)
{
    const TextCase cases[] = {
        {"01", 4}, {"02", 4}, {"32", 5}, {"34", 5}, {"33", 6}, {"35", 6},
        {"00", 7}, {"03", 7}, {"31", 7}, {"36", 7}, {"FF", 7},
        // Fewer than two characters: no octet to go by.
        {"0", 7}, {"", 7},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReceivedSms::FromPdu(ReceivedSms::Pdu(QString::fromLatin1(c.text))).GetType(), c.type);
    }
}

TEST_F(MessageClassificationTest, PduModeIgnoresTextKeywords)
{
    // Read in PDU mode the body is hexadecimal; no keyword rule applies.
    CIncomingSms sms;
    sms.SetPduFlag(true);
    sms.SetRaw(QByteArray(), QByteArray("TAVR:STATUS"));
    sms.Parse();
    EXPECT_EQ(sms.GetType(), 7);
}

} // namespace

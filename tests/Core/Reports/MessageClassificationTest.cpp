#include "Core/Reports/IncomingSms.h"

#include "Core/Reports/MessageType.h"
#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"

namespace {

class MessageClassificationTest : public ParsingTest
{ };

struct TextCase
{
    const char* text;
    int type;
};

TEST_F(MessageClassificationTest, TextKeywordsDecideTheType)
{
    const TextCase cases[] = {
        {"LOGGER:12345678 UNIT:87654321 DAY:MON TIME:06:30 RETRY-CNT:3 RETRY-HRS:2 ACK-MODE:SMS TV1:+34600 TV2:+34700",
         MT_KALVO_CONFIG},
        {"logger:1 unit:2 day:mon time:6:30 retry-cnt:3 retry-hrs:2 ack-mode:sms tv1:1 tv2:2", MT_KALVO_CONFIG},
        // Order does not matter.
        {"TV2:2 TV1:1 ACK-MODE:X RETRY-HRS:2 RETRY-CNT:3 TIME:1:2 DAY:MON UNIT:2 LOGGER:1", MT_KALVO_CONFIG},
        {"LOGGER:12345678 UNIT:87654321 INS:+34600111222 DMA:Centro loc:L-12", MT_INSTALL},
        {"LOGGER:12345678 UNIT:87654321 REP:+34600111222 DMA:Centro loc:L-12", MT_REPLACE},
        {"LOGGER:12345678 UNIT:87654321 DEL:+34600111222 DMA:Centro loc:L-12", MT_DELETE},
        // The install rule comes before the synchronise-time rule.
        {"LOGGER:1 UNIT:2 INS:3 DMA:4 LOC:5 SYNCTIME", MT_INSTALL},
        // A configuration report missing one keyword is no configuration report.
        {"LOGGER:1 UNIT:2 DAY:MON TIME:6:30 RETRY-CNT:3 RETRY-HRS:2 ACK-MODE:SMS TV1:1", MT_UNRECOGNISED},
        {"TAVR:STATUS", MT_STATUS_REQUEST},
        {"tavr:status", MT_STATUS_REQUEST},
        {"Tavr:Status", MT_STATUS_REQUEST},
        {"TAVR:STATUS ", MT_UNRECOGNISED},
        {" TAVR:STATUS", MT_UNRECOGNISED},
        {"TAVR:STATUS?", MT_UNRECOGNISED},
        {"LOGGER:12345678 UNIT:87654321 SYNCTIME", MT_SYNCTIME},
        {"LOGGER:12345678 UNIT:87654321 LOCK", MT_LOCK},
        // "LOCK" is found inside "UNLOCK".
        {"LOGGER:12345678 UNIT:87654321 UNLOCK", MT_LOCK},
        {"logger:12345678 unit:87654321 free", MT_FREE},
        // Logger and unit alone fall through to the repeater rules, then to unrecognised.
        {"LOGGER:12345678 UNIT:87654321", MT_UNRECOGNISED},
        {"LOGGER:12345678 UNIT:87654321 GNET", MT_GNET_REPORT},
        {"sdra:report,0030390101010207L1005", MT_SENDRA_REPORT},
        {"GNET0001,4F,D2303900100500F0070A1E0C1E#00", MT_GNET_REPORT},
        {"gnet", MT_GNET_REPORT},
        {"KSR0001 05-JAN-10 08:02", MT_REPEATER_CONFIG},
        // A reply holding both "KSR" and "VBAT=" is a configuration reply.
        {"KSR VBAT=3600MV", MT_REPEATER_CONFIG},
        {"VBAT=3600MV RSSI=15", MT_REPEATER_LEVELS},
        {"SENDRA VER.2.12", MT_REPEATER_VERSION},
        {"ECU=0001 S/N=00FFFF", MT_REPEATER_CONFIG_OLD},
        // "VER." comes before "ECU=".
        {"ECU=0001 VER.2.10", MT_REPEATER_VERSION},
        {"SDRA", MT_UNRECOGNISED},
        {"hola", MT_UNRECOGNISED},
        {"", MT_UNRECOGNISED},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReceivedSms::Text(QString::fromLatin1(c.text)).GetType(), c.type);
    }
}

TEST_F(MessageClassificationTest, FirstUserDataOctetDecidesThePduType)
{
    const TextCase cases[] = {
        {"01", MT_KALVO_REPORT},
        {"02", MT_KALVO_REPORT},
        {"32", MT_HISTOGRAM_RH},
        {"34", MT_HISTOGRAM_RH},
        {"33", MT_HISTOGRAM_LH},
        {"35", MT_HISTOGRAM_LH},
        {"00", MT_UNRECOGNISED},
        {"03", MT_UNRECOGNISED},
        {"31", MT_UNRECOGNISED},
        {"36", MT_UNRECOGNISED},
        {"FF", MT_UNRECOGNISED},
        // Fewer than two characters: no octet to go by.
        {"0", MT_UNRECOGNISED},
        {"", MT_UNRECOGNISED},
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
    EXPECT_EQ(sms.GetType(), MT_UNRECOGNISED);
}

} // namespace

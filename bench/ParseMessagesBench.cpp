// Decodes, classifies and parses a mix of every received message type, as the
// modem worker does for each SMS read from the SIM; reports messages per second.

#include "Core/Application/ApplicationState.h"
#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/ReportFactory.h"
#include "Core/Reports/SmsMessage.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// When pdu is set, body is a PDU hex string sent without a header; otherwise it is text read
// behind the +CMGR header.
struct Message
{
    bool pdu;
    QByteArray body;
};

// This appends two uppercase hex digits that bring the byte sum to a multiple of 256. For example,
// a byte sum of 499 gives 499 % 256 = 243, then 256 - 243 = 13, which is written as "0D". A sum of
// 0 gives (256 - 0) % 256 = 0, written as "00".
QByteArray Signed(const QByteArray& text)
{
    unsigned sum = 0;
    for (const char c : text)
        sum += static_cast<unsigned char>(c);
    return text + QByteArray::number((256 - sum % 256) % 256, 16).rightJustified(2, '0').toUpper();
}

std::vector<Message> Mix()
{
    // This is the prefix shared by the three PDU messages below; each appends its own part to it.
    const QByteArray head = "07914306073011F0040B914306101122F20004700152015103801A"
                            "EB719BAC8393EB";
    QByteArray entries = "91C80AC0B11147";
    // entries is 14 characters followed by 13 runs of 14 zeros, 196 characters in all.
    for (int i = 0; i < 13; ++i)
        entries += "00000000000000";
    QByteArray bins;
    // bins holds the numbers 0 to 99 as two-digit uppercase hex ("00" to "63"), 200 characters.
    for (int i = 0; i < 100; ++i)
        bins += QByteArray::number(i, 16).rightJustified(2, '0').toUpper();
    const QByteArray gnet = "GNET0042,4F,D2303927400A000F070A190E1E,D2000280100101A5010D000000";
    const QByteArray ksr = "KSR004205-JAN-10 08:02<+34600111222><+34700111222>SM-W-FS09:1509:45045-M-W-F-12:30L"
                           "10101010010101012060100EU05,12 00262144";
    // The mix holds 18 messages, and each iteration parses every one.
    return {
        {false,
         "LOGGER:12345678 UNIT:87654321 DAY:MON TIME:06:30 RETRY-CNT:3 RETRY-HRS:12 ACK-MODE:SMS "
         "TV1:+34600111222 TV2:+34700111222"},
        {false, "LOGGER:12345678 UNIT:87654321 INS:+34600111222 DMA:Centro Norte loc:L-12"},
        {false, "LOGGER:12345678 UNIT:87654321 REP:+34600111222 DMA:Centro loc:L-12"},
        {false, "LOGGER:12345678 UNIT:87654321 DEL:+34600111222 DMA:Centro loc:L-12"},
        {true,
         head
             + "01"
               "3132333435363738"
               "05"
               "11"
               "2C0E"
               "AC0D"
               "00000001"
             + entries},
        {true,
         head
             + "32"
               "3837363534333231"
               "0A141E28"
               "0300"
             + bins},
        {true,
         head
             + "33"
               "3837363534333231"
               "0A141E28"
               "0300"
             + bins},
        {false, "Su saldo es 5 EUR"},
        {false, "TAVR:STATUS"},
        {false, "LOGGER:12345678 UNIT:87654321 SYNCTIME"},
        {false, "LOGGER:12345678 UNIT:87654321 LOCK"},
        {false, "LOGGER:12345678 UNIT:87654321 FREE"},
        {false, "sdra:report,0030391005050D07L400AFFFFFF1005000207N0102"},
        {false, gnet + "#" + Signed(gnet).right(2)},
        {false, Signed(ksr)},
        {false,
         Signed("VBAT=3600MV RSSI=15 SMS TX:00FF EXTRA=0002 SMS FAIL=0003 RX=0010 CC1100=0004 LOGON=0005 "
                "SIM=0006 MODEM=0007 CHANGE=0008,0009 ")},
        {false, Signed("SENDRA VER.2.12 B 000042")},
        {false, "ECU=0042 S/N=00FFFF NUM1=+34600111222NUM2=<None>PST=0730 PDur=1E PDay=3E RT=1100 RD=41"},
    };
}

void BM_ParseMessages(benchmark::State& state)
{
    // Test mode points QStandardPaths at test locations, so the benchmark does not use the user's
    // real ones.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    // Settings of its own, without log paths, so that only parsing is measured.
    ApplicationState app(folder.filePath(QStringLiteral("Tavrin.conf")));
    // Only text messages use this header; PDU messages get an empty one.
    const QByteArray header = R"(+CMGR: "REC UNREAD","+34600111222",,"07/10/25,10:15:30+08")";
    const std::vector<Message> mix = Mix();

    int64_t parsed = 0;
    for (auto _ : state) {
        for (const Message& message : mix) {
            CIncomingSms sms;
            sms.SetPduFlag(message.pdu);
            sms.SetRaw(message.pdu ? QByteArray() : header, message.body);
            sms.Parse();
            std::unique_ptr<CSmsMessage> report;
            // A message counts only when a report type exists for its classified type and
            // ExtractData succeeds.
            if (CreateReport(sms.GetType(), report) && report->ExtractData(&sms))
                ++parsed;
            // This keeps the report's construction from being optimised away.
            benchmark::DoNotOptimize(report);
        }
    }
    // Every message of every iteration must have parsed, so parsed must equal iterations × 18.
    if (parsed != static_cast<int64_t>(state.iterations() * mix.size()))
        state.SkipWithError("a message of the mix was not parsed");
    // kIsRate divides the message count by the measured time, which turns the count into messages
    // per second.
    state.counters["messages_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * mix.size()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_ParseMessages)->Unit(benchmark::kMicrosecond)->UseRealTime();

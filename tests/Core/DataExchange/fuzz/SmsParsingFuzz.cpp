// Feeds arbitrary received SMS through decoding, classification, the report
// factory and every report class's parser. The first input byte chooses how
// the rest is handed over:
//   0: text-mode body behind a well-formed "+CMGR" header
//   1: text mode, header and body split at the first line feed
//   2: PDU body as given (hexadecimal or not)
//   3: the bytes as user data, in hexadecimal, behind a well-formed PDU head
// Sanitizers report any read past the input; the parsers must never crash.

#include "Core/Application/ApplicationState.h"
#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/ReportFactory.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Reports/UnrecognisedReport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

ApplicationState& State()
{
    static QTemporaryDir* folder = [] {
        QStandardPaths::setTestModeEnabled(true);
        return new QTemporaryDir;
    }();
    // Settings of its own, with no log paths: nothing is written to disk.
    static ApplicationState* state = new ApplicationState(folder->filePath(QStringLiteral("Tavrin.conf")));
    return *state;
}

CIncomingSms Decode(const uint8_t* data, size_t size)
{
    const int mode = size > 0 ? data[0] % 4 : 0;
    const QByteArray input =
        size > 1 ? QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)) : QByteArray();
    CIncomingSms sms;
    switch (mode) {
    case 0:
        sms.SetRaw(QByteArray(R"(+CMGR: "REC UNREAD","+34600111222",,"07/10/25,10:15:30+08")"), input);
        break;
    case 1: {
        const qsizetype lineEnd = input.indexOf('\n');
        sms.SetRaw(input.left(lineEnd < 0 ? input.size() : lineEnd),
                   lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1));
        break;
    }
    case 2:
        sms.SetPduFlag(true);
        sms.SetRaw(QByteArray(), input);
        break;
    default:
        sms.SetPduFlag(true);
        sms.SetRaw(QByteArray(),
                   QByteArray("07914306073011F0040B914306101122F20004700152015103801A"
                              "EB719BAC8393EB")
                       + input.toHex());
        break;
    }
    sms.Parse();
    return sms;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    State();
    const CIncomingSms sms = Decode(data, size);
    (void)sms.GetBody();
    (void)sms.GetUserDataHex();

    // The report of the message's own type, as the worker makes it, and its
    // unrecognised row.
    std::unique_ptr<CSmsMessage> report;
    if (CreateReport(sms.GetType(), report) && report->ExtractData(&sms)) {
        const CUnrecognisedReport stored(*report);
        (void)stored.GetMessageText();
    }
    // Every other parser meets the same message too.
    for (int type = 0; type <= 17; ++type) {
        std::unique_ptr<CSmsMessage> other;
        if (CreateReport(type, other))
            other->ExtractData(&sms);
    }
    return 0;
}

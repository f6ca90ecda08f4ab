#include "DispatcherFixture.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/SimReading.h"
#include "Core/Reports/ReportFactory.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Shell/RegistrySettings.h"

#include <QFile>
#include <memory>

namespace {

QByteArray SwappedDigits(QByteArray digits)
{
    if (digits.size() % 2)
        digits += 'F';
    QByteArray swapped;
    for (int i = 0; i + 1 < digits.size(); i += 2) {
        swapped += digits[i + 1];
        swapped += digits[i];
    }
    return swapped;
}

QByteArray LittleEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

} // namespace

DispatcherTest::DispatcherTest()
{
    CRegistrySettings& settings = app.GetSettings();
    settings.SetSentSMSLogFileLoc(copy.PathOf(QStringLiteral("OutgoingSMSLog.log")));
    settings.SetIncomingSMSLogFileLoc(copy.PathOf(QStringLiteral("IncomingSMSLog.log")));
    QObject::connect(&doc, &CTavrinDoc::ViewsUpdated, [this](QObject*, int code, CUpdateHint* hint) {
        Hint seen;
        seen.code = code;
        if (hint) {
            seen.kind = hint->GetKind();
            seen.type = hint->GetAction();
            seen.first = hint->GetFirstText();
            seen.second = hint->GetSecondText();
        }
        hints.append(seen);
    });
}

DispatcherTest::~DispatcherTest()
{
    doc.GetDatabase().CloseDatabase();
}

void DispatcherTest::SetUp()
{
    DatabaseFixture::SetUp();
    ASSERT_TRUE(doc.GetDatabase().OpenDatabase(copy.Path()));
    dispatcher.SetDocument(&doc);
}

void DispatcherTest::Queue(const CIncomingSms& sms)
{
    std::unique_ptr<CSmsMessage> report;
    ASSERT_TRUE(CreateReport(sms.GetType(), report));
    report->ExtractData(&sms);
    ASSERT_TRUE(app.GetIncomingExchange().PushReport(std::move(report)));
}

void DispatcherTest::ReceiveText(const QString& sender, const QString& body)
{
    CIncomingSms sms;
    sms.SetRaw(QStringLiteral("+CMGR: \"REC UNREAD\",\"%1\",,\"26/02/03,14:05:00+04\"").arg(sender).toLatin1(),
               body.toLatin1());
    sms.Parse();
    Queue(sms);
    dispatcher.OnMessageReceived(0);
}

void DispatcherTest::ReceiveTextAsRead(const QString& sender, const QString& body)
{
    CIncomingSms sms;
    sms.SetRaw(QStringLiteral("+CMGR: \"REC UNREAD\",\"%1\",,\"26/02/03,14:05:00+04\"").arg(sender).toLatin1(),
               body.toLatin1());
    sms.Parse();
    std::unique_ptr<CSmsMessage> report;
    if (!ParseMessage(&sms, report))
        ASSERT_TRUE(MakeUnrecognisedReport(&sms, report));
    ASSERT_TRUE(app.GetIncomingExchange().PushReport(std::move(report)));
    dispatcher.OnMessageReceived(0);
}

void DispatcherTest::ReceivePdu(const QString& sender, const QByteArray& userData)
{
    const QByteArray digits = sender.mid(1).toLatin1();
    const QByteArray marker = "EB719BAC8393EB"; // "kcmd:pdu", packed
    QByteArray pdu = "07914306000000F0"
                     "04";
    pdu += QByteArray::number(digits.size(), 16).rightJustified(2, '0').toUpper() + "91" + SwappedDigits(digits);
    pdu += "0004"
           "62203041500040";
    pdu += QByteArray::number(7 + userData.size(), 16).rightJustified(2, '0').toUpper() + marker;
    pdu += userData.toHex().toUpper();
    CIncomingSms sms;
    sms.SetPduFlag(true);
    sms.SetRaw(QByteArray(), pdu);
    sms.Parse();
    Queue(sms);
    dispatcher.OnMessageReceived(0);
}

QList<CThreadMessage> DispatcherTest::TakeRequests()
{
    QList<CThreadMessage> requests;
    CThreadMessage request;
    while (app.GetIncomingExchange().GetThreadMessage(&request))
        requests.append(request);
    return requests;
}

QStringList DispatcherTest::LogLines(const QString& fileName) const
{
    QStringList lines = ReadLog(fileName).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return lines;
}

void DispatcherTest::InstallUnit()
{
    ReceiveText(kUnit, QStringLiteral("LOGGER:12345678 UNIT:K0001 INS:%1 DMA:Norte loc:LOC-001").arg(kInstaller));
    TakeRequests();
    hints.clear();
}

QByteArray DispatcherTest::DataReport(quint8 ack, quint32 unitTime)
{
    QByteArray report;
    report += char(1);
    report += "12345678";
    report += char(ack);
    report += char(0x15);
    report += LittleEndian(3628, 2);
    report += LittleEndian(3600, 2);
    report += LittleEndian(unitTime, 4);
    for (int entry = 0; entry < 14; ++entry) {
        const bool used = entry < 2;
        report += char(used && entry == 0 ? 0x11 : 0);
        report += char(used ? 0x40 : 0);
        report += char(used ? 0x10 : 0);
        report += LittleEndian(used ? unitTime - 86400u * entry : 0, 4);
    }
    return report;
}

QByteArray DispatcherTest::Histogram(quint8 kind, quint8 scale)
{
    QByteArray report;
    report += char(kind);
    report += "12345678";
    report += LittleEndian(1770000000u, 4);
    report += char(scale);
    report += char(0);
    for (int bin = 0; bin < 100; ++bin)
        report += char(bin);
    return report;
}

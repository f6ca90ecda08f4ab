/*
 * Test fixture that drives the message dispatcher on a fresh database. The constructor sends both
 * SMS logs into the copy folder and records every ViewsUpdated signal as a Hint. SetUp opens the
 * document's database and hands the document to the dispatcher, so it must run before any Receive
 * call. Each Receive builds an incoming SMS, turns it into a report, pushes the report onto the
 * incoming exchange and calls OnMessageReceived(0). TakeRequests and LogLines then read back what
 * was queued and logged.
 */
#include "DispatcherFixture.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/SimReading.h"
#include "Core/Reports/ReportFactory.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Shell/RegistrySettings.h"
#include "Support/UnitReportBytes.h"

#include <QFile>
#include <memory>

DispatcherTest::DispatcherTest()
{
    CRegistrySettings& settings = app.GetSettings();
    settings.SetSentSMSLogFileLoc(copy.PathOf(QStringLiteral("OutgoingSMSLog.log")));
    settings.SetIncomingSMSLogFileLoc(copy.PathOf(QStringLiteral("IncomingSMSLog.log")));
    // A null hint still records its code, with kind and type left at -1 and both texts empty.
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
    // The base setup runs first, then the document's database opens at the copy's path, then the
    // dispatcher is given the document.
    ASSERT_TRUE(doc.GetDatabase().OpenDatabase(copy.Path()));
    dispatcher.SetDocument(&doc);
}

void DispatcherTest::Queue(const CIncomingSms& sms)
{
    std::unique_ptr<CSmsMessage> report;
    // The report type comes from the parsed SMS. A failed assert returns from this function, so
    // nothing is queued.
    ASSERT_TRUE(CreateReport(sms.GetType(), report));
    report->ExtractData(&sms);
    ASSERT_TRUE(app.GetIncomingExchange().PushReport(std::move(report)));
}

void DispatcherTest::ReceiveText(const QString& sender, const QString& body)
{
    CIncomingSms sms;
    // Uses a text-mode read header with the sender put in and a fixed timestamp. The sender and
    // body are converted to Latin-1.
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
    // A body that does not parse is still queued, as an unrecognised report.
    if (!ParseMessage(&sms, report))
        ASSERT_TRUE(MakeUnrecognisedReport(&sms, report));
    ASSERT_TRUE(app.GetIncomingExchange().PushReport(std::move(report)));
    dispatcher.OnMessageReceived(0);
}

void DispatcherTest::ReceivePdu(const QString& sender, const QByteArray& userData)
{
    const QByteArray pdu = UnitReportBytes::UnitPdu(sender.toLatin1(), userData, "62203041500040");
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
    // Drains the exchange until GetThreadMessage reports nothing left. The single request object
    // is reused for each read and copied into the list.
    while (app.GetIncomingExchange().GetThreadMessage(&request))
        requests.append(request);
    return requests;
}

QStringList DispatcherTest::LogLines(const QString& fileName) const
{
    // Splitting on CRLF and skipping empty parts means the final line end adds no empty entry.
    QStringList lines = ReadLog(fileName).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return lines;
}

void DispatcherTest::InstallUnit()
{
    ReceiveText(kUnit, QStringLiteral("LOGGER:12345678 UNIT:K0001 INS:%1 DMA:Norte loc:LOC-001").arg(kInstaller));
    // Throws away the requests and hints the installation caused, so a test sees only what
    // follows.
    TakeRequests();
    hints.clear();
}

QByteArray DispatcherTest::DataReport(quint8 ack, quint32 unitTime)
{
    return UnitReportBytes::DataReport(ack, unitTime);
}

QByteArray DispatcherTest::Histogram(quint8 kind, quint8 scale)
{
    // Uses a fixed unit time of 1770000000 so the histogram bytes are the same on every run.
    return UnitReportBytes::Histogram(kind, 1770000000u, scale);
}

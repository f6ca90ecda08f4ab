#include "Core/DataExchange/SimReading.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ModemHandler.h"
#include "Core/Platform/Windows1252.h"
#include "Core/Reports/IncomingSms.h"
#include "Core/Reports/MessageType.h"
#include "Core/Reports/ReportFactory.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/WindowMessages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <new>

namespace {

// "kcmd:pdu" in the GSM 7-bit default alphabet, 8 characters packed into 7
// octets: the start of the user data of the units' binary reports.
constexpr char kPackedPduMarker[] = "EB719BAC8393EB";

QString InstallationFile(const ExchangeServices& services, const QString& name)
{
    const QString folder = services.InstallationDirectory();
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(name);
}

// One line stays one line, whatever the text holds.
QString OneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// A diagnostic line for every read in text mode. A file that does not exist
// yet is created holding the first body alone, without sender, time or line
// end, as the file always began.
void WriteSmsLog(const CIncomingSms& sms)
{
    const ExchangeServices& services = sms.Services();
    const QString path = SmsLogPath(services);
    if (path.isEmpty())
        return;
    QFile file(path);
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        services.Notify(file.errorString(), 0, UserInterface::Icon::Error);
        return;
    }
    QString line = OneLine(sms.GetBody());
    if (existed) {
        const QDateTime now = services.Now();
        line += QStringLiteral("  %1  %2:%3, %4\\%5\r\n")
                    .arg(sms.GetSender())
                    .arg(now.time().hour())
                    .arg(now.time().minute())
                    .arg(now.date().day())
                    .arg(now.date().month());
    }
    if (file.write(Windows1252::Encode(line)) < 0) {
        services.Notify(file.errorString(), 0, UserInterface::Icon::Error);
    }
}

// Whether the text form of a message is the one to use: it names a keyword
// of the text messages and is not a binary report that shows these
// keywords by chance.
bool IsTextForm(const QString& body)
{
    const bool keyword = body.contains(QLatin1String("kcmd:")) || body.contains(QLatin1String("GNET"))
        || body.contains(QLatin1String("tavr:")) || body.contains(QLatin1String("sdra:"));
    const bool binary = body.contains(QLatin1String("kcmd:pdu")) && body.contains(QLatin1String("sdra:report"));
    return keyword && !binary;
}

} // namespace

QString SmsLogPath(const ExchangeServices& services)
{
    return InstallationFile(services, QStringLiteral("SMSLog.txt"));
}

QString RawMessagesPath(const ExchangeServices& services)
{
    return InstallationFile(services, QStringLiteral("RawMessages.txt"));
}

void AppendRawMessage(const CIncomingSms& sms)
{
    const QString path = RawMessagesPath(sms.Services());
    if (path.isEmpty())
        return;
    QFile file(path);
    // A folder that is not there skips the file; the message goes on as usual.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // The time as ctime() gives it: "Tue Mar 17 14:05:09 2009".
    const QDateTime now = sms.Services().Now();
    const QLocale c = QLocale::c();
    const QString stamp = QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(c.dayName(now.date().dayOfWeek(), QLocale::ShortFormat),
                                   c.monthName(now.date().month(), QLocale::ShortFormat))
                              .arg(now.date().day(), 2)
                              .arg(now.time().toString(QStringLiteral("hh:mm:ss")))
                              .arg(now.date().year());
    const QString text = stamp + QStringLiteral("\r\n Received message from ") + sms.GetSender() + QStringLiteral(": ")
        + OneLine(sms.GetText()) + QStringLiteral("\r\n");
    file.write(Windows1252::Encode(text));
}

bool CreateSmsMessage(int modemType, std::unique_ptr<CIncomingSms>& sms)
{
    sms.reset();
    if (modemType != 0 && modemType != 2)
        return false;
    sms.reset(new (std::nothrow) CIncomingSms);
    return sms != nullptr;
}

bool ReadSIMMessage(int index, CModemHandler* handler, std::unique_ptr<CIncomingSms>& sms, SimSlotRead* slot)
{
    SimSlotRead ignored;
    SimSlotRead& read = slot ? *slot : ignored;
    read = SimSlotRead();
    if (index < 1 || !handler)
        return false;
    std::unique_ptr<CIncomingSms> textForm;
    std::unique_ptr<CIncomingSms> pduForm;
    const int type = handler->GetModemType();
    if (!CreateSmsMessage(type, sms) || !CreateSmsMessage(type, textForm) || !CreateSmsMessage(type, pduForm)) {
        sms.reset();
        return false;
    }
    textForm->SetServices(&handler->Services());
    pduForm->SetServices(&handler->Services());

    const bool textRead = handler->ReadMessage(index, textForm.get(), CModemHandler::TEXT_MODE);
    read.outcome = handler->GetReadOutcome();
    read.seen = !handler->GetReadHeader().isEmpty();
    read.unread = CModemHandler::IsUnreadHeader(handler->GetReadHeader());
    // Decoded for the sender of the diagnostic line; the chosen form is
    // decoded again below.
    if (textRead)
        textForm->Parse();
    WriteSmsLog(*textForm);
    if (!textRead) {
        sms.reset();
        return false;
    }
    QByteArray identity = CModemHandler::HeaderIdentity(handler->GetReadHeader()) + '\n' + textForm->GetBody().toUtf8();
    if (IsTextForm(textForm->GetBody())) {
        *sms = *textForm;
    } else {
        if (!handler->ReadMessage(index, pduForm.get(), CModemHandler::PDU_MODE)) {
            read.outcome = handler->GetReadOutcome();
            sms.reset();
            return false;
        }
        identity += '\n' + pduForm->GetBody().toUtf8();
        if (pduForm->GetBody().contains(QLatin1String(kPackedPduMarker), Qt::CaseInsensitive))
            *sms = *pduForm;
        else
            *sms = *textForm;
    }
    read.identity = identity;
    sms->SetSIMIndex(index);
    sms->Parse();
    return true;
}

bool ParseMessage(const CIncomingSms* sms, std::unique_ptr<CSmsMessage>& report)
{
    if (!sms || !CreateReport(sms->GetType(), report))
        return false;
    report->SetSIMIndex(sms->GetSIMIndex());
    const ExchangeServices& services = sms->Services();
    if (services.IsClosing())
        return false;
    return report->ExtractData(sms) && !services.IsClosing();
}

bool MakeUnrecognisedReport(const CIncomingSms* sms, std::unique_ptr<CSmsMessage>& report)
{
    if (!sms || !CreateReport(MT_UNRECOGNISED, report) || !report->ExtractData(sms))
        return false;
    report->SetRawText(sms->GetBody());
    report->SetSIMIndex(sms->GetSIMIndex());
    return true;
}

bool DispatchMessage(std::unique_ptr<CSmsMessage> report, CModemExchange* exchange)
{
    if (!report || !exchange)
        return false;
    if (!exchange->PushReport(std::move(report))) {
        exchange->Services().WriteErrorLog(QStringLiteral("TC"), QStringLiteral("DispatchMessage"),
                                           QStringLiteral("Failed to add message to exchange queue"),
                                           QStringLiteral("Critical internal error"));
        return false;
    }
    exchange->PostMessage(WM_SMS_RECEIVED, 0, exchange->GetExchangeNumber());
    return true;
}

bool ListStoredSIMMessages(CModemHandler* handler, QList<int>& indexes)
{
    if (!handler || !handler->HasStoredMessages())
        return false;
    return handler->ListStoredMessages(indexes);
}

bool ProcessMissedMessages(CModemHandler* handler, CModemExchange* exchange, QList<int>& indexes,
                           const HandedOver& handedOver)
{
    const QString routine = QStringLiteral("ProcessMissedMessages");
    const QString module = QStringLiteral("TC");
    static const ExchangeServices none;
    const ExchangeServices& services = handler ? handler->Services() : none;
    while (!indexes.isEmpty()) {
        // A modem that restarted is set up again before anything more is
        // read; what is left stays on the SIM for the sweep after that.
        if (handler && handler->IsRestartNoticed())
            return true;
        const int index = indexes.takeFirst();
        if (services.IsClosing())
            return false;
        std::unique_ptr<CIncomingSms> sms;
        SimSlotRead read;
        if (!ReadSIMMessage(index, handler, sms, &read)) {
            if (services.IsClosing())
                return false;
            services.WriteErrorLog(module, routine, StringTable::Text(IDS_SIM_READ_FAILED),
                                   StringTable::Text(IDS_CRITICAL_INTERNAL_ERROR));
            continue;
        }
        std::unique_ptr<CSmsMessage> report;
        if (!ParseMessage(sms.get(), report)) {
            // A message is left on the SIM when the program closes, for the
            // next run to handle; one that no parser takes is stored as
            // unrecognised rather than deleted unseen.
            if (services.IsClosing())
                return false;
            services.WriteErrorLog(module, routine, StringTable::Text(IDS_SMS_PROCESS_FAILED), sms->GetText());
            if (!MakeUnrecognisedReport(sms.get(), report))
                continue;
        }
        if (DispatchMessage(std::move(report), exchange)) {
            if (handedOver)
                handedOver(index, read);
        } else {
            if (services.IsClosing())
                return false;
            services.WriteErrorLog(module, routine, StringTable::Text(IDS_SMS_HAND_ON_FAILED),
                                   StringTable::Text(IDS_CRITICAL_INTERNAL_ERROR));
        }
    }
    return true;
}

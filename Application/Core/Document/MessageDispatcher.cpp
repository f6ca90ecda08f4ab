#include "Core/Document/MessageDispatcher.h"


#include "Core/DataExchange/HistogramReport.h"
#include "Core/DataExchange/InstallerCommandReport.h"
#include "Core/DataExchange/KalvoCommandReport.h"
#include "Core/DataExchange/KalvoConfigReport.h"
#include "Core/DataExchange/KalvoReport.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ReceivedSmsRecord.h"
#include "Core/DataExchange/ReportFactory.h"

#include "Core/DataExchange/SentSmsRecord.h"




#include "Core/DataExchange/StatusRequestReport.h"
#include "Core/DataExchange/TextSmsSender.h"
#include "Core/DataExchange/UnrecognisedReport.h"
#include "Core/Shell/AppVersion.h"
#include "Core/Shell/ApplicationState.h"
#include "Core/Document/NewSmsIndicator.h"
#include "Core/Shell/StringTable.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/UserInterface.h"
#include "Core/Document/ViewHints.h"
#include "Core/Database/OutgoingMessage.h"
#include "Core/Database/Recordset.h"
#include "Core/Database/TavrinDatabase.h"

#include <memory>

namespace {

const QString kModule = QStringLiteral("MF");
constexpr int kBalloonInformation = 1;
constexpr int kBalloonError = 3;
constexpr int kBalloonMilliseconds = 5000;

QString Text(int id)
{
    return StringTable::Text(id);
}

} // namespace

MessageDispatcher::MessageDispatcher(CModemExchange* incomingExchange, NewSmsIndicator& indicator, Clock clock)
    : m_pIncomingExchange(incomingExchange)
    , m_Indicator(indicator)
    , m_Clock(std::move(clock))
{
}

CTavrinDatabase& MessageDispatcher::Database() const
{
    return m_pDoc->GetDatabase();
}

QDateTime MessageDispatcher::Now() const
{
    const QDateTime now = m_Clock ? m_Clock() : QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

// The program has one modem: every message names exchange 0. A second
// exchange that no thread serves would only swallow replies, so any other
// number finds no exchange.
CModemExchange* MessageDispatcher::ExchangeOf(qintptr exchangeNumber) const
{
    return exchangeNumber == 0 ? m_pIncomingExchange : nullptr;
}

void MessageDispatcher::ErrorLine(const QString& routine, const QString& error, const QString& notes)
{
    TheApp().WriteErrorLog(kModule, routine, error, notes);
}

bool MessageDispatcher::HasDocument(const QString& routine)
{
    if (m_pDoc)
        return true;
    ErrorLine(routine, Text(61678), QStringLiteral("pDoc == NULL"));
    return false;
}

TextSmsSender MessageDispatcher::Sender() const
{
    return TextSmsSender(m_pIncomingExchange, TheApp().GetSentSmsLog(), TheApp().GetErrorLog());
}

void MessageDispatcher::Reply(const QString& number, const QString& text)
{
    Sender().Reply(number, text);
}

void MessageDispatcher::StoreAsUnrecognised(const CSmsMessage* message)
{
    const CUnrecognisedReport unrecognised(*message);
    Database().AddUnrecognisedMessage(&unrecognised);
}

void MessageDispatcher::NoteNewMessage()
{
    m_Indicator.NoteNewMessage();
}

void MessageDispatcher::Balloon(const QString& title, const QString& text, int kind)
{
    if (m_Indicator.IsMinimised())
        TheApp().GetUserInterface().ShowBalloon(title, text, kind, kBalloonMilliseconds);
}

int MessageDispatcher::OnMessageReceived(qintptr exchangeNumber)
{
    const QString routine = QStringLiteral("OnMessageReceived");
    CModemExchange* exchange = ExchangeOf(exchangeNumber);
    if (!exchange) {
        ErrorLine(routine, Text(61741), QStringLiteral("pExchange == NULL"));
        return 0;
    }
    CReceivedSmsRecord record;
    record.Time = Now();
    // The worker posts once per queued report, so an empty queue means the
    // report was already taken; there is nothing to do.
    if (exchange->GetReportCount() == 0)
        return 0;

    const int type = exchange->PeekReportType();
    std::unique_ptr<CSmsMessage> message;
    if (!CreateReport(type, message) || !message) {
        ErrorLine(routine, Text(61537), QStringLiteral("pMessage = NULL"));
        return 0;
    }
    message->SetType(type);
    exchange->PopReport(message.get());

    const bool stored = RunHandler(type, message.get());
    if (!m_pDoc)
        return 0;

    const int handledType = message->GetType();
    // A repeater message whose storing failed is already among the incoming
    // messages through the unrecognised store; a second row would count it
    // twice.
    if (handledType >= 12 && handledType <= 17 && stored) {
        record.Number = message->GetSender();
        record.Text = message->GetRawText();
        if (Database().AddIncomingMessage(&record))
            m_pDoc->UpdateIncomingMessagesViews();
    }
    switch (handledType) {
    case 1:
    case 4:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
        m_pDoc->NotifyMessageReceived(handledType, message->GetSerial(), message->GetSender());
        break;
    default:
        break;
    }
    if (handledType == 4 || handledType == 12)
        SendPendingMessages(message.get());
    return 0;
}

bool MessageDispatcher::RunHandler(int type, const CSmsMessage* message)
{
    switch (type) {
    case 0: return UpdateConfigHandler(message);
    case 1: return InstallNewUnitHandler(message);
    case 2: return ReplaceUnitHandler(message);
    case 3: return DeleteUnitHandler(message);
    case 4: return AddReportHandler(message);
    case 5:
    case 6: return AddHistogramHandler(message);
    case 8: return TavrinStatusHandler(message);
    case 9: return SyncTimeHandler(message);
    case 10: return KalvoLockCommandHandler(message);
    case 11: return KalvoFreeCommandHandler(message);
    case 12: return AddNetReportHandler(message);
    case 13: return AddGnetReportHandler(message);
    case 14: return AddSmsConfigReportHandler(message);
    case 15: return AddSmsLevelReportHandler(message);
    case 16: return AddSmsFWVersionReportHandler(message);
    case 17: return AddSmsRepeaterConfigPreVer212ReportHandler(message);
    default: return UnrecognisedMessageHandler(message);
    }
}

bool MessageDispatcher::SendPendingMessages(const CSmsMessage* message)
{
    const QString routine = QStringLiteral("SendPendingMessages");
    if (!message) {
        ErrorLine(routine, Text(61685), QStringLiteral("pMessage == NULL"));
        return false;
    }
    if (!HasDocument(routine))
        return false;
    std::unique_ptr<Recordset> rows;
    if (!Database().GetLocationOutgoingMessages(message, rows) || !rows) {
        ErrorLine(routine, Text(61684), Database().GetLastErrorText());
        return false;
    }
    // Columns: ID, LocationRef, SIM, Message; a null reads as empty.
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
        const QString number = rows->Text(2);
        const QString text = rows->Text(3);
        if (!Sender().Send(number, text, {kModule, routine, Text(61621), Text(61677)}))
            continue;
        if (!Database().DeleteOutgoingMessage(rows->Int(0)))
            ErrorLine(routine, Text(112), Database().GetLastErrorText());
        m_pDoc->UpdateAllViews(nullptr, HINT_OUTGOING_CHANGED);
    }
    return true;
}

int MessageDispatcher::OnSentMessage(qintptr exchangeNumber)
{
    const QString routine = QStringLiteral("OnSentMessage");
    CModemExchange* exchange = ExchangeOf(exchangeNumber);
    if (!exchange) {
        ErrorLine(routine, Text(61741), QStringLiteral("pExchange == NULL"));
        return 0;
    }
    CSentSmsRecord record;
    if (!exchange->GetSentMessage(&record)) {
        ErrorLine(routine, Text(61684), Text(61677));
        return 0;
    }
    if (!HasDocument(routine))
        return 0;
    if (Database().AddSentMessage(&record))
        m_pDoc->UpdateSentMessagesViews();
    else
        ErrorLine(routine, Text(61737), Database().GetLastErrorText());
    return 0;
}

int MessageDispatcher::OnFailedMessage(qintptr exchangeNumber)
{
    const QString routine = QStringLiteral("OnFailedMessage");
    CModemExchange* exchange = ExchangeOf(exchangeNumber);
    if (!exchange) {
        ErrorLine(routine, Text(61741), QStringLiteral("pExchange == NULL"));
        return 0;
    }
    CSentSmsRecord record;
    if (!exchange->GetFailedMessage(&record)) {
        ErrorLine(routine, Text(61684), Text(61677));
        return 0;
    }
    if (!HasDocument(routine))
        return 0;
    if (Database().AddFailedMessage(&record))
        m_pDoc->UpdateFailedMessagesViews();
    else
        ErrorLine(routine, Text(61742), Database().GetLastErrorText());
    return 0;
}

bool MessageDispatcher::TavrinStatusHandler(const CSmsMessage* message)
{
    const QString routine = QStringLiteral("TavrinStatusHandler");
    if (!message || !HasDocument(routine))
        return false;
    const QDateTime now = Now();
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    const QString text = QStringLiteral("tavr:status version:%1 time:%2:%3:%4 date:%5/%6/%7 database:%8")
                             .arg(CAppVersion().GetVersionText(), two(now.time().hour()), two(now.time().minute()),
                                 two(now.time().second()), two(now.date().day()), two(now.date().month()),
                                 two(now.date().year()), Database().GetVersionText());
    Reply(message->GetSender(), text);
    Balloon(Text(61570), StringTable::Format(61554, {message->GetSender()}), kBalloonInformation);
    ErrorLine(routine, Text(61570), message->GetSender());
    return true;
}

bool MessageDispatcher::UpdateConfigHandler(const CSmsMessage* message)
{
    if (!message || !HasDocument(QStringLiteral("UpdateConfigHandler")))
        return false;
    const auto* report = static_cast<const CKalvoConfigReport*>(message);
    if (!Database().UpdateUnitConfiguration(report)) {
        StoreAsUnrecognised(message);
        Balloon(QStringLiteral("Update Config Failed"),
            StringTable::Format(QStringLiteral("Reason: %s"), {Database().GetLastErrorText()}), kBalloonError);
        return false;
    }
    QString location;
    QString dma;
    Database().FindActiveUnitBySerial(message->GetSerial(), location, dma);
    NoteNewMessage();
    Balloon(Text(61543), StringTable::Format(61544, {location, dma, message->GetSerial(), message->GetSender()}),
        kBalloonInformation);
    return true;
}

bool MessageDispatcher::InstallNewUnitHandler(const CSmsMessage* message)
{
    const QString routine = QStringLiteral("InstallNewUnitHandler");
    if (!message || !HasDocument(routine))
        return false;
    const auto* request = static_cast<const CInstallerCommandReport*>(message);
    if (Database().InstallNewUnit(request)) {
        // The confirmation and the unit's first configuration request go out
        // through the one modem.
        Reply(request->GetInstallerNumber(), StringTable::Format(61548, {request->GetSerial()}));
        Reply(request->GetSender(), QStringLiteral("kcmd:config"));
        NoteNewMessage();
        Balloon(Text(61549),
            StringTable::Format(61550,
                {request->GetLocation(), request->GetSector(), request->GetSerial(), request->GetSender()}),
            kBalloonInformation);
        return true;
    }
    const QString reason = Database().GetLastErrorText();
    switch (Database().GetLastErrorId()) {
    case 61641:
    case 61628:
    case 61640:
    case 109:
        Reply(request->GetInstallerNumber(), StringTable::Format(61545, {request->GetSerial(), reason}));
        break;
    default:
        break;
    }
    ErrorLine(routine, reason, request->GetSerial());
    Balloon(Text(61546),
        StringTable::Format(61547, {request->GetLocation(), request->GetSerial(), request->GetSender(), reason}),
        kBalloonError);
    StoreAsUnrecognised(message);
    return false;
}

bool MessageDispatcher::ReplaceUnitHandler(const CSmsMessage* message)
{
    const QString routine = QStringLiteral("ReplaceUnitHandler");
    if (!message || !HasDocument(routine))
        return false;
    const auto* request = static_cast<const CInstallerCommandReport*>(message);
    if (Database().ReplaceUnit(request)) {
        Reply(request->GetInstallerNumber(), StringTable::Format(61561, {request->GetSerial()}));
        Reply(request->GetSender(), QStringLiteral("kcmd:config"));
        NoteNewMessage();
        Balloon(Text(61611),
            StringTable::Format(61612,
                {request->GetLocation(), request->GetSector(), request->GetSerial(), request->GetSender()}),
            kBalloonInformation);
        return true;
    }
    const QString reason = Database().GetLastErrorText();
    Reply(request->GetInstallerNumber(), StringTable::Format(61610, {request->GetSerial(), reason}));
    ErrorLine(routine, QStringLiteral("Failed to replace unit"), reason);
    Balloon(Text(61559), StringTable::Format(61560, {request->GetLocation(), request->GetSender(), reason}),
        kBalloonError);
    StoreAsUnrecognised(message);
    return false;
}

bool MessageDispatcher::DeleteUnitHandler(const CSmsMessage* message)
{
    const QString routine = QStringLiteral("DeleteUnitHandler");
    if (!message || !HasDocument(routine))
        return false;
    const auto* request = static_cast<const CInstallerCommandReport*>(message);
    if (Database().RemoveUnit(request)) {
        Reply(request->GetInstallerNumber(), StringTable::Format(61565, {request->GetSerial()}));
        NoteNewMessage();
        Balloon(Text(61566),
            StringTable::Format(61567,
                {request->GetLocation(), request->GetSector(), request->GetSerial(), request->GetSender()}),
            kBalloonInformation);
        return true;
    }
    const QString reason = Database().GetLastErrorText();
    // The installer's handsets have always shown the reason in this reply.
    Reply(request->GetInstallerNumber(), StringTable::Format(61562, {reason}));
    ErrorLine(routine, QStringLiteral("Failed to delete unit"), reason);
    Balloon(Text(61563), StringTable::Format(61564, {reason}), kBalloonError);
    StoreAsUnrecognised(message);
    return false;
}

bool MessageDispatcher::AddReportHandler(const CSmsMessage* message)
{
    const QString routine = QStringLiteral("AddReportHandler");
    if (!message || !HasDocument(routine))
        return false;
    const auto* report = static_cast<const CKalvoReport*>(message);
    if (Database().AddReport(report)) {
        const int ack = report->GetAckRequest();
        if (ack != 0) {
            Sender().Acknowledge(report->GetSender(), ack);
        }
        QString location;
        Database().GetLocationFromSIM(report->GetSender(), location);
        NoteNewMessage();
        Balloon(Text(61557), StringTable::Format(61558, {location}), kBalloonInformation);
        return true;
    }
    const QString reason = Database().GetLastErrorText();
    ErrorLine(routine, Text(61555), reason + QLatin1Char(' ') + report->GetSender());
    Balloon(Text(61555), StringTable::Format(61556, {report->GetSender(), reason}), kBalloonError);
    StoreAsUnrecognised(message);
    return false;
}

bool MessageDispatcher::AddHistogramHandler(const CSmsMessage* message)
{
    const QString routine = QStringLiteral("AddHistogramHandler");
    if (!message || !HasDocument(routine))
        return false;
    const auto* histogram = static_cast<const CHistogramReport*>(message);
    const int scale = histogram->GetScale();
    if (scale > 5) {
        ErrorLine(routine, QStringLiteral("Scale value is too large"), QStringLiteral("Scale = %1").arg(scale));
        Balloon(Text(61573), StringTable::Format(61574, {QString::number(scale)}), kBalloonError);
        StoreAsUnrecognised(message);
        return false;
    }
    if (Database().AddHistogram(histogram)) {
        QString location;
        Database().GetLocationFromSIM(histogram->GetSender(), location);
        NoteNewMessage();
        Balloon(Text(61572), StringTable::Format(61558, {location}), kBalloonInformation);
        return true;
    }
    const QString reason = Database().GetLastErrorText();
    ErrorLine(routine, QStringLiteral("Failed to add histogram to database"), reason);
    Balloon(Text(61571), StringTable::Format(61556, {histogram->GetSender(), reason}), kBalloonError);
    StoreAsUnrecognised(message);
    return false;
}

bool MessageDispatcher::UnrecognisedMessageHandler(const CSmsMessage* message)
{
    if (!message || !HasDocument(QStringLiteral("UnrecognisedMessageHandler")))
        return false;
    const auto* unrecognised = static_cast<const CUnrecognisedReport*>(message);
    if (Database().AddUnrecognisedMessage(unrecognised)) {
        NoteNewMessage();
        Balloon(Text(61553), StringTable::Format(61554, {message->GetSender()}), kBalloonInformation);
        return true;
    }
    Balloon(Text(61551), StringTable::Format(61552, {message->GetSender(), Database().GetLastErrorText()}),
        kBalloonError);
    return false;
}

bool MessageDispatcher::SyncTimeHandler(const CSmsMessage* message)
{
    const QString routine = QStringLiteral("OnMessageReceived");
    if (!message || !HasDocument(routine))
        return false;
    QString location;
    QString dma;
    if (Database().FindActiveUnitBySIM(message->GetSender(), location, dma))
        ErrorLine(routine, QStringLiteral("kcmd:synctime"),
            QStringLiteral("%1 - %2 - %3").arg(location, dma, message->GetSender()));
    else
        ErrorLine(routine, QStringLiteral("kcmd:synctime"), message->GetSender());
    return true;
}

bool MessageDispatcher::LockOrFree(const CSmsMessage* message, bool lock)
{
    const QString routine = lock ? QStringLiteral("KalvoLockCommandHandler") : QStringLiteral("KalvoFreeCommandHandler");
    if (!message || !HasDocument(routine))
        return false;
    QString location;
    if (!Database().GetLocationFromSerial(message->GetSerial(), location)) {
        ErrorLine(routine, QStringLiteral("Failed to get location ref from serial"), Database().GetLastErrorText());
        return false;
    }
    const bool done = lock ? Database().LockUnitReporting(location) : Database().FreeUnitReporting(location);
    if (done)
        ErrorLine(routine, lock ? QStringLiteral("kcmd:lock") : QStringLiteral("kcmd:free"), location);
    else
        ErrorLine(routine, Text(lock ? 115 : 116), Database().GetLastErrorText() + QStringLiteral(" - ") + location);
    return done;
}

bool MessageDispatcher::KalvoLockCommandHandler(const CSmsMessage* message)
{
    return LockOrFree(message, true);
}

bool MessageDispatcher::KalvoFreeCommandHandler(const CSmsMessage* message)
{
    return LockOrFree(message, false);
}

bool MessageDispatcher::StoreRepeaterReport(const CSmsMessage* message, const QString& routine, int errorId,
    const std::function<bool(CTavrinDatabase&)>& store)
{
    if (!message || !HasDocument(routine))
        return false;
    if (!store(Database())) {
        ErrorLine(routine, Text(errorId), Database().GetLastErrorText());
        StoreAsUnrecognised(message);
        return false;
    }
    NoteNewMessage();
    return true;
}


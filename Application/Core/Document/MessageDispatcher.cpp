/*
 * Receives the modem worker's posts and stores what they carry. Each incoming report goes through
 * a waiting queue and is stored inside one database write by the handler that the message type
 * table names; sent and failed messages are stored directly. Replies and pending sends that a
 * report causes are held until its write commits, and dropped if it rolls back. A busy database
 * leaves the report at the queue's head to be retried on a single-shot timer. A store failure is
 * logged and shown once, and repeated error lines and balloons stay quiet until a report commits
 * again.
 */
#include "Core/Document/MessageDispatcher.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/Reports/HistogramReport.h"
#include "Core/Reports/InstallerCommandReport.h"
#include "Core/Reports/KalvoCommandReport.h"
#include "Core/Reports/KalvoConfigReport.h"
#include "Core/Reports/KalvoReport.h"
#include "Core/Reports/MessageType.h"
#include "Core/Reports/ReceivedSmsRecord.h"
#include "Core/Reports/SentSmsRecord.h"

#include "Core/Database/OutgoingMessage.h"
#include "Core/Database/Recordset.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Document/NewSmsIndicator.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Document/ViewHints.h"
#include "Core/Reports/StatusRequestReport.h"
#include "Core/Reports/UnrecognisedReport.h"
#include "Core/Shell/AppVersion.h"
#include "Core/Shell/SmsSender.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"
#include "Core/Shell/WindowMessages.h"

#include <memory>

namespace {

// Module tag on every error-log line written here.
const QString kModule = QStringLiteral("MF");
constexpr int kBalloonInformation = 1;
// Balloon kinds passed to the user interface; only error balloons are silenced while a store keeps
// failing.
constexpr int kBalloonError = 3;
constexpr int kBalloonMilliseconds = 5000;

QString Text(int id)
{
    return StringTable::Text(id);
}

} // namespace

MessageDispatcher::MessageDispatcher(CModemExchange* incomingExchange, NewSmsIndicator& indicator,
                                     const CoreServices& services, const Clock& clock)
    : m_pIncomingExchange(incomingExchange)
    , m_Indicator(indicator)
    , m_Services(services)
    , m_Clock(clock)
{
    // The retry timer is started only when a report meets a busy database, and being single-shot
    // it stops once the queue is drained. Its 250 ms interval holds until SetBusyWait changes it.
    m_BusyTimer.setSingleShot(true);
    m_BusyTimer.setInterval(250);
    connect(&m_BusyTimer, &QTimer::timeout, this, &MessageDispatcher::HandleWaitingReports);
    // The worker announces from its own thread; the handlers run here.
    if (m_pIncomingExchange)
        connect(m_pIncomingExchange, &CModemExchange::MessagePosted, this, &MessageDispatcher::OnExchangeMessage,
                Qt::QueuedConnection);
}

MessageDispatcher::~MessageDispatcher() = default;

// busyRetryMs is the pause between tries of a busy report. busyReportMs is how long one report may
// stay busy before the failure is reported; the retries go on after that.
void MessageDispatcher::SetBusyWait(int busyRetryMs, int busyReportMs)
{
    m_BusyTimer.setInterval(busyRetryMs);
    m_BusyReportMs = busyReportMs;
}

// The middle argument is unused; lParam carries the exchange number. Other message codes are
// ignored.
void MessageDispatcher::OnExchangeMessage(int message, qintptr, qintptr lParam)
{
    switch (message) {
    case WM_SMS_RECEIVED:
        OnMessageReceived(lParam);
        break;
    case WM_SMS_SENT:
        OnSentMessage(lParam);
        break;
    case WM_SMS_FAILED:
        OnFailedMessage(lParam);
        break;
    default:
        break;
    }
}

// Requires m_pDoc: each caller here reaches it only after HasDocument has succeeded.
CTavrinDatabase& MessageDispatcher::Database() const
{
    return m_pDoc->GetDatabase();
}

QDateTime MessageDispatcher::Now() const
{
    return m_Clock.NowToTheSecond();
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
    // The same failure, report after report, is told once.
    if (m_bInReport && m_bStoreFailing)
        return;
    m_Services.logs.WriteErrorLog(kModule, routine, error, notes);
}

bool MessageDispatcher::HasDocument(const QString& routine)
{
    if (m_pDoc)
        return true;
    ErrorLine(routine, Text(IDS_DOCUMENT_MISSING), QStringLiteral("pDoc == NULL"));
    return false;
}

void MessageDispatcher::AfterCommit(std::function<void()> send)
{
    // Inside a report the send waits in m_HeldSends until HandleReport commits; a rollback clears
    // the list, so nothing is sent for a report that was not stored. Outside a report it runs at
    // once.
    if (m_bInReport)
        m_HeldSends.push_back(std::move(send));
    else
        send();
}

void MessageDispatcher::Reply(const QString& number, const QString& text)
{
    // The number and text are captured by value, because the held call may run after the caller's
    // strings are gone.
    AfterCommit([this, number, text] { Sender().Reply(number, text); });
}

bool MessageDispatcher::StoreAsUnrecognised(const CSmsMessage* message)
{
    const CUnrecognisedReport unrecognised(*message);
    // Within a report the flag only goes from false to true; StoreReport then counts the report as
    // stored even though its handler returned false.
    const bool stored = m_pDoc->AddUnrecognisedMessage(&unrecognised);
    m_bUnrecognisedStored = m_bUnrecognisedStored || stored;
    return stored;
}

void MessageDispatcher::NoteNewMessage()
{
    m_Indicator.NoteNewMessage();
}

void MessageDispatcher::Balloon(const QString& title, const QString& text, int kind)
{
    // Error balloons are skipped in the same repeated-failure state as error lines, and no balloon
    // is shown unless the indicator is minimised.
    if (kind == kBalloonError && m_bInReport && m_bStoreFailing)
        return;
    if (m_Indicator.IsMinimised())
        m_Services.userInterface.ShowBalloon(title, text, kind, kBalloonMilliseconds);
}

int MessageDispatcher::OnMessageReceived(qintptr exchangeNumber)
{
    const QString routine = QStringLiteral("OnMessageReceived");
    CModemExchange* exchange = ExchangeOf(exchangeNumber);
    if (!exchange) {
        ErrorLine(routine, Text(IDS_INTERNAL_APPLICATION_ERROR), QStringLiteral("pExchange == NULL"));
        return 0;
    }
    // The worker posts once per queued report, so an empty queue means the
    // report was already taken; there is nothing to do.
    std::unique_ptr<CSmsMessage> message = exchange->TakeReport();
    if (!message)
        return 0;
    // Appending behind earlier waiting reports keeps their arrival order while a busy database
    // holds the head.
    m_Waiting.push_back(std::move(message));
    HandleWaitingReports();
    return 0;
}

void MessageDispatcher::HandleWaitingReports()
{
    // The head is removed only when its outcome was not Busy, so a later report never overtakes an
    // earlier one.
    while (!m_Waiting.empty()) {
        const Outcome outcome = HandleReport(*m_Waiting.front());
        if (outcome == Outcome::Busy) {
            if (!m_BusySince.isValid())
                m_BusySince = Now();
            // Example: with busyReportMs 2000 and a 250 ms retry, the first busy try sets
            // m_BusySince, and the ninth try, two seconds on, reports the failure.
            // ReportStoreFailure's flag keeps later tries from repeating it.
            if (m_BusySince.msecsTo(Now()) >= m_BusyReportMs)
                ReportStoreFailure(Database().GetWriteErrorText());
            m_BusyTimer.start();
            return;
        }
        // Any outcome other than Busy ends the busy period, so the next busy report starts its own
        // timing.
        m_BusySince = QDateTime();
        const std::unique_ptr<CSmsMessage> message = std::move(m_Waiting.front());
        m_Waiting.pop_front();
        // The exchange learns the report's SIM index and whether it was stored; a NotStored report
        // is passed as false.
        if (m_pIncomingExchange)
            m_pIncomingExchange->ReportHandled(message->GetSIMIndex(), outcome == Outcome::Stored);
    }
}

MessageDispatcher::Outcome MessageDispatcher::HandleReport(CSmsMessage& message)
{
    // Without a document the report counts as not stored, and no write is begun.
    if (!HasDocument(QStringLiteral("OnMessageReceived")))
        return Outcome::NotStored;
    CTavrinDatabase& database = Database();
    switch (database.BeginWrite()) {
    case CTavrinDatabase::WriteResult::Busy:
        return Outcome::Busy;
    case CTavrinDatabase::WriteResult::Failed:
        ReportStoreFailure(database.GetWriteErrorText());
        return Outcome::NotStored;
    case CTavrinDatabase::WriteResult::Begun:
        break;
    }
    CTavrinDoc* document = m_pDoc;
    // View updates are held during the write. They are released with true only after a commit, and
    // with false after a rollback.
    document->HoldViewUpdates();
    // m_bInReport makes AfterCommit hold sends and, together with m_bStoreFailing, silences
    // repeated error lines and balloons. The two per-report fields are reset first.
    m_bInReport = true;
    m_bUnrecognisedStored = false;
    m_HeldSends.clear();
    const bool stored = StoreReport(message);
    m_bInReport = false;
    // A report that was not stored is never committed. A failed commit takes the write error text
    // as its reason; a failed store takes the last database error.
    const bool committed = stored && database.CommitWrite();
    if (!committed) {
        const QString reason = stored ? database.GetWriteErrorText() : database.GetLastErrorText();
        database.RollbackWrite();
        document->ReleaseViewUpdates(false);
        // Held replies and sends are dropped along with the rollback.
        m_HeldSends.clear();
        ReportStoreFailure(reason);
        return Outcome::NotStored;
    }
    // A commit ends the failing state, so the next failure is reported again.
    m_bStoreFailing = false;
    // A logger the report filed under the default area/region: the row that
    // lists it is written after the report, so that its failure (logged)
    // takes nothing of the report with it.
    database.KeepDefaultAreaRegionListed();
    document->ReleaseViewUpdates(true);
    std::vector<std::function<void()>> sends;
    // The list is swapped out before the sends run. m_bInReport is already false, so any send
    // these calls make runs at once, and the list starts empty for the next report.
    sends.swap(m_HeldSends);
    for (const std::function<void()>& send : sends)
        send();
    return Outcome::Stored;
}

void MessageDispatcher::ReportStoreFailure(const QString& reason)
{
    // Reported once per failing period: the flag is cleared only by a committed report.
    if (m_bStoreFailing)
        return;
    m_Services.logs.WriteErrorLog(kModule, QStringLiteral("OnMessageReceived"), Text(IDS_SMS_STORE_FAILED), reason);
    m_Services.userInterface.ShowNotice(Text(IDS_SMS_STORE_FAILED) + QStringLiteral("\n\n") + reason,
                                        UserInterface::Icon::Error);
    m_bStoreFailing = true;
}

bool MessageDispatcher::StoreReport(CSmsMessage& message)
{
    const int type = message.GetType();
    CReceivedSmsRecord record;
    // The incoming-message row's time is taken before the handler runs.
    record.Time = Now();
    // HandlerOf picks the handler by message type. A false return still counts as stored when an
    // unrecognised row was stored.
    const bool handled = (this->*HandlerOf(type))(&message);
    bool stored = handled || m_bUnrecognisedStored;

    // A repeater message whose storing failed is already among the incoming
    // messages through the unrecognised store; a second row would count it
    // twice.
    if (type >= MT_SENDRA_REPORT && type <= MT_REPEATER_CONFIG_OLD && handled) {
        // The repeater types are the codes from MT_SENDRA_REPORT through MT_REPEATER_CONFIG_OLD.
        // Their raw text is also kept as an incoming message, and a failed insert makes the whole
        // report not stored.
        record.Number = message.GetSender();
        record.Text = message.GetRawText();
        if (Database().AddIncomingMessage(&record))
            m_pDoc->UpdateIncomingMessagesViews();
        else
            stored = false;
    }
    // The document is notified for these types whether their handler succeeded or not.
    switch (type) {
    case MT_INSTALL:
    case MT_KALVO_REPORT:
    case MT_SENDRA_REPORT:
    case MT_GNET_REPORT:
    case MT_REPEATER_CONFIG:
    case MT_REPEATER_LEVELS:
    case MT_REPEATER_VERSION:
    case MT_REPEATER_CONFIG_OLD:
        m_pDoc->NotifyMessageReceived(type, message.GetSerial(), message.GetSender());
        break;
    default:
        break;
    }
    // Unit and Sendra reports release the messages waiting for their location, whatever the
    // handler returned. A failure there is logged and does not change stored.
    if (type == MT_KALVO_REPORT || type == MT_SENDRA_REPORT)
        SendPendingMessages(&message);
    return stored;
}

// The storing routine of a message type code, as the table of message types
// names it.
MessageDispatcher::Handler MessageDispatcher::HandlerOf(int type)
{
    // Each TAVRIN_MESSAGE_TABLE entry becomes a case returning its handler; a code not in the
    // table gets the unrecognised handler.
    switch (type) {
#define TAVRIN_HANDLER(name, code, reportClass, handler)                                                               \
    case name:                                                                                                         \
        return &MessageDispatcher::handler;
        TAVRIN_MESSAGE_TABLE(TAVRIN_HANDLER)
#undef TAVRIN_HANDLER
    default:
        return &MessageDispatcher::UnrecognisedMessageHandler;
    }
}

bool MessageDispatcher::SendPendingMessages(const CSmsMessage* message)
{
    const QString routine = QStringLiteral("SendPendingMessages");
    if (!message) {
        ErrorLine(routine, Text(IDS_PARAMETER_ERROR), QStringLiteral("pMessage == NULL"));
        return false;
    }
    if (!HasDocument(routine))
        return false;
    std::unique_ptr<Recordset> rows;
    if (!Database().GetLocationOutgoingMessages(message, rows) || !rows) {
        ErrorLine(routine, Text(IDS_PENDING_SMS_READ_FAILED), Database().GetLastErrorText());
        return false;
    }
    // Columns: ID, LocationRef, SIM, Message; a null reads as empty.
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
        const QString number = rows->Text(2);
        const QString text = rows->Text(3);
        const SmsSender::RefusedLine refused{kModule, routine, Text(IDS_QUEUE_FAILED),
                                             Text(IDS_CRITICAL_INTERNAL_ERROR)};
        // Without an exchange, the message goes out at once and its row is kept. With one, the
        // send waits for the commit and the row is deleted in the same write, so a rollback
        // restores the row and drops the send.
        if (!m_pIncomingExchange) {
            Sender().Send(number, text, refused);
            continue;
        }
        AfterCommit([this, number, text, refused] { Sender().Send(number, text, refused); });
        // A failed delete is only logged; the held send still goes out after the commit.
        if (!Database().DeleteOutgoingMessage(rows->Int(0)))
            ErrorLine(routine, Text(IDS_OUTGOING_NOT_DELETED), Database().GetLastErrorText());
        m_pDoc->UpdateAllViews(nullptr, HINT_OUTGOING_CHANGED);
    }
    return true;
}

// Sent messages are stored outside any report write; a failure is only logged, and 0 is returned
// on every path.
int MessageDispatcher::OnSentMessage(qintptr exchangeNumber)
{
    const QString routine = QStringLiteral("OnSentMessage");
    CModemExchange* exchange = ExchangeOf(exchangeNumber);
    if (!exchange) {
        ErrorLine(routine, Text(IDS_INTERNAL_APPLICATION_ERROR), QStringLiteral("pExchange == NULL"));
        return 0;
    }
    CSentSmsRecord record;
    if (!exchange->GetSentMessage(&record)) {
        ErrorLine(routine, Text(IDS_PENDING_SMS_READ_FAILED), Text(IDS_CRITICAL_INTERNAL_ERROR));
        return 0;
    }
    if (!HasDocument(routine))
        return 0;
    if (Database().AddSentMessage(&record))
        m_pDoc->UpdateSentMessagesViews();
    else
        ErrorLine(routine, Text(IDS_OUTGOING_SMS_STORE_FAILED), Database().GetLastErrorText());
    return 0;
}

// Follows the same path as OnSentMessage, storing the record with AddFailedMessage.
int MessageDispatcher::OnFailedMessage(qintptr exchangeNumber)
{
    const QString routine = QStringLiteral("OnFailedMessage");
    CModemExchange* exchange = ExchangeOf(exchangeNumber);
    if (!exchange) {
        ErrorLine(routine, Text(IDS_INTERNAL_APPLICATION_ERROR), QStringLiteral("pExchange == NULL"));
        return 0;
    }
    CSentSmsRecord record;
    if (!exchange->GetFailedMessage(&record)) {
        ErrorLine(routine, Text(IDS_PENDING_SMS_READ_FAILED), Text(IDS_CRITICAL_INTERNAL_ERROR));
        return 0;
    }
    if (!HasDocument(routine))
        return 0;
    if (Database().AddFailedMessage(&record))
        m_pDoc->UpdateFailedMessagesViews();
    else
        ErrorLine(routine, Text(IDS_SMS_STORE_FAILED), Database().GetLastErrorText());
    return 0;
}

bool MessageDispatcher::TavrinStatusHandler(const CSmsMessage* message)
{
    const QString routine = QStringLiteral("TavrinStatusHandler");
    if (!message || !HasDocument(routine))
        return false;
    const QDateTime now = Now();
    // Each part is zero-padded to two digits: 9 h 5 min 7 s gives 09:05:07, and a four-digit year
    // passes unchanged.
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    const QString text = QStringLiteral("tavr:status version:%1 time:%2:%3:%4 date:%5/%6/%7 database:%8")
                             .arg(CAppVersion().GetVersionText(), two(now.time().hour()), two(now.time().minute()),
                                  two(now.time().second()), two(now.date().day()), two(now.date().month()),
                                  two(now.date().year()), Database().GetVersionText());
    // The reply waits for the commit; the request is also written to the error log as a record.
    Reply(message->GetSender(), text);
    Balloon(Text(IDS_STATUS_REQUEST), StringTable::Format(IDS_FROM_SENDER, {message->GetSender()}),
            kBalloonInformation);
    ErrorLine(routine, Text(IDS_STATUS_REQUEST), message->GetSender());
    return true;
}

bool MessageDispatcher::UpdateConfigHandler(const CSmsMessage* message)
{
    if (!message || !HasDocument(QStringLiteral("UpdateConfigHandler")))
        return false;
    // The cast relies on HandlerOf pairing this handler with the configuration report type in the
    // message table.
    const auto* report = static_cast<const CKalvoConfigReport*>(message);
    // A failed update keeps the raw message as unrecognised; when that row is stored, the report
    // still counts as stored and commits.
    if (!Database().UpdateUnitConfiguration(report)) {
        StoreAsUnrecognised(message);
        Balloon(QStringLiteral("Update Config Failed"),
                StringTable::Format(QStringLiteral("Reason: %s"), {Database().GetLastErrorText()}), kBalloonError);
        return false;
    }
    QString location;
    QString dma;
    // The lookup's result is not checked, so the balloon shows whatever the lookup left in
    // location and dma.
    Database().FindActiveUnitBySerial(message->GetSerial(), location, dma);
    NoteNewMessage();
    Balloon(Text(IDS_NEW_CONFIG_RECEIVED),
            StringTable::Format(IDS_NEW_CONFIG_DETAIL, {location, dma, message->GetSerial(), message->GetSender()}),
            kBalloonInformation);
    return true;
}

bool MessageDispatcher::InstallNewUnitHandler(const CSmsMessage* message)
{
    const QString routine = QStringLiteral("InstallNewUnitHandler");
    if (!message || !HasDocument(routine))
        return false;
    const auto* request = static_cast<const CInstallerCommandReport*>(message);
    // On success the installer gets a confirmation and the unit is asked for its configuration,
    // both after the commit.
    if (Database().InstallNewUnit(request)) {
        // The confirmation and the unit's first configuration request go out
        // through the one modem.
        Reply(request->GetInstallerNumber(), StringTable::Format(IDS_INSTALLED_REPLY, {request->GetSerial()}));
        Reply(request->GetSender(), QStringLiteral("kcmd:config"));
        NoteNewMessage();
        Balloon(Text(IDS_INSTALLED),
                StringTable::Format(
                    IDS_INSTALLED_DETAIL,
                    {request->GetLocation(), request->GetSector(), request->GetSerial(), request->GetSender()}),
                kBalloonInformation);
        return true;
    }
    const QString reason = Database().GetLastErrorText();
    // Only these database errors are replied to the installer; any other failure is logged and
    // shown but gets no reply.
    switch (Database().GetLastErrorId()) {
    case IDS_LOCATION_IN_USE:
    case IDS_SERIAL_IN_USE:
    case IDS_SIM_IN_USE:
    case IDS_DB_BAD_PARAMETER:
        Reply(request->GetInstallerNumber(),
              StringTable::Format(IDS_INSTALL_FAILED_REPLY, {request->GetSerial(), reason}));
        break;
    default:
        break;
    }
    ErrorLine(routine, reason, request->GetSerial());
    Balloon(Text(IDS_INSTALL_FAILED),
            StringTable::Format(IDS_INSTALL_FAILED_DETAIL,
                                {request->GetLocation(), request->GetSerial(), request->GetSender(), reason}),
            kBalloonError);
    // Kept as unrecognised, so the failed request is still among the incoming messages.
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
        Reply(request->GetInstallerNumber(), StringTable::Format(IDS_REPLACED_REPLY, {request->GetSerial()}));
        Reply(request->GetSender(), QStringLiteral("kcmd:config"));
        NoteNewMessage();
        Balloon(Text(IDS_REPLACED),
                StringTable::Format(
                    IDS_REPLACED_DETAIL,
                    {request->GetLocation(), request->GetSector(), request->GetSerial(), request->GetSender()}),
                kBalloonInformation);
        return true;
    }
    const QString reason = Database().GetLastErrorText();
    // Unlike installation, every replacement failure is replied to the installer with the reason.
    Reply(request->GetInstallerNumber(), StringTable::Format(IDS_REPLACE_FAILED_REPLY, {request->GetSerial(), reason}));
    ErrorLine(routine, QStringLiteral("Failed to replace unit"), reason);
    Balloon(Text(IDS_REPLACE_FAILED),
            StringTable::Format(IDS_REPLACE_FAILED_DETAIL, {request->GetLocation(), request->GetSender(), reason}),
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
        Reply(request->GetInstallerNumber(), StringTable::Format(IDS_DELETED_REPLY, {request->GetSerial()}));
        NoteNewMessage();
        Balloon(Text(IDS_DELETED),
                StringTable::Format(
                    IDS_DELETED_DETAIL,
                    {request->GetLocation(), request->GetSector(), request->GetSerial(), request->GetSender()}),
                kBalloonInformation);
        return true;
    }
    const QString reason = Database().GetLastErrorText();
    // The installer's handsets have always shown the reason in this reply.
    Reply(request->GetInstallerNumber(), StringTable::Format(IDS_DELETE_FAILED_REPLY, {reason}));
    ErrorLine(routine, QStringLiteral("Failed to delete unit"), reason);
    Balloon(Text(IDS_DELETE_FAILED), StringTable::Format(IDS_DELETE_FAILED_DETAIL, {reason}), kBalloonError);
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
        // A non-zero acknowledgement request is answered after the commit with the same value, cut
        // to one byte.
        const int ack = report->GetAckRequest();
        if (ack != 0) {
            AfterCommit([this, sender = report->GetSender(), ack] { Sender().Acknowledge(sender, quint8(ack)); });
        }
        QString location;
        Database().GetLocationFromSIM(report->GetSender(), location);
        NoteNewMessage();
        Balloon(Text(IDS_REPORT_RECEIVED), StringTable::Format(IDS_REPORT_LOCATION_DETAIL, {location}),
                kBalloonInformation);
        return true;
    }
    const QString reason = Database().GetLastErrorText();
    ErrorLine(routine, Text(IDS_REPORT_STORE_FAILED), reason + QLatin1Char(' ') + report->GetSender());
    Balloon(Text(IDS_REPORT_STORE_FAILED), StringTable::Format(IDS_REPORT_FAILED_DETAIL, {report->GetSender(), reason}),
            kBalloonError);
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
    // A scale above 5 is refused before anything is written, and the message is kept as
    // unrecognised.
    if (scale > 5) {
        ErrorLine(routine, QStringLiteral("Scale value is too large"), QStringLiteral("Scale = %1").arg(scale));
        Balloon(Text(IDS_HISTOGRAM_INVALID),
                StringTable::Format(IDS_HISTOGRAM_SCALE_TOO_LARGE, {QString::number(scale)}), kBalloonError);
        StoreAsUnrecognised(message);
        return false;
    }
    if (Database().AddHistogram(histogram)) {
        QString location;
        Database().GetLocationFromSIM(histogram->GetSender(), location);
        NoteNewMessage();
        Balloon(Text(IDS_HISTOGRAM_RECEIVED), StringTable::Format(IDS_REPORT_LOCATION_DETAIL, {location}),
                kBalloonInformation);
        return true;
    }
    const QString reason = Database().GetLastErrorText();
    ErrorLine(routine, QStringLiteral("Failed to add histogram to database"), reason);
    Balloon(Text(IDS_HISTOGRAM_STORE_FAILED),
            StringTable::Format(IDS_REPORT_FAILED_DETAIL, {histogram->GetSender(), reason}), kBalloonError);
    StoreAsUnrecognised(message);
    return false;
}

bool MessageDispatcher::UnrecognisedMessageHandler(const CSmsMessage* message)
{
    if (!message || !HasDocument(QStringLiteral("UnrecognisedMessageHandler")))
        return false;
    const auto* unrecognised = static_cast<const CUnrecognisedReport*>(message);
    // There is no StoreAsUnrecognised on failure here, because this is that store: a failure
    // leaves the report not stored and the write rolled back.
    if (m_pDoc->AddUnrecognisedMessage(unrecognised)) {
        NoteNewMessage();
        Balloon(Text(IDS_UNRECOGNISED_RECEIVED), StringTable::Format(IDS_FROM_SENDER, {message->GetSender()}),
                kBalloonInformation);
        return true;
    }
    Balloon(Text(IDS_UNRECOGNISED_STORE_FAILED),
            StringTable::Format(IDS_UNRECOGNISED_STORE_FAILED_DETAIL,
                                {message->GetSender(), Database().GetLastErrorText()}),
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
    // The command is only logged, with location and area when an active unit has this SIM; it
    // always counts as handled.
    if (Database().FindActiveUnitBySIM(message->GetSender(), location, dma))
        ErrorLine(routine, QStringLiteral("kcmd:synctime"),
                  QStringLiteral("%1 - %2 - %3").arg(location, dma, message->GetSender()));
    else
        ErrorLine(routine, QStringLiteral("kcmd:synctime"), message->GetSender());
    return true;
}

bool MessageDispatcher::LockOrFree(const CSmsMessage* message, bool lock)
{
    const QString routine =
        lock ? QStringLiteral("KalvoLockCommandHandler") : QStringLiteral("KalvoFreeCommandHandler");
    if (!message || !HasDocument(routine))
        return false;
    // A command for a unit that is not there is only logged; one that the
    // database could not carry out waits on the SIM for another try.
    QString location;
    // Returning true tells StoreReport the command is done with even though nothing changed. Only
    // a storage fault returns false, which rolls the write back so the message waits for another
    // try.
    if (!Database().GetLocationFromSerial(message->GetSerial(), location)) {
        ErrorLine(routine, QStringLiteral("Failed to get location ref from serial"), Database().GetLastErrorText());
        return !Database().IsStorageFault();
    }
    const bool done = lock ? Database().LockUnitReporting(location) : Database().FreeUnitReporting(location);
    if (done)
        ErrorLine(routine, lock ? QStringLiteral("kcmd:lock") : QStringLiteral("kcmd:free"), location);
    else
        ErrorLine(routine, Text(lock ? IDS_UNIT_LOCK_NOT_SET : IDS_UNIT_FREE_NOT_SET),
                  Database().GetLastErrorText() + QStringLiteral(" - ") + location);
    // The same rule applies after the lock or free itself: a failure that is not a storage fault
    // is logged, and the message counts as handled.
    return done || !Database().IsStorageFault();
}

bool MessageDispatcher::KalvoLockCommandHandler(const CSmsMessage* message)
{
    return LockOrFree(message, true);
}

bool MessageDispatcher::KalvoFreeCommandHandler(const CSmsMessage* message)
{
    return LockOrFree(message, false);
}

// Shared path of the repeater handlers: store writes the report, and on failure the error id's
// text is logged and the message is kept as unrecognised.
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

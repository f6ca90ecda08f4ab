/*
 * Implements the document that owns the main database connection, switches which file is current,
 * runs the file commands and routes view hints. A file command picks a path, and
 * SetCurrentDatabase checks it, takes the instance lock, opens it, stores it in the DatabaseName
 * setting and emits TitleChanged. BroadcastDatabaseOpened then tells the views, and on any failure
 * ReturnToDatabase reopens the previous file. Every hint funnels into UpdateAllViews, which queues
 * it in an open HintBatch (dropping duplicates), holds it while views are held, or emits
 * ViewsUpdated at once. A file-scope pointer and each document's m_pPreviousActive form a stack of
 * documents, with the newest on top.
 */
#include "Core/Document/TavrinDoc.h"

#include "Core/Database/DatabaseFileCopy.h"
#include "Core/Database/LeakStateRecount.h"
#include "Core/Database/NoctalRecord.h"
#include "Core/Database/Recordset.h"
#include "Core/Database/SmsRepeaterConfig.h"
#include "Core/Reports/GnetReport.h"
#include "Core/Reports/MessageType.h"
#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Reports/SendraReport.h"
#include "Core/Reports/SmsRepeaterConfigPreVer212Report.h"
#include "Core/Reports/SmsRepeaterConfigReport.h"
#include "Core/Reports/SmsRepeaterEngineeringEntry.h"
#include "Core/Reports/SmsRepeaterEngineeringInfo.h"
#include "Core/Reports/UnrecognisedReport.h"
#include "Core/Shell/DatabaseCompatibility.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/SingleInstanceLock.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace {

// Returned by GetActiveDocument. Each constructor pushes itself here and the destructor pops it,
// so the newest live document is the active one.
CTavrinDoc* g_activeDocument = nullptr;

// How long each ShowNotice message stays up before it closes itself.
constexpr int kNoticeSeconds = 5;

// Shared by the open and save dialogs. ChooseDatabaseToWrite adds ".mdb" itself when the chosen
// name has no extension.
const char* const kDatabaseFilter = "Tavrin Database Files (*.mdb)";

// The loggers a stored repeater or GNET report brought rows for: the
// installations that take a serial's readings are its active ones.
template <typename Report>
QList<HintedLogger> ReportedLoggers(CTavrinDatabase& database, const Report& report)
{
    // One logger per active installation of each entry's serial: a serial with two active
    // installations adds two, and a serial with none adds nothing.
    QList<HintedLogger> loggers;
    for (int i = 0; i < report.GetEntryCount(); ++i) {
        CNoctalReportEntry entry;
        std::unique_ptr<Recordset> installations;
        // Short-circuits, so an entry that cannot be read never queries the database. The
        // installations pointer is only dereferenced after the look-up succeeded.
        if (!report.GetEntry(i, entry) || !database.GetActiveNoctalBySerial(entry.Serial, installations))
            continue;
        // Columns 0 and 1 of each installation row fill the HintedLogger in its member order.
        for (installations->MoveFirst(); !installations->IsEOF(); installations->MoveNext())
            loggers.append({installations->Text(0), installations->Text(1)});
    }
    return loggers;
}

} // namespace

CTavrinDoc::CTavrinDoc(const CoreServices& services, QObject* parent)
    : QObject(parent)
    , m_Database(services)
{
    // The result is ignored: a missing or unusable file leaves the document with a closed
    // database, and no title is emitted here.
    m_Database.OpenDatabase(services.settings.GetDatabaseName());
    // Remembers the document that was active so the destructor can hand that role back.
    m_pPreviousActive = g_activeDocument;
    g_activeDocument = this;
}

CTavrinDoc::~CTavrinDoc()
{
    // Hands back the role only while this document still holds it; a document destroyed while a
    // newer one is active leaves that newer one in place.
    if (g_activeDocument == this)
        g_activeDocument = m_pPreviousActive;
    m_Database.CloseDatabase();
}

CTavrinDoc* CTavrinDoc::GetActiveDocument()
{
    return g_activeDocument;
}

void CTavrinDoc::ShowNotice(const QString& text, UserInterface::Icon icon) const
{
    Services().userInterface.ShowTimedNotice(text, kNoticeSeconds, icon);
}

// ---------------------------------------------------------------------------
// The connection
// ---------------------------------------------------------------------------

bool CTavrinDoc::OpenDatabase(const QString& path)
{
    return m_Database.OpenDatabase(path);
}

void CTavrinDoc::CloseDatabase()
{
    m_Database.CloseDatabase();
}

QString CTavrinDoc::GetLastErrorText() const
{
    return m_Database.GetLastErrorText();
}

int CTavrinDoc::GetLastErrorId() const
{
    return m_Database.GetLastErrorId();
}

QString CTavrinDoc::GetDatabaseVersionText() const
{
    return m_Database.GetVersionText();
}

bool CTavrinDoc::SetCurrentDatabase(const QString& path, QString* reason)
{
    // 0 means no refusal; each verdict other than Compatible maps to the string id of its reason.
    int refusal = 0;
    switch (CheckDatabaseCompatibility(path)) {
    case DatabaseCompatibility::Compatible:
        break;
    case DatabaseCompatibility::Missing:
        refusal = IDS_DB_FILE_MISSING;
        break;
    case DatabaseCompatibility::NotTavrin:
        refusal = IDS_DB_NOT_RECOGNISED;
        break;
    case DatabaseCompatibility::OtherVersion:
        refusal = IDS_DATABASE_INCOMPATIBLE;
        break;
    }
    // The lock is tried only for a compatible file and only when a lock was set. For example, a
    // file of another version is refused with IDS_DATABASE_INCOMPATIBLE without touching the lock,
    // and the database open before stays open.
    if (refusal == 0 && m_InstanceLock && !m_InstanceLock->Acquire(path))
        refusal = IDS_ALREADY_RUNNING;
    if (refusal != 0) {
        if (reason)
            *reason = StringTable::Text(refusal);
        return false;
    }
    // Opening closes what was open first, so a file that passed the checks but fails here leaves
    // the document with no database.
    if (!m_Database.OpenDatabase(path)) {
        if (reason)
            *reason = m_Database.GetLastErrorText();
        return false;
    }
    // Stores the path the connection reports rather than the argument, so the setting and the
    // title name what is actually open.
    Services().settings.SetDatabaseName(m_Database.GetPath());
    emit TitleChanged(GetTitle());
    return true;
}

QString CTavrinDoc::GetTitle() const
{
    // Read from the setting rather than the connection, so the title names the last path even
    // while the connection is closed.
    const QString path = Services().settings.GetDatabaseName();
    return StringTable::Text(IDS_WINDOW_TITLE) + QStringLiteral(" - ") + path;
}

void CTavrinDoc::CloseCurrentDatabase()
{
    m_Database.CloseDatabase();
    // The title keeps the separator but names no file, while the setting still holds the closed
    // path.
    emit TitleChanged(StringTable::Text(IDS_WINDOW_TITLE) + QStringLiteral(" - "));
}

bool CTavrinDoc::ReturnToDatabase(const QString& path, const QString& routine)
{
    // Already on that file: nothing is reopened and the lock is not retaken.
    if (m_Database.IsOpen() && IsSameDatabaseFile(m_Database.GetPath(), path))
        return true;
    QString reason;
    // Goes through the full switch, so the previous file is checked for compatibility and locked
    // again like any other.
    if (SetCurrentDatabase(path, &reason))
        return true;
    // The document is left without a database: every later operation fails
    // until the operator opens one, so say so now.
    ShowNotice(StringTable::Text(IDS_DB_OPEN_FAILED) + QStringLiteral("\n\n") + path + QStringLiteral("\n\n") + reason,
               UserInterface::Icon::Warning);
    // The routine names the command that failed, so the error log shows which command lost the
    // database.
    Services().logs.WriteErrorLog(QStringLiteral("DOC"), routine, reason, path);
    return false;
}

// ---------------------------------------------------------------------------
// File commands
// ---------------------------------------------------------------------------

QString CTavrinDoc::ChooseDatabaseToWrite()
{
    QString path =
        Services().userInterface.ChooseFileToSave(QString(), QString(), QString::fromLatin1(kDatabaseFilter));
    // An empty path means the operator cancelled the dialog.
    if (path.isEmpty())
        return {};
    // For example, "data/new" becomes "data/new.mdb", while "data/new.db" keeps its own suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".mdb");
    // Checked before the overwrite question, so the operator is never asked about a file that
    // would be refused anyway.
    if (IsHeldByAnotherProgram(path))
        return {};
    // Only an existing file prompts, and any answer but Yes cancels the command.
    if (QFileInfo::exists(path)
        && Services().userInterface.Ask(StringTable::Text(IDS_CONFIRM_OVERWRITE), UserInterface::Icon::Question)
            != UserInterface::Answer::Yes)
        return {};
    return path;
}

bool CTavrinDoc::IsHeldByAnotherProgram(const QString& path)
{
    // Checked before the file is written: another program's database is
    // never overwritten under it.
    if (!m_InstanceLock || !m_InstanceLock->IsHeldElsewhere(path))
        return false;
    ShowNotice(StringTable::Text(IDS_ALREADY_RUNNING), UserInterface::Icon::Warning);
    return true;
}

void CTavrinDoc::OnFileOpen()
{
    const QString path =
        Services().userInterface.ChooseFileToOpen(QString(), QString(), QString::fromLatin1(kDatabaseFilter));
    if (path.isEmpty())
        return;

    // Taken from the setting, so after CloseCurrentDatabase the closed path is the one the command
    // falls back to.
    const QString previous = Services().settings.GetDatabaseName();
    QString reason;
    // Made absolute so the setting and the title always hold a full path, whatever form the dialog
    // returned.
    if (!SetCurrentDatabase(QFileInfo(path).absoluteFilePath(), &reason)) {
        // Two notices can follow each other: this one, and ReturnToDatabase's own if reopening the
        // previous file also fails.
        ShowNotice(StringTable::Format(IDS_DATABASE_OPEN_FAILED_REASON, {reason}), UserInterface::Icon::Warning);
        ReturnToDatabase(previous, QStringLiteral("OnFileOpen"));
        return;
    }
    // Only a successful switch reaches the views and the application log.
    BroadcastDatabaseOpened();
    Services().logs.WriteAppLog(QStringLiteral("OnFileOpen"), QStringLiteral("OnFileOpen"), QStringLiteral("Started"),
                                QString());
}

void CTavrinDoc::OnFileNew()
{
    const QString path = ChooseDatabaseToWrite();
    if (path.isEmpty())
        return;

    CRegistrySettings& settings = Services().settings;
    const QString previous = settings.GetDatabaseName();
    // The installation directory is joined without a separator, so the setting's text supplies any
    // trailing one.
    const QString templatePath = settings.GetInstallationDirectory() + QStringLiteral("TVDB.dat");
    // The open file itself is about to be replaced: let go of it first.
    if (IsSameDatabaseFile(path, m_Database.GetPath()))
        m_Database.CloseDatabase();
    // When the open file was closed above, a failed copy leaves it closed until ReturnToDatabase
    // reopens it.
    if (!CopyUnopenedDatabaseFile(templatePath, path)) {
        ShowNotice(StringTable::Format(IDS_FILE_NOT_CREATED, {path}), UserInterface::Icon::Warning);
        ReturnToDatabase(previous, QStringLiteral("OnFileNew"));
        return;
    }

    const QString created = QFileInfo(path).absoluteFilePath();
    QString reason;
    if (!SetCurrentDatabase(created, &reason)) {
        ShowNotice(StringTable::Format(IDS_NEW_DATABASE_OPEN_FAILED, {reason}), UserInterface::Icon::Warning);
        ReturnToDatabase(previous, QStringLiteral("OnFileNew"));
        return;
    }
    // Shown only once the new file is both written and current.
    ShowNotice(StringTable::Format(IDS_FILE_CREATED, {path}), UserInterface::Icon::Information);
    BroadcastDatabaseOpened();
    Services().logs.WriteAppLog(QStringLiteral("OnFileNew"), QStringLiteral("OnFileNew"), QStringLiteral("Started"),
                                QString());
}

void CTavrinDoc::OnFileSaveAs()
{
    const QString path = ChooseDatabaseToWrite();
    if (path.isEmpty())
        return;

    // Taken from the connection here, unlike New and Open, which take the setting: it is the file
    // being copied.
    const QString previous = m_Database.GetPath();
    // Closed before the copy and not reopened under its old name on success; the copy becomes the
    // current file.
    m_Database.CloseDatabase();
    // Through SQLite's own copy: another connection may still hold rows of
    // the file in its write-ahead log.
    if (CopyOpenDatabaseFile(previous, path)) {
        QString reason;
        if (!SetCurrentDatabase(QFileInfo(path).absoluteFilePath(), &reason)) {
            ShowNotice(StringTable::Format(IDS_NEW_DATABASE_OPEN_FAILED, {reason}), UserInterface::Icon::Warning);
            ReturnToDatabase(previous, QStringLiteral("OnFileSaveAs"));
        }
    } else {
        ShowNotice(StringTable::Text(IDS_DATABASE_SAVE_FAILED), UserInterface::Icon::Warning);
        ReturnToDatabase(previous, QStringLiteral("OnFileSaveAs"));
    }
    // Sent in every outcome, because the connection was closed and then reopened or left closed,
    // whichever branch ran.
    BroadcastDatabaseOpened();
}

// ---------------------------------------------------------------------------
// View hints
// ---------------------------------------------------------------------------

namespace {

bool SameHintObject(const CUpdateHint& a, const CUpdateHint& b)
{
    // The four-iterator std::equal treats lists of different lengths as different, and order
    // matters: the same loggers in another order differ.
    const auto sameLoggers = [](const QList<HintedLogger>& x, const QList<HintedLogger>& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const HintedLogger& l, const HintedLogger& r) {
            return l.serialAlphabet == r.serialAlphabet && l.areaRegion == r.areaRegion;
        });
    };
    // Two hints count as one only when kind, action, all three texts, histogram id and logger
    // lists all match.
    return a.GetKind() == b.GetKind() && a.GetAction() == b.GetAction() && a.GetFirstText() == b.GetFirstText()
        && a.GetSecondText() == b.GetSecondText() && a.GetThirdText() == b.GetThirdText()
        && a.GetHistogramId() == b.GetHistogramId() && sameLoggers(a.GetLoggers(), b.GetLoggers());
}

} // namespace

CTavrinDoc::HintBatch::HintBatch(CTavrinDoc& document, QObject* sender)
    : m_Document(document)
    , m_EnclosingLoopLevel(document.m_BatchLoopLevel)
{
    // Only the outermost batch names the sender. For example, pane A opens a batch and a dialog
    // inside opens one for pane B: the queued hints go out from A.
    if (m_Document.m_HintBatchDepth++ == 0)
        m_Document.m_pBatchSender = sender;
    // A batch opened inside a dialog's loop takes hints at that deeper level while it is open.
    m_Document.m_BatchLoopLevel = QThread::currentThread()->loopLevel();
}

CTavrinDoc::HintBatch::~HintBatch()
{
    // Restored before closing, so after an inner batch ends, only hints from the outer batch's
    // loop level are taken again.
    m_Document.m_BatchLoopLevel = m_EnclosingLoopLevel;
    m_Document.CloseHintBatch();
}

bool CTavrinDoc::BatchTakesHints() const
{
    // A dialog or question that the batch's command opened runs an event
    // loop of its own, which stores what comes in meanwhile (a report, an
    // import): those hints are no part of the command.
    return m_HintBatchDepth > 0 && QThread::currentThread()->loopLevel() == m_BatchLoopLevel;
}

void CTavrinDoc::CloseHintBatch()
{
    // Nested batches only count down; the outermost close delivers everything.
    if (--m_HintBatchDepth > 0)
        return;
    std::vector<HeldHint> batched;
    // Swapped out before delivery with the depth already at 0, so any hint a view sends while
    // receiving these goes straight through or into a hold.
    batched.swap(m_BatchedHints);
    QObject* const sender = m_pBatchSender;
    m_pBatchSender = nullptr;
    for (HeldHint& hint : batched)
        UpdateAllViews(hint.sender ? hint.sender : sender, hint.hint, hint.hasObject ? &hint.object : nullptr);
}

void CTavrinDoc::UpdateAllViews(QObject* sender, int hint, CUpdateHint* hintObject)
{
    const auto heldHint = [&] {
        HeldHint held;
        held.sender = sender;
        held.hint = hint;
        held.hasObject = hintObject != nullptr;
        // The object is copied, so the caller's hint may go out of scope before a queued copy is
        // delivered.
        if (hintObject)
            held.object = *hintObject;
        return held;
    };
    // The batch comes before the hold: a hint sent while both are open waits in the batch.
    if (BatchTakesHints()) {
        // Linear duplicate scan. For example, fifty logger writes each calling
        // UpdateNoctalListViews with an empty list queue one hint; the same hint from two senders
        // is queued twice.
        for (const HeldHint& held : m_BatchedHints)
            if (held.sender == sender && held.hint == hint && held.hasObject == (hintObject != nullptr)
                && (!hintObject || SameHintObject(held.object, *hintObject)))
                return;
        m_BatchedHints.push_back(heldHint());
        return;
    }
    if (m_bHoldViews) {
        m_HeldHints.push_back(heldHint());
        return;
    }
    emit ViewsUpdated(sender, hint, hintObject);
}

void CTavrinDoc::BroadcastDatabaseOpened()
{
    CUpdateHint hint(DisplayKind::DatabaseOpened);
    // Inside a hold or a batch it is queued like any other hint instead of starting its own hold.
    if (m_bHoldViews || BatchTakesHints()) {
        UpdateAllViews(nullptr, HINT_SHOW, &hint);
        return;
    }
    // What a view shows in answer (the tree's item kept selected) waits
    // until every view has taken the opened database: the panes end on
    // what the tree selects, not on the opened database's page.
    m_bHoldViews = true;
    emit ViewsUpdated(nullptr, HINT_SHOW, &hint);
    ReleaseViewUpdates(true);
}

void CTavrinDoc::HoldViewUpdates()
{
    m_bHoldViews = true;
}

void CTavrinDoc::ReleaseViewUpdates(bool deliver)
{
    // Cleared before delivery, so hints sent while the held ones are delivered go out at once.
    m_bHoldViews = false;
    std::vector<HeldHint> held;
    held.swap(m_HeldHints);
    // With deliver false every held hint is dropped, for example when a report failed to store.
    if (!deliver)
        return;
    for (HeldHint& hint : held)
        emit ViewsUpdated(hint.sender, hint.hint, hint.hasObject ? &hint.object : nullptr);
}

void CTavrinDoc::Broadcast(int hint, int kind)
{
    // Only the kind is set; every other field keeps CUpdateHint's default.
    CUpdateHint hintObject;
    hintObject.SetKind(kind);
    UpdateAllViews(nullptr, hint, &hintObject);
}

bool CTavrinDoc::BroadcastIf(bool succeeded, int hint)
{
    // The hint has no object, so a batch drops it as a duplicate only against another object-less
    // hint from the same sender.
    if (succeeded)
        UpdateAllViews(nullptr, hint);
    return succeeded;
}

void CTavrinDoc::UpdateSentMessagesViews()
{
    Broadcast(HINT_SENT_CHANGED, DisplayKind::SentFolder);
}

void CTavrinDoc::UpdateFailedMessagesViews()
{
    Broadcast(HINT_FAILED_CHANGED, DisplayKind::FailedFolder);
}

void CTavrinDoc::UpdateIncomingMessagesViews()
{
    Broadcast(HINT_INCOMING_CHANGED, DisplayKind::ReceivedFolder);
}

void CTavrinDoc::UpdateRepeaterViews()
{
    Broadcast(HINT_REPEATERS_CHANGED, DisplayKind::RepeatersFolder);
}

void CTavrinDoc::UpdateAreaRegionViews()
{
    Broadcast(HINT_AREAS_CHANGED, DisplayKind::DatabaseRoot);
}

void CTavrinDoc::UpdateNoctalListViews(const QList<HintedLogger>& loggers)
{
    CUpdateHint hintObject(DisplayKind::MessageHandled);
    hintObject.SetLoggers(loggers);
    UpdateAllViews(nullptr, HINT_LOGGERS_CHANGED, &hintObject);
}

void CTavrinDoc::UpdateAlarmViews()
{
    Broadcast(HINT_ALARMS_CHANGED, DisplayKind::AlarmsFolder);
}

void CTavrinDoc::UpdateUnrecognisedFolderViews()
{
    CUpdateHint hintObject(DisplayKind::MessageHandled, MT_UNRECOGNISED);
    UpdateAllViews(nullptr, HINT_SHOW, &hintObject);
}

void CTavrinDoc::UpdateGraphViews()
{
    UpdateAllViews(nullptr, HINT_GRAPH_REDRAW);
}

void CTavrinDoc::NotifyMessageReceived(int type, const QString& serial, const QString& sender)
{
    CUpdateHint hintObject;
    QString location;
    QString dma;
    // The look-up's result is not needed: on failure the texts stay empty.
    if (type == MT_INSTALL)
        m_Database.FindActiveUnitBySerial(serial, location, dma);
    else if (type == MT_KALVO_REPORT)
        m_Database.FindActiveUnitBySIM(sender, location, dma);
    hintObject.SetFirstText(location);
    hintObject.SetSecondText(dma);
    hintObject.SetKind(DisplayKind::MessageHandled);
    hintObject.SetMessageType(type);
    UpdateAllViews(nullptr, HINT_SHOW, &hintObject);
}

// ---------------------------------------------------------------------------
// Database operations that tell the views
// ---------------------------------------------------------------------------

bool CTavrinDoc::AddOutgoingMessage(const QString& location, const QString& sim, const QString& text)
{
    // Each write below follows one pattern: the database result is returned unchanged, and the
    // hint goes out only on success.
    return BroadcastIf(m_Database.AddOutgoingMessage(location, sim, text), HINT_OUTGOING_ADDED);
}

bool CTavrinDoc::ReplaceOutgoingMessage(int replacedId, const QString& location, const QString& sim,
                                        const QString& text)
{
    return BroadcastIf(m_Database.ReplaceOutgoingMessage(replacedId, location, sim, text), HINT_OUTGOING_ADDED);
}

bool CTavrinDoc::ReplaceLocationOutgoingMessages(const QString& location, const QString& pattern, const QString& sim,
                                                 const QString& text)
{
    return BroadcastIf(m_Database.ReplaceLocationOutgoingMessages(location, pattern, sim, text), HINT_OUTGOING_ADDED);
}

bool CTavrinDoc::DeleteLocationOutgoingMessages(const QString& location)
{
    return BroadcastIf(m_Database.DeleteLocationOutgoingMessages(location), HINT_OUTGOING_CHANGED);
}

bool CTavrinDoc::DeleteAllSentMessages()
{
    return BroadcastIf(m_Database.DeleteAllSentMessages(), HINT_SENT_CHANGED);
}

bool CTavrinDoc::DeleteAllFailedMessages()
{
    return BroadcastIf(m_Database.DeleteAllFailedMessages(), HINT_FAILED_CHANGED);
}

bool CTavrinDoc::DeleteAllUnrecognisedMessages()
{
    return BroadcastIf(m_Database.DeleteAllUnrecognisedMessages(), HINT_INCOMING_CHANGED);
}

bool CTavrinDoc::AddIncomingMessage(const CReceivedSmsRecord* record)
{
    if (!m_Database.AddIncomingMessage(record))
        return false;
    UpdateIncomingMessagesViews();
    return true;
}

bool CTavrinDoc::AddGnetReport(const CGnetReport& report)
{
    if (!m_Database.AddGnetReport(report))
        return false;
    // The type is neither an install request nor a data report, so no look-up is made and the
    // empty texts stay empty.
    NotifyMessageReceived(MT_GNET_REPORT, QString(), QString());
    // The logger query runs after the store, so it sees the installations as they now stand.
    UpdateNoctalListViews(ReportedLoggers(m_Database, report));
    return true;
}

bool CTavrinDoc::AddSendraReport(const CSendraReport& report)
{
    if (!m_Database.AddSendraReport(report))
        return false;
    NotifyMessageReceived(MT_SENDRA_REPORT, QString(), QString());
    UpdateNoctalListViews(ReportedLoggers(m_Database, report));
    return true;
}

bool CTavrinDoc::AddUnrecognisedMessage(const CUnrecognisedReport* message)
{
    const bool stored = m_Database.AddUnrecognisedMessage(message);
    // The incoming views hear of it even when the store failed, as long as the database is open
    // and a message was given.
    if (m_Database.IsOpen() && message)
        UpdateIncomingMessagesViews();
    return stored;
}

bool CTavrinDoc::DeleteNoctalAlarmHistory(const QString& serialAlphabet)
{
    const bool deleted = m_Database.DeleteNoctalAlarmHistory(serialAlphabet);
    // An empty serial alphabet sends no hint, whatever the delete returned.
    if (m_Database.IsOpen() && !serialAlphabet.isEmpty())
        UpdateAlarmViews();
    return deleted;
}

void CTavrinDoc::RecountNoctalLeakState(const QString& serialAlphabet, int callerIndex)
{
    std::unique_ptr<Recordset> history;
    // The second test covers a successful read that left no recordset.
    if (m_Database.GetNoctalHistoryBySerialAlphabet(serialAlphabet, history) && history) {
        CNoctalRecord logger;
        logger.SerialAlphabet = serialAlphabet;
        // The result is ignored: on failure SensitivityFilter keeps CNoctalRecord's default value.
        m_Database.GetNoctalBySerialAlphabet(logger);
        UpdateLeakStateMonitorTablePlusActivityLog(Services(), std::move(history), serialAlphabet,
                                                   logger.SensitivityFilter, callerIndex, true, QString());
    }
    // Sent whether or not the history could be read.
    UpdateNoctalListViews();
}

bool CTavrinDoc::DeleteAllAlarmHistory()
{
    return BroadcastIf(m_Database.DeleteAllAlarmHistory(), HINT_ALARMS_CHANGED);
}

bool CTavrinDoc::DeleteNoctalWithRecords(const QString& serial, const QString& areaRegion,
                                         const QString& serialAlphabet, QStringList& texts)
{
    return BroadcastIf(m_Database.DeleteNoctalWithRecords(serial, areaRegion, serialAlphabet, texts),
                       HINT_ALARMS_CHANGED);
}

bool CTavrinDoc::DeleteAreaRegionWithRecords(const QString& areaRegion, QStringList& texts)
{
    return BroadcastIf(m_Database.DeleteAreaRegionWithRecords(areaRegion, texts), HINT_ALARMS_CHANGED);
}

// ---------------------------------------------------------------------------
// Operations that combine several database operations
// ---------------------------------------------------------------------------

bool CTavrinDoc::AddSmsConfig(const CSmsRepeaterConfigReport& report)
{
    if (!m_Database.AddSmsConfig(report))
        return false;
    // Runs only after the configuration was stored, and its own failure does not change the
    // result.
    AddMissingEngineeringInfo(report.GetConfig().SerialNumber, report.GetConfig().SMSTelNumber);
    return true;
}

bool CTavrinDoc::AddSmsConfigPreVer212(const CSmsRepeaterConfigPreVer212Report& report)
{
    if (!m_Database.AddSmsConfig_preVer212(report))
        return false;
    AddMissingEngineeringInfo(report.GetConfig().SerialNumber, report.GetConfig().SMSTelNumber);
    return true;
}

void CTavrinDoc::AddMissingEngineeringInfo(const QString& serial, const QString& smsNumber)
{
    CSmsRepeaterEngineeringInfo info;
    info.KSRSerial = serial;
    info.KSRTel = smsNumber;
    // An existing row means the repeater was seen before, so nothing is added.
    if (m_Database.GetRepeaterEngineeringInfo(info))
        return;
    CSmsRepeaterEngineeringEntry entry;
    entry.KSRTel = smsNumber;
    if (!m_Database.AddRepeaterEngineeringInfo(entry))
        ShowNotice(StringTable::Text(IDS_ENGINEERING_INFO_NOT_ADDED), UserInterface::Icon::Warning);
}

bool CTavrinDoc::DeleteRepeaterSettingsUsingSMSTel(const QString& smsNumber, int selector)
{
    // Any selector other than the current one deletes just that configuration, with no engineering
    // or alarm rows.
    if (selector != TVDB_GENERAL_CURRENT) {
        if (!m_Database.DeleteRepeaterSettingsUsingSMSTel(smsNumber, selector))
            return false;
        UpdateRepeaterViews();
        return true;
    }
    RepeaterRowsDeleted deleted;
    // Pending configurations are kept, and the deleted-row flags are discarded after
    // DeleteRepeater has reported them.
    return DeleteRepeater(smsNumber, false, deleted);
}

bool CTavrinDoc::DeleteRepeater(const QString& smsNumber, bool withPending, RepeaterRowsDeleted& deleted)
{
    // On failure nothing is logged, the operator is not told and the views get no hint.
    if (!m_Database.DeleteRepeaterConfigurations(smsNumber, withPending, deleted))
        return false;
    // Told once the whole deletion is committed.
    const QString routine = QStringLiteral("DeleteRepeaterSettingsUsingSMSTel");
    // Each kind of row is either logged as deleted or reported as missing, so one call can both
    // log and warn.
    if (deleted.engineering)
        Services().logs.WriteActivityLog(routine, QStringLiteral("DeleteRepeaterEngineerStatusInfoTable (DELETED)"),
                                         smsNumber);
    else
        ShowNotice(StringTable::Text(IDS_ENGINEERING_INFO_NOT_DELETED), UserInterface::Icon::Warning);
    if (deleted.alarm)
        Services().logs.WriteActivityLog(routine, QStringLiteral("DeleteRepeaterEngineerALARMTable (DELETED)"),
                                         smsNumber);
    else
        ShowNotice(StringTable::Text(IDS_ALARM_CONFIG_NOT_DELETED), UserInterface::Icon::Warning);
    // Reached only after the whole deletion succeeded, whatever the engineering and alarm flags
    // held.
    UpdateRepeaterViews();
    return true;
}

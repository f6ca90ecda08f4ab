#include "Core/DataExchange/CoronisXmlImport.h"

#include "Core/Platform/LocalTime.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

#include <QDate>

#include <thread>

namespace {

// Record kind of a logger reading.
constexpr QStringView ReadingKind = u"A7";
// Character positions in the hexadecimal record.
constexpr int KindPosition = 14;
constexpr int SerialPosition = 54;
constexpr int LevelPosition = 64;
constexpr int SpreadPosition = 66;
constexpr int RecordLength = 68;
// Serials outside this range are not loggers.
constexpr int LowestSerial = 0x40000;
constexpr int HighestSerial = 12999999;
// The leak rule of the import is the default pipe sensitivity, whatever the
// logger's own setting: a day is leak when level minus spread exceeds it.
constexpr int LeakThreshold = 15;

const QString DefaultAreaRegion = QStringLiteral("Tavrin");
const QString ActivityRoutine = QStringLiteral("CImportCoronisXMLFile::OnBtnImportcoronisxml()");

int HexByte(const CHexConverter& hex, const QString& text, int position)
{
    return hex.ToInt(QStringView(text).mid(position, 2));
}

// "2009-03-17T10:15:00": year in 0-3, month in 5-6, day in 8-9.
QDate ReadDate(const QString& time)
{
    if (time.size() < 10)
        return {};
    bool yearRead = false;
    bool monthRead = false;
    bool dayRead = false;
    const int year = QStringView(time).mid(0, 4).toInt(&yearRead);
    const int month = QStringView(time).mid(5, 2).toInt(&monthRead);
    const int day = QStringView(time).mid(8, 2).toInt(&dayRead);
    if (!yearRead || !monthRead || !dayRead)
        return {};
    return QDate(year, month, day);
}

} // namespace

bool CoronisImportDatabase::EnsureTransaction(const CoronisImportPacing& pacing, const std::function<bool()>& stop)
{
    if (m_InTransaction)
        return true;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        switch (BeginWrite()) {
        case WriteResult::Begun: {
            m_InTransaction = true;
            m_EntriesInTransaction = 0;
            m_Held.start();
            // While the lock was free, others may have added or retired loggers.
            const qint64 version = DataVersion();
            if (version < 0 || version != m_LoggersDataVersion)
                m_ActiveLoggers.clear();
            m_LoggersDataVersion = version;
            return true;
        }
        case WriteResult::Failed:
            return false;
        case WriteResult::Busy:
            break;
        }
        if (stop() || waited.elapsed() >= pacing.busyLimit.count())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool CoronisImportDatabase::TransactionDue(const CoronisImportPacing& pacing) const
{
    return m_InTransaction
        && (m_EntriesInTransaction >= pacing.entriesPerTransaction || m_Held.elapsed() >= pacing.holdLock.count());
}

bool CoronisImportDatabase::Commit()
{
    if (!m_InTransaction)
        return true;
    m_InTransaction = false;
    if (CommitWrite())
        return true;
    ForgetLoggers();
    return false;
}

void CoronisImportDatabase::Rollback()
{
    if (!m_InTransaction)
        return;
    m_InTransaction = false;
    RollbackWrite();
    ForgetLoggers();
}

void CoronisImportDatabase::LetOthersWrite(const CoronisImportPacing& pacing, const std::function<bool()>& stop)
{
    QElapsedTimer waited;
    waited.start();
    while (SqlConnection::WritersWaiting() > 0 && waited.elapsed() < pacing.waitForOthers.count() && !stop())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (pacing.pause.count() > 0)
        std::this_thread::sleep_for(pacing.pause);
}

qint64 CoronisImportDatabase::DataVersion()
{
    SqlStatement statement = Statement(QStringLiteral("PRAGMA data_version"));
    return statement.Exec() && statement.Next() ? statement.Value(0).toLongLong() : -1;
}

void CoronisImportDatabase::EntryDone()
{
    if (m_InTransaction)
        ++m_EntriesInTransaction;
}

bool CoronisImportDatabase::FindActiveLogger(const QString& serial, bool& found, ActiveLogger& logger)
{
    const auto kept = m_ActiveLoggers.constFind(serial);
    if (kept != m_ActiveLoggers.constEnd()) {
        found = true;
        logger = *kept;
        return true;
    }
    std::unique_ptr<Recordset> active;
    if (!GetActiveNoctalBySerial(serial, active) || !active)
        return false;
    found = !active->IsEOF();
    if (found) {
        logger = {active->Text(0), active->Text(1)};
        m_ActiveLoggers.insert(serial, logger);
    }
    return true;
}

void CoronisImportDatabase::RememberActiveLogger(const QString& serial, const ActiveLogger& logger)
{
    m_ActiveLoggers.insert(serial, logger);
}

void CoronisImportDatabase::ForgetLoggers()
{
    m_ActiveLoggers.clear();
    m_LoggersDataVersion = -1;
}

CoronisXmlImport::CoronisXmlImport(const CoreServices& services, ProgressSink progress)
    : m_Services(services)
    , m_Progress(std::move(progress))
    // The import works off the main thread: what the operator must know, it
    // tells from there, not through its database.
    , m_SilentOperator(std::make_unique<SilentUserInterface>())
    , m_Database(CoreServices{services.logs, *m_SilentOperator, services.clock, services.settings, services.state,
                              services.smsSender})
{
}

CoronisXmlImport::~CoronisXmlImport() = default;

CoronisXmlImport::Decoding CoronisXmlImport::DecodeRecord(const QString& time, const QString& text,
                                                          const CHexConverter& hex, CNoctalReportEntry& entry)
{
    if (text.size() < KindPosition + 2)
        return Decoding::NotReadable;
    if (QStringView(text).mid(KindPosition, 2) != ReadingKind)
        return Decoding::OtherKind;
    if (text.size() < RecordLength)
        return Decoding::NotReadable;

    const int serial = HexByte(hex, text, SerialPosition) * 65536 + HexByte(hex, text, SerialPosition + 2) * 256
        + HexByte(hex, text, SerialPosition + 4);
    entry.Serial = QString::number(serial).rightJustified(8, QLatin1Char('0'));
    if (serial < LowestSerial || serial > HighestSerial)
        return Decoding::SerialOutOfRange;

    const int level = HexByte(hex, text, LevelPosition);
    const int spread = HexByte(hex, text, SpreadPosition);
    entry.DayLevel[0] = level;
    entry.DaySpread[0] = spread;
    if (spread == 0)
        return Decoding::NoSpread;

    const QDate date = ReadDate(time);
    if (!date.isValid())
        return Decoding::NotReadable;
    entry.DayLeakState[0] = level - spread > LeakThreshold ? QStringLiteral("L") : QStringLiteral("N");
    entry.DayDate[0] = LocalTime::System().ToSecsSinceEpoch(date, QTime(0, 0));
    return Decoding::Decoded;
}

void CoronisXmlImport::WriteProgressLine(int id, const QStringList& values)
{
    if (!m_Progress)
        return;
    ++m_LineNumber;
    m_Progress(m_LineNumber, StringTable::Format(id, QStringList{QString::number(m_LineNumber)} + values));
}

void CoronisXmlImport::EntriesDone(const QString&, int, int)
{
}

bool CoronisXmlImport::DatabaseUnavailable(const QString& reason)
{
    m_EntryFault = EntryFault::Unavailable;
    m_UnavailableReason = reason;
    return false;
}

void CoronisXmlImport::LeakStateDue(const QString& serialAlphabet)
{
    if (serialAlphabet.isEmpty() || m_LeakStatesNoted.contains(serialAlphabet))
        return;
    m_LeakStatesNoted.insert(serialAlphabet);
    m_LeakStatesDue << serialAlphabet;
}

CoronisXmlImport::Outcome CoronisXmlImport::ImportFile(const QString& path)
{
    Outcome outcome;
    m_LineNumber = 0;
    m_UnavailableReason.clear();
    m_LeakStatesDue.clear();
    m_LeakStatesNoted.clear();

    WriteProgressLine(IDS_XML_OPENING, {path});
    // The file is read whole before anything is stored, so a file that is
    // not well formed, or cut short while it was written, stores nothing.
    m_XmlRoot = XmlNode::openFileHelper(path, QStringLiteral("Logs"));
    if (m_XmlRoot.isEmpty())
        return outcome;
    outcome.readable = true;
    outcome.entryCount = m_XmlRoot.nChildNode();
    if (outcome.entryCount > 0 && !m_Database.OpenDatabase(m_Services.settings.GetDatabaseName()))
        m_UnavailableReason = m_Database.GetLastErrorText();
    m_Database.ForgetLoggers();

    const auto stop = [this] { return IsStopRequested(); };
    // Entries stored in the open transaction: not stored after all should
    // it be rolled back.
    int uncommitted = 0;
    auto commit = [&] {
        if (m_Database.Commit()) {
            outcome.storedCount += uncommitted;
            uncommitted = 0;
            return true;
        }
        uncommitted = 0;
        outcome.databaseUnavailable = true;
        outcome.unavailableReason = m_Database.GetWriteErrorText();
        return false;
    };

    // Indexes count every child of the root but only "Log" elements are
    // fetched, so a root holding other elements ends with entries that do
    // not decode.
    int walked = 0;
    for (int i = 0; i < outcome.entryCount; ++i) {
        if (IsStopRequested()) {
            outcome.interrupted = true;
            break;
        }
        WriteProgressLine(IDS_XML_READING_NODE, {QStringLiteral("Log")});
        m_XmlLog = m_XmlRoot.getChildNode(QStringLiteral("Log"), i);
        WriteProgressLine(IDS_XML_READING_NODE, {QStringLiteral("Time")});
        m_XmlTime = m_XmlLog.getChildNode(QStringLiteral("Time"));
        WriteProgressLine(IDS_XML_READING_NODE, {QStringLiteral("Text")});
        m_XmlText = m_XmlLog.getChildNode(QStringLiteral("Text"));

        m_EntryFault = EntryFault::None;
        const bool stored = ExtractLogEntry();
        m_Database.EntryDone();
        if (m_EntryFault == EntryFault::Unavailable) {
            // What the open transaction holds goes with it; the file is
            // tried again whole, and what was committed is found stored.
            m_Database.Rollback();
            uncommitted = 0;
            outcome.databaseUnavailable = true;
            outcome.unavailableReason = m_UnavailableReason;
            break;
        }
        walked = i + 1;
        uncommitted += stored ? 1 : 0;
        outcome.refusedCount += m_EntryFault == EntryFault::Refused ? 1 : 0;

        if (m_Database.TransactionDue(m_Pacing) && i + 1 < outcome.entryCount) {
            if (!commit())
                break;
            EntriesDone(path, walked, outcome.entryCount);
            m_Database.LetOthersWrite(m_Pacing, stop);
        }
    }
    if (m_Database.InTransaction())
        commit();

    // Recounted once per logger and file rather than with each day, in the
    // same short transactions. A file left to be tried again is recounted
    // then: its days found stored make their loggers due again.
    for (const QString& serialAlphabet : std::as_const(m_LeakStatesDue)) {
        if (outcome.TryAgain())
            break;
        if (IsStopRequested()) {
            outcome.interrupted = true;
            break;
        }
        if (!m_Database.EnsureTransaction(m_Pacing, stop)) {
            outcome.databaseUnavailable = true;
            outcome.unavailableReason = m_Database.GetWriteErrorText();
            break;
        }
        // A logger whose row cannot be recounted keeps it as it stood.
        m_Database.RecountLeakState(serialAlphabet);
        m_Database.EntryDone();
        if (m_Database.TransactionDue(m_Pacing)) {
            if (!commit())
                break;
            m_Database.LetOthersWrite(m_Pacing, stop);
        }
    }
    if (m_Database.InTransaction())
        commit();
    // Loggers the file met for the first time are filed under the default
    // area/region; a row that failed at an earlier write is tried again,
    // once the file's days are committed.
    if (!outcome.TryAgain() && !m_LeakStatesDue.isEmpty())
        m_Database.KeepDefaultAreaRegionListed();
    EntriesDone(path, walked, outcome.entryCount);

    m_Database.CloseDatabase();
    m_XmlText = m_XmlTime = m_XmlLog = m_XmlRoot = XmlNode();
    return outcome;
}

CoronisXmlImport::Outcome CoronisXmlImport::ImportChosenFile(const QString& path)
{
    const Outcome outcome = ImportFile(path);
    // A file that cannot be read is a failed import for the operator too.
    if (outcome.entryCount > 0 || !outcome.readable)
        m_Services.logs.WriteActivityLog(
            ActivityRoutine, StringTable::Text(outcome.Extracted() ? IDS_XML_IMPORT_SUCCEEDED : IDS_XML_IMPORT_FAILED),
            path);
    WriteProgressLine(IDS_XML_FILE_DONE, {path});
    return outcome;
}

bool CoronisXmlImport::ExtractLogEntry()
{
    WriteProgressLine(IDS_XML_CHECKING_COMMAND);
    m_pNoctalEntry = std::make_unique<CNoctalReportEntry>();
    CNoctalReportEntry& entry = *m_pNoctalEntry;
    const QString time = m_XmlTime.getText();
    switch (DecodeRecord(time, m_XmlText.getText(), m_HexConverter, entry)) {
    case Decoding::Decoded:
        break;
    case Decoding::NotReadable:
    case Decoding::OtherKind:
        WriteProgressLine(IDS_XML_NO_COMMAND);
        return false;
    case Decoding::SerialOutOfRange:
    case Decoding::NoSpread:
        return false;
    }
    WriteProgressLine(IDS_XML_READING,
                      {entry.Serial, time, QString::number(entry.DayLevel[0]), QString::number(entry.DaySpread[0]),
                       entry.DayLeakState[0]});
    return UpdateDatabase();
}

bool CoronisXmlImport::UpdateDatabase()
{
    if (!m_pNoctalEntry)
        return false;
    if (!m_Database.IsOpen())
        return DatabaseUnavailable(m_UnavailableReason);
    if (!m_Database.EnsureTransaction(m_Pacing, [this] { return IsStopRequested(); }))
        return DatabaseUnavailable(m_Database.GetWriteErrorText());
    // A failure of the database itself leaves the file for a later try; a
    // refusal of this entry's data does not.
    const auto failed = [this] {
        if (m_Database.IsStorageFault())
            return DatabaseUnavailable(m_Database.GetLastErrorText());
        m_EntryFault = EntryFault::Refused;
        return false;
    };
    CNoctalReportEntry& entry = *m_pNoctalEntry;
    const QString time = m_XmlTime.getText();

    WriteProgressLine(IDS_XML_CHECKING_ACTIVE, {entry.Serial});
    bool found = false;
    CoronisImportDatabase::ActiveLogger active;
    if (!m_Database.FindActiveLogger(entry.Serial, found, active))
        return failed();

    if (found) {
        entry.SerialAlphabet = active.serialAlphabet;
        entry.Database = active.areaRegion;
        WriteProgressLine(IDS_XML_ACTIVE_FOUND, {entry.SerialAlphabet, entry.Database, entry.Serial});
        WriteProgressLine(IDS_XML_CHECKING_HISTORY);
        bool stored = false;
        if (!m_Database.IsNoctalHistoryDayStored(entry.SerialAlphabet, LocalTime::System().ToDate(entry.DayDate[0]),
                                                 stored))
            return failed();
        if (stored) {
            WriteProgressLine(IDS_XML_HISTORY_EXISTS, {entry.Serial, entry.SerialAlphabet});
            // Stored by an earlier try of the file that may have ended
            // before its recount.
            LeakStateDue(entry.SerialAlphabet);
            return false;
        }
        WriteProgressLine(IDS_XML_ADDING_HISTORY);
        // One row: when it fails, nothing of the entry was written.
        const bool added = m_Database.AddNoctalHistory(entry, false, true);
        WriteProgressLine(added ? IDS_XML_HISTORY_ADDED : IDS_XML_HISTORY_NOT_ADDED);
        if (added)
            LeakStateDue(entry.SerialAlphabet);
        return added || failed();
    }

    const QDateTime now = m_Services.clock.Now();
    entry.Deployed = now.toSecsSinceEpoch();
    entry.DeployedTime = entry.Deployed;
    entry.Database = DefaultAreaRegion;
    const QString installed = m_Services.state.FormatDate(now.date().toString(QStringLiteral("MM/dd/yy")));
    WriteProgressLine(IDS_XML_ACTIVE_NOT_FOUND, {entry.Serial, installed});
    const QString level = QString::number(entry.DayLevel[0]);
    const QString spread = QString::number(entry.DaySpread[0]);
    // A serial that a unit uses is refused before anything is written.
    if (!m_Database.IsSerialFree(entry.Serial)) {
        WriteProgressLine(IDS_XML_LOGGER_NOT_ADDED, {entry.Serial, time, level, spread, entry.DayLeakState[0]});
        return failed();
    }
    const bool added = m_Database.AddNoctal(entry, true, true);
    if (!added) {
        WriteProgressLine(IDS_XML_LOGGER_NOT_ADDED, {entry.Serial, time, level, spread, entry.DayLeakState[0]});
        // The logger's rows may be written in part: the open transaction
        // goes with them, and the file is tried again.
        return DatabaseUnavailable(m_Database.GetLastErrorText());
    }
    m_Database.RememberActiveLogger(entry.Serial, {entry.SerialAlphabet, entry.Database});
    LeakStateDue(entry.SerialAlphabet);
    WriteProgressLine(
        IDS_XML_LOGGER_ADDED,
        {entry.Serial, entry.SerialAlphabet, entry.Database, installed, time, level, spread, entry.DayLeakState[0]});
    return true;
}

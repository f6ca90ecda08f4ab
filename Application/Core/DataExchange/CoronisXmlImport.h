#pragma once
// The import of one Coronis XML logger file into the current database, shared
// by the import dialog (which shows numbered progress lines and leaves the
// file where it is) and the XML exchange (which archives the file afterwards).
//
// A file's root "Logs" holds "Log" elements, each with a "Time" (the day of
// the reading) and a "Text" (the logger's radio record in hexadecimal). Every
// decodable entry becomes one history row, marked as a Coronis XML entry, of
// the active logger with that serial, or a new logger in the area/region
// "Tavrin" when no active logger has that serial. Then each logger the file
// reached has its leak state recounted once, as the lists of loggers in leak
// read it.

#include "Core/Database/TavrinDatabase.h"
#include "Core/Platform/XmlNode.h"
#include "Core/Reports/HexConverter.h"
#include "Core/Reports/NoctalReportEntry.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

// How long the import holds the database's write lock at a time, and how
// it lets others in between. The import runs off the main thread on a
// connection of its own while received SMS keep being stored on the main
// thread; SQLite lets one connection write at a time.
struct CoronisImportPacing
{
    // A transaction ends after this many entries or this long, whichever
    // comes first.
    int entriesPerTransaction = 2000;
    std::chrono::milliseconds holdLock{50};
    // After each commit the lock is left free this long, so that a writer
    // waiting in SQLite's busy handler gets its turn.
    std::chrono::milliseconds pause{10};
    // A writer of this program that found the lock held (a received report)
    // is waited for at most this long before the import goes on.
    std::chrono::milliseconds waitForOthers{2000};
    // The lock held by others longer than this makes the database
    // unavailable for this file.
    std::chrono::milliseconds busyLimit{10000};
};

// The importer's own connection. Entries are stored in short transactions
// (CoronisImportPacing). An entry is read and checked whole before any of
// its rows is written (decoded, its logger found or its serial found free,
// its day found not stored yet), so a broken entry writes nothing; should
// the database fail in the middle of an entry's rows, the open transaction
// is rolled back rather than keep half an entry. (A savepoint per entry
// would make SQLite copy every page each entry touches.) The logger
// operations' own transactions join the open one.
class CoronisImportDatabase : public CTavrinDatabase
{
public:
    using CTavrinDatabase::CTavrinDatabase;

    // Takes the write lock unless it is held already; false when the
    // database cannot be written (gone, read-only, held by others too long)
    // or stop() turned true while waiting.
    bool EnsureTransaction(const CoronisImportPacing& pacing, const std::function<bool()>& stop);
    bool InTransaction() const { return m_InTransaction; }
    // Whether the open transaction has held the lock long enough.
    bool TransactionDue(const CoronisImportPacing& pacing) const;
    // False when the rows could not be committed; none of this
    // transaction's are kept then.
    bool Commit();
    void Rollback();
    // Lets the program's other writers in after a commit.
    void LetOthersWrite(const CoronisImportPacing& pacing, const std::function<bool()>& stop);

    // Counts an entry walked in the open transaction.
    void EntryDone();

    // The active logger of each serial met in a file, looked up once: kept
    // while no other connection has committed, and forgotten with the rows
    // of a transaction rolled back.
    struct ActiveLogger
    {
        QString serialAlphabet;
        QString areaRegion;
    };
    // False when the look-up failed; found tells whether the serial has an
    // active logger.
    bool FindActiveLogger(const QString& serial, bool& found, ActiveLogger& logger);
    void RememberActiveLogger(const QString& serial, const ActiveLogger& logger);
    void ForgetLoggers();

private:
    // PRAGMA data_version: changes when another connection has committed.
    qint64 DataVersion();

    bool m_InTransaction = false;
    int m_EntriesInTransaction = 0;
    QElapsedTimer m_Held;
    QHash<QString, ActiveLogger> m_ActiveLoggers;
    qint64 m_LoggersDataVersion = -1;
};

class CoronisXmlImport
{
public:
    // Receives each progress line, formatted with its number; numbers
    // restart at 1 with each file.
    using ProgressSink = std::function<void(int number, const QString& line)>;

    struct Outcome
    {
        // False when the file could not be read whole as a "Logs" file
        // (missing, not well formed, truncated, another root): nothing of it
        // was stored.
        bool readable = false;
        // Child elements of the root, whatever their names.
        int entryCount = 0;
        // Entries that added a history row (committed).
        int storedCount = 0;
        // Decoded entries the database refused for a reason of their own
        // (a failed add); a day already stored is not counted.
        int refusedCount = 0;
        // The database could not be opened or written: the entries from
        // the first that met it on were not stored, or the leak states not
        // recounted. What was committed before stays.
        bool databaseUnavailable = false;
        QString unavailableReason;
        // Stopped before the last entry, or before the loggers' leak
        // states were recounted (the program is ending).
        bool interrupted = false;

        // The file was imported: it stored readings and none was refused.
        // Entries that carry no reading, or a day already stored, do not
        // count against it.
        bool Extracted() const { return storedCount > 0 && refusedCount == 0 && !databaseUnavailable && !interrupted; }
        // The file could not be imported whole for a passing reason and is
        // to be tried again.
        bool TryAgain() const { return databaseUnavailable || interrupted; }
    };

    // How a record decodes; only Decoded is stored.
    enum class Decoding { Decoded, NotReadable, OtherKind, SerialOutOfRange, NoSpread };

    // The services: the current database's name, the activity log, the
    // clock and the date form of the installation dates.
    explicit CoronisXmlImport(const CoreServices& services, ProgressSink progress = {});
    virtual ~CoronisXmlImport();
    CoronisXmlImport(const CoronisXmlImport&) = delete;
    CoronisXmlImport& operator=(const CoronisXmlImport&) = delete;

    // Reads the whole file, then decodes and stores its entries one by one
    // into the database named by the DatabaseName setting. Runs on any one
    // thread at a time: the connection is opened and closed on the caller's
    // thread.
    Outcome ImportFile(const QString& path);

    // Callable from any thread: the import under way stops before its next
    // entry, and later ones stop at once.
    void RequestStop() { m_StopRequested = true; }
    bool IsStopRequested() const { return m_StopRequested; }

    void SetPacing(const CoronisImportPacing& pacing) { m_Pacing = pacing; }

    // The dialog's import: ImportFile with the activity-log line of its
    // outcome and the closing progress line. The file is never moved.
    Outcome ImportChosenFile(const QString& path);

    // Decodes the current "Log" entry and stores it when it decodes; true
    // when it was stored.
    bool ExtractLogEntry();
    // The database steps for the current entry; true when a row was added.
    bool UpdateDatabase();

    // The entry decoded last; null before the first.
    const CNoctalReportEntry* CurrentEntry() const { return m_pNoctalEntry.get(); }

    // Decodes one "Time" and "Text" pair into entry's serial and day slot 0.
    // Reads nothing beyond either text.
    static Decoding DecodeRecord(const QString& time, const QString& text, const CHexConverter& hex,
                                 CNoctalReportEntry& entry);

protected:
    // After each commit and at the end of a file, on the importing thread:
    // entries walked so far.
    virtual void EntriesDone(const QString& path, int done, int total);

    const CoreServices m_Services;

private:
    // How the current entry ended when it was not stored.
    enum class EntryFault { None, NotStored, Refused, Unavailable };

    void WriteProgressLine(int id, const QStringList& values = {});
    bool DatabaseUnavailable(const QString& reason);
    // A logger the current entry reached, by its serial alphabet.
    void LeakStateDue(const QString& serialAlphabet);

    ProgressSink m_Progress;
    int m_LineNumber = 0;

    XmlNode m_XmlRoot;
    XmlNode m_XmlLog;
    XmlNode m_XmlTime;
    XmlNode m_XmlText;
    std::unique_ptr<CNoctalReportEntry> m_pNoctalEntry;
    CHexConverter m_HexConverter;
    // The import's database reports to the operator through the import,
    // on the main thread: its own door is a silent one.
    std::unique_ptr<UserInterface> m_SilentOperator;
    // Open while a file is imported.
    CoronisImportDatabase m_Database;
    CoronisImportPacing m_Pacing;
    std::atomic<bool> m_StopRequested{false};
    EntryFault m_EntryFault = EntryFault::None;
    QString m_UnavailableReason;
    // The loggers whose leak state the file's end recounts, in the order met.
    QStringList m_LeakStatesDue;
    QSet<QString> m_LeakStatesNoted;
};

#pragma once
// The import of one Coronis XML logger file into the current database, shared
// by the import dialog (which shows numbered progress lines and leaves the
// file where it is) and the XML exchange (which archives the file afterwards).
//
// A file's root "Logs" holds "Log" elements, each with a "Time" (the day of
// the reading) and a "Text" (the logger's radio record in hexadecimal). Every
// decodable entry becomes one history row, marked as a Coronis XML entry, of
// the active logger with that serial, or a new logger in the area/region
// "Tavrin" when no active logger has that serial.

#include "Core/DataExchange/HexConverter.h"
#include "Core/DataExchange/NoctalReportEntry.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Platform/XmlNode.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The importer's own connection. A file is stored in one transaction, so an
// import cut short (the program ended, the disk full) stores nothing of the
// file, which then stays in the folder for the next scan. An entry is read
// and checked whole before any of its rows is written, so a broken entry
// writes nothing; should the database fail in the middle of an entry's rows,
// the whole file is rolled back rather than keep half an entry. (A savepoint
// per entry would make SQLite copy every page each entry touches.) The logger
// operations' own transactions join the file's.
class CoronisImportDatabase : public CTavrinDatabase
{
public:
    using CTavrinDatabase::CTavrinDatabase;

    bool BeginFile();
    // False when the file's rows could not be committed; none are kept then.
    bool EndFile();
    void BeginEntry();
    void EndEntry(bool keep);

private:
    bool Execute(const QString& sql);
    qint64 TotalChanges();
    bool m_InFile = false;
    bool m_HalfStored = false;
    qint64 m_ChangesBeforeEntry = 0;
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
        // Entries that added a history row.
        int storedCount = 0;
        // Whether the last child of the root was stored: it alone decides
        // the archive folder and the activity-log line.
        bool lastStored = false;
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
    // into the database named by the DatabaseName setting.
    Outcome ImportFile(const QString& path);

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
    const CoreServices m_Services;

private:
    void WriteProgressLine(int id, const QStringList& values = {});

    ProgressSink m_Progress;
    int m_LineNumber = 0;

    XmlNode m_XmlRoot;
    XmlNode m_XmlLog;
    XmlNode m_XmlTime;
    XmlNode m_XmlText;
    std::unique_ptr<CNoctalReportEntry> m_pNoctalEntry;
    CHexConverter m_HexConverter;
    // Open while a file is imported.
    CoronisImportDatabase m_Database;
};

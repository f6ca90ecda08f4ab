#pragma once
// The only door to a Tavrin database file: opens it, proves by its tVersion
// row that it belongs to Tavrin, and offers one operation per table action.
// Every operation returns true or false and keeps the reason as a
// string-table id (GetLastErrorId); see DatabaseErrors.h.
//
// One object holds one connection, used only on the thread that opened it.
// The document keeps one for the program's life; dialogs and panes make
// short-lived ones on the current database.
//
// The operations are implemented by topic:
//   TavrinDatabase.cpp          connection, identity, shared helpers, counts
//   TavrinDatabaseUnits.cpp     units (tKalvo)
//   TavrinDatabaseHistory.cpp   unit leak history and histograms
//   TavrinDatabaseMessages.cpp  the five SMS tables

#include "Core/Database/DatabaseErrors.h"
#include "Core/Database/Recordset.h"
#include "Core/Database/SqlConnection.h"
#include "Core/Database/SqlStatement.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>

class CTavrinDoc;
class CKalvoInfo;
class COutgoingMessage;
class CHistogramData;
class CSentSmsRecord;
class CReceivedSmsRecord;
class CSmsMessage;
class CInstallerCommandReport;
class CKalvoConfigReport;
class CKalvoReport;
class CHistogramReport;
class CUnrecognisedReport;

class CTavrinDatabase
{
public:
    CTavrinDatabase();
    virtual ~CTavrinDatabase();
    CTavrinDatabase(const CTavrinDatabase&) = delete;
    CTavrinDatabase& operator=(const CTavrinDatabase&) = delete;

    // The tVersion row that marks a Tavrin database.
    static constexpr quint32 kMagicNumber = 0xBEDABABE; // "3202005694"

    // ---------------------------------------------------------------------
    // Connection and identity
    // ---------------------------------------------------------------------
    bool IsOpen() const;
    // Opens an existing file (never creates one) and checks its tVersion
    // row. Leaves the last error as it was on success.
    bool OpenDatabase(const QString& path);
    void CloseDatabase();
    QString GetPath() const { return m_Path; }
    QString GetVersionText() const;
    int GetVersionMajor() const { return m_VersionMajor; }
    int GetVersionMinor() const { return m_VersionMinor; }
    int GetLastErrorId() const { return m_LastError; }
    QString GetLastErrorText() const;
    void SetDocument(CTavrinDoc* document) { m_pDocument = document; }
    CTavrinDoc* GetDocument() const { return m_pDocument; }

    // Identifies another file without touching this object: "v4.20".
    static bool ReadDatabaseVersion(const QString& path, QString& versionText);

    // ---------------------------------------------------------------------
    // Counts and the host PC's SIM number
    // ---------------------------------------------------------------------
    // Rows of a recordset; leaves it on its first row. A null recordset is
    // logged and counts 0.
    int GetRecordCount(Recordset* recordset);
    // tableName must be one of the schema's tables.
    bool GetTableRecordCount(const QString& tableName, int& count);
    bool GetNoctalHistoryCount(int& count);
    bool GetHostPCSIMNumber(QString& number);
    // Writes on a connection of its own, on path or, when empty, on the
    // current database; tells the operator when it cannot. Always true once
    // the file opened.
    bool SetHostPCSIMNumber(const QString& newNumber, const QString& path);

    // ---------------------------------------------------------------------
    // Units (tKalvo)
    // ---------------------------------------------------------------------
    bool IsLocationKnown(const QString& location, bool& known);
    bool GetLocationFromSerial(const QString& serial, QString& location);
    bool GetLocationFromSIM(const QString& sim, QString& location);
    bool FindActiveUnitBySerial(const QString& serial, QString& location, QString& dma);
    bool FindActiveUnitBySIM(const QString& sim, QString& location, QString& dma);
    bool GetLocationBySerial(const QString& serial, bool& found, QString& location);
    bool GetLocationBySIM(const QString& sim, bool& found, QString& location);
    bool IsSerialFree(const QString& serial);
    bool IsSIMFree(const QString& sim);
    bool GetLocationSIM(const QString& location, QString& sim);
    bool IsReportingLocked(const QString& location, bool& locked);
    bool HasReportedRecently(const QString& location, bool& recent);

    bool GetUnitDetails(CKalvoInfo& record);
    bool GetLocationNotes(const QString& location, QString& notes);
    bool UpdateLocationNotes(const QString& location, const QString& notes);
    bool GetUserFields(const QString& location, std::unique_ptr<Recordset>& recordset);

    bool SetUnitDormant(const QString& location);
    bool SetUnitActive(const QString& location);
    bool LockUnitReporting(const QString& location);
    bool FreeUnitReporting(const QString& location);
    bool DeleteUnit(const QString& location);

    // Installer requests and unit messages; each keeps the id of the look-up
    // that stopped it.
    bool InstallNewUnit(const CInstallerCommandReport* request);
    bool ReplaceUnit(const CInstallerCommandReport* request);
    bool RemoveUnit(const CInstallerCommandReport* request);
    bool UpdateUnitConfiguration(const CKalvoConfigReport* report);
    // Stores the report's leak entries, then the unit's status.
    bool AddReport(const CKalvoReport* report);

    bool GetUnitCountInDMA(const QString& dma, int& count);

    // ---------------------------------------------------------------------
    // Unit leak history (tHistory) and histograms (tHistogram)
    // ---------------------------------------------------------------------
    // Stores each entry not stored yet; a failing entry is logged and
    // skipped. Leaves the last error as it was.
    void AddReportEntries(const CKalvoReport* report, const QString& location);
    bool AddHistogram(const CHistogramReport* report);
    bool GetLocationHistory(const QString& location, std::unique_ptr<Recordset>& recordset);
    bool GetHistoryCountInDMA(const QString& dma, int& count);
    bool MarkLeakRepaired(int eventId);
    bool MarkAsLeak(int eventId);
    bool GetEventNotes(int eventId, QString& notes);
    bool UpdateEventNotes(int eventId, const QString& notes);
    bool ClearEventNotes(int eventId);
    bool DeleteEvent(int eventId);
    // filter 0-6: all, low battery, in leak, silent, clock wrong, changed
    // today, all. The DMA text "General" stands for the units without DMA.
    bool GetFilteredLocations(const QString& dma, int filter, std::unique_ptr<Recordset>& recordset);
    bool GetLocationHistograms(const QString& location, int& count, std::unique_ptr<Recordset>& recordset);
    bool GetHistogram(int id, CHistogramData* data);

    // ---------------------------------------------------------------------
    // SMS message tables
    // ---------------------------------------------------------------------
    bool AddOutgoingMessage(const QString& location, const QString& sim, const QString& text);
    // The queued rows of the location whose unit sent the message.
    bool GetLocationOutgoingMessages(const CSmsMessage* message, std::unique_ptr<Recordset>& recordset);
    bool GetQueuedConfigMessage(bool& found, COutgoingMessage& record);
    bool ReplaceQueuedConfigMessage(const QString& location);
    bool GetQueuedLockFreeMessage(const QString& location, bool& found, int& id, QString& message);
    bool DeleteOutgoingMessage(int id);
    bool DeleteLocationOutgoingMessages(const QString& location);
    // pattern uses '*' as wildcard, as in "*lock*".
    bool DeleteLocationOutgoingMessagesLike(const QString& location, const QString& pattern);

    bool AddSentMessage(const CSentSmsRecord* record);
    bool AddFailedMessage(const CSentSmsRecord* record);
    bool AddIncomingMessage(const CReceivedSmsRecord* record);
    // Stores the message as unrecognised and as incoming, then tells the
    // views.
    bool AddUnrecognisedMessage(const CUnrecognisedReport* message);

    // The Message_Type stored with a sent or failed SMS.
    static QString SentMessageType(const QString& text);
    static QString FailedMessageType(const QString& text);

    // Logs, newest first: under the application's date and repeater filters,
    // or every row when allRows is set. Columns: sent and failed ID,
    // DateTime, Message_Type, SIM, Message, Sent_Status; incoming and
    // unrecognised ID, DateTime, SIM, Message.
    bool GetSentMessages(std::unique_ptr<Recordset>& recordset, bool allRows);
    bool GetFailedMessages(std::unique_ptr<Recordset>& recordset, bool allRows);
    bool GetIncomingMessages(std::unique_ptr<Recordset>& recordset, bool allRows);
    bool GetUnrecognisedMessages(std::unique_ptr<Recordset>& recordset, bool allRows);
    bool GetSentMessageSIMs(std::unique_ptr<Recordset>& recordset);

    bool DeleteSentMessage(int id);
    bool DeleteFailedMessage(int id);
    bool DeleteIncomingMessage(int id);
    bool DeleteUnrecognisedMessage(int id);
    // Each asks the operator first.
    bool DeleteAllSentMessages();
    bool DeleteAllFailedMessages();
    bool DeleteAllIncomingMessages();
    bool DeleteAllUnrecognisedMessages();

protected:
    // ---------------------------------------------------------------------
    // Shared helpers: every operation is bind, run, read, set the last error.
    // ---------------------------------------------------------------------
    using ColumnValues = QList<QPair<QString, QVariant>>;

    // The 21 tables of the schema; no other name reaches SQL text.
    static bool IsSchemaTable(const QString& tableName);

    bool Succeed();
    bool Fail(int errorId);
    // False with NotOpen when closed.
    bool RequireOpen();

    QSqlDatabase Connection() const { return m_Connection.Database(); }
    SqlStatement Statement(const QString& sql) const { return SqlStatement(Connection(), sql); }

    // Look-up: runs a SELECT; false with RecordsetFailed when it cannot.
    bool RunLookup(SqlStatement& statement);
    // Action: runs an UPDATE or DELETE; false with QueryFailed when it
    // cannot. rowsAffected may be null.
    bool RunAction(SqlStatement& statement, int* rowsAffected = nullptr);
    // Action that must change exactly one row, else false with errorId.
    bool RunSingleRowAction(SqlStatement& statement, int errorId);
    // Insert: one row by column name; autonumber columns are left out.
    // TableFailed for a table outside the schema, RecordsetFailed when the
    // row cannot be written.
    bool InsertRow(const QString& tableName, const ColumnValues& values);
    // List: runs a SELECT and hands its rows over. The caller's pointer must
    // be empty (BadParameter otherwise); on failure it stays empty.
    bool OpenList(SqlStatement& statement, std::unique_ptr<Recordset>& recordset);

    // Runs a statement once per row inside one transaction.
    SqlTransaction BeginTransaction() const { return SqlTransaction(Connection()); }

    // A time of the units' own clock (seconds since 1970), broken down
    // without a time-zone shift.
    static QDateTime UnitClockTime(qint32 seconds);

    // The host's clock; tests may move it.
    virtual QDateTime CurrentDateTime() const;
    // The database the operator is looking at, for the operations that open
    // a connection of their own when given no path.
    QString CurrentDatabasePath() const;
    static void WriteDatabaseErrorLog(const QString& module, const QString& routine, const QString& error,
                                      const QString& notes);

private:
    bool GetLogList(const QString& table, bool withType, std::unique_ptr<Recordset>& recordset, bool allRows);
    bool ClearLog(const QString& table, int confirmationId, int emptyErrorId);
    bool AddSentOrFailed(const QString& table, const QDateTime& time, const QString& number, const QString& text,
                         bool sent);
    bool LookupActiveUnit(const QString& column, const QString& value, int notFoundId, int notUniqueId,
                          QString& location, QString* dma);

    SqlConnection m_Connection;
    QString m_Path;
    int m_VersionMajor = 0;
    int m_VersionMinor = 0;
    CTavrinDoc* m_pDocument = nullptr;
    int m_LastError = DbError::NoError;
};

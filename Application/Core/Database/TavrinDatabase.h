#pragma once
// The only door to a Tavrin database file: opens it, proves by its tVersion
// row that it belongs to Tavrin, and offers one operation per table action.
// Every operation returns true or false and keeps the reason as a
// string-table id (GetLastErrorId), one of Core/Shell/StringIds.h.
//
// One object holds one connection, used only on the thread that opened it.
// The document keeps one for the program's life; dialogs and panes make
// short-lived ones on the current database. Each is handed the logs, the
// operator's door, the clock, the settings and the shared values it reads
// when it is made; it never tells the views itself: the document does so
// after the operations that change what they show.
//
// The operations are implemented by topic:
//   TavrinDatabase.cpp          connection, identity, shared helpers, counts
//   TavrinDatabaseUnits.cpp     units (tKalvo)
//   TavrinDatabaseHistory.cpp   unit leak history and histograms
//   TavrinDatabaseMessages.cpp  the five SMS tables
//   TavrinDatabaseLoggers.cpp   loggers and their history
//   TavrinDatabaseLoggerLists.cpp  logger lists and look-ups
//   TavrinDatabaseReports.cpp   repeater data and GNET reports
//   TavrinDatabaseAreas.cpp     activity status, areas/regions, audits
//   TavrinDatabaseRepeaters.cpp repeater configurations and linked notes
//   TavrinDatabaseRepeaterInfo.cpp  repeater engineering information
//   TavrinDatabaseRepeaterReplies.cpp  configuration replies, GET CONFIG
//   TavrinDatabaseAlarms.cpp    alarm configuration and history
//   TavrinDatabaseLeakState.cpp logger leak-state monitor

#include "Core/Database/Recordset.h"
#include "Core/Database/SmsRepeaterConfig.h"
#include "Core/Database/SqlConnection.h"
#include "Core/Database/SqlStatement.h"
#include "Core/Shell/CoreServices.h"
#include "Core/Shell/StringIds.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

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
class CNoctalReportEntry;
class CGnetReport;
class CSmsRepeaterConfigReport;
class CSmsRepeaterConfigPreVer212Report;
class CSmsRepeaterENGLevelInfoReport;
class CSmsRepeaterENGVersionInfoReport;
class CSendraReport;
class CNoctalRecord;
class CNoctalLocationInfo;
class CSmsRepeaterConfigData;
class CSmsRepeaterAlarmConfigData;
class CSmsRepeaterEngineeringEntry;
class CSmsRepeaterEngineeringInfo;
class CSmsRepeaterFirmwareVersionData;

class CTavrinDatabase
{
public:
    explicit CTavrinDatabase(const CoreServices& services);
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
    // Whether the last failure was the database's own (closed, or a
    // statement that could not run), not a rule of the data.
    bool IsStorageFault() const;
    QString GetLastErrorText() const;
    const CoreServices& GetServices() const { return m_Services; }

    // Everything a received report writes is committed as one whole, or
    // not at all: BeginWrite takes the write lock without waiting (Busy
    // while another program holds it) and refuses a file that is gone,
    // replaced or read-only; the reason of a refusal or a failed commit is
    // in GetWriteErrorText.
    enum class WriteResult { Begun, Busy, Failed };
    WriteResult BeginWrite();
    bool CommitWrite();
    void RollbackWrite();
    QString GetWriteErrorText() const { return m_Connection.ErrorText(); }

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
    // index 0-4 for UserField1 to UserField5.
    bool UpdateUserField(const QString& location, int index, const QString& text);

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
    // Adds the message and deletes the row replacedId (none when 0) as one
    // whole: a failure leaves the waiting row as it was.
    bool ReplaceOutgoingMessage(int replacedId, const QString& location, const QString& sim, const QString& text);
    // The queued rows of the location whose unit sent the message.
    bool GetLocationOutgoingMessages(const CSmsMessage* message, std::unique_ptr<Recordset>& recordset);
    bool GetQueuedConfigMessage(bool& found, COutgoingMessage& record);
    bool ReplaceQueuedConfigMessage(const QString& location);
    bool GetQueuedLockFreeMessage(const QString& location, bool& found, int& id, QString& message);
    bool DeleteOutgoingMessage(int id);
    bool DeleteLocationOutgoingMessages(const QString& location);
    // pattern uses '*' as wildcard, as in "*lock*".
    bool DeleteLocationOutgoingMessagesLike(const QString& location, const QString& pattern);
    // Stores text for the location in place of its queued messages that
    // match pattern ('*' as wildcard), in one transaction: when the store
    // fails, the waiting messages are still there.
    bool ReplaceLocationOutgoingMessages(const QString& location, const QString& pattern, const QString& sim,
                                         const QString& text);

    bool AddSentMessage(const CSentSmsRecord* record);
    bool AddFailedMessage(const CSentSmsRecord* record);
    bool AddIncomingMessage(const CReceivedSmsRecord* record);
    // Stores the message as unrecognised and as incoming.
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

    // ---------------------------------------------------------------------
    // Loggers (tNoctal) and their daily history (tNoctalHistory)
    // ---------------------------------------------------------------------
    // Adds an installation: chooses its serial alphabet (written back into
    // the entry), marks the serial's earlier installations INACTIVE, adds the
    // leak-state row and, when asked, the history.
    bool AddNoctal(CNoctalReportEntry& entry, bool addHistory, bool xmlSource);
    // One history row per day slot that holds a reading.
    bool AddNoctalHistory(CNoctalReportEntry& entry, bool manualEntry, bool xmlSource);
    // By serial alphabet alone when serial and area/region are empty.
    bool FindNoctal(CNoctalRecord& record);
    bool UpdateNoctalNotes(const QString& serial, const QString& areaRegion, const QString& serialAlphabet,
                           const QString& notes);
    bool DeleteNoctal(const QString& serial, const QString& areaRegion, const QString& serialAlphabet);
    bool DeleteAreaRegionNoctals(const QString& areaRegion);
    // The listed areas/regions in the table's order, each name once in any
    // case (as its first row spells it), then the default one when others
    // are listed, none is the default one and a logger is filed under it: a
    // file given areas/regions elsewhere, or by an older version, lists
    // every logger it holds once, and the read writes nothing.
    bool GetAreaRegions(std::unique_ptr<Recordset>& recordset);
    // Whether the tree shows the name, in any case of its ASCII letters (as
    // the database compares names, AreaRegionName::Same): as GetAreaRegions
    // lists it, or the default area/region while no area/region has a row.
    bool IsAreaRegionAvailable(const QString& name, bool& available);
    // Under the application's repeater and activity filters.
    bool GetAreaRegionNoctals(const QString& areaRegion, std::unique_ptr<Recordset>& recordset);
    // Under the application's date filter.
    bool GetNoctalHistory(const QString& serialAlphabet, const QString& serial, const QString& areaRegion,
                          std::unique_ptr<Recordset>& recordset);
    // The newest of those rows alone (the columns of GetNoctalHistory), found
    // by the serial alphabet's date index; no row when there is none.
    bool GetNewestNoctalHistory(const QString& serialAlphabet, const QString& serial, const QString& areaRegion,
                                std::unique_ptr<Recordset>& recordset);

    // ---------------------------------------------------------------------
    // Repeater data reports ("sdra:") and GNET reports
    // ---------------------------------------------------------------------
    bool AddSendraReport(const CSendraReport& report);
    bool AddGnetReport(const CGnetReport& report);
    // The entries of one report, as the two above take them from it.
    bool AddSendraReportEntries(const QList<CNoctalReportEntry>& entries);
    bool AddGnetEntries(const QList<CNoctalReportEntry>& entries);

    // ---------------------------------------------------------------------
    // Logger activity status, in tNoctal and tNoctalLeakStateMonitor at once
    // ---------------------------------------------------------------------
    bool SetNoctalActive(const QString& serialAlphabet);
    bool SetNoctalInactive(const QString& serialAlphabet);
    // Every installation of the serial; on a connection of its own, so it
    // works on a closed object too; leaves the last error alone.
    bool SetNoctalInactiveBySerial(const QString& serial);
    bool SetAreaRegionInactive(const QString& areaRegion);

    // ---------------------------------------------------------------------
    // Areas/regions and logger administration
    // ---------------------------------------------------------------------
    // Writes no second row for a name that has one in any case; true then,
    // as the name is listed.
    bool AddAreaRegion(const QString& name);
    // Reports and imports file a logger they do not know under the default
    // area/region "Tavrin", which GetAreaRegions lists by itself; this gives
    // it the row of its own that a listed area/region has. Adds that row when
    // areas/regions are listed, none is the default one and a logger carries
    // it; an empty table stays empty. Called after a write of the current
    // database (a report's, an import's, an area the operator adds), never
    // inside one: the row is written in a short write of its own, so that
    // its failure takes nothing else with it. A failure, or the lock held
    // elsewhere, is written to the error log and the last error is left as
    // it was; the next such write tries again. A logger the operator moves
    // or deletes out of the default area/region writes the row within that
    // write instead, while the logger still lists it.
    bool KeepDefaultAreaRegionListed();
    bool DeleteAreaRegion(const QString& name);
    // Both change every copy of the name, on a connection of their own.
    // A blank new name, or one that another area/region has (in any case),
    // is refused: the two would merge with no way back. The area/region
    // keeps one row, also where an older version wrote its name in two cases.
    bool RenameAreaRegion(const QString& oldName, const QString& newName);
    bool IsNewAreaRegionNameFree(const QString& oldName, const QString& newName, bool& free);
    // A logger moved out of the default area/region that the read lists for
    // its loggers alone gives it its row in the same write, so that it stays
    // listed once its last logger has gone, as it does with its row.
    bool MoveNoctalToAreaRegion(const QString& serialAlphabet, const QString& oldAreaRegion,
                                const QString& newAreaRegion);
    // Starts a logger afresh in the entry's area/region under a new serial
    // alphabet (written back into the entry), with a copy of its repeater
    // link; its earlier rows, now inactive, keep their history where they
    // are. All of it or nothing.
    bool MoveNoctalWithoutData(const QString& serialAlphabet, const QString& oldAreaRegion, CNoctalReportEntry& entry);
    bool DeleteAreaRegionHistory(const QString& areaRegion);
    bool DeleteLinkedNoctalDetails(const QString& serialAlphabet);
    bool DeleteNoctalHistoryEvent(int eventId);
    bool UpdateNoctalDetails(const CNoctalReportEntry& entry);
    bool SetNoctalSMSRepeaterTel(const QString& serialAlphabet, const QString& smsNumber);
    bool SetAreaRegionSensitivity(const QString& areaRegion, bool active, bool inactive, int setting);
    bool UpdateNoctalHistoryOnDate(const CNoctalReportEntry& entry);
    // Audit texts of rows about to be deleted, for the activity log.
    void LogAreaRegionDeletion(Recordset& loggers, const QString& areaRegion, QStringList& texts,
                               QStringList& serialAlphabets);
    void LogNoctalDeletion(const QString& serialAlphabet, QStringList& texts);
    // A logger with everything recorded about it (its row and history, leak
    // state, repeater link and alarm history), as one whole: on failure
    // nothing is removed. texts gets the audit texts of what was removed,
    // collected before the rows went; empty on failure. The default
    // area/region keeps its listing as a move out of it does.
    bool DeleteNoctalWithRecords(const QString& serial, const QString& areaRegion, const QString& serialAlphabet,
                                 QStringList& texts);
    // An area/region with every logger in it, whatever the list filters,
    // and their records, as one whole; texts as above.
    bool DeleteAreaRegionWithRecords(const QString& areaRegion, QStringList& texts);
    bool GetNoctalHistoryEvent(int eventId, std::unique_ptr<Recordset>& recordset);
    void LogNoctalHistoryEventDeletion(int eventId, QString& text);

    // ---------------------------------------------------------------------
    // Logger lists and look-ups
    // ---------------------------------------------------------------------
    bool GetSerialAlphabets(const QString& serial, std::unique_ptr<Recordset>& recordset);
    bool GetActiveNoctalBySerial(const QString& serial, std::unique_ptr<Recordset>& recordset);
    bool GetActiveAreaRegionNoctals(const QString& areaRegion, std::unique_ptr<Recordset>& recordset);
    bool GetActiveAreaRegionSerials(const QString& areaRegion, std::unique_ptr<Recordset>& recordset);
    bool GetInactiveAreaRegionSerials(const QString& areaRegion, std::unique_ptr<Recordset>& recordset);
    bool GetActiveNoctalList(std::unique_ptr<Recordset>& recordset);
    // The rows of GetActiveNoctalList, each followed by the columns of its
    // newest history row (as GetNewestNoctalHistoryBySerialAlphabet reads
    // it), that row's EventID (null without history) and the days in leak of
    // its first leak-state row (null without one), in one statement.
    bool GetActiveNoctalsWithNewestHistory(std::unique_ptr<Recordset>& recordset);
    bool GetLocationNumbers(std::unique_ptr<Recordset>& recordset);
    bool GetNoctalHistoryBySerialAlphabet(const QString& serialAlphabet, std::unique_ptr<Recordset>& recordset);
    // The newest of those rows alone (same columns), found through the serial
    // alphabet's date index; no row when the logger has no history.
    bool GetNewestNoctalHistoryBySerialAlphabet(const QString& serialAlphabet, std::unique_ptr<Recordset>& recordset);
    bool GetFilteredNoctalHistory(const QString& serialAlphabet, const QString& serial, const QString& areaRegion,
                                  std::unique_ptr<Recordset>& recordset);
    // date: a date text; exact "=", else after ">=", else "<=".
    bool GetNoctalHistoryAroundDate(const QString& serialAlphabet, const QString& date, bool after, bool exact,
                                    std::unique_ptr<Recordset>& recordset);
    // Whether the installation has a history row dated the day already.
    bool IsNoctalHistoryDayStored(const QString& serialAlphabet, const QDate& day, bool& stored);
    bool GetAreaRegionNoctalSensitivities(const QString& areaRegion, bool active, bool inactive,
                                          std::unique_ptr<Recordset>& recordset);
    bool GetNoctalsByLocationNumber(const QString& areaRegion, const QString& locationNumber,
                                    std::unique_ptr<Recordset>& recordset);
    // The loggers GetAreaRegionNoctals lists and the count of all their
    // history rows, counted by the database.
    bool CountAreaRegionNoctalHistory(const QString& areaRegion, int& loggers, int& reports);
    // Of the loggers GetAreaRegionNoctals lists (GetNoctalsByLocationNumber
    // with a location number), "dummy" aside: how many, and how many have a
    // history row that the date filter lets through.
    bool CountAreaRegionNoctalsWithHistory(const QString& areaRegion, const QString* locationNumber, int& loggers,
                                           int& withHistory);
    // The rows of one serial alphabet among those GetAreaRegionNoctals
    // (GetNoctalsByLocationNumber with a location number) lists, in its columns.
    bool GetListedNoctal(const QString& areaRegion, const QString* locationNumber, const QString& serialAlphabet,
                         std::unique_ptr<Recordset>& recordset);
    bool GetNoctalBySerialAlphabet(CNoctalRecord& record);
    bool GetActiveNoctalDetails(CNoctalRecord& record);
    bool GetNoctalAreaRegion(const QString& serialAlphabet, QString& areaRegion);
    bool GetNoctalSensitivityFilter(const QString& serialAlphabet, int& setting);
    bool GetNoctalSMSRepeaterTel(CNoctalRecord& record);
    bool GetNoctalRepeaterTel(CSmsRepeaterConfig& record);
    bool GetNoctalLastReport(CNoctalLocationInfo& info);
    bool GetRepeaterHostPCTel(const QString& smsNumber, QString& hostNumber);
    bool GetNoctalHistoryOnDate(CNoctalReportEntry& entry);
    // Refills the summary's registered and new logger lists from a
    // recordset of GetActiveNoctalList.
    bool SplitRegisteredNoctals(Recordset& recordset, int& count, QStringList& registered, QStringList& fresh);

    // ---------------------------------------------------------------------
    // Repeater configurations (current and pending) and linked-logger notes
    // ---------------------------------------------------------------------
    // selector: TVDB_GENERAL_CURRENT or TVDB_GENERAL_PENDING.
    bool GetRepeaterConfigurationBySMSTel(CSmsRepeaterConfig& record, int selector);
    bool GetSMSRepeaterConfiguration(CSmsRepeaterConfig& record, int selector);
    bool GetRepeaterConfigurationBySerial(CSmsRepeaterConfig& record, int selector);
    bool AddRepeaterConfiguration(CSmsRepeaterConfigData& data, int selector);
    bool UpdateSMSRepeaterConfiguration(CSmsRepeaterConfigData& data, int selector);
    bool DeleteRepeaterSettingsUsingSMSTel(const QString& smsNumber, int selector);
    // Deletes a repeater's current configuration together with its
    // engineering and alarm rows and, when asked, its pending configuration,
    // in one transaction; deleted tells which of those rows there were. False,
    // and nothing deleted, when the number has no current configuration or a
    // statement fails.
    bool DeleteRepeaterConfigurations(const QString& smsNumber, bool withPending, RepeaterRowsDeleted& deleted);
    bool IsRepeaterConfigurationPending(const QString& smsNumber);
    bool SetRepeaterPendingStatus(const CSmsRepeaterConfigData& data);
    bool GetPendingSendAttemptNumber(CSmsRepeaterConfigData& data);
    bool UpdateSMSRepeaterPendingDBRetriesAttemptNumber(const CSmsRepeaterConfigData& data);
    bool GetRepeaterConfigurations(std::unique_ptr<Recordset>& recordset);
    bool GetRepeaterTelAndSerialList(std::unique_ptr<Recordset>& recordset);
    bool GetRepeaterNoctals(const QString& smsNumber, std::unique_ptr<Recordset>& recordset);
    bool GetRepeaterSerialByTel(const QString& smsNumber, QString& serial);
    bool GetRepeaterTelBySerial(const QString& serial, QString& smsNumber);
    bool GetRepeaterType(const QString& smsNumber, QString& type);
    bool AddLinkedNoctalDetails(const CSmsRepeaterConfig& record);
    bool UpdateLinkedNoctalDetails(const CSmsRepeaterConfig& record);
    bool GetLinkedNoctalDetails(CSmsRepeaterConfig& record);
    bool DeleteAreaRegionLinkedDetails(const QString& areaRegion);

    // ---------------------------------------------------------------------
    // Repeater engineering information
    // ---------------------------------------------------------------------
    bool GetRepeaterEngineeringInfo(CSmsRepeaterEngineeringInfo& info);
    bool AddRepeaterEngineeringInfo(const CSmsRepeaterEngineeringEntry& entry);
    bool DeleteRepeaterEngineeringInfo(const QString& smsNumber, const QString& serial);
    bool AddSmsLevelReport(const CSmsRepeaterENGLevelInfoReport& report);
    bool AddorUpdateSmsLevelEntries(const CSmsRepeaterEngineeringEntry& entry);
    bool UpdateSMSRepeaterLEVELStatusInfo(const CSmsRepeaterEngineeringEntry& entry);
    bool UpdateSMSRepeaterFWVersionStatusInfo(const CSmsRepeaterENGVersionInfoReport& report);
    bool UpdateRepeaterFirmwareVersion(const CSmsRepeaterFirmwareVersionData& version);
    // From the first logger entry of a GNET report.
    bool UpdateRepeaterStatusFromGnet(const CNoctalReportEntry& firstEntry);

    // ---------------------------------------------------------------------
    // Repeater configuration replies and the automatic "GET CONFIG"
    // ---------------------------------------------------------------------
    bool AddSmsConfig(const CSmsRepeaterConfigReport& report);
    bool AddSmsConfig_preVer212(const CSmsRepeaterConfigPreVer212Report& report);
    bool AddorUpdateSmsConfigEntries(const CSmsRepeaterConfigData& reply);
    bool AddorUpdateSmsConfigEntriesPreVer212(const CSmsRepeaterConfigData& reply);
    // The "SET" command that sends a stored configuration again; the record's
    // RepeaterType (which the pending table does not keep) decides STAGGER.
    static void BuildRepeaterSetMessage(CSmsRepeaterConfig& record, QString& text, QString& number);
    bool AddorUpdateSendraSMSConfigTableforGNETMsg(const QString& smsNumber);
    bool GetAutoConfigMsgSent(const QString& smsNumber, QString& dateText);
    bool AddAutoConfigMsgSent(const QString& smsNumber);
    bool AutoSendGETCONFIG_SMS(const QString& smsNumber);
    bool DeleteKSRAutoSentGETCONFIGLogBySMSTel(const QString& smsNumber);

    // ---------------------------------------------------------------------
    // Repeater alarm configuration and alarm history
    // ---------------------------------------------------------------------
    bool AddRepeaterAlarmConfig(const CSmsRepeaterConfigData& configuration);
    bool UpdateSMSRepeaterALARMConfigurationWithReceivedSMS(CSmsRepeaterConfigData& configuration);
    bool DeleteRepeaterAlarmConfig(const QString& smsNumber, const QString& serial);
    bool GetRepeaterAlarmConfig(CSmsRepeaterAlarmConfigData& record);
    bool UpdateManuallySelectedKSRAlarmConfig(const CSmsRepeaterAlarmConfigData& record);
    // threshold: the stored 0-31 threshold as a percent.
    bool GetRepeaterLowGsmAlarm(const QString& serial, const QString& smsNumber, int& threshold,
                                QString& repeaterSerial, bool& state);
    bool GetRepeaterLeakStateAlarmFlag(const QString& serial, const QString& smsNumber, QChar& alarm);
    // True when a row was stored; leakChange set when the logger's own
    // pipe sensitivity found a change of leak state.
    bool AddAlarmHistory(CNoctalReportEntry& entry, bool& leakChange);
    bool GetAlarmHistory(std::unique_ptr<Recordset>& recordset, bool allRows);
    bool DeleteAlarmHistoryByID(int id);
    // Asks the operator first.
    bool DeleteAllAlarmHistory();
    bool GetNoctalAlarmHistory(const QString& serialAlphabet, std::unique_ptr<Recordset>& recordset);
    bool DeleteNoctalAlarmHistory(const QString& serialAlphabet);

    // ---------------------------------------------------------------------
    // Logger leak-state monitor (dates as "DD/MM/YYYY" texts)
    // ---------------------------------------------------------------------
    bool AddLeakStateMonitor(const CNoctalReportEntry& entry);
    bool DeleteLeakStateMonitor(const QString& serial, const QString& areaRegion, const QString& serialAlphabet);
    bool DeleteAreaRegionLeakStateMonitor(const QString& areaRegion);
    bool GetLoggersInLeak(const QString& status, std::unique_ptr<Recordset>& recordset);
    // A missing or unreadable date reads "-1/-1/-1".
    bool GetLeakState(const QString& serialAlphabet, int& count, QString& startDate, QString& lastDate);
    bool UpdateLeakState(const QString& serialAlphabet, int count, const QString& startDate, const QString& lastDate);
    bool UpdateLeakStateFromReport(const CNoctalReportEntry& entry);
    // The logger's row recounted from its whole history on this object's
    // connection, inside the caller's transaction when one is open: the run
    // of leak days that ends with its newest day, each day judged under the
    // logger's own setting as the lists judge it (CPipeSensitivity). A row
    // that holds that run already is not written. NoctalNotFound without a
    // row.
    bool RecountLeakState(const QString& serialAlphabet);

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
    SqlStatement Statement(const QString& sql) const { return SqlStatement(m_Connection, sql); }
    // A statement of before + a condition + after, the default area/region's
    // name bound to :pDefaultAreaRegion: the condition holds while other
    // areas/regions are listed, no row lists the default one (whatever the
    // table's index says) and a logger is filed under it.
    SqlStatement DefaultAreaRegionUnlistedStatement(const QString& before, const QString& after = {}) const;

    // Look-up: runs a SELECT; false with RecordsetFailed when it cannot.
    bool RunLookup(SqlStatement& statement);
    // Action: runs an UPDATE or DELETE; false with QueryFailed when it
    // cannot. rowsAffected may be null.
    bool RunAction(SqlStatement& statement, int* rowsAffected = nullptr);
    // Action that must change exactly one row, else false with errorId.
    bool RunSingleRowAction(SqlStatement& statement, int errorId);
    // Insert: one row by column name; autonumber columns are left out.
    // TableFailed for a table outside the schema, RecordsetFailed when the
    // row cannot be written; else true with no error.
    bool InsertRow(const QString& tableName, const ColumnValues& values);
    // List: runs a SELECT and hands its rows over. The caller's pointer must
    // be empty (BadParameter otherwise); on failure it stays empty.
    bool OpenList(SqlStatement& statement, std::unique_ptr<Recordset>& recordset);
    // List of the rows that match one key, bound to `placeholder`: an empty
    // key or a filled pointer is BadParameter.
    bool OpenKeyedList(const QString& sql, const QString& placeholder, const QString& key,
                       std::unique_ptr<Recordset>& recordset);
    // Look-up of one text: found tells whether a row came, and text takes
    // its first column when one did. Sets no last error but RunLookup's.
    bool LookupText(SqlStatement& statement, bool& found, QString& text);
    // As LookupText, for the operations that give false, the last error
    // untouched, when no row came.
    bool ReadFoundText(SqlStatement& statement, QString& text);
    // Look-up that must find a row: the statement stands on the first one,
    // else false with notFoundId.
    bool FindRow(SqlStatement& statement, int notFoundId);
    // Look-up that must find no row, else false with errorId.
    bool RequireNoRow(SqlStatement& statement, int errorId);
    // Action that must change at least one row, else false with errorId.
    bool RunChangingAction(SqlStatement& statement, int errorId);
    // "UPDATE [table] SET [column] = ..., ... WHERE where" with the values
    // bound; the caller binds the placeholders of `where` and runs it.
    SqlStatement UpdateStatement(const QString& tableName, const ColumnValues& values, const QString& where) const;

    // The rows of one repeater in the tables keyed by KSRSerial and KSRTel.
    // A key left empty is left out of the condition, so it never matches
    // other repeaters' empty columns. BindRepeaterKey fills its placeholders.
    static QString RepeaterKeyCondition();
    static void BindRepeaterKey(SqlStatement& statement, const QString& serial, const QString& smsNumber);

    // Runs a statement once per row inside one transaction.
    SqlTransaction BeginTransaction() const { return SqlTransaction(Connection()); }

    // A time of the units' own clock (seconds since 1970), broken down
    // without a time-zone shift.
    static QDateTime UnitClockTime(qint32 seconds);

    // The PC's local time, from the clock handed in.
    QDateTime CurrentDateTime() const { return m_Services.clock.Now(); }
    // The database the operator is looking at, for the operations that open
    // a connection of their own when given no path.
    QString CurrentDatabasePath() const;
    void WriteDatabaseErrorLog(const QString& module, const QString& routine, const QString& error,
                               const QString& notes) const;
    // Dates for notices, audit texts and records, in the operator's date
    // form: a date alone, or a date and its time. Not set: empty.
    QString DisplayDate(const QDateTime& dateTime) const;
    QString DisplayDateTime(const QDateTime& dateTime) const;
    // The operator's door, the activity and error logs.
    UserInterface& Operator() const { return m_Services.userInterface; }
    void WriteActivity(const QString& routine, const QString& event, const QString& detail) const
    {
        m_Services.logs.WriteActivityLog(routine, event, detail);
    }

private:
    // Loggers, repeaters: shared steps.
    // The logger of a repeater or GNET report entry under its current
    // installation, added when there is none (added). logger gets the row's
    // serial alphabet, repeater number and pipe sensitivity as read (an empty
    // serial alphabet when there is no row). False, after an error-log line
    // naming routine, when a look-up failed.
    bool FindReportedNoctal(CNoctalReportEntry& entry, const QString& routine, bool& added, CNoctalRecord& logger);
    bool LookupNoctalRow(const CNoctalReportEntry& entry, const QString& routine, CNoctalRecord& logger);
    // The rows of the repeater that relays a report, read once for all of
    // the report's entries: storing the entries writes none of them.
    struct ReportingRepeater
    {
        QString smsNumber;
        QString type;            // of the current configuration; empty without one
        bool configured = false; // a current configuration with a serial number
        // The alarm configuration, read for VELMOR repeaters only.
        bool alarmConfig = false;
        int lowGsmThreshold = 0; // percent
        bool lowGsmAlarmOn = false;
        QString alarmSerial;  // KSRSerial of the alarm configuration
        QChar leakStateAlarm; // 'L', 'N', 'B', or none
    };
    // Reads leave the last error alone.
    void ReadReportingRepeater(const QString& smsNumber, ReportingRepeater& repeater);
    void ReadRepeaterAlarmSettings(const QString& smsNumber, ReportingRepeater& repeater);
    // AddNoctalHistory, AddAlarmHistory and the automatic "GET CONFIG" with
    // the repeater's rows already read.
    bool AddNoctalHistory(CNoctalReportEntry& entry, bool manualEntry, bool xmlSource,
                          const ReportingRepeater& repeater);
    bool AddAlarmHistory(CNoctalReportEntry& entry, bool& leakChange, const ReportingRepeater& repeater);
    bool AddorUpdateSendraSMSConfigTableforGNETMsg(const QString& smsNumber, bool configured);
    // The engineering row's GNET status columns, from the report's first entry.
    bool StoreRepeaterStatusFromGnet(const CNoctalReportEntry& firstEntry);
    // A new installation of the entry's serial: the first free serial
    // alphabet, the serial's older rows made inactive; "<serial> (a)" when the
    // serial's rows cannot be read. False, the entry unchanged, when every
    // alphabet is taken.
    bool AllocateSerialAlphabet(CNoctalReportEntry& entry);
    // Every installation of the serial INACTIVE on this object's own
    // connection, inside the caller's transaction; false when a statement
    // failed.
    bool DeactivateSerial(const QString& serial);
    // Whether the history holds the day of the entry's slot 0 already.
    bool HistoryDayStored(const CNoctalReportEntry& entry, const QString& routine, bool& found);
    // Runs a SELECT of the eleven tNoctal columns in table order and fills
    // the record from its first row (NoctalNotFound without one).
    bool ReadNoctalRecord(SqlStatement& statement, CNoctalRecord& record);
    // The calendar day (local time) of a day slot of a report entry.
    static QDate SlotDate(const CNoctalReportEntry& entry, int slot);
    // The audit texts of one logger: its row, linked notes, history, alarms.
    void AppendNoctalAuditTexts(const CNoctalRecord& record, const QString& areaRegion, QStringList& texts);
    // The audit text of the current row of a GetNoctalHistory recordset.
    QString HistoryAuditText(const Recordset& row, const QString& areaRegion) const;
    // One configuration row by number (or serial). A repeater without one
    // gets the caller's defaults, and false with no error.
    bool ReadRepeaterConfiguration(CSmsRepeaterConfig& record, int selector, bool bySerial,
                                   const std::function<void(CSmsRepeaterConfig&)>& defaults);
    // A command to a repeater, through the SMS sender handed in; a refusal
    // is logged under routine.
    bool QueueRepeaterSms(const QString& number, const QString& text, const QString& routine);
    bool MergeConfigurationReply(const CSmsRepeaterConfigData& reply, bool preVer212);
    bool StoreConfigurationReply(const CSmsRepeaterConfigData& reply, bool preVer212, const QString& routine);
    // The operations that the first versions ran on a second connection, so
    // that they work on a closed object: on this object's connection when it
    // is open on the current database (a second one would wait for its
    // transaction), else on `separate`. False when the file does not open.
    bool OpenSideConnection(SqlConnection& separate, QSqlDatabase& database);
    // The list filters handed in, as the lists use them.
    struct ListFilters
    {
        bool repeater = false;
        QString repeaterNumber;
        bool activeOnly = false;
        bool inactiveOnly = false;
        bool date = false;
        QString dateStart; // stored form, start of the first day
        QString dateEnd;   // stored form, end of the last day
    };
    ListFilters CurrentListFilters() const;
    // Runs sql, whose %LISTED% stands for the listed loggers (alias n) under
    // the list filters, and reads the two numbers of its one row.
    bool CountListedNoctals(const QString& sql, const QString& areaRegion, const QString* locationNumber, int& first,
                            int& second);
    // One logger's history rows that the date filter lets through (every
    // row when dateFiltered is false): all of them in date order, or the
    // newest alone.
    bool OpenLoggerHistory(const QString& serialAlphabet, const QString& serial, const QString& areaRegion,
                           bool newestOnly, std::unique_ptr<Recordset>& recordset, bool dateFiltered = true);
    bool GetLogList(const QString& table, bool withType, std::unique_ptr<Recordset>& recordset, bool allRows);
    // Asks, then empties the table of the rows it held when asked (by their
    // ever-growing key); an empty table is emptyErrorId.
    bool ClearLog(const QString& table, const QString& keyColumn, int confirmationId, int emptyErrorId);
    bool AddSentOrFailed(const QString& table, const QDateTime& time, const QString& number, const QString& text,
                         bool sent);
    bool LookupActiveUnit(const QString& column, const QString& value, int notFoundId, int notUniqueId,
                          QString& location, QString* dma);
    // One unit's row, found by its location (:pLocation), changed by sql:
    // BadParameter for an empty location, errorId unless one row changed.
    bool ChangeUnitRow(const QString& sql, const QString& location, int errorId);

    const CoreServices m_Services;
    SqlConnection m_Connection;
    QString m_Path;
    int m_VersionMajor = 0;
    int m_VersionMinor = 0;
    int m_LastError = IDS_DB_NO_ERROR;
};

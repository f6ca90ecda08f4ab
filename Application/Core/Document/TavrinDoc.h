#pragma once
// The single document: stands for the open database file. It owns the main
// database connection, runs File New, Open and Save As, is the door through
// which handlers, panes and dialogs reach the database, and broadcasts view
// hints to the panes, which connect to ViewsUpdated.

#include "Core/Database/TavrinDatabase.h"
#include "Core/Document/ViewHints.h"

#include <QObject>
#include <QString>

#include <utility>
#include <vector>

// A document operation that takes the arguments of the database operation
// of the same name, in the same order, runs it on the document's database
// and returns its result unchanged. It sends no view hint; the database's
// last error stays readable through GetLastErrorText. Reads, and the writes
// listed as sending no hint, are forwarded so.
#define TAVRIN_DOC_FORWARD(Operation)                                                                                  \
    template <typename... Args>                                                                                        \
    decltype(auto) Operation(Args&&... args)                                                                           \
    {                                                                                                                  \
        return m_Database.Operation(std::forward<Args>(args)...);                                                      \
    }

// A document write forwarded as above that, once it succeeded, sends the
// views one hint through Tell, one of the document's Update...Views.
#define TAVRIN_DOC_FORWARD_HINTED(Operation, Tell)                                                                     \
    template <typename... Args>                                                                                        \
    bool Operation(Args&&... args)                                                                                     \
    {                                                                                                                  \
        if (!m_Database.Operation(std::forward<Args>(args)...))                                                        \
            return false;                                                                                              \
        this->Tell();                                                                                                  \
        return true;                                                                                                   \
    }

class CGnetReport;
class CSendraReport;
class CUnrecognisedReport;
class CSmsRepeaterConfigReport;
class CSmsRepeaterConfigPreVer212Report;
class SingleInstanceLock;

class CTavrinDoc : public QObject
{
    Q_OBJECT

public:
    // Opens the database named by the DatabaseName setting; a missing or
    // unusable file leaves the document with a closed database. The
    // services are handed on to the document's database.
    explicit CTavrinDoc(const CoreServices& services, QObject* parent = nullptr);
    ~CTavrinDoc() override;

    // The document the main window shows (the one made last and alive).
    static CTavrinDoc* GetActiveDocument();

    CTavrinDatabase& GetDatabase() { return m_Database; }

    // ---------------------------------------------------------------------
    // The connection
    // ---------------------------------------------------------------------
    // The database object's own open: closes what was open first.
    bool OpenDatabase(const QString& path);
    void CloseDatabase();
    QString GetLastErrorText() const;
    int GetLastErrorId() const;
    // "v%d.%d" of the open database, for the status reply and About.
    QString GetDatabaseVersionText() const;

    // The current database is one thing: the file this document has open,
    // the DatabaseName setting and the main window's title. Every switch
    // goes through here. A file that fails the start-up compatibility test
    // (Tavrin's magic number, version 4.20 or later) is not opened and the
    // database open before stays open; a file that passes but does not open
    // leaves the database closed. On failure reason gets the text to show.
    // The single-instance lock follows the switch: the new database's lock
    // is taken before the old one is given up, and a database that another
    // running program holds is refused.
    bool SetCurrentDatabase(const QString& path, QString* reason = nullptr);
    // The program's single-instance lock, held for the current database;
    // none (tests) switches without it.
    void SetInstanceLock(SingleInstanceLock* lock) { m_InstanceLock = lock; }
    // "Tavrin - " and the current database's path.
    QString GetTitle() const;
    // The last database left the location pane: the document keeps none open,
    // so nothing lands in a database the operator no longer sees, and the
    // title names none. The DatabaseName setting keeps the closed path.
    void CloseCurrentDatabase();

    // ---------------------------------------------------------------------
    // File commands (ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE_AS)
    // ---------------------------------------------------------------------
    void OnFileNew();
    void OnFileOpen();
    void OnFileSaveAs();

    // ---------------------------------------------------------------------
    // View hints
    // ---------------------------------------------------------------------
    // The rule at this door: a write through the document that changes what
    // a pane shows sends its hint itself, once, when it succeeded; its
    // callers send none. The writes that send no hint are forwarded with
    // TAVRIN_DOC_FORWARD and listed below with the reason. A command whose
    // own pane redraws itself after it writes through GetDatabase(), which
    // never hints. The calls below are left for what no document write
    // does: the item the operator picked (HINT_SHOW), a dialog or an import
    // that wrote on a connection of its own, a list filter or date form
    // changed, the start-up.
    //
    // Calls every view synchronously; sender (may be null) is the view that
    // caused the change, which views may ignore.
    void UpdateAllViews(QObject* sender, int hint, CUpdateHint* hintObject = nullptr);

    // While a batch is open, the hints of the document's writes wait, and
    // each different one goes out once when the batch closes: a command that
    // writes many rows (a loop over loggers) refills the panes once, after
    // its last write, and not at all when none of its writes succeeded.
    // A pane that opens one names itself as the hints' sender.
    // A batch holds only its own command's hints: what the event loop of a
    // dialog or question the command opened stores meanwhile (a report, an
    // import) goes to the views at once, as if no batch were open. A batch
    // opened inside such a dialog (the dialog's own writes) is part of the
    // one open around it and goes out with it.
    class HintBatch
    {
    public:
        explicit HintBatch(CTavrinDoc& document, QObject* sender = nullptr);
        ~HintBatch();
        HintBatch(const HintBatch&) = delete;
        HintBatch& operator=(const HintBatch&) = delete;

    private:
        CTavrinDoc& m_Document;
        int m_EnclosingLoopLevel;
    };
    // While a received report is stored as one whole, the views hear of it
    // only once it is committed: held hints are delivered in order, or
    // dropped when the report was not stored.
    void HoldViewUpdates();
    void ReleaseViewUpdates(bool deliver);

    void UpdateSentMessagesViews();
    void UpdateFailedMessagesViews();
    void UpdateIncomingMessagesViews();
    void UpdateRepeaterViews();
    void UpdateAreaRegionViews();
    // The loggers' lists and items; loggers names those a report brought
    // rows for, empty for any logger.
    void UpdateNoctalListViews(const QList<HintedLogger>& loggers = {});
    void UpdateAlarmViews();

    // HINT_SHOW of a handled unrecognised message: the unrecognised folder.
    void UpdateUnrecognisedFolderViews();
    // The graph pane redraws what it shows.
    void UpdateGraphViews();

    // After a received message was stored: HINT_SHOW with kind 4 and the
    // message type; for install requests and data reports also the unit's
    // location and DMA.
    void NotifyMessageReceived(int type, const QString& serial, const QString& sender);

    // ---------------------------------------------------------------------
    // Database operations that tell the views after a successful change
    // ---------------------------------------------------------------------
    bool AddOutgoingMessage(const QString& location, const QString& sim, const QString& text);
    bool ReplaceOutgoingMessage(int replacedId, const QString& location, const QString& sim, const QString& text);
    bool ReplaceLocationOutgoingMessages(const QString& location, const QString& pattern, const QString& sim,
                                         const QString& text);
    bool DeleteLocationOutgoingMessages(const QString& location);
    bool DeleteAllSentMessages();
    bool DeleteAllFailedMessages();
    bool DeleteAllUnrecognisedMessages();
    bool AddIncomingMessage(const CReceivedSmsRecord* record);
    bool AddGnetReport(const CGnetReport& report);
    bool DeleteAllAlarmHistory();
    // A logger, or an area/region with its loggers, with everything recorded
    // about them, as one whole; texts describes what was removed. The alarm
    // views follow.
    bool DeleteNoctalWithRecords(const QString& serial, const QString& areaRegion, const QString& serialAlphabet,
                                 QStringList& texts);
    bool DeleteAreaRegionWithRecords(const QString& areaRegion, QStringList& texts);

    // Database operations whose views are told also when they fail, once
    // the database was open and the input usable: a stored repeater report
    // shows as a received message of its type; an unrecognised message
    // always shows among the received ones; the alarm views follow a
    // logger's deleted alarm history.
    bool AddSendraReport(const CSendraReport& report);
    bool AddUnrecognisedMessage(const CUnrecognisedReport* message);
    bool DeleteNoctalAlarmHistory(const QString& serialAlphabet);
    // Brings a logger's leak-state row in line with its history under its
    // own pipe-sensitivity setting (UpdateLeakStateMonitorTablePlusActivityLog
    // with callerIndex); the loggers' lists follow whatever the recount found,
    // also when the history could not be read.
    void RecountNoctalLeakState(const QString& serialAlphabet, int callerIndex);

    // ---------------------------------------------------------------------
    // Operations that combine several database operations
    // ---------------------------------------------------------------------
    // Stores a repeater's configuration reply; a repeater seen for the first
    // time also gets its engineering-information row. The result is that of
    // storing the configuration; a missing engineering row is only told.
    bool AddSmsConfig(const CSmsRepeaterConfigReport& report);
    bool AddSmsConfigPreVer212(const CSmsRepeaterConfigPreVer212Report& report);
    // Deletes the current (TVDB_GENERAL_CURRENT) or pending configuration of
    // a repeater number; with the current one, also the repeater's
    // engineering and alarm rows. The result is that of the first delete.
    // Both deletions hint the repeater views once they succeeded.
    bool DeleteRepeaterSettingsUsingSMSTel(const QString& smsNumber, int selector);
    // Deletes a repeater's current configuration with its engineering and
    // alarm rows and, when asked, its pending configuration, all or nothing;
    // then logs the engineering and alarm rows that went and tells the
    // operator of those there were not.
    bool DeleteRepeater(const QString& smsNumber, bool withPending, RepeaterRowsDeleted& deleted);

    // ---------------------------------------------------------------------
    // Database writes that hint once after they succeeded
    // ---------------------------------------------------------------------
    // SMS message tables
    TAVRIN_DOC_FORWARD_HINTED(DeleteSentMessage, UpdateSentMessagesViews)
    TAVRIN_DOC_FORWARD_HINTED(DeleteFailedMessage, UpdateFailedMessagesViews)
    TAVRIN_DOC_FORWARD_HINTED(DeleteIncomingMessage, UpdateIncomingMessagesViews)
    TAVRIN_DOC_FORWARD_HINTED(DeleteAllIncomingMessages, UpdateIncomingMessagesViews)
    // HINT_SHOW of a handled unrecognised message: the location pane
    // recounts the folder.
    TAVRIN_DOC_FORWARD_HINTED(DeleteUnrecognisedMessage, UpdateUnrecognisedFolderViews)

    // Unit leak history: the graph pane redraws the location's graph.
    TAVRIN_DOC_FORWARD_HINTED(DeleteEvent, UpdateGraphViews)

    // Alarm history
    TAVRIN_DOC_FORWARD_HINTED(DeleteAlarmHistoryByID, UpdateAlarmViews)

    // Loggers and their history: the loggers' lists and items
    TAVRIN_DOC_FORWARD_HINTED(AddNoctal, UpdateNoctalListViews)
    TAVRIN_DOC_FORWARD_HINTED(AddNoctalHistory, UpdateNoctalListViews)
    TAVRIN_DOC_FORWARD_HINTED(UpdateNoctalDetails, UpdateNoctalListViews)
    TAVRIN_DOC_FORWARD_HINTED(UpdateNoctalNotes, UpdateNoctalListViews)
    TAVRIN_DOC_FORWARD_HINTED(UpdateNoctalHistoryOnDate, UpdateNoctalListViews)
    TAVRIN_DOC_FORWARD_HINTED(DeleteNoctalHistoryEvent, UpdateNoctalListViews)
    TAVRIN_DOC_FORWARD_HINTED(SetNoctalActive, UpdateNoctalListViews)
    TAVRIN_DOC_FORWARD_HINTED(SetNoctalInactive, UpdateNoctalListViews)
    TAVRIN_DOC_FORWARD_HINTED(SetAreaRegionSensitivity, UpdateNoctalListViews)

    // Areas/regions: the expanded areas/regions of the tree
    TAVRIN_DOC_FORWARD_HINTED(AddAreaRegion, UpdateAreaRegionViews)
    TAVRIN_DOC_FORWARD_HINTED(RenameAreaRegion, UpdateAreaRegionViews)
    TAVRIN_DOC_FORWARD_HINTED(MoveNoctalToAreaRegion, UpdateAreaRegionViews)
    TAVRIN_DOC_FORWARD_HINTED(MoveNoctalWithoutData, UpdateAreaRegionViews)

    // ---------------------------------------------------------------------
    // Database operations passed on unchanged: reads, and the writes that
    // send no hint, each group with its reason
    // ---------------------------------------------------------------------
    // Reads
    TAVRIN_DOC_FORWARD(GetRecordCount)
    TAVRIN_DOC_FORWARD(GetTableRecordCount)
    TAVRIN_DOC_FORWARD(GetHostPCSIMNumber)
    TAVRIN_DOC_FORWARD(GetNoctalHistoryCount)
    TAVRIN_DOC_FORWARD(GetUnitCountInDMA)
    TAVRIN_DOC_FORWARD(GetUnitDetails)
    TAVRIN_DOC_FORWARD(GetLocationNotes)
    TAVRIN_DOC_FORWARD(GetLocationFromSerial)
    TAVRIN_DOC_FORWARD(GetLocationFromSIM)
    TAVRIN_DOC_FORWARD(FindActiveUnitBySerial)
    TAVRIN_DOC_FORWARD(FindActiveUnitBySIM)
    TAVRIN_DOC_FORWARD(GetUserFields)
    TAVRIN_DOC_FORWARD(GetLocationBySerial)
    TAVRIN_DOC_FORWARD(GetLocationBySIM)
    TAVRIN_DOC_FORWARD(HasReportedRecently)
    TAVRIN_DOC_FORWARD(IsReportingLocked)
    TAVRIN_DOC_FORWARD(GetLocationSIM)
    TAVRIN_DOC_FORWARD(GetLocationHistory)
    TAVRIN_DOC_FORWARD(GetHistoryCountInDMA)
    TAVRIN_DOC_FORWARD(GetEventNotes)
    TAVRIN_DOC_FORWARD(GetFilteredLocations)
    TAVRIN_DOC_FORWARD(GetLocationHistograms)
    TAVRIN_DOC_FORWARD(GetHistogram)
    TAVRIN_DOC_FORWARD(GetUnrecognisedMessages)
    TAVRIN_DOC_FORWARD(GetSentMessages)
    TAVRIN_DOC_FORWARD(GetSentMessageSIMs)
    TAVRIN_DOC_FORWARD(GetQueuedConfigMessage)
    TAVRIN_DOC_FORWARD(GetLocationOutgoingMessages)
    TAVRIN_DOC_FORWARD(GetQueuedLockFreeMessage)
    TAVRIN_DOC_FORWARD(GetFailedMessages)
    TAVRIN_DOC_FORWARD(GetIncomingMessages)
    TAVRIN_DOC_FORWARD(GetAreaRegions)
    TAVRIN_DOC_FORWARD(GetAreaRegionNoctals)
    TAVRIN_DOC_FORWARD(GetNoctalHistory)
    TAVRIN_DOC_FORWARD(GetNewestNoctalHistory)
    TAVRIN_DOC_FORWARD(FindNoctal)
    TAVRIN_DOC_FORWARD(LogAreaRegionDeletion)
    TAVRIN_DOC_FORWARD(LogNoctalHistoryEventDeletion)
    TAVRIN_DOC_FORWARD(GetNoctalBySerialAlphabet)
    TAVRIN_DOC_FORWARD(GetActiveAreaRegionNoctals)
    TAVRIN_DOC_FORWARD(GetNoctalHistoryBySerialAlphabet)
    TAVRIN_DOC_FORWARD(GetNoctalsByLocationNumber)
    TAVRIN_DOC_FORWARD(CountAreaRegionNoctalHistory)
    TAVRIN_DOC_FORWARD(CountAreaRegionNoctalsWithHistory)
    TAVRIN_DOC_FORWARD(GetListedNoctal)
    TAVRIN_DOC_FORWARD(GetLocationNumbers)
    TAVRIN_DOC_FORWARD(GetFilteredNoctalHistory)
    TAVRIN_DOC_FORWARD(GetRepeaterHostPCTel)
    TAVRIN_DOC_FORWARD(GetRepeaterConfigurationBySMSTel)
    TAVRIN_DOC_FORWARD(GetRepeaterConfigurations)
    TAVRIN_DOC_FORWARD(GetRepeaterSerialByTel)
    TAVRIN_DOC_FORWARD(GetRepeaterTelAndSerialList)
    TAVRIN_DOC_FORWARD(GetRepeaterTelBySerial)
    TAVRIN_DOC_FORWARD(GetAlarmHistory)
    TAVRIN_DOC_FORWARD(GetLoggersInLeak)
    TAVRIN_DOC_FORWARD(IsNewAreaRegionNameFree)
    TAVRIN_DOC_FORWARD(GetLinkedNoctalDetails)
    TAVRIN_DOC_FORWARD(GetNoctalLastReport)
    TAVRIN_DOC_FORWARD(GetActiveAreaRegionSerials)
    TAVRIN_DOC_FORWARD(GetInactiveAreaRegionSerials)
    TAVRIN_DOC_FORWARD(GetNoctalHistoryOnDate)
    TAVRIN_DOC_FORWARD(GetAreaRegionNoctalSensitivities)
    TAVRIN_DOC_FORWARD(IsAreaRegionAvailable)

    // Writes that send no hint.
    // What a received message stores: the dispatcher stores it through the
    // database as one whole and hints once for the message
    // (NotifyMessageReceived and the folder hints).
    TAVRIN_DOC_FORWARD(InstallNewUnit)
    TAVRIN_DOC_FORWARD(UpdateUnitConfiguration)
    TAVRIN_DOC_FORWARD(AddReport)
    TAVRIN_DOC_FORWARD(LockUnitReporting)
    TAVRIN_DOC_FORWARD(FreeUnitReporting)
    TAVRIN_DOC_FORWARD(RemoveUnit)
    TAVRIN_DOC_FORWARD(ReplaceUnit)
    TAVRIN_DOC_FORWARD(AddHistogram)
    TAVRIN_DOC_FORWARD(AddSentMessage)
    TAVRIN_DOC_FORWARD(AddFailedMessage)
    TAVRIN_DOC_FORWARD(AddSmsLevelReport)
    TAVRIN_DOC_FORWARD(UpdateSMSRepeaterFWVersionStatusInfo)
    // The location pane's unit commands: the pane redraws the unit's item
    // and folders itself.
    TAVRIN_DOC_FORWARD(SetUnitDormant)
    TAVRIN_DOC_FORWARD(SetUnitActive)
    TAVRIN_DOC_FORWARD(DeleteUnit)
    TAVRIN_DOC_FORWARD(DeleteOutgoingMessage)
    TAVRIN_DOC_FORWARD(SetAreaRegionInactive)
    // Notes and marks that the pane which changed them shows at once: the
    // list pane sets the row's picture, the unit dialog keeps its own texts.
    TAVRIN_DOC_FORWARD(UpdateLocationNotes)
    TAVRIN_DOC_FORWARD(UpdateUserField)
    TAVRIN_DOC_FORWARD(MarkLeakRepaired)
    TAVRIN_DOC_FORWARD(MarkAsLeak)
    TAVRIN_DOC_FORWARD(UpdateEventNotes)
    TAVRIN_DOC_FORWARD(ClearEventNotes)
    // Shown by no pane: the queued unit configuration, the host PC's number,
    // the row that awaits a repeater's configuration reply.
    TAVRIN_DOC_FORWARD(ReplaceQueuedConfigMessage)
    TAVRIN_DOC_FORWARD(SetHostPCSIMNumber)
    TAVRIN_DOC_FORWARD(AddorUpdateSendraSMSConfigTableforGNETMsg)
    // Parts of the whole deletions, moves and additions above, which hint
    // for the whole.
    TAVRIN_DOC_FORWARD(DeleteLocationOutgoingMessagesLike)
    TAVRIN_DOC_FORWARD(DeleteAreaRegionNoctals)
    TAVRIN_DOC_FORWARD(DeleteAreaRegion)
    TAVRIN_DOC_FORWARD(DeleteAreaRegionHistory)
    TAVRIN_DOC_FORWARD(DeleteAreaRegionLinkedDetails)
    TAVRIN_DOC_FORWARD(DeleteAreaRegionLeakStateMonitor)
    TAVRIN_DOC_FORWARD(SetNoctalInactiveBySerial)
    TAVRIN_DOC_FORWARD(AddLinkedNoctalDetails)
    TAVRIN_DOC_FORWARD(KeepDefaultAreaRegionListed)

signals:
    void ViewsUpdated(QObject* sender, int hint, CUpdateHint* hintObject);
    // The main window's title, whenever the current database changes.
    void TitleChanged(const QString& title);

private:
    const CoreServices& Services() const { return m_Database.GetServices(); }
    // A self-closing notice.
    void ShowNotice(const QString& text, UserInterface::Icon icon) const;
    void Broadcast(int hint, int kind);
    // HINT_SHOW of DisplayKind::DatabaseOpened after a file command; the
    // hints the views send while they take it follow it to every view.
    void BroadcastDatabaseOpened();
    // Sends the hint without an object when succeeded; gives succeeded back.
    bool BroadcastIf(bool succeeded, int hint);
    // After a failed command: the previous database open again as the
    // current one. A failure to do so is told and logged: the document is
    // then left without a database.
    bool ReturnToDatabase(const QString& path, const QString& routine);
    // The engineering-information row of a repeater whose configuration
    // was just stored, added when the repeater has none.
    void AddMissingEngineeringInfo(const QString& serial, const QString& smsNumber);
    // A file name from a save dialog, with ".mdb" when it has no extension;
    // empty when the operator cancelled or declined to overwrite, or when
    // another running program works on that file (the operator is told).
    QString ChooseDatabaseToWrite();
    bool IsHeldByAnotherProgram(const QString& path);

    CTavrinDatabase m_Database;
    CTavrinDoc* m_pPreviousActive = nullptr;
    SingleInstanceLock* m_InstanceLock = nullptr;

    struct HeldHint
    {
        QObject* sender = nullptr;
        int hint = 0;
        bool hasObject = false;
        CUpdateHint object;
    };
    bool m_bHoldViews = false;
    std::vector<HeldHint> m_HeldHints;
    int m_HintBatchDepth = 0;
    // The event-loop level the innermost open batch was opened at.
    int m_BatchLoopLevel = 0;
    QObject* m_pBatchSender = nullptr;
    std::vector<HeldHint> m_BatchedHints;
    bool BatchTakesHints() const;
    void CloseHintBatch();
};

// The document's database operations: what each one broadcasts, that it
// broadcasts only after a successful change, and that the others reach the
// document's own database.

#include "Core/Database/HistogramData.h"
#include "Core/Database/KalvoInfo.h"
#include "Core/Database/NoctalRecord.h"
#include "Core/Database/OutgoingMessage.h"
#include "Core/Database/SmsRepeaterConfig.h"
#include "Core/Reports/GnetReport.h"
#include "Core/Reports/MessageType.h"
#include "Core/Reports/ReceivedSmsRecord.h"
#include "Core/Reports/SendraReport.h"
#include "Core/Reports/SentSmsRecord.h"
#include "Core/Reports/SmsRepeaterENGLevelInfoReport.h"
#include "Core/Reports/SmsRepeaterENGVersionInfoReport.h"
#include "Core/Shell/StringIds.h"
#include "DocumentFixture.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace {

using Answer = UserInterface::Answer;

// Builds the hint a view should record for a change that names a display kind: no sender, the
// given code, the flag set, the kind, and 0 in the fifth field. EXPECT_EQ compares every field, so
// all of them must match what the document sends.
RecordedHint Hint(int code, int kind)
{
    return RecordedHint{nullptr, code, true, kind, 0, {}, {}};
}

// Builds the hint for a change sent without a kind: no sender, the flag cleared, and -1 in both
// the kind and the fifth field. It is kept apart from Hint so that a bare broadcast and a kinded
// one never compare equal.
RecordedHint BareHint(int code)
{
    return RecordedHint{nullptr, code, false, -1, -1, {}, {}};
}

// Uses the fixture's document, its recording view and its scripted user interface. Each test reads
// view.hints to see what was broadcast, and queues ui.answers to answer any question an operation
// asks.
class TavrinDocOperationsTest : public DocumentFixture
{
protected:
    // Gives every sent record the same time and number, so two records made here differ only in
    // their text.
    static CSentSmsRecord Sms(const QString& text)
    {
        CSentSmsRecord record;
        record.Time = QDateTime(QDate(2024, 5, 14), QTime(10, 30, 0));
        record.Number = QStringLiteral("+34611111111");
        record.Text = text;
        return record;
    }
};

// Every operation that tells the views: once when the change was made,
// never when it failed.
TEST_F(TavrinDocOperationsTest, ChangingOperationsBroadcastOnlyOnSuccess)
{
    // An incoming record for AddIncomingMessage. It is declared outside the table because the case
    // lambdas capture it by reference and run later.
    const CReceivedSmsRecord incoming{QDateTime(QDate(2024, 5, 14), QTime(9, 0, 0)), QStringLiteral("+34633333333"),
                                      QStringLiteral("GNET 1")};
    const CSentSmsRecord sent = Sms(QStringLiteral("kcmd:lock"));
    const CGnetReport gnet;
    // Each case pairs its setup with the operation and the exact list of hints expected, in order.
    // The operation's bool is its success.
    const struct
    {
        const char* name;
        std::function<void()> arrange;
        std::function<bool()> operation;
        QList<RecordedHint> hints;
    } cases[] = {
        {"AddOutgoingMessage",
         [] {},
         [&] {
             return document->AddOutgoingMessage(QStringLiteral("LOC-1"), QStringLiteral("+34644444444"),
                                                 QStringLiteral("kcmd:lock"));
         },
         {BareHint(HINT_OUTGOING_ADDED)}},
        {"DeleteLocationOutgoingMessages",
         [] {},
         [&] { return document->DeleteLocationOutgoingMessages(QStringLiteral("LOC-1")); },
         {BareHint(HINT_OUTGOING_CHANGED)}},
        {"DeleteAllSentMessages",
         [&] { ASSERT_TRUE(document->AddSentMessage(&sent)); },
         [&] { return document->DeleteAllSentMessages(); },
         {BareHint(HINT_SENT_CHANGED)}},
        {"DeleteAllFailedMessages",
         [&] { ASSERT_TRUE(document->AddFailedMessage(&sent)); },
         [&] { return document->DeleteAllFailedMessages(); },
         {BareHint(HINT_FAILED_CHANGED)}},
        {"DeleteAllUnrecognisedMessages",
         [&] {
             Exec(QStringLiteral("INSERT INTO tUnrecognisedMessages (DateTime, SIM, Message) "
                                 "VALUES ('2024-05-14 09:00:00', '+34655555555', 'hola')"));
         },
         [&] { return document->DeleteAllUnrecognisedMessages(); },
         {BareHint(HINT_INCOMING_CHANGED)}},
        {"AddIncomingMessage",
         [] {},
         [&] { return document->AddIncomingMessage(&incoming); },
         {Hint(HINT_INCOMING_CHANGED, 14)}},
        {"DeleteAllAlarmHistory",
         [&] {
             Exec(QStringLiteral("INSERT INTO tAlarmHistory (NoctalSerialAlphabet, KSRTel, DateTime) "
                                 "VALUES ('1234 (a)', '+34666666666', '2024-05-14 08:00:00')"));
         },
         [&] { return document->DeleteAllAlarmHistory(); },
         {BareHint(HINT_ALARMS_CHANGED)}},
        // The storing itself tells the location pane about the report; the
        // document then has the logger lists refilled.
        {"AddGnetReport",
         [] {},
         [&] { return document->AddGnetReport(gnet); },
         {RecordedHint{nullptr, HINT_SHOW, true, 4, 13, {}, {}}, Hint(HINT_LOGGERS_CHANGED, 4)}},
    };
    // The cases run in order on one database, and each keeps the rows earlier ones left. For
    // example, DeleteLocationOutgoingMessages removes the LOC-1 message that AddOutgoingMessage
    // queued just before it.
    for (const auto& c : cases) {
        // Tags any failure inside the loop with the case's name, since the cases share one loop
        // body.
        SCOPED_TRACE(c.name);
        // The setup runs before the hints are cleared, so whatever it broadcasts is not counted
        // against the operation.
        c.arrange();
        view.hints.clear();
        // Operations that empty a table ask first. One Yes is queued for them, and cleared after
        // the case so that an unused answer cannot reach the next case.
        ui.answers.enqueue(Answer::Yes);
        // ASSERT stops the test at the first failing case, because later cases depend on the rows
        // earlier ones left.
        ASSERT_TRUE(c.operation());
        // The comparison is on the whole list, so a second broadcast or a missing one fails just
        // as a wrong code or kind would.
        EXPECT_EQ(view.hints, c.hints);
        ui.answers.clear();
    }

    // The same on a closed database: all fail, none tells the views.
    document->CloseDatabase();
    view.hints.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.answers.enqueue(Answer::Yes);
        EXPECT_FALSE(c.operation());
        // Each failure must leave the closed-database reason, not some other error, as the
        // document's last error.
        EXPECT_EQ(document->GetLastErrorId(), IDS_DB_NOT_OPEN);
        ui.answers.clear();
    }
    // Checked once after all cases: no failed operation may have added anything to the list.
    EXPECT_TRUE(view.hints.isEmpty());
}

// The writes forwarded with their hint: once after the change, never when
// it failed, whoever calls them.
TEST_F(TavrinDocOperationsTest, HintedWritesTellOnceOnSuccessOnly)
{
    const QString logger = QStringLiteral("1234 (a)");
    // Five of the noctal cases expect the same loggers hint, so it is built once and shared.
    const RecordedHint loggers = Hint(HINT_LOGGERS_CHANGED, DisplayKind::MessageHandled);
    // Here the setup is SQL text, which may hold several statements separated by semicolons, and
    // each case expects exactly one hint.
    const struct
    {
        const char* name;
        const char* arrange;
        std::function<bool()> operation;
        RecordedHint hint;
    } cases[] = {
        {"DeleteSentMessage", "INSERT INTO tSentMessages (ID, DateTime) VALUES (1, '2024-05-14 10:00:00')",
         [&] { return document->DeleteSentMessage(1); }, Hint(HINT_SENT_CHANGED, DisplayKind::SentFolder)},
        {"DeleteFailedMessage", "INSERT INTO tFailedMessages (ID, DateTime) VALUES (1, '2024-05-14 10:00:00')",
         [&] { return document->DeleteFailedMessage(1); }, Hint(HINT_FAILED_CHANGED, DisplayKind::FailedFolder)},
        {"DeleteIncomingMessage", "INSERT INTO tIncomingMessage (ID, DateTime) VALUES (1, '2024-05-14 10:00:00')",
         [&] { return document->DeleteIncomingMessage(1); }, Hint(HINT_INCOMING_CHANGED, DisplayKind::ReceivedFolder)},
        {"DeleteAllIncomingMessages", "INSERT INTO tIncomingMessage (DateTime) VALUES ('2024-05-14 10:00:00')",
         [&] { return document->DeleteAllIncomingMessages(); },
         Hint(HINT_INCOMING_CHANGED, DisplayKind::ReceivedFolder)},
        {"DeleteUnrecognisedMessage",
         "INSERT INTO tUnrecognisedMessages (ID, DateTime) VALUES (1, '2024-05-14 10:00:00')",
         [&] { return document->DeleteUnrecognisedMessage(1); },
         RecordedHint{nullptr, HINT_SHOW, true, DisplayKind::MessageHandled, MT_UNRECOGNISED, {}, {}}},
        {"DeleteEvent", "INSERT INTO tHistory (EventID, LocationRef) VALUES (1, 'LOC-1')",
         [&] { return document->DeleteEvent(1); }, BareHint(HINT_GRAPH_REDRAW)},
        {"DeleteAlarmHistoryByID", "INSERT INTO tAlarmHistory (EventID, NoctalSerialAlphabet) VALUES (1, '1234 (a)')",
         [&] { return document->DeleteAlarmHistoryByID(1); }, Hint(HINT_ALARMS_CHANGED, DisplayKind::AlarmsFolder)},
        {"UpdateNoctalNotes",
         "INSERT INTO tNoctal (Serial, Database, Serial_Alphabet) VALUES ('1234', 'Norte', '1234 (a)');"
         "INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion) VALUES ('1234', '1234 (a)', 'Norte')",
         [&] {
             return document->UpdateNoctalNotes(QStringLiteral("1234"), QStringLiteral("Norte"), logger,
                                                QStringLiteral("nota"));
         },
         loggers},
        {"SetNoctalInactive", "", [&] { return document->SetNoctalInactive(logger); }, loggers},
        {"SetNoctalActive", "", [&] { return document->SetNoctalActive(logger); }, loggers},
        {"DeleteNoctalHistoryEvent",
         "INSERT INTO tNoctalHistory (EventID, Serial, Database, Serial_Alphabet) "
         "VALUES (1, '1234', 'Norte', '1234 (a)')",
         [&] { return document->DeleteNoctalHistoryEvent(1); }, loggers},
        {"AddAreaRegion", "", [&] { return document->AddAreaRegion(QStringLiteral("Sur")); },
         Hint(HINT_AREAS_CHANGED, DisplayKind::DatabaseRoot)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Splits the setup on ';' and skips empty pieces, so "" runs nothing and a trailing
        // separator is harmless. A statement therefore cannot hold a semicolon inside a literal.
        for (const QString& sql : QString::fromLatin1(c.arrange).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Exec(sql);
        // Clearing after the setup SQL means only the operation's own broadcasts are compared.
        view.hints.clear();
        // Emptying a table asks first.
        ui.answers.enqueue(Answer::Yes);
        // On failure, the document's last error text is printed to show why the database refused.
        ASSERT_TRUE(c.operation()) << qPrintable(document->GetLastErrorText());
        // Exactly one hint per write, even where one write touches several rows.
        EXPECT_EQ(view.hints, QList<RecordedHint>{c.hint});
        ui.answers.clear();
    }

    // The closed-database pass repeats every operation. Each must fail and none may broadcast.
    document->CloseDatabase();
    view.hints.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.answers.enqueue(Answer::Yes);
        EXPECT_FALSE(c.operation());
        ui.answers.clear();
    }
    EXPECT_TRUE(view.hints.isEmpty());
}

// A command that writes many rows refills the panes once, after its last
// write, and not at all when no write succeeded.
TEST_F(TavrinDocOperationsTest, ABatchTellsEachHintOnceWhenItCloses)
{
    // The same three value rows fit both tables, because the second column is Database in one and
    // AreaRegion in the other, and both take 'Norte'. This gives loggers '1234 (a)', '1235 (a)'
    // and '1236 (a)' in each table.
    for (const char* table : {"tNoctal (Serial, Database, Serial_Alphabet)",
                              "tNoctalLeakStateMonitor (Serial, AreaRegion, Serial_Alphabet)"})
        Exec(QStringLiteral("INSERT INTO %1 VALUES ('1234', 'Norte', '1234 (a)'), ('1235', 'Norte', '1235 (a)'), "
                            "('1236', 'Norte', '1236 (a)')")
                 .arg(QLatin1String(table)));
    {
        // While this batch lives, hints are held back. They go out when it is destroyed at the end
        // of the block.
        const CTavrinDoc::HintBatch batch(*document);
        // Three writes that each broadcast the loggers hint on their own.
        for (const char* logger : {"1234 (a)", "1235 (a)", "1236 (a)"})
            ASSERT_TRUE(document->SetNoctalInactive(QString::fromLatin1(logger)));
        ASSERT_TRUE(document->AddAreaRegion(QStringLiteral("Sur")));
        // A fourth loggers write after the areas write. It still folds into the one loggers hint
        // already held.
        ASSERT_TRUE(document->SetNoctalActive(QStringLiteral("1234 (a)")));
        // Nothing reaches the view while the batch is open.
        EXPECT_TRUE(view.hints.isEmpty());
    }
    // Five successful writes give two hints, one per distinct hint, in the order shown: loggers,
    // then areas.
    EXPECT_EQ(view.hints,
              (QList<RecordedHint>{Hint(HINT_LOGGERS_CHANGED, DisplayKind::MessageHandled),
                                   Hint(HINT_AREAS_CHANGED, DisplayKind::DatabaseRoot)}));

    // With the database closed, both writes inside the next batch fail.
    document->CloseDatabase();
    view.hints.clear();
    {
        // This batch collects nothing, because neither write succeeds, so closing it sends
        // nothing.
        const CTavrinDoc::HintBatch batch(*document);
        EXPECT_FALSE(document->SetNoctalInactive(QStringLiteral("1234 (a)")));
        EXPECT_FALSE(document->AddAreaRegion(QStringLiteral("Este")));
    }
    EXPECT_TRUE(view.hints.isEmpty());
}

// A command's batch holds only its own hints. The event loop of a dialog it
// opened stores what comes in meanwhile (a report, an import), whose hints
// go out at once; the dialog's own write, in a batch of its own, goes out
// with the command's batch, from the command's pane.
TEST_F(TavrinDocOperationsTest, ABatchHoldsOnlyTheHintsOfItsOwnCommand)
{
    // Stands in for the pane that runs the command. Its address is the sender the batch's hints
    // should carry.
    QObject pane;
    const CReceivedSmsRecord incoming{QDateTime(QDate(2024, 5, 14), QTime(9, 0, 0)), QStringLiteral("+34633333333"),
                                      QStringLiteral("GNET 1")};
    {
        // The outer batch is the command's. It holds only the hints of writes made in its own
        // name.
        const CTavrinDoc::HintBatch command(*document, &pane);
        // A nested event loop in the manner of a modal dialog: code run inside it happens while
        // the command's batch is still open.
        QEventLoop dialog;
        // A zero-delay timer runs the lambda once the nested loop starts. The lambda then quits
        // the loop, so exec returns.
        QTimer::singleShot(0, &dialog, [&] {
            // Storing an incoming message between HoldViewUpdates and ReleaseViewUpdates(true)
            // stands for traffic arriving during the dialog. Its hint must go out at once rather
            // than join the command's batch.
            document->HoldViewUpdates();
            EXPECT_TRUE(document->AddIncomingMessage(&incoming));
            document->ReleaseViewUpdates(true);
            // Asks for the logger lists to be refilled. This too goes out immediately, as the
            // second expected hint.
            document->UpdateNoctalListViews();
            {
                // The dialog's own write in a nested batch. Its hint is not sent when this batch
                // closes, but is handed on to the enclosing command batch.
                const CTavrinDoc::HintBatch own(*document);
                EXPECT_TRUE(document->AddAreaRegion(QStringLiteral("Sur")));
            }
            dialog.quit();
        });
        dialog.exec();
        // Checked inside the block, before the command batch ends: only the two immediate hints
        // have gone out.
        EXPECT_EQ(view.hints,
                  (QList<RecordedHint>{Hint(HINT_INCOMING_CHANGED, DisplayKind::ReceivedFolder),
                                       Hint(HINT_LOGGERS_CHANGED, DisplayKind::MessageHandled)}));
        // Cleared so the check after the block sees only what the command batch releases.
        view.hints.clear();
    }
    // The areas hint from the dialog's write leaves with the command's batch and carries the
    // command's pane as its sender.
    RecordedHint renamed = Hint(HINT_AREAS_CHANGED, DisplayKind::DatabaseRoot);
    renamed.sender = &pane;
    EXPECT_EQ(view.hints, QList<RecordedHint>{renamed});
}

TEST_F(TavrinDocOperationsTest, ADeclinedClearingTellsNoView)
{
    // A sent row is stored first, so there is something for the declined clearing to keep.
    const CSentSmsRecord sent = Sms(QStringLiteral("kcmd:free"));
    ASSERT_TRUE(document->AddSentMessage(&sent));
    // The clearing's question is answered No.
    ui.answers.enqueue(Answer::No);

    // Declining counts as failure: the operation returns false.
    EXPECT_FALSE(document->DeleteAllSentMessages());

    EXPECT_TRUE(view.hints.isEmpty());
    int count = 0;
    // The table still holds its one row, so declining left the table untouched.
    EXPECT_TRUE(document->GetTableRecordCount(QStringLiteral("tSentMessages"), count));
    EXPECT_EQ(count, 1);
}

TEST_F(TavrinDocOperationsTest, PlainOperationsReachTheDatabaseAndTellNoView)
{
    const CSentSmsRecord sent = Sms(QStringLiteral("kcmd:synctime"));
    // AddSentMessage broadcasts nothing, as the final check of this test shows.
    ASSERT_TRUE(document->AddSentMessage(&sent));

    std::unique_ptr<Recordset> rows;
    // A successful read must also hand back a recordset, so the pointer is checked before it is
    // used.
    ASSERT_TRUE(document->GetSentMessages(rows, true));
    ASSERT_TRUE(rows);
    // The document counts the rows of the recordset it returned; here that is the one sent row
    // stored above.
    EXPECT_EQ(document->GetRecordCount(rows.get()), 1);

    int count = 0;
    ASSERT_TRUE(document->GetTableRecordCount(QStringLiteral("tSentMessages"), count));
    EXPECT_EQ(count, 1);

    // A failure leaves the database's reason readable through the document.
    QString location = QStringLiteral("unset");
    // A serial that matches no unit makes the lookup fail.
    EXPECT_FALSE(document->GetLocationFromSerial(QStringLiteral("K9999"), location));
    // The document reports the not-found reason, not a generic one.
    EXPECT_EQ(document->GetLastErrorId(), IDS_SERIAL_NOT_FOUND);
    // The document's error text is the same as its database's, so a caller can read the reason
    // from either.
    EXPECT_EQ(document->GetLastErrorText(), document->GetDatabase().GetLastErrorText());
    // The failed lookup leaves location empty, not at its earlier value.
    EXPECT_TRUE(location.isEmpty());

    EXPECT_TRUE(view.hints.isEmpty());
}

TEST_F(TavrinDocOperationsTest, DeletionAuditTextsComeFromTheDatabase)
{
    // One logger in area 'Norte', so that both audit texts have a row to describe.
    Exec(
        QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet) VALUES ('1234', 'Norte', '1234 (a)')"));
    // A history row for that logger. No EventID is given, and the test expects it to be event 1.
    Exec(QStringLiteral("INSERT INTO tNoctalHistory (Serial, Database, Date, Status, Level, Spread, Serial_Alphabet) "
                        "VALUES ('1234', 'Norte', '2024-05-10 00:00:00', 'L', 40, 10, '1234 (a)')"));
    QString text;
    // The audit text for deleting event 1 must name the logger's serial alphabet, '1234 (a)'.
    document->LogNoctalHistoryEventDeletion(1, text);
    EXPECT_TRUE(text.contains(QStringLiteral("1234 (a)"))) << qPrintable(text);

    std::unique_ptr<Recordset> loggers;
    // The loggers of 'Norte', fetched as the recordset the area-deletion audit reads.
    ASSERT_TRUE(document->GetAreaRegionNoctals(QStringLiteral("Norte"), loggers));
    QStringList texts;
    QStringList serialAlphabets;
    // Fills one text list and the serial alphabets of the loggers in the area. Here that is the
    // single '1234 (a)'.
    document->LogAreaRegionDeletion(*loggers, QStringLiteral("Norte"), texts, serialAlphabets);
    EXPECT_EQ(serialAlphabets, QStringList{QStringLiteral("1234 (a)")});
    EXPECT_FALSE(texts.isEmpty());
    // Writing audit texts only reads the database, so no view hears of it.
    EXPECT_TRUE(view.hints.isEmpty());
}

// Each operation passed on reaches the document's own database: on a closed
// one every operation answers the closed database's error.
TEST_F(TavrinDocOperationsTest, EveryPlainOperationIsPassedOn)
{
    // Every call below meets a closed database. Some are given null pointers, and each is still
    // expected to return false with the closed-database error.
    document->CloseDatabase();
    CTavrinDoc& doc = *document;
    const QString text = QStringLiteral("x");
    QString out;
    bool flag = false;
    int number = 0;
    std::unique_ptr<Recordset> rows;
    CKalvoInfo unit;
    unit.m_LocationRef = text;
    CHistogramData histogram;
    COutgoingMessage outgoing;
    const CSentSmsRecord sent = Sms(text);
    CNoctalRecord logger;
    CSmsRepeaterConfig repeater;
    const CSendraReport sendra;
    const CSmsRepeaterENGLevelInfoReport levels;
    const CSmsRepeaterENGVersionInfoReport version;

    // Each entry pairs a name for the failure message with a call of one operation. The outputs
    // are shared locals, since only the result and the error matter.
    const std::pair<const char*, std::function<bool()>> operations[] = {
        {"GetTableRecordCount", [&] { return doc.GetTableRecordCount(QStringLiteral("tKalvo"), number); }},
        {"GetHostPCSIMNumber", [&] { return doc.GetHostPCSIMNumber(out); }},
        {"GetNoctalHistoryCount", [&] { return doc.GetNoctalHistoryCount(number); }},
        {"InstallNewUnit", [&] { return doc.InstallNewUnit(nullptr); }},
        {"UpdateUnitConfiguration", [&] { return doc.UpdateUnitConfiguration(nullptr); }},
        {"AddReport", [&] { return doc.AddReport(nullptr); }},
        {"GetUnitCountInDMA", [&] { return doc.GetUnitCountInDMA(text, number); }},
        {"GetUnitDetails", [&] { return doc.GetUnitDetails(unit); }},
        {"UpdateLocationNotes", [&] { return doc.UpdateLocationNotes(text, text); }},
        {"GetLocationNotes", [&] { return doc.GetLocationNotes(text, out); }},
        {"GetLocationFromSerial", [&] { return doc.GetLocationFromSerial(text, out); }},
        {"GetLocationFromSIM", [&] { return doc.GetLocationFromSIM(text, out); }},
        {"FindActiveUnitBySerial", [&] { return doc.FindActiveUnitBySerial(text, out, out); }},
        {"FindActiveUnitBySIM", [&] { return doc.FindActiveUnitBySIM(text, out, out); }},
        {"GetUserFields", [&] { return doc.GetUserFields(text, rows); }},
        {"SetUnitDormant", [&] { return doc.SetUnitDormant(text); }},
        {"SetUnitActive", [&] { return doc.SetUnitActive(text); }},
        {"GetLocationBySerial", [&] { return doc.GetLocationBySerial(text, flag, out); }},
        {"GetLocationBySIM", [&] { return doc.GetLocationBySIM(text, flag, out); }},
        {"HasReportedRecently", [&] { return doc.HasReportedRecently(text, flag); }},
        {"IsReportingLocked", [&] { return doc.IsReportingLocked(text, flag); }},
        {"GetLocationSIM", [&] { return doc.GetLocationSIM(text, out); }},
        {"LockUnitReporting", [&] { return doc.LockUnitReporting(text); }},
        {"FreeUnitReporting", [&] { return doc.FreeUnitReporting(text); }},
        {"RemoveUnit", [&] { return doc.RemoveUnit(nullptr); }},
        {"ReplaceUnit", [&] { return doc.ReplaceUnit(nullptr); }},
        {"DeleteUnit", [&] { return doc.DeleteUnit(text); }},
        {"GetLocationHistory", [&] { return doc.GetLocationHistory(text, rows); }},
        {"GetHistoryCountInDMA", [&] { return doc.GetHistoryCountInDMA(text, number); }},
        {"MarkLeakRepaired", [&] { return doc.MarkLeakRepaired(1); }},
        {"MarkAsLeak", [&] { return doc.MarkAsLeak(1); }},
        {"GetEventNotes", [&] { return doc.GetEventNotes(1, out); }},
        {"UpdateEventNotes", [&] { return doc.UpdateEventNotes(1, text); }},
        {"DeleteEvent", [&] { return doc.DeleteEvent(1); }},
        {"ClearEventNotes", [&] { return doc.ClearEventNotes(1); }},
        {"AddHistogram", [&] { return doc.AddHistogram(nullptr); }},
        {"GetFilteredLocations", [&] { return doc.GetFilteredLocations(text, 0, rows); }},
        {"GetLocationHistograms", [&] { return doc.GetLocationHistograms(text, number, rows); }},
        {"GetHistogram", [&] { return doc.GetHistogram(1, &histogram); }},
        {"AddUnrecognisedMessage", [&] { return doc.AddUnrecognisedMessage(nullptr); }},
        {"GetUnrecognisedMessages", [&] { return doc.GetUnrecognisedMessages(rows, true); }},
        {"DeleteUnrecognisedMessage", [&] { return doc.DeleteUnrecognisedMessage(1); }},
        {"AddSentMessage", [&] { return doc.AddSentMessage(&sent); }},
        {"GetSentMessages", [&] { return doc.GetSentMessages(rows, true); }},
        {"DeleteSentMessage", [&] { return doc.DeleteSentMessage(1); }},
        {"GetSentMessageSIMs", [&] { return doc.GetSentMessageSIMs(rows); }},
        {"DeleteOutgoingMessage", [&] { return doc.DeleteOutgoingMessage(1); }},
        {"GetQueuedConfigMessage", [&] { return doc.GetQueuedConfigMessage(flag, outgoing); }},
        {"ReplaceQueuedConfigMessage", [&] { return doc.ReplaceQueuedConfigMessage(text); }},
        {"GetLocationOutgoingMessages", [&] { return doc.GetLocationOutgoingMessages(nullptr, rows); }},
        {"DeleteLocationOutgoingMessagesLike", [&] { return doc.DeleteLocationOutgoingMessagesLike(text, text); }},
        {"GetQueuedLockFreeMessage", [&] { return doc.GetQueuedLockFreeMessage(text, flag, number, out); }},
        {"AddFailedMessage", [&] { return doc.AddFailedMessage(&sent); }},
        {"GetFailedMessages", [&] { return doc.GetFailedMessages(rows, true); }},
        {"DeleteFailedMessage", [&] { return doc.DeleteFailedMessage(1); }},
        {"GetIncomingMessages", [&] { return doc.GetIncomingMessages(rows, true); }},
        {"DeleteIncomingMessage", [&] { return doc.DeleteIncomingMessage(1); }},
        {"DeleteAllIncomingMessages", [&] { return doc.DeleteAllIncomingMessages(); }},
        {"GetAreaRegions", [&] { return doc.GetAreaRegions(rows); }},
        {"GetAreaRegionNoctals", [&] { return doc.GetAreaRegionNoctals(text, rows); }},
        {"GetNoctalHistory", [&] { return doc.GetNoctalHistory(text, text, text, rows); }},
        {"DeleteAreaRegionNoctals", [&] { return doc.DeleteAreaRegionNoctals(text); }},
        {"FindNoctal", [&] { return doc.FindNoctal(logger); }},
        {"UpdateNoctalNotes", [&] { return doc.UpdateNoctalNotes(text, text, text, text); }},
        {"AddSendraReport", [&] { return doc.AddSendraReport(sendra); }},
        {"DeleteAreaRegion", [&] { return doc.DeleteAreaRegion(text); }},
        {"DeleteAreaRegionHistory", [&] { return doc.DeleteAreaRegionHistory(text); }},
        {"DeleteNoctalHistoryEvent", [&] { return doc.DeleteNoctalHistoryEvent(1); }},
        {"GetNoctalBySerialAlphabet", [&] { return doc.GetNoctalBySerialAlphabet(logger); }},
        {"GetActiveAreaRegionNoctals", [&] { return doc.GetActiveAreaRegionNoctals(text, rows); }},
        {"GetNoctalHistoryBySerialAlphabet", [&] { return doc.GetNoctalHistoryBySerialAlphabet(text, rows); }},
        {"GetNoctalsByLocationNumber", [&] { return doc.GetNoctalsByLocationNumber(text, text, rows); }},
        {"GetFilteredNoctalHistory", [&] { return doc.GetFilteredNoctalHistory(text, text, text, rows); }},
        {"GetRepeaterHostPCTel", [&] { return doc.GetRepeaterHostPCTel(text, out); }},
        {"GetRepeaterConfigurationBySMSTel",
         [&] { return doc.GetRepeaterConfigurationBySMSTel(repeater, TVDB_GENERAL_CURRENT); }},
        {"GetRepeaterConfigurations", [&] { return doc.GetRepeaterConfigurations(rows); }},
        {"DeleteAreaRegionLinkedDetails", [&] { return doc.DeleteAreaRegionLinkedDetails(text); }},
        {"GetRepeaterSerialByTel", [&] { return doc.GetRepeaterSerialByTel(text, out); }},
        {"AddorUpdateSendraSMSConfigTableforGNETMsg",
         [&] { return doc.AddorUpdateSendraSMSConfigTableforGNETMsg(text); }},
        {"AddSmsLevelReport", [&] { return doc.AddSmsLevelReport(levels); }},
        {"UpdateSMSRepeaterFWVersionStatusInfo", [&] { return doc.UpdateSMSRepeaterFWVersionStatusInfo(version); }},
        {"GetAlarmHistory", [&] { return doc.GetAlarmHistory(rows, true); }},
        {"DeleteAlarmHistoryByID", [&] { return doc.DeleteAlarmHistoryByID(1); }},
        {"DeleteNoctalAlarmHistory", [&] { return doc.DeleteNoctalAlarmHistory(text); }},
        {"DeleteAreaRegionLeakStateMonitor", [&] { return doc.DeleteAreaRegionLeakStateMonitor(text); }},
        {"GetLoggersInLeak", [&] { return doc.GetLoggersInLeak(text, rows); }},
    };
    // Each operation must fail with IDS_DB_NOT_OPEN. The name is streamed into both expectations
    // so a failure says which operation broke the rule.
    for (const auto& [name, operation] : operations) {
        EXPECT_FALSE(operation()) << name;
        EXPECT_EQ(doc.GetLastErrorId(), IDS_DB_NOT_OPEN) << name;
    }
    // Checked once after all operations: no failed call broadcast anything.
    EXPECT_TRUE(view.hints.isEmpty());
}

} // namespace

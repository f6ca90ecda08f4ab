/*
 * Tests the document's view broadcasts. Each fixture opens a copy of the template database and
 * connects to ViewsUpdated, recording each hint code and the CUpdateHint's kind, action and texts
 * in seen, in order of emission. The tests call the document's update and notification methods and
 * compare seen with the sequence they expect. UpdateHintTest checks CUpdateHint's defaults without
 * a document.
 */
#include "Core/Document/TavrinDoc.h"
#include "Core/Reports/MessageType.h"

#include "Core/Application/ApplicationState.h"
#include "Support/TemplateDatabase.h"
#include "Support/TestSql.h"

#include <gtest/gtest.h>

namespace {

// kind and action stay at -1, and the texts stay empty, when a broadcast carries no hint object.
struct Broadcast
{
    int hint = 0;
    int kind = -1;
    int action = -1;
    QString first;
    QString second;
};

class TavrinDocTest : public ::testing::Test
{
protected:
    // The copy must be valid and open before the lambda is connected; the lambda runs once per
    // ViewsUpdated emission and appends to seen.
    void SetUp() override
    {
        ASSERT_TRUE(copy.IsValid());
        ASSERT_TRUE(document.GetDatabase().OpenDatabase(copy.Path()));
        QObject::connect(&document, &CTavrinDoc::ViewsUpdated, [this](QObject*, int hint, CUpdateHint* object) {
            Broadcast b;
            b.hint = hint;
            if (object) {
                b.kind = object->GetKind();
                b.action = object->GetAction();
                b.first = object->GetFirstText();
                b.second = object->GetSecondText();
            }
            seen << b;
        });
    }

    // Members are built in declaration order: app reads the copy's configuration file, and the
    // document takes app's services, so this order is needed.
    TemplateDatabase copy;
    ApplicationState app{copy.PathOf(QStringLiteral("Tavrin.conf"))};
    CTavrinDoc document{app.Services()};
    QList<Broadcast> seen;
};

TEST(UpdateHintTest, MadeWithAKindHasTheDefaultsOtherwise)
{
    const CUpdateHint hint(DisplayKind::FailedFolder);
    EXPECT_EQ(hint.GetKind(), DisplayKind::FailedFolder);
    EXPECT_TRUE(hint.GetFirstText().isEmpty());
    EXPECT_TRUE(hint.GetSecondText().isEmpty());
    EXPECT_TRUE(hint.GetThirdText().isEmpty());
    EXPECT_EQ(hint.GetHistogramId(), 0);
    // A default-built hint has kind Nothing; the two-argument form keeps the message type as its
    // action.
    EXPECT_EQ(CUpdateHint().GetKind(), DisplayKind::Nothing);
    EXPECT_EQ(CUpdateHint(DisplayKind::MessageHandled, MT_SENDRA_REPORT).GetAction(), MT_SENDRA_REPORT);
}

TEST_F(TavrinDocTest, EachViewUpdateSendsItsCodeAndKind)
{
    document.UpdateSentMessagesViews();
    document.UpdateFailedMessagesViews();
    document.UpdateIncomingMessagesViews();
    document.UpdateRepeaterViews();
    document.UpdateAreaRegionViews();
    document.UpdateNoctalListViews();
    document.UpdateAlarmViews();
    // Expected hint codes and kinds, in the order the update methods are called above.
    const QList<std::pair<int, int>> expected = {
        {HINT_SENT_CHANGED, DisplayKind::SentFolder},         {HINT_FAILED_CHANGED, DisplayKind::FailedFolder},
        {HINT_INCOMING_CHANGED, DisplayKind::ReceivedFolder}, {HINT_REPEATERS_CHANGED, DisplayKind::RepeatersFolder},
        {HINT_AREAS_CHANGED, DisplayKind::DatabaseRoot},      {HINT_LOGGERS_CHANGED, DisplayKind::MessageHandled},
        {HINT_ALARMS_CHANGED, DisplayKind::AlarmsFolder},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].hint, expected[i].first) << i;
        EXPECT_EQ(seen[i].kind, expected[i].second) << i;
    }
    EXPECT_EQ(CTavrinDoc::GetActiveDocument(), &document);
}

TEST_F(TavrinDocTest, AReceivedMessageNamesTheUnitOfInstallsAndDataReports)
{
    // One unit with serial 8765 and a SIM number, at location L-1 in DMA Centro.
    ASSERT_TRUE(TestSql::Exec(copy.Path(),
                              QStringLiteral("INSERT INTO tKalvo (LocationRef, DMA, SerialNumber, SIMNumber) "
                                             "VALUES ('L-1', 'Centro', '8765', '+34600111222')")));

    // An install is matched by serial, so the broadcast names location L-1 and DMA Centro.
    document.NotifyMessageReceived(MT_INSTALL, QStringLiteral("8765"), QStringLiteral("+34699000111"));
    // A unit data report is matched by SIM number and names the location.
    document.NotifyMessageReceived(MT_KALVO_REPORT, QString(), QStringLiteral("+34600111222"));
    // A data report of a SIM no active unit has still tells the views.
    document.NotifyMessageReceived(MT_KALVO_REPORT, QString(), QStringLiteral("+34600000000"));
    // A report of this type names no location, even though its serial and SIM match the unit.
    document.NotifyMessageReceived(MT_SENDRA_REPORT, QStringLiteral("8765"), QStringLiteral("+34600111222"));
    ASSERT_EQ(seen.size(), 4);
    for (const Broadcast& b : seen) {
        EXPECT_EQ(b.hint, HINT_SHOW);
        EXPECT_EQ(b.kind, DisplayKind::MessageHandled);
    }
    EXPECT_EQ(seen[0].action, MT_INSTALL);
    EXPECT_EQ(seen[0].first, QStringLiteral("L-1"));
    EXPECT_EQ(seen[0].second, QStringLiteral("Centro"));
    EXPECT_EQ(seen[1].action, MT_KALVO_REPORT);
    EXPECT_EQ(seen[1].first, QStringLiteral("L-1"));
    EXPECT_TRUE(seen[2].first.isEmpty());
    EXPECT_TRUE(seen[2].second.isEmpty());
    EXPECT_EQ(seen[3].action, MT_SENDRA_REPORT);
    EXPECT_TRUE(seen[3].first.isEmpty());
}

} // namespace

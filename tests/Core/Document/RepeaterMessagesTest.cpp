// The dispatcher with the reports and replies of Sendra repeaters.

#include "Core/Reports/MessageType.h"
#include "Core/Shell/StringIds.h"
#include "DispatcherFixture.h"

#include "Core/Shell/StringTable.h"

namespace {

const QString kRepeater = QStringLiteral("+34600111222");

struct RepeaterCase
{
    int type;
    const char* body;
};

// One well-formed message of each repeater type.
const RepeaterCase kCases[] = {
    {MT_SENDRA_REPORT, "sdra:report,0030391005050D07L400AFFFFFF1005000207N0102"},
    {MT_GNET_REPORT, "GNET0042,4F,D2303927400A000F070A190E1E,D2000280100101A5010D000000#5A"},
    {MT_REPEATER_CONFIG,
     "KSR004205-JAN-10 "
     "08:02<+34600111222><+34700111222>SM-W-FS09:1509:45045-M-W-F-12:30L10101010010101012060100EU05,12 "
     "0026214472"},
    {MT_REPEATER_LEVELS,
     "VBAT=3600MV RSSI=15 SMS TX:00FF EXTRA=0002 SMS FAIL=0003 RX=0010 CC1100=0004 LOGON=0005 SIM=0006 MODEM=0007 "
     "CHANGE=0008,0009 DB"},
    {MT_REPEATER_VERSION, "SENDRA VER.2.12 B 0000429D"},
    {MT_REPEATER_CONFIG_OLD, "ECU=0042 S/N=00FFFF NUM1=+34600111222NUM2=<None>PST=0730 PDur=1E PDay=3E RT=1100 RD=41"},
};

} // namespace

TEST_F(DispatcherTest, EveryRepeaterMessageIsStoredRecordedOnceAsIncomingAndShown)
{
    for (const RepeaterCase& c : kCases) {
        SCOPED_TRACE(c.type);
        hints.clear();
        const int incoming = Count(QStringLiteral("tIncomingMessage"));
        ReceiveText(kRepeater, QString::fromLatin1(c.body));
        EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages")), 0);
        EXPECT_EQ(Count(QStringLiteral("tIncomingMessage")), incoming + 1);
        EXPECT_EQ(Count(QStringLiteral("tIncomingMessage"), QStringLiteral("SIM = ? AND Message = ?"),
                        {kRepeater, QString::fromLatin1(c.body)}),
                  1);
        bool shown = false;
        for (const Hint& hint : hints)
            shown =
                shown || (hint.code == HINT_SHOW && hint.kind == DisplayKind::MessageHandled && hint.type == c.type);
        EXPECT_TRUE(shown);
        // A configuration reply from a repeater seen for the first time gives it its engineering row.
        if (c.type == MT_REPEATER_CONFIG)
            EXPECT_EQ(
                Count(QStringLiteral("tSMSRepeaterInfoForTrainedEngineer"), QStringLiteral("KSRTel = ?"), {kRepeater}),
                1);
    }
    EXPECT_GE(Count(QStringLiteral("tNoctalHistory")), 2);
    EXPECT_EQ(Count(QStringLiteral("tSMSRepeaterConfiguration")), 1);
    // Repeaters are not units: no balloons, and nothing to send them.
    EXPECT_TRUE(ui.balloons.isEmpty());
    EXPECT_TRUE(TakeRequests().isEmpty());
}

// A reply's numbers go back to the repeater inside the next "SET": a reply
// whose numbers are not "+" and digits is kept as unrecognised, not stored.
TEST_F(DispatcherTest, ARepeaterReplyWithForeignNumbersIsKeptAsUnrecognised)
{
    const QString body = QStringLiteral(
        "ECU=0042 S/N=00FFFF NUM1=+34600111222 NUM2 +34999000111NUM2=<None>PST=0730 PDur=1E PDay=3E RT=1100 RD=41");
    ReceiveTextAsRead(kRepeater, body);
    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages")), 1);
    EXPECT_EQ(Count(QStringLiteral("tSMSRepeaterConfiguration")), 0);
}

TEST_F(DispatcherTest, ARepeaterReportThatCannotBeStoredIsKeptAsUnrecognisedOnce)
{
    indicator.SetMinimised(true);
    Sql(QStringLiteral("DROP TABLE tSMSRepeaterInfoForTrainedEngineer"));
    ReceiveText(kRepeater, QString::fromLatin1(kCases[3].body));

    EXPECT_EQ(Count(QStringLiteral("tUnrecognisedMessages")), 1);
    // One incoming row, the one the unrecognised store made.
    EXPECT_EQ(Count(QStringLiteral("tIncomingMessage")), 1);
    const QStringList errors = LogLines(QStringLiteral("ErrorLog.log"));
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.last().contains(QStringLiteral("|MF|AddSmsLevelReportHandler|")
                                       + StringTable::Text(IDS_SMS_STORE_FAILED) + QLatin1Char('|')))
        << qPrintable(errors.last());
    // A failure raises nothing in the tray.
    EXPECT_FALSE(indicator.HasNewSms());
    bool shown = false;
    for (const Hint& hint : hints)
        shown = shown
            || (hint.code == HINT_SHOW && hint.kind == DisplayKind::MessageHandled && hint.type == MT_REPEATER_LEVELS);
    EXPECT_TRUE(shown);
}

TEST_F(DispatcherTest, AStoredRepeaterReportCountsWhileMinimisedWithoutABalloon)
{
    indicator.SetMinimised(true);
    ReceiveText(kRepeater, QString::fromLatin1(kCases[0].body));
    EXPECT_EQ(indicator.GetNewSmsCount(), 1u);
    EXPECT_TRUE(ui.balloons.isEmpty());
}

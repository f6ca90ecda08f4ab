/*
 * Tests TextSmsSender, which turns send, reply and acknowledgement calls into CThreadMessage
 * requests on a CModemExchange. It writes one sent-log line per queued message, or one error-log
 * line when there is no exchange to queue on. The fixture fixes the clock and the date format so
 * that each log line starts with a known stamp, and it points both logs into a temporary folder.
 * Requests drains the exchange queue, so tests see the requests in the order they were queued.
 */
#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/TextSmsSender.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Shell/ErrorLog.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/SentSmsLog.h"
#include "Support/FixedClock.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TextSmsSenderTest : public ::testing::Test
{
protected:
    TextSmsSenderTest()
    {
        state.SetClock(&clock);
        // Format index 1 gives stamps such as "03/05/24|08:07:09" in the expected lines.
        state.m_DateFormatIndex = 1;
        state.GetSettings().SetSentSMSLogFileLoc(folder.filePath(QStringLiteral("sent.log")));
        state.GetSettings().SetErrLogFileLoc(folder.filePath(QStringLiteral("error.log")));
    }

    QByteArray Log(const char* name) const
    {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Takes every pending request off the queue; a second call finds none.
    QList<CThreadMessage> Requests()
    {
        QList<CThreadMessage> requests;
        CThreadMessage request;
        while (exchange.GetThreadMessage(&request))
            requests.append(request);
        return requests;
    }

    // Passing null models a sender with no exchange, the case that refuses to queue.
    TextSmsSender SenderOn(CModemExchange* on) { return {on, state.GetSentSmsLog(), state.GetErrorLog()}; }

    // Members are built in declaration order; folder must come before state, whose configuration
    // file path lies inside it.
    QTemporaryDir folder;
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(8, 7, 9))};
    ApplicationState state{folder.filePath(QStringLiteral("Tavrin.conf"))};
    CModemExchange exchange{0};
};

TEST_F(TextSmsSenderTest, AQueuedSmsIsARequestAndASentLogLine)
{
    TextSmsSender sender = SenderOn(&exchange);
    // QueueRefused carries the two fields that the error line names if queuing fails, as the next
    // test shows.
    EXPECT_TRUE(sender.Send(QStringLiteral("+34600111222"), QStringLiteral("GET CONFIG"),
                            SmsSender::QueueRefused(QStringLiteral("LP"), QStringLiteral("AutoSendGETCONFIG_SMS"))));

    const QList<CThreadMessage> requests = Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].m_Type, TM_SEND_TEXT_SMS);
    EXPECT_EQ(requests[0].m_Number, QStringLiteral("+34600111222"));
    EXPECT_EQ(requests[0].m_Text, QStringLiteral("GET CONFIG"));
    // One line per queued message: stamp, number and text, ended by CRLF.
    EXPECT_EQ(Log("sent.log"), QByteArray("03/05/24|08:07:09|+34600111222|GET CONFIG\r\n"));
    EXPECT_TRUE(Log("error.log").isEmpty());
}

TEST_F(TextSmsSenderTest, ARefusedSmsIsAnErrorLineAndNoSentLine)
{
    TextSmsSender sender = SenderOn(nullptr);
    EXPECT_FALSE(sender.Send(QStringLiteral("+34600111222"), QStringLiteral("GET CONFIG"),
                             SmsSender::QueueRefused(QStringLiteral("LP"), QStringLiteral("AutoSendGETCONFIG_SMS"))));
    // With no exchange, the modem also reads as not running.
    EXPECT_FALSE(sender.IsModemRunning());

    EXPECT_EQ(Log("error.log"),
              QByteArray("03/05/24|08:07:09|LP|AutoSendGETCONFIG_SMS|TM_SEND_TEXT_SMS|"
                         "Fallo al a\xf1"
                         "adir mensaje a la cola.\r\n"));
    EXPECT_TRUE(Log("sent.log").isEmpty());
}

TEST_F(TextSmsSenderTest, RepliesAndAcknowledgementsAreLoggedAsTheyGoOut)
{
    TextSmsSender sender = SenderOn(&exchange);
    sender.Reply(QStringLiteral("+34600333444"), QStringLiteral("kcmd:config"));
    // An acknowledgement queues TM_SEND_ACK with the value, and is logged as the text "kcmd:ack
    // 200".
    sender.Acknowledge(QStringLiteral("+34600333444"), 200);

    const QList<CThreadMessage> requests = Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].m_Type, TM_SEND_TEXT_SMS);
    EXPECT_EQ(requests[0].m_Text, QStringLiteral("kcmd:config"));
    EXPECT_EQ(requests[1].m_Type, TM_SEND_ACK);
    EXPECT_EQ(requests[1].m_Number, QStringLiteral("+34600333444"));
    EXPECT_EQ(requests[1].m_Value, 200);
    EXPECT_EQ(Log("sent.log"),
              QByteArray("03/05/24|08:07:09|+34600333444|kcmd:config\r\n"
                         "03/05/24|08:07:09|+34600333444|kcmd:ack 200\r\n"));
}

TEST_F(TextSmsSenderTest, TheModemRunningCheckReadsTheExchange)
{
    TextSmsSender sender = SenderOn(&exchange);
    EXPECT_FALSE(sender.IsModemRunning());
    // The sender reads the exchange each time rather than keeping a value from its construction.
    exchange.SetModemRunning(true);
    EXPECT_TRUE(sender.IsModemRunning());
}

TEST_F(TextSmsSenderTest, TheApplicationSendsOnExchangeZero)
{
    EXPECT_TRUE(state.GetSmsSender().Send(QStringLiteral("+34600111222"), QStringLiteral("x"),
                                          SmsSender::QueueRefused(QStringLiteral("LP"), QStringLiteral("R"))));
    CThreadMessage request;
    ASSERT_TRUE(state.GetIncomingExchange().GetThreadMessage(&request));
    EXPECT_EQ(request.m_Text, QStringLiteral("x"));
    // The application's sender queues on the incoming exchange and leaves the outgoing one empty.
    EXPECT_FALSE(state.GetOutgoingExchange().HasThreadMessage());
}

} // namespace

/*
 * Checks the queues that CModemExchange keeps between threads. Requests go in through
 * AddThreadMessage and out through GetThreadMessage. Sent and failed SMS records have their own
 * queues. Each queue is first-in first-out and stores a copy of what it is given. Null pointers
 * and empty queues give false and leave the caller's object as it was. Other tests cover the
 * accepted COM-port range and freeing what is still queued at destruction. They also check that
 * PostMessage from a worker reaches a queued-connection slot on the main thread, and that
 * ApplicationState holds exchanges numbered 0 and 1.
 */
#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/Shell/WindowMessages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(ModemExchangeTest, RequestsCrossThreadsAsCopiesInOrder)
{
    CModemExchange exchange(0);
    constexpr int count = 500;
    std::vector<CThreadMessage> taken;
    // The worker polls GetThreadMessage while the main thread is still adding. The 10-second
    // deadline ends the loop if messages go missing, so the test fails instead of hanging.
    std::thread worker([&] {
        QDeadlineTimer deadline(10000);
        while (int(taken.size()) < count && !deadline.hasExpired()) {
            CThreadMessage message;
            if (exchange.GetThreadMessage(&message))
                taken.push_back(message);
        }
    });
    for (int i = 0; i < count; ++i) {
        CThreadMessage request(TM_SEND_TEXT_SMS, QStringLiteral("+3460%1").arg(i), QStringLiteral("text %1").arg(i),
                               quint8(i));
        ASSERT_TRUE(exchange.AddThreadMessage(&request));
        // Changing the request after AddThreadMessage returns proves the queue kept its own copy.
        // The worker must still see "text i".
        request.m_Text = QStringLiteral("changed after queuing");
    }
    worker.join();

    ASSERT_EQ(int(taken.size()), count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(taken[i].m_Type, TM_SEND_TEXT_SMS);
        EXPECT_EQ(taken[i].m_Number, QStringLiteral("+3460%1").arg(i));
        EXPECT_EQ(taken[i].m_Text, QStringLiteral("text %1").arg(i));
        EXPECT_EQ(taken[i].m_Value, quint8(i));
    }
    EXPECT_FALSE(exchange.HasThreadMessage());
}

TEST(ModemExchangeTest, EmptyQueuesAndNullPointersChangeNothing)
{
    CModemExchange exchange(1);
    CThreadMessage message(TM_INIT_MODEM, QStringLiteral("kept"));
    // A get from an empty queue returns false and must not overwrite the message passed in.
    EXPECT_FALSE(exchange.GetThreadMessage(&message));
    EXPECT_EQ(message.m_Type, TM_INIT_MODEM);
    EXPECT_EQ(message.m_Number, QStringLiteral("kept"));
    EXPECT_FALSE(exchange.AddThreadMessage(nullptr));
    EXPECT_FALSE(exchange.GetThreadMessage(nullptr));

    CSentSmsRecord record{QDateTime(), QStringLiteral("kept"), QString()};
    EXPECT_FALSE(exchange.GetSentMessage(&record));
    EXPECT_FALSE(exchange.GetFailedMessage(&record));
    EXPECT_EQ(record.Number, QStringLiteral("kept"));
    EXPECT_FALSE(exchange.AddSentMessage(nullptr));
    EXPECT_FALSE(exchange.AddFailedMessage(nullptr));
    // The number given to the constructor is kept as the exchange number.
    EXPECT_EQ(exchange.GetExchangeNumber(), 1);
}

TEST(ModemExchangeTest, ComPortAcceptsOnlyZeroToThirtyThree)
{
    struct Case
    {
        int port;
        bool accepted;
    };
    // The cases cover both edges of the range: 33 is accepted, while 34 and -1 are refused.
    const Case cases[] = {{0, true}, {33, true}, {34, false}, {-1, false}, {12, true}, {1000, false}};
    for (const Case& c : cases) {
        CModemExchange exchange;
        // Port 5 is set first, so a refused port can be seen to leave the previous value in place.
        ASSERT_TRUE(exchange.SetComPort(5));
        EXPECT_EQ(exchange.SetComPort(c.port), c.accepted) << c.port;
        EXPECT_EQ(exchange.GetComPort(), c.accepted ? c.port : 5) << c.port;
    }
}

TEST(ModemExchangeTest, SentAndFailedRecordsKeepTheirOwnOrder)
{
    CModemExchange exchange;
    const QDateTime time(QDate(2024, 5, 6), QTime(7, 8, 9));
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            // One record object is reused for both queues, with only Text changed in between. Each
            // queue must therefore hold its own copy.
            CSentSmsRecord record{time.addSecs(i), QStringLiteral("+34%1").arg(i), QStringLiteral("sent %1").arg(i)};
            ASSERT_TRUE(exchange.AddSentMessage(&record));
            record.Text = QStringLiteral("failed %1").arg(i);
            ASSERT_TRUE(exchange.AddFailedMessage(&record));
        }
    });
    worker.join();

    // Both queues hold 100 records each; adding to one does not touch the other.
    EXPECT_EQ(exchange.GetSentCount(), 100);
    EXPECT_EQ(exchange.GetFailedCount(), 100);
    for (int i = 0; i < 100; ++i) {
        CSentSmsRecord sent;
        CSentSmsRecord failed;
        ASSERT_TRUE(exchange.GetSentMessage(&sent));
        ASSERT_TRUE(exchange.GetFailedMessage(&failed));
        EXPECT_EQ(sent.Time, time.addSecs(i));
        EXPECT_EQ(sent.Number, QStringLiteral("+34%1").arg(i));
        EXPECT_EQ(sent.Text, QStringLiteral("sent %1").arg(i));
        EXPECT_EQ(failed.Text, QStringLiteral("failed %1").arg(i));
    }
    CSentSmsRecord none;
    EXPECT_FALSE(exchange.GetSentMessage(&none));
    EXPECT_FALSE(exchange.GetFailedMessage(&none));
}

TEST(ModemExchangeTest, DestroyingAnExchangeFreesWhatItStillHolds)
{
    // Nothing to assert beyond the leak checker: requests and records left in
    // an exchange at exit are its own to free.
    auto exchange = std::make_unique<CModemExchange>(0);
    CThreadMessage request(TM_SEND_ACK, QStringLiteral("+341"), QString(), 7);
    exchange->AddThreadMessage(&request);
    CSentSmsRecord record{QDateTime::currentDateTime(), QStringLiteral("+341"), QStringLiteral("x")};
    exchange->AddSentMessage(&record);
    exchange->AddFailedMessage(&record);
    EXPECT_EQ(exchange->GetThreadMessageCount(), 1);
    // Resetting here destroys the exchange while it still holds one request and two records.
    exchange.reset();

    CModemExchange cleared;
    cleared.AddThreadMessage(&request);
    cleared.AddSentMessage(&record);
    cleared.AddFailedMessage(&record);
    // Each queue has its own Clear call, and all three are needed to leave the exchange empty.
    cleared.ClearThreadMessages();
    cleared.ClearSentMessages();
    cleared.ClearFailedMessages();
    EXPECT_FALSE(cleared.HasThreadMessage());
    EXPECT_EQ(cleared.GetSentCount(), 0);
    EXPECT_EQ(cleared.GetFailedCount(), 0);
}

TEST(ModemExchangeTest, MessagesPostedFromTheWorkerArriveOnTheMainThread)
{
    CModemExchange exchange(0);
    QObject receiver;
    struct Arrival
    {
        int message;
        qintptr wParam;
        qintptr lParam;
        bool onMainThread;
    };
    std::vector<Arrival> arrivals;
    // With a queued connection, the lambda runs only when the receiver's thread, the main thread,
    // processes events. It never runs on the worker that posted.
    QObject::connect(
        &exchange, &CModemExchange::MessagePosted, &receiver,
        [&](int message, qintptr wParam, qintptr lParam) {
            arrivals.push_back(
                {message, wParam, lParam, QThread::currentThread() == QCoreApplication::instance()->thread()});
        },
        Qt::QueuedConnection);

    std::thread worker([&] {
        // The exchange number (0 here) travels as lParam, as the check on the first arrival shows.
        exchange.PostMessage(WM_SMS_SENT, 0, exchange.GetExchangeNumber());
        exchange.PostMessage(WM_SIGNAL_STRENGTH, 21, 0);
    });
    worker.join();
    // No event loop ran while the worker was posting, so nothing has been delivered yet.
    EXPECT_TRUE(arrivals.empty()); // posted, not delivered while the worker ran
    // The queued calls are delivered here, in the order they were posted.
    QCoreApplication::processEvents();

    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].message, WM_SMS_SENT);
    EXPECT_EQ(arrivals[0].lParam, 0);
    EXPECT_EQ(arrivals[1].message, WM_SIGNAL_STRENGTH);
    EXPECT_EQ(arrivals[1].wParam, 21);
    EXPECT_TRUE(arrivals[0].onMainThread);
    EXPECT_TRUE(arrivals[1].onMainThread);
}

TEST(ModemExchangeTest, ApplicationHoldsExchangeZeroAndOne)
{
    // The application owns two separate exchanges: the incoming one numbered 0 and the outgoing
    // one numbered 1.
    ApplicationState app;
    EXPECT_EQ(app.GetIncomingExchange().GetExchangeNumber(), 0);
    EXPECT_EQ(app.GetOutgoingExchange().GetExchangeNumber(), 1);
    EXPECT_NE(&app.GetIncomingExchange(), &app.GetOutgoingExchange());
}

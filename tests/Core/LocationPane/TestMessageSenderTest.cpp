// The test message sender: the samples' kinds and layouts, the counter's run
// through the list with its end message and restart question, and the test
// number that must be set before anything is sent.

#include "Core/LocationPane/TestMessageSender.h"

#include "Core/Reports/ExchangeServices.h"
#include "Core/Reports/GnetReport.h"
#include "Core/Reports/SmsRepeaterConfigReport.h"
#include "Support/ReceivedSmsBuilders.h"
#include "UnitFixture.h"

#include <QRegularExpression>
#include <QSet>

namespace {

class TestMessageSenderTest : public UnitFixture
{
protected:
    // A fresh sender per test, so its counter starts at 0.
    TestMessageSender sender;
    const QString number = QStringLiteral("+34600999888");
};

TEST(TestMessageSenderSamples, OneConfigurationReplyThenGnetReportsOfTheRecordedShapes)
{
    const QStringList& samples = TestMessageSender::Samples();
    // One configuration reply followed by 165 gnet reports.
    ASSERT_EQ(samples.size(), 166);
    EXPECT_TRUE(samples.at(0).startsWith(QStringLiteral("KSR")));
    EXPECT_EQ(samples.at(0).size(), 112);

    // Four digits captured as the repeater, two hex digits, then zero or more records of "d2" plus
    // 24 hex digits, each led by a comma.
    const QRegularExpression gnet(QStringLiteral("^gnet(\\d{4}),[0-9a-f]{2}((,d2[0-9a-f]{24})*)$"));
    // Indexed by how many records a report carries, from 0 to 5; the check on the record count
    // keeps the index in range.
    QList<int> reportsWithRecords(6, 0);
    QSet<QString> repeaters;
    for (int i = 1; i < samples.size(); ++i) {
        const QRegularExpressionMatch match = gnet.match(samples.at(i));
        ASSERT_TRUE(match.hasMatch()) << qPrintable(samples.at(i));
        repeaters.insert(match.captured(1));
        const QStringList records = match.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts);
        ASSERT_LE(records.size(), 5);
        ++reportsWithRecords[records.size()];
        for (const QString& record : records)
            EXPECT_EQ(record.mid(16, 4), QStringLiteral("0a05")) << "a reading of May 2010";
    }
    // The six counts add up to 165, one for each report sample.
    EXPECT_EQ(reportsWithRecords, (QList<int>{10, 30, 54, 28, 2, 41}));
    EXPECT_EQ(repeaters.size(), 58);
}

TEST_F(TestMessageSenderTest, TheProgramReadsEverySampleAsTheReportOfItsKind)
{
    const ExchangeServices services = app.GetExchangeServices();
    // Sets the services used by ReceivedSms while this test runs.
    ReceivedSms::DefaultServices() = &services;
    const QStringList& samples = TestMessageSender::Samples();
    const CIncomingSms reply = ReceivedSms::Text(samples.at(0));
    EXPECT_EQ(reply.GetType(), 14);
    CSmsRepeaterConfigReport config;
    EXPECT_TRUE(config.ExtractData(&reply));
    EXPECT_EQ(config.Config.KSRECUNumber, QStringLiteral("0417"));
    for (int i = 1; i < samples.size(); ++i) {
        const CIncomingSms sms = ReceivedSms::Text(samples.at(i));
        EXPECT_EQ(sms.GetType(), 13) << qPrintable(samples.at(i));
        CGnetReport report;
        EXPECT_TRUE(report.ExtractData(&sms)) << qPrintable(samples.at(i));
        // A report has one comma before its two hex digits and one before each record. For
        // example, two records give three commas and an entry count of 2.
        EXPECT_EQ(report.GetEntryCount(), samples.at(i).count(QLatin1Char(',')) - 1) << qPrintable(samples.at(i));
    }
    // Resets the global before the local services go out of scope. No assertion above can return
    // early, so the reset always runs.
    ReceivedSms::DefaultServices() = nullptr;
}

TEST_F(TestMessageSenderTest, WithoutATestNumberNothingIsSent)
{
    sender.Send(Services());
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("No test number is set")});
    EXPECT_TRUE(TakeRequests().isEmpty());
    // Nothing was sent, so the counter has not moved.
    EXPECT_EQ(sender.GetCounter(), 0);
}

TEST_F(TestMessageSenderTest, EachUseSendsTheNextSampleAndAfterTheLastOneOffersToStartAgain)
{
    app.GetSettings().SetTestMessageNumber(number);

    sender.Send(Services());
    QList<CThreadMessage> requests = TakeRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.at(0).m_Type, TM_SEND_TEXT_SMS);
    EXPECT_EQ(requests.at(0).m_Number, number);
    EXPECT_EQ(requests.at(0).m_Text, TestMessageSender::Samples().at(0));
    // The notice counts from 0 against the last index, 165.
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Sent 0 of 165")});
    EXPECT_TRUE(ReadLog(QStringLiteral("OutgoingSMSLog.log")).contains(TestMessageSender::Samples().at(0)));

    // Sends the other 165 samples, ending with the counter at 166.
    for (int use = 1; use < 166; ++use)
        sender.Send(Services());
    requests = TakeRequests();
    ASSERT_EQ(requests.size(), 165);
    EXPECT_EQ(requests.last().m_Text, TestMessageSender::Samples().at(165));
    EXPECT_EQ(NoticeTexts().last(), QStringLiteral("Sent 165 of 165"));

    // No: the counter stays at the end, and every use asks again.
    for (int use = 0; use < 2; ++use) {
        ui.notices.clear();
        sender.Send(Services());
        EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("All messages sent")});
        EXPECT_EQ(sender.GetCounter(), 166);
    }
    EXPECT_EQ(
        ui.questions,
        (QStringList{QStringLiteral("Restart counter to resend?"), QStringLiteral("Restart counter to resend?")}));
    EXPECT_TRUE(TakeRequests().isEmpty());

    ui.answers.enqueue(UserInterface::Answer::Yes);
    // The use answered Yes only resets the counter and sends nothing; the next use sends sample 0
    // again.
    sender.Send(Services());
    EXPECT_EQ(sender.GetCounter(), 0);
    ui.notices.clear();
    sender.Send(Services());
    requests = TakeRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.at(0).m_Text, TestMessageSender::Samples().at(0));
    EXPECT_EQ(NoticeTexts(), QStringList{QStringLiteral("Sent 0 of 165")});
}

} // namespace

/*
 * Tests CHistogramReport on PDUs built by HistogramHex: a kind octet, then serial, unit time,
 * scale and 100 hex bins. Each case checks that the kind octet picks the message type and that the
 * report returns each field, the bins unchanged and the sender. A second test checks that bins
 * beyond one hundred are dropped and that fewer bins fail.
 */
#include "Core/Reports/HistogramReport.h"

#include "Core/Reports/MessageType.h"
#include "Support/ParsingFixture.h"
#include "Support/ReceivedSmsBuilders.h"

namespace {

class HistogramReportTest : public ParsingTest
{ };

// One hundred octets counting from 00 to 63 hex, written as 200 upper-case characters.
QString Bins()
{
    QString bins;
    for (int i = 0; i < 100; ++i)
        bins += QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0')).toUpper();
    return bins;
}

// Kind, serial "87654321", unit time octets 10 20 30 40, scale.
QString HistogramHex(const QString& kind, const QString& scale, const QString& bins)
{
    // The serial is written as the ASCII codes of its digits. The time octets are read least
    // significant first: 0x281E140A = 673059850.
    return kind + QStringLiteral("3837363534333231") + QStringLiteral("0A141E28") + scale + bins;
}

TEST_F(HistogramReportTest, ReadsSerialTimeScaleAndBins)
{
    struct Case
    {
        const char* kind;
        const char* scale;
        int type;
        int value;
    } cases[] = {
        {"32", "0300", MT_HISTOGRAM_RH, 3},
        {"33", "0301", MT_HISTOGRAM_LH, 3}, // only the first scale octet counts
        {"34", "FF00", MT_HISTOGRAM_RH, 255},
        {"35", "0600", MT_HISTOGRAM_LH, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const CIncomingSms sms = ReceivedSms::FromPdu(
            ReceivedSms::Pdu(HistogramHex(QString::fromLatin1(c.kind), QString::fromLatin1(c.scale), Bins())));
        ASSERT_EQ(sms.GetType(), c.type);
        CHistogramReport report;
        ASSERT_TRUE(report.ExtractData(&sms));
        EXPECT_EQ(report.GetLoggerSerial(), QStringLiteral("87654321"));
        EXPECT_EQ(report.GetUnitTimeStamp(), 673059850);
        EXPECT_EQ(report.GetScale(), c.value);
        EXPECT_EQ(report.GetData(), Bins());
        EXPECT_EQ(report.GetSender(), QStringLiteral("+34600111222"));
        EXPECT_EQ(report.GetRawText(), sms.GetBody());
    }
}

TEST_F(HistogramReportTest, KeepsOnlyTheFirstHundredBinsAndRejectsFewer)
{
    const CIncomingSms longer = ReceivedSms::FromPdu(
        ReceivedSms::Pdu(HistogramHex(QStringLiteral("32"), QStringLiteral("0100"), Bins() + "ABCD")));
    CHistogramReport report;
    ASSERT_TRUE(report.ExtractData(&longer));
    EXPECT_EQ(report.GetData(), Bins());

    // 198 characters are 99 bins, one short, so extraction fails and leaves the data empty.
    const CIncomingSms shorter = ReceivedSms::FromPdu(
        ReceivedSms::Pdu(HistogramHex(QStringLiteral("32"), QStringLiteral("0100"), Bins().left(198))));
    CHistogramReport rejected;
    EXPECT_FALSE(rejected.ExtractData(&shorter));
    EXPECT_TRUE(rejected.GetData().isEmpty());
    EXPECT_FALSE(rejected.ExtractData(nullptr));
}

} // namespace

#include "Core/LocationPane/TestMessageSender.h"

#include "Core/DataExchange/TextSmsSender.h"
#include "Core/Reports/SmsRepeaterConfigReport.h"
#include "Core/Shell/CoreServices.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringTable.h"

#include <array>

namespace {

constexpr int kLastPosition = TestMessageSender::kSampleCount - 1;
constexpr int kRepeaterCount = 58;

QString Hex(int byte)
{
    return QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0'));
}

// The two hexadecimal digits that make the byte sum of the reply 0 modulo 256.
QString CheckValue(const QString& text)
{
    unsigned sum = CSmsRepeaterConfigReport::CheckValueAddend;
    for (const QChar c : text)
        sum += c.unicode() & 0xFF;
    return QStringLiteral("%1").arg((256 - sum % 256) % 256, 2, 16, QLatin1Char('0')).toUpper();
}

// A repeater's configuration reply: ECU number, date, the two host numbers
// (the second empty), patrol and data-report schedule, alarm and radio
// options, region, staggering, serial and check value; 112 characters.
QString ConfigurationReply()
{
    const QString text = QStringLiteral("KSR0417") + QStringLiteral("03-MAY-10 09:12")
        + QStringLiteral("<+34600123456><>") + QStringLiteral("-MTWTF-") + QStringLiteral("10:00")
        + QStringLiteral("10:30") + QStringLiteral("030") + QStringLiteral("-M-W-F-") + QStringLiteral("11:00")
        + QStringLiteral("B") + QStringLiteral("11000000") + QStringLiteral("00000001") + QStringLiteral("1")
        + QStringLiteral("030") + QStringLiteral("050") + QStringLiteral("EU") + QStringLiteral("04,10")
        + QStringLiteral(" ") + QStringLiteral("00304417");
    return text + CheckValue(text);
}

// One logger record: marker, serial, flags, level, spread, radio signal and
// the reading's date in May 2010.
QString LoggerRecord(int sample, int record)
{
    const int serial = 70000 + sample * 5 + record;
    const int flags = (sample + record) % 4 == 0 ? 0x22 : 0x00;
    return QStringLiteral("d2") + Hex(serial >> 8) + Hex(serial) + Hex(flags) + Hex(20 + (sample * 7 + record) % 60)
        + Hex(5 + (sample + record * 3) % 40) + Hex(serial >> 16) + QStringLiteral("a7") + Hex(10) + Hex(5)
        + Hex(1 + sample % 31) + Hex(2 + record) + Hex((sample * 13) % 60);
}

QStringList BuildSamples()
{
    // How many GNET reports carry 0 to 5 logger records.
    const std::array<int, 6> reportsWithRecords = {10, 30, 54, 28, 2, 41};
    QList<int> recordCounts;
    for (int records = 0; records < int(reportsWithRecords.size()); ++records)
        for (int i = 0; i < reportsWithRecords[records]; ++i)
            recordCounts.append(records);

    QStringList samples{ConfigurationReply()};
    const int reports = int(recordCounts.size());
    for (int sample = 0; sample < reports; ++sample) {
        // Spread the record counts over the list rather than in runs.
        const int records = recordCounts.at((sample * 7) % reports);
        QString text =
            QStringLiteral("gnet%1,%2").arg(2101 + (sample % kRepeaterCount) * 3).arg(Hex(0x40 | (sample % 32)));
        for (int record = 0; record < records; ++record)
            text += QLatin1Char(',') + LoggerRecord(sample, record);
        samples.append(text);
    }
    return samples;
}

} // namespace

TestMessageSender& TestMessageSender::Process()
{
    static TestMessageSender sender;
    return sender;
}

const QStringList& TestMessageSender::Samples()
{
    static const QStringList samples = BuildSamples();
    return samples;
}

void TestMessageSender::Send(const CoreServices& services)
{
    UserInterface& ui = services.userInterface;
    const QString number = services.settings.GetTestMessageNumber();
    if (number.isEmpty()) {
        ui.ShowNotice(QStringLiteral("No test number is set"), UserInterface::Icon::Information);
        return;
    }
    if (m_Counter < kSampleCount) {
        // Queued whether or not the modem runs; the worker reports the outcome.
        services.smsSender.Send(
            number, Samples().at(m_Counter),
            SmsSender::QueueRefused(QStringLiteral("LP"), QStringLiteral("OnTestSendSampleMessages")));
        ui.ShowNotice(QStringLiteral("Sent ")
                          + StringTable::Format(QStringLiteral("%d of %d"),
                                                {QString::number(m_Counter), QString::number(kLastPosition)}),
                      UserInterface::Icon::Information);
        ++m_Counter;
        return;
    }
    ui.ShowNotice(QStringLiteral("All messages sent"), UserInterface::Icon::Information);
    if (ui.Ask(QStringLiteral("Restart counter to resend?"), UserInterface::Icon::Question)
        == UserInterface::Answer::Yes)
        m_Counter = 0;
}

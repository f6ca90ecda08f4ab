/*
 * Builds the unit configuration command from a CKalvoInfo and reads the fields of such a command
 * back into one. Both builders share Fields and differ only in the report time passed and in the
 * form of the acknowledge mode. MergeInto reads each field with GetConfigValue after upper-casing
 * the whole command.
 */
#include "Core/Dialogs/KalvoConfigCommand.h"

#include "Core/Database/KalvoInfo.h"
#include "Core/Shell/TelephoneNumber.h"

#include <QStringList>

namespace {

QString Fields(const CKalvoInfo& config, const QString& reportTime, const QString& ackMode)
{
    // The numbers may come from a report, a queued command or a database
    // row: only "+" and digits go out, so no other field rides inside one.
    if (!IsTelephoneNumber(config.m_Tavr1) || !IsUnitSecondHostNumber(config.m_Tavr2))
        return {};
    const QString tv2 = config.m_Tavr2.isEmpty() ? QStringLiteral("off") : config.m_Tavr2;
    // Example: day MON, time 06:30, 2 retries, 12 hours, ack flag 0, TV1 +4470 and TV2 empty give
    // "kcmd:config day:mon time:06:30 retry-cnt:2 retry-hrs:12 ack-mode:sms tv1:+4470 tv2:off".
    return QStringLiteral("%1 DAY:%2 TIME:%3 RETRY-CNT:%4 RETRY-HRS:%5 ACK-MODE:%6 TV1:%7 TV2:%8")
        .arg(KalvoConfigCommand::kKeyword, config.m_ReportDay, reportTime)
        .arg(config.m_RetryCount)
        .arg(config.m_RetryHours)
        .arg(ackMode, config.m_Tavr1, tv2)
        .toLower();
}

} // namespace

namespace KalvoConfigCommand {

QString Build(const CKalvoInfo& config)
{
    return Fields(config, config.m_ReportTime, config.m_AckMode == 0 ? QStringLiteral("sms") : QStringLiteral("kalv"));
}

QString BuildBatch(const CKalvoInfo& config, const QString& reportTime)
{
    return Fields(config, reportTime, QString::number(config.m_AckMode));
}

QString GetConfigValue(const QString& text, const QString& keyword)
{
    const qsizetype at = text.indexOf(keyword, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    // The ':' is searched from the keyword's start, so for "TIME:" in "TIME:06:30 ACK" it is the
    // keyword's own colon and the value is "06:30", with the inner colon kept.
    const qsizetype colon = text.indexOf(QLatin1Char(':'), at);
    if (colon < 0)
        return {};
    const qsizetype blank = text.indexOf(QLatin1Char(' '), colon + 1);
    return text.mid(colon + 1, blank < 0 ? -1 : blank - colon - 1);
}

void MergeInto(const QString& command, CKalvoInfo& config)
{
    const QString text = command.toUpper();
    const auto has = [&text](const char* keyword) { return text.contains(QLatin1String(keyword)); };
    const auto value = [&text](const char* keyword) { return GetConfigValue(text, QLatin1String(keyword)); };
    if (has("DAY:"))
        config.m_ReportDay = value("DAY:");
    if (has("TIME:"))
        config.m_ReportTime = value("TIME:");
    if (has("RETRY-CNT:"))
        config.m_RetryCount = value("RETRY-CNT:").toInt();
    if (has("RETRY-HRS:"))
        config.m_RetryHours = value("RETRY-HRS:").toInt();
    if (has("ACK-MODE:")) {
        const QString mode = value("ACK-MODE:");
        // A text that is neither word nor number becomes 0 through toInt.
        config.m_AckMode = mode == QLatin1String("SMS") ? 0 : mode == QLatin1String("KALV") ? 1 : mode.toInt();
    }
    if (has("TV1:"))
        config.m_Tavr1 = value("TV1:");
    if (has("TV2:"))
        config.m_Tavr2 = value("TV2:");
}

bool IsNoHostNumber(const QString& number)
{
    // Upper-cased commands carry "OFF", hence the case-blind compare.
    return number.isEmpty() || number.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0;
}

} // namespace KalvoConfigCommand

#pragma once
// The unit configuration command: "kcmd:config" followed by its seven fields
// (report day, report time, retry count, hours between retries, acknowledge
// mode, host numbers 1 and 2), each a keyword and its value after one blank,
// all in lower case. A value never holds a blank, so a reader finds a
// keyword anywhere and takes what follows its ':' up to the next blank.

#include <QString>

class CKalvoInfo;

namespace KalvoConfigCommand {

// The keyword alone, which asks a unit for its configuration.
inline constexpr QLatin1String kKeyword("kcmd:config");

// Both builders give an empty text when host number 1 is not "+" and digits
// or host number 2 is neither that, empty nor "off": nothing is sent then.

// The command of the unit configuration dialog: the acknowledge mode as the
// word the unit's own configuration reports use ("sms" for flag 0, "kalv"
// otherwise), an empty host number 2 as "off".
QString Build(const CKalvoInfo& config);

// The command of the DMA batch report time: the unit's stored values with a
// new report time ("HH:MM"); the acknowledge mode as its stored digit.
QString BuildBatch(const CKalvoInfo& config, const QString& reportTime);

// The value after keyword (as "DAY:", any case) up to the next blank or the
// end; empty when the keyword is not in the text.
QString GetConfigValue(const QString& text, const QString& keyword);

// Puts the fields that a queued command holds over config: day and time as
// text, retries as numbers, the acknowledge mode as 0 for SMS, 1 for KALV
// or the number written, the host numbers as text (upper case, as the
// command is read).
void MergeInto(const QString& command, CKalvoInfo& config);

// Whether a host number 2 stands for none ("off" in any case, or empty).
bool IsNoHostNumber(const QString& number);

} // namespace KalvoConfigCommand

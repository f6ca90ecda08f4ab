/*
 * Builds the usual refusal error-log line, taking its notes text from the string table.
 */
#include "Core/Shell/SmsSender.h"

#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

SmsSender::RefusedLine SmsSender::QueueRefused(const QString& module, const QString& routine)
{
    return {module, routine, QStringLiteral("TM_SEND_TEXT_SMS"), StringTable::Text(IDS_QUEUE_FAILED)};
}

#pragma once
// Sending a command to a Sendra repeater: the one way the database layer and
// the repeater dialogs hand an SMS to the modem worker.

#include <QString>

// Queues `text` to `number` on the main exchange. Queued: a sent-SMS log
// line. Refused: an error-log line naming `routine`. True when queued.
bool QueueRepeaterSms(const QString& number, const QString& text, const QString& routine);

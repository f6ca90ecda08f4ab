/*
 * Hands a text SMS to the incoming exchange's queue as a thread message and logs the outcome.
 */
#include "Core/Dialogs/RepeaterSms.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Shell/ApplicationState.h"
#include "Core/Shell/StringTable.h"

namespace {
constexpr int kQueueFailed = 61621; // "Fallo al añadir mensaje a la cola."
}

bool QueueRepeaterSms(const QString& number, const QString& text, const QString& routine)
{
    const CThreadMessage request(TM_SEND_TEXT_SMS, number, text);
    // The sent-SMS log is written only once the exchange has taken the request; a refusal is
    // logged under module "LP" with the caller's routine name.
    if (!TheApp().GetIncomingExchange().AddThreadMessage(&request)) {
        TheApp().WriteErrorLog(QStringLiteral("LP"), routine, QStringLiteral("TM_SEND_TEXT_SMS"),
                               StringTable::Text(kQueueFailed));
        return false;
    }
    TheApp().WriteSentSmsLog(number, text);
    return true;
}

#pragma once
// Turns a message stored on the SIM into a parsed report on the modem worker
// thread: reads it (in text mode, and again in PDU mode when the text form is
// not one the system reads as text), makes the report object of its type,
// lets it parse the message, hands it to the exchange, and sweeps the
// messages whose new-message indication was missed. A message leaves the SIM
// only once the main thread has stored its report (the worker deletes it).
//
// Pointer arguments own heap objects: what one holds when passed in is freed
// and replaced; afterwards the caller owns what it holds.

#include "Core/DataExchange/ModemHandler.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class CIncomingSms;
class CModemExchange;
struct ExchangeServices;
class CSmsMessage;

// A new received-SMS object for modem types 0 and 2; none for the others.
bool CreateSmsMessage(int modemType, std::unique_ptr<CIncomingSms>& sms);
// What a reading of a SIM slot showed beyond the message: whether the slot
// was certainly empty, whether the reading may have marked its message read
// without showing it, and the status and identity of what it held.
struct SimSlotRead
{
    // Of the reading as a whole: Read when it succeeded, else that of the
    // read that failed.
    CModemHandler::ReadOutcome outcome = CModemHandler::ReadOutcome::NotRead;
    // The text-mode header came, so the message's status before this
    // reading is known: whether the modem had it as not read yet.
    bool seen = false;
    bool unread = false;
    // What tells this message from any other, exactly as the modem gave it:
    // the text-mode header but its status and phonebook name
    // (CModemHandler::HeaderIdentity), the whole text, and the PDU when it
    // was read in PDU mode too. Set when the reading succeeded.
    QByteArray identity;
};

// Reads SIM message index and decodes it; false leaves the message on the SIM.
bool ReadSIMMessage(int index, CModemHandler* handler, std::unique_ptr<CIncomingSms>& sms, SimSlotRead* slot = nullptr);
// Makes the report of the message's type and lets it parse the message; the
// report keeps the message's SIM slot.
bool ParseMessage(const CIncomingSms* sms, std::unique_ptr<CSmsMessage>& report);
// A message no parser took, kept whole as an unrecognised report so that it
// is stored rather than lost.
bool MakeUnrecognisedReport(const CIncomingSms* sms, std::unique_ptr<CSmsMessage>& report);
// Moves the report into the exchange's queue and announces it.
bool DispatchMessage(std::unique_ptr<CSmsMessage> report, CModemExchange* exchange);
// The SIM slots of every received message; false when there is none.
bool ListStoredSIMMessages(CModemHandler* handler, QList<int>& indexes);
// Told of each message handed over, right after it was.
using HandedOver = std::function<void(int index, const SimSlotRead& read)>;
// Reads, parses and hands over each listed message, telling handedOver of
// each one; false when the program started closing. The slots stay full
// until the main thread has stored the reports. Stops at a sign that the
// modem restarted: the rest is read once it is set up again.
bool ProcessMissedMessages(CModemHandler* handler, CModemExchange* exchange, QList<int>& indexes,
                           const HandedOver& handedOver = {});

// The diagnostic files, in the installation folder: every read in text mode
// goes to SMSLog.txt, every message handled after a notice to RawMessages.txt.
QString SmsLogPath(const ExchangeServices& services);
QString RawMessagesPath(const ExchangeServices& services);
// The two lines of one message in RawMessages.txt.
void AppendRawMessage(const CIncomingSms& sms);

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

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class CIncomingSms;
class CModemExchange;
struct ExchangeServices;
class CModemHandler;
class CSmsMessage;

// A new received-SMS object for modem types 0 and 2; none for the others.
bool CreateSmsMessage(int modemType, std::unique_ptr<CIncomingSms>& sms);
// Reads SIM message index and decodes it; false leaves the message on the SIM.
bool ReadSIMMessage(int index, CModemHandler* handler, std::unique_ptr<CIncomingSms>& sms);
// Makes the report of the message's type and lets it parse the message; the
// report keeps the message's SIM slot.
bool ParseMessage(const CIncomingSms* sms, std::unique_ptr<CSmsMessage>& report);
// A message no parser took, kept whole as an unrecognised report so that it
// is stored rather than lost.
bool MakeUnrecognisedReport(const CIncomingSms* sms, std::unique_ptr<CSmsMessage>& report);
// Moves the report into the exchange's queue and announces it.
bool DispatchMessage(std::unique_ptr<CSmsMessage> report, CModemExchange* exchange);
// The SIM slots of every stored message; false when there is none.
bool ListStoredSIMMessages(CModemHandler* handler, QList<int>& indexes);
// Whether a message read from a slot is to be handed over.
using MessageFilter = std::function<bool(int index, const CIncomingSms& sms)>;
// Reads, parses and hands over each listed message that take (when given)
// lets through, adding the slot of each one handed over to handedOver; false
// when the program started closing. The slots stay full until the main
// thread has stored the reports.
bool ProcessMissedMessages(CModemHandler* handler, CModemExchange* exchange, QList<int>& indexes,
                           QList<int>& handedOver, const MessageFilter& take = {});

// The diagnostic files, in the installation folder: every read in text mode
// goes to SMSLog.txt, every message handled after a notice to RawMessages.txt.
QString SmsLogPath(const ExchangeServices& services);
QString RawMessagesPath(const ExchangeServices& services);
// The two lines of one message in RawMessages.txt.
void AppendRawMessage(const CIncomingSms& sms);

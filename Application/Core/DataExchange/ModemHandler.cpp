#include "Core/DataExchange/ModemHandler.h"

#include "Core/DataExchange/SmsPdu.h"
#include "Core/Platform/HayesModem.h"
#include "Core/Platform/Timeout.h"
#include "Core/Reports/IncomingSms.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/TelephoneNumber.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace {

// Rows 0 and 2 of the command table (the two Falcom families) hold the same
// commands; the other modem types have none.
const char* const kCommands[CModemHandler::MC_COMMAND_COUNT] = {
    "+IPR=%1",  "+IPR?", "+CPIN=%1", "+CPIN?",    "+CMGF=0", "+CMGF=1", "+CMGF?",  "+CMGS=\"%1\"", "+CMTI",
    "+CMGR=%1", "+CMGR", "+CMGD=%1", "+CMGD=1,4", "+CSQ",    "+CSQ",    "+CMGL=4", "+CMGL",        "+CSMP=17,180,0,0",
};

// The extra set-up of the Falcom Samba, written as it stands.
const char* const kSambaSetUp[] = {"AT+CPMS=\"SM\"", "AT^SSMSS=1", "AT+CNMI=2,1,0,0,1"};

constexpr int kProbeFirstRate = 115200;
constexpr int kLineRate = 19200;

QByteArray Filled(const char* format, const QByteArray& argument)
{
    QByteArray command(format);
    command.replace("%1", argument);
    return command;
}

bool StartsWithNoCase(const QByteArray& line, const char* start)
{
    return line.trimmed().toUpper().startsWith(start);
}

bool IsReadHeader(const QByteArray& line)
{
    return StartsWithNoCase(line, "+CMGR:");
}

// The first line "OK" after the one at `after` and before `end`: the result
// of a command whose lines show that it was taken (HayesModem::NoFinal when
// none came).
int OkAfter(const QList<QByteArray>& lines, qsizetype after, qsizetype end)
{
    for (qsizetype i = after + 1; i < end; ++i)
        if (lines[i] == "OK")
            return int(i);
    return HayesModem::NoFinal;
}

// How many of the lines before end are final results.
int FinalResults(const QList<QByteArray>& lines, qsizetype end)
{
    return int(std::count_if(lines.cbegin(), lines.cbegin() + end, HayesModem::IsFinalResult));
}

// The fields of a header after its colon, split at the commas outside
// quotes, each as it stands.
QList<QByteArray> HeaderFields(const QByteArray& header)
{
    const QByteArray fields = header.mid(header.indexOf(':') + 1).trimmed();
    QList<QByteArray> split{QByteArray()};
    bool quoted = false;
    for (const char c : fields) {
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted)
            split.append(QByteArray());
        else
            split.last() += c;
    }
    return split;
}

bool IsQuoted(const QByteArray& field)
{
    const QByteArray trimmed = field.trimmed();
    return trimmed.size() >= 2 && trimmed.startsWith('"') && trimmed.endsWith('"');
}

bool IsNumber(const QByteArray& field, int& value)
{
    const QByteArray trimmed = field.trimmed();
    bool ok = !trimmed.isEmpty();
    for (const char c : trimmed)
        ok = ok && c >= '0' && c <= '9';
    value = ok ? trimmed.toInt(&ok) : 0;
    return ok;
}

QByteArray Unquoted(const QByteArray& field)
{
    const QByteArray trimmed = field.trimmed();
    return IsQuoted(trimmed) ? trimmed.mid(1, trimmed.size() - 2) : trimmed;
}

// The fields of a text-mode header (a read's, or a listing's after its slot)
// give a received SMS when its status is one of a received message and the
// sender follows, quoted: "REC UNREAD","+34600111222",,"24/05/06,07:08:09+04".
// A status report gives its first octet there, a number; a message stored to
// be sent has a "STO" status.
bool IsReceivedTextForm(const QList<QByteArray>& fields)
{
    if (fields.size() < 2 || !IsQuoted(fields[1]))
        return false;
    const QByteArray status = Unquoted(fields[0]).toUpper();
    return IsQuoted(fields[0]) && (status == "REC UNREAD" || status == "REC READ");
}

// A text-mode read header: a quoted status first, in any of its forms.
bool IsTextHeader(const QByteArray& line)
{
    if (!IsReadHeader(line))
        return false;
    const QList<QByteArray> fields = HeaderFields(line);
    return IsQuoted(fields[0]) && fields[0].trimmed().size() > 2;
}

// A PDU-mode header, of a read or of a listing's entry after its slot: the
// status, the name the phonebook may hold, and the length of the PDU after
// the service centre's address ("+CMGR: 0,,24", "+CMGL: 3,1,,24").
bool IsPduForm(const QList<QByteArray>& fields, int& status, int& length)
{
    return (fields.size() == 2 || fields.size() == 3) && IsNumber(fields.first(), status) && status <= 3
        && IsNumber(fields.last(), length) && length > 0;
}

bool IsPduHeader(const QByteArray& line, int& length)
{
    int status = 0;
    return IsReadHeader(line) && IsPduForm(HeaderFields(line), status, length);
}

// An entry's header in a listing: "+CMGL: <slot>,<status>,[<name>],<length>"
// in PDU mode, its PDU on the next line; a quoted status in the text
// listing's form. A header that reads as neither is that of an entry not in
// the form asked; its slot is 0 when even that does not read, its length -1
// when it does not.
struct ListingHeader
{
    bool textForm = false;
    int slot = 0;
    int status = 0;
    int length = -1;
    QList<QByteArray> fields; // after the slot
};

ListingHeader ReadListingHeader(const QByteArray& line)
{
    ListingHeader header;
    QList<QByteArray> fields = HeaderFields(line);
    int slot = 0;
    if (fields.size() < 2 || !IsNumber(fields.first(), slot) || slot <= 0)
        return header;
    header.slot = slot;
    fields.removeFirst();
    header.textForm = IsQuoted(fields[0]);
    int status = 0;
    int length = 0;
    if (!header.textForm && IsPduForm(fields, status, length)) {
        header.status = status;
        header.length = length;
    }
    header.fields = fields;
    return header;
}

// The "+CMGL=4" of the command table lists in PDU mode; a modem that
// refuses it, or PDU mode, is listed in text mode.
constexpr char kTextListing[] = "+CMGL=\"ALL\"";
// 27.007's question of the character set texts are shown in.
constexpr char kCharacterSetQuestion[] = "+CSCS?";

} // namespace

CModemHandler::CModemHandler(const ModemTimings& timings)
    : m_Timings(timings)
{
}

CModemHandler::~CModemHandler()
{
    ReleaseObjects();
}

void CModemHandler::SetDeviceTemplate(const QString& deviceTemplate)
{
    m_DeviceTemplate = deviceTemplate;
}

QString CModemHandler::GetDevicePath(int port) const
{
    return QString(m_DeviceTemplate).replace(QLatin1String("%1"), QString::number(port));
}

void CModemHandler::SetStopCheck(std::function<bool()> check)
{
    m_StopCheck = std::move(check);
    if (m_Port)
        m_Port->SetStopCheck(m_StopCheck);
}

void CModemHandler::SetModemType(int type)
{
    m_ModemType = type;
}

int CModemHandler::GetModemType() const
{
    return m_ModemType;
}

bool CModemHandler::IsInitialised() const
{
    return m_bInitialised;
}

// After an operation that switched from mode before to mode used: the other
// mode, which is the one before; when the mode before was not known (a switch
// that got no answer), text mode, in which the modem is read and listed.
int CModemHandler::ModeToGoBackTo(int before, int used)
{
    if (before == MODE_UNSET)
        return TEXT_MODE;
    return used == TEXT_MODE ? PDU_MODE : TEXT_MODE;
}

bool CModemHandler::HasMessageCommands() const
{
    return !Command(MC_SET_TEXT_MODE).isEmpty();
}

int CModemHandler::GetMessageMode() const
{
    return m_MessageMode;
}

int CModemHandler::GetLastError() const
{
    return m_LastError;
}

QString CModemHandler::GetLastErrorText() const
{
    return StringTable::Text(m_LastError);
}

bool CModemHandler::IsDialableNumber(const QString& number)
{
    return IsTelephoneNumber(number);
}

void CModemHandler::LogApp(const QString& routine, const QString& event, const QString& detail) const
{
    m_Services.WriteAppLog(QStringLiteral("MODEM"), routine, event, detail);
}

QByteArray CModemHandler::Command(int id) const
{
    if ((m_ModemType != 0 && m_ModemType != 2) || id < 0 || id >= MC_COMMAND_COUNT)
        return {};
    return kCommands[id];
}

int CModemHandler::WriteCommand(int id, const QByteArray& argument, bool wait)
{
    const QByteArray format = Command(id);
    if (format.isEmpty() || !m_Modem)
        return HayesModem::NoAnswer;
    const QByteArray command = Filled(format.constData(), argument);
    if (!wait)
        return m_Modem->Send(command, true);
    const int result = m_Modem->Write(command, true);
    // Kept before a question about a refusal reads an answer of its own.
    m_WrittenFinal = m_Modem->LastFinal().trimmed();
    NoteResult(id, result, m_WrittenFinal);
    return result;
}

void CModemHandler::NoteResult(int id, int result, const QByteArray& final)
{
    if (result == HayesModem::Done)
        m_Taken.insert(id);
    else if (result == HayesModem::Refused)
        NoteRefusal(id, final);
}

CModemHandler::ModeCheck CModemHandler::NoteRefusal(int id, const QByteArray& line)
{
    // An empty slot is refused as an invalid index, whatever state the
    // modem is in. A listing by a status number is PDU mode's form, a send
    // to a quoted number text mode's: each is refused in the other mode
    // even before it was ever taken.
    const QByteArray refusal = line.trimmed();
    const bool ofOneMode = id == MC_CHECK_SIM_STATUS || id == MC_SEND_TEXT_MESSAGE;
    if ((m_Taken.count(id) == 0 && !ofOneMode) || refusal.toUpper() == "+CMS ERROR: 321")
        return ModeCheck::Unknown;
    return CheckMessageMode("AT" + Filled(Command(id).constData(), "n") + " refused: " + refusal);
}

bool CModemHandler::ConfirmMessageMode()
{
    return CheckMessageMode("asked") != ModeCheck::Restarted;
}

// A modem that restarted on its own comes back in the message mode of its
// stored profile, whatever it was set to; so the mode it gives tells a
// restart from a refusal of its own, and so does its echo of the question or
// its start-up line. A modem that refuses the question, or does not answer
// it in time, leaves its state unknown: it is set up again as after a
// restart.
CModemHandler::ModeCheck CModemHandler::CheckMessageMode(const QByteArray& after)
{
    if (IsRestartNoticed())
        return ModeCheck::Restarted;
    const QByteArray question = Command(MC_GET_MESSAGE_MODE);
    const int expected = m_MessageMode;
    if (question.isEmpty() || expected == MODE_UNSET)
        return ModeCheck::Unknown;
    const int sent = m_Modem->Send(question, true);
    if (sent == HayesModem::LineFailed)
        return ModeCheck::Unknown;
    QByteArray reply;
    QByteArray final;
    const int result = sent == HayesModem::Done ? ReadQueryAnswer("+CMGF:", m_Modem->ReplyWait(), reply, final) : sent;
    if (IsRestartNoticed())
        return ModeCheck::Restarted;
    int mode = MODE_UNSET;
    const bool told = result == HayesModem::Done && IsNumber(reply.mid(reply.indexOf(':') + 1), mode)
        && (mode == PDU_MODE || mode == TEXT_MODE);
    if (!told) {
        const QByteArray why = result == HayesModem::Refused ? "refused"
            : result == HayesModem::Done                     ? "not answered"
            : result == HayesModem::NotSent                  ? "not sent: the modem is out of step"
                                                             : "not answered in time";
        NoticeRestart(after + "; message mode question " + why);
        return ModeCheck::Restarted;
    }
    if (mode == expected)
        return ModeCheck::Confirmed;
    NoticeRestart(after + "; message mode " + QByteArray::number(mode));
    return ModeCheck::Restarted;
}

// The answer of a query: the line that names it, then "OK". While a late
// result may still come, the first final result is not surely the query's:
// the answer is framed. A query answered with its line was taken, so its
// result is the "OK" after that line; without one, it is known only when
// every final result that may be it is alike. awaitLate: a query left
// unanswered in its wait is framed at once, so that an answer that comes
// before the modem is back in step is taken.
int CModemHandler::ReadQueryAnswer(const char* name, int timeoutMs, QByteArray& reply, QByteArray& final,
                                   bool awaitLate)
{
    const bool lateMayCome = m_Modem->LateResults() > 0;
    HayesModem::Answer answer;
    int result = m_Modem->ReadAnswer(answer, timeoutMs);
    reply.clear();
    qsizetype end = answer.final >= 0 ? answer.final : answer.lines.size();
    int own = answer.final;
    const bool timedOut = result == HayesModem::NoAnswer;
    if ((lateMayCome && result != HayesModem::LineFailed && !timedOut) || (awaitLate && timedOut)) {
        if (m_Modem->Frame(answer) != HayesModem::Done)
            return HayesModem::NoAnswer;
        end = answer.final;
        own = HayesModem::OwnFinal(answer);
        for (qsizetype i = 0; i < end; ++i) {
            if (StartsWithNoCase(answer.lines[i], name)) {
                if (const int ok = OkAfter(answer.lines, i, end); ok >= 0)
                    own = ok;
                break;
            }
        }
        const int finals = FinalResults(answer.lines, end);
        m_Modem->LateResultsCame(finals - (own >= 0 && !timedOut ? 1 : 0));
        result = own < 0                               ? HayesModem::NoAnswer
            : HayesModem::IsRefusal(answer.lines[own]) ? HayesModem::Refused
                                                       : HayesModem::Done;
    }
    for (qsizetype i = 0; i < end; ++i) {
        const QByteArray& line = answer.lines[i];
        if (StartsWithNoCase(line, name))
            reply = line.trimmed();
        else if (!HayesModem::IsFinalResult(line))
            m_Modem->KeepIndicationLine(line);
    }
    final = own >= 0 ? answer.lines[own].trimmed() : QByteArray();
    if (own >= 0 && result == HayesModem::Refused)
        m_Modem->AnswerMayFollow();
    return result;
}

void CModemHandler::NoticeRestart(const QByteArray& what)
{
    if (m_RestartSign.isEmpty())
        m_RestartSign = what;
    ForgetMessageMode();
}

bool CModemHandler::OpenPort(int port)
{
    if (port < 0 || port > 34) {
        m_LastError = IDS_MODEM_INVALID_PORT;
        return false;
    }
    m_PortIndex = port;
    ReleaseObjects();
    m_Port = std::make_unique<SerialLine>();
    m_Port->SetStopCheck(m_StopCheck);
    // A device that is absent, in use or not ours to open fails here, and the
    // log names it: the setting that makes it is what the operator changes.
    const QString device = GetDevicePath(port);
    if (!m_Port->Open(device)) {
        m_Port.reset();
        m_LastError = IDS_MODEM_PORT_ACCESS_FAILED;
        LogApp(QStringLiteral("Modem COM Port Initialisation"), QStringLiteral("Failed to Initialise"), device);
        return false;
    }
    m_LastError = IDS_MODEM_NO_ERROR;
    LogApp(QStringLiteral("Modem COM Port Initialisation"), QStringLiteral("Initialised Successfully"), QString());
    return true;
}

bool CModemHandler::IsLineLost() const
{
    return m_bInitialised && m_Port && m_Port->IsLost();
}

int CModemHandler::GetExpiredWaits() const
{
    return m_Port ? m_Port->ExpiredWaits() : 0;
}

QString CModemHandler::GetLineErrorText() const
{
    return m_Port ? m_Port->ErrorText() : QString();
}

bool CModemHandler::InitSerialLink()
{
    m_LinkMade = false;
    const QString routine = QStringLiteral("Modem Serial Link Initialisation");
    const QString failed = QStringLiteral("Failed to Initialise");
    if (!m_Port) {
        m_LastError = IDS_MODEM_LINK_FAILED;
        LogApp(routine, failed, QStringLiteral("Serial Link Initialisation Link Error"));
        ReleaseObjects();
        return false;
    }
    m_LinkMade = true;
    m_LastError = IDS_MODEM_NO_ERROR;
    m_FormatMade = m_Port->SetUp(kLineRate, 'N', 8, 1);
    if (!m_FormatMade) {
        m_LastError = IDS_MODEM_DATA_FORMAT_FAILED;
        LogApp(routine, failed, QStringLiteral("Serial Link Initialisation Data Format Error"));
        ReleaseObjects();
        return false;
    }
    LogApp(routine, QStringLiteral("Initialised Successfully"), QString());
    return true;
}

bool CModemHandler::Probe()
{
    // Tried at 115200, then 9600, 19200, 38400 and 76800. A rate the port
    // cannot take fails that step only.
    int result = m_Port->SetBaudRate(kProbeFirstRate) ? m_Modem->Install() : HayesModem::NoAnswer;
    int candidate = 9600;
    for (;;) {
        if (!m_Port->Pause(m_Timings.probePause))
            return false;
        if (result == HayesModem::Done)
            return true;
        if (candidate > kProbeFirstRate)
            return false;
        result = m_Port->SetBaudRate(candidate) ? m_Modem->Install() : HayesModem::NoAnswer;
        candidate *= 2;
    }
}

bool CModemHandler::InitModem()
{
    if (!m_LinkMade || !m_Port) {
        m_LastError = IDS_MODEM_LINK_NOT_INITIALISED;
        return false;
    }
    const QString routine = QStringLiteral("Modem Main Initialisation");
    // Set up again on the open port, the modem keeps what it has heard of
    // (new-message indications among others).
    if (!m_Modem) {
        m_Modem = std::make_unique<HayesModem>(*m_Port, HayesModem::Description(),
                                               HayesModem::Pauses{m_Timings.afterOkPause, m_Timings.afterResetPause});
        m_Modem->SetRestartSignHandler([this](const QByteArray& what) { NoticeRestart(what); });
    }
    m_Taken.clear();
    m_Modem->WaitForOk(m_Timings.probeReplyWait);

    if (!Probe()) {
        m_LastError = IDS_MODEM_INIT_FAILED;
        LogApp(routine, QStringLiteral("Failed to Initialise"),
               QStringLiteral("Modem Initialisation Error -> Modem Handler Install Error"));
        return false;
    }

    WriteCommand(MC_SET_BAUD_RATE, QByteArray::number(kLineRate), true);
    m_Port->Pause(m_Timings.baudSwitchPause);
    m_Port->SetBaudRate(kLineRate);
    m_Port->Pause(m_Timings.baudSwitchPause);
    // What the modem still owed from the probe (the reset's result, the
    // speed change's) came at the old speed: whatever it was, it is not the
    // answer of the next command.
    m_Modem->AnswerMayFollow();

    m_bInitialised = true;
    m_Modem->WaitForOk(m_Timings.replyWait);

    if (m_ModemType == 2) {
        for (const char* command : kSambaSetUp)
            m_Modem->Write(command, false);
    }
    // The reset of the probe put the modem back in its default message
    // mode, whatever this handler set before a re-initialisation.
    m_MessageMode = MODE_UNSET;
    if (!SetMessageMode(TEXT_MODE))
        return false;
    m_CharacterSet.clear();
    m_bCharacterSetSettled = false;
    m_CharacterSetQuestions = 0;
    AskCharacterSet();
    // What the modem said while it was being set up is no sign of a restart
    // since.
    m_RestartSign.clear();
    // Logged only now: modem types without a message-mode command fail here.
    LogApp(routine, QStringLiteral("Initialised Successfully"), QString());
    return true;
}

bool CModemHandler::SetMessageMode(int mode)
{
    if (mode != PDU_MODE && mode != TEXT_MODE) {
        m_LastError = IDS_MODEM_INVALID_MESSAGE_MODE;
        return false;
    }
    if (!m_bInitialised) {
        m_LastError = IDS_MODEM_NOT_INITIALISED;
        return false;
    }
    m_ModeSwitchRefusal.clear();
    if (m_MessageMode == mode)
        return true;
    const int result = WriteCommand(mode == TEXT_MODE ? MC_SET_TEXT_MODE : MC_SET_PDU_MODE, {}, true);
    if (result != HayesModem::Done) {
        if (result == HayesModem::Refused)
            m_ModeSwitchRefusal = m_WrittenFinal;
        m_LastError = IDS_MODEM_MESSAGE_MODE_FAILED;
        m_MessageMode = MODE_UNSET;
        return false;
    }
    m_MessageMode = mode;
    if (mode == TEXT_MODE && WriteCommand(MC_SET_TEXTMODE_MSG_VALIDITY_PERIOD, {}, true) != HayesModem::Done) {
        m_Services.Notify(StringTable::Text(IDS_SMS_EXPIRY_NOT_SET), 5, UserInterface::Icon::Information);
    }
    return true;
}

// The set the modem shows texts in (+CSCS), which only a command this
// program never sends, or a reset, changes: asked once it is set up. An
// answer that comes after the wait is taken as long as it comes before the
// modem is back in step. A question that got no answer is asked once more
// before the next text-mode read; a modem that answers neither is read as
// one that names no set, as is one that refuses the question: its bytes as
// Latin-1, as it always was. No read waits for more than that.
void CModemHandler::AskCharacterSet()
{
    if (m_Modem->Send(kCharacterSetQuestion, true) != HayesModem::Done)
        return;
    QByteArray reply;
    QByteArray final;
    const int result = ReadQueryAnswer("+CSCS:", m_Modem->ReplyWait(), reply, final, true);
    if (result == HayesModem::Done || result == HayesModem::Refused) {
        m_bCharacterSetSettled = true;
        m_bCharacterSetSilenceLogged = false;
        if (result == HayesModem::Done && !reply.isEmpty())
            m_CharacterSet = Unquoted(reply.mid(reply.indexOf(':') + 1)).toUpper();
        return;
    }
    if (result == HayesModem::LineFailed || ++m_CharacterSetQuestions < 2)
        return;
    m_bCharacterSetSettled = true;
    if (!std::exchange(m_bCharacterSetSilenceLogged, true))
        m_Services.WriteErrorLog(QStringLiteral("MH"), QStringLiteral("ReadMessage"),
                                 QStringLiteral("Character set not named, texts read as Latin-1"),
                                 QStringLiteral("AT+CSCS? not answered"));
}

bool CModemHandler::ShowsTextsInHexadecimal() const
{
    return m_CharacterSet == "UCS2" || m_CharacterSet == "HEX";
}

CModemHandler::SendAttempt CModemHandler::SendOnce(const QByteArray& command, const QByteArray& text)
{
    if (m_Modem->Send(command, true) != HayesModem::Done)
        return SendAttempt::NotTaken;
    const bool lateMayCome = m_Modem->LateResults() > 0;
    const CTimeout prompt(m_Timings.promptTimeout);
    QByteArray reply;
    while (reply != "> ") {
        // The prompt comes without a line end, so the read that holds it
        // ends when its time is up.
        if (m_Modem->GetModemInput(reply, m_Timings.promptLineRead) < 0)
            return SendAttempt::NotTaken;
        if (HayesModem::IsRefusal(reply)) {
            // A stray result may follow. The send command is refused by the
            // network or the SIM, or in PDU mode: unless the modem tells
            // its mode, it is set again before the next attempt. A refusal
            // that may be a late one of an earlier command leaves the
            // prompt to come.
            if (lateMayCome)
                m_Modem->PromptMayBeOpen();
            else
                m_Modem->AnswerMayFollow();
            if (NoteRefusal(MC_SEND_TEXT_MESSAGE, reply) != ModeCheck::Confirmed)
                ForgetMessageMode();
            return SendAttempt::NotTaken;
        }
        if (prompt.IsExpired() && reply != "> ") {
            // A prompt that comes later would take the next command for text.
            m_Modem->PromptMayBeOpen();
            return SendAttempt::NotTaken;
        }
    }
    NoteResult(MC_SEND_TEXT_MESSAGE, HayesModem::Done, {});
    // From the Ctrl-Z on the modem holds the text and hands it to the
    // network: whatever it answers, the text is never written again, or the
    // recipient would get it twice.
    if (m_Modem->SendAtPrompt(text + '\x1a') != HayesModem::Done) {
        m_Modem->AnswerMayFollow();
        return SendAttempt::Failed;
    }
    return WaitForSendResult() ? SendAttempt::Sent : SendAttempt::Failed;
}

// "+CMGS: n" and then "OK" once the network took the message, "ERROR" or
// "+CMS ERROR: n" when it refused it; on a slow network that takes far longer
// than the reply to a plain command.
bool CModemHandler::WaitForSendResult()
{
    HayesModem::Answer answer;
    const int result = m_Modem->ReadAnswer(answer, m_Timings.sendResultWait);
    for (const QByteArray& line : answer.Body())
        m_Modem->KeepIndicationLine(line);
    if (result != HayesModem::Done)
        return false;
    m_Port->Pause(m_Timings.afterOkPause);
    return true;
}

bool CModemHandler::SendTextMessage(const QString& number, const QString& text)
{
    if (number.isEmpty() || text.isEmpty() || !IsDialableNumber(number)) {
        m_LastError = IDS_MODEM_BAD_PARAMETER;
        m_Services.WriteErrorLog(QStringLiteral("MH"), QStringLiteral("SendTextMessage"),
                                 StringTable::Text(IDS_PARAMETER_ERROR), GetLastErrorText());
        return false;
    }
    if (!m_bInitialised) {
        m_LastError = IDS_MODEM_NOT_INITIALISED;
        return false;
    }
    const int before = m_MessageMode;
    const bool switched = before != TEXT_MODE;

    const QByteArray command = Filled(Command(MC_SEND_TEXT_MESSAGE).constData(), number.toLatin1());
    // Ctrl-Z ends the text and Esc aborts it: neither may come from the text.
    QByteArray body = text.toLatin1();
    body.replace('\x1a', QByteArray()).replace('\x1b', QByteArray());

    // Attempts are repeated only while the modem has not taken the text.
    bool sent = false;
    if (!Command(MC_SEND_TEXT_MESSAGE).isEmpty()) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            // Before the first attempt, and after one whose command was
            // refused, not knowing the mode.
            if (m_MessageMode != TEXT_MODE)
                SetMessageMode(TEXT_MODE);
            const SendAttempt outcome = SendOnce(command, body);
            sent = outcome == SendAttempt::Sent;
            if (outcome != SendAttempt::NotTaken || m_Port->IsLost() || m_Port->IsStopping())
                break;
        }
    }
    if (sent)
        m_LastError = IDS_MODEM_NO_ERROR;
    else
        m_LastError = IDS_MODEM_SEND_FAILED;
    if (switched)
        SetMessageMode(ModeToGoBackTo(before, TEXT_MODE));
    return sent;
}

bool CModemHandler::PollNewMessage(int* index)
{
    if (!index)
        return false;
    if (!m_bInitialised) {
        *index = -1;
        return false;
    }
    QByteArray line;
    if (!m_Modem->TakeIndication(line)) {
        const int result = m_Modem->ReadIndicationLine(line, m_Timings.pollLine);
        if (result < 0) {
            *index = result;
            return false;
        }
        if (line.isEmpty()) {
            *index = 0;
            return false;
        }
    }
    line = line.toUpper();
    if (!line.contains(Command(MC_MESSAGE_RECEIVED).isEmpty() ? QByteArray("+CMTI") : Command(MC_MESSAGE_RECEIVED)))
        return false;
    const int comma = line.indexOf(',');
    if (comma < 0)
        return false;
    bool ok = false;
    const int slot = line.mid(comma + 1).trimmed().toInt(&ok);
    if (!ok)
        return false;
    *index = slot;
    return true;
}

bool CModemHandler::ReadMessage(int index, int mode, QByteArray& header, QByteArray& body)
{
    header.clear();
    body.clear();
    m_ReadOutcome = ReadOutcome::NotRead;
    m_ReadHeader.clear();
    if (index <= 0 || !m_bInitialised || (mode != PDU_MODE && mode != TEXT_MODE))
        return false;
    // A text read before the modem said which set it shows texts in could
    // be read wrong: the question is asked once more first. Whatever comes
    // of it, the text is read.
    if (mode == TEXT_MODE && !m_bCharacterSetSettled)
        AskCharacterSet();
    const int before = m_MessageMode;
    const bool switched = before != mode;
    // Read in the other mode, a text would be taken for a PDU or the other
    // way round: a read whose switch failed reads nothing, and leaves the
    // modem in text mode, in which it is read and listed.
    if (switched && !SetMessageMode(mode)) {
        if (mode != TEXT_MODE)
            SetMessageMode(TEXT_MODE);
        return false;
    }
    const bool read = ReadSlot(index, mode, header, body);
    if (switched)
        SetMessageMode(ModeToGoBackTo(before, mode));
    if (!read) {
        header.clear();
        body.clear();
    }
    return read;
}

// A read's answer ends at its final result, which only a text can hold as a
// line of its own: a PDU is one line of hexadecimal digits, and no text comes
// without the header before it. A final result that comes before the header
// is a late answer to an earlier command. So a text-mode answer with a
// message in it, an answer that ended before any header or did not end in
// time, and any answer while a late result may still come, is taken up to
// where the modem is back in step (HayesModem::Frame), never by how long it
// kept quiet.
bool CModemHandler::ReadSlot(int index, int mode, QByteArray& header, QByteArray& body)
{
    const int sent = WriteCommand(MC_READ_MESSAGE, QByteArray::number(index), false);
    if (sent != HayesModem::Done) {
        m_ReadOutcome = sent == HayesModem::LineFailed ? ReadOutcome::Unknown : ReadOutcome::NotRead;
        return false;
    }
    // What the modem echoes of it, were its echo on.
    const QByteArray command = m_Modem->LastCommand();
    const bool lateMayCome = m_Modem->LateResults() > 0;
    HayesModem::Answer answer;
    const int result = m_Modem->ReadAnswer(answer, m_Timings.readTimeout);
    bool headerCame = false;
    for (const QByteArray& line : std::as_const(answer.lines))
        headerCame = headerCame || IsReadHeader(line);
    const auto unknown = [&](const HayesModem::Answer& soFar) {
        // The header tells the status the message had, whatever became of the rest.
        int length = 0;
        for (const QByteArray& line : soFar.lines)
            if (m_ReadHeader.isEmpty() && (IsTextHeader(line) || IsPduHeader(line, length)))
                m_ReadHeader = line;
        m_ReadOutcome = ReadOutcome::Unknown;
        return false;
    };
    if (result == HayesModem::LineFailed)
        return unknown(answer);
    const bool timedOut = result == HayesModem::NoAnswer;
    if (!timedOut && headerCame && !lateMayCome && mode == PDU_MODE)
        return TakeReadAnswer(answer, {command, index, mode, false, false}, header, body);
    const HayesModem::Answer soFar = answer;
    if (m_Modem->Frame(answer) != HayesModem::Done)
        return unknown(soFar);
    return TakeReadAnswer(answer, {command, index, mode, true, timedOut}, header, body);
}

// Sets the read's outcome from its answer (see HayesModem::Answer): lines
// before the header can only be blank, late results or lines the modem sends
// unasked; a PDU is the one hexadecimal line after the header (such lines
// may come around it too), a text every line after it but the blank one
// before the read's final "OK". Where that "OK" stands is told by what may
// follow a read's answer: nothing but late results, lines sent unasked and
// blank lines. When a text could end at more than one line "OK", the slot
// read in PDU mode tells which (the PDU states the text's length and
// characters). The header's status, in either form, is what the modem had
// of the message before this read, also when the answer is not used.
bool CModemHandler::TakeReadAnswer(const HayesModem::Answer& answer, const Read& read, QByteArray& header,
                                   QByteArray& body)
{
    const QList<QByteArray>& lines = answer.lines;
    const bool framed = read.framed;
    const bool timedOut = read.timedOut;
    const int mode = read.mode;
    // The lines that may be the read's: of a framed answer, those before its
    // last final result (the echo switch's, or a late one after it).
    const qsizetype end = framed ? answer.final : lines.size();
    const QByteArray& command = read.command;
    const int finals = FinalResults(lines, end);
    // A modem that restarted echoes the command, or says it started: the
    // answer is not the one asked for (the sign was noted as it came).
    bool restarted = false;
    qsizetype at = 0;
    for (; at < end; ++at) {
        const QByteArray& line = lines[at];
        if (IsReadHeader(line))
            break;
        if (HayesModem::IsFinalResult(line))
            continue;
        if (HayesModem::IsUnsolicited(line)) {
            m_Modem->KeepIndicationLine(line);
        } else if (line.trimmed() == command.trimmed() || HayesModem::IsStartUpLine(line)) {
            restarted = true;
        } else if (!line.isEmpty()) {
            m_ReadOutcome = ReadOutcome::Unknown;
            ForgetMessageMode();
            return false;
        }
    }
    if (at == end) {
        // An empty slot is answered "OK" alone, or refused as an invalid
        // index; every final result that may be the read's must say so.
        const int own = framed ? HayesModem::OwnFinal(answer) : answer.final;
        if (framed)
            m_Modem->LateResultsCame(finals - (own >= 0 && !timedOut ? 1 : 0));
        const QByteArray final = own >= 0 ? lines[own].trimmed() : QByteArray();
        if (own >= 0)
            NoteResult(MC_READ_MESSAGE, HayesModem::IsRefusal(final) ? HayesModem::Refused : HayesModem::Done, final);
        const bool empty = final == "OK" || final.toUpper() == "+CMS ERROR: 321";
        m_ReadOutcome = empty && !restarted ? ReadOutcome::Empty : ReadOutcome::NotRead;
        return false;
    }
    const QByteArray& found = lines[at];
    int length = 0;
    const bool textForm = IsTextHeader(found);
    if (!textForm && !IsPduHeader(found, length)) {
        m_ReadOutcome = ReadOutcome::Unknown;
        ForgetMessageMode();
        return false;
    }
    m_ReadHeader = found;
    m_ReadOutcome = ReadOutcome::Unknown;
    if (textForm != (mode == TEXT_MODE)) {
        NoticeRestart("read answered in the other mode: " + found.trimmed());
        return false;
    }
    if (restarted)
        return false;
    // Where the read's answer may end: a line "OK" after which the modem
    // sent nothing of a text.
    QList<qsizetype> ends;
    for (qsizetype i = end - 1; i > at; --i) {
        const QByteArray& line = lines[i];
        if (line == "OK")
            ends.prepend(i);
        else if (!line.trimmed().isEmpty() && !HayesModem::IsFinalResult(line) && !HayesModem::IsUnsolicited(line)
                 && !HayesModem::IsStartUpLine(line))
            break;
    }
    if (ends.isEmpty()) {
        ForgetMessageMode();
        return false;
    }
    if (mode == PDU_MODE)
        return TakePduRead(answer, read, at, length, ends.first(), finals, header, body);
    if (!IsReceivedTextForm(HeaderFields(found))) {
        m_ReadOutcome = ReadOutcome::Other;
        return false;
    }
    // The lines of the text up to each possible end, without the blank line
    // before it.
    const auto textUpTo = [&](qsizetype end) {
        QList<QByteArray> text = lines.mid(at + 1, end - at - 1);
        if (!text.isEmpty() && text.last().isEmpty())
            text.removeLast();
        return text;
    };
    qsizetype chosen = ends.first();
    // Where the text could end at more than one line "OK", the PDU says how
    // it is shown (how many lines it has, whatever bytes the modem shows its
    // characters in; after a header, hexadecimal digits or the text). So it
    // does of an answer that shows no text at all: an empty text, and one
    // whose line was lost on the way, look alike until the PDU says whether
    // there was text.
    if (ends.size() > 1 || textUpTo(chosen).join('\n').isEmpty()) {
        SmsPdu::ShownText shown;
        if (!ReadShownTextOfPdu(read.index, shown))
            return false;
        const auto same =
            std::find_if(ends.cbegin(), ends.cend(), [&](qsizetype end) { return shown.IsShownAs(textUpTo(end)); });
        if (same == ends.cend())
            return false;
        chosen = *same;
    }
    // Every final result but the chosen end is a late one, or a line of the
    // text, or the echo switch's (not among them).
    int textFinals = 0;
    for (qsizetype i = at + 1; i < chosen; ++i)
        textFinals += HayesModem::IsFinalResult(lines[i]);
    if (framed)
        m_Modem->LateResultsCame(finals - textFinals - (timedOut ? 0 : 1));
    if (!AnswerEndsWhole(lines.mid(chosen + 1, end - chosen - 1)))
        return false;
    header = m_ReadHeader;
    body = textUpTo(chosen).join('\n');
    m_ReadOutcome = ReadOutcome::Read;
    return true;
}

// What came after a read's answer, noted as lines the modem sent of its own
// accord. A start-up line there is a modem that restarted meanwhile, which
// may have lost the answer's end: the answer is not used.
bool CModemHandler::AnswerEndsWhole(const QList<QByteArray>& after)
{
    m_Modem->NoteLines(after);
    if (std::any_of(after.cbegin(), after.cend(),
                    [](const QByteArray& line) { return HayesModem::IsStartUpLine(line); }))
        return false;
    NoteResult(MC_READ_MESSAGE, HayesModem::Done, {});
    return true;
}

// A PDU-mode answer: the one hexadecimal line after the header, of the
// length the header states, and a final "OK" after it.
bool CModemHandler::TakePduRead(const HayesModem::Answer& answer, const Read& read, qsizetype at, int length,
                                qsizetype ok, int finals, QByteArray& header, QByteArray& body)
{
    QList<QByteArray> pdu;
    for (qsizetype i = at + 1; i < ok; ++i) {
        const QByteArray& line = answer.lines[i];
        if (line.trimmed().isEmpty() || HayesModem::IsUnsolicited(line))
            m_Modem->KeepIndicationLine(line);
        else if (!HayesModem::IsFinalResult(line))
            pdu.append(line);
    }
    if (pdu.size() != 1 || !SmsPdu::AgreesWithLength(pdu.first(), length)) {
        ForgetMessageMode();
        return false;
    }
    if (read.framed)
        m_Modem->LateResultsCame(finals - (read.timedOut ? 0 : 1));
    const qsizetype end = read.framed ? answer.final : answer.lines.size();
    if (!AnswerEndsWhole(answer.lines.mid(ok + 1, end - ok - 1)))
        return false;
    header = m_ReadHeader;
    body = pdu.first().trimmed();
    m_ReadOutcome = ReadOutcome::Read;
    return true;
}

// How a text-mode read shows a slot's message, as its PDU gives it. The
// read's outcome and header stay those of the text-mode read it settles.
bool CModemHandler::ReadShownTextOfPdu(int index, SmsPdu::ShownText& shown)
{
    const ReadOutcome outcome = m_ReadOutcome;
    const QByteArray readHeader = m_ReadHeader;
    QByteArray header;
    QByteArray pdu;
    const bool read = SetMessageMode(PDU_MODE) && ReadSlot(index, PDU_MODE, header, pdu);
    SetMessageMode(TEXT_MODE);
    m_ReadOutcome = outcome;
    m_ReadHeader = readHeader;
    return read && !IsRestartNoticed() && SmsPdu::HowShown(pdu, ShowsTextsInHexadecimal(), shown);
}

QByteArray CModemHandler::HeaderStatus(const QByteArray& header)
{
    return Unquoted(HeaderFields(header).first());
}

bool CModemHandler::IsUnreadHeader(const QByteArray& header)
{
    const QByteArray status = HeaderStatus(header).toUpper();
    return status == "REC UNREAD" || status == "0";
}

// The text-mode header: status, number, the phonebook's name (often empty),
// time stamp, then what more the modem shows. A name changes with the
// phonebook, not with the message.
QByteArray CModemHandler::HeaderIdentity(const QByteArray& header)
{
    QList<QByteArray> fields = HeaderFields(header);
    if (fields.size() >= 4)
        fields.removeAt(2);
    fields.removeFirst();
    return fields.join(',');
}

bool CModemHandler::ReadMessage(int index, CIncomingSms* message, int mode)
{
    if (!message)
        return false;
    QByteArray header;
    QByteArray body;
    if (!ReadMessage(index, mode, header, body))
        return false;
    message->SetPduFlag(mode == PDU_MODE);
    if (mode == PDU_MODE)
        message->SetRaw(QByteArray(), body);
    else
        message->SetRaw(header, body,
                        m_CharacterSet == "GSM" ? CIncomingSms::ShownIn::GsmSet : CIncomingSms::ShownIn::Latin1);
    return true;
}

bool CModemHandler::DeleteMessage(int index)
{
    m_bDeleteSent = false;
    if (index <= 0 || !m_bInitialised || Command(MC_DELETE_MESSAGE).isEmpty())
        return false;
    m_Modem->WaitForOk(m_Timings.deleteReplyWait);
    const int result = WriteCommand(MC_DELETE_MESSAGE, QByteArray::number(index), true);
    m_Modem->WaitForOk(m_Timings.replyWait);
    m_bDeleteSent = result != HayesModem::NotSent;
    return result == HayesModem::Done;
}

bool CModemHandler::GetSignalQuality(int* value)
{
    if (!value || !m_bInitialised)
        return false;
    QByteArray reply;
    bool answered = false;
    if (WriteCommand(MC_SIGNAL_STRENGTH, {}, false) == HayesModem::Done) {
        QByteArray final;
        const int result = ReadQueryAnswer("+CSQ:", m_Timings.signalTimeout, reply, final);
        NoteResult(MC_SIGNAL_STRENGTH, result, final);
        answered = result == HayesModem::Done;
    }
    if (reply.isEmpty() || !answered) {
        *value = 0;
        return false;
    }
    // "+CSQ: 21,99": the first number after the colon and its blank.
    const int colon = reply.indexOf(':');
    if (colon < 0)
        return false;
    QByteArray number = reply.mid(colon + 2);
    const int comma = number.indexOf(',');
    if (comma >= 0)
        number.truncate(comma);
    *value = number.trimmed().toInt();
    return true;
}

bool CModemHandler::HasStoredMessages()
{
    QList<int> ignored;
    return ListStoredMessages(ignored);
}

bool CModemHandler::ListingFailed(const QString& reason)
{
    m_ListOutcome = ListOutcome::Failed;
    m_ListFailure = reason;
    return false;
}

// A listing is taken in PDU mode: each entry is its header, which states the
// length of its PDU, and the one hexadecimal line of that length, so no text
// a sender wrote can add, hide or cut an entry. The first octet of the PDU
// tells a received message from a status report or a message stored to be
// sent. The slot of each received SMS is read later on its own, in text
// mode, and an entry of any other form, or one not in the form asked, is
// left on the SIM. A modem that refuses PDU mode, or the listing in it, is
// listed in text mode, which only names slots to read.
bool CModemHandler::ListStoredMessages(QList<int>& indexes)
{
    m_OtherEntries.clear();
    m_UnreadableEntries.clear();
    m_UnreadableSlots.clear();
    m_ListedReceived.clear();
    m_bListingTellsSlots = false;
    m_PduListingRefusal.clear();
    if (!m_bInitialised)
        return ListingFailed(QStringLiteral("modem not initialised"));
    if (m_MessageMode != PDU_MODE && !SetMessageMode(PDU_MODE)) {
        if (m_ModeSwitchRefusal.isEmpty() || IsRestartNoticed())
            return ListingFailed(QStringLiteral("PDU mode refused"));
        m_PduListingRefusal = QStringLiteral("AT+CMGF=0 refused: ") + QString::fromLatin1(m_ModeSwitchRefusal);
        return ListInTextMode(indexes);
    }
    const bool listed = ListInPduMode(indexes);
    // Messages are read and sent in text mode.
    SetMessageMode(TEXT_MODE);
    if (m_PduListingRefusal.isEmpty())
        return listed;
    if (IsRestartNoticed()) {
        m_PduListingRefusal.clear();
        return listed;
    }
    return ListInTextMode(indexes);
}

bool CModemHandler::ListingShowsNoMessageIn(int slot) const
{
    return m_bListingTellsSlots && m_ListOutcome != ListOutcome::Failed && !m_ListedReceived.contains(slot)
        && m_UnreadableSlots.count(slot) == 0;
}

// An answer that ended before its first entry may have ended at a late
// result, so it is taken up to where the modem is back in step, as is one
// that did not end in time or while a late result may still come.
bool CModemHandler::ListInPduMode(QList<int>& indexes)
{
    if (WriteCommand(MC_CHECK_SIM_STATUS, {}, false) != HayesModem::Done)
        return ListingFailed(QStringLiteral("not sent"));
    const bool lateMayCome = m_Modem->LateResults() > 0;
    HayesModem::Answer answer;
    const int result = m_Modem->ReadAnswer(answer, m_Timings.listTimeout);
    if (result == HayesModem::LineFailed)
        return ListingFailed(QStringLiteral("line lost"));
    bool entries = false;
    for (const QByteArray& line : std::as_const(answer.lines))
        entries = entries || StartsWithNoCase(line, "+CMGL:");
    const bool timedOut = result == HayesModem::NoAnswer;
    if (!timedOut && entries && !lateMayCome)
        return TakeListing(answer, false, false, indexes);
    if (m_Modem->Frame(answer) != HayesModem::Done)
        return ListingFailed(QStringLiteral("no answer"));
    return TakeListing(answer, true, timedOut, indexes);
}

namespace {

// An entry of a PDU listing as it came: its header and the lines after it.
struct PduListingEntry
{
    QByteArray header;
    ListingHeader read;
    QList<QByteArray> lines;

    // Its header and PDU in one line, as the log shows it.
    QByteArray Shown() const { return lines.isEmpty() ? header : header + ' ' + lines.join(' '); }
    // The header names a slot and a length, and one line of that length
    // follows, whose PDU is of a known kind.
    bool IsWhole() const
    {
        return read.slot > 0 && read.length > 0 && lines.size() == 1
            && SmsPdu::AgreesWithLength(lines.first(), read.length)
            && SmsPdu::KindOf(lines.first()) != SmsPdu::Kind::Unknown;
    }
};

} // namespace

// Before the first entry, between entries and after the last come only
// blank lines, lines sent unasked and final results (late ones, and the
// listing's own after its last entry); an entry's header is followed by its
// PDU. An entry in the text listing's form is the answer of a modem that
// restarted and came back in text mode: the listing fails. An entry not in
// the form asked (its length not that of its PDU, its PDU empty, cut short
// or of an unknown kind, a header that does not read) is passed over, and
// so is the slot it names: the other entries are taken.
bool CModemHandler::TakeListing(const HayesModem::Answer& answer, bool framed, bool timedOut, QList<int>& indexes)
{
    const QList<QByteArray>& lines = answer.lines;
    const qsizetype end = framed ? answer.final : lines.size();
    QList<int> received;
    QList<int> others;
    QList<QByteArray> otherEntries;
    QList<QByteArray> unreadable;
    std::set<int> unreadableSlots;
    bool slotsUnknown = false;
    std::optional<PduListingEntry> entry;
    const auto takeEntry = [&] {
        if (!entry)
            return;
        const int slot = entry->read.slot;
        if (!entry->IsWhole()) {
            if (slot > 0)
                unreadableSlots.insert(slot);
            else
                slotsUnknown = true;
            if (!unreadable.contains(entry->Shown()))
                unreadable.append(entry->Shown());
        } else if (!received.contains(slot) && !others.contains(slot)) {
            const QByteArray& pdu = entry->lines.first();
            if (SmsPdu::KindOf(pdu) == SmsPdu::Kind::Deliver && entry->read.status <= 1) {
                received.append(slot);
            } else {
                others.append(slot);
                otherEntries.append(entry->Shown());
            }
        }
        entry.reset();
    };
    // Where the last entry ended.
    qsizetype lastEntry = -1;
    for (qsizetype i = 0; i < end; ++i) {
        const QByteArray& line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        // A final result (a late one, or the listing's own) ends an entry
        // that came with its lines: what follows belongs to no entry.
        if (HayesModem::IsFinalResult(line)) {
            if (entry && !entry->lines.isEmpty())
                takeEntry();
            continue;
        }
        if (StartsWithNoCase(line, "+CMGL:")) {
            takeEntry();
            const ListingHeader header = ReadListingHeader(line);
            if (header.textForm) {
                NoticeRestart("listing answered in the other mode: " + line.trimmed());
                return ListingFailed(QStringLiteral("not in the form asked: ") + QString::fromLatin1(line.trimmed()));
            }
            entry = PduListingEntry{line.trimmed(), header, {}};
            lastEntry = i;
            continue;
        }
        if (HayesModem::IsUnsolicited(line)) {
            m_Modem->KeepIndicationLine(line);
            continue;
        }
        // A line before any entry belongs to none.
        if (!entry)
            return ListingFailed(QStringLiteral("not in the form asked: ") + QString::fromLatin1(line.trimmed()));
        entry->lines.append(line.trimmed());
        lastEntry = i;
    }
    takeEntry();
    // The listing's own result comes after its last entry: a listing that
    // gave entries was taken, so it is the "OK" after them; one that gave
    // none has every final result that may be it alike.
    const int own = lastEntry >= 0 ? OkAfter(lines, lastEntry, end) : HayesModem::OwnFinal(lines, 0, end);
    const int finals = FinalResults(lines, end);
    if (framed)
        m_Modem->LateResultsCame(finals - (own >= 0 && !timedOut ? 1 : 0));
    if (own == HayesModem::NoFinal) {
        // The modem is back in step and never answered the listing: it may
        // have restarted as the command came, and in PDU mode, which it
        // comes back in, its mode cannot tell.
        NoticeRestart("listing not answered in PDU mode");
        return ListingFailed(QStringLiteral("no answer"));
    }
    if (own == HayesModem::FinalUnknown)
        return ListingFailed(QStringLiteral("no answer"));
    const QByteArray final = lines[own].trimmed();
    NoteResult(MC_CHECK_SIM_STATUS, HayesModem::IsRefusal(final) ? HayesModem::Refused : HayesModem::Done, final);
    if (final != "OK") {
        if (HayesModem::IsRefusal(final))
            m_PduListingRefusal = QStringLiteral("AT+CMGL=4 refused: ") + QString::fromLatin1(final);
        return ListingFailed(QString::fromLatin1(final));
    }
    indexes = received;
    m_ListedReceived = received;
    m_OtherEntries = otherEntries;
    m_UnreadableEntries = unreadable;
    m_UnreadableSlots = unreadableSlots;
    m_bListingTellsSlots = !slotsUnknown;
    m_ListOutcome = indexes.isEmpty() ? ListOutcome::Empty : ListOutcome::Listed;
    return m_ListOutcome == ListOutcome::Listed;
}

// A listing in text mode shows each message's text after its header, and a
// text may hold any line, a header or a final result among them: the answer
// runs up to where the modem is back in step, and every line in the form of
// a received message's header names a slot to read. A slot is named at
// worst in vain; the reading of it tells what it holds. Nothing in such a
// listing says that a slot is empty.
bool CModemHandler::ListInTextMode(QList<int>& indexes)
{
    if (m_MessageMode != TEXT_MODE && !SetMessageMode(TEXT_MODE))
        return ListingFailed(QStringLiteral("text mode refused"));
    if (m_Modem->Send(kTextListing, true) != HayesModem::Done)
        return ListingFailed(QStringLiteral("not sent"));
    HayesModem::Answer answer;
    const int result = m_Modem->ReadAnswer(answer, m_Timings.listTimeout);
    if (result == HayesModem::LineFailed)
        return ListingFailed(QStringLiteral("line lost"));
    if (m_Modem->Frame(answer) != HayesModem::Done)
        return ListingFailed(QStringLiteral("no answer"));
    const QList<QByteArray>& lines = answer.lines;
    QList<int> received;
    for (qsizetype i = 0; i < answer.final; ++i) {
        if (!StartsWithNoCase(lines[i], "+CMGL:"))
            continue;
        const ListingHeader header = ReadListingHeader(lines[i]);
        if (header.textForm && IsReceivedTextForm(header.fields) && !received.contains(header.slot))
            received.append(header.slot);
    }
    if (!received.isEmpty()) {
        // Which final results were lines of the texts and which came late is
        // not known: none is counted as a late one that came.
        indexes = received;
        m_ListOutcome = ListOutcome::Listed;
        return true;
    }
    const int own = HayesModem::OwnFinal(answer);
    const int finals = FinalResults(lines, answer.final);
    m_Modem->LateResultsCame(finals - (own >= 0 && result != HayesModem::NoAnswer ? 1 : 0));
    if (own < 0)
        return ListingFailed(QStringLiteral("no answer"));
    const QByteArray final = lines[own].trimmed();
    if (final != "OK") {
        // The listing a modem in PDU mode refuses: one that restarted?
        if (HayesModem::IsRefusal(final))
            CheckMessageMode(QByteArray("AT") + kTextListing + " refused: " + final);
        return ListingFailed(QString::fromLatin1(final));
    }
    m_ListOutcome = ListOutcome::Empty;
    return false;
}

void CModemHandler::ReleaseObjects()
{
    if (m_Modem) {
        m_Modem->Reset();
        m_Modem.reset();
    }
    m_FormatMade = false;
    m_LinkMade = false;
    m_Port.reset();
    m_bInitialised = false;
}

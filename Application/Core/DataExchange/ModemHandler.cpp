#include "Core/DataExchange/ModemHandler.h"

#include "Core/Platform/HayesModem.h"
#include "Core/Platform/Timeout.h"
#include "Core/Reports/IncomingSms.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/TelephoneNumber.h"

#include <QRegularExpression>

namespace {

// Rows 0 and 2 of the command table (the two Falcom families) hold the same
// commands; the other modem types have none.
const char* const kCommands[CModemHandler::MC_COMMAND_COUNT] = {
    "+IPR=%1",   "+IPR?",        "+CPIN=%1", "+CPIN?",        "+CMGF=0", "+CMGF=1",
    "+CMGF?",    "+CMGS=\"%1\"", "+CMTI",    "+CMGR=%1",      "+CMGR",   "+CMGD=%1",
    "+CMGD=1,4", "+CSQ",         "+CSQ",     "+CMGL=\"ALL\"", "+CMGL",   "+CSMP=17,180,0,0",
};

// The extra set-up of the Falcom Samba, written as it stands.
const char* const kSambaSetUp[] = {"AT+CPMS=\"SM\"", "AT^SSMSS=1", "AT+CNMI=2,1,0,0,1"};

constexpr int kProbeFirstRate = 115200;
constexpr int kLineRate = 19200;

// The slot that a listing's header line "+CMGL: 3,"REC UNREAD",..." names.
bool ListingSlot(const QByteArray& line, int& slot)
{
    static const QRegularExpression header(QStringLiteral("^\\s*\\+CMGL:\\s*([0-9]+)\\s*,"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = header.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return false;
    bool ok = false;
    slot = match.captured(1).toInt(&ok);
    return ok && slot > 0;
}

QByteArray Filled(const char* format, const QByteArray& argument)
{
    QByteArray command(format);
    command.replace("%1", argument);
    return command;
}

// Where an answer that runs over several lines may end: its last whole "OK"
// line so far. The modem puts an empty line before its final result, so an
// "OK" right after a line of text is more likely a line of the text itself.
struct AnswerEnd
{
    int ok = -1; // index of the line, -1 when none
    bool afterBlank = false;
};

// One line as the modem handed it over: a line cut at the buffer's end is
// continued by the next one.
void AppendAnswerLine(QList<QByteArray>& lines, const QByteArray& line, bool cut, bool& continues, AnswerEnd& end)
{
    if (continues) {
        lines.last() += line;
    } else {
        lines.append(line);
        if (!cut && line == "OK") {
            end.ok = int(lines.size()) - 1;
            end.afterBlank = lines.size() > 1 && lines[lines.size() - 2].isEmpty();
        }
    }
    continues = cut;
}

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
    return wait ? m_Modem->Write(command, true) : m_Modem->WriteNoWait(command, true);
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

bool CModemHandler::WasSlotEmpty() const
{
    return m_bSlotEmpty;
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
    m_Modem = std::make_unique<HayesModem>(
        *m_Port, HayesModem::Description(),
        HayesModem::Pauses{m_Timings.afterOkPause, m_Timings.afterResetPause, m_Timings.readQuiet});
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
    if (m_MessageMode == mode)
        return true;
    if (WriteCommand(mode == TEXT_MODE ? MC_SET_TEXT_MODE : MC_SET_PDU_MODE, {}, true) != HayesModem::Done) {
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

CModemHandler::SendAttempt CModemHandler::SendOnce(const QByteArray& command, const QByteArray& text)
{
    if (m_Modem->WriteNoWait(command, true) != HayesModem::Done)
        return SendAttempt::NotTaken;
    const CTimeout prompt(m_Timings.promptTimeout);
    QByteArray reply;
    while (reply != "> ") {
        // The prompt comes without a line end, so the read that holds it
        // ends when its time is up.
        if (m_Modem->GetModemInput(reply, m_Timings.promptLineRead) < 0)
            return SendAttempt::NotTaken;
        if (prompt.IsExpired() && reply != "> ")
            return SendAttempt::NotTaken;
    }
    // From the Ctrl-Z on the modem holds the text and hands it to the
    // network: whatever it answers, the text is never written again, or the
    // recipient would get it twice.
    if (m_Modem->WriteNoWait(text + '\x1a', false) != HayesModem::Done)
        return SendAttempt::Failed;
    return WaitForSendResult() ? SendAttempt::Sent : SendAttempt::Failed;
}

// "+CMGS: n" and then "OK" once the network took the message, "ERROR" or
// "+CMS ERROR: n" when it refused it; on a slow network that takes far longer
// than the reply to a plain command.
bool CModemHandler::WaitForSendResult()
{
    const CTimeout result(m_Timings.sendResultWait);
    QByteArray line;
    for (;;) {
        if (m_Modem->GetModemInput(line, int(result.Remaining())) < 0)
            return false;
        const QByteArray trimmed = line.trimmed().toUpper();
        if (trimmed == "OK") {
            m_Port->Pause(m_Timings.afterOkPause);
            return true;
        }
        if (trimmed == "ERROR" || trimmed.startsWith("+CMS ERROR"))
            return false;
        if (result.IsExpired())
            return false;
    }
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
    if (switched)
        SetMessageMode(TEXT_MODE);

    const QByteArray command = Filled(Command(MC_SEND_TEXT_MESSAGE).constData(), number.toLatin1());
    // Ctrl-Z ends the text and Esc aborts it: neither may come from the text.
    QByteArray body = text.toLatin1();
    body.replace('\x1a', QByteArray()).replace('\x1b', QByteArray());

    // Attempts are repeated only while the modem has not taken the text.
    bool sent = false;
    if (!Command(MC_SEND_TEXT_MESSAGE).isEmpty()) {
        for (int attempt = 0; attempt < 3; ++attempt) {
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

bool CModemHandler::ReadMessage(int index, int mode, QByteArray& header, QByteArray& body, ReadPace pace)
{
    header.clear();
    body.clear();
    m_bSlotEmpty = false;
    if (index <= 0 || !m_bInitialised || (mode != PDU_MODE && mode != TEXT_MODE))
        return false;
    const int before = m_MessageMode;
    const bool switched = before != mode;
    if (switched)
        SetMessageMode(mode);

    bool found = false;
    bool timedOut = false;
    bool refused = false;
    if (WriteCommand(MC_READ_MESSAGE, QByteArray::number(index), false) == HayesModem::Done) {
        const CTimeout timeout(m_Timings.readTimeout);
        QByteArray line;
        bool sawOk = false;
        for (;;) {
            if (m_Modem->GetModemInput(line, m_Timings.readLine) < 0) {
                timedOut = true;
                break;
            }
            if (!found && line.contains("+CMGR")) {
                header = line;
                found = true;
                if (!ReadMessageText(timeout, mode, pace, body))
                    timedOut = true;
                break;
            }
            // An empty slot is answered "OK" alone, or refused as an invalid
            // index; any other refusal ends the read as failed. An "OK" that
            // more input follows at once was a late result of an earlier
            // command: the answer to this one is still to come.
            const QByteArray answer = line.trimmed().toUpper();
            if (answer == "OK") {
                sawOk = true;
                if (m_Modem->HasMoreInput(m_Timings.readQuiet))
                    continue;
                m_bSlotEmpty = true;
                break;
            }
            if (answer == "+CMS ERROR: 321") {
                m_bSlotEmpty = true;
                break;
            }
            if (answer == "ERROR" || answer.startsWith("+CMS ERROR")) {
                timedOut = true;
                refused = true;
                break;
            }
            if (timeout.IsExpired()) {
                m_bSlotEmpty = sawOk;
                timedOut = !sawOk;
                break;
            }
        }
    } else {
        timedOut = true;
        refused = true; // nothing was sent
    }
    if (timedOut && !refused)
        m_Modem->AnswerMayFollow();

    if (switched)
        SetMessageMode(ModeToGoBackTo(before, mode));
    if (!found || timedOut) {
        header.clear();
        body.clear();
        return false;
    }
    return true;
}

// The text runs to the "OK" after which the modem falls quiet: a line "OK"
// inside the text is followed by more of it. The quiet that ends an answer
// is short after an "OK" that follows an empty line, as the modem's final
// result does; after an "OK" right after a line of text (a line of the text,
// or a modem that puts no empty line before its result) it is a whole line's
// wait. Read patiently, every wait is a whole read's wait, for a modem that
// pauses anywhere within its answer, and the text may take four of them. Lines the serial layer cut at its
// length limit are joined back as they came, and no line of the text is
// taken for a new-message indication. What follows the final "OK" (an
// indication that came right after the answer) is kept as an indication.
// A PDU is one line of hexadecimal digits, so in PDU mode the first "OK"
// ends the answer without the wait for quiet.
bool CModemHandler::ReadMessageText(const CTimeout& timeout, int mode, ReadPace pace, QByteArray& body)
{
    QList<QByteArray> lines;
    bool continues = false;
    AnswerEnd end;
    const bool patient = pace == ReadPace::Patient;
    const CTimeout patientLimit(4 * qint64(m_Timings.readTimeout));
    const CTimeout& limit = patient ? patientLimit : timeout;
    for (;;) {
        if (end.ok >= 0 && mode == PDU_MODE)
            break;
        int wait = m_Timings.readBodyLine;
        if (patient)
            wait = m_Timings.readTimeout;
        else if (end.ok >= 0 && end.afterBlank)
            wait = m_Timings.readQuiet;
        if (!m_Modem->HasMoreInput(wait))
            break;
        if (limit.IsExpired())
            return false;
        QByteArray line;
        bool cut = false;
        if (m_Modem->ReadTextLine(line, patient ? m_Timings.readTimeout : m_Timings.readBodyLine, cut) < 0)
            return false;
        AppendAnswerLine(lines, line, cut, continues, end);
    }
    const int finalOk = end.ok;
    if (finalOk < 0)
        return false;
    for (int i = finalOk + 1; i < lines.size(); ++i)
        m_Modem->KeepIndicationLine(lines[i]);
    lines.resize(finalOk);
    // The blank line before the final "OK" belongs to the answer.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    body = lines.join('\n');
    return true;
}

bool CModemHandler::ReadMessage(int index, CIncomingSms* message, int mode, ReadPace pace)
{
    if (!message)
        return false;
    QByteArray header;
    QByteArray body;
    if (!ReadMessage(index, mode, header, body, pace))
        return false;
    message->SetPduFlag(mode == PDU_MODE);
    message->SetRaw(mode == PDU_MODE ? QByteArray() : header, body);
    return true;
}

bool CModemHandler::DeleteMessage(int index)
{
    if (index <= 0 || !m_bInitialised)
        return false;
    m_Modem->WaitForOk(m_Timings.deleteReplyWait);
    const int result = WriteCommand(MC_DELETE_MESSAGE, QByteArray::number(index), true);
    m_Modem->WaitForOk(m_Timings.replyWait);
    return result == HayesModem::Done;
}

bool CModemHandler::GetSignalQuality(int* value)
{
    if (!value || !m_bInitialised)
        return false;
    QByteArray reply;
    bool timedOut = false;
    if (WriteCommand(MC_SIGNAL_STRENGTH, {}, false) == HayesModem::Done) {
        const CTimeout timeout(m_Timings.signalTimeout);
        QByteArray line;
        while (line != "OK") {
            if (m_Modem->GetModemInput(line, m_Timings.signalLine) < 0 || (line != "OK" && timeout.IsExpired())) {
                timedOut = true;
                m_Modem->AnswerMayFollow();
                break;
            }
            if (line.contains("+CSQ"))
                reply = line;
        }
    } else {
        timedOut = true;
    }
    if (reply.isEmpty() || timedOut) {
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
    if (!m_bInitialised)
        return false;
    QList<int> ignored;
    return ListStoredMessages(ignored);
}

// A text-mode listing gives each message as a header line
// "+CMGL: <slot>,<status>,..." followed by its text, which may run over
// several lines and hold anything a sender wrote, a line like a header or
// "OK" included. The line right after a header is always text; a later line
// that reads like a header starts the next message, and a slot named twice
// is taken once. As with a read, the listing ends at the "OK" after which
// the modem falls quiet; what follows that "OK", or comes before the first
// header, is kept when it is a new-message indication. No line of a text is.
bool CModemHandler::ListStoredMessages(QList<int>& indexes)
{
    if (!m_bInitialised)
        return false;
    // The listing names its messages in text mode; a switch that failed
    // leaves the mode unknown.
    if (m_MessageMode != TEXT_MODE && !SetMessageMode(TEXT_MODE))
        return false;
    if (WriteCommand(MC_CHECK_SIM_STATUS, {}, false) != HayesModem::Done)
        return false;
    const CTimeout timeout(m_Timings.listTimeout);
    QList<QByteArray> lines;
    bool continues = false;
    AnswerEnd end;
    for (;;) {
        if (end.ok >= 0 && !m_Modem->HasMoreInput(end.afterBlank ? m_Timings.readQuiet : m_Timings.listLine))
            break;
        QByteArray line;
        bool cut = false;
        if (m_Modem->ReadTextLine(line, m_Timings.listLine, cut) < 0)
            return false;
        AppendAnswerLine(lines, line, cut, continues, end);
        if (end.ok < 0 && timeout.IsExpired()) {
            m_Modem->AnswerMayFollow();
            return false;
        }
    }
    const int finalOk = end.ok;
    bool listed = false;
    bool textFollows = false;
    for (int i = 0; i < finalOk; ++i) {
        int slot = 0;
        if (!textFollows && ListingSlot(lines[i], slot)) {
            listed = true;
            textFollows = true;
            if (!indexes.contains(slot))
                indexes.append(slot);
            continue;
        }
        textFollows = false;
        if (!listed)
            m_Modem->KeepIndicationLine(lines[i]);
    }
    for (int i = finalOk + 1; i < lines.size(); ++i)
        m_Modem->KeepIndicationLine(lines[i]);
    return listed;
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

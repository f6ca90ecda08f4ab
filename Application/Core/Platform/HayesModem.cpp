#include "Core/Platform/HayesModem.h"

#include "Core/Platform/SerialLine.h"
#include "Core/Platform/Timeout.h"

namespace {
constexpr char kEscape = '\x1b';

// A final result that refuses the command. Waiting on for an "OK" after it
// would take a stray one, or the next command's, for this command's success.
bool IsRefusal(const QByteArray& line)
{
    const QByteArray result = line.trimmed().toUpper();
    return result == "ERROR" || result.startsWith("+CMS ERROR") || result.startsWith("+CME ERROR");
}
} // namespace

HayesModem::HayesModem(SerialLine& line, const Description& description, const Pauses& pauses)
    : m_Line(line)
    , m_Description(description)
    , m_Pauses(pauses)
{
}

void HayesModem::WaitForOk(int milliseconds)
{
    m_ReplyWait = milliseconds;
}

int HayesModem::ReplyWait() const
{
    return m_ReplyWait;
}

void HayesModem::KeepIndication(const QByteArray& line)
{
    if (line.trimmed().toUpper().startsWith("+CMTI"))
        m_Indications.append(line);
}

void HayesModem::DropInput()
{
    // Whole lines only: a partial line at the end is dropped with the rest.
    const QList<QByteArray> lines = m_Line.TakeInput().split('\r');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        KeepIndication(lines[i]);
}

bool HayesModem::TakeIndication(QByteArray& line)
{
    if (m_Indications.isEmpty())
        return false;
    line = m_Indications.takeFirst();
    return true;
}

int HayesModem::WriteNoWait(const QByteArray& text, bool addPrefix)
{
    if (m_bAnswerOutstanding) {
        const int caughtUp = CatchUp();
        if (caughtUp != Done)
            return caughtUp;
    }
    DropInput();
    const QByteArray command = (addPrefix ? m_Description.prefix : QByteArray()) + text + m_Description.terminator;
    return m_Line.Write(command) ? Done : LineFailed;
}

// A modem answers its commands in order: once it answered a bare "AT", the
// answer of an earlier command can no longer come. That "OK" is the one the
// modem falls quiet after; an "OK" that more follows at once ended the late
// answer (or was a line of a text in it).
int HayesModem::CatchUp()
{
    DropInput();
    if (!m_Line.Write(m_Description.prefix + m_Description.terminator))
        return LineFailed;
    const CTimeout timeout(m_ReplyWait);
    QByteArray reply;
    for (;;) {
        if (m_Line.ReadLine(reply, int(timeout.Remaining())) < 0)
            return LineFailed;
        if (reply == "OK" && !m_Line.WaitForInput(m_Pauses.quiet)) {
            m_bAnswerOutstanding = false;
            return Done;
        }
        KeepIndication(reply);
        if (timeout.IsExpired())
            return NoAnswer;
    }
}

int HayesModem::Write(const QByteArray& text, bool addPrefix)
{
    const int sent = WriteNoWait(text, addPrefix);
    if (sent != Done)
        return sent;
    const CTimeout timeout(m_ReplyWait);
    QByteArray reply;
    for (;;) {
        const int result = m_Line.ReadLine(reply, int(timeout.Remaining()));
        if (result < 0)
            return LineFailed;
        if (reply == "OK")
            break;
        if (IsRefusal(reply))
            return Refused;
        KeepIndication(reply);
        if (timeout.IsExpired()) {
            AnswerMayFollow();
            return NoAnswer;
        }
    }
    return m_Line.Pause(m_Pauses.afterOk) ? Done : LineFailed;
}

int HayesModem::GetModemInput(QByteArray& line, int timeoutMs)
{
    const int result = m_Line.ReadLine(line, timeoutMs);
    if (result >= 0)
        KeepIndication(line);
    return result;
}

int HayesModem::ReadTextLine(QByteArray& line, int timeoutMs, bool& wasCut)
{
    const int result = m_Line.ReadLine(line, timeoutMs);
    wasCut = m_Line.WasLineCut();
    return result;
}

bool HayesModem::HasMoreInput(int timeoutMs)
{
    return m_Line.WaitForInput(timeoutMs);
}

int HayesModem::ReadIndicationLine(QByteArray& line, int timeoutMs)
{
    return m_Line.ReadLine(line, timeoutMs);
}

int HayesModem::Install()
{
    if (Reset() != Done)
        return LineFailed;
    if (!m_Line.Pause(m_Pauses.afterReset))
        return LineFailed;
    DropInput();
    return Write(m_Description.initialisation, true);
}

int HayesModem::Reset()
{
    // A modem left waiting for the text of an SMS (its "> " prompt, when the
    // program ended in the middle of a send) takes whatever comes as that
    // text, the reset included. Esc ends the prompt without sending; a modem
    // in command state ignores it, as it ignores anything before "AT".
    m_bAnswerOutstanding = false;
    DropInput();
    if (!m_Line.Write(QByteArray(1, kEscape)))
        return LineFailed;
    return WriteNoWait(m_Description.reset, true);
}

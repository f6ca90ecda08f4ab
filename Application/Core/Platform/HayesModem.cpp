#include "Core/Platform/HayesModem.h"

#include "Core/Platform/SerialLine.h"
#include "Core/Platform/Timeout.h"

#include <cctype>

namespace {
constexpr char kEscape = '\x1b';
// Marks differ from each other in their count of blanks, which the modem
// ignores in a command line and echoes as they came.
constexpr int kMarkKinds = 24;
// Bringing the modem back in step waits a whole reply wait after each line
// that came, for a modem that pauses within a long answer, and this many
// reply waits at most.
constexpr int kStepWaits = 4;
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

bool HayesModem::IsRefusal(const QByteArray& line)
{
    const QByteArray result = line.trimmed().toUpper();
    return result == "ERROR" || result.startsWith("+CMS ERROR") || result.startsWith("+CME ERROR");
}

bool HayesModem::IsFinalResult(const QByteArray& line)
{
    return line == "OK" || IsRefusal(line);
}

bool HayesModem::IsIndication(const QByteArray& line)
{
    return line.trimmed().toUpper().startsWith("+CMTI");
}

bool HayesModem::IsUnsolicited(const QByteArray& line)
{
    const QByteArray upper = line.trimmed().toUpper();
    if (upper.isEmpty() || IsFinalResult(upper) || IsStartUpLine(upper))
        return false;
    if (upper == "RING")
        return true;
    return upper.size() > 1 && (upper[0] == '+' || upper[0] == '^')
        && std::isalpha(static_cast<unsigned char>(upper[1]));
}

bool HayesModem::IsAnswerOf(const QByteArray& line, const QByteArray& command) const
{
    QByteArray name = command.trimmed().toUpper();
    const QByteArray prefix = m_Description.prefix.toUpper();
    if (name.startsWith(prefix))
        name = name.mid(prefix.size());
    if (!name.startsWith('+') && !name.startsWith('^'))
        return false;
    qsizetype end = 1;
    while (end < name.size() && std::isalnum(static_cast<unsigned char>(name[end])))
        ++end;
    return line.trimmed().toUpper().startsWith(name.left(end) + ':');
}

bool HayesModem::IsStartUpLine(const QByteArray& line)
{
    const QByteArray upper = line.trimmed().toUpper();
    return upper == "^SYSSTART" || upper == "RDY";
}

bool HayesModem::IsEchoOfLastCommand(const QByteArray& line) const
{
    return !m_LastCommand.isEmpty() && line.trimmed() == m_LastCommand.trimmed();
}

void HayesModem::RestartSign(const QByteArray& what)
{
    if (m_OnRestartSign)
        m_OnRestartSign(what);
}

void HayesModem::NoteLine(const QByteArray& line, bool mayBeEcho)
{
    if (IsStartUpLine(line))
        RestartSign("start-up line " + line.trimmed());
    else if (mayBeEcho)
        NoteEcho(line);
}

void HayesModem::NoteEcho(const QByteArray& line)
{
    if (!m_bEchoOn && IsEchoOfLastCommand(line))
        RestartSign("echo of " + line.trimmed());
}

// The echo switch of a basic command line ("X0 E0 S0=0 V1", "E1"), once the
// modem answered it "OK".
void HayesModem::NoteEchoSetBy(const QByteArray& command)
{
    QByteArray upper = command.trimmed().toUpper();
    if (upper.startsWith(m_Description.prefix.toUpper()))
        upper = upper.mid(m_Description.prefix.size());
    if (upper.startsWith('+') || upper.startsWith('^'))
        return;
    for (qsizetype i = 0; i + 1 < upper.size(); ++i) {
        const bool starts = i == 0 || !std::isalpha(static_cast<unsigned char>(upper[i - 1]));
        if (starts && upper[i] == 'E' && (upper[i + 1] == '0' || upper[i + 1] == '1'))
            m_bEchoOn = upper[i + 1] == '1';
    }
}

void HayesModem::KeepIndication(const QByteArray& line)
{
    if (IsIndication(line))
        m_Indications.append(line);
}

void HayesModem::NoteLines(const QList<QByteArray>& lines, qsizetype from)
{
    for (qsizetype i = from; i < lines.size(); ++i) {
        NoteLine(lines[i], false);
        KeepIndication(lines[i]);
    }
}

int HayesModem::OwnFinal(const QList<QByteArray>& lines, qsizetype from, qsizetype end)
{
    int own = NoFinal;
    for (qsizetype i = from; i < end; ++i) {
        if (!IsFinalResult(lines[i]))
            continue;
        if (own == NoFinal)
            own = int(i);
        else if (lines[i].trimmed().toUpper() != lines[own].trimmed().toUpper())
            return FinalUnknown;
    }
    return own;
}

void HayesModem::ResultWentLate()
{
    ++m_LateResults;
    m_LateResultsLookedFor.Start(qint64(kStepWaits) * m_ReplyWait);
}

int HayesModem::LateResults()
{
    if (m_LateResults > 0 && m_LateResultsLookedFor.IsExpired())
        m_LateResults = 0;
    return m_LateResults;
}

void HayesModem::LateResultsCame(int count)
{
    m_LateResults = qMax(0, m_LateResults - qMax(0, count));
}

void HayesModem::DropInput()
{
    // Whole lines only: a partial line at the end is dropped with the rest.
    // Between commands a final result is a late one.
    const QList<QByteArray> lines = m_Line.TakeInput().split('\r');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        NoteLine(lines[i], false);
        KeepIndication(lines[i]);
        if (IsFinalResult(lines[i].trimmed()))
            LateResultsCame(1);
    }
}

bool HayesModem::TakeIndication(QByteArray& line)
{
    if (m_Indications.isEmpty())
        return false;
    line = m_Indications.takeFirst();
    return true;
}

int HayesModem::Send(const QByteArray& text, bool addPrefix)
{
    if (m_bOutOfStep) {
        QList<QByteArray> before;
        const int inStep = BringBackInStep(&before, true);
        for (const QByteArray& line : before)
            KeepIndication(line);
        if (inStep == NoAnswer)
            return NotSent;
        if (inStep != Done)
            return inStep;
    }
    DropInput();
    return WriteCommandLine((addPrefix ? m_Description.prefix : QByteArray()) + text) ? Done : LineFailed;
}

bool HayesModem::WriteCommandLine(const QByteArray& line)
{
    m_LastCommand = line;
    return m_Line.Write(line + m_Description.terminator);
}

int HayesModem::SendAtPrompt(const QByteArray& text)
{
    DropInput();
    // What the modem echoes of a text is no command's echo.
    m_LastCommand.clear();
    return m_Line.Write(text + m_Description.terminator) ? Done : LineFailed;
}

int HayesModem::ReadWholeLine(QByteArray& line, int timeoutMs, bool& wasCut)
{
    const int result = m_Line.ReadWholeLine(line, timeoutMs);
    wasCut = result >= 0 && m_Line.WasLineCut();
    return result;
}

// The echo switch goes out first and is answered (or some late answer is)
// before the mark follows, as a modem expects a pause between command lines.
// The mark's echo is the first thing the modem sends that no earlier command
// can have caused; its own final result follows, and the echo is off again.
int HayesModem::BringBackInStep(QList<QByteArray>* before, bool settle)
{
    // Until the mark is answered the modem is out of step, also when this
    // frames an answer that ended in time.
    m_bOutOfStep = true;
    if (m_bPromptMayBeOpen && !m_Line.Write(QByteArray(1, kEscape)))
        return LineFailed;
    const QByteArray mark = m_Description.prefix + QByteArray(1 + m_Marks++ % kMarkKinds, ' ') + "E0";
    // From the switch on the echo may be on, whether or not its answer comes
    // in time (one that comes late may then be read as an idle line): only
    // its own echo, while the echo was surely off, is a sign.
    const bool echoWasOff = !m_bEchoOn;
    m_bEchoOn = true;
    if (!WriteCommandLine(m_Description.prefix + "E1"))
        return LineFailed;
    const CTimeout limit(qint64(kStepWaits) * m_ReplyWait);
    QByteArray line;
    bool cut = false;
    // Final results before the mark's echo: the echo switch's, and late ones.
    int finals = 0;
    for (bool heard = false;; heard = true) {
        const int result = ReadWholeLine(line, m_ReplyWait, cut);
        if (result == SerialLine::NoLine) {
            ResultWentLate();
            // Not a line for a whole reply wait, after a command that went
            // unanswered: whatever it comes back as, it was away.
            if (!heard)
                RestartSign("the modem stopped answering");
            return NoAnswer;
        }
        if (result < 0)
            return LineFailed;
        // The echo switch echoed: the echo was on, though switched off.
        if (echoWasOff && IsEchoOfLastCommand(line))
            RestartSign("echo of " + line.trimmed());
        if (before)
            before->append(line);
        if (!cut && IsFinalResult(line)) {
            ++finals;
            break;
        }
        if (limit.IsExpired()) {
            ResultWentLate();
            return NoAnswer;
        }
    }
    if (!WriteCommandLine(mark))
        return LineFailed;
    for (bool marked = false;;) {
        const int result = ReadWholeLine(line, m_ReplyWait, cut);
        if (result == SerialLine::NoLine) {
            ResultWentLate();
            return NoAnswer;
        }
        if (result < 0)
            return LineFailed;
        if (!marked) {
            marked = line == mark;
            if (!marked && before)
                before->append(line);
            if (!marked && !cut && IsFinalResult(line))
                ++finals;
        } else if (!cut && IsFinalResult(line)) {
            break;
        } else {
            KeepIndication(line);
        }
        if (limit.IsExpired()) {
            ResultWentLate();
            return NoAnswer;
        }
    }
    if (settle)
        LateResultsCame(finals - 1);
    m_bEchoOn = false;
    m_bOutOfStep = false;
    m_bPromptMayBeOpen = false;
    return Done;
}

int HayesModem::ReadAnswer(Answer& answer, int timeoutMs)
{
    const CTimeout timeout(timeoutMs);
    m_LastFinal.clear();
    bool continues = false;
    // Before the answer itself: blank lines, indications, and what a modem
    // that restarted sends (its start-up line, the command's echo).
    bool leading = true;
    for (;;) {
        QByteArray line;
        bool cut = false;
        const int result = ReadWholeLine(line, int(timeout.Remaining()), cut);
        if (result < 0 && result != SerialLine::NoLine)
            return LineFailed;
        if (result >= 0) {
            if (continues) {
                answer.lines.last() += line;
            } else {
                answer.lines.append(line);
                if (leading && !cut) {
                    NoteLine(line, true);
                    leading = line.isEmpty() || IsStartUpLine(line) || IsEchoOfLastCommand(line)
                        || (IsUnsolicited(line) && !IsAnswerOf(line, m_LastCommand));
                }
                if (!cut && IsFinalResult(line)) {
                    answer.final = int(answer.lines.size()) - 1;
                    m_LastFinal = line;
                    if (!IsRefusal(line))
                        return Done;
                    // A refusal may be followed by a stray result.
                    AnswerMayFollow();
                    return Refused;
                }
            }
            continues = cut;
        }
        if (timeout.IsExpired()) {
            AnswerMayFollow();
            ResultWentLate();
            return NoAnswer;
        }
    }
}

int HayesModem::Frame(Answer& answer)
{
    QList<QByteArray> before;
    const int inStep = BringBackInStep(&before, false);
    if (inStep != Done) {
        for (const QByteArray& line : before)
            KeepIndication(line);
        return inStep;
    }
    answer.lines += before;
    answer.final = -1;
    for (qsizetype i = answer.lines.size() - 1; i >= 0 && answer.final < 0; --i)
        if (IsFinalResult(answer.lines[i]))
            answer.final = int(i);
    return Done;
}

// The result of a command whose final result may be a late one of an
// earlier command: the modem is brought back in step, and the command's own
// result is known only when every final result that may be it is alike.
// timedOut: none came within the wait, so its own counts among the late ones.
int HayesModem::FramedResult(Answer& answer, bool timedOut)
{
    if (Frame(answer) != Done)
        return NoAnswer;
    const int own = OwnFinal(answer);
    int finals = 0;
    for (const QByteArray& line : std::as_const(answer.lines))
        finals += IsFinalResult(line);
    // All but the echo switch's, and the command's own when it came in time.
    LateResultsCame(finals - 1 - (own >= 0 && !timedOut ? 1 : 0));
    NoteLines(answer.lines);
    m_LastFinal = own >= 0 ? answer.lines[own] : QByteArray();
    if (own < 0)
        return NoAnswer;
    if (!IsRefusal(answer.lines[own]))
        return Done;
    AnswerMayFollow();
    return Refused;
}

int HayesModem::Write(const QByteArray& text, bool addPrefix)
{
    const int sent = Send(text, addPrefix);
    if (sent != Done)
        return sent;
    const bool lateMayCome = LateResults() > 0;
    Answer answer;
    int result = ReadAnswer(answer, m_ReplyWait);
    if (lateMayCome && result != LineFailed)
        result = FramedResult(answer, result == NoAnswer);
    else
        NoteLines(answer.Body());
    if (result != Done)
        return result;
    NoteEchoSetBy((addPrefix ? m_Description.prefix : QByteArray()) + text);
    return m_Line.Pause(m_Pauses.afterOk) ? Done : LineFailed;
}

int HayesModem::GetModemInput(QByteArray& line, int timeoutMs)
{
    const int result = m_Line.ReadLine(line, timeoutMs);
    if (result >= 0) {
        NoteLine(line, true);
        KeepIndication(line);
        // What is awaited here (a prompt) is no "OK": that is a late result.
        if (line == "OK")
            LateResultsCame(1);
    }
    return result;
}

int HayesModem::ReadIndicationLine(QByteArray& line, int timeoutMs)
{
    const int result = m_Line.ReadWholeLine(line, timeoutMs);
    if (result == SerialLine::NoLine) {
        line.clear();
        return 0;
    }
    if (result >= 0) {
        NoteLine(line, false);
        // No command is under way: a final result is a late one.
        if (IsFinalResult(line))
            LateResultsCame(1);
    }
    return result;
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
    m_bOutOfStep = false;
    m_bPromptMayBeOpen = false;
    DropInput();
    m_bEchoOn = true;
    // What the modem owed before is lost with the reset, or dropped.
    m_LateResults = 0;
    if (!m_Line.Write(QByteArray(1, kEscape)))
        return LineFailed;
    return Send(m_Description.reset, true);
}

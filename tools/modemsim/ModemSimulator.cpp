/*
 * Simulates a GSM modem on a pseudo-terminal. A worker thread started by Start polls the master
 * end and gathers bytes into command lines. HandleCommand and CarryOut apply any configured fault,
 * Answer builds replies from the message slots, and Schedule puts timed chunks into m_Output,
 * which FlushDue writes once each is due. Test code configures the modem through setters and reads
 * records back through getters; all of them take m_Lock, and the worker holds it except around
 * poll. Restart and DropLine set a request flag, wake the worker through a pipe and wait on
 * m_Changed, so their effects happen on the worker thread.
 */
#include "ModemSimulator.h"

#include "DeliverPdu.h"
#include "GsmAlphabet.h"
#include "PtySpeed.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

QByteArray Ok()
{
    return "\r\nOK\r\n";
}

QByteArray Error()
{
    return "\r\nERROR\r\n";
}

// Frames text in CR LF on both sides, the verbose result form: Line("+CMS ERROR: 304") gives
// "\r\n+CMS ERROR: 304\r\n".
QByteArray Line(const QByteArray& text)
{
    return "\r\n" + text + "\r\n";
}

// The number between the quotes of AT+CMGS="...", or the bare argument.
QByteArray Unquoted(QByteArray argument)
{
    // Trims first, then drops one quote at each end independently: ` "+4912" ` and `"+4912` both
    // give +4912.
    argument = argument.trimmed();
    if (argument.startsWith('"'))
        argument = argument.mid(1);
    if (argument.endsWith('"'))
        argument.chop(1);
    return argument;
}

QByteArray CharacterSetName(ModemSimulator::CharacterSet set)
{
    switch (set) {
    case ModemSimulator::CharacterSet::Gsm:
        return "GSM";
    case ModemSimulator::CharacterSet::Ira:
        return "IRA";
    case ModemSimulator::CharacterSet::Latin1:
        // Latin1 leaves the switch and takes the return below, so every path returns a name
        // without needing a default case.
        break;
    }
    return "8859-1";
}

// The set a name names, in either letter case.
std::optional<ModemSimulator::CharacterSet> CharacterSetNamed(const QByteArray& name)
{
    using Set = ModemSimulator::CharacterSet;
    // Upper-cases the name and compares it with each canonical name, so "ira" gives Ira; "8859-1"
    // has no letters, so case never matters for it.
    for (const Set set : {Set::Gsm, Set::Ira, Set::Latin1})
        if (name.toUpper() == CharacterSetName(set))
            return set;
    return std::nullopt;
}

// A text as the modem shows it in a character set: in the GSM set each
// character is its septet value as one byte (an extension character the
// escape and its code), IRA is ASCII and 8859-1 Latin-1; a character a set
// lacks is '?'.
QByteArray InCharacterSet(const QByteArray& utf8, ModemSimulator::CharacterSet set)
{
    const QString text = QString::fromUtf8(utf8);
    if (set == ModemSimulator::CharacterSet::Gsm)
        return GsmSeptets(text);
    // Code points below the limit pass through as single bytes. For example, 'é' (U+00E9) stays as
    // byte 0xE9 in 8859-1 but becomes '?' in IRA, and '€' (U+20AC) is '?' in both.
    const char32_t beyond = set == ModemSimulator::CharacterSet::Ira ? 0x80 : 0x100;
    QByteArray bytes;
    for (const char32_t character : text.toUcs4())
        bytes += character < beyond ? char(character) : '?';
    return bytes;
}

} // namespace

// Only stores the link path; no terminal or thread exists until Start.
ModemSimulator::ModemSimulator(const QString& linkPath)
    : m_LinkPath(linkPath)
{
}

ModemSimulator::~ModemSimulator()
{
    // Stop handles both a running and a never-started modem, so the destructor always closes the
    // pty and removes the link.
    Stop();
}

bool ModemSimulator::Start()
{
    // A running thread means the modem is already up, so a second Start does nothing and reports
    // success.
    if (m_Thread.joinable())
        return true;
    int pipeFds[2];
    // The wake pipe is non-blocking, so Wake never blocks and Run can drain it until read fails.
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    m_WakeRead = pipeFds[0];
    m_WakeWrite = pipeFds[1];
    {
        std::lock_guard guard(m_Lock);
        // The terminal is opened under the lock because OpenTerminal writes state that the getters
        // read.
        if (!OpenTerminal())
            return false;
        // Cleared here so that a Start after Stop runs the loop again.
        m_Stop = false;
    }
    // The thread is started only after the terminal is open, so Run always polls a valid master
    // descriptor.
    m_Thread = std::thread([this] { Run(); });
    return true;
}

void ModemSimulator::Stop()
{
    // The stop flag is set under the lock, and Wake interrupts a poll that might otherwise wait
    // without a timeout. The thread is joined before any descriptor is closed, so it never polls a
    // closed one.
    if (m_Thread.joinable()) {
        {
            std::lock_guard guard(m_Lock);
            m_Stop = true;
        }
        Wake();
        m_Thread.join();
    }
    // Cleanup runs whether or not the thread ever ran.
    std::lock_guard guard(m_Lock);
    CloseTerminal();
    if (m_WakeRead >= 0) {
        close(m_WakeRead);
        close(m_WakeWrite);
        m_WakeRead = m_WakeWrite = -1;
    }
    if (!m_LinkPath.isEmpty())
        QFile::remove(m_LinkPath);
}

QString ModemSimulator::DevicePath() const
{
    std::lock_guard guard(m_Lock);
    // Programs open the link when one was given; otherwise they open the slave's own name.
    return m_LinkPath.isEmpty() ? m_TerminalName : m_LinkPath;
}

bool ModemSimulator::OpenTerminal()
{
    // Receives the slave's device name from openpty.
    char name[256] = {};
    struct termios raw
    { };
    // The slave starts in raw mode at 19200 baud, so bytes pass unchanged and HandleBytes has a
    // starting speed to compare with.
    cfmakeraw(&raw);
    cfsetispeed(&raw, B19200);
    cfsetospeed(&raw, B19200);
    if (openpty(&m_Master, &m_Terminal, name, &raw, nullptr) != 0)
        return false;
    fcntl(m_Master, F_SETFD, FD_CLOEXEC);
    fcntl(m_Terminal, F_SETFD, FD_CLOEXEC);
    // The master is non-blocking, so Run's read never stalls and FlushDue's write reports EAGAIN
    // instead of blocking while the lock is held.
    fcntl(m_Master, F_SETFL, fcntl(m_Master, F_GETFL) | O_NONBLOCK);
    m_TerminalName = QString::fromLocal8Bit(name);
    if (!m_LinkPath.isEmpty()) {
        // Replace the link in one step, so that an opener never finds it missing.
        const QByteArray link = QFile::encodeName(m_LinkPath);
        const QByteArray temporary = link + ".new";
        // Removes a stale ".new" left by an earlier attempt, since symlink fails on an existing
        // path.
        unlink(temporary.constData());
        if (symlink(name, temporary.constData()) != 0 || rename(temporary.constData(), link.constData()) != 0)
            return false;
    }
    // Each newly opened terminal starts from the profile. A half-typed line and any pending text
    // input are forgotten.
    TakeProfile();
    m_Line.clear();
    m_InSmsText = false;
    return true;
}

void ModemSimulator::CloseTerminal()
{
    // Both ends are closed and marked -1, so a second call closes nothing twice.
    if (m_Master >= 0)
        close(m_Master);
    if (m_Terminal >= 0)
        close(m_Terminal);
    m_Master = m_Terminal = -1;
    // Queued output and a held answer belong to the closed line and are dropped with it.
    m_Output.clear();
    m_Held.reset();
}

void ModemSimulator::TakeProfile()
{
    // Copies the power-on settings; OpenTerminal, ATZ and DoRestart all start from these.
    m_Echo = m_Profile.echo;
    m_Indications = m_Profile.indications;
    m_Mode = m_Profile.textMode ? 1 : 0;
    m_CharacterSet = m_Profile.characterSet;
}

void ModemSimulator::Wake()
{
    if (m_WakeWrite >= 0) {
        const char byte = 1;
        // The result is ignored: a full pipe already holds bytes that will wake poll.
        [[maybe_unused]] auto written = write(m_WakeWrite, &byte, 1);
    }
}

void ModemSimulator::Run()
{
    // The worker owns the lock for the whole loop and gives it up only while it sleeps in poll.
    std::unique_lock guard(m_Lock);
    while (!m_Stop) {
        // Requests are carried out here so that only this thread closes and reopens descriptors.
        // The flag is cleared first, but RunOnItsThread can only see it after DoDrop notifies,
        // because the lock is held throughout.
        if (m_DropRequested) {
            m_DropRequested = false;
            DoDrop();
        }
        if (m_RestartRequested) {
            m_RestartRequested = false;
            DoRestart();
        }
        FlushDue();
        // -1 sleeps until input or a wake. Otherwise the timeout runs until the first chunk is
        // due, rounded up: 2.4 ms left is truncated to 2, plus 1 gives 3, so poll never returns
        // just short of the due time. A chunk already overdue gives 0.
        int timeout = -1;
        if (!m_Output.empty()) {
            const auto wait =
                std::chrono::duration_cast<std::chrono::milliseconds>(m_Output.front().due - Clock::now());
            timeout = std::max<int>(0, int(wait.count()) + 1);
        }
        pollfd fds[2] = {{m_Master, POLLIN, 0}, {m_WakeRead, POLLIN, 0}};
        // While poll sleeps, setters, getters and waiters on other threads can take the lock.
        guard.unlock();
        const int ready = poll(fds, 2, timeout);
        guard.lock();
        // An interrupted poll just goes round the loop again; any other poll error ends the
        // thread.
        if (ready < 0 && errno != EINTR)
            break;
        if (fds[1].revents & POLLIN) {
            char drain[64];
            // Drains every wake byte, so the next poll does not return at once for an old wake.
            while (read(m_WakeRead, drain, sizeof drain) > 0) { }
        }
        if (fds[0].revents & POLLIN) {
            char buffer[4096];
            // A read of zero or an error is ignored; the next poll tries again.
            const ssize_t size = read(m_Master, buffer, sizeof buffer);
            if (size > 0)
                HandleBytes(buffer, int(size));
        }
    }
}

void ModemSimulator::HandleBytes(const char* data, int size)
{
    // Records the speed only when it changes: 19200, 19200, 115200 gives [19200, 115200].
    const int speed = PtyLineSpeed(m_Terminal);
    if (m_Speeds.empty() || m_Speeds.back() != speed)
        m_Speeds.push_back(speed);
    // A modem at another speed sees only noise and answers nothing.
    if (m_AnswerRate != 0 && speed != m_AnswerRate) {
        // Unheard bytes are collected up to CR and then noted as unanswered, so an unheard read or
        // delete counts as possibly lost. They go into neither m_Received nor m_Commands.
        for (int i = 0; i < size; ++i) {
            if (data[i] != '\r') {
                m_UnheardLine += data[i];
                continue;
            }
            NoteUnanswered(m_UnheardLine.trimmed().toUpper());
            m_UnheardLine.clear();
        }
        m_Changed.notify_all();
        return;
    }
    // m_Received keeps only bytes the modem heard at its answering speed.
    m_Received.append(data, size);
    for (int i = 0; i < size; ++i) {
        const char c = data[i];
        // After a "> " prompt, 0x1A sends the text, Esc cancels it with OK, and every other byte
        // is part of the text.
        if (m_InSmsText) {
            if (c == 0x1a) {
                m_InSmsText = false;
                // The message is recorded as sent before its answer is decided. The answer is
                // either +CMGS with the next reference and OK, or the configured refusal alone,
                // delayed by m_SendResultDelay on top of the reply delay.
                m_Sent.push_back({m_SmsNumber, m_SmsText});
                const QByteArray answer = m_SendRefusal.isEmpty()
                    ? Line("+CMGS: " + QByteArray::number(++m_Reference)) + Ok()
                    : Line(m_SendRefusal);
                Schedule({answer}, false, m_SendResultDelay);
            } else if (c == 0x1b) {
                m_InSmsText = false;
                Schedule({Ok()}, false);
            } else {
                m_SmsText += c;
                if (m_Echo)
                    ScheduleNow(QByteArray(1, c));
                // Each line of the text gets a prompt of its own.
                if (c == '\r')
                    Schedule({"\r\n> "}, false);
            }
            continue;
        }
        // Echo follows m_Echo as each byte arrives. ATE0 only takes effect at the CR that ends its
        // line, so that line, CR included, is still echoed.
        if (m_Echo && !Quiet())
            ScheduleNow(QByteArray(1, c));
        // CR ends a command and LF is dropped, so both CR and CR LF line ends work.
        if (c == '\r') {
            const QByteArray line = m_Line;
            m_Line.clear();
            HandleCommand(line);
        } else if (c != '\n') {
            m_Line += c;
        }
    }
    m_Changed.notify_all();
}

void ModemSimulator::HandleCommand(const QByteArray& rawLine)
{
    QByteArray line = rawLine.trimmed();
    // A command line starts at its "AT": what came before it (an Esc that
    // ends no prompt, noise) is ignored.
    const qsizetype start = line.toUpper().indexOf("AT");
    // "\x1bAT+CMGL" becomes "AT+CMGL". With no "AT", start is -1 and the line stays as it was,
    // which Answer then refuses with ERROR.
    if (start > 0)
        line = line.mid(start);
    if (line.isEmpty())
        return;
    m_Commands.push_back(line);
    // During boot the line is recorded but gets no answer, and a read or delete in it is noted as
    // possibly lost.
    if (Booting()) {
        NoteUnanswered(line.toUpper());
        return;
    }
    // Every line that reaches this point counts down a held answer, even a silent one; the line
    // that takes the count to zero releases it.
    const bool releases = m_Held && --m_Held->linesLeft == 0;
    // Snapshots of the queue's length and end, so the code can tell which chunks this line added
    // and where they would otherwise go.
    const std::size_t from = m_Output.size();
    const Clock::time_point lastDue = m_LastDue;
    const Clock::time_point arrival = Clock::now();
    // A silent modem schedules nothing and notes the line as unanswered.
    Fault fault = Fault::Silent;
    if (!m_Silent)
        fault = CarryOut(line);
    else
        NoteUnanswered(line.toUpper());
    // A restart empties what was to go out.
    const std::size_t answer = m_Output.size() > from ? m_Output.size() - from : 0;
    std::size_t first = from;
    // A restart as the line came lost the held answer with the rest.
    if (releases && m_Held) {
        // With BeforeAnswer, the held chunks go in front of this line's answer, so the line's own
        // first chunk comes after them.
        if (m_Held->release == Release::BeforeAnswer)
            first = from + m_Held->chunks.size();
        ReleaseHeldAnswer(from, lastDue);
    }
    // An answer goes out at the modem's pace and behind every one before it
    // (a late one, a held one with its stray result, a paused text): one
    // that starts that late is a late one.
    const bool carriedOut = fault == Fault::None || fault == Fault::Late;
    if (carriedOut && answer > 0 && m_SlowAnswer > 0
        && m_Output[first].due - arrival >= std::chrono::milliseconds(m_SlowAnswer))
        NoteFault(line.toUpper(), Fault::Late);
}

ModemSimulator::Fault ModemSimulator::CarryOut(const QByteArray& line)
{
    const QByteArray upper = line.toUpper();
    Fault fault = Fault::None;
    int faultDelay = 0;
    QByteArray refusal = Error();
    // Every matching entry counts as used, but the last match in the list decides the fault. A
    // count of 0 or less never runs out; a count of 2 lasts two lines, after which the entry is
    // set to None and erased below.
    for (FaultEntry& entry : m_Faults) {
        if (!upper.startsWith(entry.prefix))
            continue;
        fault = entry.kind;
        faultDelay = entry.delayMs;
        refusal = Line(entry.refusal);
        if (entry.timesLeft > 0 && --entry.timesLeft == 0)
            entry.kind = Fault::None;
    }
    std::erase_if(m_Faults, [](const FaultEntry& entry) { return entry.kind == Fault::None; });
    // The delete refusal applies only when no configured fault matched. Its count behaves like a
    // fault's: 0 refuses every time.
    if (fault == Fault::None && upper.startsWith("AT+CMGD=") && !m_DeleteRefusal.isEmpty()) {
        fault = Fault::Error;
        refusal = Line(m_DeleteRefusal);
        if (m_DeleteRefusalsLeft > 0 && --m_DeleteRefusalsLeft == 0)
            m_DeleteRefusal.clear();
    }
    // A modem's own way with the question of its set, where no fault is told.
    if (fault == Fault::None && upper == "AT+CSCS?" && m_SetQuestion != SetQuestion::Answered) {
        fault = m_SetQuestion == SetQuestion::Silent ? Fault::Silent : Fault::Late;
        faultDelay = m_SetQuestionDelay;
    }
    // A line lost to a restart is not carried out: the hold waits for the next.
    const bool holds = fault != Fault::Restart && !m_Held && m_HoldRequest && upper.startsWith(m_HoldRequest->prefix);
    // To a program a held answer is a late one.
    NoteFault(upper, holds && fault == Fault::None ? Fault::Late : fault);
    if (fault == Fault::Restart) {
        DoRestart();
        return fault;
    }
    // Marks where this answer's chunks start, so that a hold can move exactly those chunks.
    const std::size_t from = m_Output.size();
    const Clock::time_point lastDue = m_LastDue;
    ScheduleAnswer(line, fault, faultDelay, refusal);
    if (holds)
        HoldAnswerScheduledSince(from, lastDue);
    return fault;
}

void ModemSimulator::ScheduleAnswer(const QByteArray& line, Fault fault, int faultDelay, const QByteArray& refusal)
{
    // A silent fault schedules nothing at all.
    if (fault == Fault::Silent)
        return;
    // A refusal is a single chunk, so only Before lines reach it; After lines need at least two
    // chunks.
    if (fault == Fault::Error) {
        std::vector<QByteArray> refused{refusal};
        AddUnsolicited(refused, false);
        Schedule(std::move(refused), false);
        return;
    }
    if (fault == Fault::ErrorThenOk) {
        // A modem that refused the command, then let a stray result through.
        Schedule({refusal}, false);
        Schedule({Ok()}, false, faultDelay);
        return;
    }
    // Reset before each answer, because ReadSlot sets these only for the answer it builds.
    m_AnswerPause = 0;
    m_AnswerHoldsText = false;
    std::vector<QByteArray> answer = Answer(line);
    AddUnsolicited(answer, m_AnswerHoldsText);
    // Only a fault-free answer is spaced out: the first chunk has no pause and each later chunk
    // one pause more. With a pause of 200, the header goes at d, a text line at d+200 and OK at
    // d+400. Any other fault sends the answer as one block.
    if (m_AnswerPause > 0 && fault == Fault::None) {
        std::vector<std::pair<QByteArray, int>> spaced;
        for (QByteArray& chunk : answer)
            spaced.emplace_back(std::move(chunk), spaced.empty() ? 0 : m_AnswerPause);
        ScheduleSpaced(std::move(spaced));
    } else {
        // Drop sends at most the first chunk and then drops the line. Late adds faultDelay to the
        // due time.
        Schedule(std::move(answer), fault == Fault::Drop, fault == Fault::Late ? faultDelay : 0);
    }
    // A one-shot announcement: the index is cleared even when indications are off, so it never
    // fires for a later command.
    if (m_AnnounceAfterIndex > 0 && line.toUpper().startsWith(m_AnnounceAfterPrefix)) {
        if (m_Indications)
            Schedule({Line("+CMTI: \"SM\"," + QByteArray::number(m_AnnounceAfterIndex))}, false);
        m_AnnounceAfterIndex = 0;
    }
}

void ModemSimulator::HoldAnswerScheduledSince(std::size_t from, Clock::time_point lastDue)
{
    // The chunks from position from onward are the ones the current answer added.
    const auto first = m_Output.begin() + std::ptrdiff_t(from);
    HeldAnswer held{{std::make_move_iterator(first), std::make_move_iterator(m_Output.end())},
                    m_HoldRequest->laterLines,
                    m_HoldRequest->release};
    m_Output.erase(first, m_Output.end());
    // What follows goes out as if the held answer had never been scheduled.
    m_LastDue = lastDue;
    m_Held = std::move(held);
    m_HoldRequest.reset();
}

void ModemSimulator::ReleaseHeldAnswer(std::size_t from, Clock::time_point lastDue)
{
    // Takes the held answer out first, so m_Held is empty even if nothing follows.
    HeldAnswer held = std::move(*m_Held);
    m_Held.reset();
    const auto first = m_Output.begin() + std::ptrdiff_t(from);
    // The chunks the releasing line added are pulled out and re-queued, in order, together with
    // the held ones.
    std::vector<Output> later{std::make_move_iterator(first), std::make_move_iterator(m_Output.end())};
    m_Output.erase(first, m_Output.end());
    m_LastDue = lastDue;
    if (!held.chunks.empty()) {
        // Right against the later answer, at its pace; when it has none, as
        // an answer of its own would go now. The chunks keep their spacing.
        Clock::time_point at = Clock::now() + std::chrono::milliseconds(m_ReplyDelay);
        if (!later.empty())
            at = held.release == Release::BeforeAnswer ? later.front().due : later.back().due;
        const auto shift = at - held.chunks.front().due;
        for (Output& chunk : held.chunks)
            chunk.due += shift;
    }
    std::vector<Output>* parts[] = {&later, &held.chunks};
    if (held.release == Release::BeforeAnswer)
        std::swap(parts[0], parts[1]);
    for (std::vector<Output>* part : parts) {
        for (Output& chunk : *part) {
            // Each chunk is pushed no earlier than the one before it, so the queue stays ordered
            // by due time and FlushDue can always pop from the front.
            chunk.due = std::max(chunk.due, m_LastDue);
            m_LastDue = chunk.due;
            m_Output.push_back(std::move(chunk));
        }
    }
}

bool ModemSimulator::Booting() const
{
    // True until the boot time that DoRestart sets has passed.
    return Clock::now() < m_SilentUntil;
}

std::vector<QByteArray> ModemSimulator::Answer(const QByteArray& line)
{
    const QByteArray upper = line.toUpper();
    if (!upper.startsWith("AT"))
        return {Error()};
    // The command is matched upper-cased, but the argument is taken from the line as typed, after
    // its first '='. With no '=', indexOf gives -1 and the argument is the whole line. For
    // example, "AT+CMGR=3" gives command "+CMGR=3" and argument "3".
    const QByteArray command = upper.mid(2);
    const QByteArray argument = line.mid(line.indexOf('=') + 1);

    if (command.isEmpty())
        return {Ok()};
    if (command == "Z") {
        TakeProfile();
        return {Ok()};
    }
    // A rate that is not a positive number gives ERROR. The answer rate changes only while speed
    // checking is on; at 0 every speed stays accepted.
    if (command.startsWith("+IPR=")) {
        const int rate = argument.toInt();
        if (rate <= 0)
            return {Error()};
        // The answer still goes out at the old speed; the next command must
        // come at the new one.
        if (m_AnswerRate != 0)
            m_AnswerRate = rate;
        return {Ok()};
    }
    if (command.startsWith("+CMGF=")) {
        const int mode = argument.toInt();
        // After trimming, only "0" or "1" is accepted; "2" or an empty argument gives ERROR.
        if (argument.trimmed() != "0" && argument.trimmed() != "1")
            return {Error()};
        m_Mode = mode;
        return {Ok()};
    }
    if (command == "+CMGF?")
        return {Line("+CMGF: " + QByteArray::number(m_Mode)) + Ok()};
    if (command == "+CSCS=?")
        return {Line("+CSCS: (\"GSM\",\"IRA\",\"8859-1\")") + Ok()};
    if (command == "+CSCS?")
        return {Line("+CSCS: \"" + CharacterSetName(m_CharacterSet) + '"') + Ok()};
    if (command.startsWith("+CSCS=")) {
        // A string parameter comes in double quotes.
        const QByteArray value = argument.trimmed();
        // The name must be quoted: AT+CSCS="ira" selects IRA, while AT+CSCS=GSM without quotes
        // gives ERROR.
        const std::optional<CharacterSet> set = value.size() >= 2 && value.startsWith('"') && value.endsWith('"')
            ? CharacterSetNamed(value.mid(1, value.size() - 2))
            : std::nullopt;
        if (!set)
            return {Error()};
        m_CharacterSet = *set;
        return {Ok()};
    }
    if (command.startsWith("+CNMI=")) {
        // <mode>,<mt>,...: mt 1 announces each stored message, 0 none; a
        // value left out stays as it was.
        const QList<QByteArray> values = argument.split(',');
        // "2,1,0,0,0" turns indications on and "2,0" turns them off; "2,,0" and plain "2" leave
        // them unchanged.
        if (values.size() > 1 && !values[1].trimmed().isEmpty())
            m_Indications = values[1].trimmed().toInt() == 1;
        return {Ok()};
    }
    // Accepted and otherwise ignored.
    if (command.startsWith("+CSMP=") || command.startsWith("^SSMSS="))
        return {Ok()};
    if (command.startsWith("+CPMS=")) {
        const QByteArray used = QByteArray::number(int(m_Slots.size()));
        // All three memories report the slot count against a fixed 30: with three slots the line
        // is "+CPMS: 3,30,3,30,3,30".
        return {Line("+CPMS: " + used + ",30," + used + ",30," + used + ",30") + Ok()};
    }
    if (command == "+CSQ")
        return {Line("+CSQ: " + QByteArray::number(m_Rssi) + "," + QByteArray::number(m_Ber)), Ok()};
    if (command.startsWith("+CMGS=")) {
        // In PDU mode the argument is the PDU's length, never a number.
        if (m_Mode == 0 && argument.trimmed().startsWith('"'))
            return {Line("+CMS ERROR: 304")};
        // A refusal count of 0 or less refuses every time. A refused prompt never enters text
        // input.
        if (!m_PromptRefusal.isEmpty()) {
            const QByteArray refusal = m_PromptRefusal;
            if (m_PromptRefusalsLeft > 0 && --m_PromptRefusalsLeft == 0)
                m_PromptRefusal.clear();
            return {Line(refusal)};
        }
        m_InSmsText = true;
        m_SmsNumber = Unquoted(argument);
        m_SmsText.clear();
        // The prompt has no final result. Bytes from here on are SMS text until 0x1A or Esc.
        return {"\r\n> "};
    }
    // An argument that is not a number reads as index 0.
    if (command.startsWith("+CMGR="))
        return ReadSlot(argument.toInt());
    if (command.startsWith("+CMGD=")) {
        const QList<QByteArray> parts = argument.split(',');
        // Delete flag 4 empties every slot and its history. Otherwise only the first field's slot
        // goes, so "3,0" deletes slot 3. Deleting an empty slot still answers OK.
        if (parts.size() > 1 && parts[1].trimmed().toInt() == 4) {
            m_Slots.clear();
            m_History.clear();
        } else {
            m_Slots.erase(parts[0].toInt());
            m_History.erase(parts[0].toInt());
        }
        return {Ok()};
    }
    if (command.startsWith("+CMGL"))
        return ListSlots(command.contains('=') ? argument.trimmed() : QByteArray());
    // The basic commands of the initialisation string: only echo matters here.
    if (!command.startsWith('+') && !command.startsWith('^')) {
        // Only the first 'E' counts: "E0V1" turns echo off, "E1" turns it on, and a trailing "E"
        // leaves it unchanged. Every other basic command is accepted; an unknown extended command
        // gets ERROR.
        const int echo = command.indexOf('E');
        if (echo >= 0 && echo + 1 < command.size())
            m_Echo = command[echo + 1] != '0';
        return {Ok()};
    }
    return {Error()};
}

// The slot a read or delete names, for the record of what became of it.
void ModemSimulator::NoteFault(const QByteArray& command, Fault fault)
{
    // Only reads and deletes of slots that are still stored are tracked; the index is the first
    // field, so "AT+CMGD=5,0" gives 5.
    const bool deletes = command.startsWith("AT+CMGD=");
    if (!deletes && !command.startsWith("AT+CMGR="))
        return;
    const int index = command.mid(command.indexOf('=') + 1).split(',').first().trimmed().toInt();
    if (m_Slots.count(index) == 0)
        return;
    SlotHistory& history = m_History[index];
    const bool carriedOut = fault == Fault::None || fault == Fault::Late || fault == Fault::Drop;
    if (deletes) {
        // A delete the modem refused, ignored or lost to a restart leaves the program unsure
        // whether the slot was deleted.
        history.deleteUnknown = history.deleteUnknown || !carriedOut;
        return;
    }
    // A restart as the read arrives looks to a program like one right after
    // the read was carried out: it may have marked the message read.
    const bool mayBeRead = carriedOut || fault == Fault::Restart;
    // An answer that goes out late only by the modem's pace or by what is
    // queued ahead of it is noted once it is scheduled (HandleCommand).
    const bool slow = fault == Fault::Late || fault == Fault::Drop || fault == Fault::Restart;
    // A read that may have happened, but whose answer was late or lost while a delete was in
    // doubt, makes the message uncertain.
    if (mayBeRead && slow && history.deleteUnknown)
        MarkUncertain(index);
}

// A line the modem took no notice of, which a program cannot tell from one
// it carried out and lost the answer of with a restart right after.
void ModemSimulator::NoteUnanswered(const QByteArray& command)
{
    // Text before "AT" is cut off; with no "AT", indexOf gives -1 and the whole line is used.
    // Restart stands for "perhaps carried out, answer lost".
    NoteFault(command.mid(qMax<qsizetype>(0, command.indexOf("AT"))), Fault::Restart);
}

// Each time: a program that stored the message again deletes it again.
void ModemSimulator::MarkUncertain(int index)
{
    // Only received messages can become uncertain. Clearing the flag means another doubtful delete
    // is needed before the message is added again, and each addition is a fresh copy.
    if (m_Slots.count(index) == 0 || m_Slots[index].kind != StoredMessage::Kind::Received)
        return;
    m_History[index].deleteUnknown = false;
    m_Uncertain.push_back(m_Slots[index]);
}

QByteArray ModemSimulator::HeaderFields(const StoredMessage& message) const
{
    const auto name = m_Phonebook.find(message.sender);
    // Without a phonebook name the alpha field is left empty: "+49123" gives
    // "\"+49123\",,\"<timestamp>\"".
    const QByteArray alpha =
        name == m_Phonebook.end() ? QByteArray() : '"' + InCharacterSet(name->second, m_CharacterSet) + '"';
    return '"' + InCharacterSet(message.sender, m_CharacterSet) + "\"," + alpha + ",\"" + message.timestamp + '"';
}

// Received and stored messages show their text after the header; a status
// report shows its first octet (a status report, no more to come), the
// reference of the message it reports on, the recipient and its type, the
// time the service centre took it, the time it was delivered and the status.
QByteArray ModemSimulator::TextForm(const StoredMessage& message, const QByteArray& status) const
{
    using Kind = StoredMessage::Kind;
    const QByteArray recipient = InCharacterSet(message.sender, m_CharacterSet);
    if (message.kind == Kind::StatusReport)
        return '"' + status + "\",6,42,\"" + recipient + "\",145,\"" + message.timestamp + "\",\"" + message.timestamp
            + "\",0\r\n";
    if (message.kind == Kind::StoredUnsent) {
        // A stored unsent message with no recipient shows an empty field: "STO UNSENT",,
        const QByteArray quoted = message.sender.isEmpty() ? QByteArray() : '"' + recipient + '"';
        return "\"STO UNSENT\"," + quoted + ",\r\n" + ShownText(message, m_CharacterSet, m_HeaderTextShown) + "\r\n";
    }
    return '"' + status + "\"," + HeaderFields(message) + "\r\n" + ShownText(message, m_CharacterSet, m_HeaderTextShown)
        + "\r\n";
}

std::vector<QByteArray> ModemSimulator::ReadSlot(int index)
{
    const auto found = m_Slots.find(index);
    // An empty slot gets only the configured line, with no final OK.
    if (found == m_Slots.end())
        return {Line(m_EmptySlotAnswer)};
    StoredMessage& message = found->second;
    const QByteArray status = message.status;
    // The header shows the status from before this read, while the slot is marked as read from now
    // on.
    if (message.status == "REC UNREAD")
        message.status = "REC READ";
    if (m_Mode == 1 && message.kind != StoredMessage::Kind::Received) {
        // Only a stored unsent message carries text, which keeps After unsolicited lines out of
        // it; a status report has none.
        m_AnswerHoldsText = message.kind == StoredMessage::Kind::StoredUnsent;
        return {"\r\n+CMGR: " + TextForm(message, status), Ok()};
    }
    if (m_Mode == 1) {
        m_AnswerHoldsText = true;
        const QByteArray header = "+CMGR: \"" + status + "\"," + HeaderFields(message);
        // No value means the text is never lost. A positive count loses the text on that many
        // reads, and 0 loses it on every read.
        if (m_LostTextLeft) {
            if (*m_LostTextLeft > 0 && --*m_LostTextLeft == 0)
                m_LostTextLeft.reset();
            // The text and the line end after it never arrived; the program
            // still sees the status in the header.
            return {Line(header), Ok()};
        }
        const QByteArray shown = ShownText(message, m_CharacterSet, m_HeaderTextShown);
        // Unless DataLine is set, an empty text has no data line. BlankLine sends "\r\nOK\r\n",
        // which leaves a blank line; the other form sends "OK\r\n" straight after the header's CR
        // LF. DataLine falls through and sends a bare "\r\n" as the text.
        if (shown.isEmpty() && m_EmptyText != EmptyText::DataLine)
            return {Line(header), m_EmptyText == EmptyText::BlankLine ? Ok() : QByteArray("OK\r\n")};
        QByteArray text = shown + "\r\n";
        if (m_ReadPause <= 0)
            return {Line(header), text, Ok()};
        // Each line of the text goes out on its own, the pause after it.
        std::vector<QByteArray> chunks{Line(header)};
        // Cuts after each CR, together with an LF that follows it: "ab\r\ncd\r\n" gives "ab\r\n"
        // and "cd\r\n".
        for (qsizetype end = text.indexOf('\r'); end >= 0; end = text.indexOf('\r')) {
            qsizetype next = end + 1;
            if (next < text.size() && text[next] == '\n')
                ++next;
            chunks.push_back(text.left(next));
            text.remove(0, next);
        }
        if (!text.isEmpty())
            chunks.push_back(text);
        chunks.push_back(Ok());
        // ScheduleAnswer reads this to space out the chunks.
        m_AnswerPause = m_ReadPause;
        return chunks;
    }
    const QByteArray pdu = PduOf(message);
    // The first octet gives the length of the service-centre part. "07" means 7 octets plus the
    // length octet itself, 8 in all, so an 80-digit (40-octet) PDU reports a length of 32.
    const int serviceCentre = pdu.left(2).toInt(nullptr, 16) + 1;
    const int length = pdu.size() / 2 - serviceCentre;
    const QByteArray header = "+CMGR: " + PduStatus(message, status) + ",," + QByteArray::number(length);
    return {Line(header), pdu + "\r\n", Ok()};
}

std::vector<QByteArray> ModemSimulator::ListSlots(const QByteArray& argument)
{
    // Text mode takes the string status, PDU mode the number.
    const bool text = m_Mode == 1;
    // Text mode needs "ALL" in quotes, in any case; PDU mode needs exactly "4". Anything else
    // gives ERROR.
    if (text ? argument.toUpper() != "\"ALL\"" : argument != "4")
        return {Error()};
    // As 3GPP TS 27.005 lays a listing out: each entry right after the line
    // end of the one before, with no blank line between them.
    std::vector<QByteArray> chunks;
    for (auto& [index, message] : m_Slots) {
        // Only the first entry starts with CR LF; every entry ends with one, so the next follows
        // directly.
        QByteArray entry = chunks.empty() ? "\r\n+CMGL: " : "+CMGL: ";
        if (text) {
            entry += QByteArray::number(index) + "," + TextForm(message, message.status);
        } else {
            // Listing in PDU mode uses up one of the slot's listing-fault count.
            entry += QByteArray::number(index) + "," + PduStatus(message, message.status) + ",," + ListedPdu(message);
        }
        chunks.push_back(entry);
    }
    chunks.push_back(Ok());
    return chunks;
}

// The length and the PDU line of a PDU listing's entry, as its listing
// fault, while it lasts, spoils them.
QByteArray ModemSimulator::ListedPdu(StoredMessage& message) const
{
    using ListingFault = StoredMessage::ListingFault;
    QByteArray pdu = PduOf(message);
    int length = int(pdu.size() / 2) - (pdu.left(2).toInt(nullptr, 16) + 1);
    switch (message.listingFault) {
    case ListingFault::WrongLength:
        // The stated length is 4 octets more than the PDU holds.
        length += 4;
        break;
    case ListingFault::EmptyPdu:
        length = 0;
        pdu = "00";
        break;
    case ListingFault::CutPdu:
        // Half its digits, whole octets.
        pdu = pdu.left(pdu.size() / 4 * 2);
        break;
    case ListingFault::None:
        break;
    }
    // A count of 0 or less keeps the fault for every listing.
    if (message.listingFaultTimes > 0 && --message.listingFaultTimes == 0)
        message.listingFault = ListingFault::None;
    return QByteArray::number(length) + "\r\n" + pdu + "\r\n";
}

namespace {

// Whether text mode shows the message's text as characters of the set; what
// a modem cannot show so it shows as hex.
bool ShownAsCharacters(const ModemSimulator::StoredMessage& message, bool headerTextShown)
{
    // Characters are shown for GSM-7 text without a header, or with one when header text is shown,
    // and for any message that has its own PDU; every other message is shown as upper-case hex of
    // its user data.
    return (message.coding == ModemSimulator::StoredMessage::Coding::Gsm7
            && (!message.userDataHeader || headerTextShown))
        || !message.pdu.isEmpty();
}

} // namespace

QByteArray ModemSimulator::ShownText(const StoredMessage& message, CharacterSet set, bool headerTextShown)
{
    if (ShownAsCharacters(message, headerTextShown))
        return InCharacterSet(message.text, set);
    return UserDataOctets(message).toHex().toUpper();
}

QString ModemSimulator::ReadText(const StoredMessage& message, CharacterSet set, bool headerTextShown)
{
    // In the GSM set the original UTF-8 text is returned, not the septet bytes; in every other
    // case the shown bytes are read as Latin-1.
    if (set == CharacterSet::Gsm && ShownAsCharacters(message, headerTextShown))
        return QString::fromUtf8(message.text);
    return QString::fromLatin1(ShownText(message, set, headerTextShown));
}

QString ModemSimulator::ReadAsLatin1(const StoredMessage& message, CharacterSet set, bool headerTextShown)
{
    const QByteArray shown = ShownText(message, set, headerTextShown);
    // Stops at the first zero byte. '@' is septet 0, so "a@b" in the GSM set reads as "a".
    const qsizetype zero = shown.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? shown : shown.left(zero));
}

QByteArray ModemSimulator::PduOf(const StoredMessage& message) const
{
    // A message's own PDU is used unchanged; otherwise one is built according to its kind.
    if (!message.pdu.isEmpty())
        return message.pdu;
    switch (message.kind) {
    case StoredMessage::Kind::StatusReport:
        return BuildStatusReportPdu(message.sender, message.timestamp);
    case StoredMessage::Kind::StoredUnsent:
        return BuildSubmitPdu(message);
    case StoredMessage::Kind::Received:
        break;
    }
    return BuildDeliverPdu(message);
}

// The status as PDU mode gives it: 0 received unread, 1 received read,
// 2 stored unsent.
QByteArray ModemSimulator::PduStatus(const StoredMessage& message, const QByteArray& status)
{
    if (message.kind == StoredMessage::Kind::StoredUnsent)
        return "2";
    // Any status other than "REC UNREAD" counts as read.
    return status == "REC UNREAD" ? "0" : "1";
}

void ModemSimulator::AddUnsolicited(std::vector<QByteArray>& chunks, bool holdsText)
{
    for (auto entry = m_Unsolicited.begin(); entry != m_Unsolicited.end();) {
        const QByteArray line = Line(entry->second.line);
        // A Before line is put in front of the first chunk, or becomes the only chunk of an empty
        // answer.
        if (entry->first == Placement::Before) {
            if (chunks.empty())
                chunks.push_back(line);
            else
                chunks.front().prepend(line);
        } else if (!holdsText && chunks.size() > 1) {
            // An After line goes between every pair of chunks: [A,B,C] becomes [A,L,B,L,C].
            // Inserting from the back keeps the earlier positions valid.
            for (std::size_t at = chunks.size() - 1; at > 0; --at)
                chunks.insert(chunks.begin() + std::ptrdiff_t(at), line);
        }
        UnsolicitedEntry& left = entry->second;
        // A use is counted even when nothing was inserted; a count of 0 or less never runs out.
        if (left.timesLeft > 0 && --left.timesLeft == 0)
            entry = m_Unsolicited.erase(entry);
        else
            ++entry;
    }
}

void ModemSimulator::Schedule(std::vector<QByteArray> chunks, bool dropAfterFirst, int extraDelay)
{
    // Never due before the last queued chunk, so answers go out in the order they were scheduled.
    // Every chunk of one call shares a single due time.
    auto due = std::max(Clock::now() + std::chrono::milliseconds(m_ReplyDelay + extraDelay), m_LastDue);
    if (dropAfterFirst) {
        // A single-chunk answer sends nothing before the drop; a longer one sends only its first
        // chunk.
        if (chunks.size() > 1)
            m_Output.push_back({due, chunks.front(), false});
        m_Output.push_back({due, {}, true});
        m_LastDue = due;
        return;
    }
    for (QByteArray& chunk : chunks)
        m_Output.push_back({due, std::move(chunk), false});
    m_LastDue = due;
}

void ModemSimulator::ScheduleSpaced(std::vector<std::pair<QByteArray, int>> chunks)
{
    auto due = std::max(Clock::now() + std::chrono::milliseconds(m_ReplyDelay), m_LastDue);
    for (auto& [bytes, pause] : chunks) {
        // Pauses add up: each chunk is due one pause after the one before it.
        due += std::chrono::milliseconds(pause);
        m_Output.push_back({due, std::move(bytes), false});
    }
    m_LastDue = due;
}

void ModemSimulator::ScheduleNow(const QByteArray& bytes)
{
    // Echo and unsolicited lines keep their place behind pending answers.
    const auto due = std::max(Clock::now(), m_LastDue);
    m_Output.push_back({due, bytes, false});
    m_LastDue = due;
}

void ModemSimulator::FlushDue()
{
    const auto now = Clock::now();
    // Due chunks are written in queue order. A drop marker ends the flush, and DoDrop then clears
    // whatever remains.
    while (!m_Output.empty() && m_Output.front().due <= now) {
        Output output = std::move(m_Output.front());
        m_Output.pop_front();
        if (output.drop) {
            DoDrop();
            return;
        }
        const char* data = output.bytes.constData();
        qsizetype left = output.bytes.size();
        while (left > 0) {
            const ssize_t written = write(m_Master, data, size_t(left));
            if (written <= 0) {
                // When the master is full, waits up to 100 ms for room, still holding the lock,
                // and retries; any other write error abandons the rest of the chunk.
                if (errno == EAGAIN) {
                    pollfd out{m_Master, POLLOUT, 0};
                    poll(&out, 1, 100);
                    continue;
                }
                break;
            }
            data += written;
            left -= written;
        }
    }
}

void ModemSimulator::LoseAnswersInFlight()
{
    // A delete or a read on its way may have lost its answer, the read
    // carried out all the same.
    for (const auto& [index, message] : m_Slots) {
        if (message.status != "REC READ")
            continue;
        SlotHistory& history = m_History[index];
        // A read message that was already in doubt becomes uncertain; then every read message is
        // put in doubt, as its delete may have been lost.
        if (history.deleteUnknown)
            MarkUncertain(index);
        history.deleteUnknown = true;
    }
}

void ModemSimulator::DoDrop()
{
    LoseAnswersInFlight();
    // The pty is reopened, and the link is replaced to point at the new slave, so a program has to
    // reopen it.
    CloseTerminal();
    ++m_Drops;
    // Records how many commands had arrived when the line dropped, which CommandsAtLastRestart
    // reports.
    m_CommandsAtRestart = int(m_Commands.size());
    OpenTerminal();
    m_Changed.notify_all();
}

void ModemSimulator::DoRestart()
{
    // What was due has gone out (an echo goes out as its byte arrives); the
    // rest dies with the modem.
    FlushDue();
    // A loss is recorded only if something was in flight: queued output, a held answer or a
    // half-typed line.
    if (!m_Output.empty() || m_Held || !m_Line.isEmpty())
        LoseAnswersInFlight();
    m_Output.clear();
    m_Held.reset();
    m_Line.clear();
    m_InSmsText = false;
    m_SmsText.clear();
    TakeProfile();
    // A profile speed of 0 keeps the current answer rate.
    if (m_Profile.lineSpeed != 0)
        m_AnswerRate = m_Profile.lineSpeed;
    // Nothing goes out before the modem is up, its start-up line first.
    m_SilentUntil = Clock::now() + std::chrono::milliseconds(m_Profile.silentMs);
    // Everything queued from here on, echo included, waits until boot ends, with ^SYSSTART first.
    m_LastDue = m_SilentUntil;
    if (m_Profile.startUpLine && !m_Silent)
        ScheduleNow(Line("^SYSSTART"));
    ++m_Restarts;
    m_CommandsAtRestart = int(m_Commands.size());
    m_Changed.notify_all();
}

void ModemSimulator::SetAnswerRate(int baud)
{
    std::lock_guard guard(m_Lock);
    m_AnswerRate = baud;
}

void ModemSimulator::SetReplyDelay(int milliseconds)
{
    std::lock_guard guard(m_Lock);
    m_ReplyDelay = milliseconds;
}

void ModemSimulator::SetSendResult(int delayMs, const QByteArray& refusal)
{
    std::lock_guard guard(m_Lock);
    m_SendResultDelay = delayMs;
    m_SendRefusal = refusal;
}

void ModemSimulator::SetSilent(bool silent)
{
    std::lock_guard guard(m_Lock);
    m_Silent = silent;
}

void ModemSimulator::SetFault(const QByteArray& prefix, Fault fault, int delayMs, int times, const QByteArray& refusal)
{
    std::lock_guard guard(m_Lock);
    const QByteArray key = prefix.toUpper();
    // A new fault replaces any fault with the same upper-cased prefix; None only removes it.
    // faultDelay is used by Late, by ErrorThenOk and by the set question.
    std::erase_if(m_Faults, [&](const FaultEntry& entry) { return entry.prefix == key; });
    if (fault != Fault::None)
        m_Faults.push_back({key, fault, delayMs, times, refusal});
}

bool ModemSimulator::SetListingFault(int index, StoredMessage::ListingFault fault, int times)
{
    std::lock_guard guard(m_Lock);
    const auto found = m_Slots.find(index);
    if (found == m_Slots.end())
        return false;
    found->second.listingFault = fault;
    found->second.listingFaultTimes = times;
    return true;
}

void ModemSimulator::SetLostText(int times)
{
    std::lock_guard guard(m_Lock);
    // A negative count turns lost text off, 0 loses the text on every read, and n loses it on the
    // next n reads.
    m_LostTextLeft = times < 0 ? std::nullopt : std::optional<int>(times);
}

void ModemSimulator::SetCharacterSet(CharacterSet set)
{
    std::lock_guard guard(m_Lock);
    m_CharacterSet = set;
}

void ModemSimulator::SetCharacterSetQuestion(SetQuestion answer, int delayMs)
{
    std::lock_guard guard(m_Lock);
    m_SetQuestion = answer;
    m_SetQuestionDelay = delayMs;
}

void ModemSimulator::SetEmptyText(EmptyText form)
{
    std::lock_guard guard(m_Lock);
    m_EmptyText = form;
}

void ModemSimulator::SetHeaderTextShown(bool shown)
{
    std::lock_guard guard(m_Lock);
    m_HeaderTextShown = shown;
}

ModemSimulator::CharacterSet ModemSimulator::CurrentCharacterSet() const
{
    std::lock_guard guard(m_Lock);
    return m_CharacterSet;
}

void ModemSimulator::SetReadPause(int milliseconds)
{
    std::lock_guard guard(m_Lock);
    m_ReadPause = milliseconds;
}

void ModemSimulator::SetPhonebookName(const QByteArray& sender, const QByteArray& name)
{
    std::lock_guard guard(m_Lock);
    // An empty name removes the sender's phonebook entry.
    if (name.isEmpty())
        m_Phonebook.erase(sender);
    else
        m_Phonebook[sender] = name;
}

void ModemSimulator::ClearFaults()
{
    std::lock_guard guard(m_Lock);
    m_Faults.clear();
}

void ModemSimulator::SetSignal(int rssi, int bitErrorRate)
{
    std::lock_guard guard(m_Lock);
    m_Rssi = rssi;
    m_Ber = bitErrorRate;
}

void ModemSimulator::SetUnsolicited(const QByteArray& line, Placement placement, int times)
{
    std::lock_guard guard(m_Lock);
    // One line per placement; an empty line removes it.
    if (line.isEmpty())
        m_Unsolicited.erase(placement);
    else
        m_Unsolicited[placement] = {line, times};
}

void ModemSimulator::SetEmptySlotAnswer(const QByteArray& answer)
{
    std::lock_guard guard(m_Lock);
    m_EmptySlotAnswer = answer;
}

void ModemSimulator::SetPromptRefusal(const QByteArray& refusal, int times)
{
    std::lock_guard guard(m_Lock);
    m_PromptRefusal = refusal;
    m_PromptRefusalsLeft = times;
}

void ModemSimulator::HoldAnswer(const QByteArray& prefix, int laterLines, Release release)
{
    std::lock_guard guard(m_Lock);
    // At least one later line is needed to release the hold: 0 becomes 1.
    m_HoldRequest = HoldRequest{prefix.toUpper(), std::max(1, laterLines), release};
}

void ModemSimulator::SetDeleteRefusal(const QByteArray& refusal, int times)
{
    std::lock_guard guard(m_Lock);
    m_DeleteRefusal = refusal;
    m_DeleteRefusalsLeft = times;
}

void ModemSimulator::SetProfile(const Profile& profile)
{
    std::lock_guard guard(m_Lock);
    m_Profile = profile;
}

void ModemSimulator::Restart()
{
    RunOnItsThread(m_RestartRequested);
}

void ModemSimulator::DropLine()
{
    RunOnItsThread(m_DropRequested);
}

void ModemSimulator::RunOnItsThread(bool& requested)
{
    {
        std::lock_guard guard(m_Lock);
        requested = true;
    }
    Wake();
    // Return once it is done, so that the caller's next step sees it.
    std::unique_lock guard(m_Lock);
    // Waits up to 5 s for Run to clear the flag, or returns once no thread is running. In that
    // case the flag stays set, and Run carries it out after the next Start.
    m_Changed.wait_for(guard, std::chrono::seconds(5), [&] { return !requested || !m_Thread.joinable(); });
}

int ModemSimulator::StoreMessage(const StoredMessage& message, bool announce)
{
    int index = 1;
    {
        std::lock_guard guard(m_Lock);
        // Takes the lowest free index from 1 upward: with slots 1, 2 and 4 in use it picks 3.
        while (m_Slots.count(index))
            ++index;
    }
    StoreMessageAt(index, message, announce);
    return index;
}

void ModemSimulator::StoreMessageAt(int index, const StoredMessage& message, bool announce)
{
    {
        std::lock_guard guard(m_Lock);
        m_Slots[index] = message;
        // A new message in a reused slot starts with no history, so it is not judged by the old
        // one.
        m_History.erase(index);
    }
    if (announce)
        Announce(index);
}

void ModemSimulator::Announce(int index)
{
    {
        std::lock_guard guard(m_Lock);
        if (Quiet() || !m_Indications)
            return;
        // The announcement queues behind pending output, and Wake makes Run recompute a poll
        // timeout that might otherwise be endless.
        ScheduleNow(Line("+CMTI: \"SM\"," + QByteArray::number(index)));
    }
    Wake();
}

void ModemSimulator::AnnounceAfter(const QByteArray& prefix, int index)
{
    std::lock_guard guard(m_Lock);
    m_AnnounceAfterPrefix = prefix.toUpper();
    m_AnnounceAfterIndex = index;
}

void ModemSimulator::SendUnsolicited(const QByteArray& bytes)
{
    {
        std::lock_guard guard(m_Lock);
        if (Quiet())
            return;
        // Sent exactly as given, without CR LF framing.
        ScheduleNow(bytes);
    }
    Wake();
}

QList<int> ModemSimulator::StoredIndexes() const
{
    std::lock_guard guard(m_Lock);
    QList<int> indexes;
    for (const auto& entry : m_Slots)
        indexes << entry.first;
    return indexes;
}

QList<int> ModemSimulator::ReceivedIndexes() const
{
    std::lock_guard guard(m_Lock);
    QList<int> indexes;
    // Only received messages are listed, not status reports or stored unsent ones.
    for (const auto& [index, message] : m_Slots)
        if (message.kind == StoredMessage::Kind::Received)
            indexes << index;
    return indexes;
}

void ModemSimulator::SetSlowAnswer(int milliseconds)
{
    std::lock_guard guard(m_Lock);
    m_SlowAnswer = milliseconds;
}

QList<ModemSimulator::StoredMessage> ModemSimulator::UncertainDeliveries() const
{
    std::lock_guard guard(m_Lock);
    return QList<StoredMessage>(m_Uncertain.begin(), m_Uncertain.end());
}

QList<QByteArray> ModemSimulator::Commands() const
{
    std::lock_guard guard(m_Lock);
    return QList<QByteArray>(m_Commands.begin(), m_Commands.end());
}

int ModemSimulator::CountCommands(const QByteArray& prefix) const
{
    std::lock_guard guard(m_Lock);
    return CountCommandsUnlocked(prefix);
}

QList<ModemSimulator::SentSms> ModemSimulator::Sent() const
{
    std::lock_guard guard(m_Lock);
    return QList<SentSms>(m_Sent.begin(), m_Sent.end());
}

QByteArray ModemSimulator::Received() const
{
    std::lock_guard guard(m_Lock);
    return m_Received;
}

QList<int> ModemSimulator::LineSpeeds() const
{
    std::lock_guard guard(m_Lock);
    return QList<int>(m_Speeds.begin(), m_Speeds.end());
}

int ModemSimulator::DropCount() const
{
    std::lock_guard guard(m_Lock);
    return m_Drops;
}

int ModemSimulator::RestartCount() const
{
    std::lock_guard guard(m_Lock);
    return m_Restarts;
}

int ModemSimulator::CommandsAtLastRestart() const
{
    std::lock_guard guard(m_Lock);
    return m_CommandsAtRestart;
}

bool ModemSimulator::IsEchoOn() const
{
    std::lock_guard guard(m_Lock);
    return m_Echo;
}

int ModemSimulator::AnswerRate() const
{
    std::lock_guard guard(m_Lock);
    return m_AnswerRate;
}

int ModemSimulator::CurrentMessageMode() const
{
    std::lock_guard guard(m_Lock);
    return m_Mode;
}

void ModemSimulator::ClearRecords()
{
    // Clears only the logs; slots, faults, settings, and the drop and restart counts stay.
    std::lock_guard guard(m_Lock);
    m_Commands.clear();
    m_Sent.clear();
    m_Received.clear();
    m_Speeds.clear();
    m_CommandsAtRestart = 0;
}

int ModemSimulator::CountCommandsUnlocked(const QByteArray& prefix) const
{
    int count = 0;
    // The caller holds the lock. Commands are kept as typed, so the prefix is matched
    // case-sensitively.
    for (const QByteArray& command : m_Commands)
        if (command.startsWith(prefix))
            ++count;
    return count;
}

bool ModemSimulator::WaitUntil(const std::function<bool(const ModemSimulator&)>& condition, int timeoutMs) const
{
    std::unique_lock guard(m_Lock);
    // The condition runs under the lock, so it must not take the lock itself. It is checked again
    // on each notify from HandleBytes, DoDrop or DoRestart, and the result is false on timeout.
    return m_Changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return condition(*this); });
}

bool ModemSimulator::WaitForCommand(const QByteArray& prefix, int count, int timeoutMs) const
{
    return WaitUntil([&](const ModemSimulator& modem) { return modem.CountCommandsUnlocked(prefix) >= count; },
                     timeoutMs);
}

bool ModemSimulator::WaitForSent(int count, int timeoutMs) const
{
    // Reads m_Sent directly because the lock is already held; HandleBytes notifies after each
    // batch of bytes, including a sent message.
    return WaitUntil([&](const ModemSimulator& modem) { return int(modem.m_Sent.size()) >= count; }, timeoutMs);
}

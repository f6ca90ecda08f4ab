#pragma once
// An AT-command modem on a serial line: sends commands with the "AT" prefix
// and a carriage return, reads their answers up to the final result ("OK", or
// a refusal), and resets and initialises the modem.
//
// A modem answers its command lines one after the other, each with one final
// result, and echoes a command line (when its echo is on) as it reads it,
// after the answers of the lines before. That makes its own echo the one sure
// mark in what it sends: the lines before the echo of a line the program made
// unique belong to earlier commands, whatever the modem's pace. While every
// command so far got its final result in time, the next final result is the
// next command's. Once one did not (no answer in time, a refusal after which
// a stray result may follow, a text answer that may run on past a line
// "OK"), the modem is brought back in step before anything else is sent:
// its echo is switched on, a line of blanks that no earlier line had is
// sent with the echo switched off again, and everything up to the echo of
// that line is taken for the earlier answers.
//
// A modem that restarts on its own, with the line left open, comes back with
// its stored profile: its echo on, as a rule. What it says then is the only
// sign of it: the echo of a command while the echo was switched off, or the
// line some modems send when they start. Both are noted as restart signs,
// which the owner hears of at once.
//
// A modem in good order also sends lines nobody asked for (new-message and
// status indications, registration, RING) before, between or after the lines
// of an answer. They are none of the answer, and no sign of anything.
//
// A command that got no final result in time may still get one, and a modem
// may send it after the answers of the commands that follow: until such a
// late result came (or so long passed that it never will), a final result is
// not surely the answer of the command just sent, and answers are framed.
// A modem that sends nothing at all while it is being brought back in step
// has stopped answering: what state it comes back in is not known, which is
// a restart sign too.

#include "Core/Platform/Timeout.h"

#include <QByteArray>
#include <QList>

#include <functional>

class SerialLine;

class HayesModem
{
public:
    // What of the "Hayes Compatible" description reaches the modem.
    struct Description
    {
        QByteArray prefix = "AT";
        QByteArray terminator = "\r";
        QByteArray reset = "Z";
        QByteArray initialisation = "X0 E0 S0=0 V1";
    };
    struct Pauses
    {
        int afterOk = 100;    // after every answered command
        int afterReset = 250; // between the reset and the initialisation string
    };

    // Results of Write, Send, ReadAnswer, Frame and Install. Refused: the modem
    // answered "ERROR" or "+CMS ERROR"/"+CME ERROR"; NoAnswer: no final result
    // came within the wait, so whether the command was carried out is not
    // known; NotSent: the modem was out of step and could not be brought back,
    // so the command was not sent at all; LineFailed: the line failed, and
    // whether the command reached the modem is not known.
    static constexpr int Done = 0;
    static constexpr int NoAnswer = 1;
    static constexpr int Refused = 2;
    static constexpr int NotSent = 3;
    static constexpr int LineFailed = -1;

    // The answer of one command as it came: whole lines, a line cut at the
    // length limit joined to its rest, and the index of its final result
    // among them (-1 while none came). Once framed (Frame), the lines run up
    // to where the modem was back in step, and final is the last final
    // result among them: the echo switch's, or a late one after it, never
    // the command's own (see OwnFinal).
    struct Answer
    {
        QList<QByteArray> lines;
        int final = -1;

        QByteArray Final() const { return final >= 0 ? lines[final] : QByteArray(); }
        // The lines before the final result (all of them while none came).
        QList<QByteArray> Body() const { return final >= 0 ? lines.mid(0, final) : lines; }
    };
    // Results of OwnFinal.
    static constexpr int NoFinal = -1;
    static constexpr int FinalUnknown = -2;

    HayesModem(SerialLine& line, const Description& description, const Pauses& pauses);

    // The reply wait of every later Write, and of bringing the modem back in step.
    void WaitForOk(int milliseconds);
    int ReplyWait() const;

    static bool IsFinalResult(const QByteArray& line);
    static bool IsRefusal(const QByteArray& line);
    // A new-message indication ("+CMTI").
    static bool IsIndication(const QByteArray& line);
    // A line a modem sends unasked: a result code of its own ("+CREG: 1",
    // "+CMTI: "SM",3", "^SMSO") or RING; start-up lines are told apart.
    // By its form alone: an extended command's answer has the same form.
    static bool IsUnsolicited(const QByteArray& line);
    // Whether the line is the information answer of the extended command
    // line command ("+CMGR: ..." of "AT+CMGR=3").
    bool IsAnswerOf(const QByteArray& line, const QByteArray& command) const;
    // The line a modem sends when it has (re)started: "^SYSSTART" (the
    // Siemens family, Falcom Samba among them) or "RDY".
    static bool IsStartUpLine(const QByteArray& line);

    // Told of every restart sign, with what it was.
    void SetRestartSignHandler(std::function<void(const QByteArray&)> handler) { m_OnRestartSign = std::move(handler); }
    // The command line sent last, without its terminator.
    const QByteArray& LastCommand() const { return m_LastCommand; }
    // The final result of the last answer read (empty when none came).
    const QByteArray& LastFinal() const { return m_LastFinal; }

    // Sends the command (prefix when asked, text, terminator) and reads its
    // answer until its final result, within the reply wait: Done at "OK",
    // Refused at a refusal. Other lines (indications) are skipped.
    int Write(const QByteArray& text, bool addPrefix);
    // Sends the command; its answer is the caller's to read (ReadAnswer).
    // Input that came since the last command (indications) is dropped first.
    // A modem out of step is brought back first; NotSent when it is not.
    int Send(const QByteArray& text, bool addPrefix);
    // Sends the text of an SMS at the modem's prompt, with the terminator
    // behind it; never brings the modem back in step first, which would go
    // into the text.
    int SendAtPrompt(const QByteArray& text);
    // Reads the answer of the command just sent into answer, until the first
    // line that reads as a final result, within timeoutMs. Done at "OK",
    // Refused at a refusal; NoAnswer when the time ran out. After anything
    // but Done the modem counts as out of step.
    int ReadAnswer(Answer& answer, int timeoutMs);
    // Makes sure of where the answer of the command just sent ends, for an
    // answer whose text may hold a line like a final result, that did not
    // end in time, or whose final result may be a late one: brings the
    // modem back in step and takes everything before the mark for the
    // answer (see Answer). Which lines are the command's is for the caller
    // to tell by their form, and which late results came among them
    // (LateResultsCame). Done when the modem is back in step; NoAnswer when
    // it could not be brought back.
    int Frame(Answer& answer);
    // The final result of the command among a framed answer's lines from
    // `from` on: every final result there but the last may be the command's,
    // so they must all be alike. NoFinal when none came, FinalUnknown when
    // they differ.
    static int OwnFinal(const Answer& framed, qsizetype from = 0) { return OwnFinal(framed.lines, from, framed.final); }
    // The same among lines from `from` up to `end`, every final result there
    // one that may be the command's.
    static int OwnFinal(const QList<QByteArray>& lines, qsizetype from, qsizetype end);
    // Notes lines the modem sent outside any message text: a start-up line
    // is a restart sign, an indication is kept.
    void NoteLines(const QList<QByteArray>& lines, qsizetype from = 0);

    // How many results the modem may still send for commands it did not
    // answer in time; they are no longer looked for once several reply
    // waits passed since the last one went late.
    int LateResults();
    // That many late results came (never fewer than none stay owed).
    void LateResultsCame(int count);

    // A command ended without its final result, or with one after which more
    // may come: the modem is brought back in step before the next command.
    void AnswerMayFollow() { m_bOutOfStep = true; }
    // A send that got no prompt: the modem may yet open one, and would take
    // whatever comes next for the text of an SMS. Bringing it back in step
    // then starts with Esc, which ends such a prompt without sending.
    void PromptMayBeOpen()
    {
        m_bPromptMayBeOpen = true;
        m_bOutOfStep = true;
    }

    // One reply line, whole or what came of it (see SerialLine::ReadLine);
    // an indication among the replies is also kept for TakeIndication.
    int GetModemInput(QByteArray& line, int timeoutMs);
    // One whole line, for the caller that looks for indications itself;
    // SerialLine::NoLine when none came in time.
    int ReadIndicationLine(QByteArray& line, int timeoutMs);
    // Keeps an indication that arrived around an answer.
    void KeepIndicationLine(const QByteArray& line) { KeepIndication(line); }

    // New-message indications ("+CMTI" lines) that arrived while a command
    // was under way, oldest first; they would otherwise be lost with the
    // input dropped before the next command.
    bool TakeIndication(QByteArray& line);

    // Resets the modem, waits, drops the input, sends the initialisation
    // string and returns Done when it was answered "OK".
    int Install();
    // Ends a pending SMS prompt, then sends the reset command without waiting.
    int Reset();

private:
    // settle: the final results before the mark but the echo switch's are
    // late ones (no answer is being framed).
    int BringBackInStep(QList<QByteArray>* before, bool settle);
    int FramedResult(Answer& answer, bool timedOut);
    void ResultWentLate();
    int ReadWholeLine(QByteArray& line, int timeoutMs, bool& wasCut);
    bool WriteCommandLine(const QByteArray& line);
    void DropInput();
    void KeepIndication(const QByteArray& line);
    // A line the modem sent outside any message text: a start-up line is a
    // restart sign; so is the echo of the last command while the echo is off.
    void NoteLine(const QByteArray& line, bool mayBeEcho);
    void NoteEcho(const QByteArray& line);
    bool IsEchoOfLastCommand(const QByteArray& line) const;
    void RestartSign(const QByteArray& what);
    void NoteEchoSetBy(const QByteArray& command);

    SerialLine& m_Line;
    QList<QByteArray> m_Indications;
    Description m_Description;
    Pauses m_Pauses;
    int m_ReplyWait = 2000;
    bool m_bOutOfStep = false;
    bool m_bPromptMayBeOpen = false;
    // Tells each mark line from those sent before it.
    int m_Marks = 0;
    // Whether the modem was last told to echo (a reset restores its profile,
    // which may have the echo on), and the command line sent last.
    bool m_bEchoOn = true;
    QByteArray m_LastCommand;
    QByteArray m_LastFinal;
    int m_LateResults = 0;
    CTimeout m_LateResultsLookedFor;
    std::function<void(const QByteArray&)> m_OnRestartSign;
};

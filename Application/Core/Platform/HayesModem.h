#pragma once
// An AT-command modem on a serial line: sends commands with the "AT" prefix
// and a carriage return, waits for the final result ("OK", or a refusal)
// within the reply wait, and resets and initialises the modem.

#include <QByteArray>
#include <QList>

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
        int quiet = 50;       // after an "OK", the silence that shows it ended an answer
    };

    // Results of Write, WriteNoWait and Install. Refused: the modem answered
    // "ERROR" or "+CMS ERROR"/"+CME ERROR"; NoAnswer: no final result came
    // within the reply wait, so whether the command was carried out is not known.
    static constexpr int Done = 0;
    static constexpr int NoAnswer = 1;
    static constexpr int Refused = 2;
    static constexpr int LineFailed = -1;

    HayesModem(SerialLine& line, const Description& description, const Pauses& pauses);

    // The reply wait of every later Write.
    void WaitForOk(int milliseconds);
    int ReplyWait() const;

    // Sends the command (prefix when asked, text, terminator) and reads reply
    // lines until one reads exactly "OK" (Done) or is a refusal (Refused), all
    // within the reply wait; other lines (echoes, indications) are skipped.
    // Input left over from earlier commands is dropped first, so that a late
    // reply is never taken for this command's answer.
    int Write(const QByteArray& text, bool addPrefix);
    // The same without waiting for a reply.
    int WriteNoWait(const QByteArray& text, bool addPrefix);
    // A command ended without its final result (its reader gave up waiting):
    // its answer may still come, and would be taken for the next command's.
    // Before the next command the modem is asked for a bare "AT", and all it
    // sends up to that "OK" is dropped; a modem that does not answer it
    // fails that command unsent (NoAnswer). A reset starts afresh.
    void AnswerMayFollow() { m_bAnswerOutstanding = true; }
    // One reply line (see SerialLine::ReadLine); an indication among the
    // replies is also kept for TakeIndication.
    int GetModemInput(QByteArray& line, int timeoutMs);
    // One line, for the caller that looks for indications itself.
    int ReadIndicationLine(QByteArray& line, int timeoutMs);
    // One line of a message text: never taken for an indication, and
    // wasCut tells that the next line continues it.
    int ReadTextLine(QByteArray& line, int timeoutMs, bool& wasCut);
    // Whether the modem sends more within timeoutMs.
    bool HasMoreInput(int timeoutMs);
    // Keeps an indication that arrived right after an answer.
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
    int CatchUp();
    void DropInput();
    void KeepIndication(const QByteArray& line);

    SerialLine& m_Line;
    QList<QByteArray> m_Indications;
    Description m_Description;
    Pauses m_Pauses;
    int m_ReplyWait = 2000;
    bool m_bAnswerOutstanding = false;
};

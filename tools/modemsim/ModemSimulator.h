#pragma once
// A GSM modem played on a pseudo-terminal, for tests and for whole runs of
// the program.
//
// It answers the AT dialogue of a Falcom modem: the reset and initialisation
// string (echo follows E0/E1), AT+IPR, AT+CMGF (text and PDU mode), AT+CSCS
// (the character set: "GSM", "IRA" or "8859-1"), AT+CSMP, AT+CPMS, AT^SSMSS,
// AT+CNMI, AT+CSQ, AT+CMGR, AT+CMGD, AT+CMGL and AT+CMGS with its "> " prompt
// (the text ends with Ctrl-Z, Ctrl-[ aborts; a carriage return in the text gets
// a new prompt, and whatever comes meanwhile, a reset included, is text). A
// command line starts at its "AT". Each mode takes only its own forms: a read
// answers "+CMGR: <stat>,,<length>" and the PDU as hex in PDU mode; a listing
// takes the string status "ALL" in text mode and 4 in PDU mode; a send to a
// quoted number is refused in PDU mode ("+CMS ERROR: 304"), where a PDU length
// is due. The SIM holds numbered slots that a test fills, announcing each with
// +CMTI: "SM",<n> while new-message indications are on (AT+CNMI's second value
// 1 switches them on, 0 off) or silently for the program's sweep. Every command
// line and every SMS the modem is asked to send is recorded, and every byte
// that reached it.
//
// A stored message's text is the text its sender wrote. Text mode shows it, and
// the quoted sender and phonebook name of its header, in the current character
// set: in "GSM" each character is its value in the GSM 7-bit default alphabet
// as one byte ('@' 0x00, 'ñ' 0x7D), a character of the extension table ('€',
// '[', form feed...) the escape 0x1B and its code; "IRA" is ASCII and "8859-1"
// Latin-1. A character the set lacks is '?'. The message's PDU carries the text
// in the GSM 7-bit default alphabet, as 8-bit data (Latin-1) or as UCS2, after
// a concatenation header (05 00 03 2A 01 01) when told; text mode shows 8-bit
// and UCS2 data, and any user data after a header, as upper-case hex on one
// line, the header included. A sender named rather than numbered (a letter in
// it) has an alphanumeric address in the PDU.
//
// Besides received messages the SIM may hold entries of other forms, which a
// program must leave there: a status report (text-mode headers give its
// first octet, reference, recipient, time stamps and status, and no text
// follows) and a message stored to be sent ("STO UNSENT", its text after
// the header). The modem may send lines unasked (SetUnsolicited) before the
// answer of a command line, or inside it between lines whose forms tell them
// apart: between a listing's entries, around the line of a PDU read, between
// an information answer and its result. A text-mode read keeps its text
// whole; a message with no text it shows with an empty data line, a blank
// line only, or its result right after the header (SetEmptyText), and a
// 7-bit text after a header as hex or, as some modems do, as its text
// (SetHeaderTextShown). An empty slot's read is refused as an invalid index unless told
// otherwise (SetEmptySlotAnswer), and a send may be refused before its
// prompt (SetPromptRefusal), as the network or the SIM refuses it.
//
// The modem keeps a stored profile: echo on or off, indications on or off, its
// message mode (PDU unless stored otherwise), its character set (IRA unless
// stored otherwise), and whether it says "^SYSSTART" when it restarts. ATZ, a
// restart and the new line after a drop bring echo, indications, the message
// mode and the character set back from it. A restart (Restart, or the fault
// below) leaves the line open and loses what was in flight: answers not yet
// written out, a held answer, a command line half received, a prompt and its
// text (nothing is sent). Faults, pace, phonebook names and the SIM's messages
// stay. Only a restart, not ATZ, may also boot silently (the profile's
// silentMs: no echo, answer or +CMTI, the lines that arrive recorded but not
// carried out, "^SYSSTART" at its end) and come back at its stored line speed
// (lineSpeed: deaf at any other, as SetAnswerRate, until AT+IPR moves it).
//
// Faults: SetAnswerRate makes it deaf at other line speeds (the baud probe);
// SetReplyDelay makes it slow; SetSendResult delays or refuses the result of a
// sent text; SetSilent makes it answer nothing; SetFault gives a command ERROR
// (or a refusal of one's choice: "+CMS ERROR: 304"), silence, a dropped line
// after the first line of its reply (a delete is carried out, then the line
// drops before its "OK"), an answer that comes late (the command is carried out
// at once), ERROR followed by a stray "OK", or a restart as the command line
// arrives (nothing of it is carried out); SetReadPause makes the modem pause
// after each line of a text it reads out; HoldAnswer carries a command out at
// once and holds its answer back until right before or after the answer of a
// later command line, so that answers come out of order; SetDeleteRefusal
// refuses deletes for a while (a SIM busy), not carrying them out;
// SetCharacterSetQuestion leaves "AT+CSCS?" unanswered or answers it late, a
// way of the modem that ClearFaults leaves alone; DropLine
// drops the line at once. SetLostText makes text-mode reads lose the line of
// the text (the header, then the result; the message is marked read all the
// same). A stored message's listing fault spoils its entry in PDU listings (a
// length 4 octets too long, length 0 over a PDU line "00", or a PDU line cut to
// half its digits) for as many listings as told. SetPhonebookName gives a
// sender the name that the text-mode header shows after the number. A dropped
// line is a closed pseudo-terminal: the program's reads fail. The simulator
// then opens a new one behind the same link path, so that opening the port
// again works.
//
// Use in-process: make one with a link path in a temporary folder, Start() it,
// point the program's SerialDeviceTemplate at the link path, drive it with
// the methods below and wait for what the program does with WaitUntil and
// friends. The modemsim program wraps it for a whole run (see main.cpp).

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class ModemSimulator
{
public:
    // Error: refused, "ERROR" or the refusal SetFault names.
    // Late: carried out at once, answered after the fault's delay.
    // ErrorThenOk: refused so, and an "OK" follows after the delay.
    // Restart: the modem restarts as the command line arrives.
    enum class Fault { None, Error, Silent, Drop, Late, ErrorThenOk, Restart };

    // The character set in which text mode shows texts (AT+CSCS): "GSM",
    // "IRA" or "8859-1".
    enum class CharacterSet { Gsm, Ira, Latin1 };

    // How a text-mode read shows a received message that carries no text:
    // its empty data line and the blank line before the result, as 27.005
    // lays a read out; a blank line only; or the result right after the
    // header.
    enum class EmptyText { DataLine, BlankLine, ResultAtOnce };

    // How "AT+CSCS?" is answered: at once; never (the command lines after it
    // are answered as ever); or late by the delay, what follows queued
    // behind it.
    enum class SetQuestion { Answered, Silent, Late };

    // What the modem comes back with after a reset or a restart.
    struct Profile
    {
        bool echo = true;
        bool indications = true;
        bool startUpLine = false; // "^SYSSTART" once it is up again
        // The message mode it stored: PDU as a rule, text on some.
        bool textMode = false;
        // After a restart it answers nothing at all, not even an echo, for
        // this long (a silent boot).
        int silentMs = 0;
        // After a restart it hears only this line speed (the one it stored),
        // as SetAnswerRate does; 0: unchanged.
        int lineSpeed = 0;
        CharacterSet characterSet = CharacterSet::Ira;
    };

    // Where a held answer goes: right before or right after a later one.
    enum class Release { BeforeAnswer, AfterAnswer };

    // Where lines sent unasked go: before an answer, or between its lines.
    enum class Placement { Before, Inside };

    struct StoredMessage
    {
        // A received SMS, or an entry of another form.
        enum class Kind { Received, StatusReport, StoredUnsent };
        Kind kind = Kind::Received;
        // Of a received SMS the sender; of the others the recipient. A
        // number, or a name (UTF-8, a letter in it) that the PDU gives as an
        // alphanumeric address.
        QByteArray sender;
        // The text as the sender wrote it, in UTF-8; text mode shows it as
        // ShownText says.
        QByteArray text;
        // PDU-mode body as hex; when empty, built from the text, as coding and
        // userDataHeader say.
        QByteArray pdu;
        QByteArray timestamp = "24/05/06,07:08:09+04";
        QByteArray status = "REC UNREAD";
        // The GSM 7-bit default alphabet, 8-bit data (Latin-1, '?' for what
        // it lacks) or UCS2.
        enum class Coding { Gsm7, EightBit, Ucs2 };
        Coding coding = Coding::Gsm7; // how the PDU carries the text
        bool userDataHeader = false;  // the PDU carries a concatenation header (8-bit reference) before the text
        // How a PDU listing shows the entry (a read of its slot and a text-mode
        // listing show it right): with a length 4 octets more than its PDU
        // has, with length 0 and the PDU line "00", or with the right length
        // over a PDU line cut to half its digits.
        enum class ListingFault { None, WrongLength, EmptyPdu, CutPdu };
        ListingFault listingFault = ListingFault::None;
        int listingFaultTimes = 0; // how many PDU listings show the entry so (counted per slot); 0: every one
    };
    struct SentSms
    {
        QByteArray number; // as the AT+CMGS command named it
        QByteArray text;   // the bytes before Ctrl-Z
    };

    // linkPath: a path that the simulator keeps pointing at its current
    // pseudo-terminal; empty to use the terminal's own name.
    explicit ModemSimulator(const QString& linkPath = {});
    ~ModemSimulator();
    ModemSimulator(const ModemSimulator&) = delete;
    ModemSimulator& operator=(const ModemSimulator&) = delete;

    bool Start();
    void Stop();
    // The path to open: the link path, or the terminal's name.
    QString DevicePath() const;

    // 0 (the default) answers at any speed.
    void SetAnswerRate(int baud);
    void SetReplyDelay(int milliseconds);
    // The answer to a text ended with Ctrl-Z: after delayMs more than other
    // answers (a slow network), and the line refusal ("+CMS ERROR: 500")
    // instead of "+CMGS: n" and OK when it is not empty.
    void SetSendResult(int delayMs, const QByteArray& refusal = {});
    void SetSilent(bool silent);
    // Applies to every command line that starts with prefix (compared in
    // upper case, "AT" included: "AT+CMGR"). An empty prefix matches all.
    // times: how many command lines it applies to before it ends; 0 for all.
    // refusal: the line an Error or ErrorThenOk fault refuses with
    // ("+CMS ERROR: 304", as a modem without PDU mode refuses AT+CMGF=0).
    void SetFault(const QByteArray& prefix, Fault fault, int delayMs = 0, int times = 0,
                  const QByteArray& refusal = "ERROR");
    void ClearFaults();
    void SetSignal(int rssi, int bitErrorRate);
    // The next times text-mode reads of a received message (0: all) lose the
    // line of the text: the header, then the final result, as if the text and
    // the line end after it never arrived. The read is carried out (the
    // message marked read). A negative times ends it.
    void SetLostText(int times);
    // The character set from now on, as AT+CSCS sets it.
    void SetCharacterSet(CharacterSet set);
    // How "AT+CSCS?" is answered from now on; delayMs for Late.
    void SetCharacterSetQuestion(SetQuestion answer, int delayMs = 0);
    // How text-mode reads show a received message with no text from now on.
    void SetEmptyText(EmptyText form);
    // Whether text mode shows a 7-bit text after a user-data header as its
    // text in the set, rather than the user data as hex.
    void SetHeaderTextShown(bool shown);
    // A text-mode read answer pauses this long after each line of the
    // message text (0: none).
    void SetReadPause(int milliseconds);
    // The name the modem's phonebook holds for a sender, which text-mode
    // headers show between the number and the time stamp (empty: none).
    void SetPhonebookName(const QByteArray& sender, const QByteArray& name);
    void DropLine();
    void SetProfile(const Profile& profile);
    // The line is sent unasked with the answers of the next times command
    // lines (0: all), where placement says; an empty line ends it.
    void SetUnsolicited(const QByteArray& line, Placement placement, int times = 0);
    // How a read of an empty slot is answered: "+CMS ERROR: 321" (the
    // default), or another refusal a modem gives, or "OK".
    void SetEmptySlotAnswer(const QByteArray& answer);
    // The next times send commands (0: all) are refused with refusal instead
    // of the prompt; an empty refusal ends it.
    void SetPromptRefusal(const QByteArray& refusal, int times = 0);
    // The next command line that starts with prefix (upper-case compare, "AT"
    // included, as SetFault) is carried out at once, but its answer is held
    // back and goes out right before, or right after, the answer of the
    // laterLines-th command line after it (laterLines >= 1; every command line
    // counts, the program's own echo switches and marks included), in the
    // chunks and pauses it would have had. A later line that gets no answer
    // (a Silent fault, the modem silent) lets it out all the same. One hold
    // at a time: a new call replaces one not yet used, and none is taken
    // while an answer is held.
    void HoldAnswer(const QByteArray& prefix, int laterLines, Release release);
    // The next times delete command lines (0: all) are refused with refusal
    // ("+CMS ERROR: 314", SIM busy) and not carried out; an empty refusal
    // ends it.
    void SetDeleteRefusal(const QByteArray& refusal, int times = 0);
    // Restarts the modem now, its line left open.
    void Restart();

    // Puts a message in the lowest free slot (from 1) and returns the slot.
    int StoreMessage(const StoredMessage& message, bool announce);
    // Puts a message in a given slot (replacing what it held).
    void StoreMessageAt(int index, const StoredMessage& message, bool announce);
    // Gives the message in a slot a listing fault from now on, as its
    // listingFault and listingFaultTimes do; false when the slot is empty.
    bool SetListingFault(int index, StoredMessage::ListingFault fault, int times = 0);
    // Sends +CMTI for a slot while new-message indications are on, as the
    // two above do when told to announce.
    void Announce(int index);
    // Announces index right behind the answer of the next command line that
    // starts with prefix, as a modem does when a message arrives meanwhile.
    void AnnounceAfter(const QByteArray& prefix, int index);
    // Sends raw bytes to the program as if the modem wrote them.
    void SendUnsolicited(const QByteArray& bytes);
    QList<int> StoredIndexes() const;
    // The slots that hold received messages.
    QList<int> ReceivedIndexes() const;
    // The deliveries whose status a program could not have known (one entry
    // per delivery): whether a delete of its slot was carried out was not to
    // be known (the modem refused it, did not answer or restarted as it came,
    // or the line dropped or the modem restarted with an answer in flight,
    // a held one included, while the message, already read, was there), and
    // then a read of it may have been carried out (marking it read) without
    // its answer reaching the program whole: answered late (a fault, a held
    // answer, a pace of at least the slow answer, or queued behind an answer
    // that goes out that late), the line dropped, the modem restarted as it
    // came (a program cannot tell that from a restart right after the read),
    // or it came while the modem answered nothing at all (silent, booting
    // silently, or deaf at that line speed: a program cannot even bring it
    // back in step to learn what became of the line, and a delete that came
    // then is one whose outcome was not known). A program that keeps such a
    // message rather than risk deleting another one unread may store it
    // twice.
    QList<StoredMessage> UncertainDeliveries() const;
    // How late an answer must be for a program to miss it (0: never).
    void SetSlowAnswer(int milliseconds);

    QList<QByteArray> Commands() const;
    // Command lines that start with prefix.
    int CountCommands(const QByteArray& prefix) const;
    QList<SentSms> Sent() const;
    QByteArray Received() const;
    // The line speeds at which bytes arrived, in order, each change once.
    QList<int> LineSpeeds() const;
    int DropCount() const;
    int RestartCount() const;
    // How many command lines Commands() held when the modem last restarted
    // or its line last dropped (0 if never): the program set it up again if
    // an "AT+IPR=" comes after that index.
    int CommandsAtLastRestart() const;
    int CurrentMessageMode() const; // 0 PDU, 1 text
    CharacterSet CurrentCharacterSet() const;
    bool IsEchoOn() const;
    // The line speed it hears now (0: any).
    int AnswerRate() const;
    void ClearRecords();

    // Exactly the bytes a text-mode read shows of the message's text in the
    // set: a text in the default alphabet without a header in the set (with
    // one too where headerTextShown), other user data (its header included)
    // as upper-case hex on one line. A message given its PDU shows its text
    // in the set.
    static QByteArray ShownText(const StoredMessage& message, CharacterSet set, bool headerTextShown = false);
    // What a program reads of that: in the GSM set, each byte as its
    // septet's character, which gives back the text its sender wrote; in
    // another set, or shown as hex, each byte as Latin-1.
    static QString ReadText(const StoredMessage& message, CharacterSet set, bool headerTextShown = false);
    // What a program that was never told the set reads of it: each byte as
    // Latin-1, up to the first byte 0 ('@' in the GSM set).
    static QString ReadAsLatin1(const StoredMessage& message, CharacterSet set, bool headerTextShown = false);

    // Waits (without polling) until condition holds; the condition runs with
    // the simulator's state locked and must only call the const accessors'
    // unlocked forms below.
    bool WaitUntil(const std::function<bool(const ModemSimulator&)>& condition, int timeoutMs) const;
    // Waits until at least count command lines starting with prefix arrived.
    bool WaitForCommand(const QByteArray& prefix, int count, int timeoutMs) const;
    bool WaitForSent(int count, int timeoutMs) const;

    // Unlocked forms for WaitUntil conditions.
    const std::vector<QByteArray>& CommandsUnlocked() const { return m_Commands; }
    const std::vector<SentSms>& SentUnlocked() const { return m_Sent; }
    const std::map<int, StoredMessage>& SlotsUnlocked() const { return m_Slots; }
    const std::vector<StoredMessage>& UncertainUnlocked() const { return m_Uncertain; }
    int CountCommandsUnlocked(const QByteArray& prefix) const;

private:
    using Clock = std::chrono::steady_clock;
    struct Output
    {
        Clock::time_point due;
        QByteArray bytes;
        bool drop = false;
    };

    bool OpenTerminal();
    void CloseTerminal();
    void Run();
    void Wake();
    // Has the simulator's thread do what the flag asks (a drop, a restart)
    // and waits until it is done.
    void RunOnItsThread(bool& requested);
    void HandleBytes(const char* data, int size);
    void HandleCommand(const QByteArray& line);
    // Takes the line's fault, refusal and hold, and answers it; gives the
    // fault it met.
    Fault CarryOut(const QByteArray& line);
    // refusal: what an Error or ErrorThenOk fault answers.
    void ScheduleAnswer(const QByteArray& line, Fault fault, int faultDelay, const QByteArray& refusal);
    // Moves what was scheduled from the index on into the held answer;
    // lastDue: the time the last answer before it was due.
    void HoldAnswerScheduledSince(std::size_t from, Clock::time_point lastDue);
    // Puts the held answer before or after what was scheduled from the index on.
    void ReleaseHeldAnswer(std::size_t from, Clock::time_point lastDue);
    // In a silent boot: nothing goes out, nothing is carried out.
    bool Booting() const;
    // Echo, indications, message mode and character set as the stored
    // profile has them.
    void TakeProfile();
    // Nothing goes out, unasked or echoed.
    bool Quiet() const { return m_Silent || Booting(); }
    std::vector<QByteArray> Answer(const QByteArray& command);
    std::vector<QByteArray> ReadSlot(int index);
    QByteArray HeaderFields(const StoredMessage& message) const;
    // What a text-mode read or listing shows of a message after its slot:
    // its header fields, and its text when one follows.
    QByteArray TextForm(const StoredMessage& message, const QByteArray& status) const;
    // Adds the lines sent unasked to an answer's chunks; holdsText: a text
    // mode read's, into whose text nothing goes.
    void AddUnsolicited(std::vector<QByteArray>& chunks, bool holdsText);
    void NoteFault(const QByteArray& command, Fault fault);
    void NoteUnanswered(const QByteArray& command);
    void MarkUncertain(int index);
    std::vector<QByteArray> ListSlots(const QByteArray& argument);
    void Schedule(std::vector<QByteArray> chunks, bool dropAfterFirst, int extraDelay = 0);
    // Each chunk after the one before it, with its own pause first.
    void ScheduleSpaced(std::vector<std::pair<QByteArray, int>> chunks);
    void ScheduleNow(const QByteArray& bytes);
    void FlushDue();
    void DoDrop();
    void DoRestart();
    // What a program may have missed when answers in flight are lost.
    void LoseAnswersInFlight();
    QByteArray PduOf(const StoredMessage& message) const;
    // Counts the listing fault's times down.
    QByteArray ListedPdu(StoredMessage& message) const;
    static QByteArray PduStatus(const StoredMessage& message, const QByteArray& status);

    QString m_LinkPath;
    QString m_TerminalName;
    int m_Master = -1;
    int m_Terminal = -1;
    int m_WakeRead = -1;
    int m_WakeWrite = -1;
    std::thread m_Thread;
    bool m_Stop = false;

    mutable std::mutex m_Lock;
    mutable std::condition_variable m_Changed;

    // Modem state.
    bool m_Echo = true;
    int m_Mode = 0;
    CharacterSet m_CharacterSet = CharacterSet::Ira;
    int m_AnswerRate = 0;
    int m_ReplyDelay = 0;
    int m_SendResultDelay = 0;
    QByteArray m_SendRefusal;
    bool m_Silent = false;
    int m_Rssi = 21;
    int m_Ber = 99;
    int m_Reference = 0;
    bool m_DropRequested = false;
    bool m_RestartRequested = false;
    Profile m_Profile;
    bool m_Indications = true;
    QByteArray m_AnnounceAfterPrefix;
    int m_AnnounceAfterIndex = 0;
    struct FaultEntry
    {
        QByteArray prefix;
        Fault kind;
        int delayMs;
        int timesLeft; // 0: every time
        QByteArray refusal;
    };
    std::vector<FaultEntry> m_Faults;
    int m_ReadPause = 0;
    int m_AnswerPause = 0;          // set by the answer being built
    bool m_AnswerHoldsText = false; // set by the answer being built
    struct UnsolicitedEntry
    {
        QByteArray line;
        int timesLeft = 0; // 0: every time
    };
    std::map<Placement, UnsolicitedEntry> m_Unsolicited;
    std::optional<int> m_LostTextLeft; // 0: every read
    EmptyText m_EmptyText = EmptyText::DataLine;
    bool m_HeaderTextShown = false;
    SetQuestion m_SetQuestion = SetQuestion::Answered;
    int m_SetQuestionDelay = 0;
    QByteArray m_EmptySlotAnswer = "+CMS ERROR: 321";
    QByteArray m_PromptRefusal;
    int m_PromptRefusalsLeft = 0;
    QByteArray m_DeleteRefusal;
    int m_DeleteRefusalsLeft = 0;
    struct HoldRequest
    {
        QByteArray prefix;
        int laterLines = 1;
        Release release = Release::AfterAnswer;
    };
    std::optional<HoldRequest> m_HoldRequest;
    struct HeldAnswer
    {
        std::vector<Output> chunks; // due as they would have gone out
        int linesLeft = 1;          // command lines until it goes out
        Release release = Release::AfterAnswer;
    };
    std::optional<HeldAnswer> m_Held;
    Clock::time_point m_SilentUntil{};
    QByteArray m_Line;
    // What arrived at a line speed the modem does not hear, by line.
    QByteArray m_UnheardLine;
    bool m_InSmsText = false;
    QByteArray m_SmsNumber;
    QByteArray m_SmsText;
    std::deque<Output> m_Output;
    Clock::time_point m_LastDue{};
    std::map<int, StoredMessage> m_Slots;
    std::map<QByteArray, QByteArray> m_Phonebook;
    // What became of each slot's message: a delete whose outcome a program
    // could not know, then a read it may have missed.
    struct SlotHistory
    {
        bool deleteUnknown = false;
    };
    int m_SlowAnswer = 0;
    std::map<int, SlotHistory> m_History;
    std::vector<StoredMessage> m_Uncertain;

    // Records.
    std::vector<QByteArray> m_Commands;
    std::vector<SentSms> m_Sent;
    QByteArray m_Received;
    std::vector<int> m_Speeds;
    int m_Drops = 0;
    int m_Restarts = 0;
    int m_CommandsAtRestart = 0;
};

// Runs the modem worker on the simulated modem's line under a script of
// arriving messages and of the modem's pace and faults, then lets it drain
// and checks that every delivery of an SMS was handed over exactly once,
// whole (its sender, and its text as stored, lines joined by "\n" as a
// text-mode read gives them: in the GSM character set as the sender wrote it,
// in another set, or shown as hexadecimal, as the bytes the modem showed read
// as Latin-1; from a modem that never names its set, those bytes read as
// Latin-1 up to a byte 0, and so, or as in the set, where the modem may have
// been set up again) as a report of the type its text is classified as, and that no
// received SMS is left on the SIM at the end, while every
// entry of another form (a status report, a message stored to be sent) is
// still there. Two deliveries of the same SMS (a service centre that
// delivers twice) are two messages to hand over. Each report is answered as
// stored at once, as the main thread does once it committed it. No SMS the
// program was asked to send goes out twice. A script that draws no restart,
// no dropped line and no silence (see Silence below) has the modem set up
// once, at the start, whatever it answers; every script ends with the modem
// as a set-up leaves it (text mode, its echo off, at the program's line
// speed). A violation, or a drain that does not end in time (a message lost
// or stuck), aborts with a message. A delivery may be handed over one extra
// time only where the modem made its status unknowable (see
// ModemSimulator::UncertainDeliveries).
//
// The input is a script read a byte at a time; a step's missing argument
// bytes read as 0, and steps beyond kMaxSteps (16) are ignored. Step byte % 20:
//   0 store, then byte m: a message with the text kTexts[m & 0x0f]
//     (plain; "TAVR:STATUS"; a GNET report; two lines; a line "OK" inside,
//     right after a line or after an empty line; "tavr:level 1" and
//     "tavr:level 12", one the start of the other; a keyword text with an
//     empty line and a line "OK" inside; then texts with lines that read like
//     a refusal, a start-up line, a read's header, indications and a PDU
//     listing's entry), from sender (m >> 4) & 1 with time stamp (m >> 5) & 3
//     (the first two in the same second), in the lowest free slot; announced
//     with +CMTI when m & 0x80, else silently (the sweep finds it). At most
//     kMaxMessages (8) deliveries in all.
//   1 again, then byte m: a message stored before (number m % count)
//     delivered once more, announced when m & 0x80.
//   2 fault, then bytes c and d: the next command line that starts with
//     AT+CMGD, AT+CMGR, AT+CMGL or AT+CMGF (c % 4) gets, by (c / 4) % 6:
//     ERROR; no answer; the line dropped (a delete carried out first); its
//     answer d * 4 ms late; ERROR, then a stray OK d * 4 ms later; a restart
//     of the modem as it arrives (nothing of it carried out), the stored
//     profile made from d as in step 8.
//   3 pace, then byte p: every answer comes p * 300 / 255 ms after its
//     command, up to the whole reply wait.
//   4 read pause, then byte p: a text-mode read pauses p * 150 / 255 ms
//     after each line of the text.
//   5 drop the line.
//   6 run, then byte r: the worker runs on its own for (r % 16 + 1) * 20 ms.
//     The runs of one script last kMaxRunMs (1 s) at most.
//   7 name, then byte n: text-mode headers show the phonebook name "Unit 7"
//     for sender n & 1 when n & 0x80, none otherwise.
//   8 restart, then byte r: the modem's stored profile becomes echo on unless
//     r & 1, a "^SYSSTART" line when r & 2, new-message indications on unless
//     r & 4, a silent boot of kSilentBootMs coming back in text mode when
//     r & 0x40, the line speed 115200 when r & 0x80; then the modem restarts
//     at once, its line left open (what was in flight is lost; PDU mode,
//     echo and indications as the profile says).
//   9 other entry, then byte k: a status report when k & 1, else a message
//     stored to be sent with the text kTexts[(k >> 1) & 0x0f] (or
//     kListingTexts[(k >> 1) & 7] when k & 0x20), for the recipient
//     kRecipient, in the lowest free slot and never announced. At most
//     kMaxOthers (4).
//   10 unsolicited, then byte u: the line kUnsolicited[u % 4] is sent unasked
//     before (u & 4 clear) or inside (u & 4 set) the answers of the next
//     (u >> 3) % 8 command lines, all of them when 0.
//   11 send, then byte s: the program is asked to send an SMS to sender
//     s & 1, and the next (s >> 1) % 4 send commands are refused before their
//     prompt with kPromptRefusals[(s >> 3) % 3]. At most kMaxSends (4).
//   12 empty slot, then byte e: reads of an empty slot are answered
//     kEmptySlotAnswers[e % 4] from now on.
//   13 held answer, then bytes c and d: the next AT+CMGD (c & 1 clear) or
//     AT+CMGF= (c & 1 set) is carried out at once and its answer held back
//     until right before (d & 1 clear) or right after (d & 1 set) the answer
//     of the ((d >> 1) % 4 + 1)-th command line after it.
//   14 busy SIM, then byte b: the next b % 4 + 1 deletes are refused with
//     "+CMS ERROR: 314" and not carried out.
//   15 store, then byte m: as step 0, with the text kListingTexts[m & 7]
//     (lines like the headers of a listing's entries of each form, and texts
//     whose last lines read like results), from sender (m >> 3) & 1 with
//     time stamp (m >> 4) & 3, announced when m & 0x80.
//   16 character set, then byte s: the modem shows texts in kSets[s % 3]
//     (GSM, IRA, 8859-1), as its stored profile holds it; it answers
//     "AT+CSCS?" at once, never, or kSetAnswerPastWaitMs after the program's
//     reply wait by (s / 3) % 3; it
//     shows a message with no text by (s / 9) % 3 with an empty data line
//     and a blank one, a blank line only, or the result right after the
//     header; and a 7-bit text after a header as hex, or as its text when
//     (s / 27) % 2. The first step 16 of a script sets these before the
//     modem is first set up, and later ones change nothing (they are the
//     modem's ways, and its set changes only with a command the program
//     never sends). Without one, IRA, answered at once, an empty data line,
//     and hex.
//   17 store, then byte m: as step 0, with the text kSetTexts[m & 7]
//     (characters of the extension table, '@', '$', '_', accents, ¿ and ¡,
//     among lines that read like results), from kSetSenders[(m >> 3) & 1]
//     (a number, or an alphanumeric sender) with time stamp (m >> 4) & 3,
//     announced when m & 0x80.
//   18 store coded, then byte m: a message with the text kCodedTexts[m & 3]
//     carried as kCodings[(m >> 2) & 3] (the 7-bit alphabet, the same after a
//     concatenation header, 8-bit data, UCS-2), from sender (m >> 4) & 1 with
//     time stamp (m >> 5) & 3, announced when m & 0x80.
//   19 listing, refusal or lost line, then byte r, by r % 5:
//     0: a status report that the PDU listing always shows not in the form
//        asked (kListingFaults[(r >> 3) % 3]: a length that is not its PDU's,
//        an empty PDU, a cut one), stored as step 9 does;
//     1: the next message stored is shown so by the next (r >> 5) + 1 PDU
//        listings;
//     2, 3: the next (r >> 3) % 4 + 1 "AT+CMGF=0" (2) or "AT+CMGL=4" (3) are
//        refused with kModeRefusals[(r >> 5) & 1];
//     4: the next (r >> 3) % 4 + 1 text-mode reads of a received message
//        lose the text on the line (the header, then the final result).
// Silence: a Silent fault, a fault of AT+CMGF that may meet the question of
// the mode, or a pace or late answer that leaves the modem silent for
// kSlowAnswerMs or more: the program may then set the modem up again.
// Then the pace, the faults, the read pause, the prompt and delete
// refusals and the lost lines end (the stored profile, the lines sent unasked, the empty
// slot's answer and what step 16 drew stay: a modem keeps its ways), and the worker has kDrainMs
// (10 s) to hand everything over and empty the SIM of received messages, and
// two more sweeps to show that nothing comes again.

#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ModemTimings.h"
#include "Core/DataExchange/ModemWorker.h"
#include "Core/Reports/MessageType.h"
#include "Core/Reports/SmsMessage.h"
#include "Core/Reports/UnrecognisedReport.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/WindowMessages.h"
#include "ModemSimulator.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxSteps = 16;
constexpr int kStepKinds = 20;
// How many argument bytes each kind of step takes.
constexpr int kArguments[kStepKinds] = {1, 1, 2, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1};
constexpr int kMaxMessages = 8;
constexpr int kMaxRunMs = 1000;
constexpr int kDrainMs = 10000;

const QByteArray kTexts[] = {
    "hola",
    "TAVR:STATUS",
    "GNET0042,4F,D2303927400A000F070A190E1E,D2000280100101A5010D000000",
    "hola\r\nque tal",
    // A line "OK" inside the text, right after a line of text or after an
    // empty line, as the modem's final result comes.
    "uno\r\nOK\r\ndos",
    "uno\r\n\r\nOK\r\ndos",
    // One text the start of the other.
    "tavr:level 1",
    "tavr:level 12",
    // A text read in text mode only, with what looks like a final result in it.
    "kcmd:uno\r\n\r\nOK\r\ndos",
    // Lines that read like a refusal, alone or inside a text read in both
    // modes or in text mode only.
    "uno\r\nERROR\r\ndos",
    "tavr:uno\r\n+CMS ERROR: 500",
    "ERROR",
    // Start-up lines, a read's header, indications, a PDU listing's entry.
    "RDY\r\n^SYSSTART",
    "+CMGR: \"REC READ\",\"+34600100099\",,\"24/05/06,07:08:09+04\"\r\nhola",
    "kcmd:uno\r\n+CMTI: \"SM\",9\r\n+CREG: 1",
    "uno\r\n+CMGL: 1,0,,23\r\n07914306000000F0040B9143",
};
static_assert(std::size(kTexts) == 16);

// Texts that end in a line like the header of a listing's entry, of a
// received message, a status report naming another slot, a stored message
// and the PDU form, and texts whose last lines read like results. Each is
// handed over as an unrecognised message.
const QByteArray kListingTexts[] = {
    "+CMGL: 7,\"REC READ\",\"+34600000007\",,\"09/03/17,14:05:09+04\"",
    "uno\r\n+CMGL: 2,\"REC UNREAD\",6,42,\"+34600100099\",145,\"24/05/06,07:08:09+04\",\"24/05/06,07:08:09+04\",0",
    "tavr:uno\r\n+CMGL: 3,\"STO UNSENT\",\"+34600100099\",",
    "uno\r\n+CMGL: 2,1,,23\r\n07914306000000F0040B914306101122F20000",
    "kcmd:uno\r\nOK",
    "dos\r\nOK\r\n\r\nOK",
    "OK",
    "+CMGL: 1,0,,23\r\nERROR",
};
static_assert(std::size(kListingTexts) == 8);

// The type of the report of each text of kTexts, in its order: a status
// request, a GNET report, and unrecognised messages, as the others hold no
// keyword of a message class.
const int kTypes[] = {
    MT_UNRECOGNISED, MT_STATUS_REQUEST, MT_GNET_REPORT,  MT_UNRECOGNISED, MT_UNRECOGNISED, MT_UNRECOGNISED,
    MT_UNRECOGNISED, MT_UNRECOGNISED,   MT_UNRECOGNISED, MT_UNRECOGNISED, MT_UNRECOGNISED, MT_UNRECOGNISED,
    MT_UNRECOGNISED, MT_UNRECOGNISED,   MT_UNRECOGNISED, MT_UNRECOGNISED,
};
static_assert(std::size(kTypes) == std::size(kTexts));

// Texts whose characters a character set shows in bytes of its own, in
// UTF-8: the extension table, '@', '$', '_', accents, ¿ and ¡, among lines
// that read like results. None holds a keyword of a message class.
const QByteArray kSetTexts[] = {
    "Saldo [5€]\r\nOK",
    "cfg {a=1}\r\nOK",
    "Tu saldo es 5€\r\nOK",
    "user@host.es\r\nOK",
    "Año ñÑüé ¿si? ¡ya!",
    "$ y _ \\ | ~ ^\r\n\r\nOK",
    // Read in text mode only.
    "tavr:user@host.es {1}\r\nERROR",
    "€\r\nOK\r\n\r\nOK",
};
static_assert(std::size(kSetTexts) == 8);
const QByteArray kSetSenders[] = {"+34600100012", "Movistar"};

// Texts of the other codings, the empty one among them.
const QByteArray kCodedTexts[] = {"hola", "uno\r\nOK", "Año €", ""};
struct Coding
{
    ModemSimulator::StoredMessage::Coding coding;
    bool header;
};
const Coding kCodings[] = {{ModemSimulator::StoredMessage::Coding::Gsm7, false},
                           {ModemSimulator::StoredMessage::Coding::Gsm7, true},
                           {ModemSimulator::StoredMessage::Coding::EightBit, false},
                           {ModemSimulator::StoredMessage::Coding::Ucs2, false}};

const ModemSimulator::CharacterSet kSets[] = {ModemSimulator::CharacterSet::Gsm, ModemSimulator::CharacterSet::Ira,
                                              ModemSimulator::CharacterSet::Latin1};
const ModemSimulator::SetQuestion kSetQuestions[] = {
    ModemSimulator::SetQuestion::Answered, ModemSimulator::SetQuestion::Silent, ModemSimulator::SetQuestion::Late};
const ModemSimulator::EmptyText kEmptyTexts[] = {
    ModemSimulator::EmptyText::DataLine, ModemSimulator::EmptyText::BlankLine, ModemSimulator::EmptyText::ResultAtOnce};
const ModemSimulator::StoredMessage::ListingFault kListingFaults[] = {
    ModemSimulator::StoredMessage::ListingFault::WrongLength, ModemSimulator::StoredMessage::ListingFault::EmptyPdu,
    ModemSimulator::StoredMessage::ListingFault::CutPdu};
const QByteArray kModeRefusals[] = {"+CMS ERROR: 304", "ERROR"};

const QByteArray kSenders[] = {"+34600100010", "+34600100011"};
const QByteArray kStamps[] = {"24/05/06,07:08:09+04", "24/05/06,07:08:09+04", "24/05/06,07:08:10+04",
                              "24/05/06,07:10:09+04"};

const QByteArray kCommands[] = {"AT+CMGD", "AT+CMGR", "AT+CMGL", "AT+CMGF"};

// Whom the entries of other forms name: no sender of a delivery.
const QByteArray kRecipient = "+34600100099";
constexpr int kMaxOthers = 4;
constexpr int kMaxSends = 4;
const QByteArray kUnsolicited[] = {"+CREG: 1", "RING", "+CDSI: \"SM\",3", "+CGREG: 0,1"};
const QByteArray kPromptRefusals[] = {"+CMS ERROR: 330", "+CMS ERROR: 500", "ERROR"};
const QByteArray kEmptySlotAnswers[] = {"+CMS ERROR: 321", "ERROR", "+CMS ERROR: 517", "OK"};

const ModemSimulator::Fault kFaults[] = {ModemSimulator::Fault::Error,       ModemSimulator::Fault::Silent,
                                         ModemSimulator::Fault::Drop,        ModemSimulator::Fault::Late,
                                         ModemSimulator::Fault::ErrorThenOk, ModemSimulator::Fault::Restart};

// A boot that outlasts a command's wait and the echo switch's after it.
constexpr int kSilentBootMs = 700;
// How long after the reply wait a late answer to "AT+CSCS?" comes: well
// before the echo switch that brings the modem back in step has waited its
// own.
constexpr int kSetAnswerPastWaitMs = 60;
// The speed the program sets the modem to.
constexpr int kLineRate = 19200;

ModemSimulator::Profile ProfileOf(uint8_t r, ModemSimulator::CharacterSet set)
{
    ModemSimulator::Profile profile;
    profile.characterSet = set;
    profile.echo = (r & 1) == 0;
    profile.startUpLine = (r & 2) != 0;
    profile.indications = (r & 4) == 0;
    if (r & 0x40) {
        profile.silentMs = kSilentBootMs;
        profile.textMode = true;
    }
    if (r & 0x80)
        profile.lineSpeed = 115200;
    return profile;
}

// Waits far shorter than the program's, so that one script runs in a second
// or two; a fault's delay (up to about a second) reaches well past the
// delete's wait and the read's.
ModemTimings FuzzTimings()
{
    ModemTimings timings;
    timings.probeReplyWait = 300;
    timings.replyWait = 300;
    timings.deleteReplyWait = 300;
    timings.probePause = 5;
    timings.baudSwitchPause = 5;
    timings.afterOkPause = 1;
    timings.afterResetPause = 5;
    timings.promptTimeout = 600;
    timings.promptLineRead = 30;
    timings.sendResultWait = 600;
    timings.readTimeout = 600;
    timings.signalTimeout = 300;
    timings.listTimeout = 600;
    timings.pollLine = 20;
    timings.passPeriod = 10;
    timings.sweepPeriod = 100;
    timings.reopenPeriod = 20;
    timings.reopenPeriodMax = 200;
    timings.exitDeleteTime = 500;
    return timings;
}

[[noreturn]] void Finding(const char* what, const QByteArray& detail = {})
{
    std::fprintf(stderr, "modem_worker_fuzz: %s%s%s\n", what, detail.isEmpty() ? "" : ": ", detail.constData());
    std::abort();
}

// A delivery as the main thread sees its report: the sender and the text.
using Key = std::pair<QString, QString>;

// The modem's ways with texts throughout a script, as step 16 draws them.
struct Showing
{
    ModemSimulator::CharacterSet set = ModemSimulator::CharacterSet::Ira;
    ModemSimulator::SetQuestion question = ModemSimulator::SetQuestion::Answered;
    ModemSimulator::EmptyText emptyText = ModemSimulator::EmptyText::DataLine;
    bool headerTextShown = false;
};

// The text a report holds of a message that the modem shows so: in the GSM
// set, the text its sender wrote; shown in another set, or as hexadecimal,
// the bytes the modem showed read as Latin-1. A program that was never told
// the set (setNamed false) reads those bytes as Latin-1 up to a byte 0.
QString StoredText(const ModemSimulator::StoredMessage& message, const Showing& showing, bool setNamed)
{
    const QString text = setNamed ? ModemSimulator::ReadText(message, showing.set, showing.headerTextShown)
                                  : ModemSimulator::ReadAsLatin1(message, showing.set, showing.headerTextShown);
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// As the program reads it where the modem answers the question of its set
// (setNamed), or never does.
Key KeyOf(const ModemSimulator::StoredMessage& message, const Showing& showing, bool setNamed)
{
    return {QString::fromLatin1(message.sender), StoredText(message, showing, setNamed)};
}

QByteArray Describe(const Key& key)
{
    return (key.first + QStringLiteral(": \"") + key.second + u'"').toUtf8();
}

// The deliveries made and the reports the main thread took, by sender and
// text as stored from a modem that shows texts so. A report beyond the
// deliveries made so far (and the extra ones the modem made unknowable) is a
// finding at once. A modem that never answers the question of its set is
// read as one that names none; one that does may have gone unanswered twice
// in a set-up where the script leaves it silent or restarts it (MaySetUpAgain),
// and a report may then hold the reading of a set left unnamed.
class Deliveries
{
public:
    Deliveries(const ModemSimulator& modem, const Showing& showing)
        : m_Modem(modem)
        , m_Showing(showing)
    {
    }
    // Counted before the modem has it, so that its report never comes first.
    // type: the type its text is classified as.
    void Delivered(const ModemSimulator::StoredMessage& message, int type)
    {
        std::lock_guard guard(m_Lock);
        const Key key = KeyOfLocked(message);
        ++m_Delivered[key];
        m_Types[key] = type;
        if (m_Showing.question != ModemSimulator::SetQuestion::Silent)
            m_OtherReading.emplace(KeyOf(message, m_Showing, false), key);
        ++m_Count;
    }
    // From now on a report may hold the reading of a set left unnamed.
    void MaySetUpAgain()
    {
        std::lock_guard guard(m_Lock);
        m_MaySetUpAgain = true;
    }
    int Count() const
    {
        std::lock_guard guard(m_Lock);
        return m_Count;
    }
    void Took(const QString& sender, const QString& text, int type)
    {
        std::lock_guard guard(m_Lock);
        Key key{sender, text};
        if (m_Delivered.count(key) == 0 && m_MaySetUpAgain) {
            // The first delivery so read that is not all handed over yet.
            const auto [first, end] = m_OtherReading.equal_range(key);
            for (auto other = first; other != end; ++other) {
                key = other->second;
                if (m_Taken[key] < m_Delivered[key] + Uncertain(key))
                    break;
            }
        }
        const int taken = ++m_Taken[key];
        if (m_Delivered.count(key) == 0)
            Finding("a report came from no delivered message", Describe(key));
        if (type != m_Types[key])
            Finding("a report of another type than its message",
                    Describe(key) + ": type " + QByteArray::number(type) + ", not " + QByteArray::number(m_Types[key]));
        if (taken > m_Delivered[key] + Uncertain(key))
            Finding("a message was handed over twice", Describe(key));
        m_Changed.notify_all();
    }
    // Every delivery handed over at least once.
    bool AllTaken() const { return Missing().isEmpty(); }
    // The deliveries not handed over yet, each after a blank.
    QByteArray Missing() const
    {
        std::lock_guard guard(m_Lock);
        QByteArray missing;
        for (const auto& [key, count] : m_Delivered) {
            const auto taken = m_Taken.find(key);
            if (taken == m_Taken.end() || taken->second < count)
                missing += ' ' + Describe(key);
        }
        return missing;
    }
    bool WaitForModem(const CModemExchange& exchange, int timeoutMs)
    {
        std::unique_lock guard(m_Lock);
        return m_Changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                  [&] { return exchange.IsModemRunning(); });
    }
    void Wake() { m_Changed.notify_all(); }

private:
    // The reading a report holds where nothing befell the modem.
    Key KeyOfLocked(const ModemSimulator::StoredMessage& message) const
    {
        return KeyOf(message, m_Showing, m_Showing.question != ModemSimulator::SetQuestion::Silent);
    }
    int Uncertain(const Key& key) const
    {
        int count = 0;
        for (const ModemSimulator::StoredMessage& message : m_Modem.UncertainDeliveries())
            count += KeyOfLocked(message) == key;
        return count;
    }

    const ModemSimulator& m_Modem;
    const Showing m_Showing;
    bool m_MaySetUpAgain = false;
    // The deliveries by the reading of a set left unnamed, which the program
    // falls back on when a modem that answers the question of its set did
    // not, twice in a set-up.
    std::multimap<Key, Key> m_OtherReading;
    mutable std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::map<Key, int> m_Delivered;
    std::map<Key, int> m_Taken;
    std::map<Key, int> m_Types;
    int m_Count = 0;
};

// One folder for every run: the same settings file and device each time,
// so that a run leaves nothing behind in Qt's caches (what a run allocates
// and keeps would make libFuzzer look for a leak after every run).
QString FilePath(const QString& name)
{
    static QTemporaryDir folder;
    return folder.filePath(name);
}

// The text that the main thread stores of a report.
QString TextOf(const CSmsMessage& report)
{
    if (const auto* unrecognised = dynamic_cast<const CUnrecognisedReport*>(&report))
        return unrecognised->GetMessageText();
    return report.GetRawText();
}

// One step of a script: its kind and its argument bytes.
struct Step
{
    int kind = 0;
    uint8_t a = 0;
    uint8_t b = 0;
};

std::vector<Step> StepsOf(const uint8_t* data, size_t size)
{
    size_t at = 0;
    const auto next = [&] { return at < size ? data[at++] : uint8_t(0); };
    std::vector<Step> steps;
    while (int(steps.size()) < kMaxSteps && at < size) {
        Step step{next() % kStepKinds};
        if (kArguments[step.kind] > 0)
            step.a = next();
        if (kArguments[step.kind] > 1)
            step.b = next();
        steps.push_back(step);
    }
    return steps;
}

// The modem's ways with texts throughout the script.
Showing ShowingOf(const std::vector<Step>& steps)
{
    for (const Step& step : steps)
        if (step.kind == 16)
            return {kSets[step.a % 3], kSetQuestions[(step.a / 3) % 3], kEmptyTexts[(step.a / 9) % 3],
                    (step.a / 27) % 2 != 0};
    return {};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    // The worker's thread and serial port expect an application object.
    static QCoreApplication* application = new QCoreApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<Step> steps = StepsOf(data, size);
    const Showing showing = ShowingOf(steps);
    const ModemSimulator::CharacterSet set = showing.set;
    ApplicationState app(FilePath(QStringLiteral("Tavrin.conf")));
    app.GetSettings().SetSerialDeviceTemplate(FilePath(QStringLiteral("ttySIM%1")));
    ModemSimulator modem(FilePath(QStringLiteral("ttySIM0")));
    ModemSimulator::Profile profile;
    profile.characterSet = set;
    modem.SetProfile(profile);
    modem.SetCharacterSet(set);
    modem.SetCharacterSetQuestion(showing.question, FuzzTimings().replyWait + kSetAnswerPastWaitMs);
    modem.SetEmptyText(showing.emptyText);
    modem.SetHeaderTextShown(showing.headerTextShown);
    if (!modem.Start())
        Finding("the simulator could not open a pseudo-terminal");
    // A pace of two thirds of the reply wait may already cut an answer short
    // on a loaded machine, and leave the modem silent for a whole wait.
    const int slowAnswer = FuzzTimings().replyWait * 2 / 3;
    modem.SetSlowAnswer(slowAnswer);
    Deliveries deliveries(modem, showing);
    CModemExchange& exchange = app.GetIncomingExchange();
    exchange.SetComPort(0);
    // The main thread's answer, given at once on the worker's thread.
    QObject::connect(&exchange, &CModemExchange::MessagePosted, [&](int message, qintptr, qintptr) {
        if (message == WM_SIGNAL_STRENGTH)
            deliveries.Wake();
        if (message != WM_SMS_RECEIVED)
            return;
        const std::unique_ptr<CSmsMessage> report = exchange.TakeReport();
        if (!report)
            Finding("a posted report was not in the exchange");
        deliveries.Took(report->GetSender(), TextOf(*report), report->GetType());
        exchange.ReportHandled(report->GetSIMIndex(), true);
    });
    CModemWorkerThread worker(exchange, FuzzTimings());
    worker.Start();
    exchange.RequestModemInit();
    if (!deliveries.WaitForModem(exchange, 5000))
        Finding("the modem did not come up");

    // Each message stored so far with its text's type.
    std::vector<std::pair<ModemSimulator::StoredMessage, int>> stored;
    int others = 0;
    int sends = 0;
    // A restart, a dropped line or silence, after which the modem may be set
    // up again; and the slowest pace and late answer drawn.
    bool lost = false;
    int pace = 0;
    int lateBy = 0;
    // How the PDU listing shows the next message stored.
    ModemSimulator::StoredMessage::ListingFault listingFault = ModemSimulator::StoredMessage::ListingFault::None;
    int listingFaultTimes = 0;
    const auto deliver = [&](const std::pair<ModemSimulator::StoredMessage, int>& message, bool announce) {
        deliveries.Delivered(message.first, message.second);
        modem.StoreMessage(message.first, announce);
    };
    // A new message of that text and type, while deliveries are left.
    const auto store = [&](const QByteArray& sender, int stamp, const QByteArray& text, int type, bool announce,
                           const Coding& coding = kCodings[0]) {
        if (deliveries.Count() >= kMaxMessages)
            return;
        ModemSimulator::StoredMessage message;
        message.sender = sender;
        message.timestamp = kStamps[stamp];
        message.text = text;
        message.coding = coding.coding;
        message.userDataHeader = coding.header;
        message.listingFault = std::exchange(listingFault, ModemSimulator::StoredMessage::ListingFault::None);
        message.listingFaultTimes = listingFaultTimes;
        stored.emplace_back(message, type);
        deliver(stored.back(), announce);
    };
    int runMs = 0;
    for (const Step& step : steps) {
        const uint8_t a = step.a;
        switch (step.kind) {
        case 0:
            store(kSenders[(a >> 4) & 1], (a >> 5) & 3, kTexts[a & 0x0f], kTypes[a & 0x0f], (a & 0x80) != 0);
            break;
        case 1:
            if (stored.empty() || deliveries.Count() >= kMaxMessages)
                break;
            deliver(stored[a % stored.size()], (a & 0x80) != 0);
            break;
        case 2: {
            const ModemSimulator::Fault fault = kFaults[(a / 4) % std::size(kFaults)];
            if (fault == ModemSimulator::Fault::Restart)
                modem.SetProfile(ProfileOf(step.b, set));
            const bool question = a % std::size(kCommands) == 3;
            lost = lost || fault == ModemSimulator::Fault::Restart || fault == ModemSimulator::Fault::Drop
                || fault == ModemSimulator::Fault::Silent || (question && fault != ModemSimulator::Fault::None);
            if (fault == ModemSimulator::Fault::Late || fault == ModemSimulator::Fault::ErrorThenOk)
                lateBy = qMax(lateBy, step.b * 4);
            modem.SetFault(kCommands[a % std::size(kCommands)], fault,
                           fault == ModemSimulator::Fault::Restart ? 0 : step.b * 4, 1);
            break;
        }
        case 3: {
            const int delay = a * FuzzTimings().replyWait / 255;
            pace = qMax(pace, delay);
            modem.SetReplyDelay(delay);
            break;
        }
        case 4:
            modem.SetReadPause(a * 150 / 255);
            break;
        case 5:
            lost = true;
            modem.DropLine();
            break;
        case 6: {
            const int ms = qMin((a % 16 + 1) * 20, kMaxRunMs - runMs);
            runMs += ms;
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            break;
        }
        case 7:
            modem.SetPhonebookName(kSenders[a & 1], (a & 0x80) != 0 ? QByteArray("Unit 7") : QByteArray());
            break;
        case 8:
            lost = true;
            modem.SetProfile(ProfileOf(a, set));
            modem.Restart();
            break;
        case 9:
        case 19: {
            if (step.kind == 19 && a % 5 != 0) {
                if (a % 5 == 1) {
                    listingFault = kListingFaults[(a >> 3) % 3];
                    listingFaultTimes = (a >> 5) + 1;
                } else if (a % 5 == 4) {
                    modem.SetLostText((a >> 3) % 4 + 1);
                } else {
                    modem.SetFault(a % 5 == 2 ? "AT+CMGF=0" : "AT+CMGL=4", ModemSimulator::Fault::Error, 0,
                                   (a >> 3) % 4 + 1, kModeRefusals[(a >> 5) & 1]);
                }
                break;
            }
            if (others >= kMaxOthers)
                break;
            ++others;
            ModemSimulator::StoredMessage entry;
            entry.sender = kRecipient;
            if (step.kind == 19) {
                entry.kind = ModemSimulator::StoredMessage::Kind::StatusReport;
                entry.listingFault = kListingFaults[(a >> 3) % 3];
            } else {
                entry.kind = (a & 1) != 0 ? ModemSimulator::StoredMessage::Kind::StatusReport
                                          : ModemSimulator::StoredMessage::Kind::StoredUnsent;
                entry.text = (a & 0x20) != 0 ? kListingTexts[(a >> 1) & 7] : kTexts[(a >> 1) & 0x0f];
            }
            modem.StoreMessage(entry, false);
            break;
        }
        case 10:
            modem.SetUnsolicited(kUnsolicited[a % 4],
                                 (a & 4) != 0 ? ModemSimulator::Placement::Inside : ModemSimulator::Placement::Before,
                                 (a >> 3) % 8);
            break;
        case 11: {
            if (sends >= kMaxSends)
                break;
            const int refused = (a >> 1) % 4;
            modem.SetPromptRefusal(refused > 0 ? kPromptRefusals[(a >> 3) % 3] : QByteArray(), refused);
            const CThreadMessage request(TM_SEND_TEXT_SMS, QString::fromLatin1(kSenders[a & 1]),
                                         QStringLiteral("kcmd:ack %1").arg(++sends));
            exchange.AddThreadMessage(&request);
            break;
        }
        case 12:
            modem.SetEmptySlotAnswer(kEmptySlotAnswers[a % 4]);
            break;
        case 13:
            modem.HoldAnswer((a & 1) != 0 ? "AT+CMGF=" : "AT+CMGD", (step.b >> 1) % 4 + 1,
                             (step.b & 1) != 0 ? ModemSimulator::Release::AfterAnswer
                                               : ModemSimulator::Release::BeforeAnswer);
            break;
        case 14:
            modem.SetDeleteRefusal("+CMS ERROR: 314", a % 4 + 1);
            break;
        case 15:
            store(kSenders[(a >> 3) & 1], (a >> 4) & 3, kListingTexts[a & 7], MT_UNRECOGNISED, (a & 0x80) != 0);
            break;
        case 16:
            break;
        case 17:
            store(kSetSenders[(a >> 3) & 1], (a >> 4) & 3, kSetTexts[a & 7], MT_UNRECOGNISED, (a & 0x80) != 0);
            break;
        default:
            store(kSenders[(a >> 4) & 1], (a >> 5) & 3, kCodedTexts[a & 3], MT_UNRECOGNISED, (a & 0x80) != 0,
                  kCodings[(a >> 2) & 3]);
            break;
        }
        lost = lost || pace >= slowAnswer || pace + lateBy >= slowAnswer;
        if (lost)
            deliveries.MaySetUpAgain();
    }

    // The modem behaves from now on; what it still owes (a late answer, a
    // stray OK) may yet come. Its stored profile stays as the script left it.
    modem.ClearFaults();
    modem.SetReplyDelay(0);
    modem.SetReadPause(0);
    modem.SetPromptRefusal({});
    modem.SetDeleteRefusal({});
    modem.SetLostText(-1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainMs);
    const auto drained = [&] { return deliveries.AllTaken() && modem.ReceivedIndexes().isEmpty(); };
    while (!drained()) {
        if (std::chrono::steady_clock::now() > deadline) {
            QByteArray full;
            for (int slot : modem.ReceivedIndexes())
                full += ' ' + QByteArray::number(slot);
            Finding("the SIM was not drained in time, a message lost or stuck",
                    "never handed over:" + deliveries.Missing() + "; slots still full:" + full);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Two more sweeps, over the empty SIM, hand nothing over again.
    const int sweeps = modem.CountCommands("AT+CMGL");
    while (modem.CountCommands("AT+CMGL") < sweeps + 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Whatever befell it, the modem ends as a set-up leaves it.
    const auto setUp = [&] {
        return modem.CurrentMessageMode() == 1 && !modem.IsEchoOn()
            && (modem.AnswerRate() == 0 || modem.AnswerRate() == kLineRate);
    };
    while (!setUp()) {
        if (std::chrono::steady_clock::now() > deadline)
            Finding("the modem was not set up again",
                    "mode " + QByteArray::number(modem.CurrentMessageMode()) + ", echo "
                        + (modem.IsEchoOn() ? "on" : "off") + ", speed " + QByteArray::number(modem.AnswerRate()));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    app.m_bClosing = 1;
    if (!worker.Wait(5000))
        Finding("the worker did not end at the close");
    if (!deliveries.AllTaken())
        Finding("a message was never handed over", deliveries.Missing());
    if (!modem.ReceivedIndexes().isEmpty())
        Finding("a received SMS was left on the SIM");
    if (modem.StoredIndexes().size() != qsizetype(others))
        Finding("an entry that is no received SMS left the SIM");
    std::map<QByteArray, int> sent;
    for (const ModemSimulator::SentSms& sms : modem.Sent())
        if (++sent[sms.text] > 1)
            Finding("an SMS went out twice", sms.text);
    const int setUps = modem.CountCommands("AT+IPR=");
    if (!lost && setUps != 1)
        Finding("a modem that never restarted nor fell silent was set up again",
                QByteArray::number(setUps) + " set-ups");
    return 0;
}

// modemsim: plays a GSM modem on a pseudo-terminal for a whole Tavrin run.
//
//   modemsim [--link PATH]
//
// Prints "PTY <path>" (the link path when given, else the terminal's name),
// then reads one command per line from standard input and answers each with
// lines on standard output, the last of which is "OK" or "ERROR <reason>".
// Texts in commands and answers use the escapes \n \r \t \\ and \xHH; a
// message's text is UTF-8, as its sender wrote it. A SENDER with a letter in
// it is a name, which the PDU gives as an alphanumeric address.
//
//   store SENDER TEXT          put a message on the SIM silently -> "STORED <slot>"
//   receive SENDER TEXT        the same, announced with +CMTI      -> "STORED <slot>"
//   storepdu SENDER HEX [TEXT] a message whose PDU form is HEX (and text form TEXT)
//   storecoded SENDER gsm7|8bit|ucs2 [udh] TEXT
//                              put a message on the SIM silently whose PDU carries
//                              TEXT in the GSM alphabet, as 8-bit data or as UCS2,
//                              after a concatenation header with udh -> "STORED <slot>"
//   report RECIPIENT           put a status report on the SIM (no notice)  -> "STORED <slot>"
//   unsent RECIPIENT TEXT      put a message stored to be sent on the SIM  -> "STORED <slot>"
//   announce SLOT              send +CMTI for a slot
//   listing SLOT wronglength|emptypdu|cutpdu|none [TIMES]
//                              show the message in SLOT in the next TIMES PDU
//                              listings (default: all) with a length 4 octets too
//                              long, with length 0 and the PDU line "00", or with
//                              its PDU line cut to half; none: right again
//   stamp TIMESTAMP            the time stamp of the messages stored from now on
//                              (as the header shows it: 24/05/06,07:08:09+04)
//   again store|receive        deliver the message stored last once more, as a
//                              service centre that delivers twice does
//   name SENDER NAME           the phonebook name text-mode headers show for SENDER
//   rate BAUD                  answer only at this line speed (0: any)
//   delay MS                   answer every command MS milliseconds after it (the pace)
//   silent on|off              answer nothing at all
//   fault PREFIX error|silent|drop|none
//                              how to treat commands starting with PREFIX (e.g. AT+CMGS)
//   fault PREFIX late MS       carry them out at once, answer MS milliseconds late
//   fault PREFIX errorok MS    refuse them with ERROR, and send a stray OK MS later
//   fault PREFIX restart       restart the modem as such a command arrives, before
//                              it is carried out
//   refuse PREFIX REFUSAL [TIMES]
//                              refuse the next TIMES commands starting with PREFIX
//                              (default: all) with the line REFUSAL, one word with
//                              its blanks written \x20 ("+CMS\x20ERROR:\x20304");
//                              "fault PREFIX none" stops it
//   unsolicited before|inside LINE
//                              send LINE unasked before every answer, or between
//                              the lines of every answer whose forms tell them
//                              apart (a text-mode read's text is left whole);
//                              without LINE, stop
//   emptyslot ANSWER           answer a read of an empty slot so (default
//                              "+CMS ERROR: 321"; "ERROR", "OK", ...)
//   promptrefusal [REFUSAL]    refuse every send command with REFUSAL instead of
//                              the prompt ("+CMS ERROR: 330"); without it, stop
//   deleterefusal [REFUSAL [TIMES]]
//                              refuse the next TIMES delete commands (default: all)
//                              with REFUSAL, not carrying them out; REFUSAL is one
//                              word, its blanks written \x20 ("+CMS\x20ERROR:\x20314");
//                              without it, stop
//   hold PREFIX LINES before|after
//                              carry the next command starting with PREFIX out at
//                              once, and send its answer right before or after the
//                              answer of the LINES-th command line after it
//   readpause MS               pause MS milliseconds after each line of a text read out
//   losttext [TIMES|off]       the next TIMES text-mode reads (default: all) lose the
//                              line of the text: the header, then OK; the message
//                              is marked read all the same; off: whole again
//   signal RSSI BER            the +CSQ answer
//   charset GSM|IRA|8859-1     the character set text mode shows texts in from now
//                              on, as AT+CSCS sets it
//   cscs answered|silent|late [MS]
//                              answer "AT+CSCS?" at once, never, or MS milliseconds
//                              late (what follows queued behind it)
//   emptytext dataline|blankline|resultatonce
//                              how a text-mode read shows a message with no text:
//                              an empty data line and a blank line, a blank line
//                              only, or the result right after the header
//   headertext hex|text        how text mode shows a 7-bit text after a user-data
//                              header: the user data as hex, or the text
//   drop                       drop the line now (a new terminal appears at the same link)
//   profile echo|noecho [sysstart] [noindications] [textmode] [silent=MS] [speed=BAUD]
//           [charset=GSM|IRA|8859-1]
//                              the stored profile a reset or restart brings back:
//                              echo, a "^SYSSTART" line at a restart, +CMTI
//                              notices unless noindications, PDU mode unless
//                              textmode, and the character set (IRA unless told);
//                              a restart also keeps silent for MS milliseconds (no
//                              echo, no answer, the commands not carried out) and
//                              then answers only at BAUD until AT+IPR moves it
//   restart                    restart the modem now, its line left open: what was
//                              in flight is lost, the stored profile comes back,
//                              the SIM keeps its messages
//   commands                   "COMMAND <line>" for every command received so far
//   sent                       "SENT <number> <text>" for every SMS the program sent
//   slots                      "SLOT <slot>" for every message on the SIM
//   wait-sent N MS             wait until N SMS were sent
//   wait-command PREFIX N MS   wait until N commands starting with PREFIX arrived
//   clear                      forget the recorded commands, SMS and bytes
//   quit

#include "ModemSimulator.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <iostream>
#include <optional>
#include <string>
#include <utility>

namespace {

QByteArray Unescape(const QByteArray& text)
{
    QByteArray out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == 'n')
            out += '\n';
        else if (next == 'r')
            out += '\r';
        else if (next == 't')
            out += '\t';
        else if (next == 'x' && i + 2 < text.size()) {
            out += char(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else
            out += next;
    }
    return out;
}

QByteArray Escape(const QByteArray& text)
{
    QByteArray out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            out += "\\x" + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

// The first word of text, and the rest after one blank.
QByteArray TakeWord(QByteArray& text)
{
    const int blank = text.indexOf(' ');
    const QByteArray word = blank < 0 ? text : text.left(blank);
    text = blank < 0 ? QByteArray() : text.mid(blank + 1);
    return word;
}

// What a word of a command names, from the words the command takes.
template <typename T>
std::optional<T> Named(const QByteArray& name, std::initializer_list<std::pair<const char*, T>> names)
{
    for (const auto& [word, value] : names)
        if (name == word)
            return value;
    return std::nullopt;
}

// The character set a name names, as AT+CSCS names it.
std::optional<ModemSimulator::CharacterSet> CharacterSetNamed(const QByteArray& name)
{
    using Set = ModemSimulator::CharacterSet;
    return Named<Set>(name, {{"GSM", Set::Gsm}, {"IRA", Set::Ira}, {"8859-1", Set::Latin1}});
}

std::optional<ModemSimulator::StoredMessage::Coding> CodingNamed(const QByteArray& name)
{
    using Coding = ModemSimulator::StoredMessage::Coding;
    return Named<Coding>(name, {{"gsm7", Coding::Gsm7}, {"8bit", Coding::EightBit}, {"ucs2", Coding::Ucs2}});
}

std::optional<ModemSimulator::SetQuestion> SetQuestionNamed(const QByteArray& name)
{
    using Question = ModemSimulator::SetQuestion;
    return Named<Question>(name,
                           {{"answered", Question::Answered}, {"silent", Question::Silent}, {"late", Question::Late}});
}

std::optional<ModemSimulator::EmptyText> EmptyTextNamed(const QByteArray& name)
{
    using Empty = ModemSimulator::EmptyText;
    return Named<Empty>(
        name, {{"dataline", Empty::DataLine}, {"blankline", Empty::BlankLine}, {"resultatonce", Empty::ResultAtOnce}});
}

std::optional<ModemSimulator::StoredMessage::ListingFault> ListingFaultNamed(const QByteArray& name)
{
    using Fault = ModemSimulator::StoredMessage::ListingFault;
    return Named<Fault>(name,
                        {{"wronglength", Fault::WrongLength},
                         {"emptypdu", Fault::EmptyPdu},
                         {"cutpdu", Fault::CutPdu},
                         {"none", Fault::None}});
}

void Say(const QByteArray& line)
{
    std::cout << line.constData() << '\n' << std::flush;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString link;
    const QStringList arguments = app.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--link") && i + 1 < arguments.size())
            link = arguments[++i];
    }

    ModemSimulator modem(link);
    if (!modem.Start()) {
        Say("ERROR cannot open a pseudo-terminal");
        return 1;
    }
    Say("PTY " + modem.DevicePath().toLocal8Bit());

    QByteArray stamp = ModemSimulator::StoredMessage().timestamp;
    ModemSimulator::StoredMessage last;
    std::string input;
    while (std::getline(std::cin, input)) {
        QByteArray rest = QByteArray::fromStdString(input).trimmed();
        const QByteArray verb = TakeWord(rest);
        if (verb.isEmpty())
            continue;
        if (verb == "quit") {
            Say("OK");
            break;
        }
        if (verb == "store" || verb == "receive") {
            ModemSimulator::StoredMessage message;
            message.sender = TakeWord(rest);
            message.text = Unescape(rest);
            message.timestamp = stamp;
            last = message;
            Say("STORED " + QByteArray::number(modem.StoreMessage(message, verb == "receive")));
        } else if (verb == "storepdu") {
            ModemSimulator::StoredMessage message;
            message.sender = TakeWord(rest);
            message.pdu = TakeWord(rest).toUpper();
            message.text = Unescape(rest);
            message.timestamp = stamp;
            last = message;
            Say("STORED " + QByteArray::number(modem.StoreMessage(message, false)));
        } else if (verb == "storecoded") {
            ModemSimulator::StoredMessage message;
            message.sender = TakeWord(rest);
            const std::optional<ModemSimulator::StoredMessage::Coding> coding = CodingNamed(TakeWord(rest));
            if (message.sender.isEmpty() || !coding) {
                Say("ERROR storecoded SENDER gsm7|8bit|ucs2 [udh] TEXT");
                continue;
            }
            message.coding = *coding;
            message.userDataHeader = rest == "udh" || rest.startsWith("udh ");
            if (message.userDataHeader)
                TakeWord(rest);
            message.text = Unescape(rest);
            message.timestamp = stamp;
            last = message;
            Say("STORED " + QByteArray::number(modem.StoreMessage(message, false)));
        } else if (verb == "report" || verb == "unsent") {
            ModemSimulator::StoredMessage message;
            message.kind = verb == "report" ? ModemSimulator::StoredMessage::Kind::StatusReport
                                            : ModemSimulator::StoredMessage::Kind::StoredUnsent;
            message.sender = TakeWord(rest);
            message.text = Unescape(rest);
            message.timestamp = stamp;
            Say("STORED " + QByteArray::number(modem.StoreMessage(message, false)));
        } else if (verb == "unsolicited") {
            const QByteArray where = TakeWord(rest);
            if (where != "before" && where != "inside") {
                Say("ERROR unsolicited before|inside [LINE]");
                continue;
            }
            modem.SetUnsolicited(Unescape(rest),
                                 where == "before" ? ModemSimulator::Placement::Before
                                                   : ModemSimulator::Placement::Inside);
        } else if (verb == "emptyslot") {
            modem.SetEmptySlotAnswer(Unescape(rest));
        } else if (verb == "promptrefusal") {
            modem.SetPromptRefusal(Unescape(rest));
        } else if (verb == "deleterefusal") {
            const QByteArray refusal = Unescape(TakeWord(rest));
            bool counted = true;
            const int times = rest.isEmpty() ? 0 : rest.toInt(&counted);
            if (!counted || times < 0) {
                Say("ERROR deleterefusal [REFUSAL [TIMES]]");
                continue;
            }
            modem.SetDeleteRefusal(refusal, times);
        } else if (verb == "hold") {
            const QByteArray prefix = TakeWord(rest);
            const int lines = TakeWord(rest).toInt();
            if (prefix.isEmpty() || lines < 1 || (rest != "before" && rest != "after")) {
                Say("ERROR hold PREFIX LINES before|after");
                continue;
            }
            modem.HoldAnswer(prefix, lines,
                             rest == "before" ? ModemSimulator::Release::BeforeAnswer
                                              : ModemSimulator::Release::AfterAnswer);
        } else if (verb == "again") {
            if (last.sender.isEmpty()) {
                Say("ERROR nothing stored yet");
                continue;
            }
            Say("STORED " + QByteArray::number(modem.StoreMessage(last, rest == "receive")));
        } else if (verb == "stamp") {
            stamp = rest;
        } else if (verb == "name") {
            const QByteArray sender = TakeWord(rest);
            modem.SetPhonebookName(sender, rest);
        } else if (verb == "listing") {
            bool numbered = false;
            const int slot = TakeWord(rest).toInt(&numbered);
            const std::optional<ModemSimulator::StoredMessage::ListingFault> fault = ListingFaultNamed(TakeWord(rest));
            bool counted = true;
            const int times = rest.isEmpty() ? 0 : rest.toInt(&counted);
            if (!numbered || !fault || !counted || times < 0) {
                Say("ERROR listing SLOT wronglength|emptypdu|cutpdu|none [TIMES]");
                continue;
            }
            if (!modem.SetListingFault(slot, *fault, times)) {
                Say("ERROR no message in slot " + QByteArray::number(slot));
                continue;
            }
        } else if (verb == "announce") {
            modem.Announce(rest.toInt());
        } else if (verb == "rate") {
            modem.SetAnswerRate(rest.toInt());
        } else if (verb == "delay") {
            modem.SetReplyDelay(rest.toInt());
        } else if (verb == "silent") {
            modem.SetSilent(rest == "on");
        } else if (verb == "fault") {
            const QByteArray prefix = TakeWord(rest);
            const QByteArray kind = TakeWord(rest);
            const ModemSimulator::Fault fault = kind == "error" ? ModemSimulator::Fault::Error
                : kind == "silent"                              ? ModemSimulator::Fault::Silent
                : kind == "drop"                                ? ModemSimulator::Fault::Drop
                : kind == "late"                                ? ModemSimulator::Fault::Late
                : kind == "errorok"                             ? ModemSimulator::Fault::ErrorThenOk
                : kind == "restart"                             ? ModemSimulator::Fault::Restart
                                                                : ModemSimulator::Fault::None;
            modem.SetFault(prefix, fault, rest.toInt());
        } else if (verb == "refuse") {
            const QByteArray prefix = TakeWord(rest);
            const QByteArray refusal = Unescape(TakeWord(rest));
            bool counted = true;
            const int times = rest.isEmpty() ? 0 : rest.toInt(&counted);
            if (prefix.isEmpty() || refusal.isEmpty() || !counted || times < 0) {
                Say("ERROR refuse PREFIX REFUSAL [TIMES]");
                continue;
            }
            modem.SetFault(prefix, ModemSimulator::Fault::Error, 0, times, refusal);
        } else if (verb == "losttext") {
            bool counted = true;
            const int times = rest.isEmpty() ? 0 : rest == "off" ? -1 : rest.toInt(&counted);
            if (!counted || times < -1) {
                Say("ERROR losttext [TIMES|off]");
                continue;
            }
            modem.SetLostText(times);
        } else if (verb == "readpause") {
            modem.SetReadPause(rest.toInt());
        } else if (verb == "signal") {
            const int rssi = TakeWord(rest).toInt();
            modem.SetSignal(rssi, rest.toInt());
        } else if (verb == "charset") {
            const std::optional<ModemSimulator::CharacterSet> set = CharacterSetNamed(rest);
            if (!set) {
                Say("ERROR charset GSM|IRA|8859-1");
                continue;
            }
            modem.SetCharacterSet(*set);
        } else if (verb == "cscs") {
            const std::optional<ModemSimulator::SetQuestion> answer = SetQuestionNamed(TakeWord(rest));
            bool counted = true;
            const int delay = rest.isEmpty() ? 0 : rest.toInt(&counted);
            if (!answer || !counted || delay < 0 || (*answer == ModemSimulator::SetQuestion::Late) == rest.isEmpty()) {
                Say("ERROR cscs answered|silent|late MS");
                continue;
            }
            modem.SetCharacterSetQuestion(*answer, delay);
        } else if (verb == "emptytext") {
            const std::optional<ModemSimulator::EmptyText> form = EmptyTextNamed(rest);
            if (!form) {
                Say("ERROR emptytext dataline|blankline|resultatonce");
                continue;
            }
            modem.SetEmptyText(*form);
        } else if (verb == "headertext") {
            if (rest != "hex" && rest != "text") {
                Say("ERROR headertext hex|text");
                continue;
            }
            modem.SetHeaderTextShown(rest == "text");
        } else if (verb == "drop") {
            modem.DropLine();
        } else if (verb == "profile") {
            ModemSimulator::Profile profile;
            const QByteArray echo = TakeWord(rest);
            profile.echo = echo == "echo";
            bool known = profile.echo || echo == "noecho";
            bool charset = true;
            for (const QByteArray& word : rest.split(' ')) {
                bool number = true;
                if (word == "sysstart")
                    profile.startUpLine = true;
                else if (word == "noindications")
                    profile.indications = false;
                else if (word == "textmode")
                    profile.textMode = true;
                else if (word.startsWith("silent="))
                    profile.silentMs = word.mid(7).toInt(&number);
                else if (word.startsWith("speed="))
                    profile.lineSpeed = word.mid(6).toInt(&number);
                else if (word.startsWith("charset=")) {
                    const std::optional<ModemSimulator::CharacterSet> set = CharacterSetNamed(word.mid(8));
                    charset = charset && set.has_value();
                    profile.characterSet = set.value_or(profile.characterSet);
                } else
                    known = known && word.isEmpty();
                known = known && number && profile.silentMs >= 0 && profile.lineSpeed >= 0;
            }
            if (!charset) {
                Say("ERROR profile charset=GSM|IRA|8859-1");
                continue;
            }
            if (!known) {
                Say("ERROR profile echo|noecho [sysstart] [noindications] [textmode] [silent=MS] [speed=BAUD]");
                continue;
            }
            modem.SetProfile(profile);
        } else if (verb == "restart") {
            modem.Restart();
        } else if (verb == "commands") {
            for (const QByteArray& command : modem.Commands())
                Say("COMMAND " + Escape(command));
        } else if (verb == "sent") {
            for (const ModemSimulator::SentSms& sms : modem.Sent())
                Say("SENT " + Escape(sms.number) + ' ' + Escape(sms.text));
        } else if (verb == "slots") {
            for (int slot : modem.StoredIndexes())
                Say("SLOT " + QByteArray::number(slot));
        } else if (verb == "wait-sent") {
            const int count = TakeWord(rest).toInt();
            if (!modem.WaitForSent(count, rest.toInt())) {
                Say("ERROR timeout");
                continue;
            }
        } else if (verb == "wait-command") {
            const QByteArray prefix = TakeWord(rest);
            const int count = TakeWord(rest).toInt();
            if (!modem.WaitForCommand(prefix, count, rest.toInt())) {
                Say("ERROR timeout");
                continue;
            }
        } else if (verb == "clear") {
            modem.ClearRecords();
        } else {
            Say("ERROR unknown command " + verb);
            continue;
        }
        Say("OK");
    }
    modem.Stop();
    return 0;
}

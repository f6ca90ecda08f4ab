#pragma once
// One GSM modem on one serial port, driven by AT commands: opens the port,
// sets up the line, finds the modem's baud rate and initialises it, switches
// between text and PDU message mode, sends a text SMS, notices new-message
// indications, reads, lists and deletes the messages on the SIM and reads the
// signal quality. Made and used only by the modem worker thread. Every
// operation returns true or false and keeps the reason as a string-table id.
//
// An answer is used only in the form its command asked for: a text-mode
// read's header gives a quoted status and then the sender, a PDU-mode read's
// header a status and the length that its one hexadecimal line agrees with,
// and the SIM is listed in PDU mode, each entry its header and one such line,
// whose first octet tells a received SMS from a status report or a message
// stored to be sent (those are neither read nor deleted, nor is an entry not
// in that form). A modem that refuses PDU mode or that listing is listed in
// text mode, which only names slots to read. Lines the modem sends unasked
// may come around them; the text of a message is text, whatever its lines
// look like, and where it could end at more than one line "OK", or shows
// none, the PDU of its slot says how it is shown: how many lines it has, or
// after a user-data header the one line of hexadecimal digits 27.005 asks
// for, and whether it has any character at all. The modem shows texts in
// the character set it names when asked (+CSCS), which decides how the
// bytes of a text are read; one that names none is read as Latin-1.
//
// A modem that restarted on its own answers in the form of its stored
// profile instead; what it says then (an answer in the other mode, its echo
// or start-up line, a message mode other than the one set), and what leaves
// its state unknown (silence while it is brought back in step, a question
// of its mode refused, unanswered or answered late, a listing left
// unanswered in PDU mode), is kept as a restart sign until it is set up
// again, and from then on the message mode is never assumed: the switch is
// sent before the next read. A modem in good order refuses things too (a
// slot with nothing in it, a message the network will not take): a refusal
// of a command it took since it was set up, or of one that only one mode
// takes, is answered by asking its message mode.

#include "Core/DataExchange/ModemTimings.h"
#include "Core/DataExchange/SmsPdu.h"
#include "Core/Platform/HayesModem.h"
#include "Core/Platform/SerialLine.h"
#include "Core/Reports/ExchangeServices.h"
#include "Core/Shell/StringIds.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <set>

class CIncomingSms;

class CModemHandler
{
public:
    // Commands of the command table, by id.
    enum CommandId {
        MC_SET_BAUD_RATE,
        MC_GET_BAUD_RATE,
        MC_SET_PIN,
        MC_GET_PIN_STATUS,
        MC_SET_PDU_MODE,
        MC_SET_TEXT_MODE,
        MC_GET_MESSAGE_MODE,
        MC_SEND_TEXT_MESSAGE,
        MC_MESSAGE_RECEIVED,
        MC_READ_MESSAGE,
        MC_READ_MESSAGE_ID,
        MC_DELETE_MESSAGE,
        MC_DELETE_ALL_MESSAGES,
        MC_SIGNAL_STRENGTH,
        MC_READ_SIGNAL_STRENGTH_ID,
        MC_CHECK_SIM_STATUS,
        MC_CHECK_SIM_STATUS_ID,
        MC_SET_TEXTMODE_MSG_VALIDITY_PERIOD,
        MC_COMMAND_COUNT
    };

    static constexpr int PDU_MODE = 0;
    static constexpr int TEXT_MODE = 1;
    static constexpr int MODE_UNSET = 3;

    explicit CModemHandler(const ModemTimings& timings = {});
    virtual ~CModemHandler();
    CModemHandler(const CModemHandler&) = delete;
    CModemHandler& operator=(const CModemHandler&) = delete;

    // The device opened for a port index: %1 in the template is the index.
    void SetDeviceTemplate(const QString& deviceTemplate);
    QString GetDevicePath(int port) const;
    // Cuts every wait short when it fires (the program is closing).
    void SetStopCheck(std::function<bool()> check);
    // Where the handler's log lines and notices go; none by default.
    void SetServices(const ExchangeServices& services) { m_Services = services; }
    const ExchangeServices& Services() const { return m_Services; }

    void SetModemType(int type);
    int GetModemType() const;
    bool IsInitialised() const;
    // Whether the modem type has the message commands (switching modes,
    // reading, deleting): the two Falcom families do, the others none.
    bool HasMessageCommands() const;
    int GetMessageMode() const;

    bool OpenPort(int port);
    bool InitSerialLink();
    bool InitModem();
    bool SetMessageMode(int mode);
    bool SendTextMessage(const QString& number, const QString& text);
    bool PollNewMessage(int* index);
    // What the last read showed of its slot.
    enum class ReadOutcome {
        Read,    // the message, whole
        Empty,   // the modem answered that the slot holds no message
        NotRead, // not sent, refused, or not taken by the modem: the slot was not read
        Unknown, // the modem may have read the slot (and marked its message read)
                 // without its answer reaching the handler whole
        Other,   // the slot holds an entry that is no received SMS (a status
                 // report, a message stored to be sent): not read
    };
    // Reads stored message index in the given mode (1 text, 0 PDU) into the
    // received-SMS object: text mode gives it the header and the body, PDU
    // mode the body, with its PDU flag set.
    bool ReadMessage(int index, CIncomingSms* message, int mode);
    // Reads stored message index in the given mode (1 text, 0 PDU): the
    // header line and the whole body (lines joined by line feeds). A read
    // whose switch to the mode failed fails without reading.
    bool ReadMessage(int index, int mode, QByteArray& header, QByteArray& body);
    ReadOutcome GetReadOutcome() const { return m_ReadOutcome; }
    bool WasSlotEmpty() const { return m_ReadOutcome == ReadOutcome::Empty; }
    // The header line of the last read whenever it came, also when the rest
    // of the answer did not.
    const QByteArray& GetReadHeader() const { return m_ReadHeader; }
    // A read header's status field, and whether it tells a message that was
    // not read before ("REC UNREAD" in text mode, 0 in PDU mode).
    static QByteArray HeaderStatus(const QByteArray& header);
    static bool IsUnreadHeader(const QByteArray& header);
    // What a text-mode header says of the message itself, as the modem wrote
    // it: every field but the status and the name the modem's phonebook may
    // show for the sender (the sender's number, the time stamp, and what
    // more the modem shows).
    static QByteArray HeaderIdentity(const QByteArray& header);
    bool DeleteMessage(int index);
    // Whether the last delete reached the modem, or may have: a delete that
    // was not sent left the slot as it was.
    bool WasDeleteSent() const { return m_bDeleteSent; }
    bool GetSignalQuality(int* value);
    bool HasStoredMessages();
    bool ListStoredMessages(QList<int>& indexes);
    // What the last listing showed: received messages, none, or nothing
    // usable (refused, unanswered, or in the other mode's form), with the
    // reason.
    enum class ListOutcome { Listed, Empty, Failed };
    ListOutcome GetListOutcome() const { return m_ListOutcome; }
    QString GetListFailure() const { return m_ListFailure; }
    // The entries the last listing named that are no received SMS, each as
    // its header line, a blank and its PDU, each slot once; they are left on
    // the SIM.
    const QList<QByteArray>& GetOtherEntries() const { return m_OtherEntries; }
    // The entries of the last listing that were not in the form asked (a
    // length that is not their PDU's, a PDU empty, cut short or of an
    // unknown kind), each as its header and the lines after it: neither
    // read nor deleted, nor is the slot they name said to be empty.
    const QList<QByteArray>& GetUnreadableEntries() const { return m_UnreadableEntries; }
    // Whether the last listing shows that the slot holds no received SMS: a
    // PDU listing that named every entry's slot, and none of a received
    // message or of an entry not in the form asked in this one.
    bool ListingShowsNoMessageIn(int slot) const;
    // Why the last listing was taken in text mode (the modem refused PDU
    // mode or the listing in it, and how); empty when it was taken in PDU
    // mode.
    QString GetPduListingRefusal() const { return m_PduListingRefusal; }
    // The character set the modem named for its texts when it was set up
    // ("GSM", "IRA", "8859-1"...), upper-case; empty when it named none (it
    // refused the question, or did not answer it at set-up nor once more).
    QByteArray GetCharacterSet() const { return m_CharacterSet; }

    // Asks the modem its message mode, as a sweep does to learn whether it
    // restarted unseen: false when the answer shows that it did, or leaves
    // its state unknown (the restart sign says which).
    bool ConfirmMessageMode();

    // A sign that the modem restarted on its own since it was last set up,
    // and what it was; cleared by the next initialisation that succeeds.
    bool IsRestartNoticed() const { return !m_RestartSign.isEmpty(); }
    QString GetRestartSign() const { return QString::fromLatin1(m_RestartSign); }

    // The serial line went away under an initialised modem (a device that
    // was unplugged); the reason is the serial layer's.
    bool IsLineLost() const;
    QString GetLineErrorText() const;
    // How many waits for the modem on the open port ran their full time (see
    // SerialLine::ExpiredWaits).
    int GetExpiredWaits() const;

    int GetLastError() const;
    QString GetLastErrorText() const;
    void ReleaseObjects();

    // A destination number may reach an AT command only as an optional "+"
    // followed by digits; anything else could end the quoted argument.
    static bool IsDialableNumber(const QString& number);

private:
    QByteArray Command(int id) const;
    static int ModeToGoBackTo(int before, int used);
    // Writes a command of the table (with its argument filled in); NoAnswer
    // when the modem type has no such command.
    int WriteCommand(int id, const QByteArray& argument, bool wait);
    bool Probe();
    enum class SendAttempt { NotTaken, Sent, Failed };
    SendAttempt SendOnce(const QByteArray& command, const QByteArray& text);
    bool WaitForSendResult();
    bool ReadSlot(int index, int mode, QByteArray& header, QByteArray& body);
    // A read under way: its command line, slot and mode, whether its answer
    // was framed, and whether it did not end in time.
    struct Read
    {
        QByteArray command;
        int index = 0;
        int mode = TEXT_MODE;
        bool framed = false;
        bool timedOut = false;
    };
    bool TakeReadAnswer(const HayesModem::Answer& answer, const Read& read, QByteArray& header, QByteArray& body);
    bool TakePduRead(const HayesModem::Answer& answer, const Read& read, qsizetype at, int length, qsizetype ok,
                     int finals, QByteArray& header, QByteArray& body);
    bool AnswerEndsWhole(const QList<QByteArray>& after);
    bool ReadShownTextOfPdu(int index, SmsPdu::ShownText& shown);
    void AskCharacterSet();
    bool ShowsTextsInHexadecimal() const;
    bool ListingFailed(const QString& reason);
    bool ListInPduMode(QList<int>& indexes);
    bool TakeListing(const HayesModem::Answer& answer, bool framed, bool timedOut, QList<int>& indexes);
    bool ListInTextMode(QList<int>& indexes);
    // What asking the modem its message mode showed.
    enum class ModeCheck { Confirmed, Restarted, Unknown };
    // Keeps which commands the modem took since it was set up; a refusal of
    // one of them, or of one in text mode's form, is answered by asking the
    // modem its message mode.
    void NoteResult(int id, int result, const QByteArray& final);
    ModeCheck NoteRefusal(int id, const QByteArray& line);
    ModeCheck CheckMessageMode(const QByteArray& after);
    // Reads the answer of the query just sent: its line that begins with
    // name, trimmed, into reply (empty when none came), and its final
    // result; the other lines are kept when they are notices.
    int ReadQueryAnswer(const char* name, int timeoutMs, QByteArray& reply, QByteArray& final, bool awaitLate = false);
    void NoticeRestart(const QByteArray& what);
    // The answer was not in the form asked: the mode is sent again before
    // the next command that depends on it.
    void ForgetMessageMode() { m_MessageMode = MODE_UNSET; }
    void LogApp(const QString& routine, const QString& event, const QString& detail) const;

    ModemTimings m_Timings;
    QString m_DeviceTemplate = QStringLiteral("/dev/ttyS%1");
    std::function<bool()> m_StopCheck;
    ExchangeServices m_Services;

    std::unique_ptr<SerialLine> m_Port; // the port object
    bool m_LinkMade = false;            // the serial link
    bool m_FormatMade = false;          // the data format
    std::unique_ptr<HayesModem> m_Modem;

    int m_PortIndex = 0;
    bool m_bInitialised = false;
    int m_ModemType = 4;
    int m_MessageMode = MODE_UNSET;
    int m_LastError = IDS_MODEM_NO_ERROR;
    ReadOutcome m_ReadOutcome = ReadOutcome::NotRead;
    QByteArray m_ReadHeader;
    bool m_bDeleteSent = false;
    ListOutcome m_ListOutcome = ListOutcome::Empty;
    QString m_ListFailure;
    QList<QByteArray> m_OtherEntries;
    QList<QByteArray> m_UnreadableEntries;
    std::set<int> m_UnreadableSlots;
    QList<int> m_ListedReceived;
    bool m_bListingTellsSlots = false;
    QString m_PduListingRefusal;
    // The final result of the command written last, and of a refused mode
    // switch.
    QByteArray m_WrittenFinal;
    QByteArray m_ModeSwitchRefusal;
    // The set the modem named; whether it answered the question (or was
    // asked it twice in vain) since it was set up, how many questions went
    // unanswered, and whether a set left unnamed so was logged since the
    // modem last answered.
    QByteArray m_CharacterSet;
    bool m_bCharacterSetSettled = false;
    int m_CharacterSetQuestions = 0;
    bool m_bCharacterSetSilenceLogged = false;
    std::set<int> m_Taken;
    QByteArray m_RestartSign;
};

#pragma once
// One serial device used synchronously from the thread that opened it (the
// modem worker): open, line settings, write, and read one reply line with a
// time limit. A read error means the line is lost (the other end closed, the
// USB modem was pulled); the line stays lost until it is opened again.
//
// Every wait can be cut short by a stop check (the program is closing), so
// that no modem command holds up the end of the program.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QSerialPort;

class SerialLine
{
public:
    using StopCheck = std::function<bool()>;

    // Results of ReadLine below zero.
    static constexpr int LineLost = -1;
    static constexpr int Stopped = -2;
    // ReadWholeLine: no whole line came in time.
    static constexpr int NoLine = -3;

    SerialLine();
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    void SetStopCheck(StopCheck check);
    bool IsStopping() const;

    // Opens the device for exclusive use; false with ErrorText() when it
    // cannot be opened (absent, in use, no permission).
    bool Open(const QString& devicePath);
    void Close();
    bool IsOpen() const;
    QString ErrorText() const;

    // parity: 'N', 'E' or 'O'.
    bool SetUp(int baudRate, char parity, int dataBits, int stopBits);
    bool SetBaudRate(int baudRate);

    bool Write(const QByteArray& bytes);

    // One reply line: the characters up to a carriage return, at most 1023.
    // A line feed at the start of a line is dropped (modems end lines with
    // CR LF); one inside a line is kept, so a message text of several lines
    // arrives whole. When the time runs out the line holds what came.
    // Result: the line's length, or LineLost / Stopped.
    int ReadLine(QByteArray& line, int timeoutMs);
    // The same for a reader that takes whole lines only: when the time runs
    // out before a line's carriage return, what came of it stays for the next
    // read, and the result is NoLine.
    int ReadWholeLine(QByteArray& line, int timeoutMs);
    // Whether the last line read was cut at the length limit rather than
    // ended by a carriage return: the next line continues it.
    bool WasLineCut() const { return m_bCut; }
    // Whether the start of a line is waiting, or arrives within timeoutMs;
    // the line feed that ends a line does not count.
    bool WaitForInput(int timeoutMs);
    // How many reads and waits ran their full time without a line end or
    // input, since the line was made: a modem that keeps its reader waiting
    // shows here.
    int ExpiredWaits() const { return m_ExpiredWaits; }

    // Forgets what the device sent and nobody read yet.
    void ClearInput();
    // Takes what the device sent and nobody read yet, without waiting.
    QByteArray TakeInput();

    // Waits, unless the stop check fires first (then false).
    bool Pause(int milliseconds) const;

    bool IsLost() const;

private:
    bool HasLineInput();
    int ReadOneLine(QByteArray& line, int timeoutMs, bool wholeOnly);

    std::unique_ptr<QSerialPort> m_Port;
    StopCheck m_StopCheck;
    QByteArray m_Pending;
    QString m_ErrorText;
    bool m_Lost = false;
    bool m_bCut = false;
    int m_ExpiredWaits = 0;
};

#include "Core/Platform/SerialLine.h"

#include <QDeadlineTimer>
#include <QSerialPort>

#include <chrono>
#include <thread>

namespace {
// Waits are cut into slices this long so that a stop is seen quickly.
constexpr int kSliceMs = 50;
constexpr int kMaxLine = 1023;
} // namespace

SerialLine::SerialLine() = default;

SerialLine::~SerialLine()
{
    Close();
}

void SerialLine::SetStopCheck(StopCheck check)
{
    m_StopCheck = std::move(check);
}

bool SerialLine::IsStopping() const
{
    return m_StopCheck && m_StopCheck();
}

bool SerialLine::Open(const QString& devicePath)
{
    Close();
    m_Port = std::make_unique<QSerialPort>();
    m_Port->setPortName(devicePath);
    if (!m_Port->open(QIODevice::ReadWrite)) {
        m_ErrorText = m_Port->errorString();
        m_Port.reset();
        return false;
    }
    m_ErrorText.clear();
    m_Lost = false;
    m_Pending.clear();
    return true;
}

void SerialLine::Close()
{
    if (m_Port) {
        m_Port->close();
        m_Port.reset();
    }
    m_Pending.clear();
    m_Lost = false;
}

bool SerialLine::IsOpen() const
{
    return m_Port && m_Port->isOpen();
}

QString SerialLine::ErrorText() const
{
    return m_ErrorText;
}

bool SerialLine::SetUp(int baudRate, char parity, int dataBits, int stopBits)
{
    if (!IsOpen())
        return false;
    const QSerialPort::Parity parityMode = parity == 'E' ? QSerialPort::EvenParity
        : parity == 'O'                                  ? QSerialPort::OddParity
                                                         : QSerialPort::NoParity;
    return m_Port->setBaudRate(baudRate) && m_Port->setParity(parityMode)
        && m_Port->setDataBits(static_cast<QSerialPort::DataBits>(dataBits))
        && m_Port->setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop)
        && m_Port->setFlowControl(QSerialPort::NoFlowControl);
}

bool SerialLine::SetBaudRate(int baudRate)
{
    return IsOpen() && m_Port->setBaudRate(baudRate);
}

bool SerialLine::Write(const QByteArray& bytes)
{
    if (!IsOpen() || m_Lost)
        return false;
    if (m_Port->write(bytes) != bytes.size())
        return false;
    QDeadlineTimer deadline(2000);
    while (m_Port->bytesToWrite() > 0) {
        if (IsStopping() || deadline.hasExpired())
            return false;
        m_Port->clearError();
        if (!m_Port->waitForBytesWritten(kSliceMs) && m_Port->error() != QSerialPort::TimeoutError
            && m_Port->error() != QSerialPort::NoError) {
            m_Lost = true;
            return false;
        }
    }
    return true;
}

bool SerialLine::WaitForInput(int timeoutMs)
{
    if (!IsOpen() || m_Lost)
        return HasLineInput();
    QDeadlineTimer deadline(qMax(0, timeoutMs));
    for (;;) {
        if (m_Port->bytesAvailable() > 0)
            m_Pending += m_Port->readAll();
        if (HasLineInput())
            return true;
        if (IsStopping())
            return false;
        if (deadline.hasExpired()) {
            ++m_ExpiredWaits;
            return false;
        }
        m_Port->clearError();
        const int slice = int(qMin<qint64>(kSliceMs, deadline.remainingTime()));
        if (m_Port->waitForReadyRead(slice))
            continue;
        const QSerialPort::SerialPortError error = m_Port->error();
        if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError) {
            m_ErrorText = m_Port->errorString();
            m_Lost = true;
            return HasLineInput();
        }
    }
}

bool SerialLine::HasLineInput()
{
    // The line feed of a CR LF line end arrives after the carriage return
    // that ended the line: it starts no line of its own, so a reader that
    // waited for the next line because of it would wait its full time.
    if (!m_bCut) {
        qsizetype feeds = 0;
        while (feeds < m_Pending.size() && m_Pending[feeds] == '\n')
            ++feeds;
        m_Pending.remove(0, feeds);
    }
    return !m_Pending.isEmpty();
}

int SerialLine::ReadLine(QByteArray& line, int timeoutMs)
{
    return ReadOneLine(line, timeoutMs, false);
}

int SerialLine::ReadWholeLine(QByteArray& line, int timeoutMs)
{
    return ReadOneLine(line, timeoutMs, true);
}

int SerialLine::ReadOneLine(QByteArray& line, int timeoutMs, bool wholeOnly)
{
    line.clear();
    if (!IsOpen() || m_Lost)
        return LineLost;
    // A line feed that follows a cut belongs to the text.
    const bool continued = m_bCut;
    m_bCut = false;
    QDeadlineTimer deadline(qMax(0, timeoutMs));
    qsizetype used = 0;
    for (;;) {
        while (used < m_Pending.size()) {
            const char c = m_Pending[used++];
            if (c == '\r') {
                m_Pending.remove(0, used);
                return int(line.size());
            }
            if (c == '\n' && line.isEmpty() && !continued)
                continue;
            line += c;
            if (line.size() >= kMaxLine) {
                m_Pending.remove(0, used);
                m_bCut = true;
                return int(line.size());
            }
        }
        m_Pending.clear();
        used = 0;
        if (IsStopping())
            return Stopped;
        if (m_Port->bytesAvailable() > 0) {
            m_Pending = m_Port->readAll();
            continue;
        }
        if (deadline.hasExpired()) {
            ++m_ExpiredWaits;
            if (!wholeOnly)
                return int(line.size());
            // Everything that came was taken into the line: it goes back.
            m_Pending = line;
            m_bCut = continued;
            line.clear();
            return NoLine;
        }
        m_Port->clearError();
        const int slice = int(qMin<qint64>(kSliceMs, deadline.remainingTime()));
        if (m_Port->waitForReadyRead(slice)) {
            m_Pending = m_Port->readAll();
            continue;
        }
        // A closed peer shows as a read error while the port still says it is open.
        const QSerialPort::SerialPortError error = m_Port->error();
        if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError) {
            m_ErrorText = m_Port->errorString();
            m_Lost = true;
            return LineLost;
        }
    }
}

void SerialLine::ClearInput()
{
    // Reading what arrived, rather than flushing the device, leaves alone
    // whatever comes in the meantime: it belongs to what is sent next.
    TakeInput();
}

QByteArray SerialLine::TakeInput()
{
    QByteArray input = m_Pending;
    m_Pending.clear();
    if (!IsOpen() || m_Lost)
        return input;
    // Without an event loop the port takes bytes from the device only while
    // it is asked to wait for them.
    m_Port->clearError();
    while (m_Port->waitForReadyRead(0))
        input += m_Port->readAll();
    input += m_Port->readAll();
    m_Port->clearError();
    return input;
}

bool SerialLine::Pause(int milliseconds) const
{
    QDeadlineTimer deadline(qMax(0, milliseconds));
    while (!deadline.hasExpired()) {
        if (IsStopping())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(qMin<qint64>(kSliceMs, deadline.remainingTime())));
    }
    return !IsStopping();
}

bool SerialLine::IsLost() const
{
    return m_Lost;
}

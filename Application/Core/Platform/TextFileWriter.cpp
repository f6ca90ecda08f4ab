#include "Core/Platform/TextFileWriter.h"

#include "Core/Platform/Windows1252.h"

#include <QFile>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The bytes handed to the system reach the disk before the file is put in
// place: a disk that fills up while it writes them back says so here, not
// after the earlier file is gone.
bool SyncToDisk(QFileDevice& file)
{
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    Q_UNUSED(file);
    return true;
#endif
}

} // namespace

TextFileWriter::TextFileWriter() = default;

TextFileWriter::~TextFileWriter()
{
    // A file meant to replace another only when complete is dropped unless
    // Close was reached.
    if (m_Mode != Mode::ReplaceWhenComplete)
        Close();
}

bool TextFileWriter::Open(const QString& path, Mode mode)
{
    if (m_Mode != Mode::ReplaceWhenComplete)
        Close();
    m_File.reset();
    m_bFailed = false;
    m_Written = 0;
    m_Mode = mode;
    switch (mode) {
    case Mode::Append:
        m_File = std::make_unique<QFile>(path);
        return m_File->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    case Mode::ReplaceWhenComplete:
        m_File = std::make_unique<QSaveFile>(path);
        return m_File->open(QIODevice::WriteOnly);
    case Mode::Replace:
        break;
    }
    m_File = std::make_unique<QFile>(path);
    return m_File->open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool TextFileWriter::IsOpen() const
{
    return m_File && m_File->isOpen();
}

void TextFileWriter::Write(QStringView text)
{
    WriteBytes(Windows1252::Encode(text));
}

void TextFileWriter::WriteLine(QStringView text)
{
    QByteArray line = Windows1252::Encode(text);
    line += "\r\n";
    WriteBytes(line);
}

void TextFileWriter::WriteBytes(const QByteArray& bytes)
{
    if (!IsOpen() || m_File->write(bytes) != bytes.size())
        m_bFailed = true;
    else
        m_Written += bytes.size();
}

bool TextFileWriter::Close()
{
    if (!IsOpen())
        return !m_bFailed;
    if (m_Mode == Mode::ReplaceWhenComplete) {
        auto* file = static_cast<QSaveFile*>(m_File.get());
        // commit() flushes what is still buffered itself, but reports
        // success when that last flush fails (a full disk), and then puts
        // the cut-off file in place: the buffer is flushed and the whole
        // file checked here first, while the earlier file is still there.
        if (!m_bFailed
            && (!file->flush() || file->error() != QFileDevice::NoError || file->size() != m_Written
                || !SyncToDisk(*file)))
            m_bFailed = true;
        if (m_bFailed)
            file->cancelWriting();
        if (!file->commit())
            m_bFailed = true;
        return !m_bFailed;
    }
    if (!m_File->flush())
        m_bFailed = true;
    m_File->close();
    return !m_bFailed;
}

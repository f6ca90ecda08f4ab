#include "Core/Platform/TextFileWriter.h"

#include "Core/Platform/Windows1252.h"

#include <QFile>
#include <QSaveFile>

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
}

bool TextFileWriter::Close()
{
    if (!IsOpen())
        return !m_bFailed;
    if (m_Mode == Mode::ReplaceWhenComplete) {
        auto* file = static_cast<QSaveFile*>(m_File.get());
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

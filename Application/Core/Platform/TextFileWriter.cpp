#include "Core/Platform/TextFileWriter.h"

#include "Core/Platform/Windows1252.h"

TextFileWriter::~TextFileWriter()
{
    Close();
}

bool TextFileWriter::Open(const QString& path, Mode mode)
{
    Close();
    m_bFailed = false;
    m_File.setFileName(path);
    const QIODevice::OpenMode openMode = mode == Mode::Append
                                             ? QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered
                                             : QIODevice::WriteOnly | QIODevice::Truncate;
    return m_File.open(openMode);
}

bool TextFileWriter::IsOpen() const
{
    return m_File.isOpen();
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
    if (!m_File.isOpen() || m_File.write(bytes) != bytes.size())
        m_bFailed = true;
}

bool TextFileWriter::Close()
{
    if (!m_File.isOpen())
        return !m_bFailed;
    if (!m_File.flush())
        m_bFailed = true;
    m_File.close();
    return !m_bFailed;
}

#pragma once
// A text file as the program writes it for the tools on the office PCs: the
// Windows-1252 code page and every line ended by CR LF, written as such
// whatever the platform's own line end is.

#include <QFileDevice>
#include <QString>
#include <QStringView>

#include <memory>

class TextFileWriter
{
public:
    enum class Mode {
        Replace,             // create the file, or empty it first
        Append,              // add to its end; each write reaches the file whole, so two
                             // writers of one log never cut into each other's lines
        ReplaceWhenComplete, // write beside the file under a temporary name
                             // and put it in the file's place only when Close
                             // finds every byte written, flushed and on the
                             // disk; until then, and when a write failed or the
                             // writer is dropped unclosed, the file stays as it
                             // was
    };

    TextFileWriter();
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    bool Open(const QString& path, Mode mode = Mode::Replace);
    bool IsOpen() const;

    // The text as it is; a character the code page cannot hold becomes '?'.
    void Write(QStringView text);
    // The text, then CR LF; an empty text writes an empty line.
    void WriteLine(QStringView text = {});

    // False when any write since Open did not reach the file whole (or, for
    // ReplaceWhenComplete, when the file could not be put in place).
    bool Close();

private:
    void WriteBytes(const QByteArray& bytes);

    std::unique_ptr<QFileDevice> m_File;
    Mode m_Mode = Mode::Replace;
    bool m_bFailed = false;
    qint64 m_Written = 0;
};

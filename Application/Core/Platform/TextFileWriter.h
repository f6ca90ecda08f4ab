#pragma once
// A text file as the program writes it for the tools on the office PCs: the
// Windows-1252 code page and every line ended by CR LF, written as such
// whatever the platform's own line end is.

#include <QFile>
#include <QString>
#include <QStringView>

class TextFileWriter
{
public:
    enum class Mode {
        Replace, // create the file, or empty it first
        Append,  // add to its end; each write reaches the file whole, so two
                 // writers of one log never cut into each other's lines
    };

    TextFileWriter() = default;
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    bool Open(const QString& path, Mode mode = Mode::Replace);
    bool IsOpen() const;

    // The text as it is; a character the code page cannot hold becomes '?'.
    void Write(QStringView text);
    // The text, then CR LF; an empty text writes an empty line.
    void WriteLine(QStringView text = {});

    // False when any write since Open did not reach the file whole.
    bool Close();

private:
    void WriteBytes(const QByteArray& bytes);

    QFile m_File;
    bool m_bFailed = false;
};

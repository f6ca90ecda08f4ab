/*
 * Checks TextFileWriter and CsvWriter by reading back the bytes of export.csv in a temporary
 * folder. TextFileWriter encodes to Windows-1252 and ends lines with CR LF. Its default mode
 * truncates the file, Append keeps it, and ReplaceWhenComplete leaves the previous file untouched
 * until Close succeeds. CsvWriter quotes fields that would split a cell, guards cells a
 * spreadsheet would run, blanks separators and joins cells with commas. FileSizeLimit makes Close
 * meet a full disk.
 */
#include "Core/Platform/CsvWriter.h"
#include "Core/Platform/TextFileWriter.h"
#include "Support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TextFileWriterTest : public ::testing::Test
{
protected:
    QString Path() const { return folder.filePath(QStringLiteral("export.csv")); }

    // A file that cannot be opened reads as empty bytes.
    QByteArray Bytes() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A failed ASSERT here returns only from this helper, not from the test.
    void Prefill(const QByteArray& bytes) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder;
};

TEST_F(TextFileWriterTest, WritesWindows1252WithCrLfLineEnds)
{
    // The older, longer content must vanish, which shows the default mode truncates.
    Prefill("an older and longer file\r\n");
    TextFileWriter file;
    ASSERT_TRUE(file.Open(Path()));
    file.WriteLine(u"Sensibilidad Tub.,Señal €");
    file.WriteLine();
    file.Write(u"\"Serial\",");
    // A character the code page cannot hold is written as '?'. Write adds no line end.
    file.Write(u"\u4e2d");
    EXPECT_TRUE(file.Close());

    EXPECT_EQ(Bytes(),
              QByteArray("Sensibilidad Tub.,Se\xf1"
                         "al \x80\r\n\r\n\"Serial\",?"));
}

TEST_F(TextFileWriterTest, AppendKeepsWhatTheFileHeld)
{
    Prefill("first\r\n");
    TextFileWriter file;
    ASSERT_TRUE(file.Open(Path(), TextFileWriter::Mode::Append));
    file.WriteLine(u"second");
    EXPECT_TRUE(file.Close());

    EXPECT_EQ(Bytes(), QByteArray("first\r\nsecond\r\n"));
}

// After a failed open, writes are dropped silently and Close reports failure.
TEST_F(TextFileWriterTest, AFileThatCannotBeOpenedReportsFailure)
{
    TextFileWriter file;
    EXPECT_FALSE(file.Open(folder.filePath(QStringLiteral("no such folder/export.csv"))));
    EXPECT_FALSE(file.IsOpen());
    file.WriteLine(u"lost");
    EXPECT_FALSE(file.Close());
}

TEST_F(TextFileWriterTest, ReplaceWhenCompleteKeepsThePreviousFileUntilClosed)
{
    Prefill("the previous export\r\n");
    {
        TextFileWriter dropped;
        ASSERT_TRUE(dropped.Open(Path(), TextFileWriter::Mode::ReplaceWhenComplete));
        dropped.WriteLine(u"half of a new export");
        // While writing, the target still holds the previous export.
        EXPECT_EQ(Bytes(), QByteArray("the previous export\r\n"));
    }
    // A writer dropped before Close leaves neither its text nor a stray file.
    EXPECT_EQ(Bytes(), QByteArray("the previous export\r\n"));
    // Only export.csv is left, so the dropped writer's working file is gone too.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("export.csv")});

    TextFileWriter file;
    ASSERT_TRUE(file.Open(Path(), TextFileWriter::Mode::ReplaceWhenComplete));
    file.WriteLine(u"Se\u00f1al");
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(Bytes(),
              QByteArray("Se\xf1"
                         "al\r\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("export.csv")});
}

// Ten lines of 42 bytes each, 420 bytes in all, exceed the 100-byte limit when Close flushes them.
// Close fails and the previous export survives with no stray file.
TEST_F(TextFileWriterTest, ADiskThatFillsUpAtTheLastFlushKeepsThePreviousFile)
{
    Prefill("the previous export\r\n");
    TextFileWriter file;
    ASSERT_TRUE(file.Open(Path(), TextFileWriter::Mode::ReplaceWhenComplete));
    // Small enough to stay in the writer's buffer until Close.
    for (int i = 0; i < 10; ++i)
        file.WriteLine(u"Serie,11111111,Numero Serie,11111111 (a)");
    {
        FileSizeLimit full(100);
        ASSERT_TRUE(full.IsActive());
        EXPECT_FALSE(file.Close());
    }
    EXPECT_EQ(Bytes(), QByteArray("the previous export\r\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("export.csv")});
}

// Only a comma, a double quote, CR or LF causes quoting, and inner quotes are doubled.
// Apostrophes, semicolons and tabs pass unchanged.
TEST(CsvWriterTest, MakeCsvFieldQuotesOnlyWhatWouldSplitACell)
{
    const struct
    {
        QString text;
        QString field;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("Calle Mayor 5"), QStringLiteral("Calle Mayor 5")},
        {QStringLiteral("a,b"), QStringLiteral("\"a,b\"")},
        {QStringLiteral("say \"hi\""), QStringLiteral("\"say \"\"hi\"\"\"")},
        {QStringLiteral("a\r\nb"), QStringLiteral("\"a\r\nb\"")},
        {QStringLiteral("a\nb"), QStringLiteral("\"a\nb\"")},
        {QStringLiteral("a\rb"), QStringLiteral("\"a\rb\"")},
        {QStringLiteral("'single' ;tab\t"), QStringLiteral("'single' ;tab\t")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvWriter::MakeCsvField(c.text), c.field) << qPrintable(c.text);
}

// A leading =, @, + or - gains an apostrophe, unless the cell is a plain number like -5, -0.5 or
// +34600111222, or a lone sign. -.5 is still guarded. With a comma present, the apostrophe goes
// inside the quotes, yet -1,5 is only quoted.
TEST(CsvWriterTest, CellsASpreadsheetWouldRunGetALeadingApostrophe)
{
    const struct
    {
        const char* text;
        const char* field;
    } cases[] = {
        {"=3+3", "'=3+3"},
        {"@SUM(1+1)", "'@SUM(1+1)"},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"+A1", "'+A1"},
        {"-.5", "'-.5"},
        {"=SUM(1,2)", "\"'=SUM(1,2)\""},
        {"+34600111222", "+34600111222"},
        {"-5", "-5"},
        {"-0.5", "-0.5"},
        {"-1,5", "\"-1,5\""},
        {"+", "+"},
        {"-", "-"},
        {"", ""},
        {"a=b", "a=b"},
        {"Calle Mayor 5", "Calle Mayor 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvWriter::MakeCsvField(QString::fromLatin1(c.text)), QString::fromLatin1(c.field)) << c.text;
}

// Each comma, CR and LF becomes one space, so "a,b\r\nc" stays six characters. Quotes are left
// alone.
TEST(CsvWriterTest, BlankSeparatorsKeepsTheLength)
{
    EXPECT_EQ(CsvWriter::BlankSeparators(QStringLiteral("a,b\r\nc")), QStringLiteral("a b  c"));
    EXPECT_EQ(CsvWriter::BlankSeparators(QStringLiteral("\"quoted\"")), QStringLiteral("\"quoted\""));
    EXPECT_EQ(CsvWriter::BlankSeparators(QString()), QString());
}

TEST_F(TextFileWriterTest, CsvRowsAreCellsJoinedByCommas)
{
    TextFileWriter file;
    ASSERT_TRUE(file.Open(Path()));
    CsvWriter csv(file);
    csv.WriteRow({QStringLiteral("Area/Region"), QStringLiteral("Norte")});
    // An empty row writes a bare line end.
    csv.WriteRow({});
    // The empty cell leaves two adjacent commas, and the last cell is quoted with its inner quotes
    // doubled.
    csv.WriteRow({QStringLiteral("1"), QStringLiteral("Fuga"), QString(), QStringLiteral("Pozo, junto al \"árbol\"")});
    EXPECT_TRUE(file.Close());

    EXPECT_EQ(Bytes(), QByteArray("Area/Region,Norte\r\n\r\n1,Fuga,,\"Pozo, junto al \"\"\xe1rbol\"\"\"\r\n"));
}

} // namespace

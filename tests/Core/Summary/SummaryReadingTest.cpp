// The summary pages read through the document's open database when it is
// open on the current file, and through a connection of their own otherwise.

#include "Core/Summary/SummaryReading.h"
#include "Core/Summary/SummaryStatusCounts.h"

#include "SummaryFixture.h"

#include <QFile>

namespace {

class SummaryReadingTest : public SummaryFixture
{
protected:
    void SetUp() override
    {
        SummaryFixture::SetUp();
        AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L1"));
        AddLogger(QStringLiteral("00000002 (a)"));
    }
    void TearDown() override { app.SetDocumentDatabase(nullptr); }
};

TEST_F(SummaryReadingTest, ReadsThroughTheDocumentsOpenDatabase)
{
    app.SetDocumentDatabase(&db);
    // Only the open connection can still read the file once it has moved.
    const QString moved = copy.Path() + QStringLiteral(".moved");
    ASSERT_TRUE(QFile::rename(copy.Path(), moved));
    CSummaryStatusCounts counts(app, summary);
    const bool counted = counts.CountNoctals();
    app.SetDocumentDatabase(nullptr);
    const bool countedAlone = CSummaryStatusCounts(app, summary).CountNoctals();
    ASSERT_TRUE(QFile::rename(moved, copy.Path()));

    ASSERT_TRUE(counted);
    EXPECT_EQ(counts.GetActiveCount(), 2);
    EXPECT_FALSE(countedAlone);
    // The document's database stays open for the document.
    EXPECT_TRUE(db.IsOpen());
}

TEST_F(SummaryReadingTest, ADocumentOnAnotherFileIsNotRead)
{
    TemplateDatabase other;
    ASSERT_TRUE(other.IsValid());
    CTavrinDatabase document(Services());
    ASSERT_TRUE(document.OpenDatabase(other.Path()));
    app.SetDocumentDatabase(&document);

    CSummaryStatusCounts counts(app, summary);
    ASSERT_TRUE(counts.CountNoctals());
    EXPECT_EQ(counts.GetActiveCount(), 2);
    EXPECT_TRUE(document.IsOpen());
    EXPECT_EQ(document.GetPath(), other.Path());
}

TEST_F(SummaryReadingTest, AClosedDocumentDatabaseIsNotRead)
{
    CTavrinDatabase document(Services());
    app.SetDocumentDatabase(&document);
    CTavrinDatabase own(Services());
    {
        SummaryReading reading(app, own);
        EXPECT_EQ(&reading.Database(), &own);
        EXPECT_TRUE(own.IsOpen());
    }
    // The page's own connection is closed after the read.
    EXPECT_FALSE(own.IsOpen());
    EXPECT_FALSE(document.IsOpen());
}

} // namespace

/*
 * Checks how OpenDatabaseList names open database files and maps labels and positions back to
 * paths. Entries arrive through AddFromSettings during a rebuild that FinishRebuild closes, and
 * Remove drops one entry. The tests follow labels, the size cap and the empty state across these
 * calls, including labels for repeated file names and the rebuild right after the last file
 * closes.
 */
#include "Core/LocationPane/OpenDatabaseList.h"

#include <gtest/gtest.h>

namespace {

// Collects the labels in list order.
QStringList Labels(const OpenDatabaseList& list)
{
    QStringList labels;
    for (const OpenDatabaseList::Entry& entry : list.Entries())
        labels << entry.label;
    return labels;
}

TEST(OpenDatabaseListTest, LabelIsTheFileNameWithItsExtension)
{
    const struct
    {
        const char* path;
        const char* label;
    } cases[] = {
        {"/home/op/Datos/Red.mdb", "Red.mdb"},
        {"Red.mdb", "Red.mdb"},
        {"/srv/red de agua/Zona Norte.mdb", "Zona Norte.mdb"},
        // A backslash is part of a Linux file name, not a folder.
        {"/data/C:\\Datos\\Red.mdb", "C:\\Datos\\Red.mdb"},
    };
    // The label is everything after the last forward slash.
    for (const auto& c : cases)
        EXPECT_EQ(OpenDatabaseList::GetFileTitleFromPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.label))
            << c.path;
}

TEST(OpenDatabaseListTest, SameFileNameInTwoFoldersGivesTwoLabelsEachWithItsPath)
{
    OpenDatabaseList list;
    EXPECT_EQ(list.AddFromSettings(QStringLiteral("/a/Red.mdb")), OpenDatabaseList::AddResult::Added);
    EXPECT_EQ(list.AddFromSettings(QStringLiteral("/b/Red.mdb")), OpenDatabaseList::AddResult::Added);
    EXPECT_EQ(list.AddFromSettings(QStringLiteral("/c/Red.mdb")), OpenDatabaseList::AddResult::Added);
    // Repeated names are numbered in the order they were added: the first keeps the plain name,
    // the second gets [1] and the third [2].
    EXPECT_EQ(Labels(list), (QStringList{"Red.mdb", "Red.mdb [1]", "Red.mdb [2]"}));
    EXPECT_EQ(list.PathOfLabel(QStringLiteral("Red.mdb")), QStringLiteral("/a/Red.mdb"));
    EXPECT_EQ(list.PathOfLabel(QStringLiteral("Red.mdb [1]")), QStringLiteral("/b/Red.mdb"));
    EXPECT_EQ(list.PathOfLabel(QStringLiteral("Red.mdb [2]")), QStringLiteral("/c/Red.mdb"));
    EXPECT_EQ(list.LabelOfPath(QStringLiteral("/b/Red.mdb")), QStringLiteral("Red.mdb [1]"));
}

TEST(OpenDatabaseListTest, LabelsStayUniqueAfterClosingAndReopeningOthers)
{
    OpenDatabaseList list;
    list.AddFromSettings(QStringLiteral("/a/Red.mdb"));
    list.AddFromSettings(QStringLiteral("/b/Red.mdb"));
    // Closing the first leaves "Red.mdb [1]" before the next "Red.mdb".
    ASSERT_TRUE(list.Remove(0));
    list.FinishRebuild();
    list.AddFromSettings(QStringLiteral("/c/Red.mdb"));
    list.AddFromSettings(QStringLiteral("/d/Red.mdb"));
    // A single pass over the list would give "/d" the label "Red.mdb [1]" a second time.
    EXPECT_EQ(Labels(list), (QStringList{"Red.mdb [1]", "Red.mdb", "Red.mdb [2]"}));
    EXPECT_EQ(list.PathOfLabel(QStringLiteral("Red.mdb [1]")), QStringLiteral("/b/Red.mdb"));
    EXPECT_EQ(list.PathOfLabel(QStringLiteral("Red.mdb")), QStringLiteral("/c/Red.mdb"));
    EXPECT_EQ(list.PathOfLabel(QStringLiteral("Red.mdb [2]")), QStringLiteral("/d/Red.mdb"));
}

TEST(OpenDatabaseListTest, AListedPathIsNotAddedAgainAndASixthIsRefused)
{
    OpenDatabaseList list;
    // Fills the list with /n/0.mdb to /n/4.mdb; Count expects five, the value of kMaxDatabases.
    for (int i = 0; i < OpenDatabaseList::kMaxDatabases; ++i)
        ASSERT_EQ(list.AddFromSettings(QStringLiteral("/n/%1.mdb").arg(i)), OpenDatabaseList::AddResult::Added);
    // A path already listed is reported AlreadyListed even though the list is full.
    EXPECT_EQ(list.AddFromSettings(QStringLiteral("/n/2.mdb")), OpenDatabaseList::AddResult::AlreadyListed);
    EXPECT_EQ(list.AddFromSettings(QStringLiteral("/n/6.mdb")), OpenDatabaseList::AddResult::Full);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_TRUE(list.PathOfLabel(QStringLiteral("6.mdb")).isEmpty());
}

TEST(OpenDatabaseListTest, ThePathsStandAtTheOddPositions)
{
    OpenDatabaseList list;
    list.AddFromSettings(QStringLiteral("/a/One.mdb"));
    list.AddFromSettings(QStringLiteral("/a/Two.mdb"));
    const struct
    {
        int position;
        bool found;
        const char* path;
    } cases[] = {
        {1, true, "/a/One.mdb"}, {3, true, "/a/Two.mdb"}, {0, false, "unchanged"},  {2, false, "unchanged"},
        {4, false, "unchanged"}, {5, false, "unchanged"}, {-1, false, "unchanged"}, {9, false, "unchanged"},
    };
    for (const auto& c : cases) {
        QString path = QStringLiteral("unchanged");
        // Position 2i+1 maps to entry i, so 1 gives One and 3 gives Two. Even, negative or
        // past-the-end positions return false and leave the out parameter untouched.
        EXPECT_EQ(list.GetOpenDatabasePath(c.position, path), c.found) << c.position;
        EXPECT_EQ(path, QString::fromLatin1(c.path)) << c.position;
    }
}

TEST(OpenDatabaseListTest, ClosingTheLastDatabaseLeavesTheListEmptyUntilTheNextRebuildButOne)
{
    OpenDatabaseList list;
    list.AddFromSettings(QStringLiteral("/a/One.mdb"));
    ASSERT_TRUE(list.Remove(0));
    // Removing from an empty list fails.
    EXPECT_FALSE(list.Remove(0));
    // The rebuild after the close does not add back what the settings still name...
    EXPECT_EQ(list.AddFromSettings(QStringLiteral("/a/One.mdb")), OpenDatabaseList::AddResult::NotAdded);
    list.FinishRebuild();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetState(), OpenDatabaseList::State::Empty);
    // ...the next one does.
    EXPECT_EQ(list.AddFromSettings(QStringLiteral("/a/One.mdb")), OpenDatabaseList::AddResult::Added);
    EXPECT_EQ(list.GetState(), OpenDatabaseList::State::Listing);
}

} // namespace

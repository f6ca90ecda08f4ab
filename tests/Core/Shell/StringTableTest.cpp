#include "Core/Shell/StringTable.h"

#include <gtest/gtest.h>

TEST(StringTableTest, GivesTheApplicationName)
{
    EXPECT_EQ(StringTable::Text(57344), QStringLiteral("Tavrin"));
}

TEST(StringTableTest, UnknownIdGivesEmptyText)
{
    EXPECT_FALSE(StringTable::Contains(1));
    EXPECT_TRUE(StringTable::Text(1).isEmpty());
}

#include "Ui/Summary/SummaryScreenMainPropertySheet.h"

#include "Core/Application/ApplicationState.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SummaryScreenMainPropertySheetTest, ClosingTheSheetEmptiesTheSharedSummaryState)
{
    QTemporaryDir folder;
    ApplicationState app(folder.filePath(QStringLiteral("Tavrin.conf")));
    app.m_SummarySelectedSerial = QStringLiteral("00012345 (a)");
    app.m_SummarySearchResults = {QStringLiteral("one")};
    app.m_RegisteredSerials = {QStringLiteral("two")};
    app.m_NewSerials = {QStringLiteral("three")};
    {
        CSummaryScreenMainPropertySheet sheet(QStringLiteral("Resumen Tavrin"));
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Resumen Tavrin"));
        EXPECT_TRUE(app.m_NewSerials.size() == 1);
    }
    EXPECT_TRUE(app.m_SummarySelectedSerial.isEmpty());
    EXPECT_TRUE(app.m_SummarySearchResults.isEmpty());
    EXPECT_TRUE(app.m_RegisteredSerials.isEmpty());
    EXPECT_TRUE(app.m_NewSerials.isEmpty());
}

/*
 * Checks that each new summary sheet starts with an empty SummaryState. A first sheet has its
 * selected serial and its three serial lists filled and is then destroyed, and a second sheet must
 * show none of those values.
 */
#include "Ui/Summary/SummaryScreenMainPropertySheet.h"

#include "Core/Application/ApplicationState.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SummaryScreenMainPropertySheetTest, ANewSheetStartsWithAnEmptySummaryState)
{
    QTemporaryDir folder;
    // Both sheets are built while this ApplicationState is alive. It reads its settings from a
    // file in a temporary folder.
    ApplicationState app(folder.filePath(QStringLiteral("Tavrin.conf")));
    {
        CSummaryScreenMainPropertySheet sheet(QStringLiteral("Resumen Tavrin"));
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Resumen Tavrin"));
        SummaryState& summary = sheet.GetSummaryState();
        summary.m_SummarySelectedSerial = QStringLiteral("00012345 (a)");
        summary.m_SummarySearchResults = {QStringLiteral("one")};
        summary.m_RegisteredSerials = {QStringLiteral("two")};
        summary.m_NewSerials = {QStringLiteral("three")};
    }
    CSummaryScreenMainPropertySheet sheet(QStringLiteral("Resumen Tavrin"));
    const SummaryState& summary = sheet.GetSummaryState();
    EXPECT_TRUE(summary.m_SummarySelectedSerial.isEmpty());
    EXPECT_TRUE(summary.m_SummarySearchResults.isEmpty());
    EXPECT_TRUE(summary.m_RegisteredSerials.isEmpty());
    EXPECT_TRUE(summary.m_NewSerials.isEmpty());
}

#pragma once
// Columns of CTavrinDatabase::GetNoctalHistoryBySerialAlphabet, its newest
// row alone and GetNoctalHistoryAroundDate, as the summary's pages read them.

namespace HistoryColumns {
constexpr int kHistoryDate = 0;
constexpr int kHistoryStatus = 1;
constexpr int kHistoryLevel = 2;
constexpr int kHistorySpread = 3;
constexpr int kHistoryRadio = 4;
constexpr int kHistoryBattery = 5;
} // namespace HistoryColumns

// Columns of CTavrinDatabase::GetActiveNoctalsWithNewestHistory: those of
// GetActiveNoctalList, then the newest history row's (kNewest plus a
// HistoryColumns index), its EventID and the days in leak.
namespace ActiveNewestColumns {
constexpr int kSerialAlphabet = 0;
constexpr int kLocationNumber = 1;
constexpr int kAddress1 = 2;
constexpr int kAddress2 = 3;
constexpr int kSetting = 6;
constexpr int kNewest = 7;
constexpr int kNewestEventId = 13;
constexpr int kDaysInLeak = 14;
} // namespace ActiveNewestColumns

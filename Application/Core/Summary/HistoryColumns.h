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

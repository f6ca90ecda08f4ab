#pragma once
// How the summary pages send the operator to each other: the status page's
// buttons raise one of the summary's four flags and name the top-level
// page to show; that page's holder takes the flag when it becomes active and
// names the nested page to show.

struct SummaryState;

namespace SummaryNavigation {

// Top-level pages of the summary sheet.
inline constexpr int kStatusPage = 0;
inline constexpr int kSensorsPage = 1;
inline constexpr int kAdministrationPage = 2;

// Nested pages of the sensors holder.
inline constexpr int kSensorIndexPage = 0;
inline constexpr int kSensorsHistoryPage = 1;

// Nested pages of the administration holder.
inline constexpr int kAllNoctalsPage = 0;
inline constexpr int kRegisteredNoctalsPage = 1;
inline constexpr int kNewNoctalsPage = 2;
inline constexpr int kSearchResultsPage = 3;
inline constexpr int kAdministrationHistoryPage = 4;

// The lists the status page's buttons open.
enum class List { Registered, New, All, InLeak };

// Raises the list's flag and gives the top-level page that shows it.
int OpenList(SummaryState& summary, List list);

// The administration holder, on activation: takes every raised flag in the
// order registered, all, new, and gives the nested page of the last one
// taken, or -1 when none was raised.
int TakeAdministrationPage(SummaryState& summary);

// The sensors holder, on activation: the sensor index page when the leak
// flag is raised, else -1. The flag stays raised for the sensor index page.
int SensorsPageToShow(const SummaryState& summary);

// The sensor index page, on activation: whether to keep only the loggers in
// leak; the flag is lowered.
bool TakeLeakFilter(SummaryState& summary);

} // namespace SummaryNavigation

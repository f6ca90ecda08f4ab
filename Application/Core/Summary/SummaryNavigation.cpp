/*
 * Turns the status page's requests into pages: OpenList raises a flag in the shared SummaryState,
 * and the holder that becomes active later reads it through TakeAdministrationPage, or through
 * SensorsPageToShow and then TakeLeakFilter for the leak flag.
 */
#include "Core/Summary/SummaryNavigation.h"

#include "Core/Summary/SummaryState.h"

namespace SummaryNavigation {

int OpenList(SummaryState& summary, List list)
{
    switch (list) {
    case List::Registered:
        summary.m_SummaryOpenRegisteredList = true;
        return kAdministrationPage;
    case List::New:
        summary.m_SummaryOpenNewList = true;
        return kAdministrationPage;
    case List::All:
        summary.m_SummaryOpenAllList = true;
        return kAdministrationPage;
    case List::InLeak:
        summary.m_SummaryOpenLeakList = true;
        return kSensorsPage;
    }
    // Reached only for a value outside the enum; the status page stays shown.
    return kStatusPage;
}

int TakeAdministrationPage(SummaryState& summary)
{
    int page = -1;
    // Each check lowers its flag, so a flag opens its page once; with registered and new both
    // raised, the result is kNewNoctalsPage (2) and both flags are lowered.
    if (summary.m_SummaryOpenRegisteredList) {
        summary.m_SummaryOpenRegisteredList = false;
        page = kRegisteredNoctalsPage;
    }
    if (summary.m_SummaryOpenAllList) {
        summary.m_SummaryOpenAllList = false;
        page = kAllNoctalsPage;
    }
    if (summary.m_SummaryOpenNewList) {
        summary.m_SummaryOpenNewList = false;
        page = kNewNoctalsPage;
    }
    return page;
}

int SensorsPageToShow(const SummaryState& summary)
{
    return summary.m_SummaryOpenLeakList ? kSensorIndexPage : -1;
}

bool TakeLeakFilter(SummaryState& summary)
{
    const bool leakOnly = summary.m_SummaryOpenLeakList;
    summary.m_SummaryOpenLeakList = false;
    return leakOnly;
}

} // namespace SummaryNavigation

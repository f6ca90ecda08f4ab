#include "Core/Summary/SummaryNavigation.h"

#include "Core/Application/ApplicationState.h"

namespace SummaryNavigation {

int OpenList(ApplicationState& app, List list)
{
    switch (list) {
    case List::Registered:
        app.m_SummaryOpenRegisteredList = true;
        return kAdministrationPage;
    case List::New:
        app.m_SummaryOpenNewList = true;
        return kAdministrationPage;
    case List::All:
        app.m_SummaryOpenAllList = true;
        return kAdministrationPage;
    case List::InLeak:
        app.m_SummaryOpenLeakList = true;
        return kSensorsPage;
    }
    return kStatusPage;
}

int TakeAdministrationPage(ApplicationState& app)
{
    int page = -1;
    if (app.m_SummaryOpenRegisteredList) {
        app.m_SummaryOpenRegisteredList = false;
        page = kRegisteredNoctalsPage;
    }
    if (app.m_SummaryOpenAllList) {
        app.m_SummaryOpenAllList = false;
        page = kAllNoctalsPage;
    }
    if (app.m_SummaryOpenNewList) {
        app.m_SummaryOpenNewList = false;
        page = kNewNoctalsPage;
    }
    return page;
}

int SensorsPageToShow(const ApplicationState& app)
{
    return app.m_SummaryOpenLeakList ? kSensorIndexPage : -1;
}

bool TakeLeakFilter(ApplicationState& app)
{
    const bool leakOnly = app.m_SummaryOpenLeakList;
    app.m_SummaryOpenLeakList = false;
    return leakOnly;
}

} // namespace SummaryNavigation

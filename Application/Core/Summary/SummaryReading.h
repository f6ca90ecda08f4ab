#pragma once
// The database a summary page reads from: the document's own connection when
// it is open on the current database (its pages are already in memory, and a
// network's summary reads tens of thousands of them), otherwise the page's
// own connection, opened for the read and closed after it.

#include "Core/Database/TavrinDatabase.h"

class ApplicationState;

class SummaryReading
{
public:
    SummaryReading(ApplicationState& app, CTavrinDatabase& own);
    ~SummaryReading();
    SummaryReading(const SummaryReading&) = delete;
    SummaryReading& operator=(const SummaryReading&) = delete;

    CTavrinDatabase& Database() { return m_Database; }

private:
    CTavrinDatabase& m_Database;
    bool m_bOwn;
};

/*
 * Picks the connection one summary read goes through and holds it for the life of a
 * SummaryReading, opening and closing only the page's own connection.
 */
#include "Core/Summary/SummaryReading.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"

#include <QFileInfo>

namespace {

CTavrinDatabase& DatabaseToRead(ApplicationState& app, CTavrinDatabase& own)
{
    CTavrinDatabase* document = app.GetDocumentDatabase();
    if (!document || !document->IsOpen())
        return own;
    const QString current = app.GetSettings().GetDatabaseName();
    // Both paths are made absolute before comparing, so a relative and an absolute spelling of the
    // same file still match.
    if (current.isEmpty() || QFileInfo(document->GetPath()).absoluteFilePath() != QFileInfo(current).absoluteFilePath())
        return own;
    return *document;
}

} // namespace

SummaryReading::SummaryReading(ApplicationState& app, CTavrinDatabase& own)
    : m_Database(DatabaseToRead(app, own))
    , m_bOwn(&m_Database == &own)
{
    if (m_bOwn)
        own.OpenDatabase(app.GetSettings().GetDatabaseName());
}

SummaryReading::~SummaryReading()
{
    if (m_bOwn)
        m_Database.CloseDatabase();
}

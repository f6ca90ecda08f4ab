#include "Core/Summary/SummaryReading.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"

#include <QFileInfo>

namespace {

CTavrinDatabase* OpenDocumentDatabase(ApplicationState& app)
{
    CTavrinDatabase* document = app.GetDocumentDatabase();
    if (!document || !document->IsOpen())
        return nullptr;
    const QString current = app.GetSettings().GetDatabaseName();
    if (current.isEmpty() || QFileInfo(document->GetPath()).absoluteFilePath() != QFileInfo(current).absoluteFilePath())
        return nullptr;
    return document;
}

} // namespace

SummaryReading::SummaryReading(ApplicationState& app, CTavrinDatabase& own)
    : m_Database(OpenDocumentDatabase(app) ? *OpenDocumentDatabase(app) : own)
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

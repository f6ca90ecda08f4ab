#include "Core/DataExchange/XmlAutoImport.h"

#include "Core/DataExchange/CoronisXMLExchange.h"
#include "Core/Shell/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"

std::unique_ptr<XmlAutoImportThread> MakeXmlAutoImportThread(ApplicationState& application,
                                                             XmlAutoImportPeriods periods)
{
    CRegistrySettings& settings = application.GetSettings();
    CCoronisXMLExchange& exchange = application.GetXmlExchange();
    return std::make_unique<XmlAutoImportThread>(
        [&settings] {
            return XmlAutoImportSettings{settings.GetAutoImportCoronisXMLFileFlag() == 1,
                                         settings.GetCoronisXmlAutoImportFolder()};
        },
        [&exchange](const QString& path, const QString& name) { exchange.PostFileReady(path, name); }, periods);
}

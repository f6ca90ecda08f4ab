/*
 * Builds the auto-import thread from the application's services. Each scan reads the flag and
 * folder from the registry settings. Each settled file goes to the Coronis XML exchange, and a
 * name that does not decode becomes an error-log line. Stopping the thread asks the exchange to
 * stop.
 */
#include "Core/DataExchange/XmlAutoImport.h"

#include "Core/DataExchange/CoronisXMLExchange.h"
#include "Core/Shell/RegistrySettings.h"

std::unique_ptr<XmlAutoImportThread>
MakeXmlAutoImportThread(const CoreServices& services, CCoronisXMLExchange& exchange, XmlAutoImportPeriods periods)
{
    CRegistrySettings& settings = services.settings;
    CoreLogs& logs = services.logs;
    return std::make_unique<XmlAutoImportThread>(
        [&settings] {
            // Automatic import counts as on only when the flag equals 1.
            return XmlAutoImportSettings{settings.GetAutoImportCoronisXMLFileFlag() == 1,
                                         settings.GetCoronisXmlAutoImportFolder()};
        },
        [&exchange](const QString& path, const QString& name) {
            // The path and name must be set before StartImportXMLFile, which runs on the scanning
            // thread.
            exchange.SetFilePath(path);
            exchange.SetFileName(name);
            exchange.StartImportXMLFile();
        },
        services.clock, periods,
        [&logs](const QString& path) {
            logs.WriteErrorLog(QStringLiteral("MF"), QStringLiteral("XMLAutoImportThreadProc()"),
                               QStringLiteral("Cannot decode the name of a Coronis XML file"), path);
        },
        [&exchange] { exchange.RequestStop(); });
}

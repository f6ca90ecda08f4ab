#pragma once
// The export commands of the location tree, each a whole command from the
// save dialog to the closed file: the history of one logger or of an
// area/region's loggers, an area/region's logger details and its active
// loggers' phone numbers, the file for the reader software, the repeater
// configurations and the alarm history (which the list of alarms writes
// too). They read the document's database and change nothing in it; a
// failed read ends the command quietly, a file that cannot be written
// whole is told to the operator and leaves the earlier file as it was.

#include "Core/Shell/CoreServices.h"

#include <QString>

class CTavrinDoc;

// The tree item an export works on: its label (a logger's serial alphabet
// or an area/region's name) and, for a logger, its area/region.
struct ExportItem
{
    QString label;
    QString areaRegion;
};

class CsvExports
{
public:
    explicit CsvExports(CTavrinDoc& document);

    // An item null stands for no selected item: the command then ends after
    // the template copy.
    void ExportNoctalData(const ExportItem* logger);
    void ExportAreaNoctalData(const ExportItem* area);
    void ExportAreaNoctalDetails(const ExportItem* area);
    void ExportActiveNoctalPhones(const ExportItem* area);
    void ExportActiveNoctalsForReader(const ExportItem* area);
    void ExportRepeaterConfigurations();
    void ExportAlarmHistory();

private:
    struct AreaLogger
    {
        QString serial;
        QString serialAlphabet;
        int setting = 15;
    };
    // The area/region's loggers under the list filters, placeholders left
    // out; none when they cannot be read.
    QList<AreaLogger> ReadAreaLoggers(const QString& areaRegion);

    CTavrinDoc& m_Document;
    CoreServices m_Services;
};

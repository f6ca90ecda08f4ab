#pragma once
// The steps every CSV export shares, whichever window starts it: the save
// dialog, the overwrite question, the template copy, and the file opened for
// writing. The file is written beside the chosen one under a temporary name
// and takes its place only once complete, so an export that fails half-way
// never leaves a cut-off file where the operator's previous one was.

#include "Core/Shell/CoreServices.h"

#include <QString>

class TextFileWriter;

class ExportFrame
{
public:
    // The save dialog's filters, one per kind of export.
    static constexpr const char* kCsvFilter = "Tavrin CSV Files (*.csv)";
    static constexpr const char* kActiveLoggersFilter = "Tavrin Active Loggers CSV Files (*.csv)";
    static constexpr const char* kReaderSoftwareFilter = "Tavrin Active Loggers for Noctal Software CSV Files (*.csv)";
    static constexpr const char* kRepeaterConfigurationsFilter =
        "Tavrin SMS Repeaters' Configurations CSV Files (*.csv)";
    static constexpr const char* kAlarmHistoryFilter = "Tavrin Alarms' History CSV Files (*.csv)";
    // The template copied over the chosen file first; it lives in the
    // installation folder, and a missing one is no error.
    static constexpr const char* kTemplateName = "TVCSV.dat";

    explicit ExportFrame(const CoreServices& services);

    // The save dialog with the filter (".csv" added to a name without
    // extension); an existing file is replaced only after the operator said
    // Yes to the overwrite question. Then the template is copied over the
    // chosen file. False, with nothing written, when the operator cancelled
    // or said No.
    bool ChooseFile(const char* filter);
    const QString& GetPath() const { return m_Path; }

    // Opens the chosen file for writing; what is written reaches it when the
    // writer is closed with every write whole.
    bool Open(TextFileWriter& file) const;
    // The self-closing notice of the exports that tell a file they cannot open.
    void ShowCannotOpen() const;

private:
    void CopyTemplate() const;

    CoreServices m_Services;
    QString m_Path;
};

#pragma once
// The steps every CSV export shares, whichever window starts it: the save
// dialog, the overwrite question, the template copy, and the file opened for
// writing. The file is written beside the chosen one under a temporary name
// and takes its place only once complete and on the disk, so an export that
// fails half-way (a full disk, a folder that went away) never leaves a
// cut-off file where the operator's previous one was; the operator is told.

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
    // The template put at the chosen path first when no file is there yet
    // (an earlier file is only ever replaced by a complete export); it
    // lives in the installation folder, and a missing one is no error.
    static constexpr const char* kTemplateName = "TVCSV.dat";

    explicit ExportFrame(const CoreServices& services);

    // The save dialog with the filter (".csv" added to a name without
    // extension); an existing file is replaced only after the operator said
    // Yes to the overwrite question. Then the template is copied to a
    // chosen path where no file is. False, with nothing written, when the
    // operator cancelled or said No.
    bool ChooseFile(const char* filter);
    const QString& GetPath() const { return m_Path; }

    // Opens the chosen file for writing; what is written reaches it when the
    // writer is closed through Close with every write whole. Both tell the
    // operator when they fail.
    bool Open(TextFileWriter& file) const;
    bool Close(TextFileWriter& file) const;

private:
    // The self-closing notice of a file that cannot be written.
    void ShowCannotOpen() const;
    void CopyTemplate() const;

    CoreServices m_Services;
    QString m_Path;
};

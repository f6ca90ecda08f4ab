#pragma once
// A dialog that command code asks the operator to fill in, by name, with its
// inputs, and what the operator left in it. Command code runs it through
// UserInterface::RunDialog, so a test answers it directly; the window layer
// keeps one factory per dialog name that builds and runs the real dialog.

#include <QString>
#include <QVariantMap>

struct DialogRequest
{
    QString name;       // one of DialogName
    QVariantMap inputs; // keys of that dialog's DialogInput
};

struct DialogResult
{
    bool accepted = false; // OK (or the dialog's own closing button), not Cancel
    QVariantMap outputs;
};

// The dialogs run through the seam, named after their classes.
namespace DialogName {
inline constexpr QLatin1String About("CAboutDlg");
inline constexpr QLatin1String LogFilesPath("CLogFilesPath");
inline constexpr QLatin1String UpdateDatabase("CUpdateDatabaseDialog");
inline constexpr QLatin1String ImportCoronisXMLFile("CImportCoronisXMLFile");
// Repeaters: inputs RepeaterSerial, RepeaterTel and, for the configuration,
// RepeaterAreaRegion and RepeaterLoggerSerialAlphabet (a logger's repeater).
inline constexpr QLatin1String SMSRepeaterConfiguration("CSMSRepeaterConfiguration");
inline constexpr QLatin1String SMSRepeaterAlarmConfiguration("CSMSRepeaterAlarmConfiguration");
inline constexpr QLatin1String SMSRepeaterInformation("CSMSRepeaterInformation");
// The list filter dialogs; each sets the application's list filter itself.
inline constexpr QLatin1String FilterDateRange("CFilterDateRange");
inline constexpr QLatin1String FilterLocationNumber("CFilterLocationNumber");
inline constexpr QLatin1String FilterSendraSmsNumber("CFilterSendraSmsNumber");
inline constexpr QLatin1String FiltersInformation("CFiltersInformation");
// The unit dialogs of a location.
inline constexpr QLatin1String KalvoConfigDlg("CKalvoConfigDlg");
inline constexpr QLatin1String KalvoStatusDlg("CKalvoStatusDlg");
inline constexpr QLatin1String BatchReportTime("CBatchReportTime");
inline constexpr QLatin1String ModifyUserFieldData("CModifyUserFieldData");
// The logger and area/region dialogs.
inline constexpr QLatin1String AddLogger("CAddLogger");
inline constexpr QLatin1String ModifyLogger("CModifyLogger");
inline constexpr QLatin1String MoveLogger("CMoveLogger");
inline constexpr QLatin1String NoctalStatus("CNoctalStatusDialog");
inline constexpr QLatin1String PipeSensitivityAuthorisation("CPipeSensitivityAuthorisationDlg");
inline constexpr QLatin1String ChangeAreaRegionLoggersPipeSensitivity("CChangeAreaRegionLoggersPipeSensitivity");
inline constexpr QLatin1String ManualLeakHistoryEntry("CManualLeakHistoryEntry");
inline constexpr QLatin1String AreaRegionLoggerActivation("CAreaRegionLoggerActivationOrDeactivation");
inline constexpr QLatin1String ActiveLoggersInLeak("CActiveLoggersInLeakDialog");
inline constexpr QLatin1String NewAreas("CNewAreas");
inline constexpr QLatin1String RenameAreaRegion("CRenameAreaRegionDlg");
inline constexpr QLatin1String Notes("CNotesDialog");
inline constexpr QLatin1String HostPCSIMNumber("CHostPCSIMNumber");
inline constexpr QLatin1String TextEntry("CTextEntryDialog");
} // namespace DialogName

// The inputs and outputs of those dialogs.
namespace DialogInput {
// About: the three texts it shows.
inline constexpr QLatin1String VersionText("VersionText");
inline constexpr QLatin1String DatabaseVersionText("DatabaseVersionText");
inline constexpr QLatin1String UptimeText("UptimeText");
// The repeater dialogs: the repeater's serial and SMS number, and the logger
// (area/region and serial alphabet) whose repeater is configured.
inline constexpr QLatin1String RepeaterSerial("RepeaterSerial");
inline constexpr QLatin1String RepeaterTel("RepeaterTel");
inline constexpr QLatin1String RepeaterAreaRegion("RepeaterAreaRegion");
inline constexpr QLatin1String RepeaterLoggerSerialAlphabet("RepeaterLoggerSerialAlphabet");
// Date range: the operator's date-format index (int).
inline constexpr QLatin1String DateFormatIndex("DateFormatIndex");
// Unit configuration and status: the location reference.
inline constexpr QLatin1String LocationRef("LocationRef");
// User field: the text in (input) and as confirmed (output; unchanged text
// comes back as not accepted).
inline constexpr QLatin1String Text("Text");
// Batch report time: the chosen time, output as "HH:mm".
inline constexpr QLatin1String ReportTime("ReportTime");
// The logger and area/region dialogs. A logger is named by its serial
// alphabet, and by its serial and area/region where the opener knows them.
inline constexpr QLatin1String SerialAlphabet("SerialAlphabet");
inline constexpr QLatin1String Serial("Serial");
inline constexpr QLatin1String AreaRegion("AreaRegion");
// Move: the database's label and the areas/regions offered (QStringList);
// out: where the logger went, empty when it was not moved.
inline constexpr QLatin1String DatabaseLabel("DatabaseLabel");
inline constexpr QLatin1String AvailableAreaRegions("AvailableAreaRegions");
inline constexpr QLatin1String DestinationAreaRegion("DestinationAreaRegion");
// Authorisation, out: which access code was typed (bool each).
inline constexpr QLatin1String LowerCode("LowerCode");
inline constexpr QLatin1String HigherCode("HigherCode");
// Rename, out: whether the database was changed, and the new name.
inline constexpr QLatin1String Done("Done");
inline constexpr QLatin1String NewName("NewName");
// Notes: the history event, its notes (also out) and whether they may be edited.
inline constexpr QLatin1String EventId("EventId");
inline constexpr QLatin1String NotesText("Notes");
inline constexpr QLatin1String Editable("Editable");
// Loggers in leak: the text handed to the leak-state query.
inline constexpr QLatin1String FilterText("FilterText");
// Text entry: caption and prompt; the text itself (in: initial, out:
// entered) is DialogInput::Text of DialogRequest.h.
inline constexpr QLatin1String Caption("Caption");
inline constexpr QLatin1String Prompt("Prompt");
} // namespace DialogInput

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
} // namespace DialogInput

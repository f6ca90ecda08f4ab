#pragma once
// What the repeater configuration dialog does, without its window: it reads
// a repeater's current and pending configuration and the patrolled loggers,
// stores the operator's configuration as current or sends it by "SET" and
// stores it as pending, writes and reads configuration files, keeps the
// notes of a patrolled logger and deletes configurations and notes, with
// the dialog's notices, questions and activity-log lines.
//
// The window copies its fields into Form() before each action and shows
// Form() and the control states afterwards. Every action opens its own
// database on the current database file and closes it before returning.

#include "Core/Database/SmsRepeaterConfig.h"
#include "Core/Dialogs/RepeaterConfigurationForm.h"
#include "Core/Shell/CoreServices.h"

#include <QString>
#include <QStringList>

class CTavrinDatabase;

// What the window shows besides the configuration itself.
struct RepeaterConfigurationControls
{
    bool optionTicksEnabled = true;    // "Cambiar Configuracion Repetidor (...)" ticks
    bool linkedButtonsEnabled = false; // confirm and delete the logger's details
    bool linkedFieldsEditable = false; // address lines and notes
    bool typeRadiosEnabled = true;
    bool repeaterTelEditable = true;
    bool pendingRadioEnabled = true;
    bool pendingRadioChecked = false; // else "Cfg. Actual" is checked
};

// The combos whose typed text is checked against their range.
enum class RepeaterCombo { PatrolStartHour, PatrolStartMinute, ReportHour, ReportMinute, StaggerDigits, StaggerOffset };

// The message (a string id) for a text typed into a combo that lies outside
// its range, or 0. An empty text is not checked.
int RepeaterComboRangeMessage(RepeaterCombo combo, const QString& text);

class RepeaterConfigurationEditor
{
public:
    // Opened with the repeater's number alone (edit), with nothing (add), or
    // with a logger's area/region and serial alphabet (the logger's repeater).
    RepeaterConfigurationEditor(const CoreServices& services, const QString& areaRegion,
                                const QString& loggerSerialAlphabet, const QString& repeaterTel);

    // Reads what the dialog shows when it opens.
    void Open();

    RepeaterConfigurationForm& Form() { return m_Form; }
    const RepeaterConfigurationControls& Controls() const { return m_Controls; }
    const QStringList& PatrolledLoggers() const { return m_arrPatrolledLoggers; }
    // The entry of PatrolledLoggers that is the dialog's logger, or -1.
    int SelectedLogger() const;
    QString RepeaterTelKey() const { return m_strRepeaterTelKey; }
    int ConfigView() const { return m_nConfigView; }
    bool IsOpenedForLogger() const { return m_bOpenedForLogger; }

    // The two views.
    void OnRadioCurrentConfiguration();
    void OnRadioPendingConfiguration();
    // A type radio: the staggering lists are used only by a "VELMOR".
    void OnTypeChanged(const QString& type);
    bool IsStaggerEnabled() const { return m_Form.repeaterType == kRepeaterTypeVelmor; }

    // Another patrolled logger chosen: its details are shown.
    void OnSelchangePatrolledList(int index);
    // A patrolled logger double-clicked: becomes the dialog's logger and the
    // modify-logger dialog opens on it.
    void OnDblclkPatrolledList(int index);

    // OK with the two ticks of the form: true when the dialog closes.
    bool OnOK();
    // Writes the form into the current or the pending table.
    bool AddorUpdateCurrentOrPendingDatabase(int selector);
    void BuildConfigurationSMS(QString& text, QString& number) const;
    bool SendConfigurationSMS();

    void SaveConfigurationFile();
    // True when a file was read into the form.
    bool LoadConfigurationFile();

    void OnButtonSmsDatabaseInformation();
    void OnButtonDeleteSmsrepeatersettings();
    void OnButtonDeleteSmsrepeaterUniqueinfo();

    // The activity-log texts kept while the dialog is open.
    QString CurrentLog() const { return m_strCurrentLog; }
    QString PendingLog() const { return m_strPendingLog; }
    QString LinkedLoggerLog() const { return m_strLinkedLoggerLog; }

private:
    // The rows a "SET" changes, as they were before its pending row was written.
    struct PendingRows
    {
        QString keyBefore;
        bool pendingFound = false;
        CSmsRepeaterConfig pending;
        bool currentFound = false;
        QString currentPendingStatus;
    };
    PendingRows ReadPendingRows() const;
    // Puts the rows back after a command that could not be queued.
    void TakeBackPendingRows(const PendingRows& before);

    bool OpenDatabase(CTavrinDatabase& db) const;
    void ShowConfiguration(const CSmsRepeaterConfig& record);
    void Notice(int id, UserInterface::Icon icon, const QStringList& args = {}) const;
    bool Confirm(int id, const QString& arg) const;
    void Activity(const QString& routine, const QString& event, const QString& detail) const;
    QString LinkedLoggerText(int id) const;

    CoreServices m_Services;
    RepeaterConfigurationForm m_Form;
    RepeaterConfigurationControls m_Controls;
    QString m_strAreaRegion;
    QString m_strLoggerAreaRegion;
    QString m_strLoggerSerialAlphabet;
    QString m_strRepeaterTelKey;
    QString m_strCurrentLog;
    QString m_strPendingLog;
    QString m_strLinkedLoggerLog;
    QStringList m_arrPatrolledLoggers;
    int m_nConfigView = 0;
    bool m_bOpenedForLogger = false;
};

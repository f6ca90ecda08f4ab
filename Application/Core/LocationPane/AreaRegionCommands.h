#pragma once
// The commands of an area/region item and of a database root of the
// location tree, and of its SMS repeaters folder: the logger and
// area/region dialogs, renaming, deleting and inactivating an area/region,
// the new areas, the host PC's number, the loggers in leak, a new repeater
// configuration and what closing a database tells and logs.
//
// Each works on the database of the item it was opened on, made the current
// one first; a command whose database cannot be made current does nothing.

#include <QString>

class ApplicationState;
class CTavrinDoc;

class AreaRegionCommands
{
public:
    AreaRegionCommands(ApplicationState& state, CTavrinDoc& document, const QString& databasePath,
                       const QString& areaRegion = QString());

    // Area/region popup.
    void AddNoctal();
    // The new name once the rename dialog changed the database; empty otherwise.
    QString Rename();
    // Asks first; true once the area/region and its loggers are gone. The
    // activity lines follow the commit; a failure removes nothing and is told.
    bool Delete();
    // False when it stopped before changing anything (the list could not be
    // read, or no logger is active): the tree needs no refresh then.
    bool InactivateAllLoggers();
    void SelectActivation();
    void ChangePipeSensitivity();

    // Database root popup.
    // The name of the area/region the new-areas dialog added, to be shown in
    // the tree (empty when none, or "dummy"); the pending name is emptied.
    QString AddAreasRegions();
    void PcPhoneNumber();
    void ViewNoctalsInLeak();
    // Closing the database: the question, then what the operator and the
    // activity log are told once it left the pane.
    bool ConfirmClose() const;
    void ReportClosed() const;

    // Repeater folder popup.
    void AddSmsRepeaterConfiguration();

private:
    bool MakeCurrent();

    ApplicationState& m_State;
    CTavrinDoc& m_Document;
    QString m_DatabasePath;
    QString m_AreaRegion;
};

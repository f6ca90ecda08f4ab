#pragma once
// The widget-free steps of start-up: the installation folder's default,
// choosing a compatible database, giving the log files and the XML import
// folder their default places, handing the modem its port and type, and
// copying the stored settings into the application state. The window
// layer runs them in order and shows their result in its menus.

#include <QString>

class ApplicationState;
class CRegistrySettings;
class UserInterface;

// The folder the program's files live in when no installation folder is
// stored: this user's data folder, ~/.local/share/Velmor Vudozuradozid/Tavrin/.
QString DefaultInstallationFolder();
// Gives an empty installation folder that default and writes it; true when
// it did, which is what marks the program's first start. A first start gets
// the first-start column widths, however its database came to be named (an
// installer or run.sh may have named it already).
bool ApplyInstallationFolderDefault(CRegistrySettings& settings);

// The folder the logs default to: the installation folder + "Logfiles",
// made when missing; empty when it cannot be made.
QString GetLogFolder(const QString& installationDirectory);

// Points every empty log path into the log folder and an empty XML import
// folder at the installation folder's "Coronis XML". Nothing when the log
// folder cannot be made.
void FillDefaultPaths(CRegistrySettings& settings);

// Asks for a database file until a compatible one is chosen (its full path)
// or the operator cancels (empty). An incompatible choice is refused with a
// notice and the question comes again.
QString ChooseDatabaseFile(UserInterface& userInterface);

// The chosen database becomes DatabaseName. An empty installation folder is
// learnt from it: the database's folder, with its trailing separator. On a
// first start (firstStart, or a folder learnt here) the column widths get
// their built-in values.
void AdoptChosenDatabase(CRegistrySettings& settings, const QString& path, bool firstStart = false);

// Before the modem worker starts (it reads both once): the stored port and
// modem type go to the main exchange, and the type menu shows that type.
void PrepareIncomingExchange(ApplicationState& state);

// Copies the stored settings the rest of the program reads from the state:
// the date form, the list filters and the two automatic behaviours.
void CopySettingsIntoState(ApplicationState& state);

// The modem initialisation of start-up has ended. When the modem came up the
// port is written again; the result says whether the port items may keep
// the stored port checked (false once the modem is known not to run).
bool FinishStartupModemInit(ApplicationState& state, bool initialised);

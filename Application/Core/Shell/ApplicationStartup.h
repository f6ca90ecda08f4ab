#pragma once
// The widget-free steps of start-up: choosing a compatible database, learning
// the installation folder from it, and giving the log files and the XML
// import folder their default places.

#include <QString>

class CRegistrySettings;
class UserInterface;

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

// A first run learns its installation folder from the chosen database: the
// database's folder, with its trailing separator. The column widths then get
// their built-in values.
void AdoptChosenDatabase(CRegistrySettings& settings, const QString& path);

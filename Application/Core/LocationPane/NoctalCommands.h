#pragma once
// The commands of a logger item of the location tree: its status, details,
// repeater, move, activity and manual history dialogs, making it active or
// inactive, and deleting it with everything recorded about it.
//
// A command works on the database of the item it was opened on, however its
// popup was opened: that database is made the current one first (document,
// setting and title together), and a command whose database cannot be made
// current does nothing.

#include "Core/Rules/SerialAlphabet.h"

#include <QString>

class CTavrinDoc;

// A logger item as the commands read it from the tree.
struct TreeNoctal
{
    QString databasePath;
    QString databaseLabel;  // the root's label
    QString areaRegion;     // the parent's label
    QString serialAlphabet; // the item's label: "SSSSSSSS (a)"

    QString Serial() const { return SerialOfSerialAlphabet(serialAlphabet); }
};

class NoctalCommands
{
public:
    NoctalCommands(CTavrinDoc& document, const TreeNoctal& logger);

    void ShowNoctalStatus();
    void ModifyNoctal();
    void ConfigureSmsRepeater();
    // The area/region the logger went to; empty when it was not moved.
    QString MoveNoctal();
    void MakeActive();
    void MakeInactive();
    // Asks first; true once the logger's rows are gone. The activity log
    // gets the start line, one line per removed row and the end line, all
    // after the removal was committed; a failure removes nothing and is told.
    bool Delete();
    void ManualLevelSpread();

private:
    bool MakeCurrent();

    CTavrinDoc& m_Document;
    TreeNoctal m_Logger;
};

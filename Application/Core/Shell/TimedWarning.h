#pragma once
// A string-table text for 5 seconds with the warning icon, in a notice that
// closes itself.

#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

inline void ShowTimedWarning(UserInterface& userInterface, int stringId)
{
    userInterface.ShowTimedNotice(StringTable::Text(stringId), 5, UserInterface::Icon::Warning);
}

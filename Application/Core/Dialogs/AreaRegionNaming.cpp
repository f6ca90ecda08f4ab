#include "Core/Dialogs/AreaRegionNaming.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/TimedWarning.h"

namespace AreaRegionNaming {

namespace {

// The name that stands for the area/region of a database that has none.
const QString kDefaultAreaRegion = QStringLiteral("Tavrin");

} // namespace

NewAreaOutcome AddNewArea(CTavrinDoc& document, const QString& name)
{
    UserInterface& ui = document.GetDatabase().GetServices().userInterface;
    if (name.isEmpty()) {
        ShowTimedWarning(ui, IDS_AREA_NOT_CREATED);
        return {true, false};
    }
    bool available = false;
    // The new area/region and the default one beside it are told once.
    const CTavrinDoc::HintBatch batch(document);
    const bool checked = document.IsAreaRegionAvailable(name, available);
    if (checked && available) {
        ShowTimedWarning(ui, IDS_AREA_NOT_CREATED);
        return {false, false};
    }
    if (checked && document.AddAreaRegion(name)) {
        // The default area/region, listed beside the first one only for
        // the loggers filed under it, gets its row with it.
        document.KeepDefaultAreaRegionListed();
        ui.ShowTimedNotice(StringTable::Format(IDS_AREA_ADDED, {name}), 5, UserInterface::Icon::Information);
    } else {
        ShowTimedWarning(ui, IDS_AREA_NOT_CREATED);
    }
    return {true, true};
}

bool Rename(CTavrinDoc& document, const QString& selected, const QString& newName)
{
    UserInterface& ui = document.GetDatabase().GetServices().userInterface;
    // Loggers renamed to no area/region, or into another one, could not be
    // told apart again.
    bool free = false;
    if (document.IsNewAreaRegionNameFree(selected, newName, free) && !free) {
        ui.ShowTimedNotice(StringTable::Format(IDS_AREA_NAME_REFUSED, {selected}), 5, UserInterface::Icon::Warning);
        return false;
    }
    if (ui.Ask(StringTable::Format(IDS_AREA_CONFIRM_RENAME, {selected, newName}), UserInterface::Icon::Question)
        != UserInterface::Answer::Yes)
        return false;
    const bool renamed = document.RenameAreaRegion(selected, newName);
    QString text;
    if (renamed)
        text = StringTable::Format(IDS_AREA_RENAMED, {newName});
    else if (selected == kDefaultAreaRegion)
        text = StringTable::Text(IDS_AREA_DEFAULT_NOT_RENAMED);
    else
        text = StringTable::Format(IDS_AREA_RENAME_NOT_DONE, {selected});
    ui.ShowTimedNotice(text, 5, UserInterface::Icon::Information);
    return renamed;
}

} // namespace AreaRegionNaming

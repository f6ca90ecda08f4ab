#include "Core/Dialogs/AreaRegionNaming.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Rules/AreaRegionName.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/TimedWarning.h"

namespace AreaRegionNaming {

namespace {

// The name that stands for the area/region of a database that has none.
const QString kDefaultAreaRegion = QStringLiteral("Tavrin");

// The blanks around a typed name are no part of it: "Tavrin " would stand in
// the tree beside "Tavrin" looking the same, with loggers of its own.
QString TypedName(const QString& typed)
{
    return typed.trimmed();
}

} // namespace

NewAreaOutcome AddNewArea(CTavrinDoc& document, const QString& typed)
{
    UserInterface& ui = document.GetDatabase().GetServices().userInterface;
    const QString name = TypedName(typed);
    if (name.isEmpty()) {
        ShowTimedWarning(ui, IDS_AREA_NOT_CREATED);
        return {true, false, name};
    }
    bool available = false;
    // The new area/region and the default one beside it are told once.
    const CTavrinDoc::HintBatch batch(document);
    const bool checked = document.IsAreaRegionAvailable(name, available);
    if (checked && available) {
        ShowTimedWarning(ui, IDS_AREA_NOT_CREATED);
        return {false, false, name};
    }
    if (checked && document.AddAreaRegion(name)) {
        // The default area/region, listed beside the first one only for
        // the loggers filed under it, gets its row with it.
        document.KeepDefaultAreaRegionListed();
        ui.ShowTimedNotice(StringTable::Format(IDS_AREA_ADDED, {name}), 5, UserInterface::Icon::Information);
    } else {
        ShowTimedWarning(ui, IDS_AREA_NOT_CREATED);
    }
    return {true, true, name};
}

RenameOutcome Rename(CTavrinDoc& document, const QString& selected, const QString& typed)
{
    UserInterface& ui = document.GetDatabase().GetServices().userInterface;
    const QString newName = TypedName(typed);
    // Loggers renamed to no area/region, or into another one, could not be
    // told apart again.
    bool free = false;
    if (document.IsNewAreaRegionNameFree(selected, newName, free) && !free) {
        ui.ShowTimedNotice(StringTable::Format(IDS_AREA_NAME_REFUSED, {selected}), 5, UserInterface::Icon::Warning);
        return {false, newName};
    }
    if (ui.Ask(StringTable::Format(IDS_AREA_CONFIRM_RENAME, {selected, newName}), UserInterface::Icon::Question)
        != UserInterface::Answer::Yes)
        return {false, newName};
    bool renamed = false;
    {
        // The rename runs in the dialog's event loop, whose other hints go
        // out at once: its own joins the batch of the command that opened
        // the dialog, so that the tree relabels its item before it hears.
        const CTavrinDoc::HintBatch batch(document);
        renamed = document.RenameAreaRegion(selected, newName);
    }
    QString text;
    if (renamed)
        text = StringTable::Format(IDS_AREA_RENAMED, {newName});
    else if (AreaRegionName::Same(selected, kDefaultAreaRegion))
        text = StringTable::Text(IDS_AREA_DEFAULT_NOT_RENAMED);
    else
        text = StringTable::Format(IDS_AREA_RENAME_NOT_DONE, {selected});
    ui.ShowTimedNotice(text, 5, UserInterface::Icon::Information);
    return {renamed, newName};
}

} // namespace AreaRegionNaming

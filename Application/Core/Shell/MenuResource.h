#pragma once
// Menu 161, the context popups of the panes, the summary sheet and the
// loggers-in-leak dialog, read from res/ContextMenus.txt without widgets.
// Ui's CContextMenu turns one popup into a QMenu.

#include <QString>
#include <vector>

struct MenuItem
{
    enum class Kind { Command, Separator, Popup };

    Kind kind = Kind::Command;
    int id = 0;   // a command's id; 0 for a separator or a popup
    QString text; // a command's text with its & accelerators, or a popup's caption
    bool checked = false;
    bool grayed = false;
    std::vector<MenuItem> items; // a popup's items in order
};

// The positions of the popups in menu 161, named for the item or list that
// opens each.
namespace ContextPopup {
enum Position : int {
    UnitLocation = 0,
    LocationHistoryList = 1,
    Unused = 2,
    FailedMessagesList = 3,
    UnrecognisedMessagesList = 4,
    Dma = 5,
    SentMessagesList = 6,
    AreaRegion = 7,
    Noctal = 8,
    DatabaseRoot = 9,
    NoctalHistoryList = 10,
    NoctalGraph = 11,
    SentMessagesFolder = 12,
    UnrecognisedMessagesFolder = 13,
    FailedMessagesFolder = 14,
    IncomingMessagesList = 15,
    ReceivedMessagesFolder = 16,
    RepeaterConfigurationsList = 17,
    RepeaterFolder = 18,
    AlarmHistoryList = 19,
    AlarmFolder = 20,
    AreaRegionSummaryList = 21,
    SummaryScreenAdministrator = 22,
    DurationInLeakViewDialog = 23,
    Count = 24
};
}

namespace MenuResource {
// The popups written in text as res/ContextMenus.txt describes. On a fault
// the result is empty and error (when given) names the line and the fault.
std::vector<MenuItem> Parse(const QString& text, QString* error = nullptr);

// The popups of menu 161 in order, read once.
const std::vector<MenuItem>& ContextPopups();
// The popup at position, or an empty popup for a position the menu lacks.
const MenuItem& ContextPopup(int position);
} // namespace MenuResource

#pragma once
// The kinds of the location pane's tree items, as the item data of every item
// but the placeholders carries them. Every routine of the pane that branches
// on what an item is reads one of these.

namespace TreeItemKind {
enum Kind : int {
    Dma = 0,                // a DMA; no fill routine creates one
    UnitLocation = 1,       // a unit location, under a DMA
    UnrecognisedFolder = 2, // the six message folders stand under a database root
    ReceivedFolder = 3,
    SentFolder = 4,
    OutgoingFolder = 5, // labelled, but no routine creates it
    FailedFolder = 6,
    RepeatersFolder = 7,
    AlarmsFolder = 8,
    DatabaseRoot = 9,
    AreaRegion = 10,
    Logger = 11,
    Unset = 13, // item data just made
};
} // namespace TreeItemKind

#pragma once
// The positions of the location tree's 28 pictures. Logger pictures follow
// one scheme: a yellow tag for an active logger, red with a blue drop when
// in leak, grey for an inactive one (with a cyan drop when in leak); a bell
// when the newest reading raised an alarm; a green outline when the pipe
// sensitivity is not the standard setting.

namespace TreeImage {
enum Index : int {
    UnitActive = 0,
    UnitDormant = 1,
    Post = 2,
    UnrecognisedFolder = 3,
    ReceivedFolder = 4,
    SentFolder = 5,
    SentFolderCopy = 6,
    FailedFolder = 7,
    RepeatersFolder = 8,
    DatabaseRoot = 9,
    AreaRegion = 10,
    // Standard setting, no alarm
    LoggerActive = 11,
    LoggerActiveLeak = 12,
    LoggerInactive = 13,
    LoggerInactiveLeak = 14,
    AlarmsFolder = 15,
    // Standard setting, alarm raised
    LoggerActiveAlarm = 16,
    LoggerActiveLeakAlarm = 17,
    LoggerInactiveAlarm = 18,
    LoggerInactiveLeakAlarm = 19,
    // Another setting
    LoggerSetActiveLeak = 20,
    LoggerSetActiveLeakAlarm = 21,
    LoggerSetActive = 22,
    LoggerSetActiveAlarm = 23,
    LoggerSetInactiveLeak = 24,
    LoggerSetInactiveLeakAlarm = 25,
    LoggerSetInactive = 26,
    LoggerSetInactiveAlarm = 27,
    Count = 28,
};
} // namespace TreeImage

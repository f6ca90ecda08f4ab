#pragma once
// Message type codes of received SMS; each picks the report class that parses
// the message and the handler that stores it.

enum MessageType : int {
    MT_KALVO_CONFIG = 0,         // unit configuration report (text)
    MT_INSTALL = 1,              // install request of an installer (text)
    MT_REPLACE = 2,              // replace request of an installer (text)
    MT_DELETE = 3,               // delete request of an installer (text)
    MT_KALVO_REPORT = 4,         // unit data report (PDU)
    MT_HISTOGRAM_RH = 5,         // noise histogram stored as "RH" (PDU)
    MT_HISTOGRAM_LH = 6,         // noise histogram stored as "LH" (PDU)
    MT_UNRECOGNISED = 7,
    MT_STATUS_REQUEST = 8,       // "TAVR:STATUS"
    MT_SYNCTIME = 9,             // synchronise-time message of a unit
    MT_LOCK = 10,                // lock message of a unit
    MT_FREE = 11,                // free message of a unit
    MT_SENDRA_REPORT = 12,       // repeater data report ("SDRA:")
    MT_GNET_REPORT = 13,
    MT_REPEATER_CONFIG = 14,     // repeater configuration reply ("KSR")
    MT_REPEATER_LEVELS = 15,     // repeater levels reply ("VBAT=")
    MT_REPEATER_VERSION = 16,    // repeater version reply ("VER.")
    MT_REPEATER_CONFIG_OLD = 17, // configuration reply of firmware older than 2.12 ("ECU=")
};

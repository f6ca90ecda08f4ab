#pragma once
// Ids of the messages that the worker threads and the tray icon post to the
// main window. They travel as queued calls (see CModemExchange::MessagePosted),
// but keep their numbers so that logs and handlers name them alike.

constexpr int WM_SMS_RECEIVED = 0x8001;
constexpr int WM_TRAY_NOTIFY = 0x8002;
constexpr int WM_TRAY_RESTORED = 0x8003;
constexpr int WM_KALVO_STATUS_UPDATED = 0x8004;
constexpr int WM_SMS_SENT = 0x8005;
constexpr int WM_SMS_FAILED = 0x8006;
constexpr int WM_SIGNAL_STRENGTH = 0x8007;
constexpr int WM_AREAS_CHANGED = 0x8008;
constexpr int WM_XML_FILE_READY = 0x8009;

#pragma once
// What the application's own menu commands change, without their menus: the
// date form, the two automatic behaviours, and the main modem's COM port and
// modem type. The window layer passes each item's check mark in and shows
// the resulting state; the list filters have their own rules (ListFilter).

#include <functional>

class ApplicationState;

// Runs the modem-initialisation dialog; true when the modem came up.
using ModemInitRunner = std::function<bool()>;

// The date form of a date-format command: 32955 "DD/MM/AA" is 0, 32956
// "MM/DD/AA" 1, 32957 "AAAA/MM/DD" 2. Dates are formatted by this index.
int DateFormatIndexOf(int command);
// Takes a date-format command into the state without storing it (start-up).
void ApplyDateFormat(ApplicationState& state, int command);
// The operator's choice: stored at once, then taken into the state.
void ChooseDateFormat(ApplicationState& state, int command);

// The two automatic behaviours toggle on their item's check mark: a checked
// item turns the behaviour off, otherwise on; the state's copy and the
// setting follow. The new value is returned.
int ToggleAutoSendGetConfig(ApplicationState& state, bool checked);
int ToggleAutoImportXml(ApplicationState& state, bool checked);

// Sets the main exchange's COM port index and queues an initialisation on
// it; false when the index is outside 0 to 34 or the exchange refuses it.
bool SetIncomingModemPort(ApplicationState& state, int port);
// A port chosen from the menu: the modem is initialised on it, and only when
// it comes up is the port stored. True when it came up.
bool ChooseIncomingModemPort(ApplicationState& state, int port, const ModemInitRunner& runInitDialog);

// The modem type of a type command: "Falcom Samba" is 2, "Familia Falcom
// A2D" 0.
int ModemTypeOfCommand(int command);
// A modem type chosen from the menu: nothing when it is the stored type;
// otherwise the modem is initialised with it, and only when it comes up are
// the setting and the state's type changed.
void ChooseIncomingModemType(ApplicationState& state, int type, const ModemInitRunner& runInitDialog);
// Sets the main exchange's modem type and re-initialises the modem; on
// success the type is stored and shown. The worker takes the type at its
// next start, so the initialisation now still uses the one it started with.
void SetModemType(ApplicationState& state, int type, const ModemInitRunner& runInitDialog);

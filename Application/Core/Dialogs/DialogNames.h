#pragma once
// The names and inputs of the logger and area/region dialogs that run
// through the dialog seam (UserInterface::RunDialog); kept beside their logic
// rather than in the header every Core file includes.

#include "Core/Shell/DialogRequest.h"

namespace DialogName {
inline constexpr QLatin1String AddLogger("CAddLogger");
inline constexpr QLatin1String ModifyLogger("CModifyLogger");
inline constexpr QLatin1String MoveLogger("CMoveLogger");
inline constexpr QLatin1String NoctalStatus("CNoctalStatusDialog");
inline constexpr QLatin1String PipeSensitivityAuthorisation("CPipeSensitivityAuthorisationDlg");
inline constexpr QLatin1String ChangeAreaRegionLoggersPipeSensitivity("CChangeAreaRegionLoggersPipeSensitivity");
inline constexpr QLatin1String ManualLeakHistoryEntry("CManualLeakHistoryEntry");
inline constexpr QLatin1String AreaRegionLoggerActivation("CAreaRegionLoggerActivationOrDeactivation");
inline constexpr QLatin1String ActiveLoggersInLeak("CActiveLoggersInLeakDialog");
inline constexpr QLatin1String NewAreas("CNewAreas");
inline constexpr QLatin1String RenameAreaRegion("CRenameAreaRegionDlg");
inline constexpr QLatin1String Notes("CNotesDialog");
inline constexpr QLatin1String HostPCSIMNumber("CHostPCSIMNumber");
inline constexpr QLatin1String TextEntry("CTextEntryDialog");
} // namespace DialogName

namespace DialogInput {
// The logger and area/region dialogs. A logger is named by its serial
// alphabet, and by its serial and area/region where the opener knows them.
inline constexpr QLatin1String SerialAlphabet("SerialAlphabet");
inline constexpr QLatin1String Serial("Serial");
inline constexpr QLatin1String AreaRegion("AreaRegion");
// Move: the database's label and the areas/regions offered (QStringList);
// out: where the logger went, empty when it was not moved.
inline constexpr QLatin1String DatabaseLabel("DatabaseLabel");
inline constexpr QLatin1String AvailableAreaRegions("AvailableAreaRegions");
inline constexpr QLatin1String DestinationAreaRegion("DestinationAreaRegion");
// Authorisation, out: which access code was typed (bool each).
inline constexpr QLatin1String LowerCode("LowerCode");
inline constexpr QLatin1String HigherCode("HigherCode");
// Rename, out: whether the database was changed, and the new name.
inline constexpr QLatin1String Done("Done");
inline constexpr QLatin1String NewName("NewName");
// Notes: the history event, its notes (also out) and whether they may be edited.
inline constexpr QLatin1String EventId("EventId");
inline constexpr QLatin1String NotesText("Notes");
inline constexpr QLatin1String Editable("Editable");
// Loggers in leak: the text handed to the leak-state query.
inline constexpr QLatin1String FilterText("FilterText");
// Text entry: caption and prompt; the text itself (in: initial, out:
// entered) is DialogInput::Text of DialogRequest.h.
inline constexpr QLatin1String Caption("Caption");
inline constexpr QLatin1String Prompt("Prompt");
} // namespace DialogInput

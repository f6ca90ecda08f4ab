/*
 * Registers one handler per DialogName with the Qt user interface. Each handler builds its dialog
 * from the request's inputs, runs it modally, and returns the accepted flag plus any outputs read
 * back from the dialog after it closes. Most logger dialogs need the active document and return an
 * empty result without one. Handlers that use ApplicationState capture it by reference, so the
 * state must outlive these registrations.
 */
#include "Ui/Shell/CommandDialogs.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/DialogRequest.h"
#include "Ui/DataExchange/ImportCoronisXMLFile.h"
#include "Ui/Database/UpdateDatabaseDialog.h"
#include "Ui/Dialogs/ActiveLoggersInLeakDialog.h"
#include "Ui/Dialogs/AddLogger.h"
#include "Ui/Dialogs/AreaRegionLoggerActivationOrDeactivation.h"
#include "Ui/Dialogs/BatchReportTime.h"
#include "Ui/Dialogs/ChangeAreaRegionLoggersPipeSensitivity.h"
#include "Ui/Dialogs/FilterDateRange.h"
#include "Ui/Dialogs/FilterLocationNumber.h"
#include "Ui/Dialogs/FilterSendraSmsNumber.h"
#include "Ui/Dialogs/FiltersInformation.h"
#include "Ui/Dialogs/HostPCSIMNumber.h"
#include "Ui/Dialogs/KalvoConfigDlg.h"
#include "Ui/Dialogs/KalvoStatusDlg.h"
#include "Ui/Dialogs/ManualLeakHistoryEntry.h"
#include "Ui/Dialogs/ModifyLogger.h"
#include "Ui/Dialogs/ModifyUserFieldData.h"
#include "Ui/Dialogs/MoveLogger.h"
#include "Ui/Dialogs/NewAreas.h"
#include "Ui/Dialogs/NoctalStatusDialog.h"
#include "Ui/Dialogs/NotesDialog.h"
#include "Ui/Dialogs/PipeSensitivityAuthorisationDlg.h"
#include "Ui/Dialogs/RenameAreaRegionDlg.h"
#include "Ui/Dialogs/SMSRepeaterAlarmConfiguration.h"
#include "Ui/Dialogs/SMSRepeaterConfiguration.h"
#include "Ui/Dialogs/SMSRepeaterInformation.h"
#include "Ui/Dialogs/TextEntryDialog.h"
#include "Ui/Shell/AboutDlg.h"
#include "Ui/Shell/LogFilesPath.h"
#include "Ui/Shell/QtUserInterface.h"

namespace {

// accepted is true only when exec() returns Accepted. outputs start empty, and handlers add to
// them after this.
DialogResult RunModal(QDialog& dialog)
{
    return {dialog.exec() == QDialog::Accepted, {}};
}

// An input that is absent from the request reads as an empty string.
QString Input(const DialogRequest& request, QLatin1String key)
{
    return request.inputs.value(key).toString();
}

// The dialogs over the current database; none is shown without one.
void RegisterLoggerDialogs(QtUserInterface& userInterface, ApplicationState& state)
{
    // Like most handlers in this function, it returns a default result without opening a dialog
    // when no document is active.
    userInterface.RegisterDialog(DialogName::AddLogger, [](const DialogRequest& request, QWidget* owner) {
        CTavrinDoc* document = CTavrinDoc::GetActiveDocument();
        if (!document)
            return DialogResult{};
        CAddLogger dialog(*document, Input(request, DialogInput::AreaRegion), owner);
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::ModifyLogger, [](const DialogRequest& request, QWidget* owner) {
        CTavrinDoc* document = CTavrinDoc::GetActiveDocument();
        if (!document)
            return DialogResult{};
        // The setters run before the explicit OnInitDialog, so the dialog sets itself up from
        // these values. Only then is it shown.
        CModifyLogger dialog(*document, owner);
        dialog.SetSerialAlphabet(Input(request, DialogInput::SerialAlphabet));
        dialog.SetSerial(Input(request, DialogInput::Serial));
        dialog.SetDatabase(Input(request, DialogInput::AreaRegion));
        dialog.OnInitDialog();
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::MoveLogger, [](const DialogRequest& request, QWidget* owner) {
        CTavrinDoc* document = CTavrinDoc::GetActiveDocument();
        if (!document)
            return DialogResult{};
        CMoveLogger dialog(*document, Input(request, DialogInput::DatabaseLabel),
                           Input(request, DialogInput::AreaRegion), Input(request, DialogInput::SerialAlphabet), owner);
        // An absent list gives no entries, so no area region is offered.
        for (const QString& name : request.inputs.value(DialogInput::AvailableAreaRegions).toStringList())
            dialog.AddAvailableAreaRegion(name);
        DialogResult result = RunModal(dialog);
        // The destination is added whether or not the dialog was accepted. The caller tells the
        // two apart by the accepted flag.
        result.outputs.insert(DialogInput::DestinationAreaRegion, dialog.GetDestinationAreaRegion());
        return result;
    });
    userInterface.RegisterDialog(DialogName::NoctalStatus, [](const DialogRequest& request, QWidget* owner) {
        CTavrinDoc* document = CTavrinDoc::GetActiveDocument();
        if (!document)
            return DialogResult{};
        CNoctalStatusDialog dialog(*document, owner);
        dialog.SetSerialAlphabet(Input(request, DialogInput::SerialAlphabet));
        dialog.SetSerial(Input(request, DialogInput::Serial));
        dialog.SetAreaRegion(Input(request, DialogInput::AreaRegion));
        dialog.OnInitDialog();
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::PipeSensitivityAuthorisation,
                                 [&state](const DialogRequest&, QWidget* owner) {
                                     // Needs no document, only the application's services.
                                     const CoreServices services = state.Services();
                                     CPipeSensitivityAuthorisationDlg dialog(services, owner);
                                     DialogResult result = RunModal(dialog);
                                     // Both code flags are returned as outputs.
                                     result.outputs.insert(DialogInput::LowerCode, dialog.m_bLowerCode);
                                     result.outputs.insert(DialogInput::HigherCode, dialog.m_bHigherCode);
                                     return result;
                                 });
    userInterface.RegisterDialog(DialogName::NewAreas, [&state](const DialogRequest&, QWidget* owner) {
        CTavrinDoc* document = CTavrinDoc::GetActiveDocument();
        if (!document)
            return DialogResult{};
        CNewAreas dialog(*document, owner);
        // After the dialog closes, a non-null handed-over name replaces state.m_NewAreaName. A
        // null one leaves it as it was.
        DialogResult result = RunModal(dialog);
        // The location pane takes the new name from here.
        if (!dialog.GetHandedOverName().isNull())
            state.m_NewAreaName = dialog.GetHandedOverName();
        return result;
    });
    userInterface.RegisterDialog(DialogName::RenameAreaRegion, [](const DialogRequest& request, QWidget* owner) {
        CTavrinDoc* document = CTavrinDoc::GetActiveDocument();
        if (!document)
            return DialogResult{};
        CRenameAreaRegionDlg dialog(*document, Input(request, DialogInput::AreaRegion), owner);
        DialogResult result = RunModal(dialog);
        // Done and the new name are returned even when the dialog was not accepted.
        result.outputs.insert(DialogInput::Done, dialog.m_bDone);
        result.outputs.insert(DialogInput::NewName, dialog.GetNewName());
        return result;
    });
    userInterface.RegisterDialog(DialogName::Notes, [](const DialogRequest& request, QWidget* owner) {
        CTavrinDoc* document = CTavrinDoc::GetActiveDocument();
        if (!document)
            return DialogResult{};
        CNotesDialog dialog(*document, owner);
        // An absent event id reads as 0, and an absent Editable as false.
        dialog.SetEventId(request.inputs.value(DialogInput::EventId).toInt());
        dialog.SetNotes(Input(request, DialogInput::NotesText));
        dialog.SetEditable(request.inputs.value(DialogInput::Editable).toBool());
        dialog.OnInitDialog();
        DialogResult result = RunModal(dialog);
        // The notes come back under the same key they were passed in with.
        result.outputs.insert(DialogInput::NotesText, dialog.GetNotes());
        return result;
    });
    userInterface.RegisterDialog(
        DialogName::ManualLeakHistoryEntry, [&state](const DialogRequest& request, QWidget* owner) {
            CTavrinDoc* document = CTavrinDoc::GetActiveDocument();
            if (!document)
                return DialogResult{};
            // The date format and today's date come from the application state, not from the
            // request.
            CManualLeakHistoryEntry dialog(*document, state.m_DateFormatIndex, state.CurrentDateTime().date(), owner);
            dialog.SetSerial(Input(request, DialogInput::SerialAlphabet));
            dialog.SetText(Input(request, DialogInput::AreaRegion));
            dialog.OnInitDialog();
            return RunModal(dialog);
        });
    userInterface.RegisterDialog(DialogName::AreaRegionLoggerActivation,
                                 [](const DialogRequest& request, QWidget* owner) {
                                     CTavrinDoc* document = CTavrinDoc::GetActiveDocument();
                                     if (!document)
                                         return DialogResult{};
                                     CAreaRegionLoggerActivationOrDeactivation dialog(*document, owner);
                                     dialog.SetAreaRegion(Input(request, DialogInput::AreaRegion));
                                     return RunModal(dialog);
                                 });
    userInterface.RegisterDialog(DialogName::ChangeAreaRegionLoggersPipeSensitivity,
                                 [](const DialogRequest& request, QWidget* owner) {
                                     CTavrinDoc* document = CTavrinDoc::GetActiveDocument();
                                     if (!document)
                                         return DialogResult{};
                                     CChangeAreaRegionLoggersPipeSensitivity dialog(*document, owner);
                                     dialog.SetAreaRegion(Input(request, DialogInput::AreaRegion));
                                     return RunModal(dialog);
                                 });
    userInterface.RegisterDialog(DialogName::ActiveLoggersInLeak, [](const DialogRequest& request, QWidget* owner) {
        CTavrinDoc* document = CTavrinDoc::GetActiveDocument();
        if (!document)
            return DialogResult{};
        CActiveLoggersInLeakDialog dialog(*document, Input(request, DialogInput::FilterText), owner);
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::HostPCSIMNumber, [](const DialogRequest&, QWidget* owner) {
        CTavrinDoc* document = CTavrinDoc::GetActiveDocument();
        if (!document)
            return DialogResult{};
        CHostPCSIMNumber dialog(*document, owner);
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::TextEntry, [](const DialogRequest& request, QWidget* owner) {
        // One of the dialogs that needs no document.
        CTextEntryDialog dialog(owner);
        dialog.SetTexts(Input(request, DialogInput::Caption), Input(request, DialogInput::Prompt),
                        Input(request, DialogInput::Text));
        DialogResult result = RunModal(dialog);
        // The entered text comes back under the same Text key that carried the initial text.
        result.outputs.insert(DialogInput::Text, dialog.m_EnteredText);
        return result;
    });
}

} // namespace

void RegisterCommandDialogs(QtUserInterface& userInterface, ApplicationState& state)
{
    // The logger dialogs are registered before the others.
    RegisterLoggerDialogs(userInterface, state);
    userInterface.RegisterDialog(DialogName::About, [](const DialogRequest& request, QWidget* owner) {
        // All three texts come from the request, and an absent one shows as empty.
        CAboutDlg dialog(request.inputs.value(DialogInput::VersionText).toString(),
                         request.inputs.value(DialogInput::DatabaseVersionText).toString(),
                         request.inputs.value(DialogInput::UptimeText).toString(), owner);
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::LogFilesPath, [&state](const DialogRequest&, QWidget* owner) {
        // Built on the application's settings, with no document involved.
        CLogFilesPath dialog(state.GetSettings(), owner);
        return RunModal(dialog);
    });
    // A window of its own, not one over the main window.
    userInterface.RegisterDialog(DialogName::UpdateDatabase, [](const DialogRequest&, QWidget*) {
        // Auto-start is turned off before the dialog runs.
        CUpdateDatabaseDialog dialog;
        dialog.SetAutoStart(false);
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::ImportCoronisXMLFile, [](const DialogRequest&, QWidget* owner) {
        CImportCoronisXMLFile dialog(owner);
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(
        DialogName::SMSRepeaterConfiguration, [&state](const DialogRequest& request, QWidget* owner) {
            // The repeater's area region, serial and telephone all come from the request.
            CSMSRepeaterConfiguration dialog(state.Services(), Input(request, DialogInput::RepeaterAreaRegion),
                                             Input(request, DialogInput::RepeaterLoggerSerialAlphabet),
                                             Input(request, DialogInput::RepeaterTel), owner);
            return RunModal(dialog);
        });
    userInterface.RegisterDialog(
        DialogName::SMSRepeaterAlarmConfiguration, [&state](const DialogRequest& request, QWidget* owner) {
            CSMSRepeaterAlarmConfiguration dialog(state.Services(), Input(request, DialogInput::RepeaterSerial),
                                                  Input(request, DialogInput::RepeaterTel), owner);
            return RunModal(dialog);
        });
    userInterface.RegisterDialog(
        DialogName::SMSRepeaterInformation, [&state](const DialogRequest& request, QWidget* owner) {
            CSMSRepeaterInformation dialog(state.Services(), Input(request, DialogInput::RepeaterSerial),
                                           Input(request, DialogInput::RepeaterTel), owner);
            return RunModal(dialog);
        });
    // The list filter dialogs are windows of their own, not over the main
    // window; each sets the list filter itself.
    userInterface.RegisterDialog(DialogName::FilterDateRange, [&state](const DialogRequest& request, QWidget*) {
        // Here the date format index comes from the request, whereas ManualLeakHistoryEntry takes
        // it from the state.
        CFilterDateRange dialog(state.GetListFilter(), request.inputs.value(DialogInput::DateFormatIndex).toInt(),
                                state.CurrentDateTime().date());
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::FilterLocationNumber, [&state](const DialogRequest&, QWidget*) {
        // Unlike the logger handlers, these pass the active document as found, without checking it
        // first.
        CFilterLocationNumber dialog(state.GetListFilter(), CTavrinDoc::GetActiveDocument());
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::FilterSendraSmsNumber, [&state](const DialogRequest&, QWidget*) {
        CFilterSendraSmsNumber dialog(state, CTavrinDoc::GetActiveDocument());
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::FiltersInformation, [&state](const DialogRequest&, QWidget*) {
        CFiltersInformation dialog(state, CTavrinDoc::GetActiveDocument());
        return RunModal(dialog);
    });
    // The unit dialogs of a location, over the main window.
    userInterface.RegisterDialog(DialogName::KalvoConfigDlg, [&state](const DialogRequest& request, QWidget* owner) {
        // The location comes from the LocationRef input. The dialog gets the document pointer as
        // found, null included.
        CKalvoConfigDlg dialog(CTavrinDoc::GetActiveDocument(), state.Services(), owner);
        dialog.SetLocation(request.inputs.value(DialogInput::LocationRef).toString());
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::KalvoStatusDlg, [&state](const DialogRequest& request, QWidget* owner) {
        CKalvoStatusDlg dialog(CTavrinDoc::GetActiveDocument(), state.Services(), owner);
        dialog.SetLocation(request.inputs.value(DialogInput::LocationRef).toString());
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::BatchReportTime, [](const DialogRequest&, QWidget*) {
        CBatchReportTime dialog;
        DialogResult result = RunModal(dialog);
        // The time text is returned even when the dialog was not accepted.
        result.outputs.insert(DialogInput::ReportTime, dialog.GetTimeText());
        return result;
    });
    userInterface.RegisterDialog(DialogName::ModifyUserFieldData, [](const DialogRequest& request, QWidget* owner) {
        CModifyUserFieldData dialog(owner);
        dialog.SetText(request.inputs.value(DialogInput::Text).toString());
        // Accepted only when the dialog is accepted and its text has changed. OK with the text
        // unchanged gives false. The text is returned either way.
        const bool accepted = dialog.exec() == QDialog::Accepted && dialog.IsChanged();
        return DialogResult{accepted, {{DialogInput::Text, dialog.GetText()}}};
    });
}

#include "Ui/Shell/CommandDialogs.h"

#include "Core/Shell/ApplicationState.h"
#include "Core/Shell/DialogRequest.h"
#include "Ui/DataExchange/ImportCoronisXMLFile.h"
#include "Ui/Database/UpdateDatabaseDialog.h"
#include "Ui/Dialogs/SMSRepeaterAlarmConfiguration.h"
#include "Ui/Dialogs/SMSRepeaterConfiguration.h"
#include "Ui/Dialogs/SMSRepeaterInformation.h"
#include "Ui/Shell/AboutDlg.h"
#include "Ui/Shell/LogFilesPath.h"
#include "Ui/Shell/QtUserInterface.h"

namespace {

DialogResult RunModal(QDialog& dialog)
{
    return {dialog.exec() == QDialog::Accepted, {}};
}

QString Input(const DialogRequest& request, QLatin1String key)
{
    return request.inputs.value(key).toString();
}

} // namespace

void RegisterCommandDialogs(QtUserInterface& userInterface, ApplicationState& state)
{
    userInterface.RegisterDialog(DialogName::About, [](const DialogRequest& request, QWidget* owner) {
        CAboutDlg dialog(request.inputs.value(DialogInput::VersionText).toString(),
                         request.inputs.value(DialogInput::DatabaseVersionText).toString(),
                         request.inputs.value(DialogInput::UptimeText).toString(), owner);
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::LogFilesPath, [&state](const DialogRequest&, QWidget* owner) {
        CLogFilesPath dialog(state.GetSettings(), owner);
        return RunModal(dialog);
    });
    // A window of its own, not one over the main window.
    userInterface.RegisterDialog(DialogName::UpdateDatabase, [](const DialogRequest&, QWidget*) {
        CUpdateDatabaseDialog dialog;
        dialog.SetAutoStart(false);
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::ImportCoronisXMLFile, [](const DialogRequest&, QWidget* owner) {
        CImportCoronisXMLFile dialog(owner);
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::SMSRepeaterConfiguration, [&state](const DialogRequest& request,
                                                                                 QWidget* owner) {
        CSMSRepeaterConfiguration dialog(state.Services(), Input(request, DialogInput::RepeaterAreaRegion),
                                         Input(request, DialogInput::RepeaterLoggerSerialAlphabet),
                                         Input(request, DialogInput::RepeaterTel), owner);
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::SMSRepeaterAlarmConfiguration, [&state](const DialogRequest& request,
                                                                                      QWidget* owner) {
        CSMSRepeaterAlarmConfiguration dialog(state.Services(), Input(request, DialogInput::RepeaterSerial),
                                              Input(request, DialogInput::RepeaterTel), owner);
        return RunModal(dialog);
    });
    userInterface.RegisterDialog(DialogName::SMSRepeaterInformation, [&state](const DialogRequest& request,
                                                                               QWidget* owner) {
        CSMSRepeaterInformation dialog(state.Services(), Input(request, DialogInput::RepeaterSerial),
                                       Input(request, DialogInput::RepeaterTel), owner);
        return RunModal(dialog);
    });
}

/*
 * Backs the logger status dialog: the setters put the logger's key into m_Record, and Load fills
 * m_Record from the document and turns it into label and value rows. SaveNotes compares the edited
 * notes with the notes Load read, so Load must run first. SaveNotes also takes the serial,
 * area/region and alphabet it writes by from m_Record. When a read or a write fails, a line goes
 * to the error log and either no rows are returned or the notes held in m_Record keep their old
 * text.
 */
#include "Core/Dialogs/NoctalStatusForm.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/TimedWarning.h"

NoctalStatusForm::NoctalStatusForm(CTavrinDoc& document)
    : m_Document(document)
{
}

QList<NoctalStatusForm::Row> NoctalStatusForm::Load()
{
    const CoreServices& services = m_Document.GetDatabase().GetServices();
    // FindNoctal fills m_Record in place from the key set before; when it fails, the dialog gets
    // no rows at all rather than a partial table.
    if (!m_Document.FindNoctal(m_Record)) {
        services.logs.WriteErrorLog(QStringLiteral("NLSD"), QStringLiteral("OnInitDialog"),
                                    StringTable::Text(IDS_LOGGER_STATUS_NOT_READ), m_Document.GetLastErrorText());
        return {};
    }
    QString repeaterSerial;
    const QString number = m_Record.SMSRepeaterTEL;
    if (!number.isEmpty()) {
        // repeaterSerial stays empty when no configuration row carries this number, and that case
        // leads to the automatic query below.
        m_Document.GetRepeaterSerialByTel(number, repeaterSerial);
        // Unlike the modify dialog, a number without any configuration row
        // also starts the automatic query.
        if (repeaterSerial.isEmpty()) {
            // When this call reports true, the notice says the query went out. Otherwise, if
            // automatic GET CONFIG is on, the notice says a reply is awaited. With neither,
            // nothing is shown.
            if (m_Document.AddorUpdateSendraSMSConfigTableforGNETMsg(number))
                services.userInterface.ShowTimedNotice(StringTable::Format(IDS_REPEATER_GET_CONFIG_SENT, {number}), 5,
                                                       UserInterface::Icon::Information);
            else if (services.state.IsAutoSendGetConfig())
                services.userInterface.ShowTimedNotice(StringTable::Format(IDS_REPEATER_GET_CONFIG_AWAITED, {number}),
                                                       5, UserInterface::Icon::Information);
        }
    }
    // A null or invalid deployment date leaves the Deployed row empty; a valid one is written as
    // MM/dd/yy and then passed through the state's date formatting.
    const QDate installed = m_Record.Deployed.date();
    const QString installedText =
        installed.isValid() ? services.state.FormatDate(installed.toString(QStringLiteral("MM/dd/yy"))) : QString();
    return {
        {StringTable::Text(IDS_LABEL_LOGGER_STATUS), m_Record.LoggerActivityStatus},
        {StringTable::Text(IDS_SERIAL_NUMBER), m_Record.Serial},
        {StringTable::Text(IDS_LABEL_DATABASE_NAME), m_Record.Database},
        {StringTable::Text(IDS_LOCATION_NUMBER), m_Record.LocationNumber},
        {StringTable::Text(IDS_ADDRESS_1), m_Record.Address1},
        {StringTable::Text(IDS_ADDRESS_2), m_Record.Address2},
        {StringTable::Text(IDS_PIPE_SENSITIVITY), CPipeSensitivity().GetSensitivityName(m_Record.SensitivityFilter)},
        {StringTable::Text(IDS_DEPLOYED), installedText},
        {StringTable::Text(IDS_LABEL_REPEATER_NUMBER), number},
        {StringTable::Text(IDS_REPEATER_SERIAL), repeaterSerial},
    };
}

void NoctalStatusForm::SaveNotes(const QString& notes)
{
    // Notes equal to the ones read write nothing and log nothing.
    if (notes == m_Record.AdditionalInformation)
        return;
    const CoreServices& services = m_Document.GetDatabase().GetServices();
    if (!m_Document.UpdateNoctalNotes(m_Record.Serial, m_Record.Database, m_Record.SerialAlphabet, notes)) {
        services.logs.WriteErrorLog(QStringLiteral("NLSD"), QStringLiteral("OnOK"),
                                    StringTable::Text(IDS_NOTES_UPDATE_FAILED), m_Document.GetLastErrorText());
        return;
    }
    // The audit line needs both the old notes, still held in m_Record, and the new ones, so
    // m_Record takes the new text only after this line.
    services.logs.WriteActivityLog(QStringLiteral("CLocationPane::ShowNoctalStatus"),
                                   QStringLiteral("CNoctalStatusDialog::OnOK() "),
                                   StringTable::Format(IDS_AUDIT_LOGGER_NOTES,
                                                       {m_Record.Database, m_Record.SerialAlphabet, m_Record.Serial,
                                                        m_Record.AdditionalInformation, notes}));
    // Keeping m_Record in step means that saving the same text a second time stops at the check
    // above.
    m_Record.AdditionalInformation = notes;
}

/*
 * Holds the host PC SIM number read from the document and applies an operator's new one. It
 * validates the number, asks with a question suited to setting, changing or deleting, stores the
 * number through the document, then logs and shows the change. The held number follows only a
 * successful store, so the next Submit compares against it.
 */
#include "Core/Dialogs/HostPCSIMNumberForm.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/TelephoneNumber.h"

HostPCSIMNumberForm::HostPCSIMNumberForm(CTavrinDoc& document)
    : m_Document(document)
{
    if (!m_Document.GetHostPCSIMNumber(m_Stored))
        m_Stored.clear();
}

bool HostPCSIMNumberForm::Submit(const QString& number)
{
    const CoreServices& services = m_Document.GetDatabase().GetServices();
    UserInterface& ui = services.userInterface;
    const QString& old = m_Stored;
    // The field filters typing but not a paste; the number becomes the NUM1
    // of new repeater configurations, so only "+" and digits are kept.
    if (!number.isEmpty() && !IsTelephoneNumber(number)) {
        ui.ShowTimedNotice(StringTable::Text(IDS_HOST_SIM_NOT_VALID), 5, UserInterface::Icon::Warning);
        return false;
    }
    QString question;
    if (old == number) {
        ui.ShowTimedNotice(StringTable::Text(IDS_NO_CHANGES_DETECTED), 5, UserInterface::Icon::Information);
        return false;
    }
    // An empty number passes validation and means delete: old "+4412" with new "" asks the
    // IDS_HOST_SIM_CONFIRM_DELETE question.
    if (old.isEmpty())
        question = StringTable::Format(IDS_HOST_SIM_CONFIRM_SET, {number});
    else if (number.isEmpty())
        question = StringTable::Text(IDS_HOST_SIM_CONFIRM_DELETE);
    else
        question = StringTable::Format(IDS_HOST_SIM_CONFIRM_CHANGE, {old, number});
    // A refusal or a failed store still returns true and closes the dialog, with nothing logged
    // here and the held number unchanged.
    if (ui.Ask(question, UserInterface::Icon::Question) != UserInterface::Answer::Yes)
        return true;
    if (!m_Document.SetHostPCSIMNumber(number, QString()))
        return true;

    const QString routine = QStringLiteral("OnOK");
    const QString event = QStringLiteral("UpdateHostPCSIMNumber");
    if (number.isEmpty()) {
        services.logs.WriteActivityLog(routine, event, StringTable::Format(IDS_HOST_SIM_DELETED, {old}));
        ui.ShowTimedNotice(StringTable::Text(IDS_HOST_SIM_NONE), 5, UserInterface::Icon::Information);
    } else {
        const QString detail = old.isEmpty() ? StringTable::Format(IDS_HOST_SIM_SET, {number})
                                             : StringTable::Format(IDS_HOST_SIM_CHANGED, {old, number});
        services.logs.WriteActivityLog(routine, event, detail);
        ui.ShowTimedNotice(detail, 5, UserInterface::Icon::Information);
    }
    m_Stored = number;
    return true;
}

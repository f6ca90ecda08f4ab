/*
 * Serves the program's user-interface calls with Qt message boxes, file dialogs and the override
 * cursor. Each window is parented to the owner set beforehand, or to none while it is unset or
 * destroyed, since the owner is held by a QPointer. Notices and questions carry the title from the
 * string table. Named dialogs run through the factory registered under the name, and balloons
 * through the handler, if one is set.
 */
#include "Ui/Shell/QtUserInterface.h"

#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Ui/Shell/DelayMessageBox2.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

// Information falls through to the information icon, as does any value the switch does not name.
QMessageBox::Icon ToMessageBoxIcon(UserInterface::Icon icon)
{
    switch (icon) {
    case UserInterface::Icon::Warning:
        return QMessageBox::Warning;
    case UserInterface::Icon::Error:
        return QMessageBox::Critical;
    case UserInterface::Icon::Question:
        return QMessageBox::Question;
    case UserInterface::Icon::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void QtUserInterface::ShowTimedNotice(const QString& text, int seconds, Icon icon)
{
    auto* box = new CDelayMessageBox2(m_Owner);
    box->Show(text, seconds, true, ToMessageBoxIcon(icon));
}

void QtUserInterface::ShowNotice(const QString& text, Icon icon)
{
    auto* box =
        new QMessageBox(ToMessageBoxIcon(icon), StringTable::Text(IDS_APP_TITLE), text, QMessageBox::Ok, m_Owner);
    // The box deletes itself when closed. It is modal to the whole application but not to this
    // call, so the call returns at once without leaking the box.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

void QtUserInterface::ShowNoticeAndWait(const QString& text, Icon icon)
{
    QMessageBox box(ToMessageBoxIcon(icon), StringTable::Text(IDS_APP_TITLE), text, QMessageBox::Ok, m_Owner);
    box.exec();
}

UserInterface::Answer QtUserInterface::Ask(const QString& text, Icon icon, bool okCancel)
{
    const QMessageBox::StandardButtons buttons =
        okCancel ? (QMessageBox::Ok | QMessageBox::Cancel) : (QMessageBox::Yes | QMessageBox::No);
    QMessageBox box(ToMessageBoxIcon(icon), StringTable::Text(IDS_APP_TITLE), text, buttons, m_Owner);
    // No has no case of its own. It and any result other than the three named buttons reach the
    // default, which gives Cancel or No according to the pair shown.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return okCancel ? Answer::Cancel : Answer::No;
    }
}

void QtUserInterface::ShowBalloon(const QString& title, const QString& text, int kind, int milliseconds)
{
    if (m_Balloons)
        m_Balloons(title, text, kind, milliseconds);
}

QString QtUserInterface::ChooseFileToOpen(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_Owner, caption, folder, filter);
}

QString QtUserInterface::ChooseFileToSave(const QString& caption, const QString& path, const QString& filter)
{
    return QFileDialog::getSaveFileName(m_Owner, caption, path, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

QString QtUserInterface::ChooseFolder(const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(m_Owner, caption, folder);
}

DialogResult QtUserInterface::RunDialog(const DialogRequest& request)
{
    const auto factory = m_Dialogs.constFind(request.name);
    if (factory == m_Dialogs.cend()) {
        // An unknown name logs a warning and returns a default-constructed result, so the caller
        // sees no dialog run.
        qWarning("No dialog is registered under the name %s", qPrintable(request.name));
        return {};
    }
    return (*factory)(request, m_Owner);
}

void QtUserInterface::ShowWaitCursor(bool shown)
{
    if (shown)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

/*
 * Manages the program's notification-area icon. SetIcon creates the QSystemTrayIcon the first time
 * it is needed and hides it for 0 or for a picture that cannot be loaded. ShowBalloon works only
 * while the icon is visible. A double-click runs OnTrayNotification, which brings back the window
 * given to SetNotificationWnd, emits Restored and hides the icon.
 */
#include "Ui/Shell/TrayIcon.h"

#include "Ui/Widgets/AppIcons.h"

#include <QSystemTrayIcon>
#include <QWidget>

CTrayIcon::CTrayIcon(int iconId, QObject* parent)
    : QObject(parent)
    , m_Id(iconId)
{
}

CTrayIcon::~CTrayIcon()
{
    // Hides the icon so it does not stay in the notification area after this object is gone.
    SetIcon(0);
}

bool CTrayIcon::IsTrayAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void CTrayIcon::SetNotificationWnd(QWidget* window)
{
    m_pWindow = window;
}

bool CTrayIcon::IsShown() const
{
    return m_pTray && m_pTray->isVisible();
}

QString CTrayIcon::GetTip() const
{
    return m_pTray ? m_pTray->toolTip() : QString();
}

bool CTrayIcon::SetIcon(int resourceId, const QString& tip)
{
    m_IconResourceId = resourceId;
    const QIcon icon = resourceId ? TavrinIcon(resourceId) : QIcon();
    // Resource 0, or one that yields no picture, means remove: the icon is hidden and the call
    // succeeds even where no tray exists.
    if (icon.isNull()) {
        if (m_pTray)
            m_pTray->hide();
        return true;
    }
    if (!IsTrayAvailable())
        return false;
    if (!m_pTray) {
        // The icon is made once, owned by this object, and reused on later calls.
        m_pTray = new QSystemTrayIcon(this);
        connect(m_pTray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick)
                OnTrayNotification();
        });
    }
    m_pTray->setIcon(icon);
    // A null tip keeps the current tooltip; an empty but non-null tip clears it.
    if (!tip.isNull())
        m_pTray->setToolTip(tip);
    m_pTray->show();
    return m_pTray->isVisible();
}

bool CTrayIcon::ShowBalloon(const QString& text, const QString& title, int milliseconds, int flags)
{
    if (!IsShown())
        return false;
    QSystemTrayIcon::MessageIcon icon = QSystemTrayIcon::Information;
    // Any flag other than 2 or 3 gives an information balloon.
    if (flags == 2)
        icon = QSystemTrayIcon::Warning;
    else if (flags == 3)
        icon = QSystemTrayIcon::Critical;
    m_pTray->showMessage(title, text, icon, milliseconds);
    return true;
}

void CTrayIcon::OnTrayNotification()
{
    if (m_pWindow) {
        m_pWindow->showMaximized();
        m_pWindow->raise();
        m_pWindow->activateWindow();
    }
    emit Restored();
    SetIcon(0);
}

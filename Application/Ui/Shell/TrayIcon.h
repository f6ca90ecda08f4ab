#pragma once
// The program's icon in the desktop's notification area: shown while the
// main window is hidden, blinking while new messages wait, balloons for
// received messages, a double-click brings the window back. Where the desktop
// has no notification area the icon never shows and the main window stays
// minimised instead of hiding (see CMainFrame).

#include <QObject>
#include <QString>

class QSystemTrayIcon;
class QWidget;

class CTrayIcon : public QObject
{
    Q_OBJECT
public:
    explicit CTrayIcon(int iconId, QObject* parent = nullptr);
    ~CTrayIcon() override;

    static bool IsTrayAvailable();

    // The window that a double-click restores.
    void SetNotificationWnd(QWidget* window);

    // Shows icon resourceId with the tip; 0 removes the icon. True when the
    // icon is now as asked.
    bool SetIcon(int resourceId, const QString& tip = QString());
    int GetIconId() const { return m_IconResourceId; }
    bool IsShown() const;
    QString GetTip() const;

    // A balloon on the shown icon; nothing when the icon is not shown.
    // flags: 1 information, 2 warning, 3 error.
    bool ShowBalloon(const QString& text, const QString& title, int milliseconds, int flags);

    // A double-click on the icon: shows the window maximised, announces the
    // restore and removes the icon.
    void OnTrayNotification();

signals:
    // WM_TRAY_RESTORED: the window came back by a double-click.
    void Restored();

private:
    int m_Id;
    int m_IconResourceId = 0;
    QWidget* m_pWindow = nullptr;
    QSystemTrayIcon* m_pTray = nullptr;
};

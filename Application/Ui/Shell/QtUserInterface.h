#pragma once
// The operator's door as Qt windows: timed notices in the self-closing box,
// plain notices, questions, tray balloons and file dialogs.

#include "Core/Shell/UserInterface.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QtUserInterface : public UserInterface
{
public:
    using BalloonHandler = std::function<void(const QString& title, const QString& text, int kind, int milliseconds)>;

    // Notices and dialogs are owned by the window given (the main window
    // once it exists; none before).
    void SetOwner(QWidget* owner) { m_Owner = owner; }
    // Balloons go to the tray icon of the main window; without one they are dropped.
    void SetBalloonHandler(BalloonHandler handler) { m_Balloons = std::move(handler); }

    // Both kinds of notice return at once, without an event loop of their own.
    void ShowTimedNotice(const QString& text, int seconds, Icon icon) override;
    void ShowNotice(const QString& text, Icon icon) override;
    void ShowNoticeAndWait(const QString& text, Icon icon) override;
    Answer Ask(const QString& text, Icon icon, bool okCancel = false) override;
    void ShowBalloon(const QString& title, const QString& text, int kind, int milliseconds) override;
    QString ChooseFileToOpen(const QString& caption, const QString& folder, const QString& filter) override;
    // Overwriting an existing file is for the caller to confirm.
    QString ChooseFileToSave(const QString& caption, const QString& path, const QString& filter) override;
    QString ChooseFolder(const QString& caption, const QString& folder) override;

private:
    QPointer<QWidget> m_Owner;
    BalloonHandler m_Balloons;
};

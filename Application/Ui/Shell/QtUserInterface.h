#pragma once
// The operator's door as Qt windows: timed notices in the self-closing box,
// plain notices, questions, tray balloons, file dialogs, and the dialogs that
// commands run, each built by the factory registered under its name.

#include "Core/Shell/UserInterface.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QtUserInterface : public UserInterface
{
public:
    using BalloonHandler = std::function<void(const QString& title, const QString& text, int kind, int milliseconds)>;
    // Builds the dialog of a request with the owner as parent, runs it
    // modally and reads its result.
    using DialogFactory = std::function<DialogResult(const DialogRequest& request, QWidget* owner)>;

    // Notices and dialogs are owned by the window given (the main window
    // once it exists; none before).
    void SetOwner(QWidget* owner) { m_Owner = owner; }
    // Balloons go to the tray icon of the main window; without one they are dropped.
    void SetBalloonHandler(BalloonHandler handler) { m_Balloons = std::move(handler); }
    // The factory of the dialog of that name; a later one replaces it.
    void RegisterDialog(const QString& name, DialogFactory factory) { m_Dialogs.insert(name, std::move(factory)); }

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
    DialogResult RunDialog(const DialogRequest& request) override;
    void ShowWaitCursor(bool shown) override;

private:
    QPointer<QWidget> m_Owner;
    BalloonHandler m_Balloons;
    QHash<QString, DialogFactory> m_Dialogs;
};

#pragma once
// The one door through which Core code reaches the operator: notices,
// yes/no questions, balloons, file choices and the dialogs that commands run. The window layer implements
// it; tests put a recording double in its place.

#include "Core/Shell/DialogRequest.h"

#include <QString>
#include <QtGlobal>

class UserInterface
{
public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Answer { Yes, No, Ok, Cancel };

    virtual ~UserInterface() = default;

    // A notice that counts its seconds down in its caption and closes itself
    // at zero. It must not run a nested event loop while a report or a
    // database operation is being handled.
    virtual void ShowTimedNotice(const QString& text, int seconds, Icon icon) = 0;
    // A plain notice that stays until the operator closes it.
    virtual void ShowNotice(const QString& text, Icon icon) = 0;
    // A plain notice that returns only once the operator closed it; for the
    // last words of a start-up that ends, before any report is handled.
    virtual void ShowNoticeAndWait(const QString& text, Icon icon) { ShowNotice(text, icon); }
    // A question answered Yes or No (or Ok / Cancel when asked so).
    virtual Answer Ask(const QString& text, Icon icon, bool okCancel = false) = 0;
    // A balloon of the tray icon: kind 1 information, 2 warning, 3 error.
    virtual void ShowBalloon(const QString& title, const QString& text, int kind, int milliseconds) = 0;
    // File and folder choices; an empty text means the operator cancelled.
    virtual QString ChooseFileToOpen(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString ChooseFileToSave(const QString& caption, const QString& path, const QString& filter) = 0;
    virtual QString ChooseFolder(const QString& caption, const QString& folder) = 0;
    // Runs the named dialog modally with its inputs and returns once the
    // operator closed it. A dialog the window layer does not know is rejected.
    virtual DialogResult RunDialog(const DialogRequest& request) = 0;
    // The wait cursor over the program, shown while a long command runs; a
    // command shows it through WaitCursor.
    virtual void ShowWaitCursor(bool shown) { Q_UNUSED(shown); }
};

// Shows the wait cursor from here to the end of the scope.
class WaitCursor
{
public:
    explicit WaitCursor(UserInterface& ui)
        : m_Ui(ui)
    {
        m_Ui.ShowWaitCursor(true);
    }
    ~WaitCursor() { m_Ui.ShowWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    UserInterface& m_Ui;
};

// A door that tells the operator nothing and answers every question No /
// Cancel, so that nothing destructive happens unasked: the program's door
// until the window layer sets its own, and the door of work done off the
// main thread.
class SilentUserInterface : public UserInterface
{
public:
    void ShowTimedNotice(const QString&, int, Icon) override { }
    void ShowNotice(const QString&, Icon) override { }
    Answer Ask(const QString&, Icon, bool okCancel) override { return okCancel ? Answer::Cancel : Answer::No; }
    void ShowBalloon(const QString&, const QString&, int, int) override { }
    QString ChooseFileToOpen(const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseFileToSave(const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseFolder(const QString&, const QString&) override { return {}; }
    DialogResult RunDialog(const DialogRequest&) override { return {}; }
};

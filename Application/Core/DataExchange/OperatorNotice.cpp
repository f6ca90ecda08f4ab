/*
 * Shows an operator notice on the main thread: it runs at once when the caller is already there,
 * and otherwise is queued to the application's event loop.
 */
#include "Core/DataExchange/OperatorNotice.h"

#include "Core/Shell/ApplicationState.h"

#include <QCoreApplication>
#include <QMetaObject>

void ShowOperatorNotice(const QString& text, int seconds, UserInterface::Icon icon)
{
    ApplicationState* app = ApplicationState::Current();
    if (!app)
        return;
    // The lambda captures copies of the text, seconds and icon, so a queued call does not depend
    // on the caller's arguments outliving it.
    const auto show = [app, text, seconds, icon] {
        // The state may have gone while the notice waited for the main thread.
        if (ApplicationState::Current() != app)
            return;
        if (seconds > 0)
            app->GetUserInterface().ShowTimedNotice(text, seconds, icon);
        else
            app->GetUserInterface().ShowNotice(text, icon);
    };
    QCoreApplication* eventLoop = QCoreApplication::instance();
    // Without an event loop nothing could run a queued call, so the notice is shown on the calling
    // thread instead.
    if (app->IsMainThread() || !eventLoop)
        show();
    else
        QMetaObject::invokeMethod(eventLoop, show, Qt::QueuedConnection);
}

/*
 * Each override appends what it was shown to the public lists, then answers from the queues the
 * test filled. Once a queue is empty it falls back to a refusal or an empty text.
 */
#include "Support/RecordingUserInterface.h"

void RecordingUserInterface::ShowTimedNotice(const QString& text, int seconds, Icon icon)
{
    notices.append({text, seconds, icon});
}

void RecordingUserInterface::ShowNotice(const QString& text, Icon icon)
{
    notices.append({text, 0, icon});
}

UserInterface::Answer RecordingUserInterface::Ask(const QString& text, Icon, bool okCancel)
{
    questions.append(text);
    // whileAsking runs after the question is recorded but before an answer is taken, so it can
    // still queue that answer.
    if (whileAsking)
        whileAsking(text);
    if (!answers.isEmpty())
        return answers.dequeue();
    // With no answer queued, an OK/Cancel question is cancelled and a yes/no question gets No.
    return okCancel ? Answer::Cancel : Answer::No;
}

void RecordingUserInterface::ShowBalloon(const QString& title, const QString& text, int kind, int milliseconds)
{
    balloons.append({title, text, kind, milliseconds});
}

QString RecordingUserInterface::ChooseFileToOpen(const QString& caption, const QString&, const QString& filter)
{
    fileCaptions.append(caption);
    fileFilters.append(filter);
    // All three choosers take from the one chosenPaths queue, so paths must be queued in the order
    // the choices are made.
    return chosenPaths.isEmpty() ? QString() : chosenPaths.dequeue();
}

QString RecordingUserInterface::ChooseFileToSave(const QString& caption, const QString&, const QString& filter)
{
    fileCaptions.append(caption);
    fileFilters.append(filter);
    return chosenPaths.isEmpty() ? QString() : chosenPaths.dequeue();
}

QString RecordingUserInterface::ChooseFolder(const QString& caption, const QString&)
{
    fileCaptions.append(caption);
    return chosenPaths.isEmpty() ? QString() : chosenPaths.dequeue();
}

DialogResult RecordingUserInterface::RunDialog(const DialogRequest& request)
{
    dialogs.append(request);
    // A named answer takes precedence and leaves the queue untouched, so queued results go only to
    // dialogs that have no named answer.
    if (const auto answer = dialogAnswers.constFind(request.name); answer != dialogAnswers.cend())
        return (*answer)(request);
    return dialogResults.isEmpty() ? DialogResult() : dialogResults.dequeue();
}

#pragma once
// A UserInterface for tests: records every notice, question, balloon, file
// choice and dialog, and answers from queues the test fills.

#include "Core/Shell/UserInterface.h"

#include <QHash>
#include <QList>
#include <QQueue>
#include <QString>
#include <functional>

class RecordingUserInterface : public UserInterface
{
public:
    struct Notice
    {
        QString text;
        int seconds = 0; // 0 for a plain notice
        Icon icon = Icon::Information;
    };
    struct Balloon
    {
        QString title;
        QString text;
        int kind = 0;
        int milliseconds = 0;
    };

    void ShowTimedNotice(const QString& text, int seconds, Icon icon) override;
    void ShowNotice(const QString& text, Icon icon) override;
    Answer Ask(const QString& text, Icon icon, bool okCancel = false) override;
    void ShowBalloon(const QString& title, const QString& text, int kind, int milliseconds) override;
    QString ChooseFileToOpen(const QString& caption, const QString& folder, const QString& filter) override;
    QString ChooseFileToSave(const QString& caption, const QString& path, const QString& filter) override;
    QString ChooseFolder(const QString& caption, const QString& folder) override;
    DialogResult RunDialog(const DialogRequest& request) override;
    void ShowWaitCursor(bool shown) override { waitCursor << shown; }

    QList<Notice> notices;
    QStringList questions;
    QList<Balloon> balloons;
    QStringList fileCaptions;
    QStringList fileFilters; // the filter of each file choice but folders
    QList<DialogRequest> dialogs;
    QList<bool> waitCursor; // each show (true) and hide (false) in order

    // Answers given in order; when empty, questions get No (or Cancel) and
    // file choices an empty text.
    QQueue<Answer> answers;
    // Runs while a question is open, as the event loop of a real one runs
    // whatever arrives meanwhile (a report being stored, say).
    std::function<void(const QString&)> whileAsking;
    QQueue<QString> chosenPaths;
    // A dialog is answered by the function given for its name (which may act
    // as the operator would inside it), else by the next queued result, else
    // it is rejected.
    QHash<QString, std::function<DialogResult(const DialogRequest&)>> dialogAnswers;
    QQueue<DialogResult> dialogResults;
};

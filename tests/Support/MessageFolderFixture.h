#pragma once
// A document on a fresh template with rows in the four message tables,
// written by a connection of the test's own.

#include "Core/DataPane/DataPaneRow.h"
#include "Core/Document/DocumentFixture.h"

#include <QDateTime>
#include <QVariantList>

#include <vector>

class MessageFolderFixture : public DocumentFixture
{
protected:
    MessageFolderFixture();

    int Count(const QString& table);
    // The rows a display mode builds for the hint the location pane sends.
    std::vector<DataPaneRow> Fill(int mode, const QString& first = QString(), const QString& second = QString());

    void AddUnrecognised(int id, const QDateTime& time, const QString& sim, const QString& message);
    void AddIncoming(int id, const QDateTime& time, const QString& sim, const QString& message);
    void AddSent(int id, const QDateTime& time, const QString& type, const QString& sim, const QString& message,
                 const QString& status = QStringLiteral("YES"));
    void AddFailed(int id, const QDateTime& time, const QString& type, const QString& sim, const QString& message);

    static QStringList Column(const std::vector<DataPaneRow>& rows, int column);
    // Lines of a log that hold the text.
    static QStringList LinesWith(const QString& log, const QString& text);
    QString SentSmsLog() const { return ReadLog(folder.filePath(QStringLiteral("SentSms.log"))); }

    static QDateTime At(int day, int hour, int minute = 0)
    {
        return QDateTime(QDate(2024, 5, day), QTime(hour, minute));
    }
};

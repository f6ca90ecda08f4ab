#pragma once
// A document on a fresh copy of the template, with program state of its own
// (settings file, logs, a recording operator door) and a view that records
// every broadcast and every new window title.

#include "Core/Application/ApplicationState.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/RegistrySettings.h"
#include "Support/RecordingUserInterface.h"
#include "Support/TemplateDatabase.h"
#include "Support/TestSql.h"

#include <QFile>
#include <QList>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

// What one broadcast carried; the hint object is copied because it lives
// only for the broadcast.
struct RecordedHint
{
    QObject* sender = nullptr;
    int hint = 0;
    bool hasObject = false;
    int kind = -1;
    int action = -1;
    QString firstText;
    QString secondText;

    bool operator==(const RecordedHint&) const = default;
};

class RecordingView
{
public:
    void Watch(CTavrinDoc& document)
    {
        QObject::connect(&document, &CTavrinDoc::ViewsUpdated, [this](QObject* sender, int hint, CUpdateHint* object) {
            RecordedHint entry;
            entry.sender = sender;
            entry.hint = hint;
            entry.hasObject = object != nullptr;
            if (object) {
                entry.kind = object->GetKind();
                entry.action = object->GetAction();
                entry.firstText = object->GetFirstText();
                entry.secondText = object->GetSecondText();
            }
            hints.append(entry);
        });
        QObject::connect(&document, &CTavrinDoc::TitleChanged, [this](const QString& title) { titles << title; });
    }

    QList<RecordedHint> hints;
    QStringList titles;
};

class DocumentFixture : public ::testing::Test
{
protected:
    DocumentFixture()
        : app(folder.filePath(QStringLiteral("Tavrin.conf")))
    {
        QStandardPaths::setTestModeEnabled(true);
        app.SetUserInterface(&ui);
        CRegistrySettings& settings = app.GetSettings();
        settings.SetDatabaseName(current.Path());
        settings.SetInstallationDirectory(folder.path() + QStringLiteral("/"));
        settings.SetAppLogFileLoc(folder.filePath(QStringLiteral("TavrinAppLog.log")));
        settings.SetErrLogFileLoc(folder.filePath(QStringLiteral("ErrorLog.log")));
        settings.SetActivityLogFileLoc(folder.filePath(QStringLiteral("ActivityLog.log")));
        QFile::copy(TemplateDatabase::TemplatePath(), folder.filePath(QStringLiteral("TVDB.dat")));
    }

    ~DocumentFixture() override { app.SetUserInterface(nullptr); }

    void SetUp() override
    {
        ASSERT_TRUE(current.IsValid()) << "no template at " << qPrintable(TemplateDatabase::TemplatePath());
        document = std::make_unique<CTavrinDoc>(app.Services());
        ASSERT_TRUE(document->GetDatabase().IsOpen());
        view.Watch(*document);
    }

    void TearDown() override { document.reset(); }

    QString DatabaseName() { return app.GetSettings().GetDatabaseName(); }
    // Runs one statement on the document's file through a connection of the
    // test's own, to arrange rows before the document reads them.
    void Exec(const QString& sql, const QVariantList& values = {}) { TestSql::Exec(current.Path(), sql, values); }

    static QString ReadLog(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    QString AppLog() const { return ReadLog(folder.filePath(QStringLiteral("TavrinAppLog.log"))); }
    QString ErrorLog() const { return ReadLog(folder.filePath(QStringLiteral("ErrorLog.log"))); }
    QString ActivityLog() const { return ReadLog(folder.filePath(QStringLiteral("ActivityLog.log"))); }

    QTemporaryDir folder;
    ApplicationState app;
    RecordingUserInterface ui;
    TemplateDatabase current;
    std::unique_ptr<CTavrinDoc> document;
    RecordingView view;
};

#pragma once
// The program with its main window, as window tests start it: its settings
// file (section "v4.3") and databases in a temporary folder of the test's,
// the operator's door recorded, no modem threads, the modem-initialisation
// dialog and the summary sheet answered by the test. For window tests only.

#include "Support/RecordingUserInterface.h"
#include "Support/TemplateDatabase.h"
#include "Ui/Shell/TavrinApp.h"

#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

class MainWindowFixture : public ::testing::Test
{
protected:
    // The installation folder, as the settings keep it (with its slash).
    QString Folder() const { return folder.path() + u'/'; }
    QString SettingsFile() const { return folder.filePath(QStringLiteral("Tavrin.conf")); }
    void Store(const QString& name, const QVariant& value)
    {
        QSettings(SettingsFile(), QSettings::NativeFormat).setValue(QStringLiteral("v4.3/") + name, value);
    }
    QVariant Stored(const QString& name) const
    {
        return QSettings(SettingsFile(), QSettings::NativeFormat).value(QStringLiteral("v4.3/") + name);
    }

    // A fresh copy of the template in the folder, which the program may write.
    QString MakeDatabase(const QString& name)
    {
        const QString path = folder.filePath(name);
        QFile::copy(TemplateDatabase::TemplatePath(), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    // The application on the settings file, not started yet.
    std::unique_ptr<CTavrinApp> MakeApp()
    {
        auto app = std::make_unique<CTavrinApp>(SettingsFile());
        app->m_bStartThreads = false;
        app->m_RunModemInitDialog = [this] { return modemComesUp; };
        app->m_RunSummarySheet = [this] { ++summarySheets; };
        app->GetState().SetUserInterface(&ui);
        return app;
    }
    // The application started, its questions and notices recorded.
    std::unique_ptr<CTavrinApp> Start()
    {
        auto app = MakeApp();
        EXPECT_TRUE(app->InitInstance());
        return app;
    }

    QTemporaryDir folder;
    RecordingUserInterface ui;
    // What the modem-initialisation dialog at start says of the modem.
    bool modemComesUp = false;
    // How often the summary sheet was opened.
    int summarySheets = 0;
};

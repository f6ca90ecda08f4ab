#include "Support/TestRun.h"

#include "Core/Shell/AccessCodeChecker.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int RunTests(int& argc, char** argv)
{
    // No test reads or writes the user's own settings or data.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    // A typed access code is stored again with few rounds: a test must not
    // spend a tenth of a second on every code it types.
    AccessCodeChecker::SetWorkFactor(64);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

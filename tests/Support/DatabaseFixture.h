#pragma once
// Test fixture for database operations: program state with a recording
// operator door and settings and logs of its own in a temporary folder, a
// fresh copy of the template and a CTavrinDatabase opened on it whose clock
// the test sets (the logs keep the PC's clock).

#include "Core/Application/ApplicationState.h"
#include "Core/Database/TavrinDatabase.h"
#include "Core/Shell/ListFilter.h"
#include "Support/FixedClock.h"
#include "Support/RecordingUserInterface.h"
#include "Support/TemplateDatabase.h"

#include <QDateTime>
#include <QVariant>

#include <gtest/gtest.h>

class DatabaseFixture : public ::testing::Test
{
protected:
    DatabaseFixture();
    ~DatabaseFixture() override;

    void SetUp() override;

    // Runs SQL on a connection of the test's own (to arrange rows or to
    // check what an operation wrote) and gives the first column of the
    // first row; fails the test when the statement fails.
    QVariant Sql(const QString& sql, const QVariantList& values = {});
    int Count(const QString& table, const QString& where = QString(), const QVariantList& values = {});

    // Read back a log the program wrote (the logs live in the test's folder).
    QString ReadLog(const QString& fileName) const;

    // The program's services with the test's clock.
    CoreServices Services();

    FixedClock clock{QDateTime(QDate(2024, 5, 14), QTime(12, 0, 0))};
    TemplateDatabase copy;
    ApplicationState app;
    // The list filters the database's lists read.
    ListFilter& filter = app.GetListFilter();
    RecordingUserInterface ui;
    CTavrinDatabase db{Services()};
};

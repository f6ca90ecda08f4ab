/*
 * A test base that puts a location pane on the fixture's document. SetUp builds and initialises
 * the pane once the base has made the app and the document, and TearDown destroys it before they
 * go. The helpers write rows with plain SQL. OpenAnother adds a further database copy through the
 * same show hint a File Open sends. The readers return the tree's column-0 labels, the matching
 * child and whether an icon matches.
 */
#pragma once
// The location pane on a document over a fresh copy of the template, with
// helpers that write small fixtures straight into a database file and read
// the tree as the operator sees it.

#include "Ui/LocationPane/LocationPane.h"

#include "Core/Document/DocumentFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>

#include <memory>

class LocationPaneTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // The pane takes the app and the document by reference, so it can only be built after
        // DocumentFixture::SetUp. OnInitialUpdate fills the roots before any test reads them.
        pane = std::make_unique<CLocationPane>(app, *document);
        pane->OnInitialUpdate();
    }

    void TearDown() override
    {
        // Released before the base tears down, so the pane never outlives the document it refers
        // to.
        pane.reset();
        DocumentFixture::TearDown();
    }

    static void Exec(const QString& path, const QString& sql) { TestSql::Exec(path, sql); }

    static void AddLogger(const QString& path, const QString& serial, const QString& area, int sensitivity = 15)
    {
        // The tree labels a logger by Serial_Alphabet, which is the serial plus " (a)": serial
        // 10000001 shows as "10000001 (a)". The area goes into the Database column.
        Exec(path,
             QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus, "
                            "SensitivityFilter) VALUES ('%1', '%2', '%1 (a)', 'ACTIVE', %3)")
                 .arg(serial, area)
                 .arg(sensitivity));
    }

    static void AddReading(const QString& path, const QString& serial, const QString& area, const QString& status,
                           int level, int spread)
    {
        // The first arg fills %1 to %3 with serial, area and status, then level and spread fill %4
        // and %5. Every reading carries the same date.
        Exec(path,
             QStringLiteral("INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, "
                            "Level, Spread, AlarmTriggered) VALUES ('%1', '%2', '%1 (a)', "
                            "'2024-05-13 00:00:00', '%3', %4, %5, '')")
                 .arg(serial, area, status)
                 .arg(level)
                 .arg(spread));
    }

    // A copy of the template in the test's folder, listed as the settings'
    // database by a File Open.
    QString OpenAnother(const QString& relativePath)
    {
        const QString path = folder.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile::copy(TemplateDatabase::TemplatePath(), path);
        // Owner read and write, so the SQL helpers can write to the copy whatever permissions the
        // template file has.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // The settings name is set before the broadcast, so the pane finds the new path when it
        // handles the show hint.
        app.GetSettings().SetDatabaseName(path);
        CUpdateHint opened(3);
        document->UpdateAllViews(nullptr, HINT_SHOW, &opened);
        return path;
    }

    QTreeWidgetItem* Root(int i) { return pane->topLevelItem(i); }
    static QStringList Children(const QTreeWidgetItem* item)
    {
        QStringList labels;
        for (int i = 0; i < item->childCount(); ++i)
            labels << item->child(i)->text(0);
        return labels;
    }
    QStringList Roots()
    {
        QStringList labels;
        for (int i = 0; i < pane->topLevelItemCount(); ++i)
            labels << Root(i)->text(0);
        return labels;
    }
    static QTreeWidgetItem* Child(QTreeWidgetItem* item, const QString& label)
    {
        for (int i = 0; i < item->childCount(); ++i)
            if (item->child(i)->text(0) == label)
                return item->child(i);
        return nullptr;
    }
    static bool ShowsImage(const QTreeWidgetItem* item, int image)
    {
        const QImage expected =
            QIcon(QStringLiteral(":/tree/%1.png").arg(image, 2, 10, QLatin1Char('0'))).pixmap(16).toImage();
        return !expected.isNull() && item->icon(0).pixmap(16).toImage() == expected;
    }

    std::unique_ptr<CLocationPane> pane;
};

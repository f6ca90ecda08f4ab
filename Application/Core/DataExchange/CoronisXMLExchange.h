#pragma once
// The application's hand-over point between the XML auto-import thread and
// the rest of the program: the thread hands each file of the import folder
// over, and the exchange imports it there, off the main thread, on a
// database connection of its own; the file then moves into the "XML
// Archive" or the "Unextracted XML Archive" subfolder of the import folder,
// or stays for a later scan when it could not be imported for a passing
// reason. What the window must know reaches it through queued signals.

#include "Core/DataExchange/CoronisXmlImport.h"

#include <QObject>
#include <QString>

#include <chrono>

class CCoronisXMLExchange : public QObject, public CoronisXmlImport
{
    Q_OBJECT

public:
    explicit CCoronisXMLExchange(const CoreServices& services, QObject* parent = nullptr);
    ~CCoronisXMLExchange() override;

    // Set by the importing thread before each StartImportXMLFile.
    void SetFilePath(const QString& path) { m_FilePath = path; }
    void SetFileName(const QString& name) { m_FileName = name; }
    QString GetFilePath() const { return m_FilePath; }
    QString GetFileName() const { return m_FileName; }

    // Imports the file whose path and name the exchange holds, on the
    // calling thread, then archives it and writes its activity-log line.
    // Only a regular file is imported: a symbolic link, or a file that is no
    // longer there, is left alone. A file stays in the folder for a later
    // scan when the database could not take it, when the import was
    // stopped, and when it is not whole but was changed recently.
    bool StartImportXMLFile();

    // A file that is not well formed and was changed less than this long
    // ago may still be being written.
    void SetRecentChangePeriod(std::chrono::seconds period) { m_RecentChange = period; }

    // Has the logger lists filled again; the import dialog calls it after
    // each import.
    void AnnounceNoctalListsChanged() { emit NoctalListsChanged(); }

signals:
    // The logger lists are to be filled again (the main window's document
    // connects its UpdateNoctalListViews).
    void NoctalListsChanged();
    // The file being imported: entries walked of its total, after each
    // commit and at its end.
    void ImportProgress(const QString& name, int done, int total);

protected:
    void EntriesDone(const QString& path, int done, int total) override;

private:
    // Moves the file into folder, keeping its name; writes the activity-log
    // line of movedEvent or presentEvent, or an error-log line when the file
    // has to stay where it is.
    void ArchiveFile(const QString& folder, int movedEvent, int presentEvent);
    // Tells the error log and the operator that files wait for the
    // database, once until a file is imported again.
    void TellDatabaseUnavailable(const QString& reason);

    QString m_FilePath;
    QString m_FileName;
    std::chrono::seconds m_RecentChange{600};
    bool m_bUnavailableTold = false;
};

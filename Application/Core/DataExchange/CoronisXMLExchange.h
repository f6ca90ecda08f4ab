#pragma once
// The application's hand-over point between the XML auto-import thread and
// the main thread: the thread hands each file it finds over (in place of the
// window message WM_XML_FILE_READY), and the import then runs on the main
// thread, after which the file moves into the "XML Archive" or the
// "Unextracted XML Archive" subfolder of the import folder.

#include "Core/DataExchange/CoronisXmlImport.h"

#include <QObject>
#include <QString>

class CCoronisXMLExchange : public QObject, public CoronisXmlImport
{
    Q_OBJECT

public:
    explicit CCoronisXMLExchange(const CoreServices& services, QObject* parent = nullptr);
    ~CCoronisXMLExchange() override;

    // Callable from any thread: queues the import of one file on the thread
    // that owns the exchange. Each hand-over carries its own path and name,
    // so a late import never works on the file of a later hand-over.
    void PostFileReady(const QString& path, const QString& name);

    void SetFilePath(const QString& path) { m_FilePath = path; }
    void SetFileName(const QString& name) { m_FileName = name; }
    QString GetFilePath() const { return m_FilePath; }
    QString GetFileName() const { return m_FileName; }

    // Imports the file whose path and name the exchange holds, then archives
    // it and writes its activity-log line. A file that is no longer there
    // (already imported by an earlier hand-over) is left alone.
    bool StartImportXMLFile();

    // Has the logger lists filled again; the import dialog calls it after
    // each import.
    void AnnounceNoctalListsChanged() { emit NoctalListsChanged(); }

signals:
    // The logger lists are to be filled again (the main window's document
    // connects its UpdateNoctalListViews).
    void NoctalListsChanged();
    // WM_XML_FILE_READY: emitted on the handing thread, received queued.
    void XmlFileReady(const QString& path, const QString& name);

private:
    void OnStartXmlImport(const QString& path, const QString& name);
    // Moves the file into folder, keeping its name; writes the activity-log
    // line of movedEvent or presentEvent, or an error-log line when the file
    // has to stay where it is.
    void ArchiveFile(const QString& folder, int movedEvent, int presentEvent);

    QString m_FilePath;
    QString m_FileName;
};

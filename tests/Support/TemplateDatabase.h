#pragma once
// A fresh copy of the built database template (TVDB.dat) in a temporary
// folder, removed with the object. Tests open it, change it and throw it away.

#include <QString>
#include <QTemporaryDir>

class TemplateDatabase
{
public:
    // Copies the template to <temp>/<fileName>; IsValid() tells whether the
    // copy was made.
    explicit TemplateDatabase(const QString& fileName = QStringLiteral("Tavrin.mdb"));

    bool IsValid() const { return !m_Path.isEmpty(); }
    QString Path() const { return m_Path; }
    QString Folder() const { return m_Dir.path(); }
    // Another path in the same temporary folder.
    QString PathOf(const QString& fileName) const { return m_Dir.filePath(fileName); }

    // The template the build made.
    static QString TemplatePath();

private:
    QTemporaryDir m_Dir;
    QString m_Path;
};

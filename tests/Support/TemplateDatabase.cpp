/*
 * Copies the built template into the object's temporary folder; the path stays empty if either
 * step fails.
 */
#include "Support/TemplateDatabase.h"

#include <QFile>

TemplateDatabase::TemplateDatabase(const QString& fileName)
{
    if (!m_Dir.isValid())
        return;
    const QString path = m_Dir.filePath(fileName);
    if (!QFile::copy(TemplatePath(), path))
        return;
    // The copy keeps the template's own permissions, and tests write to it.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
    m_Path = path;
}

QString TemplateDatabase::TemplatePath()
{
    return QStringLiteral(TAVRIN_BINARY_DIR "/TVDB.dat");
}

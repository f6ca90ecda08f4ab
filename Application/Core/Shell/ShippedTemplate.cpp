#include "Core/Shell/ShippedTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The resource lives in the Core library, which is linked statically.
static void InitShippedTemplate()
{
    Q_INIT_RESOURCE(shipped_template);
}

QString ShippedTemplatePath()
{
    InitShippedTemplate();
    return QStringLiteral(":/template/TVDB.dat");
}

bool InstallTemplateDatabase(const QString& installationDirectory)
{
    if (installationDirectory.isEmpty())
        return false;
    const QString target = installationDirectory + QStringLiteral("TVDB.dat");
    if (QFileInfo::exists(target))
        return true;
    if (!QDir().mkpath(installationDirectory))
        return false;
    // Copied under another name first: a copy cut short never passes for
    // the template.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(ShippedTemplatePath(), part))
        return false;
    // A resource copies read-only; the template is a file like the others.
    QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return QFileInfo::exists(target);
    }
    return true;
}

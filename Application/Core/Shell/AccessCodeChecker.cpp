#include "Core/Shell/AccessCodeChecker.h"

#include "Core/Shell/RegistrySettings.h"

#include <QCryptographicHash>

AccessCodeChecker::AccessCodeChecker(const CRegistrySettings& settings)
    : m_Settings(settings)
{
}

AccessCodeChecker::Level AccessCodeChecker::Check(const QString& typed) const
{
    if (typed.isEmpty())
        return Level::None;
    if (Matches(typed, m_Settings.GetHigherAccessCodeHash()))
        return Level::Higher;
    if (Matches(typed, m_Settings.GetLowerAccessCodeHash()))
        return Level::Lower;
    return Level::None;
}

QString AccessCodeChecker::SaltedHash(const QString& code, const QString& salt)
{
    const QByteArray digest = QCryptographicHash::hash((salt + code).toUtf8(), QCryptographicHash::Sha256);
    return salt + QLatin1Char('$') + QString::fromLatin1(digest.toHex());
}

bool AccessCodeChecker::Matches(const QString& typed, const QString& saltedHash)
{
    const qsizetype separator = saltedHash.indexOf(QLatin1Char('$'));
    if (separator <= 0)
        return false;
    return SaltedHash(typed, saltedHash.left(separator)).compare(saltedHash, Qt::CaseInsensitive) == 0;
}

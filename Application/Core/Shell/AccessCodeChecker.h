#pragma once
// The one check of the access codes that guard pipe-sensitivity changes, the
// manual leak history and the repeater alarm configuration. The codes are
// kept in the settings only as salted hashes ("salt$sha256-hex"); the code is
// compared as typed, whole: blanks around it make it wrong.

#include <QString>

class CRegistrySettings;

class AccessCodeChecker
{
public:
    enum class Level { None, Lower, Higher };

    explicit AccessCodeChecker(const CRegistrySettings& settings);

    // Which code the typed text is, if any.
    Level Check(const QString& typed) const;
    bool IsHigherCode(const QString& typed) const { return Check(typed) == Level::Higher; }
    bool IsLowerCode(const QString& typed) const { return Check(typed) == Level::Lower; }

    // The stored form of a code under a salt, for a setting that changes it.
    static QString SaltedHash(const QString& code, const QString& salt);

private:
    static bool Matches(const QString& typed, const QString& saltedHash);

    const CRegistrySettings& m_Settings;
};

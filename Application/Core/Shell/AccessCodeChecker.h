#pragma once
// The one check of the access codes that guard pipe-sensitivity changes, the
// manual leak history and the repeater alarm configuration. The codes are
// kept in the settings only as slow salted hashes,
// "pbkdf2-sha256$<rounds>$<salt hex>$<key hex>", with a salt drawn at random
// for each installation's code, so that a stolen settings file costs a guess
// as much as the program spends on a check. The earlier form
// "salt$sha256-hex" (the program's own codes are shipped in it) is still
// read, and a code typed right against it is stored again in the slow form.
// The code is compared as typed, whole: blanks around it make it wrong.

#include <QString>

class CRegistrySettings;

class AccessCodeChecker
{
public:
    enum class Level { None, Lower, Higher };

    explicit AccessCodeChecker(CRegistrySettings& settings);

    // Which code the typed text is, if any. A right code held in the earlier
    // form is written back in the slow one.
    Level Check(const QString& typed) const;
    bool IsHigherCode(const QString& typed) const { return Check(typed) == Level::Higher; }
    bool IsLowerCode(const QString& typed) const { return Check(typed) == Level::Lower; }

    // The stored form of a code under a fresh random salt, for a setting
    // that changes it; rounds 0 takes the work factor.
    static QString HashCode(const QString& code, int rounds = 0);
    // The earlier form of a code under a salt (one SHA-256).
    static QString SaltedHash(const QString& code, const QString& salt);

    // The rounds a new hash gets: measured once per run so that one
    // derivation takes about 100 ms, unless set. SetWorkFactor(0) measures
    // again.
    static int WorkFactor();
    static void SetWorkFactor(int rounds);

private:
    static bool Matches(const QString& typed, const QString& stored, bool& earlierForm);

    CRegistrySettings& m_Settings;
};

/*
 * Checks typed access codes against the two hashes held in the settings, and makes the slow
 * PBKDF2-SHA256 form that new codes are stored in. Check tries the higher code, then the lower,
 * through Matches. Matches reads a stored string as either the four-field slow form or the
 * two-field earlier form. A match in the earlier form is hashed again by HashCode and written
 * back. HashCode takes its rounds from a process-wide work factor, measured once by timing a short
 * trial derivation unless set.
 */
#include "Core/Shell/AccessCodeChecker.h"

#include "Core/Shell/RegistrySettings.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <atomic>

namespace {

const QString kSlowForm = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// Bounds of the rounds: below the lower one a guess is cheap whatever the
// machine; a damaged setting above the upper one must not hang a check.
constexpr qint64 kFewestRounds = 10'000;
constexpr qint64 kMostRounds = 5'000'000;
constexpr qint64 kTargetNanoseconds = 100'000'000;

// Zero or less means not yet measured: WorkFactor measures on first use, and SetWorkFactor(0)
// clears it.
std::atomic<int> g_workFactor{0};

QByteArray DeriveKey(const QString& code, const QByteArray& salt, int rounds, int bytes)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.toUtf8(), salt, rounds, bytes);
}

int MeasureWorkFactor()
{
    constexpr int kTrialRounds = 2'000;
    QElapsedTimer timer;
    timer.start();
    DeriveKey(QStringLiteral("000000"), QByteArray(kSaltBytes, '\0'), kTrialRounds, kKeyBytes);
    // At least 1 ns, so a zero reading of the timer cannot divide by zero.
    const qint64 elapsed = std::max<qint64>(timer.nsecsElapsed(), 1);
    // Scales the trial to the target. If 2,000 rounds took 4,000,000 ns, then 2,000 × 100,000,000
    // / 4,000,000 gives 50,000 rounds, which is then held between 10,000 and 5,000,000.
    return static_cast<int>(std::clamp(kTrialRounds * kTargetNanoseconds / elapsed, kFewestRounds, kMostRounds));
}

// Compares without stopping at the first difference, so the time a check
// takes tells nothing of how much of a hash was right.
bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    // Only a difference in length returns early.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

AccessCodeChecker::AccessCodeChecker(CRegistrySettings& settings)
    : m_Settings(settings)
{
}

AccessCodeChecker::Level AccessCodeChecker::Check(const QString& typed) const
{
    if (typed.isEmpty())
        return Level::None;
    bool earlierForm = false;
    // The higher code is tried first, so text that matches both stored hashes counts as Higher.
    if (Matches(typed, m_Settings.GetHigherAccessCodeHash(), earlierForm)) {
        // Rewriting under a fresh salt means the next check of this code takes the slow path.
        if (earlierForm)
            m_Settings.SetHigherAccessCodeHash(HashCode(typed));
        return Level::Higher;
    }
    if (Matches(typed, m_Settings.GetLowerAccessCodeHash(), earlierForm)) {
        if (earlierForm)
            m_Settings.SetLowerAccessCodeHash(HashCode(typed));
        return Level::Lower;
    }
    return Level::None;
}

QString AccessCodeChecker::HashCode(const QString& code, int rounds)
{
    if (rounds <= 0)
        rounds = WorkFactor();
    QByteArray salt(kSaltBytes, '\0');
    // Each call draws a new 16-byte salt, so the same code gives a different stored string every
    // time.
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    // The result is four fields joined by '$': the form name, the rounds, 32 hex digits of salt
    // and 64 hex digits of key.
    return QStringList{kSlowForm, QString::number(rounds), QString::fromLatin1(salt.toHex()),
                       QString::fromLatin1(DeriveKey(code, salt, rounds, kKeyBytes).toHex())}
        .join(QLatin1Char('$'));
}

QString AccessCodeChecker::SaltedHash(const QString& code, const QString& salt)
{
    // The salt text goes before the code, and the two are hashed together as UTF-8.
    const QByteArray digest = QCryptographicHash::hash((salt + code).toUtf8(), QCryptographicHash::Sha256);
    return salt + QLatin1Char('$') + QString::fromLatin1(digest.toHex());
}

int AccessCodeChecker::WorkFactor()
{
    int rounds = g_workFactor.load();
    if (rounds <= 0) {
        rounds = MeasureWorkFactor();
        g_workFactor.store(rounds);
    }
    return rounds;
}

void AccessCodeChecker::SetWorkFactor(int rounds)
{
    g_workFactor.store(std::max(rounds, 0));
}

bool AccessCodeChecker::Matches(const QString& typed, const QString& stored, bool& earlierForm)
{
    earlierForm = false;
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() == 4 && parts[0] == kSlowForm) {
        bool number = false;
        const qint64 rounds = parts[1].toLongLong(&number);
        const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
        const QByteArray key = QByteArray::fromHex(parts[3].toLatin1());
        // A shorter key would be a prefix of the right one: only the whole
        // key counts.
        if (!number || rounds < 1 || rounds > kMostRounds || salt.isEmpty() || key.size() != kKeyBytes)
            return false;
        return SameBytes(DeriveKey(typed, salt, static_cast<int>(rounds), kKeyBytes), key);
    }
    // Anything else must be exactly salt$digest with a non-empty salt. A four-field string with
    // another first field ends up here and fails.
    if (parts.size() != 2 || parts[0].isEmpty())
        return false;
    // Set before the comparison, so it is true even on a mismatch; Check reads it only after a
    // match.
    earlierForm = true;
    // Both sides are lower-cased, so a digest stored in upper-case hex still matches.
    return SameBytes(SaltedHash(typed, parts[0]).toLatin1().toLower(), stored.toLatin1().toLower());
}

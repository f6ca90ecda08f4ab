/*
 * Arranges logger list tests by writing rows straight into the document's file through Exec: units
 * and their events, areas, loggers, reports and leak states. Times are stored as "yyyy-MM-dd
 * HH:mm:ss" text, and loggers are keyed by their serial alphabet, from which the serial is cut.
 * AddLogger writes a logger to both tNoctal and tNoctalLeakStateMonitor, and AddLeakState only
 * updates that monitor row, so it must follow AddLogger for the same logger. Value reads a single
 * value back from the same file.
 */
#include "Support/LoggerListFixture.h"

#include "Support/TestSql.h"

namespace {
QString Stored(const QDateTime& time)
{
    // For example, noon on 14 May 2024 is stored as "2024-05-14 12:00:00".
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

void LoggerListFixture::AddUnit(const QString& location, const QVariant& dma)
{
    // A null QVariant for dma leaves DMA empty.
    Exec(QStringLiteral("INSERT INTO tKalvo (LocationRef, DMA) VALUES (?, ?)"), {location, dma});
}

void LoggerListFixture::AddEvent(int id, const QString& location, const QString& status, const QDateTime& time,
                                 int level, int spread, bool repaired, const QVariant& notes)
{
    Exec(QStringLiteral("INSERT INTO tHistory (EventID, LocationRef, Status, DateTime, Level, Spread, Repaired, Notes)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
         {id, location, status, Stored(time), level, spread, repaired ? 1 : 0, notes});
}

void LoggerListFixture::AddArea(const QString& name)
{
    Exec(QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES (?)"), {name});
}

// A serial alphabet is the serial, " (" and letters; serials vary in length.
static QString SerialOf(const QString& serialAlphabet)
{
    // "K1 (AB)" gives "K1"; without " (" lastIndexOf gives -1, and left(-1) keeps the whole text.
    return serialAlphabet.left(serialAlphabet.lastIndexOf(QStringLiteral(" (")));
}

void LoggerListFixture::AddLogger(const QString& serialAlphabet, const QString& areaRegion, int setting,
                                  const QString& activity)
{
    Exec(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, SensitivityFilter, "
                        "LoggerActivityStatus) VALUES (?, ?, ?, ?, ?)"),
         {SerialOf(serialAlphabet), areaRegion, serialAlphabet, setting, activity});
    // The same serial, area and activity go into the monitor row, which AddLeakState later fills
    // in.
    Exec(QStringLiteral("INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion, LoggerStatus) "
                        "VALUES (?, ?, ?, ?)"),
         {SerialOf(serialAlphabet), serialAlphabet, areaRegion, activity});
}

void LoggerListFixture::AddReport(int id, const QString& serialAlphabet, const QString& areaRegion,
                                  const QDateTime& date, const QString& status, int level, int spread)
{
    const QString n = QString::number(id);
    Exec(QStringLiteral("INSERT INTO tNoctalHistory (EventID, Serial, Database, Date, Status, Level, Spread, "
                        "Serial_Alphabet, IsScheduledorUnScheduled, NoctalBatteryStatus, NoctalRFSignalStrength, "
                        "KSRBatteryStatus, KSRGSMSignalStrength, AlarmTriggered) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {id, SerialOf(serialAlphabet), areaRegion, Stored(date), status, level, spread, serialAlphabet,
          QStringLiteral("M") + n, QStringLiteral("B") + n, QStringLiteral("R") + n, QStringLiteral("K") + n,
          QStringLiteral("S") + n, QStringLiteral("A") + n});
}

void LoggerListFixture::AddLeakState(const QString& serialAlphabet, int days, const QString& start, const QString& last)
{
    // The column names with spaces need brackets; when no logger has this serial alphabet, the
    // update matches no row and changes nothing.
    Exec(QStringLiteral("UPDATE tNoctalLeakStateMonitor SET [Duration in Leak] = ?, LeakStartDate = ?, "
                        "LeakLastRecordDate = ? WHERE Serial_Alphabet = ?"),
         {days, start, last, serialAlphabet});
}

QVariant LoggerListFixture::Value(const QString& sql)
{
    // Read through TestSql on the document's current file.
    return TestSql::Peek(current.Path(), sql);
}

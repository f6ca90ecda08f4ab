#pragma once
// Loggers of one area/region and their daily history, written straight into
// a benchmark's database: serials counted up from firstSerial, serial
// alphabets "(a)", every tenth logger inactive, every eighth on another
// pipe-sensitivity setting, a leak-state monitor row each, a leak one day in
// seven. The rows of one day are written together, as the repeaters report
// them, with the signal and battery a VELMOR repeater adds.

#include "BenchSqlite.h"

namespace bench {

inline void FillLoggers(Database& db, const char* areaRegion, int loggers, int daysPerLogger,
                        int firstSerial = 10000000)
{
    Statement area(db.Handle(), "INSERT INTO tAreaRegionAvailable (Area_Region) VALUES (?)");
    area.Bind(1, areaRegion).Run();
    Statement noctals(
        db.Handle(),
        "INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus, SensitivityFilter)"
        " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
        " SELECT printf('%08d', ? + i), ?, printf('%08d (a)', ? + i),"
        " CASE WHEN i % 10 = 0 THEN 'INACTIVE' ELSE 'ACTIVE' END, CASE WHEN i % 8 = 0 THEN 8 ELSE 15 END FROM n");
    noctals.Bind(1, loggers).Bind(2, firstSerial).Bind(3, areaRegion).Bind(4, firstSerial).Run();
    Statement monitor(db.Handle(),
                      "INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion, [Duration in Leak])"
                      " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
                      " SELECT printf('%08d', ? + i), printf('%08d (a)', ? + i), ?, i % 5 FROM n");
    monitor.Bind(1, loggers).Bind(2, firstSerial).Bind(3, firstSerial).Bind(4, areaRegion).Run();
    Statement history(
        db.Handle(),
        "INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, Spread,"
        " NoctalRFSignalStrength, NoctalBatteryStatus, AlarmTriggered)"
        " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
        " SELECT printf('%08d', ? + i % ?), ?, printf('%08d (a)', ? + i % ?),"
        " datetime(1672531200 + (i / ?) * 86400, 'unixepoch'),"
        " CASE WHEN (i / ? + i % ?) % 7 = 0 THEN 'Leak' ELSE 'No Leak' END, 30, 12, '71%', 'OK', '' FROM n");
    history.Bind(1, static_cast<std::int64_t>(loggers) * daysPerLogger)
        .Bind(2, firstSerial)
        .Bind(3, loggers)
        .Bind(4, areaRegion)
        .Bind(5, firstSerial)
        .Bind(6, loggers)
        .Bind(7, loggers)
        .Bind(8, loggers)
        .Bind(9, loggers)
        .Run();
}

} // namespace bench

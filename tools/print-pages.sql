-- The network of tools/screenshot-graph.sql with what the printed reports
-- show besides: the logger's battery, signal and alarm of every day, alarms
-- of its repeater and loggers in leak, one of them with an address and notes.
.read tools/screenshot-graph.sql
UPDATE tNoctalHistory SET IsScheduledorUnScheduled = 'Programado', NoctalBatteryStatus = 'OK',
  NoctalRFSignalStrength = '85%', KSRBatteryStatus = 'OK', KSRGSMSignalStrength = '61%',
  AlarmTriggered = CASE Status WHEN 'Leak' THEN 'Alarma Fuga' ELSE '' END
  WHERE Serial_Alphabet = '10000001 (a)';
INSERT INTO tAlarmHistory (NoctalSerialAlphabet, KSRECUNumber, KSRSerial, KSRTel, DateTime, IsOrNotScheduled,
    KSRAlarmType, NoctalAlarmType)
  WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 12)
  SELECT '10000001 (a)', 'ECU-7', 'KSR-0042', '+34600000009', datetime('2024-04-14 06:30:00', '+' || i || ' days'),
    CASE i % 2 WHEN 0 THEN 'Programado' ELSE 'No Programado' END,
    CASE i % 3 WHEN 0 THEN 'Bateria Baja' ELSE '' END, 'Fuga'
  FROM n;
INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion, [Duration in Leak], LeakStartDate,
    LeakLastRecordDate, LoggerStatus)
  SELECT Serial, Serial_Alphabet, Database, 3 + rowid % 9, '2024-04-14 00:00:00', '2024-04-29 00:00:00',
    LoggerActivityStatus
  FROM tNoctal;

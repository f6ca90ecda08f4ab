-- A small water network for tools/screenshot-loggers.sh: two areas, a few
-- loggers, two weeks of reports of the first one (judged by its stored
-- status) and of the second (judged by its pipe sensitivity).
INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Centro'), ('Norte');
INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus, SensitivityFilter) VALUES
  ('10000001', 'Centro', '10000001 (a)', 'ACTIVE', 15),
  ('10000002', 'Centro', '10000002 (a)', 'ACTIVE', 10),
  ('10000003', 'Centro', '10000003 (a)', 'INACTIVE', 15),
  ('20000001', 'Norte', '20000001 (a)', 'ACTIVE', 15);
INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion) VALUES
  ('10000001', '10000001 (a)', 'Centro'), ('10000002', '10000002 (a)', 'Centro'),
  ('10000003', '10000003 (a)', 'Centro'), ('20000001', '20000001 (a)', 'Norte');
INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, Spread,
    IsScheduledorUnScheduled, NoctalBatteryStatus, NoctalRFSignalStrength, KSRBatteryStatus,
    KSRGSMSignalStrength, AlarmTriggered)
  WITH RECURSIVE d(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM d WHERE i < 13)
  SELECT '10000001', 'Centro', '10000001 (a)', datetime('2024-05-01 06:00:00', '+' || i || ' days'),
         CASE WHEN i >= 9 THEN 'Leak' ELSE 'No Leak' END, 18 + i * 3, 12 + i % 4,
         CASE WHEN i % 5 = 4 THEN 'No Programado' ELSE 'Programado' END, '98', '-' || (60 + i % 7),
         '12.4', '-' || (70 + i % 9), CASE WHEN i = 12 THEN 'Alarma Fuga' ELSE '' END FROM d;
INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, Spread,
    IsScheduledorUnScheduled, NoctalBatteryStatus, NoctalRFSignalStrength, KSRBatteryStatus,
    KSRGSMSignalStrength, AlarmTriggered)
  WITH RECURSIVE d(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM d WHERE i < 13)
  SELECT '10000002', 'Centro', '10000002 (a)', datetime('2024-05-01 06:00:00', '+' || i || ' days'),
         'No Leak', 20 + (i * 7) % 15, 10, 'Programado', '97', '-65', '12.1', '-75', '' FROM d;
INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, Spread)
  VALUES ('20000001', 'Norte', '20000001 (a)', '2024-05-13 06:00:00', 'No Leak', 12, 8);

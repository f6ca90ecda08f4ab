-- A small water network for tools/screenshot-tree.sh: two areas, loggers in
-- every state the tree's pictures tell apart, and a few stored messages.
INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Centro'), ('Norte');
INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus, SensitivityFilter) VALUES
  ('10000001', 'Centro', '10000001 (a)', 'ACTIVE', 15),
  ('10000002', 'Centro', '10000002 (a)', 'ACTIVE', 15),
  ('10000003', 'Centro', '10000003 (a)', 'INACTIVE', 15),
  ('10000004', 'Centro', '10000004 (a)', 'INACTIVE', 15),
  ('10000005', 'Centro', '10000005 (a)', 'ACTIVE', 15),
  ('10000006', 'Centro', '10000006 (a)', 'ACTIVE', 8),
  ('10000007', 'Centro', '10000007 (a)', 'ACTIVE', 8),
  ('10000008', 'Centro', '10000008 (a)', 'INACTIVE', 8),
  ('10000009', 'Centro', '10000009 (a)', 'ACTIVE', 15),
  ('20000001', 'Norte', '20000001 (a)', 'ACTIVE', 15);
INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, Spread, AlarmTriggered) VALUES
  ('10000001', 'Centro', '10000001 (a)', '2024-05-13 00:00:00', 'No Leak', 12, 8, ''),
  ('10000002', 'Centro', '10000002 (a)', '2024-05-12 00:00:00', 'No Leak', 12, 8, ''),
  ('10000002', 'Centro', '10000002 (a)', '2024-05-13 00:00:00', 'Leak', 40, 10, ''),
  ('10000003', 'Centro', '10000003 (a)', '2024-05-13 00:00:00', 'No Leak', 10, 8, ''),
  ('10000004', 'Centro', '10000004 (a)', '2024-05-13 00:00:00', 'Leak', 40, 10, ''),
  ('10000005', 'Centro', '10000005 (a)', '2024-05-13 00:00:00', 'Leak', 45, 10, 'Alarma Fuga'),
  ('10000006', 'Centro', '10000006 (a)', '2024-05-13 00:00:00', 'No Leak', 30, 20, ''),
  ('10000007', 'Centro', '10000007 (a)', '2024-05-13 00:00:00', 'No Leak', 28, 20, ''),
  ('10000008', 'Centro', '10000008 (a)', '2024-05-13 00:00:00', 'No Leak', 30, 20, 'Alarma Fuga');
INSERT INTO tSentMessages (DateTime, Message_Type, SIM, Message) VALUES
  ('2024-05-13 09:00:00', 'CMD', '+34600000001', 'kcmd:synctime'),
  ('2024-05-13 09:05:00', 'CMD', '+34600000002', 'kcmd:lock');
INSERT INTO tAlarmHistory (NoctalSerialAlphabet, KSRTel, DateTime, NoctalAlarmType) VALUES
  ('10000005 (a)', '+34600000009', '2024-05-13 00:00:00', 'Leak');

-- A small network for tools/screenshot-summary.sh: registered and new
-- loggers, some in leak by their newest reading, one inactive.
INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Centro'), ('Norte');
INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LocationNumber, Address1, Address2, Deployed,
                     AdditionalInformation, LoggerActivityStatus, SensitivityFilter) VALUES
  ('10000001', 'Centro', '10000001 (a)', 'C-101', 'Calle Mayor 3', '', '2024-01-10 09:00:00', 'Valvula', 'ACTIVE', 15),
  ('10000002', 'Centro', '10000002 (a)', 'C-102', 'Calle Mayor 20', '', '2024-01-10 09:30:00', '', 'ACTIVE', 15),
  ('10000003', 'Centro', '10000003 (a)', '', '', 'Plaza Sol', '2024-02-01 10:00:00', 'Hidrante', 'ACTIVE', 12),
  ('10000004', 'Centro', '10000004 (a)', '', '', '', '2024-03-05 11:00:00', '', 'ACTIVE', 15),
  ('10000005', 'Centro', '10000005 (a)', 'C-105', '', '', '2023-11-20 08:00:00', '', 'INACTIVE', 15),
  ('20000001', 'Norte', '20000001 (a)', '', '', '', '2024-04-02 12:00:00', '', 'ACTIVE', 15),
  ('20000002', 'Norte', '20000002 (a)', 'N-2', 'Avenida Norte 7', '', '2024-04-02 12:30:00', '', 'ACTIVE', 8);
INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, Spread) VALUES
  ('10000001', 'Centro', '10000001 (a)', '2024-05-12 00:00:00', 'No Leak', 12, 8),
  ('10000001', 'Centro', '10000001 (a)', '2024-05-13 00:00:00', 'Leak', 40, 10),
  ('10000002', 'Centro', '10000002 (a)', '2024-05-13 00:00:00', 'No Leak', 14, 9),
  ('10000003', 'Centro', '10000003 (a)', '2024-04-28 00:00:00', 'No Leak', 35, 20),
  ('10000004', 'Centro', '10000004 (a)', '2024-05-01 00:00:00', 'Leak', 50, 12),
  ('20000002', 'Norte', '20000002 (a)', '2024-05-10 00:00:00', 'No Leak', 18, 12);

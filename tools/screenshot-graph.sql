-- A logger with three months of readings for tools/screenshot-graph.sh: the
-- small network of the tree's picture, and the first logger of its first
-- area given a history with leak days, an address and a repeater.
.read tools/screenshot-tree.sql
UPDATE tNoctal SET LocationNumber = 'LOC-12', Address1 = 'Calle Mayor 4', Address2 = 'Esquina Plaza',
  AdditionalInformation = 'Valvula de corte junto al contador', SMSRepeaterTEL = '+34600000009'
  WHERE Serial_Alphabet = '10000001 (a)';
INSERT INTO tSMSRepeaterConfiguration (SerialNumber, KSRECUNumber, SMSTelNumber) VALUES
  ('KSR-0042', 'ECU-7', '+34600000009');
DELETE FROM tNoctalHistory WHERE Serial_Alphabet = '10000001 (a)';
INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, Spread, AlarmTriggered)
  WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 90)
  SELECT '10000001', 'Centro', '10000001 (a)', datetime('2024-02-14', '+' || i || ' days'),
    CASE WHEN i BETWEEN 60 AND 75 OR i % 17 = 0 THEN 'Leak' ELSE 'No Leak' END,
    CASE WHEN i BETWEEN 60 AND 75 THEN 70 + i % 9 ELSE 15 + (i * 7) % 25 END,
    CASE WHEN i BETWEEN 60 AND 75 THEN 12 + i % 5 ELSE 5 + (i * 3) % 15 END, ''
  FROM n;

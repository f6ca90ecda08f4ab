-- Messages in the four message folders for tools/screenshot-messages.sh.
INSERT INTO tIncomingMessage (DateTime, SIM, Message) VALUES
  ('2024-05-13 06:00:12', '+34600000009', 'GNET 1 10000001 0A1B 12 34'),
  ('2024-05-13 06:02:40', '+34600000009', 'sdra: 10000002 L40 S10'),
  ('2024-05-13 07:15:03', '+34600000010', 'GNET 1 20000001 0C2D 15 30'),
  ('2024-05-13 08:30:55', '+34600000011', 'SET OK'),
  ('2024-05-14 06:00:09', '+34600000009', 'GNET 1 10000005 0F1E 45 10');
INSERT INTO tUnrecognisedMessages (DateTime, SIM, Message) VALUES
  ('2024-05-12 22:41:00', '+34699999999', 'Hola, ¿quien es?'),
  ('2024-05-13 10:12:30', '+34600000012', 'ECU=77 ???');
INSERT INTO tSentMessages (DateTime, Message_Type, SIM, Message, Sent_Status) VALUES
  ('2024-05-13 09:00:00', 'KCMD', '+34600000001', 'kcmd:synctime', 'YES'),
  ('2024-05-13 09:05:00', 'KCMD', '+34600000002', 'kcmd:lock', 'YES'),
  ('2024-05-13 11:20:00', 'GET CONFIG: SMS Repeater', '+34600000009', 'GET CONFIG', 'YES');
INSERT INTO tFailedMessages (DateTime, Message_Type, SIM, Message, Sent_Status) VALUES
  ('2024-05-13 12:00:00', 'KCMD', '+34600000003', 'kcmd:free', 'NO');

-- Repeaters and their alarms for tools/screenshot-repeaters.sh.
INSERT INTO tSMSRepeaterConfiguration (SerialNumber, KSRECUNumber, SMSTelNumber, HostPCModemTel_NUM1, NUM2,
  PatrolDays, PatrolStartTime, PatrolDuration, DataReport_DayofWeek, DataReportTime, PendingStatus, RepeaterType,
  StaggeringSerialDigits, StaggeringTimeOffset) VALUES
  ('10000001', '101', '+34600000009', '+34911111111', '', '0111110', '10:00', '120', '1000001', '11:00', 'No', 'VELMOR', 2, 30),
  ('10000002', '102', '+34600000010', '+34911111111', '+34922222222', '1111111', '09:30', '90', '0000001', '12:15', 'Yes', 'VELMOR', 0, 0),
  ('20000001', '201', '+34600000011', '+34911111111', '', '0000001', '22:00', '600', '0100000', '06:45', 'No', 'RADIOTECH', 0, 0);
INSERT INTO tAlarmHistory (NoctalSerialAlphabet, KSRECUNumber, KSRSerial, KSRTel, DateTime, IsOrNotScheduled,
  KSRAlarmType, NoctalAlarmType) VALUES
  ('00001111 (a)', '101', '10000001', '+34600000009', '2024-05-12 06:00:12', 'Programado', '', 'Fuga'),
  ('00001112 (a)', '101', '10000001', '+34600000009', '2024-05-13 03:14:40', 'No Programado', 'Bateria Baja', 'Baja Señal RF, Bateria Baja'),
  ('00002221 (b)', '102', '10000002', '+34600000010', '2024-05-13 07:15:03', 'No Programado', 'Baja Señal GSM', ''),
  ('00002222 (a)', '102', '10000002', '+34600000010', '2024-05-14 06:00:09', 'Programado', '', 'Cambio Estado Fuga');

-- The Tavrin database template (TVDB.dat). Every database the program opens
-- is a copy of this file or of one made by an earlier version of it.
--
-- Columns stay in this order: the operations, the upgrade and the exports
-- address them by position. Dates and times are ISO-8601 text
-- 'YYYY-MM-DD HH:MM:SS' (a time alone lies on 1899-12-30, a date alone at
-- 00:00:00); yes/no columns hold 0 or 1. Text compares case-insensitively,
-- as the engine of the first versions did.
--
-- Each statement ends with ';' at the end of a line: the template builder
-- splits the file there.

-- Identity of the file: a Tavrin database holds exactly this row.
CREATE TABLE tVersion (
    MagicNumber TEXT COLLATE NOCASE,
    VersionMajor INTEGER,
    VersionMinor INTEGER
);

-- The telephone number of the host PC's own SIM; one row.
CREATE TABLE tHostPCSIMNumber (
    [Host PC SIM Number] TEXT COLLATE NOCASE
);

-- One row per monitored location and its Kalvo unit.
CREATE TABLE tKalvo (
    LocationRef TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    DMA TEXT COLLATE NOCASE,
    SerialNumber TEXT COLLATE NOCASE,
    SIMNumber TEXT COLLATE NOCASE,
    NoctalSerial TEXT COLLATE NOCASE,
    GSMSignal INTEGER DEFAULT 0,
    KalvoBattery REAL DEFAULT 0,
    NoctalBattery REAL DEFAULT 0,
    ReportingLocked INTEGER NOT NULL DEFAULT 0,
    LoggerConnected INTEGER NOT NULL DEFAULT 0,
    ReportDay TEXT COLLATE NOCASE DEFAULT 'MON',
    ReportTime TEXT,
    RetryCount INTEGER DEFAULT 0,
    RetryHours INTEGER DEFAULT 0,
    AckMode TEXT COLLATE NOCASE,
    Tavr1 TEXT COLLATE NOCASE,
    Tavr2 TEXT COLLATE NOCASE,
    LastReportDateTavrin TEXT,
    LastReportDateKalvo TEXT,
    LastReportTimeKalvo TEXT,
    LastReportNetworkTimestamp TEXT,
    Dormant INTEGER NOT NULL DEFAULT 0,
    ChangedState INTEGER NOT NULL DEFAULT 0,
    Notes TEXT COLLATE NOCASE,
    UserField1 TEXT COLLATE NOCASE,
    UserField2 TEXT COLLATE NOCASE,
    UserField3 TEXT COLLATE NOCASE,
    UserField4 TEXT COLLATE NOCASE,
    UserField5 TEXT COLLATE NOCASE
);
CREATE INDEX tKalvo_SerialNumber ON tKalvo (SerialNumber);
CREATE INDEX tKalvo_SIMNumber ON tKalvo (SIMNumber);
CREATE INDEX tKalvo_DMA ON tKalvo (DMA);

-- One row per leak entry of a unit's data report.
CREATE TABLE tHistory (
    EventID INTEGER PRIMARY KEY AUTOINCREMENT,
    LocationRef TEXT COLLATE NOCASE,
    Status TEXT COLLATE NOCASE,
    DateTime TEXT,
    Level INTEGER,
    Spread INTEGER,
    Repaired INTEGER NOT NULL DEFAULT 0,
    Notes TEXT COLLATE NOCASE
);
CREATE INDEX tHistory_Location_DateTime ON tHistory (LocationRef, DateTime);

-- One row per noise histogram received from a unit.
CREATE TABLE tHistogram (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    LocationRef TEXT COLLATE NOCASE,
    DateTime TEXT,
    Data TEXT COLLATE NOCASE,
    Type TEXT COLLATE NOCASE,
    Scale INTEGER DEFAULT 0
);
CREATE INDEX tHistogram_Location_DateTime ON tHistogram (LocationRef, DateTime);

-- Commands waiting for a unit's next report.
CREATE TABLE tOutgoingMessages (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    LocationRef TEXT COLLATE NOCASE,
    SIM TEXT COLLATE NOCASE,
    Message TEXT COLLATE NOCASE
);
CREATE INDEX tOutgoingMessages_Location ON tOutgoingMessages (LocationRef);

CREATE TABLE tSentMessages (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    DateTime TEXT,
    Message_Type TEXT COLLATE NOCASE,
    SIM TEXT COLLATE NOCASE,
    Message TEXT COLLATE NOCASE,
    Sent_Status TEXT COLLATE NOCASE DEFAULT 'YES'
);
CREATE INDEX tSentMessages_DateTime ON tSentMessages (DateTime);
CREATE INDEX tSentMessages_SIM ON tSentMessages (SIM);

CREATE TABLE tFailedMessages (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    DateTime TEXT,
    Message_Type TEXT COLLATE NOCASE,
    SIM TEXT COLLATE NOCASE,
    Message TEXT COLLATE NOCASE,
    Sent_Status TEXT COLLATE NOCASE DEFAULT 'NO'
);
CREATE INDEX tFailedMessages_DateTime ON tFailedMessages (DateTime);
CREATE INDEX tFailedMessages_SIM ON tFailedMessages (SIM);

CREATE TABLE tIncomingMessage (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    DateTime TEXT,
    SIM TEXT COLLATE NOCASE,
    Message TEXT COLLATE NOCASE
);
CREATE INDEX tIncomingMessage_DateTime ON tIncomingMessage (DateTime);
CREATE INDEX tIncomingMessage_SIM ON tIncomingMessage (SIM);

CREATE TABLE tUnrecognisedMessages (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    DateTime TEXT,
    SIM TEXT COLLATE NOCASE,
    Message TEXT COLLATE NOCASE
);
CREATE INDEX tUnrecognisedMessages_DateTime ON tUnrecognisedMessages (DateTime);
CREATE INDEX tUnrecognisedMessages_SIM ON tUnrecognisedMessages (SIM);

-- One row per installation of a Noctal logger; Serial_Alphabet tells the
-- installations of one serial apart.
CREATE TABLE tNoctal (
    Serial TEXT COLLATE NOCASE,
    Database TEXT COLLATE NOCASE,
    LocationNumber TEXT COLLATE NOCASE,
    Address1 TEXT COLLATE NOCASE,
    Address2 TEXT COLLATE NOCASE,
    Deployed TEXT,
    AdditionalInformation TEXT COLLATE NOCASE,
    SMSRepeaterTEL TEXT COLLATE NOCASE,
    LoggerActivityStatus TEXT COLLATE NOCASE DEFAULT 'ACTIVE',
    Serial_Alphabet TEXT COLLATE NOCASE,
    SensitivityFilter INTEGER DEFAULT 15
);
CREATE INDEX tNoctal_Serial ON tNoctal (Serial);
CREATE INDEX tNoctal_SerialAlphabet ON tNoctal (Serial_Alphabet);
CREATE INDEX tNoctal_Database ON tNoctal (Database);
CREATE INDEX tNoctal_SMSRepeaterTEL ON tNoctal (SMSRepeaterTEL);

-- One row per logger installation and day of reading.
CREATE TABLE tNoctalHistory (
    EventID INTEGER PRIMARY KEY AUTOINCREMENT,
    Serial TEXT COLLATE NOCASE,
    Database TEXT COLLATE NOCASE,
    Date TEXT,
    Status TEXT COLLATE NOCASE,
    Level INTEGER,
    Spread INTEGER,
    Notes TEXT COLLATE NOCASE,
    Serial_Alphabet TEXT COLLATE NOCASE,
    IsScheduledorUnScheduled TEXT COLLATE NOCASE,
    NoctalBatteryStatus TEXT COLLATE NOCASE,
    NoctalRFSignalStrength TEXT COLLATE NOCASE,
    KSRBatteryStatus TEXT COLLATE NOCASE,
    KSRGSMSignalStrength TEXT COLLATE NOCASE,
    AlarmTriggered TEXT COLLATE NOCASE
);
CREATE INDEX tNoctalHistory_SerialAlphabet_Date ON tNoctalHistory (Serial_Alphabet, Date);
-- The whole key of a logger's rows, so that its rows are counted from the
-- index alone, without reading them.
CREATE INDEX tNoctalHistory_Logger ON tNoctalHistory (Serial_Alphabet, Serial, Database);
CREATE INDEX tNoctalHistory_Serial ON tNoctalHistory (Serial);
CREATE INDEX tNoctalHistory_Database ON tNoctalHistory (Database);
CREATE INDEX tNoctalHistory_Date ON tNoctalHistory (Date);

CREATE TABLE tAreaRegionAvailable (
    Area_Region TEXT COLLATE NOCASE
);
CREATE INDEX tAreaRegionAvailable_Name ON tAreaRegionAvailable (Area_Region);

-- The configuration each Sendra repeater is believed to run.
CREATE TABLE tSMSRepeaterConfiguration (
    SerialNumber TEXT COLLATE NOCASE,
    KSRECUNumber TEXT COLLATE NOCASE,
    SMSTelNumber TEXT COLLATE NOCASE,
    HostPCModemTel_NUM1 TEXT COLLATE NOCASE,
    NUM2 TEXT COLLATE NOCASE,
    PatrolDays TEXT COLLATE NOCASE,
    PatrolStartTime TEXT COLLATE NOCASE,
    PatrolDuration TEXT COLLATE NOCASE,
    DataReport_DayofWeek TEXT COLLATE NOCASE,
    DataReportTime TEXT COLLATE NOCASE,
    PendingStatus TEXT COLLATE NOCASE,
    RepeaterType TEXT COLLATE NOCASE,
    StaggeringSerialDigits INTEGER DEFAULT 0,
    StaggeringTimeOffset INTEGER DEFAULT 0
);
CREATE INDEX tSMSRepeaterConfiguration_SMSTel ON tSMSRepeaterConfiguration (SMSTelNumber);
CREATE INDEX tSMSRepeaterConfiguration_Serial ON tSMSRepeaterConfiguration (SerialNumber);

-- A configuration sent by "SET" and not yet confirmed by the repeater.
CREATE TABLE tSMSRepeaterConfigurationPending (
    SerialNumber TEXT COLLATE NOCASE,
    KSRECUNumber TEXT COLLATE NOCASE,
    SMSTelNumber TEXT COLLATE NOCASE,
    HostPCModemTel_NUM1 TEXT COLLATE NOCASE,
    NUM2 TEXT COLLATE NOCASE,
    PatrolDays TEXT COLLATE NOCASE,
    PatrolStartTime TEXT COLLATE NOCASE,
    PatrolDuration TEXT COLLATE NOCASE,
    DataReport_DayofWeek TEXT COLLATE NOCASE,
    DataReportTime TEXT COLLATE NOCASE,
    SendAttemptNumber TEXT COLLATE NOCASE,
    StaggeringSerialDigits INTEGER DEFAULT 0,
    StaggeringTimeOffset INTEGER DEFAULT 0
);
CREATE INDEX tSMSRepeaterConfigurationPending_SMSTel ON tSMSRepeaterConfigurationPending (SMSTelNumber);
CREATE INDEX tSMSRepeaterConfigurationPending_Serial ON tSMSRepeaterConfigurationPending (SerialNumber);

CREATE TABLE tSMSRepeaterLinkedNoctalLoggerUniqueDetails (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    NoctalAreaRegion TEXT COLLATE NOCASE,
    NoctalSerial TEXT COLLATE NOCASE,
    SMSRepeaterTelNumber TEXT COLLATE NOCASE,
    Address1 TEXT COLLATE NOCASE,
    Address2 TEXT COLLATE NOCASE,
    Notes TEXT COLLATE NOCASE,
    NoctalSerialAlphabet TEXT COLLATE NOCASE
);
CREATE INDEX tSMSRepeaterLinkedNoctal_SerialAlphabet ON tSMSRepeaterLinkedNoctalLoggerUniqueDetails (NoctalSerialAlphabet);

-- When the automatic "GET CONFIG" was queued for a repeater number.
CREATE TABLE tKSRAutoConfigMsgSentMonitor (
    SMSTelNumber TEXT COLLATE NOCASE,
    DateConfigMsgSent TEXT
);
CREATE INDEX tKSRAutoConfigMsgSentMonitor_SMSTel ON tKSRAutoConfigMsgSentMonitor (SMSTelNumber);

CREATE TABLE tSMSRepeaterInfoForTrainedEngineer (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    KSRSerial TEXT COLLATE NOCASE,
    KSRTel TEXT COLLATE NOCASE,
    GsmNetworkSignalStrength TEXT COLLATE NOCASE,
    KSRBatteryStatus TEXT COLLATE NOCASE,
    KSRStatusReadDate TEXT,
    KSRBatteryVoltage TEXT COLLATE NOCASE,
    TotalSMSSent TEXT COLLATE NOCASE,
    TotalExtraOSMSSent TEXT COLLATE NOCASE,
    TotalSMSSentFailure TEXT COLLATE NOCASE,
    TotalSMSReceived TEXT COLLATE NOCASE,
    RadioConfigErrorCounter TEXT COLLATE NOCASE,
    NetworkLogonFailureCounter TEXT COLLATE NOCASE,
    SIMCardFailureCounter TEXT COLLATE NOCASE,
    GSMModemConfigFailureCounter TEXT COLLATE NOCASE,
    KSRConfigChangeviaSMSCounter TEXT COLLATE NOCASE,
    KSRConfigChangeviaRadioCounter TEXT COLLATE NOCASE,
    KSRFWVersionReadDate TEXT,
    KSRFWVersion TEXT COLLATE NOCASE,
    KSRGnetUpdateDate TEXT,
    KSRGnetMsgType TEXT COLLATE NOCASE
);
CREATE INDEX tSMSRepeaterInfoForTrainedEngineer_KSRTel ON tSMSRepeaterInfoForTrainedEngineer (KSRTel);

CREATE TABLE tSMSRepeaterAlarmConfig (
    KSRSerial TEXT COLLATE NOCASE,
    KSRTel TEXT COLLATE NOCASE,
    AlarmConfigSMSSentDate TEXT,
    AlarmConfigActiveDate TEXT,
    KSRALARMReportFlags TEXT COLLATE NOCASE,
    [N+RSSIAlarmThreshold] TEXT COLLATE NOCASE,
    [N+ChangeofLeakStateAlarm] TEXT COLLATE NOCASE,
    KSRLowGSMAlarmThreshold TEXT COLLATE NOCASE,
    KSRLowGSMAlarmState INTEGER NOT NULL DEFAULT 0,
    ECUOptions TEXT COLLATE NOCASE,
    GSMBandSelNum TEXT COLLATE NOCASE,
    [N+RegionSettings] TEXT COLLATE NOCASE,
    SMSReceiveWindow TEXT COLLATE NOCASE
);
CREATE INDEX tSMSRepeaterAlarmConfig_KSRTel ON tSMSRepeaterAlarmConfig (KSRTel);
CREATE INDEX tSMSRepeaterAlarmConfig_KSRSerial ON tSMSRepeaterAlarmConfig (KSRSerial);

CREATE TABLE tAlarmHistory (
    EventID INTEGER PRIMARY KEY AUTOINCREMENT,
    NoctalSerialAlphabet TEXT COLLATE NOCASE,
    KSRECUNumber TEXT COLLATE NOCASE,
    KSRSerial TEXT COLLATE NOCASE,
    KSRTel TEXT COLLATE NOCASE,
    DateTime TEXT,
    IsOrNotScheduled TEXT COLLATE NOCASE,
    KSRAlarmType TEXT COLLATE NOCASE,
    NoctalAlarmType TEXT COLLATE NOCASE
);
CREATE INDEX tAlarmHistory_SerialAlphabet ON tAlarmHistory (NoctalSerialAlphabet);
CREATE INDEX tAlarmHistory_KSRTel ON tAlarmHistory (KSRTel);
CREATE INDEX tAlarmHistory_DateTime ON tAlarmHistory (DateTime);

-- Whether each logger installation is in leak now, and since when.
CREATE TABLE tNoctalLeakStateMonitor (
    Serial TEXT COLLATE NOCASE,
    Serial_Alphabet TEXT COLLATE NOCASE,
    AreaRegion TEXT COLLATE NOCASE,
    [Duration in Leak] INTEGER DEFAULT 0,
    LeakStartDate TEXT,
    LeakLastRecordDate TEXT,
    LoggerStatus TEXT COLLATE NOCASE DEFAULT 'ACTIVE'
);
CREATE INDEX tNoctalLeakStateMonitor_SerialAlphabet ON tNoctalLeakStateMonitor (Serial_Alphabet);
CREATE INDEX tNoctalLeakStateMonitor_AreaRegion ON tNoctalLeakStateMonitor (AreaRegion);

-- Saved queries.
-- qIsLocationKnown is run with its one parameter as
-- "SELECT LocationRef FROM qIsLocationKnown WHERE LocationRef = :pLocation":
-- a row for every location, dormant or not.
CREATE VIEW qIsLocationKnown AS
    SELECT tKalvo.LocationRef AS LocationRef FROM tKalvo;

-- The latest leak entry of every location that has any, with its DMA.
-- Answered by seeks in tHistory_Location_DateTime: the locations are walked
-- one index step at a time and each one's newest entry read from the end of
-- its run, so the cost follows the number of locations, not of entries.
-- Rows whose location is NULL form one row of their own, as a grouping would.
CREATE VIEW qGetLastHistoryEntry AS
    WITH RECURSIVE HistoryLocation(LocationRef) AS (
        SELECT (SELECT LocationRef FROM tHistory WHERE LocationRef IS NOT NULL ORDER BY LocationRef LIMIT 1)
        UNION ALL
        SELECT (SELECT tHistory.LocationRef FROM tHistory WHERE tHistory.LocationRef > HistoryLocation.LocationRef
                ORDER BY tHistory.LocationRef LIMIT 1)
        FROM HistoryLocation WHERE HistoryLocation.LocationRef IS NOT NULL
    )
    SELECT (SELECT tHistory.DateTime FROM tHistory WHERE tHistory.LocationRef = HistoryLocation.LocationRef
            ORDER BY tHistory.DateTime DESC LIMIT 1) AS MaxOfDateTime,
           HistoryLocation.LocationRef AS LocationRef, tKalvo.DMA AS DMA
    FROM HistoryLocation LEFT JOIN tKalvo ON tKalvo.LocationRef = HistoryLocation.LocationRef
    WHERE HistoryLocation.LocationRef IS NOT NULL
    UNION ALL
    SELECT MAX(DateTime), NULL, NULL FROM tHistory WHERE LocationRef IS NULL HAVING COUNT(*) > 0;

-- Planner statistics for the shape of a large network (1,000 units with a
-- million leak entries, 10,000 loggers with a year of readings each), so
-- that a look-up uses the index of the column it names from the first day,
-- not the one of whichever column happens to come first. Nothing runs
-- ANALYZE later: these stay what the planner sees.
ANALYZE;
DELETE FROM sqlite_stat1;
INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES
    ('tKalvo', 'sqlite_autoindex_tKalvo_1', '1000 1'),
    ('tKalvo', 'tKalvo_SerialNumber', '1000 1'),
    ('tKalvo', 'tKalvo_SIMNumber', '1000 1'),
    ('tKalvo', 'tKalvo_DMA', '1000 50'),
    ('tHistory', 'tHistory_Location_DateTime', '1000000 1000 1'),
    ('tHistogram', 'tHistogram_Location_DateTime', '50000 50 1'),
    ('tOutgoingMessages', 'tOutgoingMessages_Location', '100 2'),
    ('tSentMessages', 'tSentMessages_DateTime', '100000 1'),
    ('tSentMessages', 'tSentMessages_SIM', '100000 100'),
    ('tFailedMessages', 'tFailedMessages_DateTime', '10000 1'),
    ('tFailedMessages', 'tFailedMessages_SIM', '10000 10'),
    ('tIncomingMessage', 'tIncomingMessage_DateTime', '100000 1'),
    ('tIncomingMessage', 'tIncomingMessage_SIM', '100000 100'),
    ('tUnrecognisedMessages', 'tUnrecognisedMessages_DateTime', '10000 1'),
    ('tUnrecognisedMessages', 'tUnrecognisedMessages_SIM', '10000 10'),
    ('tNoctal', 'tNoctal_Serial', '10000 1'),
    ('tNoctal', 'tNoctal_SerialAlphabet', '10000 1'),
    ('tNoctal', 'tNoctal_Database', '10000 1000'),
    ('tNoctal', 'tNoctal_SMSRepeaterTEL', '10000 5'),
    ('tNoctalHistory', 'tNoctalHistory_SerialAlphabet_Date', '3650000 365 1'),
    ('tNoctalHistory', 'tNoctalHistory_Logger', '3650000 365 365 365'),
    ('tNoctalHistory', 'tNoctalHistory_Serial', '3650000 365'),
    ('tNoctalHistory', 'tNoctalHistory_Database', '3650000 365000'),
    ('tNoctalHistory', 'tNoctalHistory_Date', '3650000 10000'),
    ('tAreaRegionAvailable', 'tAreaRegionAvailable_Name', '10 1'),
    ('tSMSRepeaterConfiguration', 'tSMSRepeaterConfiguration_SMSTel', '2000 1'),
    ('tSMSRepeaterConfiguration', 'tSMSRepeaterConfiguration_Serial', '2000 1'),
    ('tSMSRepeaterConfigurationPending', 'tSMSRepeaterConfigurationPending_SMSTel', '20 1'),
    ('tSMSRepeaterConfigurationPending', 'tSMSRepeaterConfigurationPending_Serial', '20 1'),
    ('tSMSRepeaterLinkedNoctalLoggerUniqueDetails', 'tSMSRepeaterLinkedNoctal_SerialAlphabet', '10000 1'),
    ('tKSRAutoConfigMsgSentMonitor', 'tKSRAutoConfigMsgSentMonitor_SMSTel', '2000 1'),
    ('tSMSRepeaterInfoForTrainedEngineer', 'tSMSRepeaterInfoForTrainedEngineer_KSRTel', '2000 1'),
    ('tSMSRepeaterAlarmConfig', 'tSMSRepeaterAlarmConfig_KSRTel', '2000 1'),
    ('tSMSRepeaterAlarmConfig', 'tSMSRepeaterAlarmConfig_KSRSerial', '2000 1'),
    ('tAlarmHistory', 'tAlarmHistory_SerialAlphabet', '100000 10'),
    ('tAlarmHistory', 'tAlarmHistory_KSRTel', '100000 50'),
    ('tAlarmHistory', 'tAlarmHistory_DateTime', '100000 1'),
    ('tNoctalLeakStateMonitor', 'tNoctalLeakStateMonitor_SerialAlphabet', '10000 1'),
    ('tNoctalLeakStateMonitor', 'tNoctalLeakStateMonitor_AreaRegion', '10000 1000');

INSERT INTO tVersion (MagicNumber, VersionMajor, VersionMinor) VALUES ('3202005694', 4, 20);
INSERT INTO tHostPCSIMNumber ([Host PC SIM Number]) VALUES ('');

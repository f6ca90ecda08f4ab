#!/usr/bin/env python3
"""Builds one small database in each layout that earlier versions of Tavrin
wrote (database versions 3.40 to 4.00), for the upgrade tests.

    make_old_databases.py OUTPUT_FOLDER

writes "v3.40.mdb", "v3.70.mdb", "v3.80.mdb", "v3.81.mdb", "v3.90.mdb" and
"v4.00.mdb" there. Each file is an SQLite database whose tables hold only the
columns of its version, filled with the same rows (cut to those columns), so
that a test can compare every copied value with its source.

What changed between the layouts:
  3.40  tNoctal without SensitivityFilter; tNoctalHistory ends at
        Serial_Alphabet; tSMSRepeaterConfiguration ends at PendingStatus;
        no tAlarmHistory, tSMSRepeaterAlarmConfig or
        tSMSRepeaterInfoForTrainedEngineer.
  3.70  adds the history's reading and alarm columns, RepeaterType, the
        alarm tables and the engineering table.
  3.80  adds the two staggering columns to both configuration tables
        (3.81 is the same layout).
  3.90  adds tNoctal.SensitivityFilter (4.00 is the same layout).
"""

import os
import sqlite3
import sys

MAGIC = "3202005694"

# (file label, VersionMajor, VersionMinor): the version table keeps the minor
# number without its trailing zero, as the first versions wrote it.
VERSIONS = [
    ("3.40", 3, 4),
    ("3.70", 3, 7),
    ("3.80", 3, 8),
    ("3.81", 3, 81),
    ("3.90", 3, 9),
    ("4.00", 4, 0),
]

T = "TEXT COLLATE NOCASE"
AUTO = "INTEGER PRIMARY KEY AUTOINCREMENT"

NOCTAL = [
    ("Serial", T), ("Database", T), ("LocationNumber", T), ("Address1", T),
    ("Address2", T), ("Deployed", "TEXT"), ("AdditionalInformation", T),
    ("SMSRepeaterTEL", T), ("LoggerActivityStatus", T), ("Serial_Alphabet", T),
    ("SensitivityFilter", "INTEGER"),
]
NOCTAL_HISTORY = [
    ("EventID", AUTO), ("Serial", T), ("Database", T), ("Date", "TEXT"),
    ("Status", T), ("Level", "INTEGER"), ("Spread", "INTEGER"), ("Notes", T),
    ("Serial_Alphabet", T), ("IsScheduledorUnScheduled", T),
    ("NoctalBatteryStatus", T), ("NoctalRFSignalStrength", T),
    ("KSRBatteryStatus", T), ("KSRGSMSignalStrength", T), ("AlarmTriggered", T),
]
ALARM_HISTORY = [
    ("EventID", AUTO), ("NoctalSerialAlphabet", T), ("KSRECUNumber", T),
    ("KSRSerial", T), ("KSRTel", T), ("DateTime", "TEXT"),
    ("IsOrNotScheduled", T), ("KSRAlarmType", T), ("NoctalAlarmType", T),
]
SENT = [
    ("ID", AUTO), ("DateTime", "TEXT"), ("Message_Type", T), ("SIM", T),
    ("Message", T), ("Sent_Status", T),
]
RECEIVED = [("ID", AUTO), ("DateTime", "TEXT"), ("SIM", T), ("Message", T)]
CONFIG_HEAD = [
    ("SerialNumber", T), ("KSRECUNumber", T), ("SMSTelNumber", T),
    ("HostPCModemTel_NUM1", T), ("NUM2", T), ("PatrolDays", T),
    ("PatrolStartTime", T), ("PatrolDuration", T), ("DataReport_DayofWeek", T),
    ("DataReportTime", T),
]
STAGGERING = [("StaggeringSerialDigits", "INTEGER"), ("StaggeringTimeOffset", "INTEGER")]
CONFIG = CONFIG_HEAD + [("PendingStatus", T), ("RepeaterType", T)] + STAGGERING
PENDING = CONFIG_HEAD + [("SendAttemptNumber", T)] + STAGGERING
ALARM_CONFIG = [
    ("KSRSerial", T), ("KSRTel", T), ("AlarmConfigSMSSentDate", "TEXT"),
    ("AlarmConfigActiveDate", "TEXT"), ("KSRALARMReportFlags", T),
    ("N+RSSIAlarmThreshold", T), ("N+ChangeofLeakStateAlarm", T),
    ("KSRLowGSMAlarmThreshold", T), ("KSRLowGSMAlarmState", "INTEGER"),
    ("ECUOptions", T), ("GSMBandSelNum", T), ("N+RegionSettings", T),
    ("SMSReceiveWindow", T),
]
ENGINEERING = [
    ("ID", AUTO), ("KSRSerial", T), ("KSRTel", T), ("GsmNetworkSignalStrength", T),
    ("KSRBatteryStatus", T), ("KSRStatusReadDate", "TEXT"), ("KSRBatteryVoltage", T),
    ("TotalSMSSent", T), ("TotalExtraOSMSSent", T), ("TotalSMSSentFailure", T),
    ("TotalSMSReceived", T), ("RadioConfigErrorCounter", T),
    ("NetworkLogonFailureCounter", T), ("SIMCardFailureCounter", T),
    ("GSMModemConfigFailureCounter", T), ("KSRConfigChangeviaSMSCounter", T),
    ("KSRConfigChangeviaRadioCounter", T), ("KSRFWVersionReadDate", "TEXT"),
    ("KSRFWVersion", T), ("KSRGnetUpdateDate", "TEXT"), ("KSRGnetMsgType", T),
]
LINKED = [
    ("ID", AUTO), ("NoctalAreaRegion", T), ("NoctalSerial", T),
    ("SMSRepeaterTelNumber", T), ("Address1", T), ("Address2", T), ("Notes", T),
    ("NoctalSerialAlphabet", T),
]
OUTGOING = [("ID", AUTO), ("LocationRef", T), ("SIM", T), ("Message", T)]
KALVO = [("LocationRef", T + " NOT NULL PRIMARY KEY"), ("DMA", T), ("SerialNumber", T), ("SIMNumber", T)]


def layout(label):
    """The tables of one version: name -> columns (None: no such table)."""
    v = float(label)
    return {
        "tVersion": [("MagicNumber", T), ("VersionMajor", "INTEGER"), ("VersionMinor", "INTEGER")],
        "tHostPCSIMNumber": [("Host PC SIM Number", T)],
        "tKalvo": KALVO,
        "tOutgoingMessages": OUTGOING,
        "tAreaRegionAvailable": [("Area_Region", T)],
        "tNoctal": NOCTAL if v >= 3.9 else NOCTAL[:10],
        "tNoctalHistory": NOCTAL_HISTORY if v >= 3.7 else NOCTAL_HISTORY[:9],
        "tAlarmHistory": ALARM_HISTORY if v >= 3.7 else None,
        "tSentMessages": SENT,
        "tFailedMessages": SENT,
        "tIncomingMessage": RECEIVED,
        "tUnrecognisedMessages": RECEIVED,
        "tSMSRepeaterConfiguration": CONFIG if v >= 3.8 else CONFIG[:12] if v >= 3.7 else CONFIG[:11],
        "tSMSRepeaterConfigurationPending": PENDING if v >= 3.8 else PENDING[:11],
        "tSMSRepeaterAlarmConfig": ALARM_CONFIG if v >= 3.7 else None,
        "tSMSRepeaterInfoForTrainedEngineer": ENGINEERING if v >= 3.7 else None,
        "tSMSRepeaterLinkedNoctalLoggerUniqueDetails": LINKED,
    }


def text_row(table, columns, row):
    """A row whose every text names its table, column and row, so that a value
    copied into the wrong place cannot pass for the right one."""
    return {name: "%s.%s.%d" % (table, name, row) for name, kind in columns
            if kind.startswith("TEXT") and name != "ID"}


def rows_of(table):
    """Every row of the fixture, as full current-layout rows (dicts)."""
    if table == "tVersion":
        return []  # written per version
    if table == "tHostPCSIMNumber":
        return [{"Host PC SIM Number": "+34600111222"}]
    if table == "tKalvo":
        return [{"LocationRef": "LOC1", "DMA": "DMA1", "SerialNumber": "K1", "SIMNumber": "+34600999999"}]
    if table == "tOutgoingMessages":
        return [{"LocationRef": "LOC1", "SIM": "+34600999999", "Message": "kcmd:config"}]
    if table == "tAreaRegionAvailable":
        return [{"Area_Region": "North"}, {"Area_Region": "Empty area"}]
    if table == "tNoctal":
        def logger(n, serial, area, status, alphabet, sensitivity, **extra):
            row = text_row(table, NOCTAL, n)
            row.update(Serial=serial, Database=area, LoggerActivityStatus=status,
                       Serial_Alphabet=alphabet, Deployed="2023-05-%02d 00:00:00" % n,
                       SensitivityFilter=sensitivity)
            row.update(extra)
            return row
        return [
            logger(1, "00000001", "North", "ACTIVE", "00000001 (a)", 12),
            logger(2, "00000002", "North", "ACTIVE", "00000002 (a)", 15, Address2=None),
            logger(3, "00000003", "Tavrin", "INACTIVE", "00000003 (a)", 10),
            logger(4, "dummy", "South", "ACTIVE", "dummy", 15),
            logger(5, "00000005", "East", "ACTIVE", "00000005 (b)", 15, AdditionalInformation=None),
            logger(6, "00000006", None, "Active", "00000006 (a)", 20),
        ]
    if table == "tNoctalHistory":
        def day(n, alphabet, date, status, level, spread):
            row = text_row(table, NOCTAL_HISTORY, n)
            row.update(Serial=alphabet[:8], Serial_Alphabet=alphabet, Date=date + " 00:00:00",
                       Status=status, Level=level, Spread=spread)
            return row
        # 00000002 (a) ends with three leak days after a quiet one; 00000001 (a)
        # has one day whose level minus spread (14) is a leak only under its
        # own setting 12; the inactive 00000003 (a) leaks but is not counted.
        return [
            day(1, "00000002 (a)", "2024-03-03", "Leak", 50, 10),
            day(2, "00000002 (a)", "2024-03-01", "Leak", 60, 10),
            day(3, "00000002 (a)", "2024-03-05", "Leak", 40, 20),
            day(4, "00000002 (a)", "2024-03-02", "No Leak", 10, 8),
            day(5, "00000002 (a)", "2024-03-04", "Leak", 45, 5),
            day(6, "00000001 (a)", "2024-03-05", "No Leak", 30, 16),
            day(7, "00000003 (a)", "2024-03-05", "Leak", 90, 5),
        ]
    if table == "tAlarmHistory":
        rows = []
        for n in (1, 2):
            row = text_row(table, ALARM_HISTORY, n)
            row["DateTime"] = "2024-02-0%d 00:00:00" % n
            rows.append(row)
        return rows
    if table in ("tSentMessages", "tFailedMessages", "tIncomingMessage", "tUnrecognisedMessages"):
        columns = SENT if table in ("tSentMessages", "tFailedMessages") else RECEIVED
        rows = []
        # Stored oldest in the middle: the copy lists them newest first.
        for n, stamp in ((1, "2024-01-02 10:00:00"), (2, "2024-01-01 09:30:00"), (3, "2024-01-03 08:15:45")):
            row = text_row(table, columns, n)
            row["DateTime"] = stamp
            rows.append(row)
        return rows
    if table in ("tSMSRepeaterConfiguration", "tSMSRepeaterConfigurationPending"):
        columns = CONFIG if table == "tSMSRepeaterConfiguration" else PENDING
        count = 2 if table == "tSMSRepeaterConfiguration" else 1
        rows = []
        for n in range(1, count + 1):
            row = text_row(table, columns, n)
            row.update(StaggeringSerialDigits=n + 1, StaggeringTimeOffset=30 * n)
            rows.append(row)
        return rows
    if table == "tSMSRepeaterAlarmConfig":
        rows = []
        for n, state in ((1, 1), (2, None)):
            row = text_row(table, ALARM_CONFIG, n)
            row.update(AlarmConfigSMSSentDate="2024-01-0%d 12:00:00" % n,
                       AlarmConfigActiveDate="2024-01-0%d 13:00:00" % n, KSRLowGSMAlarmState=state)
            rows.append(row)
        return rows
    if table == "tSMSRepeaterInfoForTrainedEngineer":
        rows = []
        for n in (1, 2):
            row = text_row(table, ENGINEERING, n)
            row.update(KSRStatusReadDate="2024-01-0%d 07:00:00" % n,
                       KSRFWVersionReadDate="2024-01-0%d 07:30:00" % n,
                       KSRGnetUpdateDate="2024-01-0%d 08:00:00" % n)
            rows.append(row)
        return rows
    if table == "tSMSRepeaterLinkedNoctalLoggerUniqueDetails":
        return [text_row(table, LINKED, n) for n in (1, 2)]
    raise KeyError(table)


def build(path, label, major, minor):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    for table, columns in layout(label).items():
        if columns is None:
            continue
        db.execute("CREATE TABLE %s (%s)" % (table, ", ".join("[%s] %s" % c for c in columns)))
        names = [name for name, kind in columns if kind != AUTO]
        for row in rows_of(table):
            db.execute("INSERT INTO %s (%s) VALUES (%s)" % (
                table, ", ".join("[%s]" % n for n in names), ", ".join("?" * len(names))),
                [row.get(n) for n in names])
    db.execute("INSERT INTO tVersion VALUES (?, ?, ?)", (MAGIC, major, minor))
    db.commit()
    db.close()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_old_databases.py OUTPUT_FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for label, major, minor in VERSIONS:
        build(os.path.join(folder, "v%s.mdb" % label), label, major, minor)


if __name__ == "__main__":
    main()

// Repeater engineering information: one tSMSRepeaterInfoForTrainedEngineer
// row per repeater with its GSM signal and battery, the counters of its
// "GET LEVELS" reply, its firmware version and its last GNET report.

#include "Core/Database/TavrinDatabase.h"

#include "Core/Reports/NoctalReportEntry.h"
#include "Core/Reports/SmsRepeaterENGLevelInfoReport.h"
#include "Core/Reports/SmsRepeaterENGVersionInfoReport.h"
#include "Core/Reports/SmsRepeaterEngineeringEntry.h"
#include "Core/Reports/SmsRepeaterEngineeringInfo.h"
#include "Core/Reports/SmsRepeaterFirmwareVersionData.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

namespace {

// A stored date, in the operator's date form: the field keeps its text
// when the column holds none.
void ReadInfoDate(const SharedState& state, const QVariant& stored, QString& field)
{
    // Only a valid date other than the one excluded here is shown. It is written as month/day/year
    // text first and then handed to FormatDateTime.
    const QDateTime dateTime = SqlStatement::ParseDateTime(stored);
    if (dateTime.isValid() && dateTime.date() != QDate(1899, 12, 30))
        field = state.FormatDateTime(dateTime.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
}

// The levels values of one row or reply, each under its label.
QString LevelsText(const QString& readDate, const QString& voltage, const QStringList& counters, const QString& signal,
                   const QStringList& totals)
{
    // Labels are taken by position, so callers pass up to six counters and four totals in the
    // order of these arrays.
    static const char* const counterLabels[] = {"Config Change via Radio",   "Config Change via SMS",
                                                "GSM Modem Config Failures", "SIM Card Failures",
                                                "Network Logon Failures",    "Radio Config Errors"};
    static const char* const totalLabels[] = {"SMS Received", "SMS Send Failures", "Extra SMS Sent", "SMS Sent"};
    // The read date and voltage come first, then the counters, the signal and the totals, joined
    // by ", ", for example "Status Read Date: x, Battery Voltage: y, Config Change via Radio: z,
    // ...".
    QStringList parts{QStringLiteral("Status Read Date: ") + readDate, QStringLiteral("Battery Voltage: ") + voltage};
    for (int i = 0; i < counters.size(); ++i)
        parts << QLatin1String(counterLabels[i]) + QStringLiteral(": ") + counters.at(i);
    parts << QStringLiteral("GSM Signal: ") + signal;
    for (int i = 0; i < totals.size(); ++i)
        parts << QLatin1String(totalLabels[i]) + QStringLiteral(": ") + totals.at(i);
    return parts.join(QStringLiteral(", "));
}

} // namespace

bool CTavrinDatabase::GetRepeaterEngineeringInfo(CSmsRepeaterEngineeringInfo& info)
{
    if (!RequireOpen())
        return false;
    // Either key may be empty but not both. RepeaterKeyCondition and BindRepeaterKey build and
    // fill the WHERE clause from them.
    if (info.KSRSerial.isEmpty() && info.KSRTel.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(
        QStringLiteral(
            "SELECT KSRSerial, KSRTel, GsmNetworkSignalStrength, KSRBatteryStatus, KSRStatusReadDate, KSRBatteryVoltage, "
            "TotalSMSSent, TotalExtraOSMSSent, TotalSMSSentFailure, TotalSMSReceived, RadioConfigErrorCounter, "
            "NetworkLogonFailureCounter, SIMCardFailureCounter, GSMModemConfigFailureCounter, "
            "KSRConfigChangeviaSMSCounter, KSRConfigChangeviaRadioCounter, KSRFWVersionReadDate, KSRFWVersion, "
            "KSRGnetUpdateDate, KSRGnetMsgType FROM tSMSRepeaterInfoForTrainedEngineer WHERE %1 ORDER BY ID LIMIT 1")
            .arg(RepeaterKeyCondition()));
    BindRepeaterKey(statement, info.KSRSerial, info.KSRTel);
    // With several matches only the lowest ID is read. A failed lookup and a missing row both
    // return false, and callers such as AddorUpdateSmsLevelEntries cannot tell them apart.
    if (!RunLookup(statement) || !statement.Next())
        return false;
    // The keys are overwritten from the row, so a lookup by telephone fills in the serial too.
    info.KSRSerial = statement.Text(0);
    info.KSRTel = statement.Text(1);
    info.GsmNetworkSignalStrength = statement.Text(2);
    info.KSRBatteryStatus = statement.Text(3);
    // Each date keeps the text the caller put in its field when the column holds no usable date.
    ReadInfoDate(m_Services.state, statement.Value(4), info.KSRStatusReadDate);
    info.KSRBatteryVoltage = statement.Text(5);
    info.TotalSMSSent = statement.Text(6);
    info.TotalExtraOSMSSent = statement.Text(7);
    info.TotalSMSSentFailure = statement.Text(8);
    info.TotalSMSReceived = statement.Text(9);
    info.RadioConfigErrorCounter = statement.Text(10);
    info.NetworkLogonFailureCounter = statement.Text(11);
    info.SIMCardFailureCounter = statement.Text(12);
    info.GSMModemConfigFailureCounter = statement.Text(13);
    info.KSRConfigChangeviaSMSCounter = statement.Text(14);
    info.KSRConfigChangeviaRadioCounter = statement.Text(15);
    ReadInfoDate(m_Services.state, statement.Value(16), info.KSRFWVersionReadDate);
    info.KSRFWVersion = statement.Text(17);
    ReadInfoDate(m_Services.state, statement.Value(18), info.KSRGnetUpdateDate);
    info.KSRGnetMsgType = statement.Text(19);
    return Succeed();
}

bool CTavrinDatabase::AddRepeaterEngineeringInfo(const CSmsRepeaterEngineeringEntry& entry)
{
    if (!RequireOpen())
        return false;
    // The new row gets the telephone but no serial, battery status, firmware or GNET columns.
    // Firmware and GNET values are written later by the update methods below.
    ColumnValues values{
        {QStringLiteral("KSRTel"), entry.KSRTel},
        {QStringLiteral("GsmNetworkSignalStrength"), entry.GsmNetworkSignalStrength},
    };
    // The read date is inserted only when the reply carried network time text. Otherwise the
    // column is left out of the insert.
    if (!entry.NetworkTimeText.isEmpty())
        values.append({QStringLiteral("KSRStatusReadDate"), entry.KSRStatusReadDate});
    values.append({
        {QStringLiteral("KSRBatteryVoltage"), entry.KSRBatteryVoltage},
        {QStringLiteral("TotalSMSSent"), entry.TotalSMSSent},
        {QStringLiteral("TotalExtraOSMSSent"), entry.TotalExtraOSMSSent},
        {QStringLiteral("TotalSMSSentFailure"), entry.TotalSMSSentFailure},
        {QStringLiteral("TotalSMSReceived"), entry.TotalSMSReceived},
        {QStringLiteral("RadioConfigErrorCounter"), entry.RadioConfigErrorCounter},
        {QStringLiteral("NetworkLogonFailureCounter"), entry.NetworkLogonFailureCounter},
        {QStringLiteral("SIMCardFailureCounter"), entry.SIMCardFailureCounter},
        {QStringLiteral("GSMModemConfigFailureCounter"), entry.GSMModemConfigFailureCounter},
        {QStringLiteral("KSRConfigChangeviaSMSCounter"), entry.KSRConfigChangeviaSMSCounter},
        {QStringLiteral("KSRConfigChangeviaRadioCounter"), entry.KSRConfigChangeviaRadioCounter},
    });
    return InsertRow(QStringLiteral("tSMSRepeaterInfoForTrainedEngineer"), values);
}

bool CTavrinDatabase::DeleteRepeaterEngineeringInfo(const QString& smsNumber, const QString& serial)
{
    if (!RequireOpen())
        return false;
    if (smsNumber.isEmpty() && serial.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    SqlStatement statement = Statement(
        QStringLiteral("DELETE FROM tSMSRepeaterInfoForTrainedEngineer WHERE %1").arg(RepeaterKeyCondition()));
    BindRepeaterKey(statement, serial, smsNumber);
    return RunSingleRowAction(statement, IDS_DB_DELETE_QUERY_FAILED);
}

bool CTavrinDatabase::AddSmsLevelReport(const CSmsRepeaterENGLevelInfoReport& report)
{
    // Succeed is called first and its result dropped. The return comes from
    // AddorUpdateSmsLevelEntries.
    Succeed();
    return AddorUpdateSmsLevelEntries(report.GetLevels());
}

bool CTavrinDatabase::AddorUpdateSmsLevelEntries(const CSmsRepeaterEngineeringEntry& entry)
{
    if (!RequireOpen())
        return false;
    CSmsRepeaterEngineeringInfo stored;
    stored.KSRTel = entry.KSRTel;
    // The row is looked up by telephone only. If that lookup fails for any reason, a new row is
    // inserted instead of updating.
    if (!GetRepeaterEngineeringInfo(stored))
        return AddRepeaterEngineeringInfo(entry);
    // The stored values were read before this update, so the log line can show both the previous
    // values and the new ones.
    if (!UpdateSMSRepeaterLEVELStatusInfo(entry))
        return false;
    const QString before = LevelsText(
        stored.KSRStatusReadDate, stored.KSRBatteryVoltage,
        {stored.KSRConfigChangeviaRadioCounter, stored.KSRConfigChangeviaSMSCounter,
         stored.GSMModemConfigFailureCounter, stored.SIMCardFailureCounter, stored.NetworkLogonFailureCounter,
         stored.RadioConfigErrorCounter},
        stored.GsmNetworkSignalStrength,
        {stored.TotalSMSReceived, stored.TotalSMSSentFailure, stored.TotalExtraOSMSSent, stored.TotalSMSSent});
    // The new side shows the reply's NetworkTimeText, while the old side shows the stored read
    // date as ReadInfoDate formatted it.
    const QString after = LevelsText(
        entry.NetworkTimeText, entry.KSRBatteryVoltage,
        {entry.KSRConfigChangeviaRadioCounter, entry.KSRConfigChangeviaSMSCounter, entry.GSMModemConfigFailureCounter,
         entry.SIMCardFailureCounter, entry.NetworkLogonFailureCounter, entry.RadioConfigErrorCounter},
        entry.GsmNetworkSignalStrength,
        {entry.TotalSMSReceived, entry.TotalSMSSentFailure, entry.TotalExtraOSMSSent, entry.TotalSMSSent});
    // Activity is written only after a successful update. A newly inserted row writes none here.
    WriteActivity(QStringLiteral("AddorUpdateSmsLevelEntries"), QStringLiteral("UpdateSMSRepeaterLEVELStatusInfo"),
                  QStringLiteral("Serial: %1, Tel: %2 | (Previous) %3 | (Updated to) %4")
                      .arg(stored.KSRSerial, stored.KSRTel, before, after));
    return true;
}

bool CTavrinDatabase::UpdateSMSRepeaterLEVELStatusInfo(const CSmsRepeaterEngineeringEntry& entry)
{
    if (!RequireOpen())
        return false;
    // Unlike the insert, KSRStatusReadDate is always written, even when the reply had no network
    // time text.
    const ColumnValues values{
        {QStringLiteral("KSRStatusReadDate"), entry.KSRStatusReadDate},
        {QStringLiteral("KSRBatteryVoltage"), entry.KSRBatteryVoltage},
        {QStringLiteral("KSRConfigChangeviaRadioCounter"), entry.KSRConfigChangeviaRadioCounter},
        {QStringLiteral("KSRConfigChangeviaSMSCounter"), entry.KSRConfigChangeviaSMSCounter},
        {QStringLiteral("GSMModemConfigFailureCounter"), entry.GSMModemConfigFailureCounter},
        {QStringLiteral("SIMCardFailureCounter"), entry.SIMCardFailureCounter},
        {QStringLiteral("NetworkLogonFailureCounter"), entry.NetworkLogonFailureCounter},
        {QStringLiteral("RadioConfigErrorCounter"), entry.RadioConfigErrorCounter},
        {QStringLiteral("GsmNetworkSignalStrength"), entry.GsmNetworkSignalStrength},
        {QStringLiteral("TotalSMSReceived"), entry.TotalSMSReceived},
        {QStringLiteral("TotalSMSSentFailure"), entry.TotalSMSSentFailure},
        {QStringLiteral("TotalExtraOSMSSent"), entry.TotalExtraOSMSSent},
        {QStringLiteral("TotalSMSSent"), entry.TotalSMSSent},
    };
    // Rows are matched on KSRTel alone, not by the serial-or-telephone condition the other methods
    // use.
    SqlStatement statement = UpdateStatement(QStringLiteral("tSMSRepeaterInfoForTrainedEngineer"), values,
                                             QStringLiteral("KSRTel = :pSMSTel"));
    statement.Bind(QStringLiteral("pSMSTel"), entry.KSRTel);
    return RunChangingAction(statement, IDS_DB_CONFIGURATION_NOT_UPDATED);
}

bool CTavrinDatabase::UpdateSMSRepeaterFWVersionStatusInfo(const CSmsRepeaterENGVersionInfoReport& report)
{
    if (!RequireOpen())
        return false;
    const CSmsRepeaterFirmwareVersionData version = report.GetVersion();
    CSmsRepeaterEngineeringInfo stored;
    stored.KSRTel = version.KSRTel;
    QString before;
    // An empty telephone skips the lookup and leaves the earlier text empty. The audit line then
    // holds only the new version.
    if (!stored.KSRTel.isEmpty() && GetRepeaterEngineeringInfo(stored))
        before =
            StringTable::Format(IDS_AUDIT_VERSION_BEFORE,
                                {stored.KSRSerial, stored.KSRTel, stored.KSRFWVersionReadDate, stored.KSRFWVersion});
    // If the update fails, no activity is written.
    if (!UpdateRepeaterFirmwareVersion(version))
        return false;
    WriteActivity(
        QStringLiteral("AddorUpdateRepeaterFirmwareVersion"), QStringLiteral("UpdateSMSRepeaterFWVersionStatusInfo"),
        before + StringTable::Format(IDS_AUDIT_VERSION_AFTER, {version.NetworkTimeText, version.KSRFWVersion}));
    return true;
}

bool CTavrinDatabase::UpdateRepeaterFirmwareVersion(const CSmsRepeaterFirmwareVersionData& version)
{
    if (!RequireOpen())
        return false;
    SqlStatement statement =
        Statement(QStringLiteral("UPDATE tSMSRepeaterInfoForTrainedEngineer SET "
                                 "KSRFWVersionReadDate = :pReadDateTime, KSRFWVersion = :pFWVersion "
                                 "WHERE %1")
                      .arg(RepeaterKeyCondition()));
    statement.Bind(QStringLiteral("pReadDateTime"), version.KSRFWVersionReadDate)
        .Bind(QStringLiteral("pFWVersion"), version.KSRFWVersion);
    // The key may be the serial, the telephone or both, as in GetRepeaterEngineeringInfo.
    BindRepeaterKey(statement, version.KSRSerial, version.KSRTel);
    return RunChangingAction(statement, IDS_DB_CONFIGURATION_NOT_UPDATED);
}

bool CTavrinDatabase::UpdateRepeaterStatusFromGnet(const CNoctalReportEntry& firstEntry)
{
    if (!RequireOpen())
        return false;
    QString type;
    // Only repeaters whose stored type is "VELMOR" take GNET status. A failed type lookup and any
    // other type both return false.
    if (!GetRepeaterType(firstEntry.SMSRepeaterTEL, type) || type != QLatin1String("VELMOR"))
        return false;
    return StoreRepeaterStatusFromGnet(firstEntry);
}

bool CTavrinDatabase::StoreRepeaterStatusFromGnet(const CNoctalReportEntry& firstEntry)
{
    // It does not check that the database is open, and relies on UpdateRepeaterStatusFromGnet
    // having called RequireOpen.
    SqlStatement statement = Statement(
        QStringLiteral("UPDATE tSMSRepeaterInfoForTrainedEngineer SET GsmNetworkSignalStrength = :pSignal, "
                       "KSRBatteryStatus = :pBattery, KSRGnetUpdateDate = :pUpdateDate, KSRGnetMsgType = :pMsgType "
                       "WHERE KSRTel = :pKSRTel"));
    // The two flags are stored as words, "Low" or "Good" and "Unscheduled" or "Scheduled". The row
    // is matched on the report's repeater telephone alone.
    statement.Bind(QStringLiteral("pSignal"), firstEntry.RepeaterGsmSignal)
        .Bind(QStringLiteral("pBattery"),
              firstEntry.RepeaterBatteryLow ? QStringLiteral("Low") : QStringLiteral("Good"))
        .Bind(QStringLiteral("pUpdateDate"), firstEntry.ReceivedTime)
        .Bind(QStringLiteral("pMsgType"),
              firstEntry.RepeaterUnscheduled ? QStringLiteral("Unscheduled") : QStringLiteral("Scheduled"))
        .Bind(QStringLiteral("pKSRTel"), firstEntry.SMSRepeaterTEL);
    return RunChangingAction(statement, IDS_DB_CONFIGURATION_NOT_UPDATED);
}

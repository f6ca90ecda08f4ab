/*
 * Builds the label and value rows of a unit's status view from the document's unit details, and
 * handles the notes and user fields shown with them. Refill reads the unit for m_Location and
 * rebuilds both the rows and the notes snapshot. SaveNotes compares against that snapshot, and
 * GetUserFieldIndex relies on the five user-field rows being the last ones. Database failures are
 * written to the error log and reported as false.
 */
#include "Core/Dialogs/KalvoStatus.h"

#include "Core/Database/KalvoInfo.h"
#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/CoreLogs.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <algorithm>

namespace {

constexpr int kUserFields = 5;

int Percent(float value, float factor)
{
    // The factor is single precision, the product exact: a unit's 6.0
    // comes just below 100 and shows 99, as it always did.
    const double product = static_cast<double>(value) * static_cast<double>(factor);
    // Values below 0 give 0 and above 100 give 100, and the cast then truncates: a unit battery of
    // 3.0 gives 49.99999 and shows 49.
    return static_cast<int>(std::clamp(product, 0.0, 100.0));
}

QString YesNo(bool value)
{
    return StringTable::Text(value ? IDS_YES : IDS_NO);
}

QString Joined(const QString& first, const QString& second)
{
    return first + QLatin1Char(' ') + second;
}

} // namespace

KalvoStatus::KalvoStatus(CTavrinDoc* doc, const CoreServices& services)
    : m_pDoc(doc)
    , m_Logs(services.logs)
    , m_Settings(services.settings)
    , m_State(services.state)
{
}

int KalvoStatus::UnitBatteryPercent(float value)
{
    // The factor puts a reading of 6.0 at full scale; the logger's 28.571428 puts 3.5 there.
    return Percent(value, 16.666666f);
}

int KalvoStatus::LoggerBatteryPercent(float value)
{
    return Percent(value, 28.571428f);
}

QList<KalvoStatusRow> KalvoStatus::BuildRows(const CKalvoInfo& unit, const CRegistrySettings& settings,
                                             const SharedState& state)
{
    const auto text = [](int id) { return StringTable::Text(id); };
    const auto percent = [](int value) { return QStringLiteral("%1%").arg(value); };
    // Empty rows are blank separator lines. The signal is its reading times 3 with no clamp, so 31
    // shows "93%".
    QList<KalvoStatusRow> rows{
        {text(IDS_STATUS_LOCATION), unit.m_LocationRef},
        {text(IDS_STATUS_DMA), unit.m_DMA},
        {text(IDS_SERIAL_NUMBER), unit.m_SerialNumber},
        {text(IDS_SIM), unit.m_SIMNumber},
        {text(IDS_STATUS_HOST_RECEIVED), Joined(state.FormatDate(unit.m_HostReportDate), unit.m_HostReportTime)},
        {text(IDS_STATUS_UNIT_SENT), Joined(state.FormatDate(unit.m_UnitReportDate), unit.m_UnitReportTime)},
        {text(IDS_STATUS_SIGNAL), percent(unit.m_GSMSignal * 3)},
        {text(IDS_STATUS_UNIT_BATTERY), percent(UnitBatteryPercent(unit.m_KalvoBattery))},
        {text(IDS_STATUS_DORMANT), YesNo(unit.m_Dormant)},
        {},
        {text(IDS_STATUS_LOGGER_CONNECTED), YesNo(unit.m_LoggerConnected)},
    };
    // The logger's serial and battery rows exist only when it is connected, which shifts every
    // later row by two.
    if (unit.m_LoggerConnected) {
        rows.append({text(IDS_LOGGER_SERIAL), unit.m_NoctalSerial});
        rows.append({text(IDS_LOGGER_BATTERY_LEVEL), percent(LoggerBatteryPercent(unit.m_NoctalBattery))});
    }
    rows.append(KalvoStatusRow{});

    // Without a primary host number the unit never sent a configuration:
    // the labels stay, the values are left empty.
    const bool configured = !unit.m_Tavr1.isEmpty();
    const auto value = [configured](const QString& shown) { return configured ? shown : QString(); };
    // left(5) drops the seconds of the stored time: "06:30:00" with "MON" shows "06:30 MON".
    rows.append({text(IDS_STATUS_REPORT_TIME_DAY), value(Joined(unit.m_ReportTime.left(5), unit.m_ReportDay))});
    rows.append({text(IDS_STATUS_RETRY_COUNT), value(QString::number(unit.m_RetryCount))});
    rows.append({text(IDS_STATUS_RETRY_HOURS), value(QString::number(unit.m_RetryHours))});
    rows.append({text(IDS_STATUS_ACK_MODE),
                 value(text(unit.m_AckMode != 0 ? IDS_ACK_MODE_KALVO : IDS_ACK_MODE_DELIVERY_REPORT))});
    rows.append({text(IDS_STATUS_PRIMARY_HOST), value(unit.m_Tavr1)});
    rows.append({text(IDS_STATUS_SECONDARY_HOST), value(unit.m_Tavr2)});
    rows.append({text(IDS_STATUS_REPORTING_LOCKED), value(YesNo(unit.m_ReportingLocked))});
    rows.append(KalvoStatusRow{});
    // The user-field rows must stay last, because GetUserFieldIndex counts back from the end.
    for (int i = 0; i < kUserFields; ++i)
        rows.append({settings.GetUserFieldName(i), unit.m_UserField[i]});
    return rows;
}

bool KalvoStatus::Refill()
{
    // Rows and notes are cleared first, so a failed read leaves the view empty.
    m_Rows.clear();
    m_Notes.clear();
    CKalvoInfo unit(m_Location);
    if (!m_pDoc || !m_pDoc->GetUnitDetails(unit)) {
        m_Logs.WriteErrorLog(QStringLiteral("KCSD"), QStringLiteral("OnKalvoStatusUpdated"),
                             QStringLiteral("Failed to get Kalvo status from database"),
                             m_pDoc ? m_pDoc->GetLastErrorText() : QString());
        return false;
    }
    m_Rows = BuildRows(unit, m_Settings, m_State);
    m_Notes = unit.m_Notes;
    return true;
}

void KalvoStatus::SaveNotes(const QString& notes)
{
    // Only a change from the notes read by the last Refill is written.
    if (notes == m_Notes || !m_pDoc)
        return;
    if (!m_pDoc->UpdateLocationNotes(m_Location, notes))
        m_Logs.WriteErrorLog(QStringLiteral("KCSD"), QStringLiteral("OnOK"),
                             QStringLiteral("Failed to update location's notes"), m_pDoc->GetLastErrorText());
}

int KalvoStatus::GetUserFieldIndex(int row) const
{
    // Example: without a logger there are 25 rows, so rows 20 to 24 give user fields 0 to 4 and
    // row 19 gives -1.
    const int index = row - static_cast<int>(m_Rows.size()) + kUserFields;
    return row >= 0 && row < m_Rows.size() && index >= 0 ? index : -1;
}

bool KalvoStatus::GetUserField(int index, QString& text)
{
    text.clear();
    std::unique_ptr<Recordset> fields;
    // A failed query and a recordset with no record both count as failure; otherwise the text is
    // the current record's field at index.
    if (!m_pDoc || !m_pDoc->GetUserFields(m_Location, fields) || !fields || fields->IsEOF()) {
        m_Logs.WriteErrorLog(QStringLiteral("KCSLC"), QStringLiteral("OnDblclk"),
                             QStringLiteral("Failed to get user field data."),
                             m_pDoc ? m_pDoc->GetLastErrorText() : QString());
        return false;
    }
    text = fields->Text(index);
    return true;
}

bool KalvoStatus::SetUserField(int index, const QString& text)
{
    if (m_pDoc && m_pDoc->UpdateUserField(m_Location, index, text))
        return true;
    m_Logs.WriteErrorLog(QStringLiteral("KCSLC"), QStringLiteral("OnDblclk"),
                         QStringLiteral("Failed to get user field data."),
                         m_pDoc ? m_pDoc->GetLastErrorText() : QString());
    return false;
}

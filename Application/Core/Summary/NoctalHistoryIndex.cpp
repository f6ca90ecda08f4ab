/*
 * Builds the history table for the logger selected in the summary. ShowLoggerDetails reads the
 * logger record and sets m_Setting and m_Details. FillHistory then reads every history row into
 * m_Rows through MakeRow, which uses m_Setting to decide leak days, so the details must be loaded
 * first. Search narrows m_Rows in place or re-reads it around a date, and SortByColumn reorders
 * it. CellText, GetImage and ExportLines render from it. Each database read opens its own
 * SummaryReading for the duration of that read.
 */
#include "Core/Summary/NoctalHistoryIndex.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Database/NoctalRecord.h"
#include "Core/Database/Recordset.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Summary/HistoryColumns.h"
#include "Core/Summary/SummaryReading.h"
#include "Core/Summary/SummaryState.h"

#include <algorithm>

using SummaryRowRules::LeadingNumber;

using namespace HistoryColumns;

CNoctalHistoryIndex::CNoctalHistoryIndex(ApplicationState& app, const SummaryState& summary)
    : m_App(app)
    , m_Summary(summary)
    , m_Database(app.Services())
{
}

QStringList CNoctalHistoryIndex::ColumnTitles()
{
    QStringList titles;
    for (int id : {IDS_DATE, IDS_STATUS, IDS_LEVEL, IDS_SPREAD, IDS_LOGGER_RF_SIGNAL, IDS_LOGGER_BATTERY_LEVEL})
        titles << StringTable::Text(id);
    return titles;
}

QStringList CNoctalHistoryIndex::SearchFieldLabels()
{
    QStringList labels;
    for (int id : {IDS_LEAK, IDS_LEVEL_AT_MOST, IDS_LEVEL_AT_LEAST, IDS_SPREAD_AT_MOST, IDS_SPREAD_AT_LEAST,
                   IDS_RADIO_AT_MOST, IDS_RADIO_AT_LEAST, IDS_LOGGER_BATTERY_LEVEL, IDS_AFTER_DATE, IDS_BEFORE_DATE})
        labels << StringTable::Text(id);
    return labels;
}

QString CNoctalHistoryIndex::DateText(const QDateTime& time) const
{
    if (!time.isValid())
        return {};
    // The date is first written as month/day/two-digit year and then handed to the application's
    // FormatDate; an invalid time gives an empty text instead.
    return m_App.FormatDate(time.toString(QStringLiteral("MM/dd/yy")));
}

bool CNoctalHistoryIndex::ShowLoggerDetails()
{
    const QString serialAlphabet = m_Summary.m_SummarySelectedSerial;
    // With no selection the method returns false and keeps the previous details and setting
    // untouched.
    if (serialAlphabet.isEmpty())
        return false;
    CNoctalRecord logger;
    logger.SerialAlphabet = serialAlphabet;
    SummaryReading reading(m_App, m_Database);
    CTavrinDatabase& database = reading.Database();
    database.GetNoctalBySerialAlphabet(logger);
    CPipeSensitivity sensitivity;
    // m_Setting is stored here because MakeRow and GetImage read it later; rows filled before this
    // call used the older setting.
    m_Setting = logger.SensitivityFilter;
    m_Details = Details{serialAlphabet,
                        DateText(logger.Deployed),
                        logger.LocationNumber,
                        logger.Address1,
                        logger.Address2,
                        logger.AdditionalInformation,
                        sensitivity.GetSensitivityName(m_Setting)};
    return true;
}

CNoctalHistoryInfo CNoctalHistoryIndex::MakeRow(const Recordset& history) const
{
    CNoctalHistoryInfo row;
    row.Date = history.DateTime(kHistoryDate);
    row.Level = QString::number(history.Int(kHistoryLevel));
    row.Spread = QString::number(history.Int(kHistorySpread));
    // The leak flag is computed once, when the row is read, so changing m_Setting afterwards has
    // no effect on rows already in m_Rows.
    row.InLeak = CPipeSensitivity::IsLeakDay(m_Setting, history.Text(kHistoryStatus), history.Int(kHistoryLevel),
                                             history.Int(kHistorySpread));
    row.RadioSignal = history.Text(kHistoryRadio);
    row.Battery = history.Text(kHistoryBattery);
    return row;
}

bool CNoctalHistoryIndex::FillHistory()
{
    // The old rows are cleared first, so an empty selection or a failed read leaves an empty table
    // rather than a stale one.
    m_Rows.clear();
    const QString serialAlphabet = m_Summary.m_SummarySelectedSerial;
    if (serialAlphabet.isEmpty())
        return false;
    SummaryReading reading(m_App, m_Database);
    CTavrinDatabase& database = reading.Database();
    std::unique_ptr<Recordset> history;
    const bool read = database.GetNoctalHistoryBySerialAlphabet(serialAlphabet, history);
    if (!read)
        return false;
    for (; !history->IsEOF(); history->MoveNext())
        m_Rows.append(MakeRow(*history));
    return true;
}

SummaryRowRules::LeakImage CNoctalHistoryIndex::GetImage(int row) const
{
    // The row must be a valid index into m_Rows, because at() asserts on an index that is out of
    // range.
    return SummaryRowRules::ImageOf(m_Setting == CPipeSensitivity::kDefaultSetting, m_Rows.at(row).InLeak);
}

QString CNoctalHistoryIndex::CellText(int row, int column) const
{
    const CNoctalHistoryInfo& info = m_Rows.at(row);
    switch (column) {
    case DateColumn:
        return DateText(info.Date);
    case LevelColumn:
        return info.Level;
    case SpreadColumn:
        return info.Spread;
    case RadioColumn:
        return info.RadioSignal;
    case BatteryColumn:
        return info.Battery;
    default:
        return {};
    }
}

QStringList CNoctalHistoryIndex::SearchValues(int field) const
{
    QStringList values;
    switch (field) {
    case LevelAtMost:
    case LevelAtLeast:
    case SpreadAtMost:
    case SpreadAtLeast:
        // Level and spread offer 0 to 99, and radio offers 0 to 100 with a "%" sign, so each radio
        // choice's index equals its percent. Search relies on this by comparing radio rows against
        // valueIndex instead of parsing the text.
        for (int value = 0; value <= 99; ++value)
            values << QString::number(value);
        break;
    case RadioAtMost:
    case RadioAtLeast:
        for (int value = 0; value <= 100; ++value)
            values << QString::number(value) + QLatin1Char('%');
        break;
    case ByBattery:
        values << StringTable::Text(IDS_BATTERY_OK) << StringTable::Text(IDS_BATTERY_LOW);
        break;
    default:
        break;
    }
    return values;
}

void CNoctalHistoryIndex::Search(int field, const QString& valueText, int valueIndex, const QDate& date)
{
    // Every filter removes rows from the current list, so searches compound; calling FillHistory
    // restores the full history.
    auto removeRows = [this](auto remove) {
        m_Rows.erase(std::remove_if(m_Rows.begin(), m_Rows.end(), remove), m_Rows.end());
    };
    const int value = LeadingNumber(valueText);
    switch (field) {
    case ByLeak:
        removeRows([](const CNoctalHistoryInfo& row) { return !row.InLeak; });
        break;
    case LevelAtMost:
        removeRows([&](const CNoctalHistoryInfo& row) { return LeadingNumber(row.Level) > value; });
        break;
    case LevelAtLeast:
        removeRows([&](const CNoctalHistoryInfo& row) { return LeadingNumber(row.Level) < value; });
        break;
    case SpreadAtMost:
        removeRows([&](const CNoctalHistoryInfo& row) { return LeadingNumber(row.Spread) > value; });
        break;
    case SpreadAtLeast:
        removeRows([&](const CNoctalHistoryInfo& row) { return LeadingNumber(row.Spread) < value; });
        break;
    case RadioAtMost:
    case RadioAtLeast:
        removeRows([&](const CNoctalHistoryInfo& row) {
            int percent = 0;
            // A row whose radio text cannot be read as a percent is dropped by both radio filters.
            if (!SummaryRowRules::ReadPercent(row.RadioSignal, percent))
                return true;
            return field == RadioAtMost ? percent > valueIndex : percent < valueIndex;
        });
        break;
    case ByBattery:
        removeRows([&](const CNoctalHistoryInfo& row) { return row.Battery != valueText; });
        break;
    case AfterDate:
    case BeforeDate: {
        // The date is built as year/month/day with zero-padded two-digit month and day.
        const QString day = QStringLiteral("%1/%2/%3")
                                .arg(date.year())
                                .arg(date.month(), 2, 10, QLatin1Char('0'))
                                .arg(date.day(), 2, 10, QLatin1Char('0'));
        // A date search discards all earlier filters and re-reads the rows from the database; if
        // that read fails, the table is left empty.
        m_Rows.clear();
        SummaryReading reading(m_App, m_Database);
        CTavrinDatabase& database = reading.Database();
        std::unique_ptr<Recordset> history;
        if (database.GetNoctalHistoryAroundDate(m_Details.serialAlphabet, day, field == AfterDate, false, history)) {
            for (; !history->IsEOF(); history->MoveNext())
                m_Rows.append(MakeRow(*history));
        }
        break;
    }
    default:
        break;
    }
}

QString CNoctalHistoryIndex::SortKey(const CNoctalHistoryInfo& row, int column) const
{
    switch (column) {
    case StatusColumn:
        // Leak rows get the key "1" and other rows "0", so a case-insensitive text comparison
        // places non-leak rows first when ascending.
        return row.InLeak ? QStringLiteral("1") : QStringLiteral("0");
    case LevelColumn:
        // Numeric texts go through ZeroPadded with a width of 2, or 4 for radio, before being
        // compared as text.
        return SummaryRowRules::ZeroPadded(row.Level, 2);
    case SpreadColumn:
        return SummaryRowRules::ZeroPadded(row.Spread, 2);
    case RadioColumn:
        return SummaryRowRules::ZeroPadded(row.RadioSignal, 4);
    case BatteryColumn:
        return row.Battery;
    default:
        return {};
    }
}

void CNoctalHistoryIndex::SortByColumn(int column)
{
    m_SortColumn = column;
    // Every call flips the direction, including a call for a different column, so one column
    // clicked twice reverses its order.
    m_bSortAscending = !m_bSortAscending;
    auto order = [this](const CNoctalHistoryInfo& a, const CNoctalHistoryInfo& b) {
        if (m_SortColumn == DateColumn)
            return a.Date.isValid() != b.Date.isValid() ? !a.Date.isValid() : a.Date < b.Date;
        return QString::compare(SortKey(a, m_SortColumn), SortKey(b, m_SortColumn), Qt::CaseInsensitive) < 0;
    };
    // A stable sort keeps rows that compare equal in their previous order. The descending case
    // swaps the arguments rather than negating the comparison, which preserves a strict weak
    // ordering.
    if (m_bSortAscending)
        std::stable_sort(m_Rows.begin(), m_Rows.end(), order);
    else
        std::stable_sort(m_Rows.begin(), m_Rows.end(), [&](const auto& a, const auto& b) { return order(b, a); });
}

QString CNoctalHistoryIndex::ExportFileName() const
{
    return m_Details.serialAlphabet + QStringLiteral("-noctal-hist");
}

QList<QStringList> CNoctalHistoryIndex::ExportLines() const
{
    auto label = [](int id) { return StringTable::Text(id); };
    // The export holds seven label/value lines of logger details, two empty lines, and the column
    // titles, followed by one line per row in the current filtered and sorted order.
    QList<QStringList> lines = {
        {label(IDS_SERIAL_ALPHABET), m_Details.serialAlphabet},
        {label(IDS_DEPLOYED), m_Details.installed},
        {label(IDS_PIPE_SENSITIVITY), m_Details.sensitivity},
        {label(IDS_LOCATION_NUMBER), m_Details.locationNumber},
        {label(IDS_ADDRESS_1), m_Details.address1},
        {label(IDS_ADDRESS_2), m_Details.address2},
        {label(IDS_NOTES), m_Details.notes},
        {},
        {},
        ColumnTitles(),
    };
    for (int row = 0; row < RowCount(); ++row) {
        // CellText has no status case, so the status cell is written directly as the leak or
        // no-leak text, taken from InLeak.
        lines << QStringList{CellText(row, DateColumn),  label(m_Rows.at(row).InLeak ? IDS_LEAK : IDS_NO_LEAK),
                             CellText(row, LevelColumn), CellText(row, SpreadColumn),
                             CellText(row, RadioColumn), CellText(row, BatteryColumn)};
    }
    return lines;
}

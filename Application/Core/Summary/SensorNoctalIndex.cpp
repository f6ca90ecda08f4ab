/*
 * Lists every active logger with its newest history row for the sensor summary page, judging leaks
 * with CPipeSensitivity from each logger's own setting. FillList reads the rows once. Search and
 * ShowOnlyNoctalsInLeak then narrow those same rows through RemoveRows, so successive searches
 * combine until FillList is called again. SortByColumn reorders the rows in place, CellText and
 * GetImage feed the list, and ExportHeader with ExportRows write the CSV. RecountNoctals rewrites
 * the summary's registered and new serial lists, which the administration pages share.
 */
#include "Core/Summary/SensorNoctalIndex.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Database/Recordset.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Summary/HistoryColumns.h"
#include "Core/Summary/SummaryReading.h"
#include "Core/Summary/SummaryRowRules.h"
#include "Core/Summary/SummaryState.h"

#include <algorithm>

using SummaryRowRules::LeadingNumber;
using SummaryRowRules::ZeroPadded;

namespace {

using namespace HistoryColumns;

} // namespace

CSensorNoctalIndex::CSensorNoctalIndex(ApplicationState& app, SummaryState& summary)
    : m_App(app)
    , m_Summary(summary)
    , m_Database(app.Services())
{
}

QStringList CSensorNoctalIndex::ColumnTitles()
{
    QStringList titles;
    // Twelve titles, in the order of CellText's columns; ExportHeader returns them unchanged.
    for (int id :
         {IDS_SERIAL_ALPHABET, IDS_DATE, IDS_LEAK, IDS_DAYS_IN_LEAK, IDS_LEVEL, IDS_SPREAD, IDS_LOGGER_RF_SIGNAL,
          IDS_LOGGER_BATTERY_LEVEL, IDS_PIPE_SENSITIVITY, IDS_LOCATION_NUMBER, IDS_ADDRESS_1, IDS_ADDRESS_2})
        titles << StringTable::Text(id);
    return titles;
}

QStringList CSensorNoctalIndex::SearchFieldLabels()
{
    QStringList labels;
    for (int id : {IDS_SERIAL_ALPHABET, IDS_LEAK, IDS_DAYS_IN_LEAK, IDS_FROM_DATE, IDS_LEVEL_AT_LEAST,
                   IDS_LEVEL_AT_MOST, IDS_SPREAD_AT_LEAST, IDS_SPREAD_AT_MOST, IDS_RADIO_AT_MOST, IDS_RADIO_AT_LEAST,
                   IDS_LOGGER_BATTERY_LEVEL, IDS_LOCATION_NUMBER, IDS_ADDRESS_1, IDS_ADDRESS_2, IDS_PIPE_SENSITIVITY})
        labels << StringTable::Text(id);
    return labels;
}

void CSensorNoctalIndex::FillList()
{
    using namespace ActiveNewestColumns;
    m_Rows.clear();
    SummaryReading reading(m_App, m_Database);
    CTavrinDatabase& database = reading.Database();
    std::unique_ptr<Recordset> loggers;
    // When the query fails the page shows no rows.
    if (database.GetActiveNoctalsWithNewestHistory(loggers)) {
        CPipeSensitivity sensitivity;
        for (; !loggers->IsEOF(); loggers->MoveNext()) {
            CNoctalStatusAndHistoryInfo row;
            row.SerialAlphabet = loggers->Text(kSerialAlphabet);
            row.LocationNumber = loggers->Text(kLocationNumber);
            row.Address1 = loggers->Text(kAddress1);
            row.Address2 = loggers->Text(kAddress2);
            row.Setting = loggers->Int(kSetting);
            // DefaultSensitivity, together with InLeak, picks the row's image in GetImage.
            row.DefaultSensitivity = row.Setting == CPipeSensitivity::kDefaultSetting;
            row.SensitivityName = sensitivity.GetSensitivityName(row.Setting);
            row.DaysInLeak = loggers->Int(kDaysInLeak);
            // A logger without history keeps empty level, spread, radio and battery, an invalid
            // time and InLeak false. The newest row's columns start at kNewest, so kNewest +
            // kHistoryLevel is its level.
            if (!loggers->IsNull(kNewestEventId)) {
                const int level = loggers->Int(kNewest + kHistoryLevel);
                const int spread = loggers->Int(kNewest + kHistorySpread);
                row.NewestTime = loggers->DateTime(kNewest + kHistoryDate);
                row.Level = QString::number(level);
                row.Spread = QString::number(spread);
                // IsLeakDay decides the leak from the logger's own setting together with that
                // row's status, level and spread.
                row.InLeak =
                    CPipeSensitivity::IsLeakDay(row.Setting, loggers->Text(kNewest + kHistoryStatus), level, spread);
                row.RadioSignal = loggers->Text(kNewest + kHistoryRadio);
                row.Battery = loggers->Text(kNewest + kHistoryBattery);
            }
            m_Rows.append(row);
        }
    }
}

bool CSensorNoctalIndex::RecountNoctals()
{
    SummaryReading reading(m_App, m_Database);
    CTavrinDatabase& database = reading.Database();
    std::unique_ptr<Recordset> loggers;
    bool counted = false;
    if (database.GetActiveNoctalList(loggers)) {
        int rows = 0;
        // Returns false and leaves the summary lists as they were when the active loggers cannot
        // be read.
        counted =
            database.SplitRegisteredNoctals(*loggers, rows, m_Summary.m_RegisteredSerials, m_Summary.m_NewSerials);
    }
    return counted;
}

CSensorNoctalIndex::Image CSensorNoctalIndex::GetImage(int row) const
{
    const CNoctalStatusAndHistoryInfo& info = m_Rows.at(row);
    // ImageOf picks the image from the two flags, and its value is cast to this class's Image.
    return static_cast<Image>(SummaryRowRules::ImageOf(info.DefaultSensitivity, info.InLeak));
}

QString CSensorNoctalIndex::DateText(const QDateTime& time) const
{
    if (!time.isValid())
        return {};
    return m_App.FormatDate(time.toString(QStringLiteral("MM/dd/yy")));
}

QString CSensorNoctalIndex::CellText(int row, int column) const
{
    const CNoctalStatusAndHistoryInfo& info = m_Rows.at(row);
    switch (column) {
    case SerialColumn:
        return info.SerialAlphabet;
    case DateColumn:
        return DateText(info.NewestTime);
    case LeakColumn:
        // The leak is shown by GetImage, so the cell text is empty; ExportRows writes a word
        // instead.
        return {};
    case DaysColumn:
        // Zero days shows as empty, which also keeps 0 out of the days-in-leak search values.
        return info.DaysInLeak == 0 ? QString() : QString::number(info.DaysInLeak);
    case LevelColumn:
        return info.Level;
    case SpreadColumn:
        return info.Spread;
    case RadioColumn:
        return info.RadioSignal;
    case BatteryColumn:
        return info.Battery;
    case SensitivityColumn:
        return info.SensitivityName;
    case LocationColumn:
        return info.LocationNumber;
    case Address1Column:
        return info.Address1;
    case Address2Column:
        return info.Address2;
    default:
        return {};
    }
}

template <typename Predicate>
void CSensorNoctalIndex::RemoveRows(Predicate remove)
{
    QList<CNoctalStatusAndHistoryInfo> kept;
    // The predicate receives indexes into m_Rows as it was before the call, and m_Rows stays
    // untouched until the kept list replaces it, so predicates may read m_Rows.at(row).
    for (int row = 0; row < RowCount(); ++row) {
        if (!remove(row))
            kept.append(m_Rows.at(row));
    }
    m_Rows = kept;
}

void CSensorNoctalIndex::ShowOnlyNoctalsInLeak()
{
    RemoveRows([this](int row) { return !m_Rows.at(row).InLeak; });
}

QStringList CSensorNoctalIndex::SearchValues(int field) const
{
    QStringList values;
    auto distinct = [&](int column) {
        for (int row = 0; row < RowCount(); ++row) {
            const QString text = CellText(row, column);
            if (!text.isEmpty() && !values.contains(text, Qt::CaseSensitive))
                values << text;
        }
    };
    switch (field) {
    case BySerial:
        // Every row's serial, duplicates included.
        for (int row = 0; row < RowCount(); ++row)
            values << m_Rows.at(row).SerialAlphabet;
        break;
    case ByDaysInLeak:
        distinct(DaysColumn);
        break;
    case LevelAtLeast:
    case LevelAtMost:
    case SpreadAtLeast:
    case SpreadAtMost:
        // Level and spread offer 0 to 99, whatever the rows hold.
        for (int value = 0; value <= 99; ++value)
            values << QString::number(value);
        break;
    case RadioAtMost:
    case RadioAtLeast:
        // There are 101 entries, so an entry's index equals its percent: "40%" has index 40, the
        // number Search compares with.
        for (int value = 0; value <= 100; ++value)
            values << QString::number(value) + QLatin1Char('%');
        break;
    case ByBattery:
        distinct(BatteryColumn);
        break;
    case ByLocationNumber:
        distinct(LocationColumn);
        break;
    case ByAddress1:
        distinct(Address1Column);
        break;
    case ByAddress2:
        distinct(Address2Column);
        break;
    case BySensitivity:
        distinct(SensitivityColumn);
        break;
    default:
        break;
    }
    return values;
}

void CSensorNoctalIndex::Search(int field, const QString& valueText, int valueIndex, const QDate& date)
{
    // Keeps only the rows whose cell text equals the value exactly, case included.
    auto cellDiffers = [&](int column) { RemoveRows([&](int row) { return CellText(row, column) != valueText; }); };
    // The number LeadingNumber reads from the value text, used by the level and spread bounds.
    const int value = LeadingNumber(valueText);
    switch (field) {
    case BySerial:
        cellDiffers(SerialColumn);
        break;
    case ByLeak:
        ShowOnlyNoctalsInLeak();
        break;
    case ByDaysInLeak:
        cellDiffers(DaysColumn);
        break;
    case FromDate: {
        // The year, then the month and day padded to two digits, joined by slashes; month 3
        // becomes 03.
        const QString from = QStringLiteral("%1/%2/%3")
                                 .arg(date.year())
                                 .arg(date.month(), 2, 10, QLatin1Char('0'))
                                 .arg(date.day(), 2, 10, QLatin1Char('0'));
        SummaryReading reading(m_App, m_Database);
        CTavrinDatabase& database = reading.Database();
        // A logger whose history cannot be read is kept: nothing says it has
        // no reading since that date.
        RemoveRows([&](int row) {
            std::unique_ptr<Recordset> history;
            // A row is removed only when the history read succeeds and returns no row.
            return database.GetNoctalHistoryAroundDate(m_Rows.at(row).SerialAlphabet, from, true, false, history)
                && history->IsEOF();
        });
        break;
    }
    case LevelAtLeast:
        // The bounds are inclusive: with a value of 20, a level of 20 is kept under both at-least
        // and at-most.
        RemoveRows([&](int row) { return LeadingNumber(m_Rows.at(row).Level) < value; });
        break;
    case LevelAtMost:
        RemoveRows([&](int row) { return LeadingNumber(m_Rows.at(row).Level) > value; });
        break;
    case SpreadAtLeast:
        RemoveRows([&](int row) { return LeadingNumber(m_Rows.at(row).Spread) < value; });
        break;
    case SpreadAtMost:
        RemoveRows([&](int row) { return LeadingNumber(m_Rows.at(row).Spread) > value; });
        break;
    case RadioAtMost:
    case RadioAtLeast:
        RemoveRows([&](int row) {
            int percent = 0;
            // A radio text that ReadPercent cannot read removes the row under both radio searches.
            if (!SummaryRowRules::ReadPercent(m_Rows.at(row).RadioSignal, percent))
                return true;
            // valueIndex is the percent, e.g. 40 for "40%": at-most removes a row at 55, at-least
            // removes one at 30.
            return field == RadioAtMost ? percent > valueIndex : percent < valueIndex;
        });
        break;
    case ByBattery:
        cellDiffers(BatteryColumn);
        break;
    case ByLocationNumber:
        cellDiffers(LocationColumn);
        break;
    case ByAddress1:
        cellDiffers(Address1Column);
        break;
    case ByAddress2:
        cellDiffers(Address2Column);
        break;
    case BySensitivity:
        cellDiffers(SensitivityColumn);
        break;
    default:
        break;
    }
}

QString CSensorNoctalIndex::SortKey(const CNoctalStatusAndHistoryInfo& row, int column) const
{
    switch (column) {
    case SerialColumn:
        return row.SerialAlphabet;
    case LeakColumn:
        // "0" sorts before "1", so an ascending sort lists the loggers not in leak first.
        return row.InLeak ? QStringLiteral("1") : QStringLiteral("0");
    case LevelColumn:
        // Level, spread and radio go through ZeroPadded before the text compare, because plain
        // text comparison would put "9" after "12".
        return ZeroPadded(row.Level, 2);
    case SpreadColumn:
        return ZeroPadded(row.Spread, 2);
    case RadioColumn:
        return ZeroPadded(row.RadioSignal, 4);
    case BatteryColumn:
        return row.Battery;
    case SensitivityColumn:
        return SummaryRowRules::SensitivitySortKey(row.SensitivityName);
    case LocationColumn:
        return row.LocationNumber;
    case Address1Column:
        return row.Address1;
    case Address2Column:
        return row.Address2;
    default:
        return {};
    }
}

void CSensorNoctalIndex::SortByColumn(int column)
{
    m_SortColumn = column;
    // Flips on every call, whichever column is clicked; the first sort is ascending.
    m_bSortAscending = !m_bSortAscending;
    auto order = [this](const CNoctalStatusAndHistoryInfo& a, const CNoctalStatusAndHistoryInfo& b) {
        switch (m_SortColumn) {
        case DateColumn:
            // No history sorts as the earliest time.
            return a.NewestTime.isValid() != b.NewestTime.isValid() ? !a.NewestTime.isValid()
                                                                    : a.NewestTime < b.NewestTime;
        case DaysColumn:
            // Days compare as numbers, so 0 days sorts first in ascending order.
            return a.DaysInLeak < b.DaysInLeak;
        default:
            // Every other column compares its SortKey case-insensitively; DateColumn never reaches
            // here, so SortKey needs no case for it.
            return QString::compare(SortKey(a, m_SortColumn), SortKey(b, m_SortColumn), Qt::CaseInsensitive) < 0;
        }
    };
    // Descending swaps the comparator's arguments, keeping stable_sort's order for equal keys;
    // rows without history then come last in the date sort.
    if (m_bSortAscending)
        std::stable_sort(m_Rows.begin(), m_Rows.end(), order);
    else
        std::stable_sort(m_Rows.begin(), m_Rows.end(), [&](const auto& a, const auto& b) { return order(b, a); });
}

QStringList CSensorNoctalIndex::ExportHeader() const
{
    return ColumnTitles();
}

QList<QStringList> CSensorNoctalIndex::ExportRows() const
{
    QList<QStringList> rows;
    for (int row = 0; row < RowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < ColumnCount; ++column) {
            // The leak cell, empty on screen, is exported as the leak or no-leak text.
            if (column == LeakColumn)
                cells << StringTable::Text(m_Rows.at(row).InLeak ? IDS_LEAK : IDS_NO_LEAK);
            else
                cells << CellText(row, column);
        }
        rows << cells;
    }
    return rows;
}

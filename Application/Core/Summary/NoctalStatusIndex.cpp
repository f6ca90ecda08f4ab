/*
 * Builds and keeps the rows of one device-administration list, chosen by its Source, from the
 * database and from the registered and new serial lists held in the shared SummaryState. FillList
 * reads the rows, each through MakeRow, which adds the newest history date and the sensitivity
 * name; SortByColumn and SearchValues then work on those rows in place. Search writes its matches
 * into the summary's search results in the layout CSearchResultIndex::FillList reads back.
 * RecountNoctals rewrites the two serial lists that the Registered and New sources read, so
 * FillList has to follow it for those pages to show the new count.
 */
#include "Core/Summary/NoctalStatusIndex.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Database/NoctalRecord.h"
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

namespace {

// Columns of CTavrinDatabase::GetActiveNoctalList.
constexpr int kListSerialAlphabet = 0;
constexpr int kListLocationNumber = 1;
constexpr int kListAddress1 = 2;
constexpr int kListAddress2 = 3;
constexpr int kListDeployed = 4;
constexpr int kListNotes = 5;
// Read as an int and turned into a sensitivity name by MakeRow.
constexpr int kListSetting = 6;

// The column each entry of "Buscar por:" searches.
constexpr int kSearchColumns[] = {CNoctalStatusInfo::SerialColumn,   CNoctalStatusInfo::LastMessageColumn,
                                  CNoctalStatusInfo::LocationColumn, CNoctalStatusInfo::Address1Column,
                                  CNoctalStatusInfo::Address2Column, CNoctalStatusInfo::SensitivityColumn};

} // namespace

CNoctalStatusIndex::CNoctalStatusIndex(ApplicationState& app, SummaryState& summary, Source source)
    : m_App(app)
    , m_Summary(summary)
    , m_Source(source)
    , m_Database(app.Services())
{
}

QStringList CNoctalStatusIndex::SearchFieldLabels() const
{
    QStringList labels;
    for (int id : {IDS_SERIAL_ALPHABET, IDS_LAST_MESSAGE_DATE, IDS_LOCATION_NUMBER, IDS_ADDRESS_1, IDS_ADDRESS_2,
                   IDS_PIPE_SENSITIVITY})
        labels << StringTable::Text(id);
    // On the new-loggers page only serial alphabet and last message date are offered; the indexes
    // still match kSearchColumns because both lists start with those two.
    return m_Source == Source::New ? labels.mid(0, 2) : labels;
}

int CNoctalStatusIndex::SearchColumn(int field)
{
    // Out-of-range entries, e.g. field 6 or -1, give -1, which SearchValues and Search treat as no
    // column.
    return field >= 0 && field < int(std::size(kSearchColumns)) ? kSearchColumns[field] : -1;
}

QString CNoctalStatusIndex::DateText(const QDateTime& time) const
{
    // A logger without history or without a stored deployment shows an empty cell rather than a
    // formatted invalid date.
    if (!time.isValid())
        return {};
    return m_App.FormatDate(time.toString(QStringLiteral("MM/dd/yy")));
}

CNoctalStatusInfo CNoctalStatusIndex::MakeRow(CTavrinDatabase& database, const CNoctalRecord& logger)
{
    CNoctalStatusInfo row;
    row.SerialAlphabet = logger.SerialAlphabet;
    row.LocationNumber = logger.LocationNumber;
    row.Address1 = logger.Address1;
    row.Address2 = logger.Address2;
    row.Installed = logger.Deployed;
    row.Notes = logger.AdditionalInformation;
    // A fresh CPipeSensitivity turns the stored filter setting into the name that is shown, sorted
    // and searched.
    row.SensitivityName = CPipeSensitivity().GetSensitivityName(logger.SensitivityFilter);
    std::unique_ptr<Recordset> newest;
    // When the newest-history read fails or returns no row, LastMessage stays invalid, so its cell
    // is empty and an ascending date sort puts the logger first.
    if (database.GetNewestNoctalHistoryBySerialAlphabet(logger.SerialAlphabet, newest) && !newest->IsEOF())
        row.LastMessage = newest->DateTime(HistoryColumns::kHistoryDate);
    row.LastMessageText = DateText(row.LastMessage);
    row.InstalledText = DateText(row.Installed);
    return row;
}

void CNoctalStatusIndex::FillList()
{
    m_Rows.clear();
    SummaryReading reading(m_App, m_Database);
    CTavrinDatabase& database = reading.Database();
    // All reads one recordset by the column indexes above; the other sources read each serial of
    // the summary's list on its own, so their rows follow that list's order.
    if (m_Source == Source::All) {
        std::unique_ptr<Recordset> loggers;
        if (database.GetActiveNoctalList(loggers)) {
            for (; !loggers->IsEOF(); loggers->MoveNext()) {
                CNoctalRecord logger;
                logger.SerialAlphabet = loggers->Text(kListSerialAlphabet);
                logger.LocationNumber = loggers->Text(kListLocationNumber);
                logger.Address1 = loggers->Text(kListAddress1);
                logger.Address2 = loggers->Text(kListAddress2);
                logger.Deployed = loggers->DateTime(kListDeployed);
                logger.AdditionalInformation = loggers->Text(kListNotes);
                logger.SensitivityFilter = loggers->Int(kListSetting);
                m_Rows.append(MakeRow(database, logger));
            }
        }
    } else {
        // Both lists are written by RecountNoctals; until it runs again they hold what the summary
        // last stored.
        const QStringList& serials =
            m_Source == Source::Registered ? m_Summary.m_RegisteredSerials : m_Summary.m_NewSerials;
        for (const QString& serialAlphabet : serials) {
            CNoctalRecord logger;
            logger.SerialAlphabet = serialAlphabet;
            // The registered list holds active loggers only; a new logger is
            // read whatever its state.
            const bool found = m_Source == Source::Registered ? database.GetActiveNoctalDetails(logger)
                                                              : database.GetNoctalBySerialAlphabet(logger);
            if (found) {
                m_Rows.append(MakeRow(database, logger));
            } else {
                // Deleted or made inactive since the count: the serial alone.
                CNoctalStatusInfo row;
                row.SerialAlphabet = serialAlphabet;
                m_Rows.append(row);
            }
        }
    }
}

bool CNoctalStatusIndex::RecountNoctals()
{
    SummaryReading reading(m_App, m_Database);
    CTavrinDatabase& database = reading.Database();
    std::unique_ptr<Recordset> loggers;
    bool counted = false;
    if (database.GetActiveNoctalList(loggers)) {
        int rows = 0;
        // Returns false without touching the summary lists when the active list cannot be read;
        // otherwise the result of splitting it into registered and new serials.
        counted =
            database.SplitRegisteredNoctals(*loggers, rows, m_Summary.m_RegisteredSerials, m_Summary.m_NewSerials);
    }
    return counted;
}

void CNoctalStatusIndex::SortByColumn(int column)
{
    m_SortColumn = column;
    // The direction flips on every call, whichever column is clicked: from false the first call
    // sorts ascending, and a click on another column then sorts that one descending.
    m_bSortAscending = !m_bSortAscending;
    auto time = [this](const CNoctalStatusInfo& row) {
        return m_SortColumn == CNoctalStatusInfo::LastMessageColumn ? row.LastMessage : row.Installed;
    };
    auto order = [&](const CNoctalStatusInfo& a, const CNoctalStatusInfo& b) {
        switch (m_SortColumn) {
        case CNoctalStatusInfo::LastMessageColumn:
        case CNoctalStatusInfo::InstalledColumn: {
            const QDateTime first = time(a);
            const QDateTime second = time(b);
            // No time sorts as the earliest.
            return first.isValid() != second.isValid() ? !first.isValid() : first < second;
        }
        case CNoctalStatusInfo::SensitivityColumn:
            // Sensitivity names are compared by their SensitivitySortKey rather than as shown.
            return QString::compare(SummaryRowRules::SensitivitySortKey(a.SensitivityName),
                                    SummaryRowRules::SensitivitySortKey(b.SensitivityName), Qt::CaseInsensitive)
                < 0;
        default:
            // Any other column compares its cell text case-insensitively, so a location number of
            // 10 sorts before 9.
            return QString::compare(a.CellText(m_SortColumn), b.CellText(m_SortColumn), Qt::CaseInsensitive) < 0;
        }
    };
    // stable_sort keeps rows with equal keys in their previous order; the descending pass swaps
    // the comparator's arguments, which keeps that stability and moves loggers without a date to
    // the end.
    if (m_bSortAscending)
        std::stable_sort(m_Rows.begin(), m_Rows.end(), order);
    else
        std::stable_sort(m_Rows.begin(), m_Rows.end(), [&](const auto& a, const auto& b) { return order(b, a); });
}

QStringList CNoctalStatusIndex::SearchValues(int field) const
{
    QStringList values;
    const int column = SearchColumn(field);
    if (column < 0)
        return values;
    for (const CNoctalStatusInfo& row : m_Rows) {
        const QString text = row.CellText(column);
        // Serials are listed for every row, duplicates and empty ones included; other columns skip
        // empty text and repeat a value only when its case differs, e.g. both "Norte" and "norte"
        // appear.
        if (column == CNoctalStatusInfo::SerialColumn)
            values << text;
        else if (!text.isEmpty() && !values.contains(text, Qt::CaseSensitive))
            values << text;
    }
    return values;
}

void CNoctalStatusIndex::Search(int field, const QString& fieldText, const QString& value)
{
    QStringList& results = m_Summary.m_SummarySearchResults;
    // Any earlier search is replaced: the results start again with the field's text and the value.
    results = QStringList{fieldText, value};
    const int column = SearchColumn(field);
    if (column >= 0) {
        for (const CNoctalStatusInfo& row : m_Rows) {
            // Exact, case-sensitive comparison with the cell text, so a date search matches the
            // formatted text, not the time.
            if (row.CellText(column) == value)
                results << row.Cells();
        }
    }
    // The source number (0, 1 or 2) goes last: two matches on the registered page give 2 + 16 + 1
    // = 19 entries, and GetSearchingPage reads that last entry back for "Volver".
    results << QString::number(static_cast<int>(m_Source));
}

QList<QStringList> CNoctalStatusIndex::ExportRows() const
{
    QList<QStringList> rows;
    // Rows are exported in their current sort order with the same eight cells the list shows.
    for (const CNoctalStatusInfo& row : m_Rows)
        rows << row.Cells();
    return rows;
}

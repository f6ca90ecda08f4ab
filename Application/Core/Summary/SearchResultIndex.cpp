/*
 * Rebuilds the search-results page from the flat string list that CNoctalStatusIndex::Search
 * leaves in SummaryState, and keeps that list in step with edits made here. FillList cuts the list
 * into eight-cell rows. UpdateAfterModification and UpdateNotes read a logger again, change its
 * row and copy the row back with StoreRow. Refresh rebuilds the stored list from the rows shown
 * and then calls FillList. Rows hold only texts, so dates sort and match as text.
 */
#include "Core/Summary/SearchResultIndex.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Database/NoctalRecord.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Summary/SummaryReading.h"
#include "Core/Summary/SummaryRowRules.h"
#include "Core/Summary/SummaryState.h"

#include <algorithm>

namespace {

// The stored results: the field's text, the value, then eight cells per row.
constexpr int kFirstRowEntry = 2;
constexpr int kCellsPerRow = CNoctalStatusInfo::ColumnCount;

} // namespace

CSearchResultIndex::CSearchResultIndex(ApplicationState& app, SummaryState& summary)
    : m_App(app)
    , m_Summary(summary)
    , m_Database(app.Services())
{
}

bool CSearchResultIndex::FillList()
{
    m_Rows.clear();
    const QStringList& results = m_Summary.m_SummarySearchResults;
    if (results.isEmpty())
        return false;
    m_SearchFieldText = results.value(0);
    m_ValueText = results.value(1);
    // The last entry, the searching page's place, makes no row.
    const int rows = (static_cast<int>(results.size()) - kFirstRowEntry) / kCellsPerRow;
    for (int row = 0; row < rows; ++row)
        m_Rows << CNoctalStatusInfo::FromCells(results.mid(kFirstRowEntry + kCellsPerRow * row, kCellsPerRow));
    return true;
}

void CSearchResultIndex::SortByColumn(int column)
{
    m_SortColumn = column;
    m_bSortAscending = !m_bSortAscending;
    auto key = [this](const CNoctalStatusInfo& row) {
        // Sensitivity uses SensitivitySortKey; every other column, the dates included, compares
        // its text case-insensitively.
        return m_SortColumn == CNoctalStatusInfo::SensitivityColumn
            ? SummaryRowRules::SensitivitySortKey(row.SensitivityName)
            : row.CellText(m_SortColumn);
    };
    auto order = [&](const CNoctalStatusInfo& a, const CNoctalStatusInfo& b) {
        return QString::compare(key(a), key(b), Qt::CaseInsensitive) < 0;
    };
    if (m_bSortAscending)
        std::stable_sort(m_Rows.begin(), m_Rows.end(), order);
    else
        std::stable_sort(m_Rows.begin(), m_Rows.end(), [&](const auto& a, const auto& b) { return order(b, a); });
}

int CSearchResultIndex::SearchedColumn() const
{
    // Only these four fields map to a column; serial alphabet and last message date give -1. The
    // match is on the stored label text, so it holds only while StringTable returns the same texts
    // the search stored.
    const std::pair<int, int> fields[] = {{IDS_LOCATION_NUMBER, CNoctalStatusInfo::LocationColumn},
                                          {IDS_ADDRESS_1, CNoctalStatusInfo::Address1Column},
                                          {IDS_ADDRESS_2, CNoctalStatusInfo::Address2Column},
                                          {IDS_PIPE_SENSITIVITY, CNoctalStatusInfo::SensitivityColumn}};
    for (const auto& [id, column] : fields) {
        if (m_SearchFieldText == StringTable::Text(id))
            return column;
    }
    return -1;
}

bool CSearchResultIndex::ReadLogger(int row, CNoctalRecord& logger)
{
    logger.SerialAlphabet = m_Rows.at(row).SerialAlphabet;
    SummaryReading reading(m_App, m_Database);
    CTavrinDatabase& database = reading.Database();
    // Only an active logger is found; for an inactive or deleted one the caller leaves the row as
    // it was.
    const bool found = database.GetActiveNoctalDetails(logger);
    return found;
}

void CSearchResultIndex::StoreRow(int row)
{
    QStringList& results = m_Summary.m_SummarySearchResults;
    const CNoctalStatusInfo& info = m_Rows.at(row);
    // Stored rows start at entries 2, 10, 18 and so on; only the first row with this serial is
    // rewritten, and a serial that is not stored changes nothing.
    for (int entry = kFirstRowEntry; entry + kCellsPerRow <= results.size(); entry += kCellsPerRow) {
        if (results.at(entry) != info.SerialAlphabet)
            continue;
        for (int column = 0; column < kCellsPerRow; ++column)
            results[entry + column] = info.CellText(column);
        return;
    }
}

bool CSearchResultIndex::UpdateAfterModification(int row)
{
    if (row < 0 || row >= RowCount())
        return false;
    CNoctalRecord logger;
    if (ReadLogger(row, logger)) {
        CNoctalStatusInfo& info = m_Rows[row];
        info.LocationNumber = logger.LocationNumber;
        info.Address1 = logger.Address1;
        info.Address2 = logger.Address2;
        info.Notes = logger.AdditionalInformation;
        info.SensitivityName = CPipeSensitivity().GetSensitivityName(logger.SensitivityFilter);
        StoreRow(row);
    }
    // The result depends only on the searched field, not on whether the logger could be read.
    return SearchedColumn() >= 0;
}

void CSearchResultIndex::UpdateNotes(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    CNoctalRecord logger;
    if (!ReadLogger(row, logger))
        return;
    m_Rows[row].Notes = logger.AdditionalInformation;
    StoreRow(row);
}

void CSearchResultIndex::Refresh()
{
    QStringList& results = m_Summary.m_SummarySearchResults;
    const bool searched = !results.isEmpty();
    // The page entry is taken before the list is replaced, so "Volver" still finds the page that
    // searched.
    const QString searchingPage = searched ? results.last() : QString();
    results = QStringList{m_SearchFieldText, m_ValueText};
    const int column = SearchedColumn();
    if (column >= 0) {
        for (const CNoctalStatusInfo& row : m_Rows) {
            // Edited rows whose searched cell no longer equals the value drop out of the results.
            if (row.CellText(column) == m_ValueText)
                results << row.Cells();
        }
    }
    if (searched)
        results << searchingPage;
    // FillList reads the new list back, so the rows, the field and the value all come from it.
    FillList();
}

int CSearchResultIndex::GetSearchingPage() const
{
    const QStringList& results = m_Summary.m_SummarySearchResults;
    if (results.isEmpty())
        return -1;
    // The last entry is the page number that Search appended.
    return SummaryRowRules::LeadingNumber(results.last());
}

QList<QStringList> CSearchResultIndex::ExportRows() const
{
    QList<QStringList> rows;
    for (const CNoctalStatusInfo& row : m_Rows)
        rows << row.Cells();
    return rows;
}

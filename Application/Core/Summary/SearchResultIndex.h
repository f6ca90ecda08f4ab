#pragma once
// The rows of the search-results page: the last search made on a
// device-administration list, as the summary's search results hold it
// (the field's text, the value, eight cells per row found, and the place of
// the page that searched). A change made to a logger from here is written
// into its row and into the stored results; "Refresh" applies the search
// again to these rows.

#include "Core/Database/TavrinDatabase.h"
#include "Core/Summary/NoctalStatusInfo.h"
#include "Core/Summary/SummaryIndex.h"

#include <QList>
#include <QStringList>

class ApplicationState;
struct SummaryState;

class CSearchResultIndex : public SummaryIndex
{
public:
    CSearchResultIndex(ApplicationState& app, SummaryState& summary);

    // Rebuilds the rows from the stored results; false when there are none
    // (no rows then, and the field and value keep what they were).
    bool FillList();

    QString GetSearchFieldText() const { return m_SearchFieldText; }
    QString GetValueText() const { return m_ValueText; }
    int RowCount() const override { return static_cast<int>(m_Rows.size()); }
    const CNoctalStatusInfo& Row(int row) const { return m_Rows.at(row); }
    QString CellText(int row, int column) const override { return m_Rows.at(row).CellText(column); }
    QString SerialAlphabet(int row) const override { return m_Rows.at(row).SerialAlphabet; }

    // The first sort is ascending; each later one turns the direction. Every
    // column sorts as text, the dates too.
    void SortByColumn(int column) override;

    // After the modify-logger dialog: reads the logger of the row again and
    // writes its location number, addresses, notes and sensitivity into the
    // row and into its stored result. True when the field searched is one
    // that dialog changes, so that "Refresh" is offered.
    bool UpdateAfterModification(int row);
    // After the logger status dialog: the notes, the same way.
    void UpdateNotes(int row);

    // Applies the search again to the rows shown, keeps the place of the page
    // that searched, and rebuilds the rows.
    void Refresh();

    // The administration page that searched, for "Volver"; -1 without results.
    int GetSearchingPage() const;

    QStringList ExportHeader() const override { return CNoctalStatusInfo::ColumnTitles(); }
    QList<QStringList> ExportRows() const override;

private:
    // Reads the row's logger; false when it is no longer an active logger.
    bool ReadLogger(int row, CNoctalRecord& logger);
    // Writes the row's cells into its stored result, found by serial alphabet.
    void StoreRow(int row);
    int SearchedColumn() const;

    ApplicationState& m_App;
    SummaryState& m_Summary;
    CTavrinDatabase m_Database;
    QString m_SearchFieldText;
    QString m_ValueText;
    QList<CNoctalStatusInfo> m_Rows;
    int m_SortColumn = 0;
    bool m_bSortAscending = false;
};

#pragma once
// The rows of the device-administration lists: every active logger, the
// registered ones (a location number or an address) or the new ones
// (neither), each with its last message, installation, pipe sensitivity,
// location number, addresses and notes. The rows are sorted by any column,
// searched by one column (the matches go to the search-results page through
// the summary's search results) and written to a CSV file.

#include "Core/Database/TavrinDatabase.h"
#include "Core/Summary/NoctalStatusInfo.h"
#include "Core/Summary/SummaryIndex.h"

#include <QList>
#include <QStringList>

class ApplicationState;
struct SummaryState;

class CNoctalStatusIndex : public SummaryIndex
{
public:
    // Which loggers a page lists; the value is the page's place in the
    // administration sheet, which a search stores so "Volver" comes back.
    enum class Source { All = 0, Registered = 1, New = 2 };

    CNoctalStatusIndex(ApplicationState& app, SummaryState& summary, Source source);

    Source GetSource() const { return m_Source; }
    // The entries of "Buscar por:": six, or the first two on the new-loggers page.
    QStringList SearchFieldLabels() const;
    // The column an entry of "Buscar por:" searches; -1 for none.
    static int SearchColumn(int field);

    // Reads the rows again in the source's order. All: the active loggers
    // by serial alphabet (none when they cannot be read). Registered and
    // new: the summary's lists as the last count left them, one row per
    // serial, also for a logger that can no longer be read (its serial alone).
    void FillList();
    // Refills the summary's registered and new logger lists.
    bool RecountNoctals();

    int RowCount() const override { return static_cast<int>(m_Rows.size()); }
    const CNoctalStatusInfo& Row(int row) const { return m_Rows.at(row); }
    QString CellText(int row, int column) const override { return m_Rows.at(row).CellText(column); }
    QString SerialAlphabet(int row) const override { return m_Rows.at(row).SerialAlphabet; }

    // The first sort is ascending; each later one turns the direction,
    // whichever column is clicked. The two dates sort as times, a logger
    // without one first; the other columns as text, whatever the case.
    void SortByColumn(int column) override;

    // The choices of the value list: every serial alphabet for the serial
    // field, else each non-empty text of the column once, in list order.
    QStringList SearchValues(int field) const;
    // Stores the search in the summary's search results: the field's
    // text, the value, the eight cells of each row whose cell equals the
    // value exactly, and this page's place.
    void Search(int field, const QString& fieldText, const QString& value);

    QStringList ExportHeader() const override { return CNoctalStatusInfo::ColumnTitles(); }
    QList<QStringList> ExportRows() const override;

private:
    CNoctalStatusInfo MakeRow(CTavrinDatabase& database, const CNoctalRecord& logger);
    QString DateText(const QDateTime& time) const;

    ApplicationState& m_App;
    SummaryState& m_Summary;
    Source m_Source;
    CTavrinDatabase m_Database;
    QList<CNoctalStatusInfo> m_Rows;
    int m_SortColumn = 0;
    bool m_bSortAscending = false;
};

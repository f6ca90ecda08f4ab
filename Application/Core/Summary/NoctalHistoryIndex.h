#pragma once
// The rows of the logger history page: the details of the logger chosen with
// "Mostrar Historico" (the summary's selected serial) and every history
// row of it, newest first, judged by the logger's pipe-sensitivity setting.
// The rows are searched in place, sorted by any column and exported to CSV
// with the details above them.

#include "Core/Database/TavrinDatabase.h"
#include "Core/Summary/SummaryRowRules.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

class ApplicationState;
struct SummaryState;

// One row of the page.
class CNoctalHistoryInfo
{
public:
    QString Spread;
    QString Level;
    QDateTime Date;
    bool InLeak = false;
    QString Battery;
    QString RadioSignal;
};

class CNoctalHistoryIndex
{
public:
    enum Column { DateColumn, StatusColumn, LevelColumn, SpreadColumn, RadioColumn, BatteryColumn, ColumnCount };
    // The entries of "Buscar por:".
    enum SearchField {
        ByLeak,
        LevelAtMost,
        LevelAtLeast,
        SpreadAtMost,
        SpreadAtLeast,
        RadioAtMost,
        RadioAtLeast,
        ByBattery,
        AfterDate,
        BeforeDate,
        SearchFieldCount
    };
    // The texts of the details edits.
    struct Details
    {
        QString serialAlphabet;
        QString installed;
        QString locationNumber;
        QString address1;
        QString address2;
        QString notes;
        QString sensitivity;
    };

    CNoctalHistoryIndex(ApplicationState& app, const SummaryState& summary);

    static QStringList ColumnTitles();
    static QStringList SearchFieldLabels();

    // Reads the selected logger's details; false when none is selected (the
    // details stay as they were).
    bool ShowLoggerDetails();
    // Reads its history rows again; false when no logger is selected or its
    // history cannot be read (no rows then).
    bool FillHistory();

    const Details& GetDetails() const { return m_Details; }
    int RowCount() const { return static_cast<int>(m_Rows.size()); }
    const CNoctalHistoryInfo& Row(int row) const { return m_Rows.at(row); }
    SummaryRowRules::LeakImage GetImage(int row) const;
    QString CellText(int row, int column) const;

    QStringList SearchValues(int field) const;
    // Narrows the rows shown; the date searches read the logger's rows on or
    // after (or on or before) the date from the database.
    void Search(int field, const QString& valueText, int valueIndex, const QDate& date);
    // The first sort is ascending; each later one turns the direction.
    void SortByColumn(int column);

    // The file name offered: the serial alphabet shown and "-noctal-hist".
    QString ExportFileName() const;
    // The detail lines, two empty lines, the header and the rows.
    QList<QStringList> ExportLines() const;

private:
    CNoctalHistoryInfo MakeRow(const Recordset& history) const;
    QString DateText(const QDateTime& time) const;
    QString SortKey(const CNoctalHistoryInfo& row, int column) const;

    ApplicationState& m_App;
    const SummaryState& m_Summary;
    CTavrinDatabase m_Database;
    int m_Setting = 15;
    Details m_Details;
    QList<CNoctalHistoryInfo> m_Rows;
    int m_SortColumn = 0;
    bool m_bSortAscending = false;
};

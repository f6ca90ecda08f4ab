#pragma once
// The rows of the sensor index page: every active logger with the state of
// its newest history row, the days in leak from the leak-state monitor, its
// pipe sensitivity, location number and addresses. The rows are searched in
// place (each search narrows what is shown), sorted by any column and
// written to a CSV file.

#include "Core/Database/TavrinDatabase.h"
#include "Core/Summary/SummaryIndex.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class ApplicationState;
struct SummaryState;

// One row of the page.
class CNoctalStatusAndHistoryInfo
{
public:
    QString SerialAlphabet;
    QDateTime NewestTime; // the newest history row's Date; invalid without history
    bool InLeak = false;
    int DaysInLeak = 0; // 0 when the leak-state monitor has no row
    QString Level;
    QString Spread;
    QString RadioSignal;
    QString LocationNumber;
    QString Address1;
    QString Address2;
    QString Battery;
    int Setting = 15;
    QString SensitivityName;
    bool DefaultSensitivity = true;
};

class CSensorNoctalIndex : public SummaryIndex
{
public:
    enum Column {
        SerialColumn,
        DateColumn,
        LeakColumn,
        DaysColumn,
        LevelColumn,
        SpreadColumn,
        RadioColumn,
        BatteryColumn,
        SensitivityColumn,
        LocationColumn,
        Address1Column,
        Address2Column,
        ColumnCount
    };
    // The entries of "Buscar por:".
    enum SearchField {
        BySerial,
        ByLeak,
        ByDaysInLeak,
        FromDate,
        LevelAtLeast,
        LevelAtMost,
        SpreadAtLeast,
        SpreadAtMost,
        RadioAtMost,
        RadioAtLeast,
        ByBattery,
        ByLocationNumber,
        ByAddress1,
        ByAddress2,
        BySensitivity,
        SearchFieldCount
    };
    // The pictures of the leak column: by the stored status (setting 15) in
    // leak or not, by level and spread (any other setting) in leak or not.
    enum Image { StoredLeak, StoredNoLeak, MeasuredLeak, MeasuredNoLeak };

    CSensorNoctalIndex(ApplicationState& app, SummaryState& summary);

    static QStringList ColumnTitles();
    static QStringList SearchFieldLabels();

    // Reads the rows again, in serial-alphabet order. A database that cannot
    // be read leaves no rows.
    void FillList();
    // Refills the summary's registered and new logger lists.
    bool RecountNoctals();

    int RowCount() const override { return static_cast<int>(m_Rows.size()); }
    const CNoctalStatusAndHistoryInfo& Row(int row) const { return m_Rows.at(row); }
    QString SerialAlphabet(int row) const override { return m_Rows.at(row).SerialAlphabet; }
    Image GetImage(int row) const;
    // The leak column has no text.
    QString CellText(int row, int column) const override;

    void ShowOnlyNoctalsInLeak();
    // The choices of the value list for a search field.
    QStringList SearchValues(int field) const;
    // Removes the rows that do not match. valueText is the value shown,
    // valueIndex the index of the chosen value (-1 for none), date the date
    // of a date search.
    void Search(int field, const QString& valueText, int valueIndex, const QDate& date);

    // The first sort is ascending; each later one turns the direction.
    void SortByColumn(int column) override;

    QStringList ExportHeader() const override;
    QList<QStringList> ExportRows() const override;

private:
    QString DateText(const QDateTime& time) const;
    QString SortKey(const CNoctalStatusAndHistoryInfo& row, int column) const;
    template <typename Predicate>
    void RemoveRows(Predicate remove);

    ApplicationState& m_App;
    SummaryState& m_Summary;
    CTavrinDatabase m_Database;
    QList<CNoctalStatusAndHistoryInfo> m_Rows;
    int m_SortColumn = 0;
    bool m_bSortAscending = false;
};

#pragma once
// What a list page of the summary sheet needs of the rows it shows, whichever
// list they come from: how many, each cell's text, the logger of a row, a
// sort by a column and the CSV export of the rows shown. How the rows are
// read, searched and refilled stays with each list.

#include <QList>
#include <QString>
#include <QStringList>

class SummaryIndex
{
public:
    virtual ~SummaryIndex() = default;

    virtual int RowCount() const = 0;
    // The text of a cell as the list shows it.
    virtual QString CellText(int row, int column) const = 0;
    // The logger of a row, which its dialogs and its history open on.
    virtual QString SerialAlphabet(int row) const = 0;
    // The first sort is ascending; each later one turns the direction.
    virtual void SortByColumn(int column) = 0;

    virtual QStringList ExportHeader() const = 0;
    virtual QList<QStringList> ExportRows() const = 0;
};

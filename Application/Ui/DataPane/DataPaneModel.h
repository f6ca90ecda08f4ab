#pragma once
// The rows of the data pane, held by value, and the columns of its display
// mode. A row's record goes with the row: it is freed exactly when the row
// is removed, by a refill, a mode change, a command or the pane's end.

#include "Core/DataPane/DisplayModes.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <vector>

class DataPaneModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataPaneModel(QObject* parent = nullptr);

    // The columns of a mode (none for no mode); the rows go.
    void SetColumns(const QList<DataPaneColumn>& columns);
    void SetRows(std::vector<DataPaneRow> rows);
    void Clear();
    // Removes the rows at the given positions.
    void RemoveRows(std::vector<int> positions);
    // Puts a changed row in place of the one at position.
    void ReplaceRow(int position, DataPaneRow row);
    void Sort(RowCompare compare, int column, bool ascending);
    // The pictures a cell's image index names.
    void SetImages(const QList<QIcon>& images) { m_Images = images; }

    const DataPaneRow& Row(int position) const { return m_Rows.at(position); }
    const std::vector<DataPaneRow>& Rows() const { return m_Rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<DataPaneColumn> m_Columns;
    QStringList m_Titles;
    std::vector<DataPaneRow> m_Rows;
    QList<QIcon> m_Images;
};

/*
 * A flat table model holding the data pane's rows by value, together with the columns of the mode
 * in force. SetColumns swaps the columns and drops every row under one reset, so a new mode always
 * starts empty until SetRows hands over a whole set. RemoveRows, ReplaceRow and Sort change the
 * rows in place, using the narrower Qt signals so the view does not go through a full reset. data
 * and headerData read texts, alignments and pictures straight from these members; a cell's picture
 * index is looked up in the list SetImages gave.
 */
#include "Ui/DataPane/DataPaneModel.h"

#include "Core/Shell/StringTable.h"

#include <algorithm>

DataPaneModel::DataPaneModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void DataPaneModel::SetColumns(const QList<DataPaneColumn>& columns)
{
    // A row's texts are read by column index, so old rows must not outlive the columns they were
    // filled for.
    beginResetModel();
    m_Rows.clear();
    m_Columns = columns;
    m_Titles.clear();
    // Titles are looked up in the string table once here rather than on every header paint.
    for (const DataPaneColumn& column : columns)
        m_Titles << StringTable::Text(column.titleId);
    endResetModel();
}

void DataPaneModel::SetRows(std::vector<DataPaneRow> rows)
{
    beginResetModel();
    m_Rows = std::move(rows);
    endResetModel();
}

void DataPaneModel::Clear()
{
    SetRows({});
}

void DataPaneModel::RemoveRows(std::vector<int> positions)
{
    // Removing from the highest position down keeps the lower positions pointing at their rows:
    // with {2, 5}, erasing 5 first leaves row 2 where it was. Duplicates are dropped so that {2,
    // 2} removes one row, not also the row that slid into place 2.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (int position : positions) {
        // Positions outside the rows are skipped without complaint.
        if (position < 0 || position >= static_cast<int>(m_Rows.size()))
            continue;
        beginRemoveRows(QModelIndex(), position, position);
        m_Rows.erase(m_Rows.begin() + position);
        endRemoveRows();
    }
}

void DataPaneModel::ReplaceRow(int position, DataPaneRow row)
{
    if (position < 0 || position >= static_cast<int>(m_Rows.size()))
        return;
    m_Rows[position] = std::move(row);
    // Only the cells of that one row, from column 0 to the last, are reported as changed.
    emit dataChanged(index(position, 0), index(position, columnCount() - 1));
}

void DataPaneModel::Sort(RowCompare compare, int column, bool ascending)
{
    // The layout signals tell the view to read the rows again in their new order, without a model
    // reset.
    emit layoutAboutToBeChanged();
    SortRows(m_Rows, compare, column, ascending);
    emit layoutChanged();
}

int DataPaneModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has children, which makes the model a flat table.
    return parent.isValid() ? 0 : static_cast<int>(m_Rows.size());
}

int DataPaneModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Columns.size();
}

QVariant DataPaneModel::data(const QModelIndex& index, int role) const
{
    // An index past the rows or the columns yields an empty value.
    if (!index.isValid() || index.row() >= static_cast<int>(m_Rows.size()) || index.column() >= m_Columns.size())
        return {};
    const DataPaneRow& row = m_Rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        // QList::value gives an empty text when a row holds fewer texts than there are columns.
        return row.texts.value(index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(m_Columns[index.column()].alignment | Qt::AlignVCenter));
    case Qt::DecorationRole: {
        // A negative image index, or one beyond the list SetImages gave, shows no picture.
        const int image = row.Image(index.column());
        if (image >= 0 && image < m_Images.size())
            return m_Images.at(image);
        return {};
    }
    default:
        return {};
    }
}

QVariant DataPaneModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections have no data.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_Columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_Titles.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(m_Columns[section].alignment | Qt::AlignVCenter));
    return {};
}

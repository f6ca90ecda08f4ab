#pragma once
// The rows of one SELECT, read whole when the statement runs, with a cursor
// that walks them both ways. Lists handed to panes, dialogs and the upgrade
// are of this type; holding one keeps no statement open on the file.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class SqlStatement;

class Recordset
{
public:
    // Reads every row of an executed statement; the cursor stands on the
    // first row (or at the end when there is none).
    static std::unique_ptr<Recordset> FromStatement(SqlStatement& statement);

    bool IsEOF() const { return m_Current >= m_Rows.size(); }
    bool IsBOF() const { return m_Current < 0 || m_Rows.isEmpty(); }
    void MoveFirst() { m_Current = 0; }
    void MoveLast() { m_Current = m_Rows.size() - 1; }
    void MoveNext();
    void MovePrev();

    int RowCount() const { return m_Rows.size(); }
    int FieldCount() const { return m_Fields.size(); }
    QString FieldName(int column) const { return m_Fields.value(column); }
    int FieldIndex(const QString& name) const;

    // Values of the current row; outside the rows or the columns, or for a
    // null value, an empty text or 0.
    QVariant Value(int column) const;
    bool IsNull(int column) const { return Value(column).isNull(); }
    QString Text(int column) const;
    int Int(int column) const;
    double Real(int column) const;
    QDateTime DateTime(int column) const;

    // The texts of one column over all rows, the cursor left where it is.
    QStringList ColumnTexts(int column) const;

private:
    QStringList m_Fields;
    QList<QList<QVariant>> m_Rows;
    qsizetype m_Current = 0;
};

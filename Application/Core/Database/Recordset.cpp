/*
 * Copies the whole result of an executed SqlStatement into memory, field names and values, so the
 * statement can finish while the rows are still walked. The cursor then moves over the copy. Each
 * typed reader goes through Value, which turns a position off the rows into a null value. Dates
 * are parsed by SqlStatement::ParseDateTime, as on a live statement.
 */
#include "Core/Database/Recordset.h"

#include "Core/Database/SqlStatement.h"

#include <QSqlRecord>

std::unique_ptr<Recordset> Recordset::FromStatement(SqlStatement& statement)
{
    auto recordset = std::make_unique<Recordset>();
    const QSqlRecord record = statement.Query().record();
    for (int i = 0; i < record.count(); ++i)
        recordset->m_Fields << record.fieldName(i);
    const int columns = record.count();
    while (statement.Next()) {
        QList<QVariant> row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << statement.Value(i);
        recordset->m_Rows << row;
    }
    return recordset;
}

void Recordset::MoveNext()
{
    // Stops one past the last row, so IsEOF stays true however often this is called.
    if (m_Current < m_Rows.size())
        ++m_Current;
}

void Recordset::MovePrev()
{
    // Stops at -1, where IsBOF holds.
    if (m_Current >= 0)
        --m_Current;
}

int Recordset::FieldIndex(const QString& name) const
{
    for (int i = 0; i < m_Fields.size(); ++i) {
        // Names compare without regard to case, and the first match wins.
        if (m_Fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Recordset::Value(int column) const
{
    if (m_Current < 0 || m_Current >= m_Rows.size())
        return {};
    // A column past the row's width also gives a null QVariant.
    return m_Rows.at(m_Current).value(column);
}

QString Recordset::Text(int column) const
{
    const QVariant value = Value(column);
    return value.isNull() ? QString() : value.toString();
}

int Recordset::Int(int column) const
{
    const QVariant value = Value(column);
    return value.isNull() ? 0 : value.toInt();
}

double Recordset::Real(int column) const
{
    const QVariant value = Value(column);
    return value.isNull() ? 0.0 : value.toDouble();
}

QDateTime Recordset::DateTime(int column) const
{
    return SqlStatement::ParseDateTime(Value(column));
}

QStringList Recordset::ColumnTexts(int column) const
{
    QStringList texts;
    texts.reserve(m_Rows.size());
    for (const QList<QVariant>& row : m_Rows) {
        const QVariant value = row.value(column);
        texts << (value.isNull() ? QString() : value.toString());
    }
    return texts;
}

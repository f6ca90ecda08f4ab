#pragma once
// One SQL statement on one connection, with named placeholders (":pName")
// that must all be bound before it runs, and the conversions between the
// program's values and the stored forms (dates as 'YYYY-MM-DD HH:MM:SS').
//
// Qt SQL quietly stores NULL for a placeholder left unbound and ignores a
// name it does not know, so every statement of the database layer goes
// through this class, which refuses to run in either case.

#include "Core/Database/SqlConnection.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

class SqlStatement
{
public:
    SqlStatement(const QSqlDatabase& database, const QString& sql);
    // The statement the connection keeps for this text, prepared once and
    // run again by every operation that uses the same text.
    SqlStatement(const SqlConnection& connection, const QString& sql);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    SqlStatement& operator=(SqlStatement&&) = delete;

    // Binds a placeholder by its name without the colon. A value of an
    // invalid QVariant stores NULL; a null QString stores an empty text.
    SqlStatement& Bind(const QString& name, const QVariant& value);
    bool Exec();

    // Rows of a SELECT, after Exec.
    bool Next();
    QVariant Value(int column) const;
    bool IsNull(int column) const;
    QString Text(int column) const;
    int Int(int column) const;
    double Real(int column) const;
    QDateTime DateTime(int column) const;

    int RowsAffected() const;
    QString ErrorText() const { return m_Error; }
    QSqlQuery& Query() { return *m_Active; }

    // The stored form of a value: dates and times as ISO text, a time alone
    // on 1899-12-30, a date alone at midnight, truth values as 0 or 1.
    static QVariant ToStored(const QVariant& value);
    static QString DateTimeText(const QDateTime& dateTime);
    // The same of a date and a time as they are, without a time zone.
    static QString DateTimeText(const QDate& date, const QTime& time);
    // Reads the stored date forms back; an empty or unreadable value gives
    // an invalid QDateTime.
    static QDateTime ParseDateTime(const QVariant& stored);
    // An Access LIKE pattern ('*' any run, '?' one character) as an SQLite
    // LIKE pattern with '\' as escape: use it with "LIKE :p ESCAPE '\'".
    static QString LikePattern(const QString& accessPattern);

    // The placeholder names of the statement in order of appearance.
    const QStringList& PlaceholderNames() const { return m_Names; }

private:
    QSqlQuery m_Query; // when the statement is not a kept one
    std::shared_ptr<SqlConnection::PreparedStatement> m_Kept;
    QSqlQuery* m_Active = &m_Query;
    QStringList m_Names;
    // The value of each place, once bound.
    std::vector<std::optional<QVariant>> m_Values;
    QString m_Error;
    QString m_BindError;
    bool m_Prepared = false;
};

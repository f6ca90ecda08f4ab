/*
 * Runs one SQL text whose values are named ":name". The text is turned into positional '?' form
 * with the names listed in order. Bind stores each value in the form the file keeps, and Exec
 * checks that all are bound before binding them by position. A statement made from a connection
 * borrows that connection's cached query while no other statement uses it, else prepares its own.
 * m_Active points at whichever is in use.
 */
#include "Core/Database/SqlStatement.h"

#include <QSqlError>

namespace {

// A time without a date is stored on this day, so a QTime of 14:05 becomes "1899-12-30 14:05:00".
const QDate kTimeOnlyDate(1899, 12, 30);

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Replaces each ":name" outside quotes and brackets by '?' and lists the
// names in order, so that one name may appear more than once.
QString ToPositional(const QString& sql, QStringList& names)
{
    QString out;
    out.reserve(sql.size());
    QChar closing;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // While closing holds a character, text inside a literal, a quoted name or brackets is
        // copied untouched until that character returns, so ':x' in quotes stays literal.
        if (!closing.isNull()) {
            out += c;
            if (c == closing)
                closing = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            closing = c;
        } else if (c == QLatin1Char('[')) {
            closing = QLatin1Char(']');
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() && IsNameChar(sql.at(i + 1))) {
            int end = i + 1;
            while (end < sql.size() && IsNameChar(sql.at(end)))
                ++end;
            // "WHERE a = :id OR b = :id" becomes "WHERE a = ? OR b = ?" with the names {id, id}.
            names << sql.mid(i + 1, end - i - 1);
            out += QLatin1Char('?');
            // Set to the name's last character, because the loop's ++i then moves past it.
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

SqlStatement::SqlStatement(const QSqlDatabase& database, const QString& sql)
    : m_Query(database)
{
    const QString positional = ToPositional(sql, m_Names);
    // One slot per occurrence, each unbound until Bind fills it; Exec refuses while any slot stays
    // empty.
    m_Values.resize(m_Names.size());
    m_Query.setForwardOnly(true);
    m_Prepared = database.isOpen() && m_Query.prepare(positional);
    if (!m_Prepared)
        m_Error = database.isOpen() ? m_Query.lastError().text() : QStringLiteral("connection not open");
}

SqlStatement::SqlStatement(const SqlConnection& connection, const QString& sql)
{
    // The kept query is marked in use for this object's life, so a second statement on the same
    // text made meanwhile gets a query of its own.
    m_Kept = connection.Prepared(sql, ToPositional);
    if (m_Kept) {
        m_Kept->inUse = true;
        m_Active = &m_Kept->query;
        m_Names = m_Kept->names;
        m_Values.resize(m_Names.size());
        m_Prepared = true;
        return;
    }
    // In use by a statement still alive, or not preparable: one of its own.
    const QString positional = ToPositional(sql, m_Names);
    m_Values.resize(m_Names.size());
    const QSqlDatabase database = connection.Database();
    m_Query = QSqlQuery(database);
    m_Query.setForwardOnly(true);
    m_Prepared = database.isOpen() && m_Query.prepare(positional);
    if (!m_Prepared)
        m_Error = database.isOpen() ? m_Query.lastError().text() : QStringLiteral("connection not open");
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : m_Query(std::move(other.m_Query))
    , m_Kept(std::move(other.m_Kept))
    , m_Names(std::move(other.m_Names))
    , m_Values(std::move(other.m_Values))
    , m_Error(std::move(other.m_Error))
    , m_BindError(std::move(other.m_BindError))
    , m_Prepared(other.m_Prepared)
{
    // A pointer to other.m_Query would dangle once other goes, so m_Active is set again; only this
    // object now clears the kept query's inUse flag.
    m_Active = m_Kept ? &m_Kept->query : &m_Query;
    other.m_Active = &other.m_Query;
}

SqlStatement::~SqlStatement()
{
    if (!m_Kept)
        return;
    // Done with: no read of it stays open on the connection.
    m_Kept->query.finish();
    m_Kept->inUse = false;
}

SqlStatement& SqlStatement::Bind(const QString& name, const QVariant& value)
{
    const QVariant stored = ToStored(value);
    bool known = false;
    // A name may stand at several places.
    for (qsizetype i = 0; i < m_Names.size(); ++i) {
        if (m_Names.at(i) == name) {
            m_Values[size_t(i)] = stored;
            known = true;
        }
    }
    // An unknown name is remembered and makes every later Exec fail, whatever the other names
    // hold.
    if (!known)
        m_BindError = QStringLiteral("unknown placeholder :%1").arg(name);
    return *this;
}

bool SqlStatement::Exec()
{
    if (!m_Prepared)
        return false;
    if (!m_BindError.isEmpty()) {
        m_Error = m_BindError;
        return false;
    }
    m_Error.clear();
    // Bound values stay between runs, so a statement run again need only rebind what changes; a
    // value bound as null still counts as bound.
    for (qsizetype i = 0; i < m_Names.size(); ++i) {
        if (!m_Values[size_t(i)]) {
            m_Error = QStringLiteral("placeholder :%1 not bound").arg(m_Names.at(i));
            return false;
        }
    }
    for (qsizetype i = 0; i < m_Names.size(); ++i)
        m_Active->bindValue(int(i), *m_Values[size_t(i)]);
    if (!m_Active->exec()) {
        m_Error = m_Active->lastError().text();
        return false;
    }
    return true;
}

bool SqlStatement::Next()
{
    // False before a successful Exec, so a statement that failed reads as having no rows.
    return m_Active->isActive() && m_Active->next();
}

QVariant SqlStatement::Value(int column) const
{
    return m_Active->value(column);
}

bool SqlStatement::IsNull(int column) const
{
    return m_Active->isNull(column);
}

QString SqlStatement::Text(int column) const
{
    const QVariant value = m_Active->value(column);
    return value.isNull() ? QString() : value.toString();
}

int SqlStatement::Int(int column) const
{
    const QVariant value = m_Active->value(column);
    return value.isNull() ? 0 : value.toInt();
}

double SqlStatement::Real(int column) const
{
    const QVariant value = m_Active->value(column);
    return value.isNull() ? 0.0 : value.toDouble();
}

QDateTime SqlStatement::DateTime(int column) const
{
    return ParseDateTime(m_Active->value(column));
}

int SqlStatement::RowsAffected() const
{
    return m_Active->numRowsAffected();
}

QString SqlStatement::DateTimeText(const QDateTime& dateTime)
{
    return DateTimeText(dateTime.date(), dateTime.time());
}

QString SqlStatement::DateTimeText(const QDate& date, const QTime& time)
{
    // Outside those years, or with an invalid date or time, Qt's own formatting decides the text.
    const int year = date.year();
    // Years of four digits, the only ones stored, are written without a
    // format to parse; the others as Qt writes them.
    if (!date.isValid() || !time.isValid() || year < 1 || year > 9999)
        return QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    char16_t text[19];
    // Writes the value's last digits right to left, padding with zeros: put(11, 9, 2) writes "09"
    // at places 11 and 12.
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, year, 4);
    text[4] = u'-';
    put(5, date.month(), 2);
    text[7] = u'-';
    put(8, date.day(), 2);
    text[10] = u' ';
    put(11, time.hour(), 2);
    text[13] = u':';
    put(14, time.minute(), 2);
    text[16] = u':';
    put(17, time.second(), 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

QVariant SqlStatement::ToStored(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        // An invalid date or time is stored as NULL, not as text.
        return dateTime.isValid() ? QVariant(DateTimeText(dateTime)) : QVariant();
    }
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? QVariant(DateTimeText(date, QTime(0, 0))) : QVariant();
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        return time.isValid() ? QVariant(DateTimeText(kTimeOnlyDate, time)) : QVariant();
    }
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QString:
        // An empty text, never NULL: the driver binds some empty QStrings as NULL.
        return value.toString().isEmpty() ? QVariant(QString::fromLatin1("", 0)) : value;
    default:
        return value;
    }
}

namespace {

// The form the program stores, "yyyy-MM-dd HH:mm:ss", read digit by digit:
// lists and summaries read it for thousands of rows, and Qt's general
// parser costs several time-zone look-ups per date. Anything else is left
// to that parser.
bool ParseStoredForm(const QString& text, QDateTime& dateTime)
{
    constexpr qsizetype kLength = 19;
    if (text.size() != kLength)
        return false;
    const auto number = [&text](qsizetype from, qsizetype digits, int& value) {
        value = 0;
        for (qsizetype i = from; i < from + digits; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u' ' || text.at(13) != u':'
        || text.at(16) != u':')
        return false;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day) || !number(11, 2, hour)
        || !number(14, 2, minute) || !number(17, 2, second))
        return false;
    // A month of 13 or a 31st of April makes the date invalid, and the text goes on to Qt's
    // parser.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return false;
    dateTime = QDateTime(date, time);
    // In the hour that a clock going back shows twice, Qt's parser takes
    // the first (summer time) occurrence, the constructor the second.
    if (!dateTime.isDaylightTime()) {
        // The same date and time an hour earlier means the clock shows it twice, and the earlier
        // occurrence is kept.
        const QDateTime first = dateTime.addSecs(-3600);
        if (first.date() == date && first.time() == time)
            dateTime = first;
    }
    // False for a local time that Qt holds invalid; the general parser then tries it.
    return dateTime.isValid();
}

} // namespace

QDateTime SqlStatement::ParseDateTime(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    // Whitespace around the text is ignored; an empty or null value gives an invalid QDateTime.
    const QString text = stored.toString().trimmed();
    if (text.isEmpty())
        return {};
    QDateTime dateTime;
    if (ParseStoredForm(text, dateTime))
        return dateTime;
    // Tried in turn: the stored form through Qt, then ISO 8601 (with 'T'), then a bare date taken
    // as midnight; anything else stays invalid.
    dateTime = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(text, Qt::ISODate);
    if (!dateTime.isValid()) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            dateTime = QDateTime(date, QTime(0, 0));
    }
    return dateTime;
}

QString SqlStatement::LikePattern(const QString& accessPattern)
{
    // Turns a pattern using * and ? into LIKE form: "A*_1?" becomes "A%\_1_". The backslash
    // escapes hold only where the query's LIKE names '\' in an ESCAPE clause, since SQLite's LIKE
    // has no escape character by default.
    QString out;
    out.reserve(accessPattern.size() + 4);
    for (const QChar c : accessPattern) {
        if (c == QLatin1Char('*'))
            out += QLatin1Char('%');
        else if (c == QLatin1Char('?'))
            out += QLatin1Char('_');
        else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + QString(c);
        else
            out += c;
    }
    return out;
}

/*
 * Loads the numbered texts once from the bundled resource file and serves lookups and printf-style
 * filling from them. Table() parses the file on first use into a hash that every later call
 * shares. Format works on any text, and Format(id, args) feeds it the looked-up text. If the
 * resource cannot be opened, the table stays empty for the life of the process and every Text call
 * returns an empty text.
 */
#include "Core/Shell/StringTable.h"

#include <QFile>
#include <QHash>

// Resources of a static library must be registered by name, outside any namespace.
static void InitCoreResources()
{
    Q_INIT_RESOURCE(core);
}

namespace {

// One line per text: the id, a tab, then the text, in which the escapes \n,
// \r, \t and \\ keep line breaks, tabs and backslashes on one line.
QString Unescape(QStringView raw)
{
    // Walks the raw text once, and a backslash consumes the character after it: "a\tb" becomes a,
    // a tab, b. An unknown escape keeps only its second character, so "\x" becomes "x". A lone
    // backslash at the very end is kept as it is.
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c != u'\\' || i + 1 == raw.size()) {
            text += c;
            continue;
        }
        const QChar next = raw[++i];
        if (next == u'n')
            text += u'\n';
        else if (next == u'r')
            text += u'\r';
        else if (next == u't')
            text += u'\t';
        else
            text += next;
    }
    return text;
}

const QHash<int, QString>& Table()
{
    // A function-local static, so the parse runs once, on the first lookup, and C++ makes that
    // first run thread-safe.
    static const QHash<int, QString> table = [] {
        InitCoreResources();
        QHash<int, QString> result;
        QFile file(QStringLiteral(":/StringTable.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return result;
        const QString all = QString::fromUtf8(file.readAll());
        for (QStringView line : QStringView(all).split(u'\n')) {
            // Lines are split on "\n" only, so a CRLF file leaves a trailing "\r" on each line,
            // which is dropped here.
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const qsizetype tab = line.indexOf(u'\t');
            // A value of -1 means there is no tab, and 0 means the id is empty; both lines are
            // skipped.
            if (tab <= 0)
                continue;
            bool ok = false;
            const int id = line.left(tab).toInt(&ok);
            // A non-numeric id is skipped, and QHash::insert replaces an existing value, so for a
            // duplicate id the later line wins.
            if (ok)
                result.insert(id, Unescape(line.mid(tab + 1)));
        }
        return result;
    }();
    return table;
}

} // namespace

namespace StringTable {

QString Text(int id)
{
    return Table().value(id);
}

bool Contains(int id)
{
    return Table().contains(id);
}

QString Format(const QString& format, const QStringList& args)
{
    QString result;
    result.reserve(format.size() + 16 * args.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A "%" that is the last character is copied as it is.
        if (c != u'%' || i + 1 == format.size()) {
            result += c;
            continue;
        }
        qsizetype j = i + 1;
        if (format[j] == u'%') {
            result += u'%';
            i = j;
            continue;
        }
        bool leftAlign = false;
        QChar pad = u' ';
        for (; j < format.size() && (format[j] == u'-' || format[j] == u'0'); ++j) {
            if (format[j] == u'-')
                leftAlign = true;
            else
                pad = u'0';
        }
        int width = 0;
        for (; j < format.size() && format[j].isDigit(); ++j)
            width = width * 10 + format[j].digitValue();
        while (j < format.size() && (format[j] == u'l' || format[j] == u'h'))
            ++j;
        // For an unknown conversion such as "%5f", only the "%" is emitted here and the loop
        // resumes at the next character, so "5f" is copied as written.
        if (j == format.size() || !QStringLiteral("sdiuxX").contains(format[j])) {
            // Not a conversion this program uses: keep it as written.
            result += c;
            continue;
        }
        QString value = next < args.size() ? args[next] : QString();
        ++next;
        // Width only pads and never truncates. Two traces: "%05d" with "42" gives "00042", and
        // "%-5s" with "ab" gives "ab" plus three spaces, because left alignment always pads with
        // spaces even when the "0" flag is present.
        if (value.size() < width) {
            const QString fill(width - value.size(), leftAlign ? QChar(u' ') : pad);
            value = leftAlign ? value + fill : fill + value;
        }
        result += value;
        i = j;
    }
    return result;
}

QString Format(int id, const QStringList& args)
{
    return Format(Text(id), args);
}

} // namespace StringTable

#include "Core/Shell/StringTable.h"

#include <QFile>
#include <QHash>

// Resources of a static library must be registered by name, outside any namespace.
static void InitCoreResources()
{
    Q_INIT_RESOURCE(core);
}

namespace {

// One line per text: the id, a tab, then the text with \n, \r, \t and \\
// written as escapes so that a text keeps its line breaks and trailing blanks.
QString Unescape(QStringView raw)
{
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
    static const QHash<int, QString> table = [] {
        InitCoreResources();
        QHash<int, QString> result;
        QFile file(QStringLiteral(":/StringTable.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return result;
        const QString all = QString::fromUtf8(file.readAll());
        for (QStringView line : QStringView(all).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const qsizetype tab = line.indexOf(u'\t');
            if (tab <= 0)
                continue;
            bool ok = false;
            const int id = line.left(tab).toInt(&ok);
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

} // namespace StringTable

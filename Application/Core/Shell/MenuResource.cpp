/*
 * Reads the context-menu text compiled into the core resources into a tree of MenuItem popups.
 * Parse walks the text line by line with LineReader and keeps a stack of open POPUPs. MENUITEM
 * lines go into the innermost popup, and END moves a finished popup into its parent or into the
 * top-level list. ContextPopups parses the resource once and caches the result, and ContextPopup
 * picks one top-level popup by position.
 */
#include "Core/Shell/MenuResource.h"

#include <QFile>
#include <QStringList>
#include <QtDebug>

// Resources of a static library must be registered by name, outside any namespace.
static void InitCoreResources()
{
    Q_INIT_RESOURCE(core);
}

namespace {

// One line of the menu text, read left to right.
class LineReader
{
public:
    explicit LineReader(QStringView line)
        : m_Line(line)
    {
    }

    // Blanks are skipped first, so trailing blanks still count as the end.
    bool AtEnd()
    {
        SkipBlanks();
        return m_Pos == m_Line.size();
    }

    // A keyword or a flag: letters up to a blank or a comma.
    QString Word()
    {
        SkipBlanks();
        const qsizetype start = m_Pos;
        // Only letters are taken: a digit or a punctuation mark ends the word, and an empty word
        // comes back when no letter is there.
        while (m_Pos < m_Line.size() && m_Line[m_Pos].isLetter())
            ++m_Pos;
        return m_Line.mid(start, m_Pos - start).toString();
    }

    // A text in double quotes, in which "" stands for one quote.
    bool Quoted(QString& text)
    {
        SkipBlanks();
        if (m_Pos == m_Line.size() || m_Line[m_Pos] != u'"')
            return false;
        text.clear();
        // Example: the input "Say ""hi""" yields Say "hi". A line that ends before the closing
        // quote gives false.
        for (++m_Pos; m_Pos < m_Line.size(); ++m_Pos) {
            if (m_Line[m_Pos] != u'"') {
                text += m_Line[m_Pos];
                continue;
            }
            if (m_Pos + 1 < m_Line.size() && m_Line[m_Pos + 1] == u'"') {
                text += u'"';
                ++m_Pos;
                continue;
            }
            ++m_Pos;
            return true;
        }
        return false;
    }

    bool Comma()
    {
        SkipBlanks();
        if (m_Pos == m_Line.size() || m_Line[m_Pos] != u',')
            return false;
        ++m_Pos;
        return true;
    }

    bool Number(int& value)
    {
        SkipBlanks();
        const qsizetype start = m_Pos;
        while (m_Pos < m_Line.size() && m_Line[m_Pos].isDigit())
            ++m_Pos;
        bool ok = false;
        value = m_Line.mid(start, m_Pos - start).toInt(&ok);
        // Only a positive whole number is accepted, so an id of 0, a sign or the lack of any digit
        // fails.
        return ok && value > 0;
    }

private:
    void SkipBlanks()
    {
        while (m_Pos < m_Line.size() && m_Line[m_Pos].isSpace())
            ++m_Pos;
    }

    QStringView m_Line;
    qsizetype m_Pos = 0;
};

// The rest of a MENUITEM line: SEPARATOR, or "text", id and its flags.
QString ReadItem(LineReader& reader, MenuItem& item)
{
    // An empty result means success; any other text is the fault reported for the line.
    if (!reader.Quoted(item.text)) {
        if (reader.Word() != u"SEPARATOR")
            return QStringLiteral("a quoted text or SEPARATOR expected");
        item.kind = MenuItem::Kind::Separator;
        return reader.AtEnd() ? QString() : QStringLiteral("nothing may follow SEPARATOR");
    }
    if (!reader.Comma() || !reader.Number(item.id))
        return QStringLiteral("a comma and a command id expected after the text");
    // Flags may follow in any order and may repeat; each needs a comma before it.
    while (!reader.AtEnd()) {
        if (!reader.Comma())
            return QStringLiteral("a comma expected before a flag");
        const QString flag = reader.Word();
        if (flag == u"CHECKED")
            item.checked = true;
        else if (flag == u"GRAYED")
            item.grayed = true;
        else
            return QStringLiteral("unknown flag \"%1\"").arg(flag);
    }
    return QString();
}

} // namespace

namespace MenuResource {

std::vector<MenuItem> Parse(const QString& text, QString* error)
{
    std::vector<MenuItem> popups;
    // The popups being read, outermost first; each is appended to its parent at its END.
    std::vector<MenuItem> open;
    // On any fault the whole result is dropped: an empty list comes back and the error text names
    // the line.
    const auto fail = [&](int lineNumber, const QString& fault) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(lineNumber).arg(fault);
        return std::vector<MenuItem>();
    };

    // Splitting on LF alone is enough for CR LF text, since trimming each line removes the CR.
    const QStringList lines = text.split(u'\n');
    for (int index = 0; index < lines.size(); ++index) {
        const int lineNumber = index + 1;
        const QStringView line = QStringView(lines[index]).trimmed();
        // Blank lines and lines starting with # are skipped as comments.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        LineReader reader(line);
        const QString keyword = reader.Word();
        if (keyword == u"POPUP") {
            MenuItem popup;
            popup.kind = MenuItem::Kind::Popup;
            if (!reader.Quoted(popup.text) || !reader.AtEnd())
                return fail(lineNumber, QStringLiteral("POPUP takes one quoted caption"));
            open.push_back(std::move(popup));
        } else if (keyword == u"MENUITEM") {
            if (open.empty())
                return fail(lineNumber, QStringLiteral("MENUITEM outside a POPUP"));
            MenuItem item;
            const QString fault = ReadItem(reader, item);
            if (!fault.isEmpty())
                return fail(lineNumber, fault);
            open.back().items.push_back(std::move(item));
        } else if (keyword == u"END") {
            if (open.empty() || !reader.AtEnd())
                return fail(lineNumber, QStringLiteral("END without its POPUP"));
            MenuItem popup = std::move(open.back());
            open.pop_back();
            // A popup closed while no other is open goes to the top-level list; otherwise it
            // becomes an item of the popup that encloses it.
            if (open.empty())
                popups.push_back(std::move(popup));
            else
                open.back().items.push_back(std::move(popup));
        } else {
            return fail(lineNumber, QStringLiteral("unknown line \"%1\"").arg(line.toString()));
        }
    }
    // An unclosed popup is reported against the last line, naming the innermost popup still open.
    if (!open.empty())
        return fail(lines.size(), QStringLiteral("POPUP \"%1\" has no END").arg(open.back().text));
    if (error)
        error->clear();
    return popups;
}

const std::vector<MenuItem>& ContextPopups()
{
    // The lambda runs once, on the first call. A file that cannot be read, or text that fails to
    // parse, leaves an empty list for the rest of the run.
    static const std::vector<MenuItem> popups = [] {
        InitCoreResources();
        QFile file(QStringLiteral(":/ContextMenus.txt"));
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("The context menus cannot be read: %s", qPrintable(file.errorString()));
            return std::vector<MenuItem>();
        }
        QString error;
        std::vector<MenuItem> result = Parse(QString::fromUtf8(file.readAll()), &error);
        if (!error.isEmpty())
            qWarning("The context menus are not well formed: %s", qPrintable(error));
        return result;
    }();
    return popups;
}

const MenuItem& ContextPopup(int position)
{
    // An out-of-range position gets this empty popup, with id 0 and no items, so callers always
    // receive a reference.
    static const MenuItem none{MenuItem::Kind::Popup, 0, QString(), false, false, {}};
    const std::vector<MenuItem>& popups = ContextPopups();
    if (position < 0 || position >= static_cast<int>(popups.size()))
        return none;
    return popups[static_cast<size_t>(position)];
}

} // namespace MenuResource

/*
 * Parses XML into a tree of Element values owned by a shared pointer, then hands out XmlNode
 * handles that point into that tree. ReadTree walks the reader's tokens with a stack of open
 * elements. It adds each start tag as a child of the element on top and gathers character data
 * until that element's first non-blank run is fixed. Each handle keeps the shared tree alive, so a
 * child node stays valid after its parent's handle is gone. Lookups by name remember where the
 * last one stopped, so that asking for rising indexes does not scan the children again.
 */
#include "Core/Platform/XmlNode.h"

#include <QFile>
#include <QXmlStreamReader>
#include <vector>

struct XmlNode::Element
{
    QString name;
    QString text;
    std::vector<Element> children;
};

namespace {

// Deeper nesting than any logger file holds is refused, so that a hostile
// file cannot exhaust the stack when its tree is freed.
constexpr int MaximumDepth = 256;

struct OpenElement
{
    // This points into the parent's children vector. That vector only grows while the parent is on
    // top of the stack, which is after this entry has been popped, so the pointer never dangles
    // while it is used.
    XmlNode::Element* element;
    QString pendingText;
    bool textTaken = false;
};

// Closes the current text run of an open element: its first run with more
// than blanks becomes the element's text.
void EndTextRun(OpenElement& open)
{
    if (open.textTaken)
        return;
    const QString text = open.pendingText.trimmed();
    open.pendingText.clear();
    if (text.isEmpty())
        return;
    open.element->text = text;
    open.textTaken = true;
}

std::shared_ptr<XmlNode::Element> ReadTree(QXmlStreamReader& reader, const QString& rootTag, QString* error)
{
    auto root = std::make_shared<XmlNode::Element>();
    std::vector<OpenElement> open;
    bool rootSeen = false;

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (open.empty()) {
                rootSeen = true;
                // The root's name is checked before anything else is kept, so a file with another
                // root fails at once.
                if (reader.name() != rootTag) {
                    if (error)
                        *error = QStringLiteral("Root element is not %1").arg(rootTag);
                    return nullptr;
                }
                root->name = reader.name().toString();
                // The root is not held in any vector, so a pointer to it stays valid for the whole
                // parse.
                open.push_back({root.get(), {}, false});
                break;
            }
            if (int(open.size()) >= MaximumDepth) {
                if (error)
                    *error = QStringLiteral("Elements nested too deeply");
                return nullptr;
            }
            // Text before a child element closes the run, so text after the child cannot join it:
            // for <a> x <b/> y </a>, the text of a is "x".
            EndTextRun(open.back());
            open.back().element->children.push_back({reader.name().toString(), {}, {}});
            open.push_back({&open.back().element->children.back(), {}, false});
            break;
        case QXmlStreamReader::EndElement:
            EndTextRun(open.back());
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Once an element's text is fixed, any later character data for it is dropped.
            if (!open.empty() && !open.back().textTaken)
                open.back().pendingText += reader.text();
            break;
        default:
            break;
        }
    }
    // A truncated file ends in an error here, so no half-read tree is kept.
    if (reader.hasError()) {
        if (error)
            *error = reader.errorString();
        return nullptr;
    }
    // Reached only when the reader stopped without an error and no start tag was seen.
    if (!rootSeen) {
        if (error)
            *error = QStringLiteral("No root element");
        return nullptr;
    }
    return root;
}

} // namespace

XmlNode::XmlNode() = default;

XmlNode::XmlNode(std::shared_ptr<const Element> tree, const Element* element)
    : m_tree(std::move(tree))
    , m_element(element)
{
}

XmlNode XmlNode::openFileHelper(const QString& path, const QString& rootTag, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    QXmlStreamReader reader(&file);
    std::shared_ptr<const Element> tree = ReadTree(reader, rootTag, error);
    if (!tree)
        return {};
    // The handle points at the root and shares ownership of the whole tree.
    return XmlNode(tree, tree.get());
}

XmlNode XmlNode::parseString(const QString& text, const QString& rootTag, QString* error)
{
    QXmlStreamReader reader(text);
    std::shared_ptr<const Element> tree = ReadTree(reader, rootTag, error);
    if (!tree)
        return {};
    return XmlNode(tree, tree.get());
}

bool XmlNode::isEmpty() const
{
    return m_element == nullptr;
}

QString XmlNode::getName() const
{
    return m_element ? m_element->name : QString();
}

int XmlNode::nChildNode() const
{
    return m_element ? int(m_element->children.size()) : 0;
}

int XmlNode::nChildNode(const QString& name) const
{
    if (!m_element)
        return 0;
    int count = 0;
    for (const Element& child : m_element->children)
        count += child.name == name ? 1 : 0;
    return count;
}

XmlNode XmlNode::getChildNode(const QString& name, int index) const
{
    // A negative index, or an empty node, gives an empty node.
    if (!m_element || index < 0)
        return {};
    const std::vector<Element>& children = m_element->children;
    int found = -1;
    size_t position = 0;
    // The cache is used only for the same name and an index no lower than the last one. Example:
    // if index 2 was found at position 7, a request for index 3 starts scanning at position 8 with
    // found set to 2.
    if (m_lastIndex >= 0 && index >= m_lastIndex && name == m_lastName) {
        found = m_lastIndex;
        position = m_lastPosition;
        // Asking again for the index just found returns at once.
        if (found == index)
            return XmlNode(m_tree, &children[position]);
        ++position;
    }
    for (; position < children.size(); ++position) {
        if (children[position].name != name)
            continue;
        if (++found == index) {
            // Only a hit updates the cache, so a failed search leaves the earlier position in
            // place.
            m_lastName = name;
            m_lastIndex = index;
            m_lastPosition = position;
            return XmlNode(m_tree, &children[position]);
        }
    }
    return {};
}

XmlNode XmlNode::getChildNode(int index) const
{
    if (!m_element || index < 0 || index >= int(m_element->children.size()))
        return {};
    // By position among all children, whatever their names.
    return XmlNode(m_tree, &m_element->children[size_t(index)]);
}

QString XmlNode::getText() const
{
    return m_element ? m_element->text : QString();
}

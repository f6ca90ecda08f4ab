#pragma once
// A read-only XML element tree for the Coronis XML import: the file is read
// whole with QXmlStreamReader, and elements are then reached by name and
// index as the import walks them.

#include <QString>
#include <memory>

class XmlNode
{
public:
    // An empty node: no name, no children, no text.
    XmlNode();

    // Reads the whole file and gives its root element when it is named
    // rootTag. A missing file, XML that is not well formed (a truncated file
    // included) or another root gives an empty node and, when asked, the
    // reason; nothing of such a file is ever handed out.
    static XmlNode openFileHelper(const QString& path, const QString& rootTag, QString* error = nullptr);
    // The same over text held in memory.
    static XmlNode parseString(const QString& text, const QString& rootTag, QString* error = nullptr);

    bool isEmpty() const;
    QString getName() const;

    // Number of child elements, whatever their names.
    int nChildNode() const;
    // Number of child elements named name.
    int nChildNode(const QString& name) const;
    // The index-th child element named name, counted among those of that
    // name only; an empty node beyond the last. Asking for the indexes of one
    // name in rising order on the same node object walks its children once.
    XmlNode getChildNode(const QString& name, int index = 0) const;
    // The index-th child element, whatever its name; an empty node beyond the last.
    XmlNode getChildNode(int index) const;

    // The element's first text, blanks around it removed; character data
    // that only holds blanks does not count as a text. Empty when there is none.
    QString getText() const;

    struct Element;

private:
    explicit XmlNode(std::shared_ptr<const Element> tree, const Element* element);

    // The tree is shared by every node taken from it and lives as long as the last one.
    std::shared_ptr<const Element> m_tree;
    const Element* m_element = nullptr;

    // Where the last search by name stopped.
    mutable QString m_lastName;
    mutable int m_lastIndex = -1;
    mutable size_t m_lastPosition = 0;
};

/*
 * Checks XmlNode: parsing from a string or file with a required root name, and walking children by
 * position or by name and index. It also covers the text a node reports and the error text for
 * refused input. Every miss gives an empty node, and asking an empty node anything yields zero or
 * empty text.
 */
#include "Core/Platform/XmlNode.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(XmlNodeTest, WalksChildrenByNameAndIndex)
{
    const XmlNode root = XmlNode::parseString("<?xml version=\"1.0\"?>\n"
                                              "<Logs>\n"
                                              "  <Log><Time>2009-03-17T10:15:00</Time><Text>A7</Text></Log>\n"
                                              "  <Other/>\n"
                                              "  <Log><Time>2009-03-18</Time><Text>B8</Text><Text>second</Text></Log>\n"
                                              "</Logs>\n",
                                              "Logs");
    ASSERT_FALSE(root.isEmpty());
    EXPECT_EQ(root.getName(), "Logs");
    // Counts element children only: two Log and one Other, with whitespace between them not
    // counted.
    EXPECT_EQ(root.nChildNode(), 3);
    EXPECT_EQ(root.nChildNode("Log"), 2);

    const XmlNode second = root.getChildNode("Log", 1);
    EXPECT_EQ(second.getChildNode("Time").getText(), "2009-03-18");
    EXPECT_EQ(second.getChildNode("Text").getText(), "B8");
    EXPECT_EQ(second.getChildNode("Text", 1).getText(), "second");
    // The plain index counts every element whatever its name.
    EXPECT_EQ(root.getChildNode(1).getName(), "Other");

    // Beyond the last of a name, and every question asked of an empty node.
    const XmlNode missing = root.getChildNode("Log", 2);
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(missing.nChildNode(), 0);
    EXPECT_TRUE(missing.getChildNode("Time").getText().isEmpty());
    EXPECT_TRUE(root.getChildNode(3).isEmpty());
    // A negative index gives an empty node, not the first one.
    EXPECT_TRUE(root.getChildNode("Log", -1).isEmpty());
}

// The sequence 0,1,2,2,1,0,2 looks up repeated, rising and falling indexes in turn. Each must land
// on the same element a single lookup would.
TEST(XmlNodeTest, RisingAndFallingIndexesFindTheSameElements)
{
    const XmlNode root = XmlNode::parseString(
        "<Logs><Log><Text>0</Text></Log><X/><Log><Text>1</Text></Log><Log><Text>2</Text></Log></Logs>", "Logs");
    for (int index : {0, 1, 2, 2, 1, 0, 2})
        EXPECT_EQ(root.getChildNode("Log", index).getChildNode("Text").getText(), QString::number(index));
    // Another name after a search by name starts its own count.
    EXPECT_EQ(root.getChildNode("X", 0).getName(), "X");
    EXPECT_EQ(root.getChildNode("Log", 1).getChildNode("Text").getText(), "1");
}

// The text is the first run that is not all blanks, trimmed. Entities are decoded, CDATA counts,
// and text inside a child element does not.
TEST(XmlNodeTest, FirstTextIsTheFirstRunWithMoreThanBlanks)
{
    struct Case
    {
        const char* xml;
        const char* text;
    };
    const Case cases[] = {
        {"<Logs>  plain  </Logs>", "plain"},
        {"<Logs>\n  <a/>after</Logs>", "after"},
        {"<Logs>first<a/>second</Logs>", "first"},
        {"<Logs>a &amp; b</Logs>", "a & b"},
        {"<Logs><![CDATA[ raw <x> ]]></Logs>", "raw <x>"},
        {"<Logs>   </Logs>", ""},
        {"<Logs/>", ""},
        {"<Logs><a>inner</a></Logs>", ""},
    };
    for (const Case& c : cases) {
        const XmlNode root = XmlNode::parseString(c.xml, "Logs");
        ASSERT_FALSE(root.isEmpty()) << c.xml;
        EXPECT_EQ(root.getText(), QString::fromUtf8(c.text)) << c.xml;
    }
}

// Each refused input gives an empty node and a non-empty error.
TEST(XmlNodeTest, RefusesWhatIsNotAWholeFileOfTheRootAsked)
{
    const char* refused[] = {
        "",
        "not xml at all",
        "<Logs><Log><Time>2009-03-17</Time>", // truncated
        "<Logs><Log><Time>2009</Log></Logs>", // crossed tags
        "<Other><Log/></Other>",              // another root
        "<Logs></Logs><Logs></Logs>",         // two roots
        "<Logs>&undefined;</Logs>",
    };
    for (const char* xml : refused) {
        QString error;
        EXPECT_TRUE(XmlNode::parseString(xml, "Logs", &error).isEmpty()) << xml;
        EXPECT_FALSE(error.isEmpty()) << xml;
    }
    // A thousand nested elements are refused whether left open or properly closed.
    QString deep;
    for (int i = 0; i < 1000; ++i)
        deep += "<a>";
    EXPECT_TRUE(XmlNode::parseString("<Logs>" + deep, "Logs").isEmpty());
    deep = "<Logs>" + deep;
    for (int i = 0; i < 1000; ++i)
        deep += "</a>";
    EXPECT_TRUE(XmlNode::parseString(deep + "</Logs>", "Logs").isEmpty());
}

// The file declares ISO-8859-1 and its bytes are written raw, so reading it back tests that the
// declared encoding is honoured.
TEST(XmlNodeTest, OpensFilesAndReportsMissingOnes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("logs.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Logs><Log><Text>\xe9t\xe9</Text></Log></Logs>");
    file.close();

    const XmlNode root = XmlNode::openFileHelper(path, "Logs");
    ASSERT_FALSE(root.isEmpty());
    EXPECT_EQ(root.getChildNode("Log").getChildNode("Text").getText(), QString::fromUtf8("été"));

    QString error;
    EXPECT_TRUE(XmlNode::openFileHelper(folder.filePath("missing.xml"), "Logs", &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

// A child copied out of its root's scope still answers questions after the root is destroyed.
TEST(XmlNodeTest, NodesOutliveTheRootTheyCameFrom)
{
    XmlNode log;
    {
        const XmlNode root = XmlNode::parseString("<Logs><Log><Text>kept</Text></Log></Logs>", "Logs");
        log = root.getChildNode("Log");
    }
    EXPECT_EQ(log.getChildNode("Text").getText(), "kept");
}

} // namespace

#include "Core/Platform/GsmAlphabet.h"

#include <gtest/gtest.h>

TEST(GsmAlphabetTest, ReadsEachByteAsItsSeptetAndTheEscapeAsTheExtensionTable)
{
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {QByteArrayLiteral("user\x00host.es"), QStringLiteral("user@host.es")},
        {"\x02 \x11 \x01 \x03", QStringLiteral("$ _ £ ¥")},
        {"A\x7do \x7d\x5d\x7e\x05 \x60si? \x40ya!", QStringLiteral("Año ñÑüé ¿si? ¡ya!")},
        {"\x10\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1c\x1f", QStringLiteral("ΔΦΓΛΩΠΨΣΘΞÆÉ")},
        {"\x1b\x65 \x1b\x3c\x1b\x3e\x1b\x28\x1b\x29\x1b\x3d\x1b\x14\x1b\x2f\x1b\x40\x1b\x0a",
         QStringLiteral("€ []{}~^\\|\f")},
        // Lines stay lines.
        {"uno\r\nOK", QStringLiteral("uno\r\nOK")},
        // A septet the extension table does not hold reads as the default
        // alphabet's; an escape at the end stands for nothing.
        {"\x1b\x41\x1b", QStringLiteral("A")},
        {"", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(GsmAlphabet::Decode(c.bytes), c.text);
    }
}

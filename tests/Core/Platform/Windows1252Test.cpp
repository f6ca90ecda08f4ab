/*
 * Windows1252::Encode and Decode: Latin letters and the code page's own signs each take one byte.
 * Any other character, even one outside the BMP, becomes a single '?'.
 */
#include "Core/Platform/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252Test, EncodesLatinTextAndTheCodePagesOwnSigns)
{
    EXPECT_EQ(Windows1252::Encode(u"añadir ¡¿ Señal"),
              QByteArray("a\xf1"
                         "adir \xa1\xbf Se\xf1"
                         "al"));
    EXPECT_EQ(Windows1252::Encode(u"€ – “x” …"), QByteArray("\x80 \x96 \x93x\x94 \x85"));
}

TEST(Windows1252Test, WhatTheCodePageCannotHoldBecomesOneQuestionMark)
{
    EXPECT_EQ(Windows1252::Encode(u"a\u4e2db\U0001F600c"), QByteArray("a?b?c"));
}

TEST(Windows1252Test, DecodeIsTheInverseForEveryDefinedByte)
{
    QByteArray all;
    // Starts at 1 and skips five values, so the round trip is checked on 250 byte values.
    for (int b = 1; b < 256; ++b) {
        if (b != 0x81 && b != 0x8d && b != 0x8f && b != 0x90 && b != 0x9d)
            all.append(static_cast<char>(b));
    }
    EXPECT_EQ(Windows1252::Encode(Windows1252::Decode(all)), all);
    EXPECT_EQ(Windows1252::Decode("Se\xf1"
                                  "al \x80"),
              QString::fromUtf8("Señal €"));
}

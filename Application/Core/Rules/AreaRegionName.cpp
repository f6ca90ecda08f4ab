/*
 * Compares two names one character at a time, folding only A to Z to lower case.
 */
#include "Core/Rules/AreaRegionName.h"

namespace AreaRegionName {

namespace {

char16_t AsciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

} // namespace

bool Same(const QString& a, const QString& b)
{
    // Folding never changes length, so names of different lengths can never match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i].unicode()) != AsciiLower(b[i].unicode()))
            return false;
    return true;
}

} // namespace AreaRegionName

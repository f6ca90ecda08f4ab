/*
 * Decodes the stored hexadecimal text into the bin array once, when the text is set, so that
 * drawing reads integers afterwards; reading a bin checks its index first.
 */
#include "Core/Database/HistogramData.h"

namespace {

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

void CHistogramData::SetData(const QString& data)
{
    m_Data = data;
    for (int i = 0; i < kBinCount; ++i) {
        const qsizetype high = 2 * i;
        int value = 0;
        if (high + 1 < data.size()) {
            const int h = HexDigit(data.at(high));
            const int l = HexDigit(data.at(high + 1));
            // Characters 6 and 7 holding "1F" give bin 3 the value 1*16 + 15 = 31, so every bin
            // lies between 0 and 255.
            if (h >= 0 && l >= 0)
                value = h * 16 + l;
        }
        m_Bins[i] = value;
    }
}

int CHistogramData::GetBin(int index) const
{
    return index >= 0 && index < kBinCount ? m_Bins[index] : 0;
}

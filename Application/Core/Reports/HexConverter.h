#pragma once
// Hexadecimal text to an integer, as the repeaters write their values: an
// optional "0X" prefix, reading stops at the first character that is not a digit.

#include <QStringView>

class CHexConverter
{
public:
    virtual ~CHexConverter() = default;

    // 0 when no digit is read; digits beyond the eighth shift the first ones out.
    qint32 ToInt(QStringView text) const;
};

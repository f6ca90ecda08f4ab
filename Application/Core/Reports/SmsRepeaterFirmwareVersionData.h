#pragma once
// A repeater's firmware version as its reply to "GET VER" gives it.

#include "Core/Reports/ZeroDateTime.h"

#include <QDateTime>
#include <QString>

class CSmsRepeaterFirmwareVersionData
{
public:
    virtual ~CSmsRepeaterFirmwareVersionData() = default;
    CSmsRepeaterFirmwareVersionData() = default;
    CSmsRepeaterFirmwareVersionData(const CSmsRepeaterFirmwareVersionData&) = default;
    CSmsRepeaterFirmwareVersionData& operator=(const CSmsRepeaterFirmwareVersionData&) = default;

    QDateTime KSRFWVersionReadDate = ZeroDateTime(); // host time when the reply was parsed
    QString KSRSerial; // left empty by the parser; the database matches by number or serial
    QString KSRTel;    // the repeater's SMS number
    QString KSRFWVersion;
    QString NetworkTimeText; // "DD/MM/YY hh:mm:ss"

    bool operator==(const CSmsRepeaterFirmwareVersionData&) const = default;
};

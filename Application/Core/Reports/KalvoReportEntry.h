#pragma once
// One leak entry of a unit data report.

#include <QtGlobal>

struct CKalvoReportEntry
{
    // Bit 0: leak in this entry. Entry 0 only: bit 7 reporting locked, bit 4
    // logger connected, bits 0 and 1 feed the unit's changed-state flag.
    quint8 Flags = 0;
    quint16 Level = 0;    // 0-255, one byte on the wire
    quint16 Spread = 0;   // 0-255, one byte on the wire
    qint32 EntryTime = 0; // unit clock, seconds since 1970-01-01; 0 marks an empty entry

    bool operator==(const CKalvoReportEntry&) const = default;
};

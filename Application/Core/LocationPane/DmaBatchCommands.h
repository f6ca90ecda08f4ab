#pragma once
// The commands of a DMA item's popup that address every active unit the
// item lists under its show filter. They only store: each command waits in
// the outgoing-messages table for the unit's next report, in place of the
// copies that waited, even for a unit that reported a minute ago.

#include <QString>

class CTavrinDoc;
struct CoreServices;

class DmaBatchCommands
{
public:
    explicit DmaBatchCommands(CTavrinDoc& document);

    // "kcmd:synctime" for each unit.
    void SynchroniseTime(const QString& dma, int filter);
    // Asks for a start time, then gives each unit its own configuration
    // with a report time two minutes after the previous unit's. False when
    // the operator cancelled or the units could not be listed.
    bool BatchReportTime(const QString& dma, int filter);

    // Two minutes between two units' report times.
    static constexpr int kSlotSeconds = 120;

private:
    void LogError(const QString& routine, const QString& error, const QString& notes) const;
    const CoreServices& Services() const;

    CTavrinDoc& m_Document;
};

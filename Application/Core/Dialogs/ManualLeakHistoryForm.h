#pragma once
// What the manual leak-history dialog does: finds the day already stored for
// a chosen date, checks typed levels and spreads, and behind the higher
// access code adds or overwrites one day of a logger's history and recounts
// its leak state.

#include "Core/Reports/NoctalReportEntry.h"

#include <QDate>
#include <QString>

class CTavrinDoc;

class ManualLeakHistoryForm
{
public:
    enum class Outcome {
        Done,     // stored, refused or failed: the dialog stays open for another day
        TryAgain, // a wrong code; the operator types another
        Close,    // a wrong code; the operator gave up
    };

    explicit ManualLeakHistoryForm(CTavrinDoc& document);

    // The logger's serial alphabet (its first eight characters are its
    // serial) and its area/region.
    void SetSerial(const QString& serialAlphabet);
    void SetText(const QString& areaRegion) { m_Entry.Database = areaRegion; }
    QString GetSerialAlphabet() const { return m_Entry.SerialAlphabet; }
    QString GetAreaRegion() const { return m_Entry.Database; }

    // Looks for a stored day on the date: its level and spread as the text
    // to show, empty when there is none.
    QString CheckDay(const QDate& date);
    bool IsDayStored() const { return m_DayStored; }
    // The text of the last look, also after an entry.
    QString GetDayText() const { return m_DayText; }

    // A typed level or spread: false (and a notice) when it is outside 0-99;
    // a text that is no number counts as 0.
    bool CheckLevel(const QString& typed);
    bool CheckSpread(const QString& typed);

    Outcome Confirm(const QString& code, int level, int spread, bool overwrite);

private:
    void Recount();

    CTavrinDoc& m_Document;
    CNoctalReportEntry m_Entry;
    QDate m_Date;
    bool m_DayStored = false;
    QString m_DayText;
};

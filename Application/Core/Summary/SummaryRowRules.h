#pragma once
// Small rules the summary lists share: how a search reads a number from a
// cell, how a sort key is padded, and which leak picture a row shows.

#include <QString>

namespace SummaryRowRules {

// The pictures of a leak column: by the stored status (setting 15) in leak
// or not, by level and spread (any other setting) in leak or not.
enum LeakImage { StoredLeak, StoredNoLeak, MeasuredLeak, MeasuredNoLeak };

inline LeakImage ImageOf(bool defaultSetting, bool inLeak)
{
    if (defaultSetting)
        return inLeak ? StoredLeak : StoredNoLeak;
    return inLeak ? MeasuredLeak : MeasuredNoLeak;
}

// The number a text starts with, as C's atoi reads it: 0 when there is none.
int LeadingNumber(const QString& text);

// "0" put in front until the text is width characters long.
QString ZeroPadded(const QString& text, int width);

// The sort key of a pipe-sensitivity name: its text up to and including the
// first "%", with "0" put in front unless that is four characters long, so
// "90% A medida" sorts as "090%" and "Normal 100%" as "0Normal 100%".
QString SensitivitySortKey(const QString& name);

// A radio-signal cell such as "71%" as a number; false for an empty cell.
bool ReadPercent(const QString& cell, int& percent);

} // namespace SummaryRowRules

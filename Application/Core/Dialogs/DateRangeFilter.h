#pragma once
// The date-range filter dialog's logic: the dates its two pickers start from
// and what its OK sets.

#include <QDate>
#include <QString>

class ListFilter;

class DateRangeFilter
{
public:
    explicit DateRangeFilter(ListFilter& filter);

    // The pickers' display form for the operator's date-format index
    // (0 day first, 1 month first, 2 year first).
    static QString PickerFormat(int dateFormatIndex);

    // The range last chosen, else today; the end starts where the start did
    // when no end is kept.
    QDate InitialStart(const QDate& today) const;
    QDate InitialEnd(const QDate& start) const;

    // OK: the range is on and written at once.
    void Accept(const QDate& start, const QDate& end);

private:
    ListFilter& m_Filter;
};

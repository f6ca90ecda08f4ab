/*
 * Seeds the date-range dialog's pickers from the range kept as query text in ListFilter, and
 * writes the chosen range back through SetDateRange.
 */
#include "Core/Dialogs/DateRangeFilter.h"

#include "Core/Shell/ListFilter.h"

DateRangeFilter::DateRangeFilter(ListFilter& filter)
    : m_Filter(filter)
{
}

QString DateRangeFilter::PickerFormat(int dateFormatIndex)
{
    switch (dateFormatIndex) {
    case 0:
        return QStringLiteral("dd'/'MM'/'yy");
    case 1:
        return QStringLiteral("MM'/'dd'/'yy");
    default:
        // Any index other than 0 or 1 falls back to year first.
        return QStringLiteral("yyyy'/'MM'/'dd");
    }
}

QDate DateRangeFilter::InitialStart(const QDate& today) const
{
    if (m_Filter.m_FilterDateStartQuery.isEmpty())
        return today;
    // An unreadable kept date falls back the same way as an empty one.
    const QDate kept = ListFilter::ReadQueryDate(m_Filter.m_FilterDateStartQuery);
    return kept.isValid() ? kept : today;
}

QDate DateRangeFilter::InitialEnd(const QDate& start) const
{
    // With no kept end, the end equals the start, giving a one-day range.
    if (m_Filter.m_FilterDateEndQuery.isEmpty())
        return start;
    const QDate kept = ListFilter::ReadQueryDate(m_Filter.m_FilterDateEndQuery);
    return kept.isValid() ? kept : start;
}

void DateRangeFilter::Accept(const QDate& start, const QDate& end)
{
    m_Filter.SetDateRange(start, end);
}

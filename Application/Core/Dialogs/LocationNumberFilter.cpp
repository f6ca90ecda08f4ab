/*
 * Offers the location numbers the document reads as the filter's choices, selects the one the
 * ListFilter already uses, and passes the operator's choice back to that ListFilter.
 */
#include "Core/Dialogs/LocationNumberFilter.h"

#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/ListFilter.h"

LocationNumberFilter::LocationNumberFilter(ListFilter& filter, CTavrinDoc* doc)
    : m_Filter(filter)
    , m_pDoc(doc)
{
}

QStringList LocationNumberFilter::Choices() const
{
    QStringList choices;
    std::unique_ptr<Recordset> numbers;
    if (!m_pDoc || !m_pDoc->GetLocationNumbers(numbers) || !numbers)
        return choices;
    for (const QString& number : numbers->ColumnTexts(0)) {
        // The comparison with "location" is exact and case-sensitive, and a repeat of an earlier
        // number is dropped, so the order of first appearance is kept.
        if (number != QLatin1String("location") && !choices.contains(number, Qt::CaseSensitive))
            choices.append(number);
    }
    return choices;
}

int LocationNumberFilter::InitialIndex(const QStringList& choices) const
{
    const qsizetype found = choices.indexOf(m_Filter.m_FilterLocationNumber);
    return found < 0 ? 0 : static_cast<int>(found);
}

void LocationNumberFilter::Accept(const QString& number)
{
    m_Filter.SetLocationNumber(number);
}

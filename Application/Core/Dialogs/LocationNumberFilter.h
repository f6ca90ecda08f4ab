#pragma once
// The location-number filter dialog's logic: the numbers it offers and what
// its OK sets.

#include <QString>
#include <QStringList>

class CTavrinDoc;
class ListFilter;

class LocationNumberFilter
{
public:
    // doc may be null: then nothing is offered.
    LocationNumberFilter(ListFilter& filter, CTavrinDoc* doc);

    // The loggers' location numbers, each once, in the database's order,
    // without the column-heading text "location" that imports leave behind;
    // empty when they cannot be read.
    QStringList Choices() const;
    // The entry to select at opening: the number filtered by, else the first.
    int InitialIndex(const QStringList& choices) const;

    // OK: whatever the operator picked or typed, even an empty text.
    void Accept(const QString& number);

private:
    ListFilter& m_Filter;
    CTavrinDoc* m_pDoc;
};

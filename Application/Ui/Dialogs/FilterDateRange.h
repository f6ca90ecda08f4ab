#pragma once
// Dialog 244, "Filtrar por Rango de Fechas": two date pickers in the
// operator's date form. The end picker opens once a start is chosen and
// cannot go before it; OK switches the date-range filter on.

#include "Core/Dialogs/DateRangeFilter.h"

#include <QDialog>

class ListFilter;
class QDateEdit;

class CFilterDateRange : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IDC_START = 1099, IDC_END = 1100 };

    CFilterDateRange(ListFilter& filter, int dateFormatIndex, const QDate& today, QWidget* parent = nullptr);
    ~CFilterDateRange() override;

    QDateEdit* GetStartPicker() const { return m_Start; }
    QDateEdit* GetEndPicker() const { return m_End; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The start's calendar closed or its date was typed: the end follows.
    void OnStartChosen();
    void OnOK();

    DateRangeFilter m_Logic;
    QDateEdit* m_Start = nullptr;
    QDateEdit* m_End = nullptr;
};

#pragma once
// The filters-information dialog's logic: a check box per filter that shows
// it and switches it at once, running the other filter dialogs where a
// filter needs a value, and five read-only texts with the values filtered
// by. Every change is written at once and the logger lists are refreshed;
// the opener brings the menu's check marks in step afterwards.

#include "Core/Shell/CoreServices.h"

#include <QString>
#include <array>
#include <atomic>

class CTavrinDoc;
class ListFilter;

class FiltersInformation
{
public:
    // The check boxes, by the dialog's control numbers.
    enum Box {
        DateRange = 1120,
        LocationNumber = 1121,
        LeakOnly = 1122,
        NoLeakOnly = 1123,
        RepeaterSim = 1124,
        ActiveOnly = 1125,
        InactiveOnly = 1126,
        RepeaterSerial = 1127,
    };
    static constexpr int kFirstBox = DateRange;
    static constexpr int kBoxCount = 8;

    // filter: the list filter the boxes show and switch; dateFormatIndex:
    // the operator's date form as the date dialog is to show it when it
    // runs; doc (may be null) is the document whose logger lists are refreshed.
    FiltersInformation(ListFilter& filter, const CoreServices& services, const std::atomic<int>& dateFormatIndex,
                       CTavrinDoc* doc);

    bool IsChecked(Box box) const { return m_Checked[box - kFirstBox]; }

    // The read-only texts: the dates in the operator's form, the location
    // number, the repeater's SIM and serial numbers.
    QString m_StartDate;
    QString m_EndDate;
    QString m_LocationNumber;
    QString m_RepeaterSim;
    QString m_RepeaterSerial;

    // The operator set or cleared a box.
    void Click(Box box, bool checked);

private:
    void SetChecked(Box box, bool checked) { m_Checked[box - kFirstBox] = checked; }
    void Refresh();
    // Runs a filter dialog through the operator's door.
    void RunFilterDialog(const QString& name);
    void RepeaterDialogRan();
    void ShowDates();

    ListFilter& m_Filter;
    const CoreServices m_Services;
    const std::atomic<int>& m_DateFormatIndex;
    CTavrinDoc* m_pDoc;
    std::array<bool, kBoxCount> m_Checked{};
};

/*
 * Mirrors a ListFilter in eight check boxes and five texts, and switches the filter when a box is
 * clicked. The constructor reads the flags once. Click then writes the filter, runs a value dialog
 * where one is needed, reads back what that dialog left in the filter, and refreshes the
 * document's logger lists. Box states sit in an array indexed from DateRange: 1120 is slot 0 and
 * RepeaterSerial, 1127, is slot 7.
 */
#include "Core/Dialogs/FiltersInformation.h"

#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/ListFilter.h"
#include "Core/Shell/UserInterface.h"

FiltersInformation::FiltersInformation(ListFilter& filter, const CoreServices& services,
                                       const std::atomic<int>& dateFormatIndex, CTavrinDoc* doc)
    : m_Filter(filter)
    , m_Services(services)
    , m_DateFormatIndex(dateFormatIndex)
    , m_pDoc(doc)
{
    SetChecked(DateRange, filter.m_bFilterDate != 0);
    SetChecked(LocationNumber, filter.m_bFilterLocationNumber != 0);
    SetChecked(LeakOnly, filter.m_bFilterLeakOnly != 0);
    // In each of the three pairs at most one box shows on: when both flags are set, the first of
    // the pair wins.
    SetChecked(NoLeakOnly, !filter.m_bFilterLeakOnly && filter.m_bFilterNoLeakOnly);
    SetChecked(RepeaterSim, filter.m_bFilterSendraSim != 0);
    SetChecked(RepeaterSerial, !filter.m_bFilterSendraSim && filter.m_bFilterSendraSerial);
    SetChecked(ActiveOnly, filter.m_bFilterActiveOnly != 0);
    SetChecked(InactiveOnly, !filter.m_bFilterActiveOnly && filter.m_bFilterInactiveOnly);

    // Value texts are filled only for filters that are on; the others stay empty.
    if (filter.m_bFilterDate)
        ShowDates();
    if (filter.m_bFilterLocationNumber)
        m_LocationNumber = filter.m_FilterLocationNumber;
    if (filter.m_bFilterSendraSim)
        m_RepeaterSim = filter.m_FilterSendraSim;
    if (filter.m_bFilterSendraSerial)
        m_RepeaterSerial = filter.m_FilterSendraSerial;
}

void FiltersInformation::Refresh()
{
    // A null document skips the refresh; the filter itself has already been changed by then.
    if (m_pDoc)
        m_pDoc->UpdateNoctalListViews();
}

void FiltersInformation::RunFilterDialog(const QString& name)
{
    // The date format index is loaded at each run, so the dialog gets its current value rather
    // than the one at construction.
    m_Services.userInterface.RunDialog({name, {{DialogInput::DateFormatIndex, m_DateFormatIndex.load()}}});
}

void FiltersInformation::ShowDates()
{
    m_StartDate = m_Services.state.FormatDate(m_Filter.m_FilterDateStart);
    m_EndDate = m_Services.state.FormatDate(m_Filter.m_FilterDateEnd);
}

void FiltersInformation::Click(Box box, bool checked)
{
    SetChecked(box, checked);
    ListFilter& filter = m_Filter;
    switch (box) {
    case DateRange:
        if (checked) {
            // The dialog works on the same filter. Whether it left the date filter on decides the
            // box; when it did not, the box goes back off and nothing is refreshed.
            RunFilterDialog(DialogName::FilterDateRange);
            if (!filter.m_bFilterDate) {
                SetChecked(DateRange, false);
                return;
            }
            ShowDates();
        } else {
            filter.ClearDateRange();
            m_StartDate.clear();
            m_EndDate.clear();
        }
        Refresh();
        return;
    case LocationNumber:
        if (checked) {
            RunFilterDialog(DialogName::FilterLocationNumber);
            if (!filter.m_bFilterLocationNumber) {
                SetChecked(LocationNumber, false);
                return;
            }
            m_LocationNumber = filter.m_FilterLocationNumber;
        } else {
            filter.SwitchOffLocationNumber();
            m_LocationNumber.clear();
        }
        Refresh();
        return;
    case LeakOnly:
    case NoLeakOnly:
    case ActiveOnly:
    case InactiveOnly: {
        // A box checked takes its partner's place; unchecked, it only goes off.
        using Toggle = void (ListFilter::*)(bool);
        // The member to call and the partner box are picked from the same four cases, so a new box
        // has to be added to both chains.
        const Toggle toggle = box == LeakOnly ? &ListFilter::ToggleLeakOnly
            : box == NoLeakOnly               ? &ListFilter::ToggleNoLeakOnly
            : box == ActiveOnly               ? &ListFilter::ToggleActiveOnly
                                              : &ListFilter::ToggleInactiveOnly;
        const Box partner = box == LeakOnly ? NoLeakOnly
            : box == NoLeakOnly             ? LeakOnly
            : box == ActiveOnly             ? InactiveOnly
                                            : ActiveOnly;
        (filter.*toggle)(!checked);
        // The toggle is handed the opposite of the new state; only a box turned on clears its
        // partner's box.
        if (checked)
            SetChecked(partner, false);
        Refresh();
        return;
    }
    case RepeaterSim:
    case RepeaterSerial:
        if (checked) {
            // SIM and serial share one dialog. Either box opens it, and RepeaterDialogRan then
            // sets both boxes from what it left, so the clicked box may end up unchecked.
            RunFilterDialog(DialogName::FilterSendraSmsNumber);
            RepeaterDialogRan();
            return;
        }
        if (box == RepeaterSim) {
            filter.SwitchOffRepeaterSim();
            m_RepeaterSim.clear();
        } else {
            filter.SwitchOffRepeaterSerial();
            m_RepeaterSerial.clear();
        }
        Refresh();
        return;
    }
}

// The repeater dialog leaves one of its two filters on, or neither; the
// boxes and texts follow whichever it is.
void FiltersInformation::RepeaterDialogRan()
{
    const ListFilter& filter = m_Filter;
    const bool sim = filter.m_bFilterSendraSim != 0;
    const bool serial = filter.m_bFilterSendraSerial != 0;
    SetChecked(RepeaterSim, sim);
    SetChecked(RepeaterSerial, serial);
    m_RepeaterSim = sim ? filter.m_FilterSendraSim : QString();
    m_RepeaterSerial = filter.m_FilterSendraSerial;
    // The lists are refreshed only when a repeater filter is on after the dialog; when neither is,
    // they stay as they were.
    if (sim || serial)
        Refresh();
}

/*
 * Prepares the repeater filter dialog. The constructor loads the repeater SMS and serial numbers
 * once and picks the starting option from the list filter's flags. On OK, Accept switches one
 * repeater filter on. The option set by ChooseSimOption or ChooseSerialOption decides what Accept
 * does; with Option::None it changes nothing.
 */
#include "Core/Dialogs/RepeaterNumberFilter.h"

#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/ListFilter.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"

RepeaterNumberFilter::RepeaterNumberFilter(ListFilter& filter, const CoreServices& services, CTavrinDoc* doc)
    : m_Filter(filter)
    , m_Services(services)
    , m_pDoc(doc)
{
    std::unique_ptr<Recordset> repeaters;
    // Column 0 is the SMS number and column 1 the serial; a failed read leaves both lists empty.
    if (m_pDoc && m_pDoc->GetRepeaterTelAndSerialList(repeaters) && repeaters) {
        for (repeaters->MoveFirst(); !repeaters->IsEOF(); repeaters->MoveNext()) {
            m_Sims.append(repeaters->Text(0));
            const QString serial = repeaters->Text(1);
            if (!serial.isEmpty())
                m_Serials.append(serial);
        }
    }

    // When both filters are on, the SIM option wins.
    if (m_Filter.m_bFilterSendraSim) {
        m_Option = Option::Sim;
        m_bSimListEnabled = true;
    } else if (m_Filter.m_bFilterSendraSerial) {
        m_Option = Option::Serial;
        m_bSerialListEnabled = true;
    }
}

int RepeaterNumberFilter::InitialSimIndex() const
{
    // indexOf gives -1 for a number that is not in the list, or when no filter is set; that
    // becomes 0, the first entry.
    return static_cast<int>(std::max<qsizetype>(0, m_Sims.indexOf(m_Filter.m_FilterSendraSim)));
}

int RepeaterNumberFilter::InitialSerialIndex() const
{
    return static_cast<int>(std::max<qsizetype>(0, m_Serials.indexOf(m_Filter.m_FilterSendraSerial)));
}

void RepeaterNumberFilter::ChooseSimOption()
{
    ListFilter& filter = m_Filter;
    // The other filter goes off before the option changes, so this choice does not leave the two
    // filters on together.
    if (filter.m_bFilterSendraSerial)
        filter.SwitchOffRepeaterSerial();
    m_bSerialListEnabled = false;
    m_bSimListEnabled = true;
    m_Option = Option::Sim;
}

void RepeaterNumberFilter::ChooseSerialOption()
{
    ListFilter& filter = m_Filter;
    if (filter.m_bFilterSendraSim)
        filter.SwitchOffRepeaterSim();
    m_bSimListEnabled = false;
    m_bSerialListEnabled = true;
    m_Option = Option::Serial;
}

void RepeaterNumberFilter::Accept(const QString& simText, const QString& serialText)
{
    ListFilter& filter = m_Filter;
    if (m_Option == Option::Sim) {
        filter.SetRepeaterSim(simText);
        return;
    }
    if (m_Option != Option::Serial)
        return;
    QString sim;
    // A null document or a failed lookup leaves sim empty, and the serial is refused below.
    if (m_pDoc && !m_pDoc->GetRepeaterTelBySerial(serialText, sim))
        sim.clear();
    if (sim.isEmpty()) {
        m_Services.userInterface.ShowTimedNotice(StringTable::Text(IDS_FILTER_SERIAL_STOPPED), 5,
                                                 UserInterface::Icon::Warning);
        // Filtering stops: a serial filter kept from before goes off too.
        if (filter.m_bFilterSendraSerial)
            filter.SwitchOffRepeaterSerial();
        return;
    }
    // The filter keeps both the serial and the SIM number found for it.
    filter.SetRepeaterSerial(serialText, sim);
}

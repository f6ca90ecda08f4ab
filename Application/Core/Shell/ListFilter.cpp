#include "Core/Shell/ListFilter.h"

#include "Core/Shell/RegistrySettings.h"

ListFilter::ListFilter(CRegistrySettings& settings)
    : m_Settings(settings)
{
}

void ListFilter::LoadFromSettings()
{
    m_bFilterDate = m_Settings.GetFilterDateStatusFlag();
    if (m_bFilterDate) {
        m_FilterDateStart = m_Settings.GetFilterDateStartString();
        m_FilterDateEnd = m_Settings.GetFilterDateEndString();
        m_FilterDateStartQuery = m_Settings.GetFilterDateStartQueryString();
        m_FilterDateEndQuery = m_Settings.GetFilterDateEndtQueryString();
    }
    m_bFilterLeakOnly = m_Settings.GetFilterLeakOnlyStatusFlag();
    m_bFilterNoLeakOnly = m_Settings.GetFilterNoLeakOnlyStatusFlag();
    m_bFilterLocationNumber = m_Settings.GetFilterLocationNumberStatusFlag();
    if (m_bFilterLocationNumber)
        m_FilterLocationNumber = m_Settings.GetFilterLocationNumberString();
    m_bFilterSendraSim = m_Settings.GetFilterSendraSMSSIMStatusFlag();
    if (m_bFilterSendraSim)
        m_FilterSendraSim = m_Settings.GetFilterSendraSMSSIMString();
    m_bFilterSendraSerial = m_Settings.GetFilterSendraSMSSerialStatusFlag();
    if (m_bFilterSendraSerial) {
        // The serial filter lists by the SIM number looked up from the serial.
        m_FilterSendraSerial = m_Settings.GetFilterSendraSMSSerialString();
        m_FilterSendraSim = m_Settings.GetFilterSendraSMSSIMString();
    }
    m_bFilterActiveOnly = m_Settings.GetFilterByActiveLoggerStatusFlag();
    m_bFilterInactiveOnly = m_Settings.GetFilterByInActiveLoggerStatusFlag();
}

bool ListFilter::IsAnyOn() const
{
    return m_bFilterDate || m_bFilterLeakOnly || m_bFilterNoLeakOnly || m_bFilterLocationNumber || m_bFilterSendraSim
        || m_bFilterSendraSerial || m_bFilterActiveOnly || m_bFilterInactiveOnly;
}

void ListFilter::TogglePair(bool checked, int& flag, FlagWriter write, int& otherFlag, FlagWriter writeOther)
{
    if (checked) {
        flag = 0;
        (m_Settings.*write)(0);
        return;
    }
    flag = 1;
    (m_Settings.*write)(1);
    otherFlag = 0;
    (m_Settings.*writeOther)(0);
}

void ListFilter::ToggleLeakOnly(bool checked)
{
    TogglePair(checked, m_bFilterLeakOnly, &CRegistrySettings::SetFilterLeakOnlyStatusFlag, m_bFilterNoLeakOnly,
               &CRegistrySettings::SetFilterNoLeakOnlyStatusFlag);
}

void ListFilter::ToggleNoLeakOnly(bool checked)
{
    TogglePair(checked, m_bFilterNoLeakOnly, &CRegistrySettings::SetFilterNoLeakOnlyStatusFlag, m_bFilterLeakOnly,
               &CRegistrySettings::SetFilterLeakOnlyStatusFlag);
}

void ListFilter::ToggleActiveOnly(bool checked)
{
    TogglePair(checked, m_bFilterActiveOnly, &CRegistrySettings::SetFilterByActiveLoggerStatusFlag,
               m_bFilterInactiveOnly, &CRegistrySettings::SetFilterByInActiveLoggerStatusFlag);
}

void ListFilter::ToggleInactiveOnly(bool checked)
{
    TogglePair(checked, m_bFilterInactiveOnly, &CRegistrySettings::SetFilterByInActiveLoggerStatusFlag,
               m_bFilterActiveOnly, &CRegistrySettings::SetFilterByActiveLoggerStatusFlag);
}

void ListFilter::SwitchOffDateRange()
{
    m_bFilterDate = 0;
    m_Settings.SetFilterDateStatusFlag(0);
    m_FilterDateStart.clear();
    m_FilterDateEnd.clear();
    m_FilterDateStartQuery.clear();
    m_FilterDateEndQuery.clear();
}

void ListFilter::SwitchOffLocationNumber()
{
    m_bFilterLocationNumber = 0;
    m_FilterLocationNumber.clear();
    m_Settings.SetFilterLocationNumberStatusFlag(0);
    m_Settings.SetFilterLocationNumberString(QString());
}

void ListFilter::SwitchOffRepeaterNumber()
{
    if (m_bFilterSendraSim) {
        m_bFilterSendraSim = 0;
        m_FilterSendraSim.clear();
        m_Settings.SetFilterSendraSMSSIMStatusFlag(0);
        m_Settings.SetFilterSendraSMSSIMString(QString());
    } else if (m_bFilterSendraSerial) {
        m_bFilterSendraSerial = 0;
        m_FilterSendraSerial.clear();
        m_FilterSendraSim.clear();
        m_Settings.SetFilterSendraSMSSerialStatusFlag(0);
        m_Settings.SetFilterSendraSMSSerialString(QString());
        m_Settings.SetFilterSendraSMSSIMString(QString());
    }
}

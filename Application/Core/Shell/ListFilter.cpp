/*
 * Keeps the list filters in public members and writes every change to the registry settings at
 * once, so the next start-up's LoadFromSettings sees the same state. The leak/no-leak and
 * active/inactive toggles go through TogglePair, so switching one of a pair on switches its
 * partner off. Date ranges are held twice, as shown text and as query text, both built by the
 * static helpers at the end. ReadQueryDate turns the query form back into a date.
 */
#include "Core/Shell/ListFilter.h"

#include "Core/Shell/RegistrySettings.h"

ListFilter::ListFilter(CRegistrySettings& settings)
    : m_Settings(settings)
{
}

void ListFilter::LoadFromSettings()
{
    // When a flag is off, its texts are not read and keep whatever the members already held, which
    // is empty on a fresh object.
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
        // This is read even when the SIM flag is off, and it overwrites any SIM text loaded just
        // above.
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
    // A checked item is on now, so choosing it only switches it off and leaves the partner as it
    // was. Example: ToggleLeakOnly(false) sets leak-only to 1 and no-leak-only to 0, in the
    // members and the settings alike.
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
    // The settings keep the four date texts; only the members are emptied here, and ClearDateRange
    // empties the settings as well.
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
    // Only one filter goes off per call: the SIM filter when both flags are set.
    if (m_bFilterSendraSim)
        SwitchOffRepeaterSim();
    else if (m_bFilterSendraSerial)
        SwitchOffRepeaterSerial();
}

void ListFilter::SwitchOffRepeaterSim()
{
    m_bFilterSendraSim = 0;
    m_FilterSendraSim.clear();
    m_Settings.SetFilterSendraSMSSIMStatusFlag(0);
    m_Settings.SetFilterSendraSMSSIMString(QString());
}

void ListFilter::SwitchOffRepeaterSerial()
{
    m_bFilterSendraSerial = 0;
    m_FilterSendraSerial.clear();
    // The SIM number looked up for the serial goes too, in the members and the settings, since the
    // list follows that number.
    m_FilterSendraSim.clear();
    m_Settings.SetFilterSendraSMSSerialStatusFlag(0);
    m_Settings.SetFilterSendraSMSSerialString(QString());
    m_Settings.SetFilterSendraSMSSIMString(QString());
}

void ListFilter::ClearDateRange()
{
    SwitchOffDateRange();
    m_Settings.SetFilterDate(QString(), QString(), QString(), QString());
}

void ListFilter::SetDateRange(const QDate& start, const QDate& end)
{
    m_FilterDateStart = ShownDateText(start);
    m_FilterDateEnd = ShownDateText(end);
    m_FilterDateStartQuery = QueryDateText(start);
    m_FilterDateEndQuery = QueryDateText(end);
    // All four texts are written to the settings before the flag is set to 1.
    m_Settings.SetFilterDate(m_FilterDateStart, m_FilterDateEnd, m_FilterDateStartQuery, m_FilterDateEndQuery);
    m_bFilterDate = 1;
    m_Settings.SetFilterDateStatusFlag(1);
}

void ListFilter::SetLocationNumber(const QString& number)
{
    m_bFilterLocationNumber = 1;
    m_FilterLocationNumber = number;
    m_Settings.SetFilterLocationNumberStatusFlag(1);
    m_Settings.SetFilterLocationNumberString(number);
}

void ListFilter::SetRepeaterSim(const QString& sim)
{
    m_bFilterSendraSim = 1;
    m_FilterSendraSim = sim;
    m_Settings.SetFilterSendraSMSSIMStatusFlag(1);
    m_Settings.SetFilterSendraSMSSIMString(sim);
}

void ListFilter::SetRepeaterSerial(const QString& serial, const QString& sim)
{
    m_bFilterSendraSerial = 1;
    m_FilterSendraSerial = serial;
    m_FilterSendraSim = sim;
    m_Settings.SetFilterSendraSMSSerialStatusFlag(1);
    m_Settings.SetFilterSendraSMSSerialString(serial);
    m_Settings.SetFilterSendraSMSSIMString(sim);
}

QString ListFilter::ShownDateText(const QDate& date)
{
    // Month and day are padded to two digits and the year is cut to its last two, also padded:
    // month 3 and day 5 give "03/05/", and a year ending in 7 adds "07".
    return QStringLiteral("%1/%2/%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year() % 100, 2, 10, QLatin1Char('0'));
}

QString ListFilter::QueryDateText(const QDate& date)
{
    // The full year comes first, then month and day without padding, so month 3 and day 5 end the
    // text with "/3/5".
    return QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QDate ListFilter::ReadQueryDate(const QString& text)
{
    const qsizetype first = text.indexOf(QLatin1Char('/'));
    const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char('/'), first + 1);
    // Text with fewer than two slashes gives an invalid date.
    if (second < 0)
        return {};
    // Each part is trimmed and read as a number. A part that is not a number reads as 0, which
    // QDate takes as invalid, so anything after the second slash must be a plain number too.
    return QDate(text.left(first).trimmed().toInt(), text.mid(first + 1, second - first - 1).trimmed().toInt(),
                 text.mid(second + 1).trimmed().toInt());
}

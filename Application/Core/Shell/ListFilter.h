#pragma once
// The list filters the operator sets from View > Filters: a date range, a
// location number, a repeater's SIM or serial, leak or no-leak entries only,
// active or inactive loggers only. The database lists and the panes read the
// members; the menu commands change them only through the rules below, which
// write each change to the settings at once.

#include <QDate>
#include <QString>

class CRegistrySettings;

class ListFilter
{
public:
    explicit ListFilter(CRegistrySettings& settings);
    ListFilter(const ListFilter&) = delete;
    ListFilter& operator=(const ListFilter&) = delete;

    // Start-up: the filters as the last run left them. A date range, a
    // location number or a repeater number is taken only when its flag is set.
    void LoadFromSettings();

    // True while any filter is on; the toolbar's filters button follows it.
    bool IsAnyOn() const;
    // Both repeater filters list by the repeater's SIM number.
    bool IsRepeaterOn() const { return m_bFilterSendraSim != 0 || m_bFilterSendraSerial != 0; }

    // The four toggles of the menu, in two pairs that exclude each other
    // (leak / no leak, active / inactive). checked is the item's check mark
    // when it was chosen: a checked filter goes off; otherwise it comes on
    // and the other of its pair goes off.
    void ToggleLeakOnly(bool checked);
    void ToggleNoLeakOnly(bool checked);
    void ToggleActiveOnly(bool checked);
    void ToggleInactiveOnly(bool checked);

    // Switching off the filters that a dialog switches on. The date range
    // empties its texts here only; the stored texts stay for the dialog.
    void SwitchOffDateRange();
    void SwitchOffLocationNumber();
    // The SIM filter when it is on, otherwise the serial filter, which also
    // forgets the SIM number it looked up.
    void SwitchOffRepeaterNumber();
    void SwitchOffRepeaterSim();
    void SwitchOffRepeaterSerial();
    // The filters-information dialog's switch-off of the date range, which
    // also forgets the stored dates.
    void ClearDateRange();

    // What the filter dialogs switch on; each is written at once. The date
    // range is kept as shown ("MM/DD/YY") and as the queries take it
    // ("year/month/day", without leading zeros); its last day counts whole.
    void SetDateRange(const QDate& start, const QDate& end);
    void SetLocationNumber(const QString& number);
    void SetRepeaterSim(const QString& sim);
    // A serial filter lists by the SIM number of that repeater.
    void SetRepeaterSerial(const QString& serial, const QString& sim);

    static QString ShownDateText(const QDate& date);
    static QString QueryDateText(const QDate& date);
    // A "year/month/day" text back into a date; invalid when it is none.
    static QDate ReadQueryDate(const QString& text);

    // Dates as the queries take them ("year/month/day") and as shown.
    QString m_FilterDateStartQuery;
    QString m_FilterDateEndQuery;
    QString m_FilterLocationNumber;
    QString m_FilterSendraSim;
    QString m_FilterSendraSerial;
    int m_bFilterInactiveOnly = 0;
    int m_bFilterActiveOnly = 0;
    int m_bFilterSendraSim = 0;
    int m_bFilterSendraSerial = 0;
    int m_bFilterLocationNumber = 0;
    int m_bFilterNoLeakOnly = 0;
    int m_bFilterLeakOnly = 0;
    int m_bFilterDate = 0;
    QString m_FilterDateEnd;
    QString m_FilterDateStart;

private:
    using FlagWriter = bool (CRegistrySettings::*)(int);
    void TogglePair(bool checked, int& flag, FlagWriter write, int& otherFlag, FlagWriter writeOther);

    CRegistrySettings& m_Settings;
};

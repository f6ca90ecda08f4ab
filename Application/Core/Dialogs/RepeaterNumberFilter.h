#pragma once
// The repeater filter dialog's logic: the SIM and serial numbers it offers,
// its two options, and what its OK sets. A serial filter lists by the SIM
// number of that repeater, looked up when the operator confirms.

#include "Core/Shell/CoreServices.h"

#include <QString>
#include <QStringList>

class CTavrinDoc;
class ListFilter;

class RepeaterNumberFilter
{
public:
    enum class Option { None, Sim, Serial };

    // filter: the list filter the dialog sets; doc may be null: then
    // nothing is offered and no serial can be used.
    RepeaterNumberFilter(ListFilter& filter, const CoreServices& services, CTavrinDoc* doc);

    // The stored repeater configurations' SMS numbers (each row's, an empty
    // one included) and their serial numbers (empty ones left out).
    QStringList m_Sims;
    QStringList m_Serials;
    // The entries to select at opening: the filtered one, else the first.
    int InitialSimIndex() const;
    int InitialSerialIndex() const;

    // At opening the option of the filter that is on is taken, without a
    // radio button showing it; the list of the other option is disabled.
    Option GetOption() const { return m_Option; }
    bool IsSimListEnabled() const { return m_bSimListEnabled; }
    bool IsSerialListEnabled() const { return m_bSerialListEnabled; }

    // The radio buttons: choosing one option switches the other's filter
    // off at once (written), whatever the dialog's end.
    void ChooseSimOption();
    void ChooseSerialOption();

    // OK with the chosen option; the texts are the two lists' texts. A
    // serial without an SMS number is refused with a notice and nothing is
    // switched on.
    void Accept(const QString& simText, const QString& serialText);

private:
    ListFilter& m_Filter;
    const CoreServices m_Services;
    CTavrinDoc* m_pDoc;
    Option m_Option = Option::None;
    bool m_bSimListEnabled = false;
    bool m_bSerialListEnabled = false;
};

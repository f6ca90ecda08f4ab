#pragma once
// What the pages of one summary sheet share: the logger whose history they
// show, the last search of an administration list, the registered and new
// loggers as the last count split them, and the status page's requests for a
// list. The sheet owns it, so each sheet starts with it empty.

#include <QString>
#include <QStringList>

struct SummaryState
{
    QString m_SummarySelectedSerial;
    // The searched field's text, the value, eight cells per row found and,
    // last, the place of the page that searched.
    QStringList m_SummarySearchResults;
    QStringList m_RegisteredSerials;
    QStringList m_NewSerials;
    bool m_SummaryOpenLeakList = false;
    bool m_SummaryOpenNewList = false;
    bool m_SummaryOpenAllList = false;
    bool m_SummaryOpenRegisteredList = false;
};

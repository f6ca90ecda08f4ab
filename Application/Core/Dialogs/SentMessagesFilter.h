#pragma once
// The sent-messages filter dialog's logic: the SIM numbers and locations it
// offers and the query of tSentMessages that its choices make. The query
// carries its values as bound parameters, never inside its text. Nothing in
// the program opens this dialog yet.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class CTavrinDoc;

struct SentMessagesQuery
{
    QString sql;        // with named placeholders
    QVariantMap values; // placeholder name (without ':') -> value
};

class SentMessagesFilter
{
public:
    // The lists' entries, each starting with "Ninguno" (no filter): the
    // SIM numbers of the sent messages, the locations of the active units
    // with those SIM numbers, and the unit commands.
    explicit SentMessagesFilter(CTavrinDoc* doc);
    QStringList m_Sims;
    QStringList m_Locations;
    static QStringList Commands();

    // By SIM when one is given, else by location; by date when asked (the
    // whole of the To day); by command when one is given. Empty texts mean
    // no filter of that kind.
    static SentMessagesQuery BuildQuery(const QString& sim, const QString& location, bool byDate, const QDate& from,
                                        const QDate& to, const QString& command);
};

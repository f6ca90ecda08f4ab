/*
 * Fills the sent-messages filter lists from the document and turns the chosen filters into a
 * parameterised query of tSentMessages. The unfiltered query sorts newest first; the filtered ones
 * add no ORDER BY.
 */
#include "Core/Dialogs/SentMessagesFilter.h"

#include "Core/Database/Recordset.h"
#include "Core/Database/SqlStatement.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <QDateTime>

SentMessagesFilter::SentMessagesFilter(CTavrinDoc* doc)
{
    // The "none" entry comes first in both lists, so index 0 means no filter. The lists keep only
    // that entry when the document is null or the read fails.
    const QString none = StringTable::Text(IDS_NONE);
    m_Sims << none;
    m_Locations << none;
    std::unique_ptr<Recordset> sims;
    if (!doc || !doc->GetSentMessageSIMs(sims) || !sims)
        return;
    for (const QString& sim : sims->ColumnTexts(0)) {
        m_Sims << sim;
        QString location;
        // A SIM whose location is not found adds no location, so m_Locations can be shorter than
        // m_Sims and does not line up with it by index.
        if (doc->GetLocationFromSIM(sim, location))
            m_Locations << location;
    }
}

QStringList SentMessagesFilter::Commands()
{
    return {StringTable::Text(IDS_NONE),   QStringLiteral("kcmd:config"), QStringLiteral("kcmd:synctime"),
            QStringLiteral("kcmd:lock"),   QStringLiteral("kcmd:free"),   QStringLiteral("kcmd:lhisto"),
            QStringLiteral("kcmd:rhisto"), QStringLiteral("kcmd:ack")};
}

SentMessagesQuery SentMessagesFilter::BuildQuery(const QString& sim, const QString& location, bool byDate,
                                                 const QDate& from, const QDate& to, const QString& command)
{
    // A SIM filter overrides a location filter: when both are given, the location is ignored.
    const bool bySim = !sim.isEmpty();
    const bool byLocation = !bySim && !location.isEmpty();
    const bool byCommand = !command.isEmpty();
    SentMessagesQuery query;
    // No filter at all gives the plain query, with no WHERE.
    if (!bySim && !byLocation && !byDate && !byCommand) {
        query.sql = QStringLiteral("SELECT ID, DateTime, SIM, Message, Message_Type, Sent_Status FROM tSentMessages "
                                   "ORDER BY tSentMessages.DateTime DESC");
        return query;
    }

    QStringList conditions;
    if (byLocation) {
        // Location filtering joins tKalvo on the SIM number and selects LocationRef in place of
        // the type and status columns.
        query.sql = QStringLiteral(
            "SELECT tSentMessages.ID, tSentMessages.DateTime, tSentMessages.SIM, tSentMessages.Message, "
            "tKalvo.LocationRef FROM tSentMessages INNER JOIN tKalvo ON tSentMessages.SIM = tKalvo.SIMNumber WHERE ");
        conditions << QStringLiteral("tKalvo.LocationRef = :pLocation");
        query.values.insert(QStringLiteral("pLocation"), location);
    } else {
        // When only date or command is filtered, this WHERE is followed by those conditions alone.
        query.sql =
            QStringLiteral("SELECT ID, DateTime, SIM, Message, Message_Type, Sent_Status FROM tSentMessages WHERE ");
        if (bySim) {
            conditions << QStringLiteral("tSentMessages.SIM = :pSIM");
            query.values.insert(QStringLiteral("pSIM"), sim);
        }
    }
    if (byDate) {
        // The To day counts whole: up to the start of the day after.
        conditions << QStringLiteral("tSentMessages.DateTime >= :pFrom AND tSentMessages.DateTime < :pTo");
        // Both bounds go through SqlStatement::DateTimeText. A To day D becomes midnight at the
        // start of D + 1.
        query.values.insert(QStringLiteral("pFrom"), SqlStatement::DateTimeText(QDateTime(from, QTime(0, 0))));
        query.values.insert(QStringLiteral("pTo"), SqlStatement::DateTimeText(QDateTime(to.addDays(1), QTime(0, 0))));
    }
    if (byCommand) {
        conditions << QStringLiteral("tSentMessages.Message LIKE :pCommand ESCAPE '\\'");
        // The command may appear anywhere in the message: it is wrapped in '*' and converted by
        // SqlStatement::LikePattern, with backslash declared as the LIKE escape.
        query.values.insert(QStringLiteral("pCommand"),
                            SqlStatement::LikePattern(QLatin1Char('*') + command + QLatin1Char('*')));
    }
    query.sql += conditions.join(QStringLiteral(" AND "));
    return query;
}

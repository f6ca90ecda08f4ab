#pragma once
// A document on a fresh database with Kalvo units of the test's own, the
// requests that reached the main exchange and the commands that wait.

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Support/DatabaseFixture.h"

#include <QList>
#include <QStringList>

class UnitFixture : public DatabaseFixture
{
protected:
    UnitFixture() { app.GetSettings().SetSentSMSLogFileLoc(copy.PathOf(QStringLiteral("OutgoingSMSLog.log"))); }

    struct Unit
    {
        QString location;
        QString dma; // empty: no DMA
        QString serial;
        QString sim;
        int secondsAgo = 3600; // the host's last reception before the test's clock
        bool dormant = false;
        QString reportDay = QStringLiteral("MON");
        QString tavr1 = QStringLiteral("34600111222");
        QString tavr2;
        int ackMode = 0; // stored as its text
    };

    void AddUnit(const Unit& unit)
    {
        Sql(QStringLiteral(
                "INSERT INTO tKalvo (LocationRef, DMA, SerialNumber, SIMNumber, ReportDay, ReportTime, "
                "RetryCount, RetryHours, AckMode, Tavr1, Tavr2, LastReportDateTavrin, Dormant, KalvoBattery) "
                "VALUES (?, ?, ?, ?, ?, '1899-12-30 05:30:00', 1, 12, ?, ?, ?, ?, ?, 5.0)"),
            {unit.location, unit.dma.isEmpty() ? QVariant() : QVariant(unit.dma), unit.serial, unit.sim, unit.reportDay,
             StringTable::Text(unit.ackMode != 0 ? IDS_MESSAGE : IDS_ACK_MODE_DELIVERY_REPORT), unit.tavr1, unit.tavr2,
             clock.now.addSecs(-unit.secondsAgo), unit.dormant ? 1 : 0});
    }

    void AddOutgoing(const QString& location, const QString& sim, const QString& text)
    {
        Sql(QStringLiteral("INSERT INTO tOutgoingMessages (LocationRef, SIM, Message) VALUES (?, ?, ?)"),
            {location, sim, text});
    }

    // The commands waiting for a location, oldest first.
    QStringList Waiting(const QString& location)
    {
        QStringList texts;
        const int rows = Count(QStringLiteral("tOutgoingMessages"));
        for (int row = 0; row < rows; ++row)
            texts << Sql(QStringLiteral("SELECT Message FROM tOutgoingMessages WHERE LocationRef = ? ORDER BY ID "
                                        "LIMIT 1 OFFSET ?"),
                         {location, row})
                         .toString();
        texts.removeAll(QString());
        return texts;
    }

    // Refuses every new waiting command, as a full or broken table would.
    void RefuseStores()
    {
        Sql(QStringLiteral("CREATE TRIGGER RefuseOutgoing BEFORE INSERT ON tOutgoingMessages "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }

    QList<CThreadMessage> TakeRequests()
    {
        QList<CThreadMessage> requests;
        CThreadMessage request;
        while (app.GetIncomingExchange().GetThreadMessage(&request))
            requests.append(request);
        return requests;
    }

    QStringList NoticeTexts() const
    {
        QStringList texts;
        for (const auto& notice : ui.notices)
            texts << notice.text;
        return texts;
    }

    CTavrinDoc doc{Services()};
};

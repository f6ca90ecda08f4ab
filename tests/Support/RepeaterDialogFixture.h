#pragma once
// A database copy with the program's logs in the test's folder, a running
// modem exchange whose requests the test reads back, and a recording operator.

#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Shell/RegistrySettings.h"
#include "Support/DatabaseFixture.h"

#include <QFile>

class RepeaterDialogFixture : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        app.GetSettings().SetSentSMSLogFileLoc(copy.PathOf(QStringLiteral("sent.log")));
        app.GetSettings().SetActivityLogFileLoc(copy.PathOf(QStringLiteral("activity.log")));
        app.GetSettings().SetErrLogFileLoc(copy.PathOf(QStringLiteral("error.log")));
        app.GetIncomingExchange().ClearThreadMessages();
        app.GetIncomingExchange().SetModemRunning(true);
    }
    void TearDown() override { app.GetIncomingExchange().SetModemRunning(false); }

    // The SMS queued for the modem worker since the last call.
    QList<CThreadMessage> Requests()
    {
        QList<CThreadMessage> requests;
        CThreadMessage request;
        while (app.GetIncomingExchange().GetThreadMessage(&request))
            requests << request;
        return requests;
    }

    QStringList LogLines(const QString& name) const
    {
        QFile file(copy.PathOf(name + QStringLiteral(".log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    QString Text(const QString& sql, const QVariantList& values = {}) { return Sql(sql, values).toString(); }
};

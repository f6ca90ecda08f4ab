#pragma once
// The program state the decoder and the parsers are handed (settings, logs), kept
// in a temporary folder, with the incoming-SMS and error logs written there.

#include "Core/Application/ApplicationState.h"
#include "Core/Reports/ExchangeServices.h"
#include "Core/Shell/RegistrySettings.h"
#include "Support/FixedClock.h"
#include "Support/ReceivedSmsBuilders.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ParsingTest : public ::testing::Test
{
protected:
    ParsingTest()
    {
        m_App.SetClock(&m_Clock);
        m_App.GetSettings().SetIncomingSMSLogFileLoc(m_Folder.filePath(QStringLiteral("IncomingSMSLog.log")));
        m_App.GetSettings().SetErrLogFileLoc(m_Folder.filePath(QStringLiteral("ErrorLog.log")));
        ReceivedSms::DefaultServices() = &m_Services;
    }
    ~ParsingTest() override { ReceivedSms::DefaultServices() = nullptr; }

    // The fields of each line after its date and time, joined by "|".
    QStringList IncomingLog() const { return Fields(QStringLiteral("IncomingSMSLog.log")); }
    QStringList ErrorLog() const { return Fields(QStringLiteral("ErrorLog.log")); }

    QTemporaryDir m_Folder;
    FixedClock m_Clock{QDateTime(QDate(2024, 3, 5), QTime(8, 7, 9))};
    ApplicationState m_App{m_Folder.filePath(QStringLiteral("Tavrin.conf"))};
    // What the decoder and the parsers are handed: this state's logs, clock and settings.
    ExchangeServices m_Services = m_App.GetExchangeServices();

private:
    QStringList Fields(const QString& name) const
    {
        QFile file(m_Folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            lines << QString::fromLatin1(line.trimmed()).section(QLatin1Char('|'), 2);
        }
        return lines;
    }
};

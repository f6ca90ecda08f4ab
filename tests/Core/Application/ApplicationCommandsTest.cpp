// The application commands' rules without their menus: the date form, the
// two automatic behaviours, and the modem's port and type, which change in
// the settings only once the modem comes up again.

#include "Core/Application/ApplicationCommands.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/ThreadMessage.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/RegistrySettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder whose settings file backs app. folder must stay declared
// before app, since app's initialiser calls SettingsFile(), and settings is bound after app
// exists.
class ApplicationCommandsTest : public ::testing::Test
{
protected:
    QString SettingsFile() const { return folder.filePath(QStringLiteral("Tavrin.conf")); }
    QVariant Stored(const QString& name) const
    {
        // A separate QSettings reads the file itself under the "v4.3/" group, so an invalid
        // QVariant means the key is not in the file, whatever the state holds in memory.
        return QSettings(SettingsFile(), QSettings::NativeFormat).value(QStringLiteral("v4.3/") + name);
    }
    // The scripted initialisation dialog: counts its runs, answers modemComesUp.
    ModemInitRunner Runner()
    {
        // The lambda captures this, so it counts into initRuns and reads modemComesUp when it
        // runs; changing modemComesUp between calls changes the next answer.
        return [this] {
            ++initRuns;
            return modemComesUp;
        };
    }
    // The request the worker would take next.
    int QueuedRequest()
    {
        CThreadMessage message;
        // -1 means GetThreadMessage found no message.
        return app.GetIncomingExchange().GetThreadMessage(&message) ? message.m_Type : -1;
    }

    QTemporaryDir folder;
    ApplicationState app{SettingsFile()};
    CRegistrySettings& settings = app.GetSettings();
    bool modemComesUp = true;
    int initRuns = 0;
};

} // namespace

TEST_F(ApplicationCommandsTest, ADateFormFromTheMenuIsStoredAndAtStartUpOnlyTaken)
{
    const struct
    {
        int command;
        const char* shown;
    } cases[] = {
        {ID_DATE_FORMAT_DDMMYY, "14/03/24 08:05:00"},
        {ID_DATE_FORMAT_MMDDYY, "03/14/24 08:05:00"},
        {ID_DATE_FORMAT_YYYYMMDD, "2024/03/14 08:05:00"},
    };
    // ApplyDateFormat changes only how dates are shown: 03/14/2024 must come out in each form
    // while DateTimeFormat stays absent from the file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ApplyDateFormat(app, c.command);
        EXPECT_EQ(app.FormatDateTime(QStringLiteral("03/14/2024 08:05:00")), QString::fromLatin1(c.shown));
        EXPECT_FALSE(Stored(QStringLiteral("DateTimeFormat")).isValid());
    }
    // ChooseDateFormat stores the command id itself and sets the index, which is 0 for DDMMYY.
    ChooseDateFormat(app, ID_DATE_FORMAT_DDMMYY);
    EXPECT_EQ(Stored(QStringLiteral("DateTimeFormat")).toInt(), ID_DATE_FORMAT_DDMMYY);
    EXPECT_EQ(app.m_DateFormatIndex.load(), 0);
}

TEST_F(ApplicationCommandsTest, AutomaticBehavioursFollowTheirCheckMark)
{
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked);
        // An unchecked item switches the behaviour on (1) and a checked one switches it off (0);
        // the return value, the state field and the stored flag must agree in both rounds.
        const int expected = checked ? 0 : 1;
        EXPECT_EQ(ToggleAutoSendGetConfig(app, checked), expected);
        EXPECT_EQ(app.m_bAutoSendGetConfig, expected);
        EXPECT_EQ(Stored(QStringLiteral("AutoSendGETCONFIGSMSStatusFlag")).toInt(), expected);
        EXPECT_EQ(ToggleAutoImportXml(app, checked), expected);
        EXPECT_EQ(app.m_bAutoImportXml, expected);
        EXPECT_EQ(Stored(QStringLiteral("AutoImportCoronisXMLFileFlag")).toInt(), expected);
    }
}

TEST_F(ApplicationCommandsTest, APortIsStoredOnlyWhenTheModemComesUpOnIt)
{
    settings.Load();
    modemComesUp = false;
    // When initialisation fails, the exchange has already moved to port 4 and queued
    // TM_INIT_MODEM, but the setting keeps the 1 that Load left and nothing is written.
    EXPECT_FALSE(ChooseIncomingModemPort(app, 4, Runner()));
    EXPECT_EQ(initRuns, 1);
    // The exchange tries the port; the setting keeps the old one.
    EXPECT_EQ(app.GetIncomingExchange().GetComPort(), 4);
    EXPECT_EQ(QueuedRequest(), TM_INIT_MODEM);
    EXPECT_EQ(settings.GetInModemPort(), 1);
    EXPECT_FALSE(Stored(QStringLiteral("InModemPort")).isValid());

    modemComesUp = true;
    // The same port with the modem coming up is the only path that writes InModemPort.
    EXPECT_TRUE(ChooseIncomingModemPort(app, 4, Runner()));
    EXPECT_EQ(Stored(QStringLiteral("InModemPort")).toInt(), 4);
}

TEST_F(ApplicationCommandsTest, APortOutsideTheRangeQueuesNothing)
{
    app.GetIncomingExchange().SetComPort(2);
    // -1 lies below the range, and 34 and 35 lie above it; 33 is accepted. A rejected port leaves
    // the exchange on 2 and queues nothing.
    for (const int port : {-1, 34, 35}) {
        SCOPED_TRACE(port);
        EXPECT_FALSE(SetIncomingModemPort(app, port));
        EXPECT_EQ(app.GetIncomingExchange().GetComPort(), 2);
        EXPECT_EQ(QueuedRequest(), -1);
    }
    EXPECT_TRUE(SetIncomingModemPort(app, 33));
    EXPECT_EQ(QueuedRequest(), TM_INIT_MODEM);
}

TEST_F(ApplicationCommandsTest, AModemTypeChangesOnlyWhenNewAndWhenTheModemComesUp)
{
    settings.Load();
    app.m_IncomingModemType = 0;
    // Command ids map to type numbers, SAMBA to 2 and A2D to 0. The state starts at 0, so choosing
    // 0 counts as no change.
    EXPECT_EQ(ModemTypeOfCommand(ID_MODEM_TYPE_FALCOM_SAMBA), 2);
    EXPECT_EQ(ModemTypeOfCommand(ID_MODEM_TYPE_FALCOM_A2D), 0);

    // The stored type again: nothing runs.
    ChooseIncomingModemType(app, 0, Runner());
    EXPECT_EQ(initRuns, 0);
    EXPECT_EQ(QueuedRequest(), -1);

    modemComesUp = false;
    // A failed initialisation still queues TM_INIT_MODEM, but leaves both the setting and
    // m_IncomingModemType at 0.
    ChooseIncomingModemType(app, 2, Runner());
    EXPECT_EQ(initRuns, 1);
    EXPECT_EQ(QueuedRequest(), TM_INIT_MODEM);
    EXPECT_EQ(settings.GetInModemType(), 0);
    EXPECT_EQ(app.m_IncomingModemType, 0);

    modemComesUp = true;
    // Only a successful initialisation brings the exchange, the file and the state to type 2
    // together.
    ChooseIncomingModemType(app, 2, Runner());
    EXPECT_EQ(app.GetIncomingExchange().GetModemType(), 2);
    EXPECT_EQ(Stored(QStringLiteral("InModemType")).toInt(), 2);
    EXPECT_EQ(app.m_IncomingModemType, 2);
}

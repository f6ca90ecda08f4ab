#include "Core/Shell/ApplicationState.h"

#include "Core/DataExchange/ModemExchange.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/UserInterface.h"

#include <QtGlobal>

namespace {

ApplicationState* g_current = nullptr;

// Until the window layer sets its own, notices go nowhere and questions are
// answered No / Cancel, so nothing destructive happens unasked.
class SilentUserInterface : public UserInterface
{
public:
    void ShowTimedNotice(const QString&, int, Icon) override {}
    void ShowNotice(const QString&, Icon) override {}
    Answer Ask(const QString&, Icon, bool okCancel) override { return okCancel ? Answer::Cancel : Answer::No; }
    void ShowBalloon(const QString&, const QString&, int, int) override {}
    QString ChooseFileToOpen(const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseFileToSave(const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseFolder(const QString&, const QString&) override { return {}; }
};

} // namespace

struct ApplicationState::Private
{
    CRegistrySettings settings;
    CModemExchange incomingExchange{0};
    CModemExchange outgoingExchange{1};
    SilentUserInterface silent;
    UserInterface* userInterface = &silent;
    ApplicationState* previous = nullptr;
};

ApplicationState::ApplicationState()
    : d(std::make_unique<Private>())
{
    d->previous = g_current;
    g_current = this;
}

ApplicationState::~ApplicationState()
{
    if (g_current == this)
        g_current = d->previous;
}

ApplicationState* ApplicationState::Current()
{
    return g_current;
}

ApplicationState& TheApp()
{
    Q_ASSERT(g_current);
    return *g_current;
}

CRegistrySettings& ApplicationState::GetSettings()
{
    return d->settings;
}

CModemExchange& ApplicationState::GetIncomingExchange()
{
    return d->incomingExchange;
}

CModemExchange& ApplicationState::GetOutgoingExchange()
{
    return d->outgoingExchange;
}

UserInterface& ApplicationState::GetUserInterface()
{
    return *d->userInterface;
}

void ApplicationState::SetUserInterface(UserInterface* userInterface)
{
    d->userInterface = userInterface ? userInterface : &d->silent;
}

// The log writers are completed with the log classes.
void ApplicationState::WriteErrorLog(const QString&, const QString&, const QString&, const QString&) {}
void ApplicationState::WriteAppLog(const QString&, const QString&, const QString&, const QString&) {}
void ApplicationState::WriteActivityLog(const QString&, const QString&, const QString&) {}
void ApplicationState::WriteIncomingSmsLog(const QString&, const QString&) {}
void ApplicationState::WriteSentSmsLog(const QString&, const QString&) {}

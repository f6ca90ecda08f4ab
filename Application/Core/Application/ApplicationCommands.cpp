/*
 * Carries out the application's menu commands on an ApplicationState. Date-format commands become
 * an index in the state. The two automatic behaviours change both the state's copy and the stored
 * setting. Modem port or type changes go to the incoming exchange, which is then told to
 * re-initialise. A type choice is stored only after the caller's initialisation runner reports
 * that the modem came up, and a port choice only after the runner succeeds, so a failed
 * initialisation leaves the stored settings as they were.
 */
#include "Core/Application/ApplicationCommands.h"

#include "Core/Application/ApplicationState.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/RegistrySettings.h"

namespace {

// The highest COM port index the port routine takes (COM35); the exchange
// refuses a port it cannot use.
constexpr int kLastPortIndex = 34;

} // namespace

int DateFormatIndexOf(int command)
{
    // Relies on the three date-format command ids being consecutive from ID_DATE_FORMAT_DDMMYY; a
    // command below it gives a negative index.
    return command - ID_DATE_FORMAT_DDMMYY;
}

void ApplyDateFormat(ApplicationState& state, int command)
{
    state.m_DateFormatIndex = DateFormatIndexOf(command);
}

void ChooseDateFormat(ApplicationState& state, int command)
{
    state.GetSettings().SetDateTimeFormat(command);
    ApplyDateFormat(state, command);
}

int ToggleAutoSendGetConfig(ApplicationState& state, bool checked)
{
    // Checked gives 0 and unchecked gives 1; the same value goes to the state, the setting and the
    // caller.
    const int flag = checked ? 0 : 1;
    state.m_bAutoSendGetConfig = flag;
    state.GetSettings().SetAutoSendGETCONFIGSMSStatusFlag(flag);
    return flag;
}

int ToggleAutoImportXml(ApplicationState& state, bool checked)
{
    const int flag = checked ? 0 : 1;
    state.m_bAutoImportXml = flag;
    state.GetSettings().SetAutoImportCoronisXMLFileFlag(flag);
    return flag;
}

bool SetIncomingModemPort(ApplicationState& state, int port)
{
    // Only indices 0 to kLastPortIndex pass; for any other value the exchange is not touched at
    // all.
    if (port < 0 || port > kLastPortIndex)
        return false;
    CModemExchange& exchange = state.GetIncomingExchange();
    if (!exchange.SetComPort(port))
        return false;
    exchange.RequestModemInit();
    return true;
}

bool ChooseIncomingModemPort(ApplicationState& state, int port, const ModemInitRunner& runInitDialog)
{
    SetIncomingModemPort(state, port);
    if (!runInitDialog())
        return false;
    state.GetSettings().SetInModemPort(port);
    return true;
}

int ModemTypeOfCommand(int command)
{
    // Every command other than the first type id, unknown ids included, maps to type 0.
    return command == ID_MODEM_TYPE_FALCOM_SAMBA ? 2 : 0;
}

void ChooseIncomingModemType(ApplicationState& state, int type, const ModemInitRunner& runInitDialog)
{
    // Choosing the stored type again does nothing, so no initialisation is run for it.
    if (state.GetSettings().GetInModemType() != type)
        SetModemType(state, type, runInitDialog);
}

void SetModemType(ApplicationState& state, int type, const ModemInitRunner& runInitDialog)
{
    CModemExchange& exchange = state.GetIncomingExchange();
    exchange.SetModemType(type);
    exchange.RequestModemInit();
    // A failed or cancelled initialisation returns before the setting and m_IncomingModemType
    // change, so the type items keep showing the previous type.
    if (!runInitDialog())
        return;
    state.GetSettings().SetInModemType(type);
    state.m_IncomingModemType = type;
}

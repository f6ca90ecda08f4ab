/*
 * Holds the program-wide objects behind ApplicationState's Private, and keeps a chain of live
 * instances so that Current and TheApp reach the newest. Each instance remembers the one that was
 * current before it, and its destructor hands the slot back, so a test's instance can sit on top
 * of the program's. Private holds the logs, both modem exchanges, the SMS sender, the list filter
 * and the XML exchange. The operator's door starts as a silent one. Dates stored month-first are
 * rewritten in the chosen display order.
 */
#include "Core/Shell/ApplicationState.h"

#include "Core/DataExchange/CoronisXMLExchange.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/TextSmsSender.h"
#include "Core/Shell/ActivityLog.h"
#include "Core/Shell/AppLog.h"
#include "Core/Shell/ErrorLog.h"
#include "Core/Shell/IncomingSmsLog.h"
#include "Core/Shell/ListFilter.h"
#include "Core/Shell/LogFileCommands.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/SentSmsLog.h"
#include "Core/Shell/UserInterface.h"

#include <QtGlobal>
#include <thread>

namespace {

// The newest live instance; each instance's Private holds the one it replaced.
ApplicationState* g_current = nullptr;

// Until the window layer sets its own, notices go nowhere and questions are
// answered No / Cancel, so nothing destructive happens unasked.
class SilentUserInterface : public UserInterface
{
public:
    void ShowTimedNotice(const QString&, int, Icon) override {}
    void ShowNotice(const QString&, Icon) override {}
    // Answers the declining choice for either kind of question, so a destructive step asked before
    // the window layer exists does not go ahead.
    Answer Ask(const QString&, Icon, bool okCancel) override { return okCancel ? Answer::Cancel : Answer::No; }
    void ShowBalloon(const QString&, const QString&, int, int) override {}
    QString ChooseFileToOpen(const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseFileToSave(const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseFolder(const QString&, const QString&) override { return {}; }
    DialogResult RunDialog(const DialogRequest&) override { return {}; }
};

} // namespace

struct ApplicationState::Private
{
    // Members are built in declaration order, not the order of this list. So settings exists
    // before listFilter, and the exchange and logs exist before smsSender.
    Private(ApplicationState& state, const QString& settingsFile)
        : settings(settingsFile)
        , errorLog(state)
        , appLog(state)
        , sentSmsLog(state)
        , incomingSmsLog(state)
        , activityLog(state)
        , logFileCommands(state)
        , listFilter(settings)
    {
    }

    CModemExchange incomingExchange{0};
    CModemExchange outgoingExchange{1};
    CRegistrySettings settings;
    CErrorLog errorLog;
    CAppLog appLog;
    CSentSmsLog sentSmsLog;
    CIncomingSmsLog incomingSmsLog;
    CActivityLog activityLog;
    // Takes the incoming exchange, exchange 0, together with the sent-SMS and error logs declared
    // above it.
    TextSmsSender smsSender{&incomingExchange, sentSmsLog, errorLog};
    LogFileCommands logFileCommands;
    ListFilter listFilter;
    CCoronisXMLExchange xmlExchange;
    SilentUserInterface silent;
    // Never null: SetUserInterface puts the silent one back when handed null.
    UserInterface* userInterface = &silent;
    // Empty until SetClock, and CurrentDateTime uses the system time while it is empty.
    std::function<QDateTime()> clock;
    // Whichever thread builds the state counts as the main thread from then on.
    std::thread::id mainThread = std::this_thread::get_id();
    ApplicationState* previous = nullptr;
};

ApplicationState::ApplicationState(const QString& settingsFile)
    : d(std::make_unique<Private>(*this, settingsFile))
{
    d->previous = g_current;
    g_current = this;
}

ApplicationState::~ApplicationState()
{
    // Only restores the previous instance when this one is still current.
    if (g_current == this)
        g_current = d->previous;
}

ApplicationState* ApplicationState::Current()
{
    return g_current;
}

ApplicationState& TheApp()
{
    // The assertion only acts in debug builds.
    Q_ASSERT(g_current);
    return *g_current;
}

CRegistrySettings& ApplicationState::GetSettings()
{
    return d->settings;
}

ListFilter& ApplicationState::GetListFilter()
{
    return d->listFilter;
}

const ListFilter& ApplicationState::GetListFilter() const
{
    return d->listFilter;
}

CModemExchange& ApplicationState::GetIncomingExchange()
{
    return d->incomingExchange;
}

CModemExchange& ApplicationState::GetOutgoingExchange()
{
    return d->outgoingExchange;
}

TextSmsSender& ApplicationState::GetSmsSender()
{
    return d->smsSender;
}

CCoronisXMLExchange& ApplicationState::GetXmlExchange()
{
    return d->xmlExchange;
}

UserInterface& ApplicationState::GetUserInterface()
{
    return *d->userInterface;
}

void ApplicationState::SetUserInterface(UserInterface* userInterface)
{
    // Null restores the silent door, so GetUserInterface can always dereference.
    d->userInterface = userInterface ? userInterface : &d->silent;
}

void ApplicationState::WriteErrorLog(const QString& module, const QString& routine, const QString& error,
                                     const QString& notes)
{
    d->errorLog.Write(module, routine, error, notes);
}

void ApplicationState::WriteAppLog(const QString& module, const QString& routine, const QString& event,
                                   const QString& detail)
{
    d->appLog.Write(module, routine, event, detail);
}

void ApplicationState::WriteActivityLog(const QString& routine, const QString& event, const QString& detail)
{
    d->activityLog.Write(routine, event, detail);
}

void ApplicationState::WriteIncomingSmsLog(const QString& sender, const QString& text)
{
    d->incomingSmsLog.Write(sender, text);
}

void ApplicationState::WriteSentSmsLog(const QString& number, const QString& text)
{
    d->sentSmsLog.Write(number, text);
}

CErrorLog& ApplicationState::GetErrorLog() { return d->errorLog; }
CAppLog& ApplicationState::GetAppLog() { return d->appLog; }
CSentSmsLog& ApplicationState::GetSentSmsLog() { return d->sentSmsLog; }
CIncomingSmsLog& ApplicationState::GetIncomingSmsLog() { return d->incomingSmsLog; }
CActivityLog& ApplicationState::GetActivityLog() { return d->activityLog; }
LogFileCommands& ApplicationState::GetLogFileCommands() { return d->logFileCommands; }

bool ApplicationState::LogFallback()
{
    // Off the main thread the fallback reports failure, so a log write from a worker never moves
    // the log files.
    if (!IsMainThread())
        return false;
    return d->logFileCommands.ResetLogFilesToDatabaseFolder();
}

bool ApplicationState::IsMainThread() const
{
    return std::this_thread::get_id() == d->mainThread;
}

QDateTime ApplicationState::CurrentDateTime() const
{
    return d->clock ? d->clock() : QDateTime::currentDateTime();
}

void ApplicationState::SetClock(std::function<QDateTime()> clock)
{
    d->clock = std::move(clock);
}

QString ApplicationState::DateText(const QDate& date)
{
    // Always month-first with a four-digit year, whatever display format is chosen.
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString ApplicationState::DateTimeText(const QDateTime& dateTime)
{
    return dateTime.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
}

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Turns "MM/DD/YYYY[ rest]" or "MM/DD/YY[ rest]" into the form of the index.
// The year-first form of a plain date is the ten characters of the date.
QString ConvertDate(const QString& s, int index, bool keepRest)
{
    // Text shorter than 8 characters, or without '/' at positions 2 and 5, comes back unchanged.
    if (s.size() < 8 || s[2] != u'/' || s[5] != u'/')
        return s;
    const bool fourDigitYear = s.size() >= 10 && IsDigit(s[6]) && IsDigit(s[7]) && IsDigit(s[8]) && IsDigit(s[9]);
    // A two-digit year is read as 20xx: "12/31/23" gives "2023".
    const QString year = fourDigitYear ? s.mid(6, 4) : QStringLiteral("20") + s.mid(6, 2);
    const QString rest = s.mid(fourDigitYear ? 10 : 8);
    const QString month = s.mid(0, 2);
    const QString day = s.mid(3, 2);
    // "12/31/2023 10:00" becomes "31/12/23 10:00" for index 0, and "2023/12/31" (or "2023/12/31
    // 10:00" with keepRest) for index 2. Any other index gives "12/31/23 10:00". Only the
    // year-first form drops the rest when keepRest is false.
    switch (index) {
    case 0:
        return day + u'/' + month + u'/' + year.right(2) + rest;
    case 2:
        return year + u'/' + month + u'/' + day + (keepRest ? rest : QString());
    default:
        return month + u'/' + day + u'/' + year.right(2) + rest;
    }
}

} // namespace

QString ApplicationState::FormatDate(const QString& source) const
{
    // The index is atomic, so other threads can format while the menu changes it.
    return ConvertDate(source, m_DateFormatIndex.load(), false);
}

QString ApplicationState::FormatDateTime(const QString& source) const
{
    // Same as FormatDate, except that the year-first form keeps the time after the date.
    return ConvertDate(source, m_DateFormatIndex.load(), true);
}

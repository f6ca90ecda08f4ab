/*
 * Holds the program-wide state behind a private struct: settings, five logs, two modem exchanges,
 * an SMS sender, list filters, log-file commands and an XML exchange. These are built in a fixed
 * order because later members are constructed from earlier ones. The constructor makes the new
 * instance the current one while remembering the previous one, then hands both exchanges a service
 * bundle whose notices are routed to the main thread. The operator door and the clock handed out
 * are forwarders whose atomic targets can be swapped later without invalidating references already
 * given out. Dates are converted between the month-first internal form and the chosen display
 * form.
 */
#include "Core/Application/ApplicationState.h"

#include "Core/Application/LogFileCommands.h"
#include "Core/DataExchange/CoronisXMLExchange.h"
#include "Core/DataExchange/ModemExchange.h"
#include "Core/DataExchange/TextSmsSender.h"
#include "Core/Reports/ExchangeServices.h"
#include "Core/Shell/ActivityLog.h"
#include "Core/Shell/AppLog.h"
#include "Core/Shell/ErrorLog.h"
#include "Core/Shell/IncomingSmsLog.h"
#include "Core/Shell/ListFilter.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/SentSmsLog.h"
#include "Core/Shell/UserInterface.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QtGlobal>
#include <thread>

namespace {

// The most recently constructed live instance; read by Current and TheApp, and by queued notices
// to tell whether their instance still exists.
ApplicationState* g_current = nullptr;

// The door handed out: passes everything on to the door set last, so that
// whoever was handed it before the window layer set its own reaches that one.
class ForwardingUserInterface : public UserInterface
{
public:
    explicit ForwardingUserInterface(UserInterface& first)
        : target(&first)
    {
    }

    void ShowTimedNotice(const QString& text, int seconds, Icon icon) override
    {
        // The target is read atomically on each call, so a door set later takes effect even for
        // holders of this object obtained earlier.
        target.load()->ShowTimedNotice(text, seconds, icon);
    }
    void ShowNotice(const QString& text, Icon icon) override { target.load()->ShowNotice(text, icon); }
    void ShowNoticeAndWait(const QString& text, Icon icon) override { target.load()->ShowNoticeAndWait(text, icon); }
    Answer Ask(const QString& text, Icon icon, bool okCancel) override
    {
        return target.load()->Ask(text, icon, okCancel);
    }
    void ShowBalloon(const QString& title, const QString& text, int kind, int milliseconds) override
    {
        target.load()->ShowBalloon(title, text, kind, milliseconds);
    }
    QString ChooseFileToOpen(const QString& caption, const QString& folder, const QString& filter) override
    {
        return target.load()->ChooseFileToOpen(caption, folder, filter);
    }
    QString ChooseFileToSave(const QString& caption, const QString& path, const QString& filter) override
    {
        return target.load()->ChooseFileToSave(caption, path, filter);
    }
    QString ChooseFolder(const QString& caption, const QString& folder) override
    {
        return target.load()->ChooseFolder(caption, folder);
    }
    DialogResult RunDialog(const DialogRequest& request) override { return target.load()->RunDialog(request); }
    void ShowWaitCursor(bool shown) override { target.load()->ShowWaitCursor(shown); }

    std::atomic<UserInterface*> target;
};

// The clock handed out: the PC's own or the one a test set last.
class ForwardingClock : public Clock
{
public:
    QDateTime Now() const override
    {
        const Clock* clock = target.load();
        // A null target falls back to the system clock, which is how SetClock(nullptr) restores
        // the PC's time.
        return (clock ? *clock : Clock::System()).Now();
    }

    std::atomic<const Clock*> target{nullptr};
};

} // namespace

struct ApplicationState::Private
{
    // Each log gets the same settings, clock and state; the application log also gets a fallback
    // that asks the state to move the logs when its file cannot be opened.
    Private(ApplicationState& state, const QString& settingsFile)
        : settings(settingsFile)
        , errorLog(LogSources{settings, clock, state})
        , appLog(LogSources{settings, clock, state}, [&state] { return state.LogFallback(); })
        , sentSmsLog(LogSources{settings, clock, state})
        , incomingSmsLog(LogSources{settings, clock, state})
        , activityLog(LogSources{settings, clock, state})
        , logFileCommands(state)
        , listFilter(settings)
        , xmlExchange(CoreServices{state, door, clock, settings, state, smsSender})
    {
    }

    // Members are constructed in declaration order, not initializer-list order, so each must be
    // declared after every member its construction uses: smsSender after the incoming exchange and
    // two logs, door after silent, xmlExchange after door, clock and smsSender.
    CModemExchange incomingExchange{0};
    CModemExchange outgoingExchange{1};
    CRegistrySettings settings;
    // Before the logs, which read it.
    ForwardingClock clock;
    CErrorLog errorLog;
    CAppLog appLog;
    CSentSmsLog sentSmsLog;
    CIncomingSmsLog incomingSmsLog;
    CActivityLog activityLog;
    TextSmsSender smsSender{&incomingExchange, sentSmsLog, errorLog};
    LogFileCommands logFileCommands;
    ListFilter listFilter;
    SilentUserInterface silent;
    ForwardingUserInterface door{silent};
    CCoronisXMLExchange xmlExchange;
    // Captured when Private is constructed, i.e. on the thread that builds the ApplicationState.
    std::thread::id mainThread = std::this_thread::get_id();
    ApplicationState* previous = nullptr;
};

ApplicationState::ApplicationState(const QString& settingsFile)
    : d(std::make_unique<Private>(*this, settingsFile))
{
    // Instances nest: the previous current one is remembered so the destructor can restore it.
    d->previous = g_current;
    g_current = this;
    // Done only after g_current is set and Private is complete, because the services point at this
    // object and at the clock and settings inside d.
    d->incomingExchange.SetServices(GetExchangeServices());
    d->outgoingExchange.SetServices(GetExchangeServices());
}

ApplicationState::~ApplicationState()
{
    // Only the current instance restores its predecessor; destroying an older one out of order
    // leaves g_current untouched.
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

CoreServices ApplicationState::Services()
{
    return CoreServices{*this, d->door, d->clock, d->settings, *this, d->smsSender};
}

ExchangeServices ApplicationState::GetExchangeServices()
{
    ExchangeServices services;
    services.logs = this;
    services.clock = &d->clock;
    services.settings = &d->settings;
    // Read on every call, so worker threads see m_bClosing turn non-zero without being handed a
    // new bundle.
    services.closing = [this] { return m_bClosing != 0; };
    services.notify = [this](const QString& text, int seconds, UserInterface::Icon icon) {
        const auto show = [this, text, seconds, icon] {
            // This state may have gone while the notice waited for the main thread.
            if (ApplicationState::Current() != this)
                return;
            if (seconds > 0)
                GetUserInterface().ShowTimedNotice(text, seconds, icon);
            else
                GetUserInterface().ShowNotice(text, icon);
        };
        // On the main thread, or with no QCoreApplication at all, the notice shows at once;
        // otherwise it is queued to the application object and runs on the thread of its event
        // loop.
        QCoreApplication* eventLoop = QCoreApplication::instance();
        if (IsMainThread() || !eventLoop)
            show();
        else
            QMetaObject::invokeMethod(eventLoop, show, Qt::QueuedConnection);
    };
    return services;
}

UserInterface& ApplicationState::GetUserInterface()
{
    return d->door;
}

void ApplicationState::SetUserInterface(UserInterface* userInterface)
{
    // Null puts the silent door back, so the door always forwards to some object.
    d->door.target = userInterface ? userInterface : &d->silent;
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

CErrorLog& ApplicationState::GetErrorLog()
{
    return d->errorLog;
}
CAppLog& ApplicationState::GetAppLog()
{
    return d->appLog;
}
CSentSmsLog& ApplicationState::GetSentSmsLog()
{
    return d->sentSmsLog;
}
CIncomingSmsLog& ApplicationState::GetIncomingSmsLog()
{
    return d->incomingSmsLog;
}
CActivityLog& ApplicationState::GetActivityLog()
{
    return d->activityLog;
}
LogFileCommands& ApplicationState::GetLogFileCommands()
{
    return d->logFileCommands;
}

bool ApplicationState::LogFallback()
{
    // Off the main thread the result is false at once; on it, the result of moving the logs is
    // passed on.
    if (!IsMainThread())
        return false;
    return d->logFileCommands.ResetLogFilesToDatabaseFolder();
}

bool ApplicationState::IsMainThread() const
{
    return std::this_thread::get_id() == d->mainThread;
}

const Clock& ApplicationState::GetClock() const
{
    return d->clock;
}

void ApplicationState::SetClock(const Clock* clock)
{
    d->clock.target = clock;
}

QDateTime ApplicationState::CurrentDateTime() const
{
    return d->clock.Now();
}

QString ApplicationState::DateText(const QDate& date)
{
    // The internal month-first form, whatever form the operator chose; FormatDate and
    // FormatDateTime turn it into the shown one.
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
    // s[2] and s[5] are only read once the size is at least 8; text not shaped like a month-first
    // date comes back unchanged.
    if (s.size() < 8 || s[2] != u'/' || s[5] != u'/')
        return s;
    // A four-digit year needs ten characters and four digits; otherwise the year is two digits
    // with "20" put in front, e.g. "03/14/24" gives year "2024" and the rest from position 8.
    const bool fourDigitYear = s.size() >= 10 && IsDigit(s[6]) && IsDigit(s[7]) && IsDigit(s[8]) && IsDigit(s[9]);
    const QString year = fourDigitYear ? s.mid(6, 4) : QStringLiteral("20") + s.mid(6, 2);
    const QString rest = s.mid(fourDigitYear ? 10 : 8);
    const QString month = s.mid(0, 2);
    const QString day = s.mid(3, 2);
    switch (index) {
    case 0:
        // Example: "03/14/2024 10:05:00" becomes "14/03/24 10:05:00".
        return day + u'/' + month + u'/' + year.right(2) + rest;
    case 2:
        // Only this form can drop the rest: "03/14/2024 10:05:00" gives "2024/03/14" when keepRest
        // is false.
        return year + u'/' + month + u'/' + day + (keepRest ? rest : QString());
    default:
        return month + u'/' + day + u'/' + year.right(2) + rest;
    }
}

} // namespace

QString ApplicationState::FormatDate(const QString& source) const
{
    return ConvertDate(source, m_DateFormatIndex.load(), false);
}

QString ApplicationState::FormatDateTime(const QString& source) const
{
    return ConvertDate(source, m_DateFormatIndex.load(), true);
}

QDateTime ApplicationState::ReadShownDateTime(const QString& shown) const
{
    const QString text = shown.trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString datePart = blank < 0 ? text : text.left(blank);
    // No blank means a date alone, at midnight; a time that does not match HH:mm:ss is invalid and
    // ends the parse below.
    const QTime time =
        blank < 0 ? QTime(0, 0) : QTime::fromString(text.mid(blank + 1).trimmed(), QStringLiteral("HH:mm:ss"));
    const QStringList parts = datePart.split(QLatin1Char('/'));
    if (parts.size() != 3 || !time.isValid())
        return {};
    int day = 0;
    int month = 0;
    QString year;
    // Reads the parts in the order the current form shows them, e.g. index 0 and "14/03/24
    // 10:05:00" give day 14, month 3, year "24".
    switch (m_DateFormatIndex.load()) {
    case 0:
        day = parts[0].toInt();
        month = parts[1].toInt();
        year = parts[2];
        break;
    case 2:
        year = parts[0];
        month = parts[1].toInt();
        day = parts[2].toInt();
        break;
    default:
        month = parts[0].toInt();
        day = parts[1].toInt();
        year = parts[2];
        break;
    }
    // Two-digit years are this century's, as they were shown.
    const int fullYear = year.size() == 2 ? 2000 + year.toInt() : year.toInt();
    const QDate date(fullYear, month, day);
    // QDate rejects impossible dates such as month 13 or 31/02, giving an empty QDateTime.
    return date.isValid() ? QDateTime(date, time) : QDateTime();
}

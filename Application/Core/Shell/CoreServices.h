#pragma once
// What the database, the parsers, the XML import and the dialogs' logic are
// handed when they are made, instead of reaching for the application: the
// logs, the door to the operator, the clock, the settings, the few
// program-wide values they read or refill, and the way to send an SMS. The application state hands out
// its own (ApplicationState::Services); tests may hand in doubles.

#include "Core/Platform/Clock.h"
#include "Core/Shell/CoreLogs.h"
#include "Core/Shell/UserInterface.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class CRegistrySettings;
class ListFilter;
class SmsSender;

// The program-wide values below the window layer.
class SharedState
{
public:
    virtual ~SharedState() = default;

    // A "MM/DD/YYYY" date (and " hh:mm:ss" time) in the operator's date form.
    virtual QString FormatDate(const QString& source) const = 0;
    virtual QString FormatDateTime(const QString& source) const = 0;
    // A date and time as FormatDateTime showed it, back as a point in time;
    // invalid when the text is not of that form.
    virtual QDateTime ReadShownDateTime(const QString& shown) const = 0;

    // The one list-filter object of the View menu, as the lists read it.
    virtual const ListFilter& GetListFilter() const = 0;
    // "GET CONFIG" goes out on its own to a repeater seen for the first time.
    virtual bool IsAutoSendGetConfig() const = 0;
};

struct CoreServices
{
    CoreLogs& logs;
    UserInterface& userInterface;
    const Clock& clock;
    CRegistrySettings& settings;
    SharedState& state;
    SmsSender& smsSender;
};

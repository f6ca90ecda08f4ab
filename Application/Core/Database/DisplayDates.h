#pragma once
// The dates that the database layer puts into notices, audit texts and
// records for display: a date alone, or a date and its time, in the
// operator's chosen date form. A date that is not set gives an empty text.

#include "Core/Shell/ApplicationState.h"

#include <QDateTime>

inline QString DisplayDate(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QString text = ApplicationState::DateText(dateTime.date());
    return ApplicationState::Current() ? TheApp().FormatDate(text) : text;
}

inline QString DisplayDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QString text = ApplicationState::DateTimeText(dateTime);
    return ApplicationState::Current() ? TheApp().FormatDateTime(text) : text;
}

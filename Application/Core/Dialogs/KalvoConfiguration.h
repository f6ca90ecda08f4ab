#pragma once
// The unit configuration dialog's logic. At opening it reads the unit of a
// location and lays a configuration command that still waits for the unit
// over it; at OK, when the operator changed anything, it builds the
// configuration command and sends it at once to a unit that reported in the
// last five minutes, or else queues it for the unit's next report in place
// of the one waiting.

#include "Core/Database/KalvoInfo.h"
#include "Core/Shell/CoreServices.h"

#include <QString>

class CTavrinDoc;

class KalvoConfiguration
{
public:
    // doc may be null: the dialog then opens empty and OK does nothing.
    KalvoConfiguration(CTavrinDoc* doc, const CoreServices& services);

    void SetLocation(const QString& location);

    // Opening: reads the unit (with defaults for an empty day, time and
    // retry hours), warns when no valid configuration was ever received,
    // and merges the waiting command. Failures are only logged.
    void Open();

    // What the controls show at opening.
    const CKalvoInfo& GetShownConfig() const { return m_ShownConfig; }
    // The unit as read: the retry hours that choosing 1 or 2 retries shows.
    const CKalvoInfo& GetEditedConfig() const { return m_EditedConfig; }
    bool IsStoredConfigValid() const;
    bool HasQueuedCommand() const { return m_bQueued; }

    enum class Result {
        StayOpen,  // a host number missing or not valid: the operator was told
        Unchanged, // nothing sent or stored
        Sent,
        Stored,
        Failed, // logged and told; a waiting command stays as it was
    };
    // OK with the controls' values: day, time "HH:MM", retries, hours,
    // acknowledge mode (the list's index) and both host numbers.
    Result Accept(const CKalvoInfo& controls);
    // The command built by the last Accept; empty when nothing changed.
    QString GetCommandText() const { return m_CommandText; }

    // The day list's entries, "MON" to "SUN", and the index of a day text
    // (0, Monday, for anything else).
    static QString DayOfIndex(int index);
    static int IndexOfDay(const QString& day);

private:
    void GetCurrentConfigFromDatabase();
    void MergeConfigInformation();
    bool IsConfigChanged() const;
    void LogError(const QString& routine, const QString& error, const QString& notes);
    QString LastError() const;

    CTavrinDoc* m_pDoc;
    CoreServices m_Services;
    CKalvoInfo m_EditedConfig;
    CKalvoInfo m_ShownConfig;
    int m_QueuedId = 0;
    bool m_bQueued = false;
    QString m_CommandText;
    bool m_bRead = false;
};

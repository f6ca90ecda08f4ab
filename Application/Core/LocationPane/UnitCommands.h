#pragma once
// The commands of a unit location's popup, acting on the unit of one
// location. A command for the unit goes to the modem at once when the unit
// reported to the host less than five minutes ago, while it still listens;
// otherwise it waits in the outgoing-messages table for the unit's next
// report, in place of the waiting copies of the same command.

#include <QString>

class CTavrinDoc;
struct CoreServices;

class UnitCommands
{
public:
    explicit UnitCommands(CTavrinDoc& document);

    enum class Outcome {
        Sent,      // queued for the modem
        Stored,    // waits for the unit's next report
        Failed,    // told or logged
        Cancelled, // the operator kept what waits
    };

    // "kcmd:config" alone: the unit sends its configuration.
    Outcome RequestConfiguration(const QString& location);
    Outcome SynchroniseTime(const QString& location);
    // kind 6 asks for the leak histogram, any other for the recent one.
    Outcome RequestHistogram(const QString& location, int kind);
    // lockState is the state the popup's tick showed: set asks to free the
    // unit's reporting, clear to lock it.
    Outcome ToggleReportingLock(const QString& location, bool lockState);

    // True when the unit is active now; refused while another active unit
    // has its serial number or SIM.
    bool MakeActive(const QString& location);
    // True when the unit is dormant now; its waiting messages go with it.
    bool MakeInactive(const QString& location);
    // Asks first; true when the unit's record was deleted.
    bool Purge(const QString& location);

    // The unit configuration and unit status dialogs of the location.
    void Configure(const QString& location);
    void ShowStatus(const QString& location);

    static QString HistogramCommand(int kind);

private:
    // Sent at once or stored in place of the waiting copies of text.
    Outcome SendOrStore(const QString& location, const QString& text, const QString& routine, bool logStoreFailure);
    void LogError(const QString& routine, const QString& error, const QString& notes) const;
    void ShowError(const QString& text) const;
    QString LastError() const;
    const CoreServices& Services() const;

    CTavrinDoc& m_Document;
};

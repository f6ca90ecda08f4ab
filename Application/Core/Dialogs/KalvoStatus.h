#pragma once
// The unit status dialog's logic: the label and value rows of everything
// stored about a location's unit, its notes, and the five user fields, which
// are always the last five rows and are edited one at a time.

#include <QList>
#include <QString>

#include "Core/Shell/CoreServices.h"

class CKalvoInfo;
class CTavrinDoc;

struct KalvoStatusRow
{
    QString label;
    QString value;
};

class KalvoStatus
{
public:
    // doc may be null: nothing is read or written then.
    KalvoStatus(CTavrinDoc* doc, const CoreServices& services);

    void SetLocation(const QString& location) { m_Location = location; }

    // Reads the unit again; false (logged) leaves no rows and no notes.
    bool Refill();
    const QList<KalvoStatusRow>& GetRows() const { return m_Rows; }
    const QString& GetNotes() const { return m_Notes; }

    // OK: notes that differ from those read are stored.
    void SaveNotes(const QString& notes);

    // The user field a row stands for (0-4), or -1 for any other row.
    int GetUserFieldIndex(int row) const;
    // The location's user field as stored; false (logged) when unreadable.
    bool GetUserField(int index, QString& text);
    // Stores a changed user field at once; false (logged) when it fails.
    bool SetUserField(int index, const QString& text);

    // The rows of a unit, as the dialog lists them; dates in the operator's
    // date form.
    static QList<KalvoStatusRow> BuildRows(const CKalvoInfo& unit, const CRegistrySettings& settings,
                                           const SharedState& state);
    // Battery values as the percentages shown: a unit's 6 and a logger's
    // 3.5 are full; truncated, limited to 0-100.
    static int UnitBatteryPercent(float value);
    static int LoggerBatteryPercent(float value);

private:
    CTavrinDoc* m_pDoc;
    CoreLogs& m_Logs;
    const CRegistrySettings& m_Settings;
    const SharedState& m_State;
    QString m_Location;
    QList<KalvoStatusRow> m_Rows;
    QString m_Notes;
};

#pragma once
// What the host PC SIM number dialog does: reads the stored number, and on OK
// asks before setting, changing or deleting it, then logs and tells the change.

#include <QString>

class CTavrinDoc;

class HostPCSIMNumberForm
{
public:
    // Reads the stored number; one that cannot be read shows as empty.
    explicit HostPCSIMNumberForm(CTavrinDoc& document);

    QString GetNumber() const { return m_Stored; }

    // False when nothing changed or the number is not "+" and digits (the
    // operator is told and the dialog stays open); true when the dialog
    // closes, whatever the answer or the update.
    bool Submit(const QString& number);

private:
    CTavrinDoc& m_Document;
    QString m_Stored;
};

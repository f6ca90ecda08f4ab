#pragma once
// What the modify-logger dialog shows and does: the logger's details read at
// opening, the unlock of its pipe-sensitivity list by access code, and the
// saving of the changed details with its activity line and leak-state recount.

#include "Core/Database/NoctalRecord.h"
#include "Core/Dialogs/LoggerFields.h"

#include <QString>

class CTavrinDoc;

class ModifyLoggerForm
{
public:
    explicit ModifyLoggerForm(CTavrinDoc& document);

    // The logger's key; an opener that gives the alphabet alone has it read
    // by alphabet.
    void SetSerialAlphabet(const QString& text) { m_Record.SerialAlphabet = text; }
    void SetSerial(const QString& text) { m_Record.Serial = text; }
    void SetDatabase(const QString& text) { m_Record.Database = text; }

    // Reads the logger (fields not found stay empty) and its repeater's
    // serial; a repeater known by number but not by serial gets its
    // automatic "GET CONFIG", which the operator is told of.
    LoggerFields Load();
    QString GetRepeaterSerial() const { return m_RepeaterSerial; }

    // The pipe-sensitivity list and the "Autorizar para Habilitar" button.
    bool IsListEnabled() const { return m_ListEnabled; }
    bool IsAuthoriseShown() const { return m_AuthoriseShown; }
    bool IsAuthoriseEnabled() const { return m_AuthoriseEnabled; }
    // Runs the authorisation dialog: the lower code unlocks the list and,
    // once saved, unlocks changes for good; the higher one unlocks it for
    // this dialog.
    void Authorise();

    // False when the date is refused (the dialog stays open); otherwise the
    // dialog closes, whatever the database did.
    bool Save(const LoggerFields& fields);

    QString GetChangeText() const { return m_ChangeText; }

private:
    QString DescribeSensitivity(int n) const;

    CTavrinDoc& m_Document;
    CNoctalRecord m_Record;
    QString m_RepeaterSerial;
    QString m_ChangeText;
    bool m_ListEnabled = false;
    bool m_AuthoriseShown = true;
    bool m_AuthoriseEnabled = true;
    bool m_LowerCode = false;
};

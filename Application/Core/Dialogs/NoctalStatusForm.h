#pragma once
// What the logger status dialog shows and does: the logger's stored details
// as label and value rows, and the saving of its edited notes.

#include "Core/Database/NoctalRecord.h"

#include <QList>
#include <QPair>
#include <QString>

class CTavrinDoc;

class NoctalStatusForm
{
public:
    using Row = QPair<QString, QString>; // label, value

    explicit NoctalStatusForm(CTavrinDoc& document);

    // The logger's key; an opener that gives the alphabet alone has it read
    // by alphabet.
    void SetSerialAlphabet(const QString& text) { m_Record.SerialAlphabet = text; }
    void SetSerial(const QString& text) { m_Record.Serial = text; }
    void SetAreaRegion(const QString& text) { m_Record.Database = text; }

    // Reads the logger: its ten rows, or none (and an error-log line) when
    // it cannot be read. A repeater known by number but not by serial gets
    // its automatic "GET CONFIG", which the operator is told of.
    QList<Row> Load();
    QString GetNotes() const { return m_Record.AdditionalInformation; }

    // Stores notes that differ from the stored ones, with an activity line.
    void SaveNotes(const QString& notes);

private:
    CTavrinDoc& m_Document;
    CNoctalRecord m_Record;
};

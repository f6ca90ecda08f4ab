/*
 * Copies the shared edits into a LoggerFields; every pointer must be set before Read is called,
 * since each is used without a check.
 */
#include "Ui/Dialogs/LoggerFieldEdits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

LoggerFields LoggerFieldEdits::Read() const
{
    LoggerFields fields;
    fields.serial = serial->text();
    fields.locationNumber = locationNumber->text();
    fields.address1 = address1->text();
    fields.address2 = address2->text();
    fields.notes = notes->toPlainText();
    fields.repeaterNumber = repeaterNumber->text();
    // This is -1 when nothing is chosen in the list.
    fields.sensitivityIndex = sensitivity->currentIndex();
    return fields;
}

#pragma once
// The edits the add and modify logger dialogs both show, and the fields both
// read from them.

#include "Core/Dialogs/LoggerFields.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

struct LoggerFieldEdits
{
    QLineEdit* serial = nullptr;
    QLineEdit* locationNumber = nullptr;
    QLineEdit* address1 = nullptr;
    QLineEdit* address2 = nullptr;
    QLineEdit* repeaterNumber = nullptr;
    QPlainTextEdit* notes = nullptr;
    QComboBox* sensitivity = nullptr;

    // The texts as typed and the position chosen in the sensitivity list.
    LoggerFields Read() const;
};

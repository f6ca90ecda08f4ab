#pragma once
// The frame the small entry dialogs share (a phone number, an area name, an
// access code, a text, notes): what they ask for, with its prompt, above the
// buttons of DialogButtons.

#include <QString>

class QDialog;
class QDialogButtonBox;
class QLayout;
class QWidget;

namespace EntryDialogFrame {

// A prompt left of its edit.
QLayout* PromptRow(QWidget* prompt, QWidget* edit);
QLayout* PromptRow(QDialog* dialog, const QString& prompt, QWidget* edit);

// Lays the dialog out: its content above, its buttons under it.
void Arrange(QDialog* dialog, QLayout* content, QDialogButtonBox* buttons);
void Arrange(QDialog* dialog, QWidget* content, QDialogButtonBox* buttons);

// Arrange, with the dialog's title and the program's icon.
void Build(QDialog* dialog, const QString& title, QLayout* content, QDialogButtonBox* buttons);

} // namespace EntryDialogFrame

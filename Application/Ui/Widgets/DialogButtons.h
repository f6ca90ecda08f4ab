#pragma once
// How a dialog builds the buttons it closes with: one QDialogButtonBox, each
// button named by its resource id so that tests press it as the operator
// does, accepting buttons left of rejecting ones.

#include <QDialogButtonBox>
#include <QString>

#include <functional>
#include <initializer_list>

class QDialog;
class QPushButton;

namespace DialogButtons {

// The resource ids of the buttons that end most dialogs.
enum ButtonId { IDOK = 1, IDCANCEL = 2 };

enum class Role { Accept, Reject };

// A button with the dialog's own text, or (text left empty) one of Qt's
// standard buttons, whose text comes from Qt's Spanish translation.
struct Button
{
    int id;
    Role role;
    QString text;
    QDialogButtonBox::StandardButton standard = QDialogButtonBox::NoButton;
};

enum class DefaultButton { FirstAccepting, None };

// Pressing an accepting button runs onAccept, a rejecting one onReject (the
// dialog's accept() and reject() when not given). Enter presses the button
// that has the focus, and with the focus elsewhere the default button: in a
// box of the dialog's own texts the first accepting one, or none (then Enter
// in a field presses nothing); a box with a standard button keeps Qt's ways.
QDialogButtonBox* Make(QDialog* dialog, std::initializer_list<Button> buttons, std::function<void()> onAccept = {},
                       DefaultButton defaultButton = DefaultButton::FirstAccepting,
                       std::function<void()> onReject = {});

// The button of the box named by id.
QPushButton* Find(QDialogButtonBox* box, int id);

// "OK" and "Cancelar".
QDialogButtonBox* OkCancel(QDialog* dialog, std::function<void()> onAccept = {}, std::function<void()> onReject = {});
// Qt's standard OK and Cancel.
QDialogButtonBox* StandardOkCancel(QDialog* dialog, std::function<void()> onAccept = {});
// Qt's standard OK alone, for a dialog with nothing to cancel.
QDialogButtonBox* StandardOk(QDialog* dialog, std::function<void()> onAccept = {});

} // namespace DialogButtons

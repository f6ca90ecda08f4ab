#pragma once
// Small builders the dialogs share: controls named by their resource id (so
// tests find them as an operator finds them by place), digit-only edits and
// the pipe-sensitivity selection list.

#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace DialogControls {
// Names a control by its resource id.
template <typename Widget>
Widget* Named(Widget* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

QLineEdit* Edit(QWidget* parent, int id, bool readOnly = false);
// An edit into which only digits can be typed.
QLineEdit* DigitEdit(QWidget* parent, int id);
QPlainTextEdit* MultiLineEdit(QWidget* parent, int id);
QPushButton* Button(QWidget* parent, int id, const QString& text);
// The 21 entries of the pipe-sensitivity list, 150% first.
QComboBox* SensitivityList(QWidget* parent, int id);
} // namespace DialogControls

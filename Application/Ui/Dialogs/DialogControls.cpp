/*
 * Builds the controls the dialogs share, each named with its numeric resource id as its object
 * name so callers and tests can find a control by id. Every builder parents the new control to the
 * given widget, which then owns it and deletes it with itself.
 */
#include "Ui/Dialogs/DialogControls.h"

#include "Core/Rules/PipeSensitivity.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace DialogControls {

QLineEdit* Edit(QWidget* parent, int id, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setReadOnly(readOnly);
    return edit;
}

QLineEdit* DigitEdit(QWidget* parent, int id)
{
    QLineEdit* edit = Edit(parent, id);
    // The pattern accepts any run of digits, including none, so the edit can still be cleared; the
    // validator is parented to the edit and is deleted with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QPlainTextEdit* MultiLineEdit(QWidget* parent, int id)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setTabChangesFocus(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return edit;
}

QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    // With auto-default off, a focused button does not become the dialog's default, so Enter still
    // reaches the dialog's own default button.
    button->setAutoDefault(false);
    return button;
}

QComboBox* SensitivityList(QWidget* parent, int id)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::number(id));
    // The items are added in the order CPipeSensitivity returns them, so the combo index equals
    // the position in that list.
    list->addItems(CPipeSensitivity().GetSelectionListTexts());
    return list;
}

} // namespace DialogControls

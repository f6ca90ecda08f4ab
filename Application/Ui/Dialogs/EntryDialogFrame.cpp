/*
 * Lays out the small entry dialogs. PromptRow puts a prompt to the left of its edit, Arrange
 * stacks that content above the button box in a vertical layout set on the dialog, and Build sets
 * the title and program icon and then arranges.
 */
#include "Ui/Dialogs/EntryDialogFrame.h"

#include "Ui/Widgets/AppIcons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace EntryDialogFrame {

QLayout* PromptRow(QWidget* prompt, QWidget* edit)
{
    auto* row = new QHBoxLayout;
    row->addWidget(prompt);
    row->addWidget(edit);
    return row;
}

QLayout* PromptRow(QDialog* dialog, const QString& prompt, QWidget* edit)
{
    return PromptRow(new QLabel(prompt, dialog), edit);
}

void Arrange(QDialog* dialog, QLayout* content, QDialogButtonBox* buttons)
{
    // The layout is installed on the dialog itself, so Arrange must run only once per dialog: Qt
    // does not install a second top-level layout on a widget that already has one.
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(content);
    layout->addWidget(buttons);
}

void Arrange(QDialog* dialog, QWidget* content, QDialogButtonBox* buttons)
{
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(content);
    layout->addWidget(buttons);
}

void Build(QDialog* dialog, const QString& title, QLayout* content, QDialogButtonBox* buttons)
{
    dialog->setWindowTitle(title);
    dialog->setWindowIcon(TavrinIcon(257));
    Arrange(dialog, content, buttons);
}

} // namespace EntryDialogFrame

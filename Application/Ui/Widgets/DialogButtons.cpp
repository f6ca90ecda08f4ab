#include "Ui/Widgets/DialogButtons.h"

#include <QDialog>
#include <QPushButton>

#include <algorithm>

namespace DialogButtons {

QDialogButtonBox* Make(QDialog* dialog, std::initializer_list<Button> buttons, std::function<void()> onAccept,
                       DefaultButton defaultButton, std::function<void()> onReject)
{
    if (!onAccept)
        onAccept = [dialog] { dialog->accept(); };
    if (!onReject)
        onReject = [dialog] { dialog->reject(); };
    const bool ownTexts =
        std::none_of(buttons.begin(), buttons.end(), [](const Button& b) { return b.text.isEmpty(); });
    auto* box = new QDialogButtonBox(dialog);
    bool defaultGiven = defaultButton == DefaultButton::None;
    for (const Button& spec : buttons) {
        const bool accepting = spec.role == Role::Accept;
        QPushButton* button = nullptr;
        if (spec.text.isEmpty()) {
            button = box->addButton(spec.standard);
        } else {
            // The box makes its first accepting button the default when it is
            // shown, unless another one is; a dialog without a default button
            // keeps its OK out of the accepting role.
            QDialogButtonBox::ButtonRole role = QDialogButtonBox::RejectRole;
            if (accepting)
                role =
                    defaultButton == DefaultButton::None ? QDialogButtonBox::ActionRole : QDialogButtonBox::AcceptRole;
            button = box->addButton(spec.text, role);
        }
        button->setObjectName(QString::number(spec.id));
        if (ownTexts) {
            button->setAutoDefault(false);
            if (accepting && !defaultGiven) {
                button->setDefault(true);
                defaultGiven = true;
            }
        }
        QObject::connect(button, &QPushButton::clicked, dialog, accepting ? onAccept : onReject);
    }
    return box;
}

QPushButton* Find(QDialogButtonBox* box, int id)
{
    return box->findChild<QPushButton*>(QString::number(id));
}

QDialogButtonBox* OkCancel(QDialog* dialog, std::function<void()> onAccept, std::function<void()> onReject)
{
    return Make(dialog,
                {{IDOK, Role::Accept, QStringLiteral("OK")}, {IDCANCEL, Role::Reject, QStringLiteral("Cancelar")}},
                std::move(onAccept), DefaultButton::FirstAccepting, std::move(onReject));
}

QDialogButtonBox* StandardOkCancel(QDialog* dialog, std::function<void()> onAccept)
{
    return Make(dialog,
                {{IDOK, Role::Accept, QString(), QDialogButtonBox::Ok},
                 {IDCANCEL, Role::Reject, QString(), QDialogButtonBox::Cancel}},
                std::move(onAccept));
}

QDialogButtonBox* StandardOk(QDialog* dialog, std::function<void()> onAccept)
{
    return Make(dialog, {{IDOK, Role::Accept, QString(), QDialogButtonBox::Ok}}, std::move(onAccept));
}

} // namespace DialogButtons

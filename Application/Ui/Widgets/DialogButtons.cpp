#include "Ui/Widgets/DialogButtons.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace DialogButtons {

namespace {

// Enter pressed on a button that has the focus clicks that button, as Qt
// does for a button that may take the default over.
class EnterClicksFocusedButton : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!enter || modifiers != Qt::NoModifier || !button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

} // namespace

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
    QObject* enterFilter = nullptr;
    bool defaultGiven = false;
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
        if (ownTexts && defaultButton == DefaultButton::None) {
            // A button that may take the default over keeps it once it had
            // the focus, and the dialog makes the first such button the
            // default when it is shown: these buttons stay out of it and
            // answer Enter only while they have the focus.
            button->setAutoDefault(false);
            if (!enterFilter)
                enterFilter = new EnterClicksFocusedButton(box);
            button->installEventFilter(enterFilter);
        } else if (ownTexts && accepting && !defaultGiven) {
            button->setDefault(true);
            defaultGiven = true;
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

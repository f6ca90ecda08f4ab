#include "Ui/Dialogs/PhoneNumberEdit.h"

#include <QKeyEvent>

CPhoneNumberEdit::CPhoneNumberEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void CPhoneNumberEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys that type a character go through only for digits and "+"; the
    // others (backspace, arrows, shortcuts such as paste) are the edit's own.
    const QString text = event->text();
    const bool typesCharacter = !text.isEmpty() && text[0].isPrint() && !(event->modifiers() & Qt::ControlModifier);
    if (typesCharacter && !(text.size() == 1 && (text[0].isDigit() || text[0] == QLatin1Char('+')))) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

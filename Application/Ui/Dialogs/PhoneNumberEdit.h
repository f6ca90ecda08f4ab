#pragma once
// The edit of telephone-number fields: only digits, "+" and backspace can be
// typed (text pasted in is not filtered).

#include <QLineEdit>

class CPhoneNumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CPhoneNumberEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

#pragma once
// Driving a dialog as an operator would: typing into a control, pressing a
// button by its resource id or a key on the control that has the focus,
// reading what a control shows, and a picture of the dialog for a look at it.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace DialogDriver {

template <typename Control = QWidget>
Control* Find(QWidget& dialog, int id)
{
    return dialog.findChild<Control*>(QString::number(id));
}

// Sends one key press per character, as typing does.
inline void Type(QWidget* control, const QString& text)
{
    control->setFocus();
    for (const QChar c : text) {
        const int key = c.isDigit() || c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &release);
    }
}

inline void Press(QWidget& dialog, int id)
{
    QPushButton* button = Find<QPushButton>(dialog, id);
    if (button)
        button->click();
}

// Shows the dialog as the window that takes the keys, as it opens in front
// of the operator.
inline void ShowActive(QWidget& dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
}

// Presses a key where the keyboard's focus is.
inline void Key(QWidget& dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &dialog, Qt::Key(key), modifiers);
}

// Presses Tab until the control named by id has the focus, or Shift+Tab
// once a control keeps the Tab key for itself (a notes field writes it);
// false when the focus never gets there.
inline bool TabTo(QWidget& dialog, int id)
{
    QWidget* control = Find(dialog, id);
    bool backwards = false;
    for (int presses = 0; control && presses < 100; ++presses) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == control)
            return true;
        if (backwards)
            Key(dialog, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            Key(dialog, Qt::Key_Tab);
        backwards = backwards || QApplication::focusWidget() == focus;
    }
    return false;
}

inline QString Text(QWidget& dialog, int id)
{
    auto* edit = Find<QLineEdit>(dialog, id);
    return edit ? edit->text() : QString();
}

// Saves the dialog as it is drawn when TAVRIN_DIALOG_PICTURES names a folder.
inline void Picture(QWidget& dialog, const QString& name)
{
    const QString folder = qEnvironmentVariable("TAVRIN_DIALOG_PICTURES");
    if (folder.isEmpty())
        return;
    dialog.show();
    QApplication::processEvents();
    dialog.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace DialogDriver

#pragma once
// Driving a dialog as an operator would: typing into a control, pressing a
// button by its resource id, reading what a control shows, and a picture of
// the dialog for a look at it.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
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

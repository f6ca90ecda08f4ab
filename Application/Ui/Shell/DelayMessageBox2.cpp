/*
 * A QMessageBox whose window title counts down the seconds left. Prepare sets the text, icon,
 * buttons and starting count. MessageBox then runs the box modally and returns its result, while
 * Show displays it with an OK button and lets it delete itself when closed. The one-second timer
 * starts only in showEvent, so the count begins when the box appears, not when it is prepared.
 * Each tick goes through OnTimer, which stops the timer at zero and may close the box.
 */
#include "Ui/Shell/DelayMessageBox2.h"

#include <QAbstractButton>

namespace {
constexpr int kTickMilliseconds = 1000;
}

CDelayMessageBox2::CDelayMessageBox2(QWidget* parent)
    : QMessageBox(parent)
{
    // One tick per second, so each call to OnTimer takes exactly one off the count.
    m_Timer.setInterval(kTickMilliseconds);
    connect(&m_Timer, &QTimer::timeout, this, &CDelayMessageBox2::OnTimer);
}

QString CDelayMessageBox2::Caption(int seconds)
{
    return QStringLiteral("%1 seconds remaining").arg(seconds);
}

void CDelayMessageBox2::Prepare(const QString& text, int seconds, bool closeAtEnd, QMessageBox::Icon icon,
                                QMessageBox::StandardButtons buttons)
{
    m_SecondsLeft = seconds;
    m_bCloseAtEnd = closeAtEnd;
    setText(text);
    setIcon(icon);
    setStandardButtons(buttons);
    setWindowTitle(Caption(m_SecondsLeft));
}

int CDelayMessageBox2::MessageBox(const QString& text, int seconds, bool closeAtEnd, QMessageBox::Icon icon,
                                  QMessageBox::StandardButtons buttons)
{
    Prepare(text, seconds, closeAtEnd, icon, buttons);
    return exec();
}

void CDelayMessageBox2::Show(const QString& text, int seconds, bool closeAtEnd, QMessageBox::Icon icon)
{
    Prepare(text, seconds, closeAtEnd, icon, QMessageBox::Ok);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    show();
}

void CDelayMessageBox2::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    // When the buttons include Cancel, it takes the focus. Starting the timer here, after the base
    // show, means a prepared box that is never shown never counts down.
    if (QAbstractButton* cancel = button(QMessageBox::Cancel))
        cancel->setFocus();
    m_Timer.start();
}

void CDelayMessageBox2::OnTimer()
{
    // The guard keeps the count from going below zero. With 2 seconds, the first tick shows "1
    // seconds remaining" and returns, and the second reaches 0 and falls through. With 0 at start,
    // the first tick leaves the title alone and ends the count at once.
    if (m_SecondsLeft > 0) {
        --m_SecondsLeft;
        setWindowTitle(Caption(m_SecondsLeft));
    }
    if (m_SecondsLeft > 0)
        return;
    if (QAbstractButton* cancel = button(QMessageBox::Cancel)) {
        cancel->setEnabled(true);
        cancel->setFocus();
    }
    // The timer stops before any close, so no further tick runs on a box that is closing or
    // deleting itself.
    m_Timer.stop();
    if (m_bCloseAtEnd)
        close();
}

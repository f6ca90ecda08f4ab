#pragma once
// A message box whose caption counts down "%d seconds remaining" once a
// second and that closes itself at zero when asked to. Tavrin shows its
// notices in it, mostly results and failures of database, file and
// configuration operations.

#include <QMessageBox>
#include <QTimer>

class CDelayMessageBox2 : public QMessageBox
{
    Q_OBJECT
public:
    explicit CDelayMessageBox2(QWidget* parent = nullptr);

    // Shows the box modally and returns the button that closed it.
    int MessageBox(const QString& text, int seconds, bool closeAtEnd, QMessageBox::Icon icon,
                   QMessageBox::StandardButtons buttons = QMessageBox::Ok);

    // Shows the box and returns at once: no event loop runs inside the
    // caller, so a report being handled cannot be interrupted by another.
    // The box blocks the program's other windows and deletes itself when closed.
    void Show(const QString& text, int seconds, bool closeAtEnd, QMessageBox::Icon icon);

    int SecondsLeft() const { return m_SecondsLeft; }
    bool IsCounting() const { return m_Timer.isActive(); }

    // One second has passed: counts down, and at zero stops counting and
    // closes the box when asked to. The timer calls it; tests call it directly.
    void OnTimer();

    static QString Caption(int seconds);

private:
    void Prepare(const QString& text, int seconds, bool closeAtEnd, QMessageBox::Icon icon,
                 QMessageBox::StandardButtons buttons);
    void showEvent(QShowEvent* event) override;

    int m_SecondsLeft = 0;
    bool m_bCloseAtEnd = false;
    QTimer m_Timer;
};

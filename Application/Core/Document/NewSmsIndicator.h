#pragma once
// The tray's new-SMS indicator: while the main window is minimised, every
// handled message raises a flag and a count; the tray icon then blinks
// between icons 128 and 134 with the count in its tip, until the window is
// restored. The window layer tells it when the window is minimised.

#include <QString>

class NewSmsIndicator
{
public:
    static constexpr int kNormalIcon = 128;
    static constexpr int kNewSmsIcon = 134;

    void SetMinimised(bool minimised) { m_bMinimised = minimised; }
    bool IsMinimised() const { return m_bMinimised; }

    // A message was handled: counts only while minimised.
    void NoteNewMessage();
    // The window was restored: true when there was something to clear.
    bool Reset();

    bool HasNewSms() const { return m_bNewSms; }
    unsigned GetNewSmsCount() const { return m_NewSmsCount; }

    // The icon the next blink shows after `current`.
    static int NextBlinkIcon(int current);
    // "%u nuevo SMS recibido" of the count.
    QString GetBlinkTip() const;
    // "Tavrin" and the program's version text.
    static QString GetNormalTip(const QString& versionText);

private:
    bool m_bMinimised = false;
    bool m_bNewSms = false;
    unsigned m_NewSmsCount = 0;
};

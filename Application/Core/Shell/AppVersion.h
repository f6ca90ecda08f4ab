#pragma once
// The program's version: 4.3. Its text ("v4.3 " with the trailing blank of the
// empty suffix) goes into the tray tip, the status reply and the About box;
// the two numbers name the settings group "v4.3".

#include <QString>

class CAppVersion
{
public:
    CAppVersion(unsigned major = 4, unsigned minor = 3, const QString& text = QString());

    // "v%u.%u %s" of major, minor and the text.
    QString GetVersionText() const;
    void GetVersion(int& major, int& minor) const;

private:
    unsigned m_Major;
    unsigned m_Minor;
    QString m_Text;
};

// "Uptime: %D:%H:%M:%S" (IDS_UPTIME) of a span in whole seconds: days as
// they come, hours, minutes and seconds as two digits each.
QString FormatUptimeText(qint64 seconds);

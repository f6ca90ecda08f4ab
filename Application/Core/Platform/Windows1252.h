#pragma once
// Text in the Windows-1252 code page, the one the log files, CSV exports and
// repeater .ini files are written in so that the tools reading them on the
// office PCs see the same bytes as before.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace Windows1252 {
// A character the code page cannot hold becomes '?'.
QByteArray Encode(QStringView text);
QString Decode(const QByteArray& bytes);
} // namespace Windows1252

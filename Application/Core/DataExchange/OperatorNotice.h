#pragma once
// A notice to the operator from any thread. The window layer shows notices
// on the main thread only, so one raised by the modem worker is handed to the
// main thread's event loop and shown from there.

#include "Core/Shell/UserInterface.h"

#include <QString>

// seconds > 0: a self-closing notice of that many seconds; 0: a plain notice.
void ShowOperatorNotice(const QString& text, int seconds, UserInterface::Icon icon);

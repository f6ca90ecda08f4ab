#pragma once
// The host's local time as the report parsers stamp it (GNET, levels and
// version replies). Tests replace the clock to get a known time.

#include <QDateTime>

// Local time now, to the second.
QDateTime HostLocalTime();

// Replaces the clock; nullptr restores the system clock. Only for tests.
using HostClockFunction = QDateTime (*)();
void SetHostClockForTesting(HostClockFunction clock);

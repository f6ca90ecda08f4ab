#pragma once
// The line speed that the program on the other side of a pseudo-terminal set,
// read from the terminal side's settings (the simulator holds that side open).

// Baud rate of the terminal fd, also for non-standard rates; -1 when unknown.
int PtyLineSpeed(int terminalFd);

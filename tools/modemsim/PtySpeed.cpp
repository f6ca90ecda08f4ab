#include "PtySpeed.h"

// The kernel's termios2 carries the rate as a number even for rates outside
// the Bnnn table (QSerialPort sets 76800 that way). <termios.h> must not be
// included here: it clashes with the kernel's definitions.
#include <asm/ioctls.h>
#include <asm/termbits.h>

extern "C" int ioctl(int fd, unsigned long request, ...);

int PtyLineSpeed(int terminalFd)
{
    struct termios2 settings
    { };
    if (ioctl(terminalFd, TCGETS2, &settings) != 0)
        return -1;
    return static_cast<int>(settings.c_ospeed);
}

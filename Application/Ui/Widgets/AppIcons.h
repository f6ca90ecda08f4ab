#pragma once
// The program's icons by their resource numbers: 128 the main icon, 134 the
// new-SMS icon the tray blinks with, 257 the About box's big icon.

#include <QIcon>

QIcon TavrinIcon(int resourceId);

#include "Core/Shell/RegistrySettings.h"

CRegistrySettings::CRegistrySettings() = default;

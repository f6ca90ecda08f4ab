#pragma once
// Every persistent setting of Tavrin with its default, kept in the settings
// file of the running version's group.

#include <QString>

class CRegistrySettings
{
public:
    CRegistrySettings();
};

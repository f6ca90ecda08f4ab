#pragma once
// The database template TVDB.dat that the program carries: a new database
// and an upgraded one are copies of the template in the installation folder,
// which the program fills in when it is missing there.

#include <QString>

// The template inside the program (a Qt resource path).
QString ShippedTemplatePath();

// Copies the carried template to installationDirectory + "TVDB.dat" when no
// such file exists, making the folder first. True when the file is there
// afterwards; a template already there is left as it is.
bool InstallTemplateDatabase(const QString& installationDirectory);

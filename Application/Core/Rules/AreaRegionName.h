#pragma once
// When two area/region names are one area/region's: the database compares
// them without regard to case (COLLATE NOCASE), so every query by one name
// finds the rows of the other. What compares names outside the database
// (the name checks, the tree's items) takes them for one just where it does.

#include <QString>

namespace AreaRegionName {

// Equal once the ASCII letters of both are of one case, as SQLite's NOCASE
// compares; any other letter only as itself ("Ñ" is not "ñ"), whatever a
// locale would say.
bool Same(const QString& a, const QString& b);

} // namespace AreaRegionName

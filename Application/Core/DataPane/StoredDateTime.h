#pragma once
// A stored date and time as the wall clock it was written in, for the rows
// of the lists. Held without a zone: turning many thousands of rows into
// local times costs the C library a look at the zone file for each.

#include <QDateTime>

class Recordset;

namespace DataPaneDates {
// The column of the current row as a wall clock held in UTC; invalid when
// the column holds no date.
QDateTime StoredWallClock(const Recordset& recordset, int column);
} // namespace DataPaneDates

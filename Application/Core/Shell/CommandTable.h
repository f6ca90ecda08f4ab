#pragma once
// A command target's table: one row per command id it answers, looked up by
// the id. A row is any struct with an `int id` member.

#include <algorithm>
#include <cstddef>
#include <iterator>

// The row of a command id, or null for an id of no row.
template <typename Row, std::size_t N>
const Row* FindCommandRow(const Row (&table)[N], int commandId)
{
    const Row* row = std::find_if(std::begin(table), std::end(table),
                                  [commandId](const Row& candidate) { return candidate.id == commandId; });
    return row == std::end(table) ? nullptr : row;
}

// Row: one table row as the store hands it out, one text per column in table order, and RowList,
// a table result. Every value is read back as text and converted where it is used; a missing or
// empty value reads as 0.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

using Row = std::vector<std::string>;
using RowList = std::vector<Row>;

// The text of one cell read in place; a column the row does not have (a negative one included)
// reads as an empty text, so a missing row or column converts to 0 wherever it is read.
inline const std::string& rowCell(const Row& row, long long column) {
    static const std::string empty;
    return column >= 0 && static_cast<std::size_t>(column) < row.size()
               ? row[static_cast<std::size_t>(column)]
               : empty;
}

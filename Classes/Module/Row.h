// Row: one table row as the store hands it out, one text per column in table order, and RowList,
// a table result. Every value is read back as text and converted where it is used; a missing or
// empty value reads as 0.
#pragma once

#include <string>
#include <vector>

using Row = std::vector<std::string>;
using RowList = std::vector<Row>;

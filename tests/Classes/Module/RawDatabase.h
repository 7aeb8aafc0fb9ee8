// RawDatabase: reads the save database with plain SQLite calls, beside the access objects, so
// storage tests can see what was really stored (value types, column names) without the code
// under test in the way.
#pragma once

#include "Classes/Module/Row.h"

#include <string>

namespace storagetest {

class RawDatabase {
public:
    explicit RawDatabase(std::string path) : path_(std::move(path)) {}

    // All rows of a query, every value as text; NULL reads as "<null>".
    RowList query(const std::string& sql) const;
    // The first value of the first row, or an empty text.
    std::string value(const std::string& sql) const;
    // Runs statements; true on success.
    bool exec(const std::string& sql) const;
    // Every table's name with its content, for comparing a database before and after.
    std::string snapshot() const;

private:
    std::string path_;
};

} // namespace storagetest

// SqliteStatement: sqlite3_prepare_v2 in the constructor, sqlite3_finalize in the destructor.
#include "Classes/Module/SqliteStatement.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) {
    prepareResult_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

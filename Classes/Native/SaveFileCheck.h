// SaveFileCheck: looks at the save database before the game opens it for writing, so a file the
// game cannot keep its progress in (not a database, damaged, reshaped, a directory, read-only) is
// reported with what is wrong and where, and left exactly as it was found. A file another program
// holds locked is told apart from a damaged one.
#pragma once

#include "Classes/Module/SqliteConnection.h"

#include <string>
#include <vector>

class SaveFileCheck {
public:
    enum class Problem {
        kNone,
        kNotAFile,     // a directory or something else that is no regular file
        kReadOnly,     // the file may not be written
        kNotADatabase, // random bytes, or a file of another kind
        kDamaged,      // a database whose pages do not hold together (a truncated file, say)
        kReshaped,     // a player table is missing columns or is no table
        kInUse,        // another program holds the file's lock; the file itself may be fine
    };
    // The columns a table of the save must have; other columns may be there too.
    struct Table {
        std::string name;
        std::vector<std::string> columns;
    };
    struct Result {
        Problem problem = Problem::kNone;
        // What exactly was found, in a few words ("no column star in table player").
        std::string detail;
        bool isUsable() const { return problem == Problem::kNone; }
    };

    // Checks the file at `path` against the tables it must hold where it holds them; a missing
    // file is usable (the first start makes it). Opens the file only to read it, and waits up to
    // `busyTimeoutMs` for another program's lock, as every connection of the game does.
    static Result check(const std::string& path, const std::vector<Table>& tables,
                        int busyTimeoutMs = SqliteConnection::kBusyTimeoutMs);
    // The tables of the player's progress, with the columns the game reads and writes.
    static std::vector<Table> playerTables();
    // One sentence for the player: what is wrong with the file at `path`, that it was left as it
    // was, and what to do. A file in use is said not to be damaged, and not to be moved away.
    static std::string describe(const std::string& path, const Result& result);
};

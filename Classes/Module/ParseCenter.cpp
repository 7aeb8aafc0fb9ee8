// ParseCenter: checks the nesting of a master document before picojson walks it, then builds the
// parse result table by table, in ascending name order, into a scratch result that replaces the
// held one only when the whole document has passed. Every problem found stops the walk with one
// log line naming the document, the table and what is wrong.
#include "Classes/Module/ParseCenter.h"

#include "Classes/Module/DataCenter.h"
#include "Classes/Module/SaveStorage.h"
#include "Classes/Module/SqliteTransaction.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>

namespace {

// SQLite's default limit on the columns of a table.
constexpr double kMaxColumns = 2000;

// The format nests four levels (root, "gameMaster", a table's array, a row or structure object).
// Twice that leaves ignored members room for small structures of their own, and keeps the JSON
// parser's recursion, which would otherwise follow a hostile document until the stack runs out,
// shallow.
constexpr std::size_t kMaxNesting = 8;
constexpr std::size_t kFormatNesting = 4;

const char* const kPrimaryKeyType = "INTEGER PRIMARY KEY NOT NULL";

std::string keyName(std::size_t index) {
    return "key_" + std::to_string(index);
}

// The number as "%lf" writes it (six decimals); std::to_chars promises the same text and is
// many times faster, which counts with tens of thousands of cells per document. A standard
// library without floating-point to_chars (the browser build's) writes it with snprintf.
std::string numberText(double number) {
    char buffer[512];
#if __cpp_lib_to_chars < 201611L
    std::snprintf(buffer, sizeof buffer, "%lf", number);
    return buffer;
#else
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, 6);
    if (written.ec != std::errc()) {
        std::snprintf(buffer, sizeof buffer, "%lf", number);
        return buffer;
    }
    return std::string(buffer, written.ptr);
#endif
}

const char* typeName(const picojson::value& value) {
    if (value.is<picojson::null>()) {
        return "null";
    }
    if (value.is<bool>()) {
        return "a boolean";
    }
    if (value.is<picojson::array>()) {
        return "an array";
    }
    if (value.is<picojson::object>()) {
        return "an object";
    }
    return value.is<std::string>() ? "a string" : "a number";
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool onlyWhitespace(std::string::const_iterator from, std::string::const_iterator to) {
    return std::all_of(from, to, [](unsigned char c) { return std::isspace(c) != 0; });
}

// Whether arrays and objects nest deeper than `limit` anywhere in a JSON text. Brackets inside
// strings do not count; a text that is not JSON at all is left for the parser to refuse.
bool nestsDeeperThan(const std::string& text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

// The length of the UTF-8 sequence starting at `at`, or 0 when the bytes there are not one
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t utf8SequenceLength(const std::string& text, std::size_t at) {
    const auto byte = [&text](std::size_t index) {
        return index < text.size() ? static_cast<unsigned char>(text[index]) : 0u;
    };
    const unsigned lead = byte(at);
    const auto continues = [&byte](std::size_t index) {
        return (byte(index) & 0xC0u) == 0x80u;
    };
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continues(at + 1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned second = byte(at + 1);
        const bool allowed = (lead == 0xE0 && second >= 0xA0) || (lead == 0xED && second < 0xA0) ||
                             (lead != 0xE0 && lead != 0xED);
        return allowed && continues(at + 1) && continues(at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned second = byte(at + 1);
        const bool allowed = (lead == 0xF0 && second >= 0x90) || (lead == 0xF4 && second < 0x90) ||
                             (lead != 0xF0 && lead != 0xF4);
        return allowed && continues(at + 1) && continues(at + 2) && continues(at + 3) ? 4 : 0;
    }
    return 0;
}

// Why a column name or type cannot go into a statement as the document gives it: a control
// character (a NUL would end the statement early, dropping what follows it) or bytes that are not
// UTF-8. Empty when it can.
std::string identifierTextProblem(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "%04X", c);
            return std::string("holds the control character U+") + code;
        }
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) {
            return "is not valid UTF-8";
        }
        at += length;
    }
    return "";
}

// A column name problem that would make the table impossible to create, or empty.
std::string columnNamesProblem(const RowList& schema) {
    const Row& names = schema[0];
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t part = 0; part < schema.size(); ++part) {
            const std::string problem = identifierTextProblem(schema[part][i]);
            if (!problem.empty()) {
                return "column " + std::to_string(i) + (part == 0 ? " name " : " type ") + problem;
            }
        }
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            return "column " + std::to_string(i) + " has an empty name";
        }
        if (!seen.insert(lowerCase(names[i])).second) {
            return "column name \"" + names[i] + "\" appears twice";
        }
    }
    return "";
}

// Repeated primary keys would make the bulk insert fail on a freshly emptied table.
std::string primaryKeyProblem(const RowList& schema, const RowList& rows) {
    const Row& types = schema[1];
    if (std::count(types.begin(), types.end(), kPrimaryKeyType) > 1) {
        return "more than one column is declared \"" + std::string(kPrimaryKeyType) + "\"";
    }
    const auto keyColumn = std::find(types.begin(), types.end(), kPrimaryKeyType);
    if (keyColumn == types.end()) {
        return "";
    }
    const std::size_t column = static_cast<std::size_t>(keyColumn - types.begin());
    std::set<long long> seen;
    for (const Row& row : rows) {
        const long long key = std::strtoll(row[column].c_str(), nullptr, 10);
        if (!seen.insert(key).second) {
            return "id " + std::to_string(key) + " appears in more than one row (column " +
                   schema[0][column] + ")";
        }
    }
    return "";
}

} // namespace

std::string ParseCenter::documentPath(kMasterType kind) {
    switch (kind) {
    case kMasterTypeMaster:
        return "json/master.json";
    case kMasterTypeSetting:
        return "json/setting.json";
    case kMasterTypeWord:
        return "json/word.json";
    case kMasterTypeInstallApp:
        return "json/install_app.json";
    }
    return "";
}

bool ParseCenter::storeDocument(kMasterType kind, const std::string& body, std::string* problem,
                                bool* storageFailed) {
    ParseCenter parser(kind);
    if (storageFailed != nullptr) {
        *storageFailed = false;
    }
    if (!parser.dataParse(body)) {
        if (problem != nullptr) {
            *problem = parser.getError();
        }
        return false;
    }
    std::string failure;
    if (!parser.storeParseResult(failure)) {
        engine::log("[ParseCenter] %s not stored: %s", documentPath(kind).c_str(), failure.c_str());
        if (problem != nullptr) {
            *problem = failure;
        }
        if (storageFailed != nullptr) {
            *storageFailed = parser.didStorageFail();
        }
        return false;
    }
    return true;
}

// One transaction for the whole document: a table that fails, or a commit that fails, leaves every
// table of the document, and every writer's schema, as it was before.
// A document that failed for the storage's sake is no fault of the document, and is named so.
void ParseCenter::nameStorageFailure(const std::string& path, std::string& failure) {
    const SaveStorage::Failure storage = SaveStorage::lastFailure(path);
    if (storage == SaveStorage::Failure::kNone) {
        return;
    }
    storageFailed_ = true;
    failure = "the save " + path + " cannot be written: " + SaveStorage::describe(storage) +
              "; no table of the document changed";
}

bool ParseCenter::storeParseResult(std::string& failure) {
    if (writers_.empty() || result_.empty()) {
        failure = "nothing was parsed";
        return false;
    }
    std::map<sqliteDAO*, RowList> previousSchemas;
    for (const auto& [name, writer] : writers_) {
        previousSchemas[writer] = {writer->getColumnNames(), writer->getColumnTypes()};
    }
    const std::string path = writers_.begin()->second->getDBPath();
    storageFailed_ = false;
    SaveStorage::clearFailure(path);
    SqliteTransaction transaction(path);
    if (!transaction.isOpen()) {
        failure = "the save database cannot be written: " + transaction.errorMessage();
        nameStorageFailure(path, failure);
        return false;
    }
    for (const auto& [name, writer] : writers_) {
        if (DataCenter<sqliteDAO*>::dataRegister(writer, name, result_) != 0) {
            failure =
                "table \"" + name + "\" could not be stored; no table of the document changed";
            break;
        }
    }
    if (failure.empty()) {
        if (const int result = transaction.commit(); result != 0) {
            failure = "the tables could not be committed (" + std::to_string(result) + ", " +
                      transaction.errorMessage() + "); no table of the document changed";
        }
    }
    if (failure.empty()) {
        return true;
    }
    nameStorageFailure(path, failure);
    transaction.rollback();
    for (const auto& [name, writer] : writers_) {
        writer->initParam(name, previousSchemas[writer]);
    }
    return false;
}

ParseCenter::ParseCenter(kMasterType kind) : kind_(kind) {
    std::vector<sqliteDAO::kTable> kinds;
    switch (kind) {
    case kMasterTypeMaster:
        kinds = {sqliteDAO::kTableBase, sqliteDAO::kTableSubmaster};
        break;
    case kMasterTypeSetting:
        kinds = {sqliteDAO::kTablePlanet, sqliteDAO::kTableChara, sqliteDAO::kTableCharaCount,
                 sqliteDAO::kTableSettings};
        break;
    case kMasterTypeWord:
        kinds = {sqliteDAO::kTableWordMessage, sqliteDAO::kTableWordPlanet,
                 sqliteDAO::kTableWordChara,   sqliteDAO::kTableWordBadge,
                 sqliteDAO::kTableWordPhrase,  sqliteDAO::kTableWordTutorial};
        break;
    case kMasterTypeInstallApp:
        kinds = {sqliteDAO::kTableApplication};
        break;
    }
    for (const sqliteDAO::kTable table : kinds) {
        writers_[sqliteDAO::tableNameOf(table)] = sqliteDAO::getInstance(table);
    }
}

bool ParseCenter::dataParse(const std::string& text) {
    result_.clear();
    error_.clear();
    if (writers_.empty()) {
        return reject("", "unknown document kind " + std::to_string(static_cast<int>(kind_)));
    }
    if (nestsDeeperThan(text, kMaxNesting)) {
        return reject("", "the document is nested deeper than " + std::to_string(kMaxNesting) +
                              " levels (the format needs " + std::to_string(kFormatNesting) + ")");
    }
    picojson::value root;
    std::string syntaxError;
    // picojson throws for a number beyond the range of a double (1e999, say) instead of reporting
    // it; such a number is no JSON this game can read.
    try {
        const auto end = picojson::parse(root, text.begin(), text.end(), &syntaxError);
        if (syntaxError.empty() && !onlyWhitespace(end, text.end())) {
            syntaxError = "text follows the end of the JSON value";
        }
    } catch (const std::overflow_error&) {
        syntaxError = "a number is beyond the range of a double";
    }
    if (!syntaxError.empty()) {
        engine::log("error");
        return reject("", "not valid JSON: " + syntaxError);
    }
    if (!root.is<picojson::object>()) {
        return reject("", "the root is " + std::string(typeName(root)) + ", not an object");
    }
    const picojson::object& rootObject = root.get<picojson::object>();
    const auto master = rootObject.find("gameMaster");
    if (master == rootObject.end() || !master->second.is<picojson::object>()) {
        return reject("", "no \"gameMaster\" object");
    }
    ParseResult parsed;
    for (const auto& writer : writers_) {
        if (!parseTable(master->second.get<picojson::object>(), writer.first, parsed)) {
            return false;
        }
    }
    result_ = std::move(parsed);
    return true;
}

Row ParseCenter::parseStructureData(const picojson::object& object) {
    Row names;
    return readStructure(picojson::value(object), "structure", names) ? names : Row();
}

Row ParseCenter::parseInsertData(const RowList& schema, const picojson::object& object) {
    Row row;
    return readRow(schema, picojson::value(object), row) ? row : Row();
}

bool ParseCenter::parseTable(const picojson::object& master, const std::string& name,
                             ParseResult& out) {
    const auto member = master.find(name);
    if (member == master.end()) {
        return reject(name, "the table is missing from \"gameMaster\"");
    }
    if (!member->second.is<picojson::array>()) {
        return reject(name,
                      "the table is " + std::string(typeName(member->second)) + ", not an array");
    }
    const picojson::array& elements = member->second.get<picojson::array>();
    if (elements.size() < 2) {
        return reject(name, "the column names and column types are not both present");
    }
    RowList schema(2);
    if (!readStructure(elements[0], "column names", schema[0]) ||
        !readStructure(elements[1], "column types", schema[1])) {
        return reject(name, error_);
    }
    if (schema[0].size() != schema[1].size()) {
        return reject(name, std::to_string(schema[0].size()) + " column names but " +
                                std::to_string(schema[1].size()) + " column types");
    }
    if (const std::string problem = columnNamesProblem(schema); !problem.empty()) {
        return reject(name, problem);
    }
    RowList rows;
    for (std::size_t i = 2; i < elements.size(); ++i) {
        Row row;
        if (!readRow(schema, elements[i], row)) {
            return reject(name, "row " + std::to_string(i - 1) + " (element " + std::to_string(i) +
                                    "): " + error_);
        }
        rows.push_back(std::move(row));
    }
    if (const std::string problem = primaryKeyProblem(schema, rows); !problem.empty()) {
        return reject(name, problem);
    }
    out[name + "Structure"] = std::move(schema);
    out[name + "Detail"] = std::move(rows);
    return true;
}

bool ParseCenter::readStructure(const picojson::value& element, const char* role, Row& out) {
    if (!element.is<picojson::object>()) {
        error_ =
            std::string("the ") + role + " element is " + typeName(element) + ", not an object";
        return false;
    }
    const picojson::object& object = element.get<picojson::object>();
    const auto num = object.find("num");
    if (num == object.end() || !num->second.is<double>()) {
        error_ = std::string("the ") + role + " have no number \"num\"";
        return false;
    }
    const double count = num->second.get<double>();
    if (count < 1 || count > kMaxColumns || count != static_cast<double>(static_cast<int>(count))) {
        error_ = std::string("the ") + role + " give \"num\" " + numberText(count) +
                 ", not a whole number from 1 to 2000";
        return false;
    }
    out.clear();
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const auto key = object.find(keyName(i));
        if (key == object.end() || !key->second.is<std::string>()) {
            error_ = std::string("the ") + role + " have no string \"" + keyName(i) + "\"";
            return false;
        }
        out.push_back(key->second.get<std::string>());
    }
    return true;
}

bool ParseCenter::readRow(const RowList& schema, const picojson::value& element, Row& out) {
    if (schema.size() < 2 || schema[0].size() != schema[1].size()) {
        error_ = "no usable column structure";
        return false;
    }
    if (!element.is<picojson::object>()) {
        error_ = std::string("the row is ") + typeName(element) + ", not an object";
        return false;
    }
    const picojson::object& object = element.get<picojson::object>();
    out.clear();
    out.reserve(schema[0].size());
    for (std::size_t i = 0; i < schema[0].size(); ++i) {
        const auto cell = object.find(keyName(i));
        if (cell == object.end()) {
            error_ = "no \"" + keyName(i) + "\" (column " + schema[0][i] + ")";
            return false;
        }
        const picojson::value& value = cell->second;
        if (!value.is<std::string>() && !value.is<double>()) {
            error_ = "\"" + keyName(i) + "\" (column " + schema[0][i] + ") is " + typeName(value) +
                     ", not a string or a number";
            return false;
        }
        out.push_back(value.is<std::string>() ? value.get<std::string>()
                                              : numberText(value.get<double>()));
    }
    return true;
}

bool ParseCenter::reject(const std::string& table, const std::string& problem) {
    error_ = table.empty() ? problem : "table \"" + table + "\": " + problem;
    engine::log("[ParseCenter] %s rejected: %s", documentPath(kind_).c_str(), error_.c_str());
    result_.clear();
    return false;
}

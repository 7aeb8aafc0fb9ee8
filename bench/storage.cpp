// Storage benchmarks: parsing and storing master documents the way the boot does (the four
// bundled documents, and a synthetic setting document with 2000 "chara" rows), each beside its
// floor: the plainest program that parses the same document with picojson and inserts the same
// rows with SQLite (one connection, one transaction per document, one prepared statement per
// table). Also a save of the player's counters, which opens and closes the database, against the
// same update on a connection kept open. The report lines at the end give each ratio against its
// goal.
#include "Classes/Module/MasterColumns.h"
#include "Classes/Module/ParseCenter.h"
#include "Classes/Module/PlayerDAO.h"
#include "bench/support/FloorReport.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <picojson.h>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSyntheticCharaRows = 2000;
constexpr double kStoringGoal = 2.0;
// A save should cost little more than its own write on a connection kept open.
constexpr double kSaveGoal = 1.2;

using Document = std::pair<ParseCenter::kMasterType, std::string>;

// Every benchmark writes into one scratch writable directory, with the store's log silenced.
void useScratchDirectory() {
    static const bool ready = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "vorpel-bench-XXXXXX").string();
        if (mkdtemp(dir.data()) == nullptr) {
            std::abort();
        }
        engine::FileUtils::getInstance().setWritablePath(dir);
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    benchmark::DoNotOptimize(ready);
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

std::string numberText(double number) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%lf", number);
    return buffer;
}

const std::vector<Document>& bundledDocuments() {
    static const std::vector<Document> documents = [] {
        const std::string json = std::string(VORPEL_SOURCE_DIR) + "/assets/json/";
        std::vector<Document> read;
        for (const ParseCenter::kMasterType kind :
             {ParseCenter::kMasterTypeMaster, ParseCenter::kMasterTypeSetting,
              ParseCenter::kMasterTypeWord, ParseCenter::kMasterTypeInstallApp}) {
            read.emplace_back(kind, readFile(json + ParseCenter::documentPath(kind).substr(5)));
        }
        return read;
    }();
    return documents;
}

bool isTextColumn(int column) {
    return column == 1 || column == 2 || column == 7 || (column >= 10 && column <= 14) ||
           (column >= 21 && column <= 26) || column == 32;
}

// A structure element ({"num": N, "key_0": ..., ...}) from its texts.
std::string structureJson(const std::vector<std::string>& values) {
    std::string json = "{\"num\":" + std::to_string(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        json += ",\"key_" + std::to_string(i) + "\":\"" + values[i] + "\"";
    }
    return json + "}";
}

// A setting document whose "chara" table has 2000 rows of 45 columns, texts and numbers mixed as
// the bundled one has them, and whose other three tables hold one row each.
const std::vector<Document>& syntheticDocument() {
    static const std::vector<Document> document = [] {
        std::vector<std::string> names{"id"};
        std::vector<std::string> types{"INTEGER PRIMARY KEY NOT NULL"};
        for (int column = 1; column < CharaColumn::kColumns; ++column) {
            names.push_back("col" + std::to_string(column));
            types.push_back(isTextColumn(column) ? "TEXT NOT NULL" : "REAL NOT NULL");
        }
        std::string chara = "[" + structureJson(names) + "," + structureJson(types);
        for (int id = 1; id <= kSyntheticCharaRows; ++id) {
            chara += ",{\"key_0\":" + std::to_string(id);
            for (int column = 1; column < CharaColumn::kColumns; ++column) {
                chara += ",\"key_" + std::to_string(column) + "\":" +
                         (isTextColumn(column) ? "\"text_" + std::to_string(id) + "\""
                                               : numberText(id * 0.5 + column));
            }
            chara += "}";
        }
        chara += "]";
        const std::string small = "[" + structureJson({"id", "value"}) + "," +
                                  structureJson({"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"}) +
                                  ",{\"key_0\":1,\"key_1\":\"one\"}]";
        const std::string json = "{\"gameMaster\":{\"chara\":" + chara +
                                 ",\"charaCount\":" + small + ",\"planet\":" + small +
                                 ",\"settings\":" + small + "}}";
        return std::vector<Document>{{ParseCenter::kMasterTypeSetting, json}};
    }();
    return document;
}

void storeWithTheGame(benchmark::State& state, const std::vector<Document>& documents) {
    useScratchDirectory();
    for (auto _ : state) {
        for (const auto& [kind, body] : documents) {
            if (!ParseCenter::storeDocument(kind, body)) {
                state.SkipWithError("a document was not stored");
                return;
            }
        }
    }
}

// ---- the floor

std::string quoted(const std::string& name) {
    std::string text = "\"";
    for (const char c : name) {
        text += c == '"' ? "\"\"" : std::string(1, c);
    }
    return text + "\"";
}

// The "key_%d" texts of a structure element.
std::vector<std::string> structureTexts(const picojson::value& element) {
    const picojson::object& object = element.get<picojson::object>();
    const int count = static_cast<int>(object.at("num").get<double>());
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        texts.push_back(object.at("key_" + std::to_string(i)).get<std::string>());
    }
    return texts;
}

// Binds one cell as the store binds it: integer columns take the leading integer, real columns
// the number, text columns the string (a number as its "%lf" text).
void bindCell(sqlite3_stmt* statement, int position, const std::string& type,
              const picojson::value& cell) {
    if (type == "TEXT NOT NULL") {
        const std::string text =
            cell.is<std::string>() ? cell.get<std::string>() : numberText(cell.get<double>());
        sqlite3_bind_text(statement, position, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    } else if (type == "REAL NOT NULL") {
        sqlite3_bind_double(statement, position,
                            cell.is<double>()
                                ? cell.get<double>()
                                : std::strtod(cell.get<std::string>().c_str(), nullptr));
    } else {
        sqlite3_bind_int64(statement, position,
                           cell.is<double>()
                               ? static_cast<sqlite3_int64>(cell.get<double>())
                               : std::strtoll(cell.get<std::string>().c_str(), nullptr, 10));
    }
}

void storeTable(sqlite3* db, const std::string& name, const picojson::array& elements) {
    const std::vector<std::string> names = structureTexts(elements[0]);
    const std::vector<std::string> types = structureTexts(elements[1]);
    std::string create = "CREATE TABLE " + name + " (";
    std::string insert = "INSERT INTO " + name + " VALUES (";
    for (std::size_t i = 0; i < names.size(); ++i) {
        create += (i == 0 ? "" : ",") + quoted(names[i]) + " " + types[i];
        insert += i == 0 ? "?" : ",?";
    }
    sqlite3_exec(db, ("DROP TABLE IF EXISTS " + name + ";").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, (create + ");").c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, (insert + ");").c_str(), -1, &statement, nullptr);
    for (std::size_t row = 2; row < elements.size(); ++row) {
        const picojson::object& cells = elements[row].get<picojson::object>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            bindCell(statement, static_cast<int>(i) + 1, types[i],
                     cells.at("key_" + std::to_string(i)));
        }
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}

void storeWithPlainSqlite(benchmark::State& state, const std::vector<Document>& documents) {
    useScratchDirectory();
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + "floor.db";
    for (auto _ : state) {
        for (const auto& [kind, body] : documents) {
            picojson::value root;
            const std::string error = picojson::parse(root, body);
            if (!error.empty()) {
                state.SkipWithError(error.c_str());
                return;
            }
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
            for (const auto& [name, table] :
                 root.get<picojson::object>().at("gameMaster").get<picojson::object>()) {
                storeTable(db, name, table.get<picojson::array>());
            }
            sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
    }
}

void BM_StoreBundledDocuments(benchmark::State& state) {
    storeWithTheGame(state, bundledDocuments());
}
BENCHMARK(BM_StoreBundledDocuments)->Unit(benchmark::kMillisecond);

void BM_StoreBundledDocumentsFloor(benchmark::State& state) {
    storeWithPlainSqlite(state, bundledDocuments());
}
BENCHMARK(BM_StoreBundledDocumentsFloor)->Unit(benchmark::kMillisecond);

void BM_StoreSyntheticDocument(benchmark::State& state) {
    storeWithTheGame(state, syntheticDocument());
    state.counters["rows_per_second"] = benchmark::Counter(
        static_cast<double>(kSyntheticCharaRows * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoreSyntheticDocument)->Unit(benchmark::kMillisecond);

void BM_StoreSyntheticDocumentFloor(benchmark::State& state) {
    storeWithPlainSqlite(state, syntheticDocument());
    state.counters["rows_per_second"] = benchmark::Counter(
        static_cast<double>(kSyntheticCharaRows * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoreSyntheticDocumentFloor)->Unit(benchmark::kMillisecond);

// A save as the game makes one every ten seconds: the player row's counters written through the
// player table's access object, which opens the database, updates, closes, and reloads its cache.
void BM_SavePlayerCounters(benchmark::State& state) {
    useScratchDirectory();
    PlayerDAO* const player = PlayerDAO::getInstance();
    player->createTable();
    long star = 0;
    for (auto _ : state) {
        Row row = player->getAllData().front();
        row[PlayerDAO::star] = std::to_string(++star);
        if (player->saveData(row) != 0) {
            state.SkipWithError("the save failed");
            return;
        }
    }
}
BENCHMARK(BM_SavePlayerCounters)->Unit(benchmark::kMicrosecond);

// Its floor: the same update on a connection kept open, with nothing read back.
void BM_SavePlayerCountersFloor(benchmark::State& state) {
    useScratchDirectory();
    PlayerDAO::getInstance()->createTable();
    sqlite3* db = nullptr;
    sqlite3_open((engine::FileUtils::getInstance().getWritablePath() + "vorpel.db").c_str(), &db);
    long star = 0;
    for (auto _ : state) {
        const std::string sql = "UPDATE player SET playtimeTotal = 0 , lastPlayedAt = 0 , "
                                "tutorialPhase = 9 , planetGrade = 1 , star = " +
                                std::to_string(++star) +
                                " , star_total = 0 , star_max = 0 , tap_total = 0 WHERE id = 1";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_SavePlayerCountersFloor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithFloorReport(
        argc, argv,
        {{"storing the four bundled documents", "BM_StoreBundledDocuments",
          "BM_StoreBundledDocumentsFloor", kStoringGoal},
         {"storing a 2000-resident setting document", "BM_StoreSyntheticDocument",
          "BM_StoreSyntheticDocumentFloor", kStoringGoal},
         {"a save, against the same write on a connection kept open", "BM_SavePlayerCounters",
          "BM_SavePlayerCountersFloor", kSaveGoal}});
}

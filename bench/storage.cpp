// Storage benchmarks: storing the bundled master documents and a synthetic setting document with
// 2000 "chara" rows the way the boot does, beside the plainest SQLite code that inserts the same
// rows (one connection, one transaction, one prepared statement) as the floor to compare with.
#include "Classes/Module/DataCenter.h"
#include "Classes/Module/ParseCenter.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sstream>

namespace {

constexpr int kSyntheticCharaRows = 2000;
constexpr int kCharaColumns = 45;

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

std::string numberText(double number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lf", number);
    return buffer;
}

bool isTextColumn(int column) {
    return column == 1 || column == 2 || column == 7 || (column >= 10 && column <= 14) ||
           (column >= 21 && column <= 26) || column == 32;
}

// The "chara" table as the parser hands it over: names, types and cells as "%lf" or text.
const ParseCenter::ParseResult& syntheticChara() {
    static const ParseCenter::ParseResult result = [] {
        Row names{"id"};
        Row types{"INTEGER PRIMARY KEY NOT NULL"};
        for (int column = 1; column < kCharaColumns; ++column) {
            names.push_back("col" + std::to_string(column));
            types.push_back(isTextColumn(column) ? "TEXT NOT NULL" : "REAL NOT NULL");
        }
        RowList rows;
        for (int id = 1; id <= kSyntheticCharaRows; ++id) {
            Row row{numberText(id)};
            for (int column = 1; column < kCharaColumns; ++column) {
                row.push_back(isTextColumn(column) ? "text_" + std::to_string(id)
                                                   : numberText(id * 0.5 + column));
            }
            rows.push_back(std::move(row));
        }
        return ParseCenter::ParseResult{{"charaStructure", {names, types}}, {"charaDetail", rows}};
    }();
    return result;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void BM_StoreBundledDocuments(benchmark::State& state) {
    useScratchDirectory();
    const std::string json = std::string(VORPEL_SOURCE_DIR) + "/assets/json/";
    const std::vector<std::pair<ParseCenter::kMasterType, std::string>> documents = {
        {ParseCenter::kMasterTypeMaster, "master.json"},
        {ParseCenter::kMasterTypeSetting, "setting.json"},
        {ParseCenter::kMasterTypeWord, "word.json"},
        {ParseCenter::kMasterTypeInstallApp, "install_app.json"}};
    std::vector<std::pair<ParseCenter::kMasterType, std::string>> bodies;
    for (const auto& [kind, name] : documents) {
        if (!std::filesystem::exists(json + name)) {
            state.SkipWithError(("no bundled document " + json + name).c_str());
            return;
        }
        bodies.emplace_back(kind, readFile(json + name));
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        for (const auto& [kind, body] : bodies) {
            if (!ParseCenter::storeDocument(kind, body)) {
                state.SkipWithError("a bundled document was rejected");
                return;
            }
        }
    }
    for (const auto& [kind, body] : bodies) {
        ParseCenter parser(kind);
        parser.dataParse(body);
        for (const auto& [name, writer] : parser.getWriters()) {
            rows += parser.getParseResult().at(name + "Detail").size();
        }
    }
    state.counters["rows_per_second"] = benchmark::Counter(
        static_cast<double>(rows * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoreBundledDocuments)->Unit(benchmark::kMillisecond);

void BM_RegisterSyntheticChara(benchmark::State& state) {
    useScratchDirectory();
    const ParseCenter::ParseResult& result = syntheticChara();
    sqliteDAO* writer = sqliteDAO::getInstance(sqliteDAO::kTableChara);
    for (auto _ : state) {
        if (DataCenter<sqliteDAO*>::dataRegister(writer, "chara", result) != 0) {
            state.SkipWithError("storing the synthetic rows failed");
            return;
        }
    }
    state.counters["rows_per_second"] = benchmark::Counter(
        static_cast<double>(kSyntheticCharaRows * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RegisterSyntheticChara)->Unit(benchmark::kMillisecond);

// The floor: the same drop, create and insert of the same rows with nothing around SQLite.
void BM_PlainSqliteFloor(benchmark::State& state) {
    useScratchDirectory();
    const ParseCenter::ParseResult& result = syntheticChara();
    const Row& names = result.at("charaStructure")[0];
    const Row& types = result.at("charaStructure")[1];
    const RowList& rows = result.at("charaDetail");
    std::string create = "CREATE TABLE floor (";
    std::string insert = "INSERT INTO floor VALUES (";
    for (std::size_t i = 0; i < names.size(); ++i) {
        create += (i == 0 ? "" : ",") + names[i] + " " + types[i];
        insert += i == 0 ? "?" : ",?";
    }
    create += ");";
    insert += ");";
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + "floor.db";
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "DROP TABLE IF EXISTS floor;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, insert.c_str(), -1, &statement, nullptr);
        for (const Row& row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                const int position = static_cast<int>(i) + 1;
                if (i == 0) {
                    sqlite3_bind_int64(statement, position,
                                       std::strtoll(row[i].c_str(), nullptr, 10));
                } else if (types[i] == "TEXT NOT NULL") {
                    sqlite3_bind_text(statement, position, row[i].c_str(),
                                      static_cast<int>(row[i].size()), SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_double(statement, position, std::strtod(row[i].c_str(), nullptr));
                }
            }
            sqlite3_step(statement);
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
        sqlite3_finalize(statement);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    state.counters["rows_per_second"] = benchmark::Counter(
        static_cast<double>(kSyntheticCharaRows * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainSqliteFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

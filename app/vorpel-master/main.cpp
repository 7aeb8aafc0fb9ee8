// vorpel-master: the designers' content tool. "check DIR" stores DIR's master documents into a
// scratch database as the game would and lists every problem; "load DIR --data-dir D" stores
// them into D/vorpel.db with the player tables, as the boot does, and prints the row counts.
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/SaveStorage.h"
#include "Classes/Module/UserSettingDAO.h"
#include "ContentCheck.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: vorpel-master check DIR\n"
    "       vorpel-master load DIR --data-dir D\n"
    "  check DIR              check the content folder DIR (the four master documents and\n"
    "                         plist/info.plist) as the game reads it and list every problem;\n"
    "                         exits 1 when there is one\n"
    "  load DIR --data-dir D  store DIR's master documents into D/vorpel.db as the boot does\n"
    "                         and print each table's row count\n"
    "  --help                 this text\n";

// Status 2 keeps a wrong command line apart from status 1, which reports problems in the content.
// Asking for --help prints the same text to standard output and exits with 0.
int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// The store's own statement log is noise for a designer; only the tool's lines are printed.
void silenceStoreLog() {
    engine::setLogSink([](const std::string&) {});
}

int runCheck(const std::string& contentDir) {
    std::string scratch =
        (std::filesystem::temp_directory_path() / "vorpel-master-XXXXXX").string();
    // mkdtemp() replaces the six X characters in place, so it needs the string's own writable
    // buffer; afterwards scratch holds the real directory name.
    if (mkdtemp(scratch.data()) == nullptr) {
        std::fprintf(stderr, "cannot create a scratch directory\n");
        return 2;
    }
    // Must come before storeDocuments(), which writes to the database of the current writable
    // directory.
    engine::FileUtils::getInstance().setWritablePath(scratch);
    ContentCheck check(contentDir);
    // The result is not needed here: checkContent() runs even after a rejected document, and the
    // exit status depends on the problem list alone.
    check.storeDocuments();
    check.checkContent();
    std::error_code ignored;
    // The problems are already in memory, so the directory can go before they are printed. With
    // the error code overload, a failed removal neither throws nor changes the exit status.
    std::filesystem::remove_all(scratch, ignored);
    for (const ContentProblem& problem : check.problems()) {
        std::printf("%s\n", problem.line().c_str());
    }
    if (check.problems().empty()) {
        std::printf("no problems found in %s\n", contentDir.c_str());
        return 0;
    }
    std::printf("%zu problem(s) found in %s\n", check.problems().size(), contentDir.c_str());
    return 1;
}

// A save whose disk or folder failed is kept in memory while the documents are stored, as the
// game keeps it; the tool ends only once the file holds everything, or says that it does not.
int runLoad(const std::string& contentDir, const std::string& dataDir) {
    engine::FileUtils::getInstance().setWritablePath(dataDir);
    PlayerDAO::getInstance()->createTable();
    UserSettingDAO::getInstance()->createTable();
    ContentCheck check(contentDir);
    const bool stored = check.storeDocuments();
    for (const ContentProblem& problem : check.problems()) {
        std::printf("%s\n", problem.line().c_str());
    }
    const std::string save = PlayerDAO::getInstance()->getDBPath();
    if (!SaveStorage::writeBack(save)) {
        std::printf("%s cannot be written: %s; nothing was stored there\n", save.c_str(),
                    SaveStorage::describe(SaveStorage::lastFailure(save)));
        return 1;
    }
    for (const auto& [name, count] : check.tableRowCounts()) {
        std::printf("%-14s %d\n", name.c_str(), count);
    }
    std::printf("%-14s %d\n", "player", PlayerDAO::getInstance()->countAlldata());
    std::printf("%-14s %d\n", "PlayerChara",
                PlayerDAO::getInstance()->getPlayerCharaDAO()->countAlldata());
    std::printf("%-14s %d\n", "UserSetting", UserSettingDAO::getInstance()->countAlldata());
    return stored ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    silenceStoreLog();
    // The exact argument count sends a missing folder or an extra word to usage() instead of
    // ignoring it.
    if (command == "check" && argc == 3) {
        return runCheck(argv[2]);
    }
    if (command == "load" && argc == 5 && std::string(argv[3]) == "--data-dir") {
        return runLoad(argv[2], argv[4]);
    }
    return usage();
}

// The bundled area maps as Tiled itself reads them: every map under assets/tmx/ is exported by
// Debian's Tiled, headless, to its JSON format, and what Tiled read (the map's size, tiles and
// properties, its object groups, and each object's id, name, type, position, size, rotation and
// properties) must be what the engine's map reader gives the game, Tiled's y turned into the
// engine's y-up space. The test command installs Tiled; without it this test fails.
#include "engine/base/LogCapture.h"
#include "engine/base/Ref.h"
#include "engine/tilemap/TileMap.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <picojson.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

using engine::TileMap;
using engine::TileObjectGroup;
using engine::Value;
using engine::ValueMap;

// Largest absolute difference accepted for positions, sizes, rotations and float properties; ids,
// int properties and the map's own sizes are compared exactly.
constexpr double kTolerance = 1e-3;
// What the engine gives every object besides its properties: id, name, type, x, y, width, height
// and rotation.
constexpr std::size_t kObjectFields = 8;

// A file that cannot be opened gives an empty string, as the stream iterator is at its end from
// the start. picojson reports an error for empty input, so a missing export fails the test.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs Tiled headless with its settings and runtime files in `home`, never the user's own, and
// its output in `home`/tiled.log; the exit status, or -1 when it could not be started.
int exportWithTiled(const std::string& mapPath, const std::string& jsonPath,
                    const std::string& home) {
    // posix_spawnp wants arrays of non-const char pointers, so the strings own the text and argv
    // only points into them. The vector must not change or go away before the spawn, or the
    // pointers dangle.
    std::vector<std::string> words = {"tiled", "--export-map", "json", mapPath, jsonPath};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // No count is passed to the spawn, so argv, like envp below, is read up to this null pointer.
    argv.push_back(nullptr);
    // Paths are joined without a separator, so `home` must end with a slash: "/tmp/x/" gives
    // "/tmp/x/runtime", while "/tmp/x" would name a sibling, "/tmp/xruntime".
    const std::string runtime = home + "runtime";
    // A directory left by the previous map's export is no error here. The mode is set separately
    // because a new directory's permissions follow the umask, and an XDG runtime directory must be
    // open to its owner only.
    std::filesystem::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    // This is the child's whole environment; nothing is inherited from the test process. The
    // offscreen platform lets Qt start without a display.
    std::vector<std::string> environment = {
        "QT_QPA_PLATFORM=offscreen",          "HOME=" + home,
        "XDG_CONFIG_HOME=" + home + "config", "XDG_CACHE_HOME=" + home + "cache",
        "XDG_RUNTIME_DIR=" + runtime,         "PATH=/usr/local/bin:/usr/bin:/bin"};
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string logPath = home + "tiled.log";
    // Appending keeps the output of earlier maps, so the log shown for a failed export also holds
    // what Tiled said about the maps before it.
    posix_spawn_file_actions_addopen(&files, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // Descriptor 1 has to be on the log before 2 is copied from it; in the other order stderr
    // would stay on the test's own stderr.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t child = 0;
    // The error number is the return value, and on failure there is no child to wait for. Where a
    // failed exec shows up only in the child, that child exits with 127, which the caller's check
    // for 0 catches too.
    const int spawned = posix_spawnp(&child, "tiled", &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    // A signal may interrupt the wait with EINTR while the child still runs, so the wait is
    // repeated; the JSON must not be read before Tiled has ended.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Tiled's object layers in file order, those inside group layers included, as the engine reads
// them.
void collectObjectGroups(const picojson::array& layers, std::vector<picojson::object>& groups) {
    for (const picojson::value& layer : layers) {
        const picojson::object& fields = layer.get<picojson::object>();
        const std::string type = fields.at("type").get<std::string>();
        if (type == "objectgroup") {
            groups.push_back(fields);
        } else if (type == "group" && fields.count("layers") > 0) {
            // Recursing at the group's own place keeps file order: layers A, group (B, C), D give
            // A, B, C, D. The test pairs groups with the engine's by index and depends on this.
            collectObjectGroups(fields.at("layers").get<picojson::array>(), groups);
        }
    }
}

// A field absent from the JSON reads as 0, so the engine is then expected to hold 0 as well.
double number(const picojson::object& fields, const std::string& name) {
    const auto found = fields.find(name);
    return found == fields.end() ? 0.0 : found->second.get<double>();
}

// An absent field reads as empty text; a property without a "type" therefore takes the last branch
// of expectSameProperties and is compared as text.
std::string text(const picojson::object& fields, const std::string& name) {
    const auto found = fields.find(name);
    return found == fields.end() ? "" : found->second.get<std::string>();
}

// The engine holds Tiled's properties, with the same values and kinds, and no others beside the
// `ownFields` it adds itself (an object's id, name, type, position, size and rotation).
void expectSameProperties(const picojson::object& tiledOwner, const ValueMap& engineFields,
                          std::size_t ownFields, const std::string& where) {
    static const picojson::array kNone;
    const picojson::array& properties = tiledOwner.count("properties") > 0
                                            ? tiledOwner.at("properties").get<picojson::array>()
                                            : kNone;
    // The lookups below find properties the engine lacks, and this count finds extra ones: an
    // object with two properties must have 2 + 8 = 10 entries.
    EXPECT_EQ(engineFields.size(), properties.size() + ownFields) << where;
    for (const picojson::value& entry : properties) {
        const picojson::object& property = entry.get<picojson::object>();
        const std::string name = text(property, "name");
        const std::string type = text(property, "type");
        SCOPED_TRACE(where + ", property " + name);
        const auto found = engineFields.find(name);
        // A failed assertion leaves only this helper, before the end iterator is dereferenced; the
        // calling test goes on with its next check.
        ASSERT_NE(found, engineFields.end()) << "the game does not read it";
        const picojson::value& value = property.at("value");
        // JSON numbers do not tell int from float, so Tiled's declared type decides which kind the
        // engine must hold: a float property of 2 has to be Real, not Integer.
        if (type == "int") {
            EXPECT_EQ(found->second.getType(), Value::Type::Integer);
            EXPECT_EQ(found->second.asInt(), static_cast<std::int64_t>(value.get<double>()));
        } else if (type == "float") {
            EXPECT_EQ(found->second.getType(), Value::Type::Real);
            EXPECT_NEAR(found->second.asDouble(), value.get<double>(), kTolerance);
        } else if (type == "bool") {
            EXPECT_EQ(found->second, Value(value.get<bool>()));
        } else {
            EXPECT_EQ(found->second, Value(value.to_str()));
        }
    }
}

std::vector<std::string> bundledMaps() {
    std::vector<std::string> maps;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VORPEL_SOURCE_DIR) + "/assets/tmx")) {
        if (entry.path().extension() == ".tmx") {
            maps.push_back(entry.path().string());
        }
    }
    // Directory iteration has no specified order; sorting makes every run take the maps in the
    // same sequence.
    std::sort(maps.begin(), maps.end());
    return maps;
}

class TiledExportAgreementTest : public ::testing::Test {
protected:
    // The maps belong to the release pool, which only a frame loop drains.
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
};

TEST_F(TiledExportAgreementTest, EveryBundledMapReadsInTiledAsTheGameReadsIt) {
    const std::vector<std::string> maps = bundledMaps();
    // With no maps the loop would compare nothing and the test would pass.
    ASSERT_FALSE(maps.empty());
    const testsupport::TempDir home;
    for (const std::string& mapPath : maps) {
        const std::string name = std::filesystem::path(mapPath).filename().string();
        SCOPED_TRACE(name);
        const std::string jsonPath = home.path() + name + ".json";
        ASSERT_EQ(exportWithTiled(mapPath, jsonPath, home.path()), 0)
            << "Tiled did not export the map (install Debian's tiled):\n"
            << readFile(home.path() + "tiled.log");
        picojson::value exported;
        const std::string error = picojson::parse(exported, readFile(jsonPath));
        ASSERT_TRUE(error.empty()) << error;
        const picojson::object& tiled = exported.get<picojson::object>();

        const engine::LogCapture quiet;
        const engine::RefPtr<TileMap> map = TileMap::create(mapPath);
        ASSERT_TRUE(map->isLoaded());
        EXPECT_EQ(map->getOrientation(), text(tiled, "orientation"));
        EXPECT_EQ(map->getMapSize(), engine::Size(static_cast<float>(number(tiled, "width")),
                                                  static_cast<float>(number(tiled, "height"))));
        EXPECT_EQ(map->getTileSize(),
                  engine::Size(static_cast<float>(number(tiled, "tilewidth")),
                               static_cast<float>(number(tiled, "tileheight"))));
        expectSameProperties(tiled, map->getProperties(), 0, "the map");
        const double mapHeight = number(tiled, "height") * number(tiled, "tileheight");

        std::vector<picojson::object> tiledGroups;
        collectObjectGroups(tiled.at("layers").get<picojson::array>(), tiledGroups);
        const std::vector<TileObjectGroup>& groups = map->getObjectGroups();
        // The loop below indexes both lists with one counter, so unequal lengths have to end the
        // test here.
        ASSERT_EQ(groups.size(), tiledGroups.size());
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const picojson::object& tiledGroup = tiledGroups[g];
            const TileObjectGroup& group = groups[g];
            EXPECT_EQ(group.getGroupName(), text(tiledGroup, "name"));
            expectSameProperties(tiledGroup, group.getProperties(), 0,
                                 "group " + group.getGroupName());
            const picojson::array& tiledObjects = tiledGroup.at("objects").get<picojson::array>();
            ASSERT_EQ(group.getObjects().size(), tiledObjects.size()) << group.getGroupName();
            for (std::size_t o = 0; o < tiledObjects.size(); ++o) {
                const picojson::object& tiledObject = tiledObjects[o].get<picojson::object>();
                const ValueMap& object = group.getObjects()[o].asValueMap();
                const std::string where =
                    group.getGroupName() + " object " +
                    std::to_string(static_cast<long>(number(tiledObject, "id")));
                SCOPED_TRACE(where);
                EXPECT_EQ(object.at("id").asInt(),
                          static_cast<std::int64_t>(number(tiledObject, "id")));
                EXPECT_EQ(object.at("name").asString(), text(tiledObject, "name"));
                // Tiled 1.8 calls an object's class its type; later versions, its class.
                const std::string type = tiledObject.count("class") > 0 ? text(tiledObject, "class")
                                                                        : text(tiledObject, "type");
                EXPECT_EQ(object.at("type").asString(), type);
                const double height = number(tiledObject, "height");
                const bool isTileObject = tiledObject.count("gid") > 0;
                // Tiled places a tile object, one with a gid, by its bottom edge and other objects
                // by their top edge, while the engine's y is the bottom edge. On a map 640 high,
                // an object at y 100 and 32 high gives 640 - 100 - 32 = 508, but a tile object
                // gives 540.
                const double engineY =
                    mapHeight - number(tiledObject, "y") - (isTileObject ? 0.0 : height);
                EXPECT_NEAR(object.at("x").asDouble(), number(tiledObject, "x"), kTolerance);
                EXPECT_NEAR(object.at("y").asDouble(), engineY, kTolerance);
                EXPECT_NEAR(object.at("width").asDouble(), number(tiledObject, "width"),
                            kTolerance);
                EXPECT_NEAR(object.at("height").asDouble(), height, kTolerance);
                // Rotation is compared with its sign unchanged, although y is turned over.
                EXPECT_NEAR(object.at("rotation").asDouble(), number(tiledObject, "rotation"),
                            kTolerance);
                expectSameProperties(tiledObject, object, kObjectFields, where);
            }
        }
    }
}

} // namespace

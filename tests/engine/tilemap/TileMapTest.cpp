// Tests of the tile-map reader: object groups with their properties in the engine's y-up space,
// and the empty result with a log line for missing or broken files.
#include "engine/tilemap/TileMap.h"

#include "engine/base/LogCapture.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::FileUtils;
using engine::RefPtr;
using engine::TileMap;

// A 10 x 8 map of 32-unit tiles: 320 x 256 units. The area sits 16 units below the top edge.
constexpr const char* kAreaMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="10" height="8" tilewidth="32" tileheight="32">
 <properties><property name="planet" value="earth"/></properties>
 <objectgroup id="2" name="areas">
  <properties><property name="walkable" type="bool" value="true"/></properties>
  <object id="1" name="12" x="40" y="16" width="100" height="60">
   <properties>
    <property name="zOrder" type="int" value="7"/>
    <property name="speed" type="float" value="1.5"/>
    <property name="note">first line
second line</property>
   </properties>
  </object>
  <object id="2" name="a" type="hill" x="0" y="200" width="50" height="56"/>
 </objectgroup>
 <group name="decor">
  <objectgroup name="stars"><object id="3" gid="5" x="10" y="256" width="32" height="32"/></objectgroup>
 </group>
</map>
)";

// Small map files are written to a writable directory that is set as the search path, loaded by
// relative name through TileMap::create, and read back through the map's groups and objects.
// write() has to run before create(), and SetUp must have set the path before either name can be
// found. No frames are stepped here, so TearDown empties the release pool itself, then clears the
// search paths, which belong to a shared instance and would otherwise carry over to later tests.
class TileMapTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance().setSearchPaths({writable_.path()}); }
    void TearDown() override {
        engine::AutoreleasePool::getInstance().clear();
        FileUtils::getInstance().setSearchPaths({});
    }

    void write(const std::string& name, const std::string& contents) {
        // path() is joined to the names with no separator between them, so it has to end in one.
        // The tmx directory is made on every call, also for names that do not use it.
        FileUtils::getInstance().createDirectories(writable_.path() + "tmx");
        ASSERT_TRUE(FileUtils::getInstance().writeStringToFile(contents, writable_.path() + name));
    }

    testsupport::WritableDirScope writable_;
};

TEST_F(TileMapTest, ReadsTheMapAndItsObjectGroupsInFileOrder) {
    write("tmx/area.tmx", kAreaMap);
    RefPtr<TileMap> map = TileMap::create("tmx/area.tmx");

    ASSERT_TRUE(map->isLoaded());
    EXPECT_EQ(map->getOrientation(), "orthogonal");
    EXPECT_EQ(map->getMapSize(), engine::Size(10, 8));
    EXPECT_EQ(map->getTileSize(), engine::Size(32, 32));
    EXPECT_EQ(map->getProperties().at("planet").asString(), "earth");
    // The stars group sits inside a <group> element and is still listed, after areas, as it comes
    // later in the file.
    ASSERT_EQ(map->getObjectGroups().size(), 2u);
    EXPECT_EQ(map->getObjectGroups()[1].getGroupName(), "stars");
    EXPECT_EQ(map->getObjectGroup("nothing"), nullptr);

    const engine::TileObjectGroup* areas = map->getObjectGroup("areas");
    ASSERT_NE(areas, nullptr);
    EXPECT_TRUE(areas->getProperties().at("walkable").asBool());
    ASSERT_EQ(areas->getObjects().size(), 2u);
    // An object's name stays a string even when it looks like a number.
    EXPECT_EQ(areas->getObjects()[0].asValueMap().at("name").asString(), "12");
    EXPECT_EQ(areas->getObject("a").at("type").asString(), "hill");
    // An unknown object gives an empty map of values, while an unknown group gives null, so only
    // the group lookup needs a null check.
    EXPECT_TRUE(areas->getObject("missing").empty());
}

TEST_F(TileMapTest, ObjectsCarryTypedPropertiesAndYUpPositions) {
    write("area.tmx", kAreaMap);
    RefPtr<TileMap> map = TileMap::create("area.tmx");
    const engine::ValueMap& first = map->getObjectGroup("areas")->getObject("12");

    EXPECT_EQ(first.at("x").asDouble(), 40.0);
    // Top edge 16 below the map's top: bottom edge at 256 - 16 - 60 = 180 from the bottom.
    EXPECT_EQ(first.at("y").asDouble(), 180.0);
    EXPECT_EQ(first.at("width").asDouble(), 100.0);
    EXPECT_EQ(first.at("height").asDouble(), 60.0);
    // The type attribute decides the kind of value stored, so zOrder is an Integer and not the
    // text "7".
    EXPECT_EQ(first.at("zOrder").getType(), engine::Value::Type::Integer);
    EXPECT_EQ(first.at("zOrder").asInt(), 7);
    EXPECT_EQ(first.at("speed").asDouble(), 1.5);
    // This property carries its value as element text instead of a value attribute, and the line
    // break inside it is kept.
    EXPECT_EQ(first.at("note").asString(), "first line\nsecond line");

    // Its top edge is at 200 and it is 56 high, so it rests on the map's bottom: 256 - 200 - 56 =
    // 0.
    EXPECT_EQ(map->getObjectGroup("areas")->getObject("a").at("y").asDouble(), 0.0);
    // A tile object is anchored at its bottom-left corner already.
    EXPECT_EQ(map->getObjectGroup("stars")->getObjects()[0].asValueMap().at("y").asDouble(), 0.0);
}

TEST_F(TileMapTest, MissingOrBrokenFilesGiveAnEmptyMapAndALogLine) {
    // Both elements are left open, so parsing itself fails. The next file parses but has a
    // different root element, and absent.tmx is never written, which gives the three separate
    // failures below.
    write("broken.tmx", "<map><objectgroup name=\"areas\">");
    write("other.tmx", "<tileset name=\"x\"/>");
    const struct {
        const char* path;
        const char* logFragment;
    } cases[] = {
        {"absent.tmx", "map file \"absent.tmx\" not found"},
        {"broken.tmx", "map file \"broken.tmx\" is not well-formed XML"},
        {"other.tmx", "map file \"other.tmx\" has no <map> element"},
    };
    for (const auto& testCase : cases) {
        // A new capture for each pass, so that every path is checked against its own log line.
        engine::LogCapture capture;
        RefPtr<TileMap> map = TileMap::create(testCase.path);
        // create() returns an object even when loading fails, so the map can be asked without a
        // null check; isLoaded() is what tells the outcome.
        EXPECT_FALSE(map->isLoaded()) << testCase.path;
        EXPECT_TRUE(map->getObjectGroups().empty()) << testCase.path;
        EXPECT_EQ(map->getObjectGroup("areas"), nullptr) << testCase.path;
        EXPECT_TRUE(capture.contains(testCase.logFragment)) << testCase.path;
    }
}

} // namespace

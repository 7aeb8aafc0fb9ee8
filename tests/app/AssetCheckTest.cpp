// Tests of the asset check on a small copy of the bundled content (one planet grade, one resident
// and the sounds): the copy passes, and each file a designer can lose or break gives its line
// naming the file and what is missing.
#include "app/vorpel-master/AssetCheck.h"

#include "app/vorpel-master/AssetDecoding.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Bundled content is only a source for copies here: the tests change files under temporary
// folders, so the real assets stay as they are.
const fs::path kBundled = fs::path(VORPEL_SOURCE_DIR) / "assets";

// One grade with id 1. Cells not named here stay "0". The names are bare file names; the checker
// puts the folder in front, so column 18 is reported as material/planet/main/planet_01.png.
Row planetRow() {
    Row row(27, "0");
    row[0] = "1";
    row[18] = "planet_01.png";
    row[19] = "planet_btn_01.png";
    row[26] = "area_01.tmx";
    return row;
}

// Residents made here differ only in their id. They share one layout, one thumbnail, one lock
// image and one badge name, so a test can ask for more residents without copying more files.
// Column 20 puts each of them on grade 1, the only grade planetRow gives.
Row charaRow(int id) {
    Row row(45, "0");
    row[0] = std::to_string(id);
    row[10] = "chara/chara_001.csb";
    row[11] = "thumb_001.png";
    row[12] = "lock_001.png";
    row[13] = "badge_001";
    row[20] = "1";
    // Four badge slots lie three columns apart. Filling them goes with the four images
    // badge_001_01.png to badge_001_04.png that SetUp copies, and the "removed badge image" case
    // counts on slot 3 being looked up.
    for (const int column : {33, 36, 39, 42}) {
        row[column] = "5";
    }
    return row;
}

// Binary mode keeps each byte as it is, which damage needs for images and sounds. A file that
// cannot be opened gives an empty string, not an error.
std::string read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// Creates the parent folders first because an output stream does not make them, then replaces any
// earlier file. The unnamed stream closes at the end of its statement, so a check that follows
// reads the whole contents.
void write(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// Changes the first match only. A missing text fails the test, so a fault that no longer fits the
// bundled file cannot pass unnoticed. ASSERT_NE leaves this function alone and the caller goes on,
// so a check after it still runs on the unchanged file.
void replaceIn(const fs::path& path, const std::string& from, const std::string& to) {
    std::string contents = read(path);
    const std::size_t at = contents.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << path;
    write(path, contents.replace(at, from.size(), to));
}

// Runs the checker on a content folder with one grade and residents numbered from 1. It takes the
// folder as an argument, so the table tests can use it on damaged copies while the fixture's own
// folder stays whole.
std::vector<std::string> linesFor(const fs::path& root, int residents) {
    RowList charas;
    for (int id = 1; id <= residents; ++id) {
        charas.push_back(charaRow(id));
    }
    std::vector<ContentProblem> problems;
    AssetCheck(root.string()).check({planetRow()}, charas, problems);
    std::vector<std::string> lines;
    for (const ContentProblem& problem : problems) {
        lines.push_back(problem.line());
    }
    // Sorting frees the tests from the order in which the checker finds problems. Expected lines
    // must be sorted as well, either by the test or by being written in that order.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Each test starts from its own complete content folder, built by SetUp, then breaks something in
// it or in a copy of it and compares the checker's lines. Since the folder starts without a
// problem, each line reported comes from what the test changed.
class AssetCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Mostly the files that planetRow and charaRow name, with their folders in front. The
        // shadow, the tap layout and its glow image are named by neither row, but the check
        // follows layouts to their images, so those must be there too.
        for (const char* file :
             {"csb/chara/chara_001.csb", "material/chara/shadow.png",
              "material/thumbnail/thumb_001.png", "material/main_chara_lock/lock_001.png",
              "material/planet/main/planet_01.png", "material/planet/shop_btn/planet_btn_01.png",
              "tmx/area_01.tmx", "csb/main_planettap.csb", "material/planet/planet_tap_glow.png"}) {
            copy(file);
        }
        for (int badge = 1; badge <= 4; ++badge) {
            copy("material/badge/badge_001_0" + std::to_string(badge) + ".png");
        }
        // The whole folder is taken, so a new animation frame in the layout needs no change here.
        // It must hold files only, as copy_file fails on a folder.
        for (const auto& frame : fs::directory_iterator(kBundled / "material/chara/chara_001")) {
            // Turns the path found in the bundle back into one relative to the content folder,
            // such as material/chara/chara_001/joy_1.png, which is the form copy expects.
            copy(fs::relative(frame.path(), kBundled).string());
        }
        // The list comes from the checker itself, so a sound added there is copied here without a
        // second list to keep in step.
        for (const std::string& sound : AssetCheck::gameSounds()) {
            copy(sound);
        }
        copy("csb/header.csb");
        for (const auto& image : fs::directory_iterator(kBundled / "material/common/header")) {
            copy(fs::relative(image.path(), kBundled).string());
        }
        copy("material/common/font/header_digits.fnt");
        copy("material/common/font/header_digits.png");
        // The other screens' layouts name hundreds of images; empty stand-ins keep the copy small.
        for (const std::string& layout : AssetCheck::gameLayouts()) {
            if (!fs::exists(root() / layout)) {
                write(root() / layout, "{\"root\":{\"type\":\"Node\"}}");
            }
        }
    }

    // Takes a path relative to the content folder and keeps it the same on both sides. copy_file
    // throws when the source is missing or the target already exists, so a file may be copied only
    // once for each test.
    void copy(const std::string& relative) {
        fs::create_directories((root() / relative).parent_path());
        fs::copy_file(kBundled / relative, root() / relative);
    }

    fs::path root() const { return content_.path(); }

    // One resident is enough for most faults; the area test passes more to outgrow its map.
    std::vector<std::string> check(int residents = 1) { return linesFor(root(), residents); }

    testsupport::TempDir content_;
};

// The other tests of this fixture rest on this one: they compare complete lists of lines, so a
// problem already in the untouched copy would show up in their results as well.
TEST_F(AssetCheckTest, CopyOfTheBundledContentPasses) {
    EXPECT_EQ(check(), std::vector<std::string>{});
}

// One row of the fault table: makeFault gets the root of a fresh copy and breaks it, and
// expectedLines holds the complete lines, in any order, since the test sorts them.
struct FaultCase {
    const char* label;
    std::function<void(const fs::path&)> makeFault;
    std::vector<std::string> expectedLines;
};

// Held as a std::string so that the tables can build lines with a plain + and a literal.
const std::string kLayout = "csb/chara/chara_001.csb";
const std::string kMap = "tmx/area_01.tmx";

// Each case makes one kind of fault and lists all the lines it causes. Parts of a line that do not
// apply read "-". One lost file can give several lines: the planet image is named by the planet
// row and by the star node of the tap layout, so removing it gives two.
std::vector<FaultCase> faultCases() {
    return {
        {"removed thumbnail",
         [](const fs::path& root) { fs::remove(root / "material/thumbnail/thumb_001.png"); },
         {"json/setting.json: chara: id 1: column 11: thumbnail "
          "material/thumbnail/thumb_001.png does not exist"}},
        {"removed badge image",
         [](const fs::path& root) { fs::remove(root / "material/badge/badge_001_03.png"); },
         {"json/setting.json: chara: id 1: column 13: badge 3 image "
          "material/badge/badge_001_03.png does not exist"}},
        {"removed planet image",
         [](const fs::path& root) { fs::remove(root / "material/planet/main/planet_01.png"); },
         {"json/setting.json: planet: id 1: column 18: planet image "
          "material/planet/main/planet_01.png does not exist",
          "csb/main_planettap.csb: star: id -: column -: texture names "
          "material/planet/main/planet_01.png, which does not exist"}},
        {"removed animation frame",
         [](const fs::path& root) { fs::remove(root / "material/chara/chara_001/joy_1.png"); },
         {kLayout + ": body: id -: column -: texture track names "
                    "material/chara/chara_001/joy_1.png, which does not exist"}},
        {"removed image of a node",
         [](const fs::path& root) { fs::remove(root / "material/chara/shadow.png"); },
         {kLayout + ": shadow: id -: column -: texture names material/chara/shadow.png, which "
                    "does not exist"}},
        {"resident layout without its touch area",
         [](const fs::path& root) {
             // Renaming the node keeps the layout readable, so the only thing wrong is the missing
             // child, not the syntax.
             replaceIn(root / kLayout, "\"name\": \"collision\"", "\"name\": \"touch\"");
         },
         {kLayout + ": body: id -: column -: has no child \"collision\" (resident 1)"}},
        {"resident layout without an animation",
         [](const fs::path& root) {
             replaceIn(root / kLayout, "\"name\": \"joy\"", "\"name\": \"hop\"");
         },
         {kLayout + ": timeline: id -: column -: has no animation \"joy\""}},
        {"broken layout",
         [](const fs::path& root) { write(root / kLayout, "{\"root\": "); },
         {kLayout + ": -: id -: column -: is not a layout file: syntax error at line 1 near: "}},
        {"area map without its group",
         [](const fs::path& root) { replaceIn(root / kMap, "name=\"areas\"", "name=\"zones\""); },
         {kMap + ": areas: id -: column -: has no object group \"areas\""}},
        {"area map whose only area lies outside the planet view",
         [](const fs::path& root) {
             // The area starts at x 900 and is 92 wide, so it ends at 992, past the view's width
             // of 960. Map y runs down and view y runs up: 1704 - 500 - 52 gives the 1152 in the
             // expected line. As it is the only area, a second line says that none is left.
             write(root / kMap,
                   "<map orientation=\"orthogonal\" width=\"80\" height=\"85\" tilewidth=\"12\" "
                   "tileheight=\"12\"><objectgroup name=\"areas\"><object id=\"1\" name=\"1\" "
                   "x=\"900\" y=\"500\" width=\"92\" height=\"52\"/></objectgroup></map>");
         },
         {kMap + ": areas: id -: column -: area \"1\" (900, 1152, 92 x 52 in the planet view) "
                 "lies outside the planet view of 960 x 1704",
          kMap + ": areas: id -: column -: has no area inside the planet view"}},
        {"layout naming a missing font, nested layout and bitmap font page",
         [](const fs::path& root) {
             // A page name is looked up beside its font file, so "gone.png" in font/digits.fnt is
             // reported as font/gone.png. The line also names the layout that uses the font.
             write(root / "font/digits.fnt", "info face=\"digits\"\ncommon lineHeight=8 base=6\n"
                                             "page id=0 file=\"gone.png\"\n");
             // No row names this layout, yet it is checked. Three of its four children name
             // something missing, directly or through the font page. "VL Gothic" is a font name
             // without a file, and no line is expected for it.
             write(root / "csb/extra.csb",
                   "{\"root\":{\"type\":\"Node\",\"children\":["
                   "{\"type\":\"Text\",\"name\":\"label\",\"fontName\":\"font/gone.ttf\"},"
                   "{\"type\":\"Text\",\"name\":\"plain\",\"fontName\":\"VL Gothic\"},"
                   "{\"type\":\"TextBMFont\",\"name\":\"digits\",\"fntFile\":\"font/digits.fnt\"},"
                   "{\"type\":\"NestedLayout\",\"name\":\"badge\",\"file\":\"csb/gone.csb\"}]}}");
         },
         {"font/digits.fnt: page: id -: column -: names font/gone.png, which does not exist "
          "(used by csb/extra.csb)",
          "csb/extra.csb: badge: id -: column -: file names csb/gone.csb, which does not exist",
          "csb/extra.csb: label: id -: column -: fontName names font/gone.ttf, which does not "
          "exist"}},
        {"tap layout without the grade's animation",
         [](const fs::path& root) {
             // The number in the animation name is the grade, here the 1 of planetRow, so each
             // grade needs an animation of its own in this layout.
             replaceIn(root / "csb/main_planettap.csb", "\"planet_tap_1\"", "\"tap\"");
         },
         {"csb/main_planettap.csb: timeline: id -: column -: has no animation \"planet_tap_1\" "
          "for grade 1"}},
        {"names that leave the content folder",
         [](const fs::path& root) {
             // A path that climbs out of the content folder gets its own message, not the one for
             // a missing file.
             write(root / "csb/extra.csb", "{\"root\":{\"type\":\"Sprite\",\"name\":\"away\","
                                           "\"texture\":\"../outside.png\"}}");
         },
         {"csb/extra.csb: away: id -: column -: texture names ../outside.png, which lies "
          "outside the content folder"}},
        {"removed sound",
         [](const fs::path& root) { fs::remove(root / "sound/se/planet_tap.mp3"); },
         {"sound/se/planet_tap.mp3: -: id -: column -: the game plays this sound but the file "
          "does not exist"}},
        {"removed layout of a screen",
         [](const fs::path& root) { fs::remove(root / "csb/header.csb"); },
         {"csb/header.csb: -: id -: column -: the game loads this layout but the file does not "
          "exist"}},
    };
}

// A file that exists but that the game cannot load: cut short, or random bytes in its place.
enum class Damage { kHalf, kRandom };

// Overwrites the file in place, so it must be given a copy. Half a file keeps a valid beginning,
// which tests whether the check reads to the end; noise of the same length spoils the beginning
// too.
void damage(const fs::path& file, Damage how) {
    const std::string contents = read(file);
    if (how == Damage::kHalf) {
        write(file, contents.substr(0, contents.size() / 2));
        return;
    }
    std::string noise(contents.size(), '\0');
    // A fixed start gives the same noise in every run, so the expected messages cannot change by
    // chance. Unsigned arithmetic wraps instead of overflowing.
    unsigned state = 12345;
    for (char& byte : noise) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the low bits of such a generator repeat after a few steps.
        // The first state is 3554416254, which gives the byte 0xDC.
        byte = static_cast<char>(state >> 16);
    }
    write(file, noise);
}

// One row of the damage table. lineStarts is compared index by index with sorted lines and is not
// sorted by the test, so it must be written in order, the csb line before the json line.
struct BrokenAsset {
    const char* file;
    Damage how;
    // The start of each line expected; a decoder's own words may follow.
    std::vector<std::string> lineStarts;
};

// Stops at the opening bracket because the decoder's own words follow it.
const std::string kNotAnImage = "it is not an image the game can decode (";

std::vector<BrokenAsset> brokenAssets() {
    return {
        {"material/planet/main/planet_01.png",
         Damage::kHalf,
         {"csb/main_planettap.csb: star: id -: column -: texture names "
          "material/planet/main/planet_01.png: " +
              kNotAnImage,
          "json/setting.json: planet: id 1: column 18: planet image "
          "material/planet/main/planet_01.png: " +
              kNotAnImage}},
        {"material/thumbnail/thumb_001.png",
         Damage::kRandom,
         {"json/setting.json: chara: id 1: column 11: thumbnail "
          "material/thumbnail/thumb_001.png: " +
          kNotAnImage}},
        {"material/chara/chara_001/joy_1.png",
         Damage::kRandom,
         {kLayout +
          ": body: id -: column -: texture track names "
          "material/chara/chara_001/joy_1.png: " +
          kNotAnImage}},
        {"sound/se/planet_tap.mp3",
         Damage::kHalf,
         {"sound/se/planet_tap.mp3: -: id -: column -: the game plays this sound but it is cut "
          "short: its last frame needs "}},
        {"sound/bgm/bgm_main.mp3",
         Damage::kRandom,
         {"sound/bgm/bgm_main.mp3: -: id -: column -: the game plays this sound but it is not "
          "an MP3 file: no audio frame where the audio should start"}},
        {"material/common/font/header_digits.fnt",
         Damage::kHalf,
         {"material/common/font/header_digits.fnt: -: id -: column -: it is cut short or "
          "damaged: it describes "}},
        {"material/common/font/header_digits.fnt",
         Damage::kRandom,
         {"material/common/font/header_digits.fnt: -: id -: column -: it is not a bitmap font: "
          "it has no \"common\" line (used by csb/header.csb)"}},
        {"material/common/font/header_digits.png",
         Damage::kHalf,
         {"material/common/font/header_digits.fnt: page: id -: column -: names "
          "material/common/font/header_digits.png: " +
          kNotAnImage}},
        {"csb/header.csb",
         Damage::kHalf,
         {"csb/header.csb: -: id -: column -: is not a layout file: "}},
    };
}

// Each broken file of the table gives its lines and no other, so the check names every file the
// game could not load.
TEST_F(AssetCheckTest, EachFileTheGameCannotLoadIsNamed) {
    for (const BrokenAsset& broken : brokenAssets()) {
        // The header font stands in the table twice, so the trace needs the kind of damage as well
        // as the file name.
        SCOPED_TRACE(std::string(broken.file) + (broken.how == Damage::kHalf ? " cut" : " noise"));
        // A new copy for each row keeps the damage of earlier rows out of the result. The name
        // hides the fixture's copy function inside this loop.
        testsupport::TempDir copy;
        fs::copy(root(), copy.path(), fs::copy_options::recursive);
        damage(fs::path(copy.path()) / broken.file, broken.how);
        const std::vector<std::string> lines = linesFor(copy.path(), 1);
        // Must be an ASSERT, since the loop below indexes both lists by the same number.
        ASSERT_EQ(lines.size(), broken.lineStarts.size()) << ::testing::PrintToString(lines);
        for (std::size_t index = 0; index < lines.size(); ++index) {
            // Searching backwards from position 0 can match only at the start, so 0 means that the
            // line begins with the expected text.
            EXPECT_EQ(lines[index].rfind(broken.lineStarts[index], 0), 0u) << lines[index];
        }
    }
}

TEST_F(AssetCheckTest, AFontFileThatIsNotAFontIsNamed) {
    write(root() / "font/broken.ttf", "not a font");
    write(root() / "csb/extra.csb", "{\"root\":{\"type\":\"Text\",\"name\":\"label\","
                                    "\"fontName\":\"font/broken.ttf\"}}");
    const std::vector<std::string> lines = check();
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind("csb/extra.csb: label: id -: column -: fontName names "
                             "font/broken.ttf: it is not a font the game can open (",
                             0),
              0u)
        << lines[0];
}

// Frames of an MP3 are walked to the end of the file, past an ID3v2 tag and up to an ID3v1 one.
TEST(AssetDecodingTest, AnMp3MustEndWithAWholeFrame) {
    // MPEG-1 layer III, 128 kbit/s, 44.1 kHz, no padding: 417-byte frames.
    std::string frame(417, '\0');
    // These header bytes fix the frame length: 144 x 128000 / 44100 is 417.9, cut to 417 bytes
    // without padding.
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    // The length 10 is given because the literal holds zero bytes that would otherwise end it
    // early. The last header byte says that 5 bytes follow, so the audio starts at byte 15.
    const std::string id3v2 = std::string("ID3\x03\x00\x00\x00\x00\x00\x05", 10) + "12345";
    const std::string id3v1 = "TAG" + std::string(125, ' ');
    EXPECT_EQ(AssetDecoding::mp3FrameProblem(frame + frame), "");
    EXPECT_EQ(AssetDecoding::mp3FrameProblem(id3v2 + frame + frame + id3v1), "");
    // 100 of the second frame's 417 bytes are there, so 317 are missing.
    EXPECT_EQ(AssetDecoding::mp3FrameProblem(frame + frame.substr(0, 100)),
              "it is cut short: its last frame needs 317 more bytes");
    // The first frame ends at byte 417, where the 7 bytes of "garbage" stand in place of a header;
    // 417 + 7 + 417 gives 841.
    EXPECT_EQ(AssetDecoding::mp3FrameProblem(frame + "garbage" + frame),
              "its audio breaks off after frame 1 (byte 417 of 841)");
    EXPECT_EQ(AssetDecoding::mp3FrameProblem("plain text"),
              "it is not an MP3 file: no audio frame where the audio should start");
}

// Compares the complete list for each case, so an extra line fails as much as a missing one. Both
// sides are sorted first, and EXPECT lets the remaining cases run after a failure.
TEST_F(AssetCheckTest, EachLostOrBrokenFileGivesItsLines) {
    for (const FaultCase& fault : faultCases()) {
        SCOPED_TRACE(fault.label);
        testsupport::TempDir copy;
        fs::copy(root(), copy.path(), fs::copy_options::recursive);
        fault.makeFault(copy.path());
        std::vector<std::string> expected = fault.expectedLines;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(linesFor(copy.path(), 1), expected);
    }
}

// Both areas lie inside the 960 wide view, ending at x 192 and 392. Two residents of grade 1 just
// fit and give no line; the third is one too many.
TEST_F(AssetCheckTest, AreaMapNeedsAnAreaForEveryResidentOfItsGrade) {
    write(root() / kMap,
          "<map orientation=\"orthogonal\" width=\"80\" height=\"85\" tilewidth=\"12\" "
          "tileheight=\"12\"><objectgroup name=\"areas\">"
          "<object id=\"1\" name=\"1\" x=\"100\" y=\"500\" width=\"92\" height=\"52\"/>"
          "<object id=\"2\" name=\"2\" x=\"300\" y=\"500\" width=\"92\" height=\"52\"/>"
          "</objectgroup></map>");
    EXPECT_EQ(check(2), std::vector<std::string>{});
    EXPECT_EQ(check(3), std::vector<std::string>{kMap + ": areas: id -: column -: has 2 areas but "
                                                        "3 residents can live on grade 1: "
                                                        "residents would share areas"});
}

} // namespace

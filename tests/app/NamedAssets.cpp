// NamedAssets: writes the files as the content checker reads them (see NamedAssets.h).
#include "NamedAssets.h"

#include "app/vorpel-master/AssetCheck.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {
namespace {

// Fills a folder with the files that planet and resident rows name, plus the sounds and layouts
// that AssetCheck lists. The walk over the rows picks file names by column index, while small
// helpers supply the contents: bytes of a bundled image and sound, and layouts and maps put
// together as JSON and XML text. Each write makes missing parent folders and replaces an existing
// file, so rows sharing a name just write it again.
void writeFile(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// A file that cannot be opened gives an empty string and no error, so the paths asked for below
// must exist in the assets folder.
std::string bundled(const std::string& relative) {
    std::ifstream file(std::string(VORPEL_SOURCE_DIR) + "/assets/" + relative, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// The checker decodes every image and sound, so the stand-ins are real ones, small and bundled.
const std::string& anImage() {
    static const std::string image = bundled("material/common/font/header_digits.png");
    return image;
}

const std::string& aSound() {
    static const std::string sound = bundled("sound/se/common_btn.mp3");
    return sound;
}

std::string residentLayout() {
    std::string animations;
    int start = 0;
    for (const std::string& name : AssetCheck::residentAnimations()) {
        // Each animation gets ten frames of its own: the first spans 0 to 9, the second 10 to 19.
        // The comma goes before every entry but the first, as JSON allows none at the end.
        animations += std::string(animations.empty() ? "" : ",") + "{\"name\":\"" + name +
                      "\",\"start\":" + std::to_string(start) +
                      ",\"end\":" + std::to_string(start + 9) + "}";
        start += 10;
    }
    return "{\"root\":{\"type\":\"Node\",\"children\":[{\"type\":\"ImageView\",\"name\":\"body\","
           "\"children\":[{\"type\":\"Layout\",\"name\":\"collision\",\"touchEnabled\":true}]}]},"
           "\"timeline\":{\"animations\":[" +
           animations + "]}}";
}

// Areas are named from 1 and start 10 units apart in one row. The map is 80 * 12 = 960 wide, so
// the 95th area (950 to 958) is the last that fits.
std::string areaMap(std::size_t areas) {
    std::string objects;
    for (std::size_t i = 1; i <= areas; ++i) {
        objects += "<object id=\"" + std::to_string(i) + "\" name=\"" + std::to_string(i) +
                   "\" x=\"" + std::to_string(10 * i) + "\" y=\"100\" width=\"8\" height=\"8\"/>";
    }
    return "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"80\" height=\"85\" "
           "tilewidth=\"12\" tileheight=\"12\"><objectgroup name=\"areas\">" +
           objects + "</objectgroup></map>";
}

} // namespace

// dir is joined to the relative paths as it stands, so it must end with a slash.
void writeNamedAssets(const std::string& dir, const RowList& planets, const RowList& charas) {
    for (const Row& planet : planets) {
        writeFile(dir + "material/planet/main/" + planet.at(18), anImage());
        writeFile(dir + "material/planet/shop_btn/" + planet.at(19), anImage());
        writeFile(dir + "tmx/" + planet.at(26), areaMap(charas.size()));
    }
    for (const Row& chara : charas) {
        writeFile(dir + "csb/" + chara.at(10), residentLayout());
        writeFile(dir + "material/thumbnail/" + chara.at(11), anImage());
        writeFile(dir + "material/main_chara_lock/" + chara.at(12), anImage());
        for (int badge = 1; badge <= 4; ++badge) {
            writeFile(dir + "material/badge/" + chara.at(13) + "_0" + std::to_string(badge) +
                          ".png",
                      anImage());
        }
    }
    // The planets share one layout file, so their animations are gathered first and written once
    // after the loop.
    std::string taps;
    for (const Row& planet : planets) {
        taps += std::string(taps.empty() ? "" : ",") + "{\"name\":\"planet_tap_" + planet.at(0) +
                "\",\"start\":0,\"end\":9}";
    }
    writeFile(dir + "csb/main_planettap.csb",
              "{\"root\":{\"type\":\"Node\",\"children\":[{\"type\":\"Sprite\",\"name\":"
              "\"star\"}]},\"timeline\":{\"animations\":[" +
                  taps + "]}}");
    for (const std::string& sound : AssetCheck::gameSounds()) {
        writeFile(dir + sound, aSound());
    }
    for (const std::string& layout : AssetCheck::gameLayouts()) {
        writeFile(dir + layout, "{\"root\":{\"type\":\"Node\"}}");
    }
}

} // namespace testsupport

// AssetCheck: master-named files are checked row by row; then every layout file under csb/ is
// read as JSON and walked for the fields that name files (images, nested layouts, fonts and the
// image-swapping timeline tracks), each image decoded once however many layouts name it; area maps
// are read with the engine's own tile-map reader, so a map the check accepts is one the game can
// place residents from.
#include "AssetCheck.h"

#include "AssetDecoding.h"
#include "Classes/Module/MasterColumns.h"
#include "Classes/Module/Row.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/UI/SoundManager.h"
#include "engine/base/Ref.h"
#include "engine/tilemap/TileMap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <picojson.h>

namespace {

using AssetDecoding::endsWith;
using AssetDecoding::readFile;

// Badges are numbered from 1 up to and including this count, and the number becomes part of the
// image name checkCharaRow asks for, so raising it makes another image required for each resident.
constexpr int kBadgeCount = 4;
// Problems found through a master row are filed under this document, with the table, row id and
// column, because the cell is where the wrong name stands. Problems inside an asset are filed
// under that asset's own path.
const std::string kSettingDocument = "json/setting.json";

// Node fields whose text is a file below the content folder.
const std::vector<std::string> kFileFields = {
    "texture",    "normal",      "pressed",      "disabled",        "bar",     "progressBar",
    "ballNormal", "ballPressed", "ballDisabled", "backgroundImage", "fntFile", "file"};

// Goes by the ending of the name alone. It only decides whether a file is decoded at all; the
// decoding then tells whether the contents match.
bool isImageFile(const std::string& name) {
    return endsWith(name, ".png") || endsWith(name, ".jpg") || endsWith(name, ".jpeg");
}

// A font name is a file when it names one; other names pick the renderer's default font.
bool isFontFile(const std::string& name) {
    return endsWith(name, ".ttf") || endsWith(name, ".otf") || endsWith(name, ".ttc");
}

// The pointer refers into the given object, so it holds only while that document lives unchanged.
// A value that is not a JSON object gives nullptr like a missing field, so callers can look into
// malformed nodes without testing the type first.
const picojson::value* member(const picojson::value& object, const std::string& name) {
    if (!object.is<picojson::object>()) {
        return nullptr;
    }
    const auto& members = object.get<picojson::object>();
    const auto found = members.find(name);
    return found == members.end() ? nullptr : &found->second;
}

// A missing field, a field of another type and an empty string all come back as "", so callers
// treat the three alike.
std::string text(const picojson::value& object, const std::string& name) {
    const picojson::value* value = member(object, name);
    return value != nullptr && value->is<std::string>() ? value->get<std::string>() : "";
}

// Returns a reference, so a node without a child list needs an array that outlives the call: the
// static empty one. Loops over the result then simply run zero times.
const picojson::array& children(const picojson::value& node) {
    static const picojson::array none;
    const picojson::value* list = member(node, "children");
    return list != nullptr && list->is<picojson::array>() ? list->get<picojson::array>() : none;
}

// Searches the direct children only and returns the first match; a node of that name deeper in the
// tree is not found.
const picojson::value* childNamed(const picojson::value& node, const std::string& name) {
    for (const picojson::value& child : children(node)) {
        if (text(child, "name") == name) {
            return &child;
        }
    }
    return nullptr;
}

// On true the document has a "root" member, which is why callers dereference member(document,
// "root") untested. On false, error holds the parser's message or the missing-root text.
bool parseLayout(const std::string& path, picojson::value& document, std::string& error) {
    // picojson returns its error as a string, empty on success, so an empty error is the success
    // signal here and in the return below.
    error = picojson::parse(document, readFile(path));
    if (error.empty() && member(document, "root") == nullptr) {
        error = "no \"root\" node";
    }
    return error.empty();
}

// A document without a timeline or an animation list gives an empty set, so each animation a
// caller requires is then reported as missing. An unnamed animation adds "", which matches none of
// the names looked up.
std::set<std::string> animationNames(const picojson::value& document) {
    std::set<std::string> names;
    const picojson::value* timeline = member(document, "timeline");
    const picojson::value* animations =
        timeline == nullptr ? nullptr : member(*timeline, "animations");
    if (animations != nullptr && animations->is<picojson::array>()) {
        for (const picojson::value& animation : animations->get<picojson::array>()) {
            names.insert(text(animation, "name"));
        }
    }
    return names;
}

// A name that is absolute or climbs out with ".." would make the game read outside its content.
bool leavesContent(const std::string& path) {
    // Comparing whole path components keeps a name such as "a..b.png" allowed, while "../a.png" is
    // refused. "x/../a.png" is refused too, although it would end up inside the folder.
    const std::filesystem::path name(path);
    return name.is_absolute() ||
           std::any_of(name.begin(), name.end(), [](const auto& part) { return part == ".."; });
}

std::string formatNumber(double value) {
    char buffer[32];
    // %g drops trailing zeros and keeps six significant digits: 640.0 prints as 640 and 12.5 as
    // 12.5. The longest such text is far shorter than the buffer.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

} // namespace

// Paths are built as contentDir_ + name, so the folder must end in a slash: "content" becomes
// "content/". An empty folder stays empty, which keeps names relative to the working directory; a
// slash there would turn them into paths from the root.
AssetCheck::AssetCheck(std::string contentDir) : contentDir_(std::move(contentDir)) {
    if (!contentDir_.empty() && contentDir_.back() != '/') {
        contentDir_ += '/';
    }
}

const std::vector<std::string>& AssetCheck::gameSounds() {
    // The lambda runs once, on the first call, and turns each sound name of the game's list into
    // its file through SoundManager, so the check looks for the very path the player uses. A sound
    // added to kAll is covered without a change here.
    static const std::vector<std::string> sounds = [] {
        std::vector<std::string> files;
        for (const char* const sound : scene_names::sound::kAll) {
            files.push_back(SoundManager::fileOf(sound));
        }
        return files;
    }();
    return sounds;
}

// The planet tap layout, which the code loads too, has a check of its own.
const std::vector<std::string>& AssetCheck::gameLayouts() {
    // The list is kept by hand. A layout missing from it is still walked by checkLayouts when its
    // file exists, but its absence would go unnoticed.
    static const std::vector<std::string> layouts = {"csb/UFOch.csb",
                                                     "csb/UFOch_popup.csb",
                                                     "csb/alien.csb",
                                                     "csb/alien_contents.csb",
                                                     "csb/chara_popup.csb",
                                                     "csb/chara_popup_NEW.csb",
                                                     "csb/chara_popup_guest_exit.csb",
                                                     "csb/chara_sleep_effect.csb",
                                                     "csb/chara_tap.csb",
                                                     "csb/common_share_alert.csb",
                                                     "csb/footer.csb",
                                                     "csb/header.csb",
                                                     "csb/header_other.csb",
                                                     "csb/history_btn_planet.csb",
                                                     "csb/history_guest.csb",
                                                     "csb/history_popup_planet.csb",
                                                     "csb/history_view.csb",
                                                     "csb/loadong.csb",
                                                     "csb/main_comeback.csb",
                                                     "csb/main_gradeup.csb",
                                                     "csb/main_view.csb",
                                                     "csb/main_view_fever.csb",
                                                     "csb/particle_star_new.csb",
                                                     "csb/particle_star_new_fever.csb",
                                                     "csb/particle_wakeup.csb",
                                                     "csb/setting_contents.csb",
                                                     "csb/setting_view.csb",
                                                     "csb/share_popup.csb",
                                                     "csb/shop_btn_alien.csb",
                                                     "csb/shop_btn_planet.csb",
                                                     "csb/shop_line_allien_scroll_area.csb",
                                                     "csb/shop_popup_alien.csb",
                                                     "csb/shop_popup_planet.csb",
                                                     "csb/shop_title.csb",
                                                     "csb/shop_tmb_allien.csb",
                                                     "csb/shop_view.csb",
                                                     "csb/tutorial_popup.csb",
                                                     "csb/tutorial_tap.csb"};
    return layouts;
}

const std::vector<std::string>& AssetCheck::residentAnimations() {
    // checkResidentLayout compares these names exactly, so each must match the animation's name in
    // the layout letter for letter.
    static const std::vector<std::string> animations = {"walk",       "action", "sleep",
                                                        "sleep_loop", "wakeup", "joy"};
    return animations;
}

void AssetCheck::check(const RowList& planets, const RowList& charas,
                       std::vector<ContentProblem>& problems) {
    // report and requireRowFile append through this pointer, so the check methods work only while
    // this call runs. It is reset at the end because the list belongs to the caller and may be
    // gone afterwards.
    problems_ = &problems;
    for (const Row& planet : planets) {
        checkPlanetRow(planet, charas);
    }
    checkPlanetTapLayout(planets);
    for (const Row& chara : charas) {
        checkCharaRow(chara);
    }
    checkGameLayouts();
    checkLayouts();
    checkSounds();
    // The tool runs no frames, so the maps the tile-map reader handed to the release pool are
    // given back here.
    engine::AutoreleasePool::getInstance().clear();
    problems_ = nullptr;
}

bool AssetCheck::exists(const std::string& path) const {
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    // The test for an empty name comes first, and a folder does not pass as a file.
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(contentDir_ + path, ignored);
}

// For problems in an asset, not in a master row: the two fields that requireRowFile fills with row
// id and column stay empty.
void AssetCheck::report(const std::string& file, const std::string& part,
                        const std::string& message) {
    problems_->push_back({file, part, "", "", message});
}

// True means the cell names an existing file inside the content folder that, if it is an image,
// also decodes. Callers use the result to decide whether to open the file. At most one problem is
// added per call, since each test makes sense only once the one before has passed.
bool AssetCheck::requireRowFile(const char* table, const Row& row, int column,
                                const std::string& what, const std::string& path) {
    // The cell is tested, not the path: the path already carries a folder prefix and would not be
    // empty for an empty cell.
    if (rowCell(row, column).empty()) {
        return false; // an empty name is the master check's to report
    }
    if (leavesContent(path)) {
        problems_->push_back({kSettingDocument, table, rowCell(row, 0), std::to_string(column),
                              what + " " + path + " lies outside the content folder"});
        return false;
    }
    if (!exists(path)) {
        problems_->push_back({kSettingDocument, table, rowCell(row, 0), std::to_string(column),
                              what + " " + path + " does not exist"});
        return false;
    }
    // Other kinds of file pass on existence alone here; area maps and resident layouts are opened
    // by their own checks after this one returns true.
    if (isImageFile(path)) {
        if (const std::string problem = imageProblem(path); !problem.empty()) {
            problems_->push_back({kSettingDocument, table, rowCell(row, 0), std::to_string(column),
                                  what + " " + path + ": " + problem});
            return false;
        }
    }
    return true;
}

void AssetCheck::checkPlanetRow(const Row& planet, const RowList& charas) {
    requireRowFile("planet", planet, PlanetColumn::kImage, "planet image",
                   "material/planet/main/" + rowCell(planet, PlanetColumn::kImage));
    requireRowFile("planet", planet, PlanetColumn::kShopButtonImage, "shop button image",
                   "material/planet/shop_btn/" + rowCell(planet, PlanetColumn::kShopButtonImage));
    const std::string map = "tmx/" + rowCell(planet, PlanetColumn::kAreaMap);
    if (requireRowFile("planet", planet, PlanetColumn::kAreaMap, "area map", map)) {
        checkAreaMap(planet, map, charas);
    }
}

// Counts the areas lying wholly inside the planet view and compares that number with the residents
// who can live on this planet. Expects a path that has passed requireRowFile.
void AssetCheck::checkAreaMap(const Row& planet, const std::string& path, const RowList& charas) {
    const engine::TileMap* map = engine::TileMap::create(contentDir_ + path);
    if (!map->isLoaded()) {
        report(path, "map", "is not a Tiled map the game can read");
        return;
    }
    const engine::TileObjectGroup* areas = map->getObjectGroup("areas");
    if (areas == nullptr) {
        report(path, "areas", "has no object group \"areas\"");
        return;
    }
    int inside = 0;
    for (const engine::Value& object : areas->getObjects()) {
        const engine::ValueMap& fields = object.asValueMap();
        // A field the object lacks counts as 0, so a point object without a size is judged by its
        // position alone.
        const auto number = [&fields](const char* name) {
            const auto found = fields.find(name);
            return found == fields.end() ? 0.0 : found->second.asDouble();
        };
        const double x = number("x");
        // The offset moves the map's y into planet view coordinates before the comparison. The
        // reported y includes it, so it differs by kAreaOffsetY from the value the reader gives.
        const double y = number("y") + kAreaOffsetY;
        const double width = number("width");
        const double height = number("height");
        // Touching an edge still counts as inside: an area whose x + width equals the view's width
        // is accepted. One that sticks out is reported and left out of the count.
        if (x >= 0 && y >= 0 && x + width <= kPlanetViewWidth && y + height <= kPlanetViewHeight) {
            ++inside;
            continue;
        }
        report(path, "areas",
               "area \"" + fields.at("name").asString() + "\" (" + formatNumber(x) + ", " +
                   formatNumber(y) + ", " + formatNumber(width) + " x " + formatNumber(height) +
                   " in the planet view) lies outside the planet view of " +
                   formatNumber(kPlanetViewWidth) + " x " + formatNumber(kPlanetViewHeight));
    }
    // Returns here so that a map without a usable area gets this one message, not a second one
    // about too few areas.
    if (inside == 0) {
        report(path, "areas", "has no area inside the planet view");
        return;
    }
    const int grade = std::atoi(rowCell(planet, PlanetColumn::kGrade).c_str());
    // A resident counts when the grade it needs is at most the planet's. With needed grades 1, 2,
    // 3 and 5 on a grade 3 planet, living is 3, so a map with two areas inside is reported and one
    // with three is not. An empty grade cell reads as 0 through atoi.
    const long living = std::count_if(charas.begin(), charas.end(), [grade](const Row& chara) {
        return std::atoi(rowCell(chara, CharaColumn::kGradeNeeded).c_str()) <= grade;
    });
    if (inside < living) {
        report(path, "areas",
               "has " + std::to_string(inside) + " areas but " + std::to_string(living) +
                   " residents can live on grade " + rowCell(planet, PlanetColumn::kGrade) +
                   ": residents would share areas");
    }
}

void AssetCheck::checkPlanetTapLayout(const RowList& planets) {
    const std::string path = "csb/main_planettap.csb";
    picojson::value document;
    std::string error;
    // Absence has to be reported here, because checkLayouts walks only the files it finds in the
    // folder.
    if (!exists(path)) {
        report(path, "-", "the game plays the planet taps from this layout but it does not exist");
        return;
    }
    if (!parseLayout(contentDir_ + path, document, error)) {
        return; // checkLayouts reports the broken file once
    }
    if (childNamed(*member(document, "root"), "star") == nullptr) {
        report(path, "root", "has no child \"star\", the planet sprite");
    }
    const std::set<std::string> names = animationNames(document);
    for (const Row& planet : planets) {
        // The grade's cell text goes into the name as it stands, not as a parsed number, so a cell
        // "3" asks for planet_tap_3 and "03" would ask for planet_tap_03.
        if (names.count("planet_tap_" + rowCell(planet, PlanetColumn::kGrade)) == 0) {
            report(path, "timeline",
                   "has no animation \"planet_tap_" + rowCell(planet, PlanetColumn::kGrade) +
                       "\" for grade " + rowCell(planet, PlanetColumn::kGrade));
        }
    }
}

void AssetCheck::checkCharaRow(const Row& chara) {
    const std::string layout = "csb/" + rowCell(chara, CharaColumn::kImage);
    if (requireRowFile("chara", chara, CharaColumn::kImage, "resident layout", layout)) {
        checkResidentLayout(chara, layout);
    }
    requireRowFile("chara", chara, CharaColumn::kThumbnail, "thumbnail",
                   "material/thumbnail/" + rowCell(chara, CharaColumn::kThumbnail));
    requireRowFile("chara", chara, CharaColumn::kSilhouette, "silhouette",
                   "material/main_chara_lock/" + rowCell(chara, CharaColumn::kSilhouette));
    for (int badge = 1; badge <= kBadgeCount; ++badge) {
        const int levelColumn = CharaColumn::badgeColumn(badge, CharaColumn::kBadgeLevel);
        // A level of -1 marks a badge the resident does not have, so no image is required. An
        // empty cell reads as 0 and does not skip the badge.
        if (std::atoi(rowCell(chara, levelColumn).c_str()) == -1) {
            continue;
        }
        // Badge images are named "<base>_NN.png", the number in two digits.
        const std::string number = (badge < 10 ? "0" : "") + std::to_string(badge);
        // With base "b" and badge 2 the path is material/badge/b_02.png. The problem is filed
        // under the image column, which holds the base name; an empty base ends the check inside
        // requireRowFile.
        requireRowFile(
            "chara", chara, CharaColumn::kBadgeImage, "badge " + std::to_string(badge) + " image",
            "material/badge/" + rowCell(chara, CharaColumn::kBadgeImage) + "_" + number + ".png");
    }
}

// Checks what a resident's layout needs beyond its files: a "body" directly below the root, a
// "collision" directly below that, and the resident animations. The files it names are left to
// checkLayouts, which walks the same layout.
void AssetCheck::checkResidentLayout(const Row& chara, const std::string& path) {
    picojson::value document;
    std::string error;
    if (!parseLayout(contentDir_ + path, document, error)) {
        return; // checkLayouts reports the broken file once
    }
    const picojson::value* body = childNamed(*member(document, "root"), "body");
    const picojson::value* collision = body == nullptr ? nullptr : childNamed(*body, "collision");
    // The chain reports only the outermost failure: without a body there is no point in naming its
    // missing child. The last branch refuses the three listed types, so a collision node with any
    // other type, or none, passes.
    if (body == nullptr) {
        report(path, "root",
               "has no child \"body\" (resident " + rowCell(chara, CharaColumn::kId) + ")");
    } else if (collision == nullptr) {
        report(path, "body",
               "has no child \"collision\" (resident " + rowCell(chara, CharaColumn::kId) + ")");
    } else if (const std::string type = text(*collision, "type");
               type == "Node" || type == "Sprite" || type == "ParticleSystem") {
        report(path, "collision", "is a " + type + ", not a touchable widget");
    }
    const std::set<std::string> names = animationNames(document);
    for (const std::string& animation : residentAnimations()) {
        if (names.count(animation) == 0) {
            report(path, "timeline", "has no animation \"" + animation + "\"");
        }
    }
}

void AssetCheck::checkLayouts() {
    const std::filesystem::path folder = contentDir_ + "csb";
    std::error_code failure;
    std::vector<std::string> layouts;
    // Both the constructor and increment take the error code, so a missing or unreadable folder
    // ends the loop instead of throwing, and the layouts gathered so far are still checked.
    // Subfolders are included.
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, failure);
         !failure && entry != std::filesystem::recursive_directory_iterator();
         entry.increment(failure)) {
        if (entry->is_regular_file() && entry->path().extension() == ".csb") {
            // Stored relative to the content folder, so reports name a layout as the game and the
            // other checks do, starting with csb/.
            layouts.push_back(std::filesystem::relative(entry->path(), contentDir_).string());
        }
    }
    // Directory order is unspecified; sorting gives the same report order on each machine, and
    // decides which layout is named as the user of a shared bitmap font.
    std::sort(layouts.begin(), layouts.end());
    for (const std::string& layout : layouts) {
        checkLayout(layout);
    }
}

void AssetCheck::checkLayout(const std::string& path) {
    picojson::value document;
    std::string error;
    if (!parseLayout(contentDir_ + path, document, error)) {
        // The one place a malformed layout is reported. checkPlanetTapLayout and
        // checkResidentLayout return silently on it and rely on this message.
        report(path, "-", "is not a layout file: " + error);
        return;
    }
    // Tests one named file in the order outside, missing, undecodable, and reports only the first
    // failure. True lets the caller open the file.
    const auto requireFile = [&](const std::string& node, const std::string& field,
                                 const std::string& file) {
        if (leavesContent(file)) {
            report(path, node,
                   field + " names " + file + ", which lies outside the content folder");
            return false;
        }
        if (!exists(file)) {
            report(path, node, field + " names " + file + ", which does not exist");
            return false;
        }
        // Files that are neither image nor font need only exist: a bitmap font is examined by
        // checkBitmapFont, and a nested layout under csb/ gets its own turn in checkLayouts.
        const std::string problem = isImageFile(file)  ? imageProblem(file)
                                    : isFontFile(file) ? fontProblem(file)
                                                       : std::string();
        if (!problem.empty()) {
            report(path, node, field + " names " + file + ": " + problem);
            return false;
        }
        return true;
    };
    // An explicit stack walks the tree, so a deeply nested layout does not deepen the call stack.
    // The pointers lead into document, which must stay unchanged until the walk ends. Taking from
    // the back visits the last child first.
    std::vector<const picojson::value*> pending = {member(document, "root")};
    while (!pending.empty()) {
        const picojson::value& node = *pending.back();
        pending.pop_back();
        const std::string name = text(node, "name").empty() ? "-" : text(node, "name");
        for (const std::string& field : kFileFields) {
            const std::string file = text(node, field);
            // The order of the conditions matters: checkBitmapFont reads the file, so it runs only
            // after requireFile has accepted it.
            if (!file.empty() && requireFile(name, field, file) && field == "fntFile") {
                checkBitmapFont(path, file);
            }
        }
        // Kept apart from kFileFields because these may hold a plain font name; only a name with a
        // font file's ending is required to exist.
        for (const char* field : {"fontName", "titleFont"}) {
            if (const std::string font = text(node, field); isFontFile(font)) {
                requireFile(name, field, font);
            }
        }
        for (const picojson::value& child : children(node)) {
            pending.push_back(&child);
        }
    }
    const picojson::value* timeline = member(document, "timeline");
    const picojson::value* tracks = timeline == nullptr ? nullptr : member(*timeline, "tracks");
    // A layout without animation is complete at this point, so a missing timeline or track list is
    // no problem.
    if (tracks == nullptr || !tracks->is<picojson::array>()) {
        return;
    }
    for (const picojson::value& track : tracks->get<picojson::array>()) {
        if (text(track, "property") != "texture") {
            continue;
        }
        const picojson::value* keyframes = member(track, "keyframes");
        if (keyframes == nullptr || !keyframes->is<picojson::array>()) {
            continue;
        }
        // One set per track: an image that returns in ten keyframes of a track is tested and
        // reported once, while another track naming it gets its own report, since that one may
        // belong to another node.
        std::set<std::string> reported;
        for (const picojson::value& keyframe : keyframes->get<picojson::array>()) {
            const std::string file = text(keyframe, "value");
            // insert gives true in second only for a name new to this track.
            if (reported.insert(file).second) {
                requireFile(text(track, "node"), "texture track", file);
            }
        }
    }
}

void AssetCheck::checkBitmapFont(const std::string& layout, const std::string& path) {
    // A font shared by several layouts is read once, so its problems name only the first layout
    // that used it.
    if (!checkedFonts_.insert(path).second) {
        return;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const std::string contents = readFile(contentDir_ + path);
    // A problem in the font's text does not end the check; the page images are still looked up
    // below, so one run can show both.
    if (const std::string problem = AssetDecoding::bitmapFontProblem(contents); !problem.empty()) {
        report(path, "-", problem + " (used by " + layout + ")");
    }
    std::istringstream lines(contents);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        if (line.rfind("page ", 0) != 0) {
            continue;
        }
        const std::size_t start = line.find("file=\"");
        // When file=" is absent, end takes npos from start, so the one test below covers both a
        // missing name and a missing closing quote, and 6 is not added to npos.
        const std::size_t end = start == std::string::npos ? start : line.find('"', start + 6);
        if (end == std::string::npos) {
            continue;
        }
        // Page names are relative to the font's folder: page num.png of fonts/num.fnt becomes
        // fonts/num.png. The 6 is the length of file=": in page id=0 file="a.png" start is 10 and
        // end is 21, so five characters are taken from position 16.
        const std::string page =
            (folder.empty() ? "" : folder + "/") + line.substr(start + 6, end - start - 6);
        if (!exists(page)) {
            report(path, "page",
                   "names " + page + ", which does not exist (used by " + layout + ")");
        } else if (const std::string problem = imageProblem(page); !problem.empty()) {
            report(path, "page", "names " + page + ": " + problem + " (used by " + layout + ")");
        }
    }
}

void AssetCheck::checkSounds() {
    // Unlike the layouts, sounds are not searched for in a folder: only those the game plays are
    // tested, first for existence and then for contents.
    for (const std::string& sound : gameSounds()) {
        if (!exists(sound)) {
            report(sound, "-", "the game plays this sound but the file does not exist");
        } else if (const std::string problem = AssetDecoding::soundProblem(contentDir_ + sound);
                   !problem.empty()) {
            report(sound, "-", "the game plays this sound but " + problem);
        }
    }
}

// A layout under csb/ that exists is read by checkLayouts; here only the missing ones are named.
void AssetCheck::checkGameLayouts() {
    for (const std::string& layout : gameLayouts()) {
        // No parsing here, so a layout that exists but is malformed is not reported twice.
        if (!exists(layout)) {
            report(layout, "-", "the game loads this layout but the file does not exist");
        }
    }
}

std::string AssetCheck::imageProblem(const std::string& path) {
    // try_emplace adds an empty entry only for a path not seen before, so the file is decoded on
    // the first request and later ones get the stored answer. An empty answer, meaning no problem,
    // is stored as well.
    const auto [entry, added] = decoded_.try_emplace(path);
    if (added) {
        entry->second = AssetDecoding::imageProblem(contentDir_ + path);
    }
    return entry->second;
}

std::string AssetCheck::fontProblem(const std::string& path) {
    // Shares decoded_ with imageProblem, keyed by path alone: whichever of the two asks first
    // fixes the stored answer. Callers therefore choose by the name's ending, so that one path is
    // not asked about as both kinds.
    const auto [entry, added] = decoded_.try_emplace(path);
    if (added) {
        entry->second = AssetDecoding::fontProblem(contentDir_ + path);
    }
    return entry->second;
}

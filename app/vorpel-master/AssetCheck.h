// AssetCheck: the content tool's check of the files behind the master data. Every image, layout,
// area map, font, bitmap font and sound that the planet and resident rows, the layouts under csb/
// and the game itself name must exist and load as the game loads it (an image decodes, a font
// opens, a sound decodes to its end); resident layouts and the planet tap layout must hold the
// nodes and animations the game plays, and area maps an "areas" group whose areas lie in the
// planet view.
#pragma once

#include "ContentCheck.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class AssetCheck {
public:
    // The planet view, in design units: the space the game places area-map objects in, after
    // moving each one up by kAreaOffsetY.
    static constexpr float kPlanetViewWidth = 960.0f;
    static constexpr float kPlanetViewHeight = 1704.0f;
    static constexpr float kAreaOffsetY = 684.0f;

    // The content folder holds csb/, material/, tmx/, sound/ and the master documents' json/.
    explicit AssetCheck(std::string contentDir);

    // Appends one problem per missing or unfit file to `problems`.
    void check(const RowList& planets, const RowList& charas,
               std::vector<ContentProblem>& problems);

    // The sounds the game plays, as files under the content folder.
    static const std::vector<std::string>& gameSounds();
    // The layouts the game's screens load by name, as files under the content folder.
    static const std::vector<std::string>& gameLayouts();
    // The animations the game plays on a resident layout.
    static const std::vector<std::string>& residentAnimations();

private:
    void checkPlanetRow(const Row& planet, const RowList& charas);
    void checkPlanetTapLayout(const RowList& planets);
    void checkAreaMap(const Row& planet, const std::string& path, const RowList& charas);
    void checkCharaRow(const Row& chara);
    void checkResidentLayout(const Row& chara, const std::string& path);
    void checkLayouts();
    void checkLayout(const std::string& path);
    void checkBitmapFont(const std::string& layout, const std::string& path);
    void checkSounds();
    void checkGameLayouts();
    // What keeps the game from using the image or font at `path` (decoded once per file); empty
    // when it loads.
    std::string imageProblem(const std::string& path);
    std::string fontProblem(const std::string& path);

    bool exists(const std::string& path) const;
    // A row's file: problem "json/setting.json: TABLE: id ID: column COLUMN: WHAT PATH does not
    // exist" when missing; true when present.
    bool requireRowFile(const char* table, const Row& row, int column, const std::string& what,
                        const std::string& path);
    void report(const std::string& file, const std::string& part, const std::string& message);

    std::string contentDir_;
    std::vector<ContentProblem>* problems_ = nullptr;
    std::set<std::string> checkedFonts_;
    std::map<std::string, std::string> decoded_;
};

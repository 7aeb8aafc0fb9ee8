// Planet: the two planet views and their tap timelines, the walkable areas read from an area map
// and handed out to residents, and the fever line-up grid.
#include "Classes/Scene/Planet.h"

#include "Classes/Module/GameData.h"
#include "Classes/Scene/BSRect.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/ParticleSystem.h"

namespace {

// Names the same layout that show(1) builds its timeline from, so the main view is expected to
// have been loaded from this file.
constexpr const char* kMainViewLayout = "csb/main_view.csb";
// Area maps are drawn from the planet's bottom; the planet view's origin is this far below.
constexpr float kAreaOffsetY = 684.0f;
// Distance between neighbouring points of the fever grid, across and down.
constexpr float kFeverPointSpacing = 90.0f;
// How much wider the star fountain ends than it starts.
constexpr float kStarFountainRadiusSpan = 280.0f;

// A missing view gives nullptr just as a missing fountain does, so callers need one test for both
// cases.
engine::ParticleSystem* starFountainOf(engine::Node* view) {
    return view ? view->getChildByName<engine::ParticleSystem>("//particle_star") : nullptr;
}

// A property that the map object lacks counts as 0, so an object without "width" becomes an area
// of zero width and is not rejected. The lookup uses find and so adds no key to the object.
double numberOf(const engine::ValueMap& object, const std::string& key) {
    const auto found = object.find(key);
    return found == object.end() ? 0.0 : found->second.asDouble();
}

} // namespace

Planet* Planet::create() {
    return engine::makeAutoreleased<Planet>();
}

engine::Node* Planet::getCsb() const {
    return view_.get();
}

// The planet shares ownership of the view through a RefPtr; passing nullptr lets go of it, and
// show then skips the steps that need this view.
void Planet::setCsb(engine::Node* view) {
    view_ = view;
}

engine::Node* Planet::getCsbFever() const {
    return feverView_.get();
}

void Planet::setCsbFever(engine::Node* feverView) {
    feverView_ = feverView;
}

engine::ActionTimeline* Planet::getPlanetTapAction() const {
    return tapTimeline_.get();
}

void Planet::setPlanetTapAction(engine::ActionTimeline* timeline) {
    tapTimeline_ = timeline;
}

engine::ActionTimeline* Planet::getFeverPlanetTapAction() const {
    return feverTapTimeline_.get();
}

void Planet::setFeverPlanetTapAction(engine::ActionTimeline* timeline) {
    feverTapTimeline_ = timeline;
}

// The copied list still points at the planet's own Area objects: dropping an entry from the copy
// leaves the planet alone, while changing an Area is seen by everyone who holds it.
Planet::AreaList Planet::getAreas() const {
    return areas_;
}

Planet::FeverPoints Planet::getFeverPoints() const {
    return feverPoints_;
}

// Unlike generateFeverPoints, which adds to the grid, this replaces it, so setting an empty list
// first gives a grid made of the next call's rows alone.
void Planet::setFeverPoints(const FeverPoints& points) {
    feverPoints_ = points;
}

Planet::AreaList Planet::getVacantAreas() const {
    return vacantAreas_;
}

void Planet::setVacantAreas(const AreaList& areas) {
    vacantAreas_ = areas;
}

// The mode is checked before anything is touched. Of the two views, the fever view is switched on
// or off here, while the main view's visibility is left as it is.
void Planet::show(int mode) {
    if (mode != kMainModeNormal && mode != kMainModeFever) {
        return;
    }
    const int particles = GameData::getInstance()->getAutoParticleAmount();
    engine::ParticleSystem* mainFountain = starFountainOf(view_.get());
    engine::ParticleSystem* feverFountain = starFountainOf(feverView_.get());
    // One pair of choices covers both modes: the fountain of the view being left stops and that of
    // the view being shown starts. Either may be nullptr when its view is not set.
    engine::ParticleSystem* shown = mode == kMainModeNormal ? mainFountain : feverFountain;
    engine::ParticleSystem* hidden = mode == kMainModeNormal ? feverFountain : mainFountain;
    if (feverView_) {
        feverView_->setVisible(mode == kMainModeFever);
    }
    if (hidden) {
        hidden->stopSystem();
    }
    if (shown) {
        // The amount is set before the reset so that the restarted fountain already runs with the
        // current particle count.
        shown->setTotalParticles(particles);
        shown->resetSystem();
    }
    if (mode == kMainModeNormal && view_) {
        // The view's own animation starts over; the timeline of an earlier show goes.
        if (viewTimeline_) {
            view_->stopAction(viewTimeline_.get());
        }
        // A fresh timeline is kept so that the next show(1) can stop exactly this one. If none can
        // be created, the member becomes empty and the next call has nothing to stop. Going to
        // fever mode leaves the running timeline alone.
        viewTimeline_ = engine::LayoutLoader::createTimeline(kMainViewLayout);
        if (viewTimeline_) {
            view_->runAction(viewTimeline_.get());
        }
    }
}

void Planet::saveAreas(const std::string& path, float /*x*/, float /*y*/) {
    // Areas of an earlier map lie on a planet no longer shown: none of them stays vacant.
    areas_.clear();
    // Both lists are cleared before the map is read, so a map without the "areas" group leaves the
    // planet with no areas and getAreaInRandom then returns nullptr.
    vacantAreas_.clear();
    const engine::RefPtr<engine::TileMap> map = engine::TileMap::create(path);
    const engine::TileObjectGroup* group = map->getObjectGroup("areas");
    if (!group) {
        engine::log("Planet: the area map \"%s\" has no object group \"areas\"", path.c_str());
        return;
    }
    for (const engine::Value& value : group->getObjects()) {
        const engine::ValueMap& object = value.asValueMap();
        const float x = static_cast<float>(numberOf(object, "x"));
        const float y = static_cast<float>(numberOf(object, "y"));
        const float width = static_cast<float>(numberOf(object, "width"));
        const float height = static_cast<float>(numberOf(object, "height"));
        const auto name = object.find("name");
        const auto zOrder = object.find("zOrder");
        BSRect* area = BSRect::create(
            {x, y}, width, height, name == object.end() ? "" : name->second.asString(),
            zOrder == object.end() ? 0 : static_cast<int>(zOrder->second.asInt()));
        // The object's x and y are a corner, while the basic position is the centre, lifted into
        // the view's space. An object at (100, 200) sized 50 by 80 gets (125, 924), since 200 + 40
        // + 684 = 924.
        area->setBasicPosition({x + width * 0.5f, y + height * 0.5f + kAreaOffsetY});
        areas_.emplace_back(area);
        // Both lists hold the same object. Handing an area out removes it from the vacant list
        // alone, and areas_ keeps it for the life of the map.
        vacantAreas_.emplace_back(area);
    }
    if (areas_.empty()) {
        engine::log("Planet: the area map \"%s\" holds no area", path.c_str());
    }
}

// Each call uses up one vacant area, so residents get different areas until the list is empty.
// From then on every call returns the first area, until saveAreas or setVacantAreas fills the list
// again.
Area* Planet::getAreaInRandom() {
    if (vacantAreas_.empty()) {
        return areas_.empty() ? nullptr : areas_.front().get();
    }
    // The remainder keeps the index inside the list: with 5 vacant areas, a draw of 13 picks index
    // 3. The empty list was dealt with above, so this never divides by zero.
    const auto index = static_cast<std::size_t>(engine::lrand48()) % vacantAreas_.size();
    // Takes its own reference first, because the erase below destroys the list's entry.
    const engine::RefPtr<Area> area = vacantAreas_[index];
    vacantAreas_.erase(vacantAreas_.begin() + static_cast<std::ptrdiff_t>(index));
    // The area list still holds it, so the pointer stays valid.
    return area.get();
}

// Spreads the residents over the allowed rows, with the first rows taking the remainder. With 7
// residents and 3 rows, perRow is 2 and the remainder 1, so the rows hold 3, 2 and 2 points.
void Planet::generateFeverPoints(const engine::Vec2& centre) {
    GameData* gameData = GameData::getInstance();
    const int residents = static_cast<int>(gameData->getCharaList(false).size());
    const int rows = gameData->getPlanetMaxLineCount();
    // Guards the division and the remainder below, which cannot take zero rows. The existing grid
    // stays as it was.
    if (rows < 1) {
        engine::log("Planet: the planet allows %d fever rows; no fever grid is built", rows);
        return;
    }
    int perRow = residents / rows;
    const int remainder = residents % rows;
    if (perRow == 0) {
        // Every row keeps at least one point, even when there are fewer residents than rows.
        perRow = 1;
    }
    // This is the width of the longest row, counted in gaps and not in points. With a remainder
    // the longest row has perRow + 1 points and so perRow gaps: 3 points span 180 units.
    const float width = remainder == 0 ? static_cast<float>(perRow - 1) * kFeverPointSpacing
                                       : static_cast<float>(perRow) * kFeverPointSpacing;
    const engine::Vec2 start(centre.x - width / 2.0f, centre.y - gameData->getPlanetDefPosY() +
                                                          gameData->getPlanetFeverCharaY());
    for (int row = 0; row < rows; ++row) {
        const bool longRow = row < remainder;
        const int count = longRow ? perRow + 1 : perRow;
        // Half of the width a short row leaves unused, which centres it. In the example a row of 2
        // points spans 90 of 180 units and starts 45 further right.
        const float indent =
            longRow ? 0.0f : (width - kFeverPointSpacing * static_cast<float>(count - 1)) / 2.0f;
        FeverRow points;
        for (int i = 0; i < count; ++i) {
            points.emplace_back(start.x + kFeverPointSpacing * static_cast<float>(i) + indent,
                                start.y - kFeverPointSpacing * static_cast<float>(row));
        }
        // Inserting at the row's own index keeps this call's rows in top-down order while pushing
        // rows of earlier calls behind them. The index is valid because `row` rows have already
        // gone in.
        feverPoints_.insert(feverPoints_.begin() + row, std::move(points));
    }
}

// Works on the view passed in and not on the stored ones, so the main and the fever view each need
// their own call. Both radii come from one value: a radius of 100 ends at 380.
void Planet::fitStarFountain(engine::Node* view) {
    if (engine::ParticleSystem* const fountain = starFountainOf(view)) {
        const float radius = GameData::getInstance()->getAutoParticleRadius();
        fountain->setStartRadius(radius);
        fountain->setEndRadius(radius + kStarFountainRadiusSpan);
    }
}

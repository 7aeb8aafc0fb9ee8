// TileMap: the parts of a Tiled map file (TMX, XML) the game reads: the map's size in tiles, its
// tile size, its orientation and its object groups. Positions are turned into the engine's
// y-up space, measured from the map's bottom-left corner. A missing or broken file gives a log
// line and a map with no groups; tile layers and tile sets are not read.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/tilemap/TileObjectGroup.h"

#include <string>
#include <vector>

namespace engine {

class TileMap : public Ref {
public:
    // Never nullptr: a file that cannot be read gives an empty map (isLoaded() false).
    static TileMap* create(const std::string& path);

    bool isLoaded() const { return loaded_; }
    const Size& getMapSize() const { return mapSize_; }
    const Size& getTileSize() const { return tileSize_; }
    const std::string& getOrientation() const { return orientation_; }
    const ValueMap& getProperties() const { return properties_; }

    // The group of that name, or nullptr; the map keeps it.
    const TileObjectGroup* getObjectGroup(const std::string& groupName) const;
    const std::vector<TileObjectGroup>& getObjectGroups() const { return objectGroups_; }

private:
    TileMap() = default;
    bool load(const std::string& path);

    bool loaded_ = false;
    Size mapSize_;
    Size tileSize_;
    std::string orientation_;
    ValueMap properties_;
    std::vector<TileObjectGroup> objectGroups_;

    template <typename T, typename... Arguments>
    friend T* makeAutoreleased(Arguments&&... arguments);
};

} // namespace engine

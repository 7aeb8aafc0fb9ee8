// TileObjectGroup: one object layer of a tile map: its name, its own properties and its objects.
// Each object is a map with "id", "name", "type", "x", "y", "width", "height" and "rotation",
// then the object's custom properties under their own names (TileMap.h says how positions read).
#pragma once

#include "engine/base/Value.h"

#include <string>

namespace engine {

class TileObjectGroup {
public:
    TileObjectGroup(std::string name, ValueMap properties, ValueVector objects);

    const std::string& getGroupName() const { return name_; }
    const ValueMap& getProperties() const { return properties_; }
    // The objects in file order.
    const ValueVector& getObjects() const { return objects_; }
    // The first object with that name; an empty map when there is none.
    const ValueMap& getObject(const std::string& objectName) const;

private:
    std::string name_;
    ValueMap properties_;
    ValueVector objects_;
};

} // namespace engine

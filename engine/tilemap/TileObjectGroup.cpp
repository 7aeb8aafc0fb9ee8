// TileObjectGroup: the objects of one object layer, kept as value maps in file order.
#include "engine/tilemap/TileObjectGroup.h"

#include <utility>

namespace engine {

TileObjectGroup::TileObjectGroup(std::string name, ValueMap properties, ValueVector objects)
    : name_(std::move(name)), properties_(std::move(properties)), objects_(std::move(objects)) {
}

const ValueMap& TileObjectGroup::getObject(const std::string& objectName) const {
    static const ValueMap none;
    for (const Value& object : objects_) {
        const ValueMap& fields = object.asValueMap();
        const auto name = fields.find("name");
        if (name != fields.end() && name->second.asString() == objectName) {
            return fields;
        }
    }
    return none;
}

} // namespace engine

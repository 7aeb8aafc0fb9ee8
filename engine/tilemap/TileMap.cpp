// TileMap: reads a TMX file with pugixml. Tiled measures y downwards from the map's top edge and
// gives a rectangle by its top-left corner; the engine's y grows upwards, so every object's y
// becomes map height - y - height: the bottom-left corner of the rectangle, in the map's space.
// A tile object (one with a "gid") is anchored at its bottom-left already: map height - y.
#include "engine/tilemap/TileMap.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <pugixml.hpp>
#include <string_view>

namespace engine {
namespace {

Value propertyValue(const pugi::xml_node& property) {
    const std::string_view type = property.attribute("type").as_string("string");
    const pugi::xml_attribute value = property.attribute("value");
    if (type == "int") {
        return Value(static_cast<std::int64_t>(value.as_llong()));
    }
    if (type == "float") {
        return Value(value.as_double());
    }
    if (type == "bool") {
        return Value(value.as_bool());
    }
    // Multi-line texts are written as the element's content rather than a value attribute.
    return Value(value ? value.as_string() : property.text().as_string());
}

ValueMap readProperties(const pugi::xml_node& owner) {
    ValueMap properties;
    for (const pugi::xml_node& property : owner.child("properties").children("property")) {
        properties[property.attribute("name").as_string()] = propertyValue(property);
    }
    return properties;
}

Value readObject(const pugi::xml_node& object, float mapHeight) {
    ValueMap fields = readProperties(object);
    const double width = object.attribute("width").as_double();
    const double height = object.attribute("height").as_double();
    const double tiledY = object.attribute("y").as_double();
    const bool isTileObject = !object.attribute("gid").empty();
    // The object's own attributes win over custom properties of the same name.
    fields["id"] = Value(static_cast<std::int64_t>(object.attribute("id").as_llong()));
    fields["name"] = Value(object.attribute("name").as_string());
    fields["type"] =
        Value(object.attribute("type").as_string(object.attribute("class").as_string()));
    fields["x"] = Value(object.attribute("x").as_double());
    fields["y"] = Value(mapHeight - tiledY - (isTileObject ? 0.0 : height));
    fields["width"] = Value(width);
    fields["height"] = Value(height);
    fields["rotation"] = Value(object.attribute("rotation").as_double());
    return Value(std::move(fields));
}

TileObjectGroup readObjectGroup(const pugi::xml_node& group, float mapHeight) {
    ValueVector objects;
    for (const pugi::xml_node& object : group.children("object")) {
        objects.push_back(readObject(object, mapHeight));
    }
    return TileObjectGroup(group.attribute("name").as_string(), readProperties(group),
                           std::move(objects));
}

} // namespace

TileMap* TileMap::create(const std::string& path) {
    TileMap* map = makeAutoreleased<TileMap>();
    map->loaded_ = map->load(path);
    return map;
}

const TileObjectGroup* TileMap::getObjectGroup(const std::string& groupName) const {
    for (const TileObjectGroup& group : objectGroups_) {
        if (group.getGroupName() == groupName) {
            return &group;
        }
    }
    return nullptr;
}

bool TileMap::load(const std::string& path) {
    const auto contents = FileUtils::getInstance().getContents(path);
    if (!contents) {
        log("TileMap: map file \"%s\" not found", path.c_str());
        return false;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(contents->data(), contents->size());
    if (!parsed) {
        log("TileMap: map file \"%s\" is not well-formed XML: %s at byte %lld", path.c_str(),
            parsed.description(), static_cast<long long>(parsed.offset));
        return false;
    }
    const pugi::xml_node root = document.child("map");
    if (!root) {
        log("TileMap: map file \"%s\" has no <map> element", path.c_str());
        return false;
    }
    orientation_ = root.attribute("orientation").as_string("orthogonal");
    mapSize_ = Size(root.attribute("width").as_float(), root.attribute("height").as_float());
    tileSize_ =
        Size(root.attribute("tilewidth").as_float(), root.attribute("tileheight").as_float());
    properties_ = readProperties(root);
    const float mapHeight = mapSize_.height * tileSize_.height;
    // Groups may sit inside layer groups (<group>), so the whole tree is searched in file order.
    for (const pugi::xpath_node& group : root.select_nodes(".//objectgroup")) {
        objectGroups_.push_back(readObjectGroup(group.node(), mapHeight));
    }
    return true;
}

} // namespace engine

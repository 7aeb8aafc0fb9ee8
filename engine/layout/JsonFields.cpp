// JsonFields: the type checks behind every field of a layout file.
#include "engine/layout/JsonFields.h"

#include <cmath>

namespace engine {

// Reads the fields of one JSON object with a type check on each, and throws a LayoutError carrying
// the field's path when a check fails. The typed getters go through require, which finds the field
// and notes its key in read_, and then test the type before taking the value. After the caller has
// read all it knows, rejectUnread compares the object's keys with read_ to find the ones left
// over.
JsonFields::JsonFields(const picojson::value& value, std::string path) : path_(std::move(path)) {
    if (!value.is<picojson::object>()) {
        throw LayoutError(path_ + ": expected an object");
    }
    // Only a pointer is kept, so the JSON value must outlive this reader.
    object_ = &value.get<picojson::object>();
}

// Does not count as reading: a field that is only asked about here is still reported by
// rejectUnread.
bool JsonFields::has(const std::string& key) const {
    return object_->count(key) != 0;
}

const picojson::value& JsonFields::get(const std::string& key) const {
    return require(key);
}

const picojson::value& JsonFields::require(const std::string& key) const {
    const auto found = object_->find(key);
    if (found == object_->end()) {
        throw LayoutError(fieldPath(key) + ": missing");
    }
    // Noted before any type check; read_ is mutable so that the const getters can do this.
    read_.insert(key);
    return found->second;
}

void JsonFields::fail(const std::string& key, const std::string& expected) const {
    throw LayoutError(fieldPath(key) + ": expected " + expected);
}

std::string JsonFields::getString(const std::string& key) const {
    const picojson::value& value = require(key);
    if (!value.is<std::string>()) {
        fail(key, "a text");
    }
    return value.get<std::string>();
}

double JsonFields::getNumber(const std::string& key) const {
    const picojson::value& value = require(key);
    if (!value.is<double>()) {
        fail(key, "a number");
    }
    return value.get<double>();
}

int JsonFields::getInteger(const std::string& key) const {
    const double number = getNumber(key);
    // The range is checked before the cast, which is undefined for a double that does not fit an
    // int. So 3.0 gives 3, while 3.5 and 3000000000 are refused.
    if (number != std::floor(number) || std::fabs(number) > 2147483647.0) {
        fail(key, "a whole number");
    }
    return static_cast<int>(number);
}

bool JsonFields::getBool(const std::string& key) const {
    const picojson::value& value = require(key);
    if (!value.is<bool>()) {
        fail(key, "true or false");
    }
    return value.get<bool>();
}

// Takes the key of the whole list, so the error names the field and not the element.
double JsonFields::numberAt(const picojson::value& value, const std::string& key) const {
    if (!value.is<double>()) {
        fail(key, "numbers in the list");
    }
    return value.get<double>();
}

Vec2 JsonFields::getVec2(const std::string& key) const {
    const picojson::value& value = require(key);
    // The size is checked here because the elements are then taken by index.
    if (!value.is<picojson::array>() || value.get<picojson::array>().size() != 2) {
        fail(key, "a list of two numbers");
    }
    const picojson::array& pair = value.get<picojson::array>();
    return Vec2(static_cast<float>(numberAt(pair[0], key)),
                static_cast<float>(numberAt(pair[1], key)));
}

Size JsonFields::getSize(const std::string& key) const {
    const Vec2 pair = getVec2(key);
    // Zero is allowed for either side.
    if (pair.x < 0 || pair.y < 0) {
        fail(key, "a width and a height that are not negative");
    }
    return Size(pair.x, pair.y);
}

Color3B JsonFields::getColor3(const std::string& key) const {
    const picojson::value& value = require(key);
    if (!value.is<picojson::array>() || value.get<picojson::array>().size() != 3) {
        fail(key, "a list of three numbers from 0 to 255");
    }
    std::uint8_t channels[3] = {};
    for (std::size_t index = 0; index < 3; ++index) {
        const double channel = numberAt(value.get<picojson::array>()[index], key);
        // Checked before the cast, since a double outside 0 to 255 does not fit the byte.
        // Fractions pass and are cut off: 127.9 becomes 127.
        if (channel < 0 || channel > 255) {
            fail(key, "a list of three numbers from 0 to 255");
        }
        channels[index] = static_cast<std::uint8_t>(channel);
    }
    return Color3B{channels[0], channels[1], channels[2]};
}

Color4B JsonFields::getColor4(const std::string& key) const {
    const picojson::value& value = require(key);
    // The fourth number is required; a list of three is refused and not filled up with a default.
    if (!value.is<picojson::array>() || value.get<picojson::array>().size() != 4) {
        fail(key, "a list of four numbers from 0 to 255");
    }
    std::uint8_t channels[4] = {};
    for (std::size_t index = 0; index < 4; ++index) {
        const double channel = numberAt(value.get<picojson::array>()[index], key);
        if (channel < 0 || channel > 255) {
            fail(key, "a list of four numbers from 0 to 255");
        }
        channels[index] = static_cast<std::uint8_t>(channel);
    }
    return Color4B{channels[0], channels[1], channels[2], channels[3]};
}

const picojson::array& JsonFields::getArray(const std::string& key) const {
    const picojson::value& value = require(key);
    if (!value.is<picojson::array>()) {
        fail(key, "a list");
    }
    return value.get<picojson::array>();
}

// Call it only after every getter and markRead, or fields still to be read are reported as
// unknown. The object is a map sorted by key, so of several leftover fields the first by name is
// reported.
void JsonFields::rejectUnread() const {
    for (const auto& [key, value] : *object_) {
        if (read_.count(key) == 0) {
            throw LayoutError(fieldPath(key) + ": unknown field");
        }
    }
}

} // namespace engine

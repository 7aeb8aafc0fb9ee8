// JsonFields: typed reading of one JSON object of a layout file. Every read names the field's
// path ("root.children[2].fontSize") so a wrong type or an unknown field becomes a LayoutError
// that says exactly what is wrong; the loader turns it into one log line.
#pragma once

#include "engine/base/Geometry.h"

#include <picojson.h>
#include <set>
#include <stdexcept>
#include <string>

namespace engine {

class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonFields {
public:
    // Throws LayoutError when the value is not an object.
    JsonFields(const picojson::value& value, std::string path);

    const std::string& getPath() const { return path_; }
    bool has(const std::string& key) const;

    // The field's value; each throws LayoutError for a missing required field or a wrong type.
    std::string getString(const std::string& key) const;
    double getNumber(const std::string& key) const;
    int getInteger(const std::string& key) const;
    bool getBool(const std::string& key) const;
    Vec2 getVec2(const std::string& key) const;
    Size getSize(const std::string& key) const;
    Color3B getColor3(const std::string& key) const;
    Color4B getColor4(const std::string& key) const;
    const picojson::array& getArray(const std::string& key) const;
    const picojson::value& get(const std::string& key) const;

    // Marks fields read by code that takes the raw value.
    void markRead(const std::string& key) const { read_.insert(key); }
    // Throws LayoutError naming the first field nobody read (a typo or an unsupported field).
    void rejectUnread() const;
    std::string fieldPath(const std::string& key) const { return path_ + "." + key; }

private:
    const picojson::value& require(const std::string& key) const;
    [[noreturn]] void fail(const std::string& key, const std::string& expected) const;
    double numberAt(const picojson::value& value, const std::string& key) const;

    const picojson::object* object_;
    std::string path_;
    mutable std::set<std::string> read_;
};

} // namespace engine

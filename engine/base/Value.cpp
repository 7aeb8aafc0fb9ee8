// Value: conversions between the held type and the asked one.
#include "engine/base/Value.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

// Switches on the held type and converts to the requested one without changing the value. Scalars
// convert among each other, while a type with no sensible conversion yields false, zero, or an
// empty string or container instead of an error, so callers cannot tell a mismatch from a real
// empty value.
bool Value::asBool() const {
    switch (getType()) {
    case Type::Boolean:
        return std::get<bool>(data_);
    case Type::Integer:
        return std::get<std::int64_t>(data_) != 0;
    case Type::Real:
        return std::get<double>(data_) != 0.0;
    case Type::String: {
        const std::string& text = std::get<std::string>(data_);
        // The words match by exact case, and other text counts by its leading number: "2x" is
        // true, "yes" is false.
        return text == "true" || text == "YES" || std::atoi(text.c_str()) != 0;
    }
    default:
        return false;
    }
}

std::int64_t Value::asInt() const {
    switch (getType()) {
    case Type::Boolean:
        return std::get<bool>(data_) ? 1 : 0;
    case Type::Integer:
        return std::get<std::int64_t>(data_);
    case Type::Real:
        // Truncates towards zero, so -2.7 becomes -2.
        return static_cast<std::int64_t>(std::get<double>(data_));
    case Type::String:
        // Reads leading digits only: "12abc" gives 12, and "true" gives 0 although asBool accepts
        // it.
        return std::atoll(std::get<std::string>(data_).c_str());
    default:
        return 0;
    }
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::Boolean:
        return std::get<bool>(data_) ? 1.0 : 0.0;
    case Type::Integer:
        return static_cast<double>(std::get<std::int64_t>(data_));
    case Type::Real:
        return std::get<double>(data_);
    case Type::String:
        return std::atof(std::get<std::string>(data_).c_str());
    default:
        return 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
    case Type::Boolean:
        return std::get<bool>(data_) ? "true" : "false";
    case Type::Integer:
        return std::to_string(std::get<std::int64_t>(data_));
    case Type::Real: {
        char text[64];
        // %g keeps six significant digits, so 1234567.0 becomes "1.23457e+06" and does not convert
        // back exactly.
        std::snprintf(text, sizeof text, "%g", std::get<double>(data_));
        return text;
    }
    case Type::String:
        return std::get<std::string>(data_);
    default:
        return {};
    }
}

const ValueVector& Value::asValueVector() const {
    // Static, so the reference returned on a mismatch stays valid after the call.
    static const ValueVector empty;
    return getType() == Type::Vector ? std::get<ValueVector>(data_) : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return getType() == Type::Map ? std::get<ValueMap>(data_) : empty;
}

} // namespace engine

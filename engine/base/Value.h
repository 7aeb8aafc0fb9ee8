// Value: a dynamically typed value for dictionary files and small structured data: nothing, a
// boolean, an integer, a real, a text, a list or a map of texts to values. Reading a value as
// another type converts where that is meaningful and otherwise gives 0, false or an empty text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Boolean, Integer, Real, String, Vector, Map };

    Value() = default;
    explicit Value(bool boolean) : data_(boolean) {}
    explicit Value(std::int64_t integer) : data_(integer) {}
    explicit Value(int integer) : data_(static_cast<std::int64_t>(integer)) {}
    explicit Value(double real) : data_(real) {}
    explicit Value(std::string text) : data_(std::move(text)) {}
    explicit Value(const char* text) : data_(std::string(text)) {}
    explicit Value(ValueVector vector) : data_(std::move(vector)) {}
    explicit Value(ValueMap map) : data_(std::move(map)) {}

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::Null; }

    bool asBool() const;
    std::int64_t asInt() const;
    double asDouble() const;
    std::string asString() const;

    // The held list or map; empty ones for values of another type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueVector, ValueMap>
        data_;
};

} // namespace engine

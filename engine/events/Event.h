// Event: what the event dispatcher hands to listeners: a touch event or a custom event by name.
// A listener may stop its propagation, and the listeners after it then do not hear it.
#pragma once

namespace engine {

class Event {
public:
    enum class Type { Touch, Custom };

    virtual ~Event() = default;

    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

protected:
    explicit Event(Type type) : type_(type) {}

private:
    Type type_;
    bool stopped_ = false;
};

} // namespace engine

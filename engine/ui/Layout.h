// Layout: a panel widget that groups other nodes: an optional background colour (solid or a
// two-colour gradient, with its own opacity) or image, and optional clipping of its children to
// its bounds, which also limits where its children can be touched.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };
    // How children are arranged; kept for the layout file, children keep their own positions.
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL, RELATIVE };

    static Layout* create();

    void setBackGroundColorType(BackGroundColorType type) { backGroundColorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return backGroundColorType_; }
    void setBackGroundColor(const Color3B& color) { backGroundColor_ = color; }
    void setBackGroundColor(const Color3B& start, const Color3B& end);
    const Color3B& getBackGroundColor() const { return backGroundColor_; }
    const Color3B& getBackGroundEndColor() const { return backGroundEndColor_; }
    void setBackGroundColorOpacity(std::uint8_t opacity) { backGroundColorOpacity_ = opacity; }
    std::uint8_t getBackGroundColorOpacity() const { return backGroundColorOpacity_; }
    void setBackGroundImage(const std::string& file) { backGroundImage_ = file; }
    const std::string& getBackGroundImage() const { return backGroundImage_; }

    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }
    // The panel's bounds in world space, intersected with those of clipping ancestors.
    Rect getClippingRect() const;

    void setLayoutType(Type type) { layoutType_ = type; }
    Type getLayoutType() const { return layoutType_; }

protected:
    Layout() { setKind(NodeKind::Panel); }

private:
    BackGroundColorType backGroundColorType_ = BackGroundColorType::NONE;
    Color3B backGroundColor_;
    Color3B backGroundEndColor_;
    std::uint8_t backGroundColorOpacity_ = 255;
    std::string backGroundImage_;
    bool clippingEnabled_ = false;
    Type layoutType_ = Type::ABSOLUTE;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};

} // namespace engine::ui

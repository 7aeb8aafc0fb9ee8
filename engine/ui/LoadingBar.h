// LoadingBar: a progress bar widget showing a percentage (0 to 100) of its image, filled from
// the left or from the right.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& file, float percent = 0.0f);

    void loadTexture(const std::string& file);
    const std::string& getTextureFile() const { return textureFile_; }
    // Kept within 0 to 100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

protected:
    LoadingBar() { setKind(NodeKind::LoadingBar); }

private:
    std::string textureFile_;
    float percent_ = 0.0f;
    Direction direction_ = Direction::LEFT;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};

} // namespace engine::ui

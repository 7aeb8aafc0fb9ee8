// Slider: a bar with a ball the player drags, holding a whole percentage from 0 to its maximum
// (100 unless changed). A touch on the bar moves the ball there. Value changes from touches are
// reported to the slider's listener; setPercent() from code reports nothing.
#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine::ui {

class Slider : public Widget {
public:
    enum class EventType {
        ON_PERCENTAGE_CHANGED,
        ON_SLIDEBALL_DOWN,
        ON_SLIDEBALL_UP,
        ON_SLIDEBALL_CANCEL
    };
    using SliderCallback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();

    void loadBarTexture(const std::string& file);
    void loadProgressBarTexture(const std::string& file) { progressBarTexture_ = file; }
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");
    const std::string& getBarTextureFile() const { return barTexture_; }
    const std::string& getProgressBarTextureFile() const { return progressBarTexture_; }
    const std::string& getBallNormalTextureFile() const { return ballNormalTexture_; }
    const std::string& getBallPressedTextureFile() const { return ballPressedTexture_; }
    const std::string& getBallDisabledTextureFile() const { return ballDisabledTexture_; }

    // Kept within 0 to the maximum.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return maxPercent_; }
    // The ball's centre along the bar, in the slider's own space.
    float getBallPositionX() const;

    void addEventListener(SliderCallback callback) { sliderCallback_ = std::move(callback); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    Slider();

private:
    int percentAt(const Vec2& worldPoint) const;
    void moveBallTo(const Vec2& worldPoint);
    void report(EventType type);

    std::string barTexture_;
    std::string progressBarTexture_;
    std::string ballNormalTexture_;
    std::string ballPressedTexture_;
    std::string ballDisabledTexture_;
    int percent_ = 0;
    int maxPercent_ = 100;
    SliderCallback sliderCallback_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};

} // namespace engine::ui

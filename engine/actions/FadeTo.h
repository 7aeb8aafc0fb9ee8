// FadeTo: brings its node's opacity to a fixed value over the duration; FadeIn and FadeOut are
// the fades to 255 and to 0.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float durationSeconds, std::uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo(float durationSeconds, std::uint8_t opacity);

private:
    std::uint8_t endOpacity_;
    std::uint8_t startOpacity_ = 255;
};

} // namespace engine

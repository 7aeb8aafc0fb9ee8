// NoticeLine: a short line near the bottom of the window telling what the host just did for the
// game (a post written to the outbox, a picture saved), gone after a few seconds. It never takes
// touches.
#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <string>

class NoticeLine {
public:
    static constexpr float kShownSeconds = 3.0f;

    explicit NoticeLine(const engine::Size& screenSize);

    engine::Node* getNode() const { return strip_.get(); }

    // Shows the text, replacing one still shown, for kShownSeconds.
    void show(const std::string& text);
    bool isShown() const;
    const std::string& getText() const { return text_->getString(); }

private:
    engine::RefPtr<engine::ui::Layout> strip_;
    engine::RefPtr<engine::ui::Text> text_;
};

// SettingScreenPlayer: each step presses the one button that is pressable in its group, so the
// player never presses the highlighted, inert choice.
#include "app/vorpel/autoplay/SettingScreenPlayer.h"

#include "Classes/Scene/SettingScene.h"
#include "app/vorpel/autoplay/ScreenGestures.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cstdio>

engine::Node* SettingScreenPlayer::findScreen(engine::Node& runningScene) const {
    for (const auto& child : runningScene.getChildren()) {
        if (auto* const setting = dynamic_cast<SettingScene*>(child.get())) {
            if (visit_.get() != setting) {
                visit_.reset();
            }
            return setting;
        }
    }
    visit_.reset();
    return nullptr;
}

void SettingScreenPlayer::plan(engine::Node& screen, Autoplay::Gestures& gestures) {
    if (visit_.get() != &screen) {
        visit_ = &screen;
        ++visits_;
        step_ = 0;
        // Smoke-checked log line (80-shop): keep its words.
        engine::log("autoplay: in the settings (visit %d)", visits_);
        gestures.wait(1.5f);
        return;
    }
    const int step = step_++;
    // Music off, then on; the star news switched to the other choice.
    const char* const groups[][2] = {{"bgm_btn_off", "bgm_btn_on"},
                                     {"bgm_btn_off", "bgm_btn_on"},
                                     {"star_btn_off", "star_btn_on"}};
    if (step < 3) {
        for (const char* name : groups[step]) {
            engine::Node* const button = ScreenGestures::findVisible(screen, name);
            if (ScreenGestures::isPressable(button)) {
                engine::log("autoplay: the settings' %s", name);
                gestures.tap(ScreenGestures::centre(*button));
                ++switches_;
                break;
            }
        }
        gestures.wait(step == 0 ? 4.0f : 1.5f);
        return;
    }
    if (engine::Node* const close = ScreenGestures::findVisible(screen, "btn_close")) {
        gestures.tap(ScreenGestures::centre(*close));
    }
    gestures.wait(2.0f);
}

std::string SettingScreenPlayer::summary() const {
    char line[128];
    std::snprintf(line, sizeof line, "settings: %d visits, %d switches pressed", visits_,
                  switches_);
    return line;
}

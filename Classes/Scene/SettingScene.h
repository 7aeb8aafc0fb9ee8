// SettingScene: the settings screen, reached from the main screen. It switches the music, the
// sound effects and the three notification groups (each choice written to the settings table at
// once and shown highlighted and inert), opens the store review page and the licence page, and
// shows credits that unlock as certain residents have been met.
#pragma once

#include "Classes/Scene/ScenePlix.h"
#include "engine/base/Ref.h"

#include <string>
#include <utility>
#include <vector>

class SettingScene : public ScenePlix {
public:
    enum kBtnTag {
        kBtnTagBgmOff = 1001,
        kBtnTagBgmOn = 1002,
        kBtnTagSeOff = 1003,
        kBtnTagSeOn = 1004,
        kBtnTagSleepOff = 1005,
        kBtnTagSleepOnAll = 1006,
        kBtnTagSleepOnOne = 1007,
        kBtnTagStarOff = 1008,
        kBtnTagStarOn = 1009,
        kBtnTagUfoOff = 1010,
        kBtnTagUfoOn = 1011,
        kBtnTagReview = 1012,
        kBtnTagLicense = 1013,
    };
    enum kTag {
        kTagSettingView = 1,
        kTagContents = 4,
    };
    static constexpr int kBtnClose = 0;
    // The residents whose meeting unlocks credit slots 1 to 6.
    static const std::vector<int>& creditCharaIds();

    // A new engine scene holding a new settings screen (tag 3); empty, logged, when it fails.
    static engine::Scene* createScene();
    static SettingScene* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onMoveScene(int sceneType) override;

    virtual void initUI();
    void pushSettingBtn(engine::Ref* sender, TouchPhase phase);
    void pushCloseBtn(engine::Ref* sender, TouchPhase phase);
    void updateSetting(int tag);

    void setHighlightedBgmMode();
    void setHighlightedSeMode();
    void setHighlightedPushStarMode();
    void setHighlightedPushSleepMode();
    void setHighlightedPushUfoMode();

    int getTargetButtonTag() const { return targetButtonTag_; }
    void setTargetButtonTag(int tag) { targetButtonTag_ = tag; }
    engine::Node* getContentsNode() const { return contents_.get(); }
    void setContentsNode(engine::Node* node) { contents_ = node; }
    // The button of a tag, found in the contents, or nullptr.
    engine::ui::Widget* getSettingButton(int tag) const;

protected:
    SettingScene() = default;
    ~SettingScene() override;

private:
    void initSettingView();
    void addSceneEventListener();
    void initScroll();
    void initCredit();
    void registerSettingButton();
    // The one chosen button of a group is highlighted and inert, the others plain and pressable.
    void highlight(const std::vector<int>& group, int chosen);

    engine::RefPtr<engine::Node> view_;
    engine::RefPtr<engine::Node> contents_;
    int targetButtonTag_ = -1;
    std::vector<std::pair<int, std::string>> buttonTags_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};

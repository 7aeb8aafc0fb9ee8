// Chara: one resident as the player sees it. Its planet layout walks about inside an area of the
// planet in steps set by the resident's move type, falls asleep when its sleep time has come,
// reacts to taps while asleep and wakes with a star bonus after the last tap needed. It also owns
// the resident's card and two more copies of its animated layout (one in the card, one for the
// resident pop-up) and keeps all three in step. The rules belong to GameData; Chara asks and shows.
#pragma once

#include "Classes/Module/GameTime.h"
#include "Classes/Scene/Planet.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

class AlienContents;
class Area;
class GameData;
class PlanetScreen;

class Chara : public engine::Node {
public:
    using TouchPhase = engine::ui::TouchEventType;
    using WakeupCallback = std::function<void()>;

    // Node tags of the three copies and action tags of the walk.
    static constexpr int kTagPlanetCsb = 100;
    static constexpr int kTagPopupCsb = 101;
    static constexpr int kTagContentsCsb = 102;
    static constexpr int kActionTagWalk = 1000;
    static constexpr int kActionTagWalkPause = 1001;
    // The card root's tag is the resident id plus this.
    static constexpr int kContentsTagBase = 1000;

    // Builds the resident `charaId` of `mainScene`; a resident without a main scene (the history
    // screen) only shows its walk and card.
    static Chara* create(int charaId, PlanetScreen* mainScene);
    ~Chara() override;

    virtual int getCharaID() const;
    // The planet layout ("csb/chara_tap.csb" holding the resident layout).
    virtual engine::Node* getCsb() const;
    virtual engine::Node* getPopupCsb() const;
    virtual bool getIsSleep() const;
    virtual bool getIsOpen() const;
    // A guest's leaving time, remembered when its card opens; kNoLeavingTime before that, for a
    // guest whose stay has no end and for every other resident.
    GameTime getLastDate() const { return lastDate_; }
    static constexpr GameTime kNoLeavingTime = -1;
    virtual int getCharaType() const;
    virtual engine::Node* getCsbFever() const;
    virtual void setCsbFever(engine::Node* feverCsb);
    virtual bool getIsMoving() const;
    virtual void setIsMoving(bool moving);
    virtual std::string getScheduleKey() const;
    virtual void setScheduleKey(const std::string& key);
    virtual AlienContents* getAlienContents() const;
    virtual void setAlienContents(AlienContents* contents);

    // Takes a random area of the planet and places the planet layout at a random spot of it.
    void setArea(Planet* planet);
    Area* getArea() const;

    // Walking and sleeping.
    void startAnimation();
    void startWalkAnimation();
    void migration();
    void setWalkScheduler(bool on);
    void walkAround();
    // On the planet layout stops only the walk actions; on any other node every action.
    void stopCharaActions(engine::Node* node);
    void onSleep();
    // Touch handler of the planet copy's touch area.
    void touch(engine::Ref* sender, TouchPhase phase);
    void onWakeup();
    void onWakeupEnforce();
    void startJoyAnimation();
    void setWakeupCallback(WakeupCallback callback);

    // The card.
    void initContents();
    void openContents(bool keepTexts);
    void setContentsName(const std::string& name);
    void setContentsLv(int level);
    void setContentsStar(long long stars);
    void setContentsStarRate(int rate);
    void clearContentsStar();
    void resumeContentsStar();
    void updatePhrase();
    void displayStarWhenNeeded();
    engine::Node* getContents() const;

    // The timeline running on a copy, loaded from the resident layout and started when none runs.
    engine::ActionTimeline* getCharaActionTimeline(engine::Node* copy);

    // Snapshot of the planet layout's position (normal mode) or the fever copy's (fever mode);
    // getPosition returns the snapshot, not the position of this node, which is never placed.
    void setPosition(Planet::kMainMode mode);
    engine::Vec2 getPosition() const;

    // The resident layout's path, read once.
    const std::string& getCharaImage();
    // "chara_tap"/"chara" and "chara_tap"/"sleep_effect" of the planet layout.
    engine::Node* getCharaBase() const;
    engine::Node* getCharaSleepEf() const;
    // "body"/"collision" of a copy of the resident layout.
    static engine::ui::Widget* getCharaTouchArea(engine::Node* copy);

private:
    Chara(int charaId, PlanetScreen* mainScene);
    bool init();
    void playOnce(engine::Node* copy, const std::string& animation,
                  std::function<void()> onEnd = nullptr);
    void playLoop(engine::Node* copy, const std::string& animation);
    void setScrollEventsEnabled(bool enabled);
    void setTouchedChara(bool touched);
    void setPlanetTouchAreaActive(bool active);
    void showBonus();
    void onSleepEnded();
    void onWakeupEnded();
    void setStarTextColor(const engine::Color3B& color);
    float starWrapperScale() const;

    int charaId_;
    engine::RefPtr<engine::Node> csb_;
    engine::RefPtr<engine::Node> popupCsb_;
    bool isSleep_ = false;
    bool isOpen_ = false;
    int charaType_ = 0;
    engine::RefPtr<engine::Node> csbFever_;
    bool isMoving_ = false;
    std::string scheduleKey_;
    engine::RefPtr<AlienContents> alienContents_;
    GameData* gameData_ = nullptr;
    // The owning scene; it outlives its residents.
    PlanetScreen* mainScene_;
    engine::RefPtr<Area> area_;
    engine::Vec2 savedPosition_;
    engine::RefPtr<engine::Node> contentsCsb_;
    WakeupCallback wakeupCallback_;
    bool isGuest_ = false;
    GameTime lastDate_ = kNoLeavingTime;
    std::string charaImage_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};

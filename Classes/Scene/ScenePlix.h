// ScenePlix: the base of every game screen. It saves the player state every 10 s, asks the model
// each frame for a resident that has just fallen asleep, keeps the shared header and footer up to
// date, adds the stars produced while shown, guards the move to another screen, holds the screen's
// in-house buttons by id, and runs the screenshot-and-share pop-up, the review dialog and the ads.
#pragma once

#include "Classes/Scene/SceneFactory.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <map>
#include <string>

class ButtonPlix;
class GameData;
class SharePopup;
class SoundManager;

class ScenePlix : public engine::Scene {
public:
    // The screen a footer belongs to and the target of moveScene.
    enum kSceneType {
        kSceneTypeMain = 0,
        kSceneTypeShop = 1,
        kSceneTypeHistory = 2,
    };
    // Button ids the base registers for the share pop-up; screens use further ids.
    enum kBaseButtonId {
        kBtnShareFacebook = 0,
        kBtnShareTwitter = 1,
        kBtnShareSave = 2,
        kBtnShareClose = 3,
    };
    // The network chosen in the share pop-up, until the share pop-up closes.
    enum kShareType {
        kShareTypeNone = 0,
        kShareTypeFacebook = 1,
        kShareTypeTwitter = 2,
    };
    using TouchPhase = engine::ui::TouchEventType;
    using ReviewCallback = std::function<void(int choice)>;
    using ButtonCallback = std::function<void(engine::Ref* sender, TouchPhase phase)>;
    // What a registered button does at the phases of a press: `ended` is its action; `began` and
    // `canceled` are for screens that hold something back while a button is held (the main
    // screen's planet touches). An empty handler is not attached.
    struct ButtonHandlers {
        ButtonCallback ended = nullptr;
        ButtonCallback began = nullptr;
        ButtonCallback canceled = nullptr;
    };
    // The footer's buttons as a screen wires them: an id and the handlers of each; a screen leaves
    // out its own screen's button (id kNoButton).
    static constexpr int kNoButton = -1;
    struct FooterButton {
        int id = kNoButton;
        ButtonHandlers handlers = {};
    };
    struct FooterButtons {
        FooterButton planet = {};
        FooterButton shop = {};
        FooterButton history = {};
        FooterButton wall = {};
    };

    // The engine's node callbacks: initialisation (save schedule, scene name), entry (clears the
    // move guard, resets the button press state, arms the progress-bar shortcut), exit and the
    // per-frame sleep check. Subclasses call these first.
    virtual bool init();
    void onEnter() override;
    void onExit() override;
    // The scene is done with (removed with cleanup or replaced): lets the button registry go,
    // since a button whose root is this scene would otherwise keep the scene alive.
    void cleanup() override;
    void update(float deltaSeconds) override;

    virtual engine::Node* getHeader();
    virtual engine::Node* getFooter();
    virtual void pushWallOpen(engine::Ref* sender, TouchPhase phase);
    // Each screen builds and shows the target screen; an unknown type is logged and ignored.
    virtual void onMoveScene(int sceneType) = 0;
    // Called every frame with the resident that must fall asleep now, or 0.
    virtual void onSleep(int charaId);
    virtual void updateDataSave(float deltaSeconds);
    virtual void cancelMoveScene();
    // Called when a share that grants a fever completes.
    virtual void cbShare(int result);
    virtual void attachShareBtn(int facebookButtonId, int twitterButtonId);
    virtual void pushShareFB(engine::Ref* sender, TouchPhase phase);
    virtual void pushShareTW(engine::Ref* sender, TouchPhase phase);
    // Shows the share pop-up for a screenshot the caller has taken or that the pop-up takes.
    virtual void pushCamera(engine::Ref* sender, TouchPhase phase, bool needCapture, bool fever);
    // Captures the screen, then shows the share pop-up.
    virtual void pushCamera(engine::Ref* sender, TouchPhase phase);
    virtual void registSharePopupBtn();
    virtual void pushCameraClose(engine::Ref* sender, TouchPhase phase);
    virtual void pushCameraDevice(engine::Ref* sender, TouchPhase phase);
    // One tenth of a second of production, carrying the fraction to the next tick.
    virtual void characterProducesStars(float deltaSeconds);
    // The production tick every screen runs while shown: characterProducesStars ten times a
    // second, under the key "characterProducesStars".
    void startProduction();
    void stopProduction();
    // Total stars, progress bar and grade-up notice; returns the star count (0 without header).
    virtual long long updateHeaderStars();

    // Header and footer.
    void initHeader(engine::Node* header);
    void initFooter(engine::Node* footer, int sceneType);
    // Registers the buttons of the footer initFooter stored ("//btn_planet", "//btn_shop",
    // "//btn_history", "//btn_wall") through addButton.
    void wireFooter(const FooterButtons& buttons);
    void updateHeaderTapStars();
    void updateHeaderAutoStars();
    void setSleepIcon(bool someoneSleeps);
    void setSleepColorWhenAllSleep();
    void updateSleepCount(bool someoneSleeps);
    void setFooterShopNotice();

    // Leaving the screen: a request while one is under way is ignored; a request for the main
    // screen leaves the guard open.
    void moveScene(int sceneType);
    bool canMoveToOtherScene();
    // How a move replaces the running screen, and how long the footer's moves take.
    enum class Transition { CrossFade, Fade, MoveInFromBottom };
    static constexpr float kMoveSeconds = 0.25f;
    // Replaces the running scene with a new `screen` from SceneFactory through `transition`
    // lasting `seconds`, which is how every screen moves to another. With no creator registered
    // for `screen` it says so in the log, opens the move guard again and stays.
    void replaceWithScreen(SceneFactory::Screen screen, Transition transition, float seconds);
    bool isMoving() const { return moving_; }

    // Tutorial mode, set by the tutorial screens right after construction.
    void setTutorialMode(bool on) { tutorialMode_ = on; }
    bool isTutorialMode() const { return tutorialMode_; }
    void dispatchTutorialEvent(const std::string& eventName);

    // The one way a screen adds a button: registers the button at `path` below `parent` under
    // `id` (addBtnDefaultInfo) and attaches its handlers; returns the registered button.
    ButtonPlix* addButton(int id, engine::Node* parent, const std::string& path,
                          const ButtonHandlers& handlers);
    // Attaches further handlers to the button registered under `id`, leaving the phases given no
    // handler as they are; nothing when no button is registered there.
    void attachButtonHandlers(int id, const ButtonHandlers& handlers);
    // Registers the button found at `path` below `parent` under `id`, or re-targets the button
    // already registered there, with no handlers.
    ButtonPlix* addBtnDefaultInfo(int id, engine::Node* parent, const std::string& path);
    // The button registered under `id`, or nullptr.
    ButtonPlix* getBtn(int id) const;

    // Sharing.
    // Opens the host's text field with the share's first text.
    static void showSharePopup(const std::string& text);
    void closeSharePopup();
    int getShareType() const { return shareType_; }
    SharePopup* getSharePopup() const { return sharePopup_.get(); }

    // Store review and the browser pages.
    void showReviewAlert(ReviewCallback callback);
    void cbReviewAlert(int choice);
    void showReview();
    void showLicense();

    // Advertisements.
    void loadNendAdvertisement();
    void showNendBanner();
    void hideNendBanner();
    void showNendIconTop();
    void hideNendIconTop();
    void showNendIconBottom();
    void hideNendIconBottom();
    void showNendInterstitial();
    void hideNendInterstitial();

    // A new engine scene holding `screen` under `tag`. A screen that could not be built (null)
    // leaves the scene empty with a log line naming `what`, since callers expect a scene.
    static engine::Scene* sceneHolding(ScenePlix* screen, int tag, const char* what);

    // The node name every game screen carries.
    static constexpr const char* kSceneName = "vorpel_scene";

protected:
    ScenePlix();
    ~ScenePlix() override;

    // A button handler that calls `method` of this screen, for addButton.
    template <typename Screen>
    ButtonCallback handler(void (Screen::*method)(engine::Ref*, TouchPhase)) {
        Screen* const screen = static_cast<Screen*>(this);
        return [screen, method](engine::Ref* sender, TouchPhase phase) {
            (screen->*method)(sender, phase);
        };
    }
    // Screens that replace the network buttons' flow record the choice as the base does.
    void setShareType(kShareType type) { shareType_ = type; }

    GameData* gameData_;
    SoundManager* sound_;
    // The history screen tells a tap on its list from a drag with these.
    bool listTapAllowed_ = true;
    float listTouchStartY_ = 0.0f;

private:
    void initSharePopup();
    void armProgressBarShortcut();
    void onProgressBarTouched();
    void startFullBarAnimation();
    void setYieldText(engine::Node* text, long long count, const std::string& unit);
    std::string shareText() const;
    // Arms the share result callback for a share that grants a fever, and clears it otherwise.
    void requestShareResult();
    static std::string screenshotPath();

    bool moving_ = false;
    bool tutorialMode_ = false;
    std::map<int, engine::RefPtr<ButtonPlix>> buttons_;
    int shareType_ = 0;
    // Tenths of a star produced and not yet added.
    long long starTenthsCarried_ = 0;
    engine::RefPtr<SharePopup> sharePopup_;
    ReviewCallback reviewCallback_;
    engine::RefPtr<engine::Node> header_;
    engine::RefPtr<engine::Node> footer_;
};

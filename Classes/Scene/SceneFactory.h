// SceneFactory: where every screen a move leads to is made. MainScreenBoot registers a creator for
// each screen; the boot, the return from the background and every screen's move ask for them
// here, so no screen needs another's class and none is compiled into another. A creator returns
// a new engine scene ready to run, owned by the release pool.
#pragma once

#include "engine/scene/Scene.h"

#include <functional>

class SceneFactory {
public:
    using SceneCreator = std::function<engine::Scene*()>;

    // Every screen a move may lead to.
    enum class Screen {
        Main,
        TutorialMain,
        Shop,
        TutorialShop,
        History,
        Setting,
    };

    // Registers (or, with an empty creator, removes) the creator of a screen.
    static void registerScreen(Screen screen, SceneCreator creator);
    static bool hasScreen(Screen screen);
    // A new scene from the registered creator; nullptr when none is registered.
    static engine::Scene* createScreen(Screen screen);
    // Removes every creator.
    static void clear();
    // The screen's name for log lines.
    static const char* screenName(Screen screen);

    // The two screens the boot hands over to, by name.
    static void registerMainScene(SceneCreator creator);
    static void registerTutorialMainScene(SceneCreator creator);
    static bool hasMainScene();
    static bool hasTutorialMainScene();
    static engine::Scene* createMainScene();
    static engine::Scene* createTutorialMainScene();

private:
    static SceneCreator& creatorOf(Screen screen);
};

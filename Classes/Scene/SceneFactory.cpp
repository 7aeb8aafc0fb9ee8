// SceneFactory: one process-wide creator slot per screen, filled by whoever provides the screens.
#include "Classes/Scene/SceneFactory.h"

#include <array>
#include <utility>

namespace {

// Derived from the last screen, so Setting has to stay last in the enum: a screen added after it
// would index past the end of the creator array.
constexpr std::size_t kScreenCount = static_cast<std::size_t>(SceneFactory::Screen::Setting) + 1;

} // namespace

// A second registration replaces the first, and nullptr empties the slot.
void SceneFactory::registerScreen(Screen screen, SceneCreator creator) {
    creatorOf(screen) = std::move(creator);
}

bool SceneFactory::hasScreen(Screen screen) {
    return static_cast<bool>(creatorOf(screen));
}

// Runs the creator anew on each call and keeps no scene; an empty slot gives nullptr instead of a
// call to an empty function.
engine::Scene* SceneFactory::createScreen(Screen screen) {
    return hasScreen(screen) ? creatorOf(screen)() : nullptr;
}

void SceneFactory::clear() {
    for (std::size_t index = 0; index < kScreenCount; ++index) {
        registerScreen(static_cast<Screen>(index), nullptr);
    }
}

const char* SceneFactory::screenName(Screen screen) {
    switch (screen) {
    case Screen::Main:
        return "main screen";
    case Screen::TutorialMain:
        return "tutorial main screen";
    case Screen::Shop:
        return "shop";
    case Screen::TutorialShop:
        return "tutorial shop";
    case Screen::History:
        return "history";
    case Screen::Setting:
        return "settings";
    }
    // Reached by a value cast from a number outside the enum, since the switch has no default.
    return "unknown screen";
}

// The named helpers share the slots of the general functions, so registering Screen::Main through
// either one replaces the other's creator.
void SceneFactory::registerMainScene(SceneCreator creator) {
    registerScreen(Screen::Main, std::move(creator));
}

void SceneFactory::registerTutorialMainScene(SceneCreator creator) {
    registerScreen(Screen::TutorialMain, std::move(creator));
}

bool SceneFactory::hasMainScene() {
    return hasScreen(Screen::Main);
}

bool SceneFactory::hasTutorialMainScene() {
    return hasScreen(Screen::TutorialMain);
}

engine::Scene* SceneFactory::createMainScene() {
    return createScreen(Screen::Main);
}

engine::Scene* SceneFactory::createTutorialMainScene() {
    return createScreen(Screen::TutorialMain);
}

SceneFactory::SceneCreator& SceneFactory::creatorOf(Screen screen) {
    // Built on first use, so screens can register even while other static objects are being
    // initialised. The index is not checked, so `screen` has to be one of the enum's values.
    static std::array<SceneCreator, kScreenCount> creators;
    return creators[static_cast<std::size_t>(screen)];
}

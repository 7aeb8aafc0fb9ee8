// MainScreenBoot: puts every screen into the scene factory, so the boot, the return from the
// background and each screen's moves reach them without including them, and offers players and
// testers a start that leaves the tutorial out.
#pragma once

class MainScreenBoot {
public:
    // Registers the creator of every screen. With skipTutorial the tutorial main screen's slot
    // gets a creator that finishes the tutorial as completing it does (phase 9, the
    // install-measurement point) and then builds the main scene, so a fresh start goes straight to
    // the planet.
    static void registerScreens(bool skipTutorial);
    // What completing the tutorial leaves behind, for a player who did not play it.
    static void finishTutorial();

    // The phase every tutorial ends in.
    static constexpr int kFinishedTutorialPhase = 9;
};

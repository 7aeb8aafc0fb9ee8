// MainScreenBoot: puts the main screen and the tutorial into the scene factory, so the boot and the
// return from the background can move to them, and offers players and testers a start that leaves
// the tutorial out.
#pragma once

class MainScreenBoot {
public:
    // Registers the main scene's creator and the tutorial's. With skipTutorial the tutorial's slot
    // gets a creator that finishes the tutorial as completing it does (phase 9, the
    // install-measurement point) and then builds the main scene, so a fresh start goes straight to
    // the planet.
    static void registerScreens(bool skipTutorial);
    // What completing the tutorial leaves behind, for a player who did not play it.
    static void finishTutorial();

    // The phase every tutorial ends in.
    static constexpr int kFinishedTutorialPhase = 9;
};

// CheckedSave: what the layout check's save holds for each screen it builds. It writes the player
// and resident tables through the game's own tables and model, as a save of that shape would hold
// them: a grade with every resident of the grade living on the planet, and either short numbers
// (nothing held, first levels) or the largest the game can show (the star cap, levels at the last
// price a capped star count pays, every badge but the last owned).
#pragma once

#include <string>

class CheckedSave {
public:
    enum class Numbers { kShort, kLarge };

    static const char* nameOf(Numbers numbers);

    // The tutorial's phase; above 8 it is over.
    static void setTutorialPhase(int phase);
    // A new player's save: the first grade, nobody on the planet, no stars, the tutorial's first
    // step.
    static void startOver();
    // The grade, its residents on the planet and the numbers; no grade-up, fever or pop-up due,
    // the run already under way (no comeback) and the last interstitial just shown.
    static void setUp(int grade, Numbers numbers);
    // A guest of the current grade who can be met now, living on the planet until `leavesAt`
    // (seconds since the epoch); 0 when the content has none that can be met now.
    static int addGuest(long leavesAt);
    // The save forgets the resident, as if it had never been met: a resident who left the planet
    // never comes back, a forgotten one can move in as a newcomer.
    static void forget(int charaId);
    // The last ordinary resident living on the planet whose star-total need the save meets: one
    // that can move in again once forgotten; 0 when there is none.
    static int lastMeetableResident();
    // The player closed the game `hours` ago and comes back now: the stars earned meanwhile are
    // added and due to be shown at the next main-screen entry, as on a new run's start.
    static void returnAfter(double hours);
    // The highest grade of the content.
    static int highestGrade();
};

// Spawn: every member starts with the spawn and is given its own progress; a member that reaches
// its end gets update(1) once and is stopped.
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

// Runs several actions at once by turning the shared progress into a time and dividing it by each
// member's own duration. startWithTarget starts them all, update drives those still unfinished,
// and the finished flag keeps a member from being updated or stopped again after its end.
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<Member> members;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            members.push_back({RefPtr<FiniteTimeAction>(action)});
        }
    }
    auto* spawn = new Spawn(std::move(members));
    spawn->autorelease();
    return spawn;
}

// The base is initialised before members_, so the durations are read before the vector is moved
// from.
Spawn::Spawn(std::vector<Member> members)
    : ActionInterval(longestDuration(members)), members_(std::move(members)) {
}

float Spawn::longestDuration(const std::vector<Member>& members) {
    float longest = 0.0f;
    for (const Member& member : members) {
        longest = std::max(longest, member.action->getDuration());
    }
    return longest;
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Member& member : members_) {
        copies.push_back(member.action->clone());
    }
    return create(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Member& member : members_) {
        member.finished = false;
        member.action->startWithTarget(target);
    }
}

void Spawn::update(float progress) {
    const double time = progress * static_cast<double>(getDuration());
    for (Member& member : members_) {
        // One member's update can clear the target; the members after it are then skipped.
        if (member.finished || !getTarget()) {
            continue;
        }
        const double duration = member.action->getDuration();
        const bool reachesEnd = time + kTimeTolerance >= duration;
        // At 2 s, a 1 s member gets 1 and a 4 s member gets 0.5. A member of zero length counts as
        // ended, so it is not divided by.
        member.action->update(reachesEnd ? 1.0f : static_cast<float>(time / duration));
        if (reachesEnd && getTarget()) {
            member.finished = true;
            member.action->stop();
        }
    }
}

void Spawn::stop() {
    for (Member& member : members_) {
        if (!member.finished) {
            member.action->stop();
        }
    }
    ActionInterval::stop();
}

} // namespace engine

// Spawn: runs finite actions side by side; its duration is the longest of theirs, and each one
// finishes at its own end time.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace engine {

class Spawn : public ActionInterval {
public:
    // Null entries are skipped.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Spawn* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    struct Member {
        RefPtr<FiniteTimeAction> action;
        bool finished = false;
    };

    explicit Spawn(std::vector<Member> members);
    static float longestDuration(const std::vector<Member>& members);

    std::vector<Member> members_;
};

} // namespace engine

// Sequence: runs finite actions one after the other. Its duration is the sum of theirs; an action
// whose end time is reached within a frame finishes in that frame, and the next one starts there,
// so a call after a pause runs on the frame the pause ends.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstddef>
#include <vector>

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Sequence* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    static float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> startTimes_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine

// FiniteTimeAction: negative durations read as 0.
#include "engine/actions/FiniteTimeAction.h"

#include <algorithm>

namespace engine {

FiniteTimeAction::FiniteTimeAction(float durationSeconds)
    : durationSeconds_(std::max(durationSeconds, 0.0f)) {
}

} // namespace engine

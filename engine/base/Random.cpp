// Random: thin wrappers over lrand48 with per-function queues of scripted draws.
#include "engine/base/Random.h"

#include <cstdlib>
#include <deque>

namespace engine {
namespace {

// Serves each draw from a first-in, first-out queue if one is waiting, and otherwise from the C
// library's generator. The two queues are separate, so a draw scripted for one function never
// reaches the other, and a scripted draw leaves the generator's sequence where it was.
std::deque<double>& queued01() {
    static std::deque<double> draws;
    return draws;
}

std::deque<long>& queuedLrand48() {
    static std::deque<long> draws;
    return draws;
}

// The largest lrand48 result, 2^31 - 1, so dividing by it can reach exactly 1.
constexpr double kLrand48Max = 2147483647.0;

} // namespace

double random01() {
    if (!queued01().empty()) {
        const double draw = queued01().front();
        queued01().pop_front();
        return draw;
    }
    return static_cast<double>(::lrand48()) / kLrand48Max;
}

long lrand48() {
    if (!queuedLrand48().empty()) {
        const long draw = queuedLrand48().front();
        queuedLrand48().pop_front();
        return draw;
    }
    // The leading :: picks the C library function; without it this would call itself.
    return ::lrand48();
}

void seedRandom(long seed) {
    // Leftover scripted draws would otherwise come out ahead of the seeded sequence.
    clearQueuedRandom();
    ::srand48(seed);
}

void queueRandom01(std::initializer_list<double> draws) {
    queued01().insert(queued01().end(), draws.begin(), draws.end());
}

void queueLrand48(std::initializer_list<long> draws) {
    queuedLrand48().insert(queuedLrand48().end(), draws.begin(), draws.end());
}

void clearQueuedRandom() {
    queued01().clear();
    queuedLrand48().clear();
}

} // namespace engine

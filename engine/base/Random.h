// Random: the engine's random source. random01() gives a number in [0, 1], both ends included,
// from the C library's 48-bit generator, which lrand48() exposes too. Tests seed the generator or
// queue exact draws, which are handed out before the generator is asked again.
#pragma once

#include <initializer_list>

namespace engine {

// A number in [0, 1]: lrand48() / (2^31 - 1), so exactly 1 is possible.
double random01();

// A whole number in [0, 2^31), as the C library's lrand48().
long lrand48();

// Seeds the 48-bit generator (srand48) and forgets queued draws.
void seedRandom(long seed);

// Queues exact results for the coming random01() or lrand48() calls, in order.
void queueRandom01(std::initializer_list<double> draws);
void queueLrand48(std::initializer_list<long> draws);
void clearQueuedRandom();

} // namespace engine

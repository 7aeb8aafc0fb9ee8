// Tests of reference counting: the pool releases an object nobody kept, a kept one survives the
// drain, and RefPtr keeps and gives up its reference.
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

// Counts destructions through a caller's integer to show when reference-counted objects die.
// makeAutoreleased() constructs an object, runs its init() and leaves a reference with the pool,
// which clear() gives up. RefPtr handles add their own references, and Refused covers an init()
// that fails.
class Probe : public engine::Ref {
public:
    explicit Probe(int* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { ++*destroyed_; }
    bool init() { return true; }

private:
    int* destroyed_;
};

class Refused : public engine::Ref {
public:
    bool init() { return false; }
};

TEST(RefTest, PoolReleasesAnUnkeptObjectAndSparesAKeptOne) {
    int destroyed = 0;
    Probe* unkept = engine::makeAutoreleased<Probe>(&destroyed);
    engine::RefPtr<Probe> kept = engine::makeAutoreleased<Probe>(&destroyed);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(unkept));
    // The unkept object drops to zero and dies; the kept one falls from two references to one.
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(destroyed, 2);
}

TEST(RefTest, CopiedAndMovedHandlesCountOnce) {
    int destroyed = 0;
    engine::RefPtr<Probe> first = engine::makeAutoreleased<Probe>(&destroyed);
    // With the pool's reference gone, the counts below come from the handles alone.
    engine::AutoreleasePool::getInstance().clear();
    engine::RefPtr<Probe> copy = first;
    EXPECT_EQ(first->getReferenceCount(), 2u);
    // A move hands over the reference, so the count stays at two.
    engine::RefPtr<Probe> moved = std::move(copy);
    EXPECT_EQ(moved->getReferenceCount(), 2u);
    first = moved;
    EXPECT_EQ(moved->getReferenceCount(), 2u);
    first.reset();
    moved.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, FailedInitGivesNothing) {
    EXPECT_EQ(engine::makeAutoreleased<Refused>(), nullptr);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
}

} // namespace

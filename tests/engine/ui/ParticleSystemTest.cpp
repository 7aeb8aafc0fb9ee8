// Tests of the particle system's state on stepped frames: emission at its rate up to its total,
// a duration that ends the emission while live particles finish their life, stop and reset as the
// game switches them, and the frame updates that start when the system enters the scene and end
// when it is removed.
#include "engine/ui/ParticleSystem.h"

#include "tests/engine/scene/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public enginetest::EngineFixture {
protected:
    // Ten particles a second that live one second and fly straight up at 60 units a second.
    ParticleSystem* addSystem(int totalParticles) {
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(totalParticles);
        system->setEmissionRate(10.0f);
        system->setLife(1.0f);
        system->setAngle(90.0f);
        system->setSpeed(60.0f);
        scene()->addChild(system);
        return system;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsTotal) {
    ParticleSystem* system = addSystem(100);
    stepFrames(30);
    EXPECT_EQ(system->getParticleCount(), 5u) << "half a second at ten a second";

    ParticleSystem* capped = addSystem(3);
    stepFrames(30);
    EXPECT_EQ(capped->getParticleCount(), 3u);
    EXPECT_TRUE(capped->isActive());
}

TEST_F(ParticleSystemTest, ParticlesMoveAlongTheirAngleAndDieAfterTheirLife) {
    ParticleSystem* system = addSystem(1);
    stepFrames(6);
    ASSERT_EQ(system->getParticleCount(), 1u);
    const engine::Vec2 start = system->getParticles().front().position;
    stepFrames(30);
    ASSERT_EQ(system->getParticleCount(), 1u);
    const engine::Vec2 later = system->getParticles().front().position;
    EXPECT_NEAR(later.x, start.x, 1e-3f);
    EXPECT_NEAR(later.y - start.y, 30.0f, 0.1f) << "half a second at 60 units a second";

    stepFrames(40);
    EXPECT_EQ(system->getParticleCount(), 1u) << "the first died and a new one took its place";
    EXPECT_LT(system->getParticles().front().position.y, later.y);
}

TEST_F(ParticleSystemTest, ADurationEndsTheEmissionAndLiveParticlesFinishTheirLife) {
    ParticleSystem* system = addSystem(100);
    system->setDuration(0.5f);
    stepFrames(30);
    EXPECT_FALSE(system->isActive());
    const std::size_t emitted = system->getParticleCount();
    EXPECT_GT(emitted, 0u);

    stepFrames(40);
    EXPECT_LT(system->getParticleCount(), emitted) << "no new ones, the old ones dying";
    stepFrames(25);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndResetStartsAfresh) {
    ParticleSystem* system = addSystem(100);
    stepFrames(30);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    const std::size_t live = system->getParticleCount();
    stepFrames(1);
    EXPECT_EQ(system->getParticleCount(), live);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u) << "reset drops the live particles";
    stepFrames(12);
    EXPECT_EQ(system->getParticleCount(), 2u);
}

TEST_F(ParticleSystemTest, OnlyASystemInTheRunningSceneSteps) {
    engine::RefPtr<ParticleSystem> system = ParticleSystem::create();
    system->setEmissionRate(10.0f);
    stepFrames(30);
    EXPECT_EQ(system->getParticleCount(), 0u) << "not yet in the scene";

    scene()->addChild(system.get());
    stepFrames(30);
    const std::size_t emitted = system->getParticleCount();
    EXPECT_EQ(emitted, 5u);

    system->removeFromParent();
    stepFrames(30);
    EXPECT_EQ(system->getParticleCount(), emitted) << "removed: no longer stepped";
}

} // namespace

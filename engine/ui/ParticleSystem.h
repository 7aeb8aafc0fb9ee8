// ParticleSystem: an emitter of small moving sprites (one image, tinted and sized per particle).
// Two modes: gravity (particles fly out at a speed and angle and fall under gravity) and radius
// (particles circle out from a start radius to an end radius). It runs for its duration (-1:
// until stopped), keeps at most its total of particles alive, and steps every frame with its own
// random source, so it never disturbs the engine's queued random draws. The renderer draws
// getParticles(): positions are in the system's own space.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <random>
#include <string>
#include <vector>

namespace engine {

struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Color4F& other) const = default;
};

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float angleDegrees = 0.0f;
    float degreesPerSecond = 0.0f;
    float radius = 0.0f;
    float radiusPerSecond = 0.0f;
    float size = 0.0f;
    float sizePerSecond = 0.0f;
    Color4F color;
    Color4F colorPerSecond;
    float remainingSeconds = 0.0f;
};

class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY, RADIUS };
    static constexpr float kDurationInfinity = -1.0f;

    static ParticleSystem* create();
    static ParticleSystem* createWithTotalParticles(int totalParticles);

    // Running state: reset starts emitting afresh (dropping live particles), stop ends the
    // emission and lets live particles finish.
    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }

    void setTotalParticles(int totalParticles);
    int getTotalParticles() const { return totalParticles_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    // Particles per second; by default the total divided by the life.
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getEmissionRate() const;
    void setEmitterMode(Mode mode) { mode_ = mode; }
    Mode getEmitterMode() const { return mode_; }
    void setTextureFile(const std::string& file) { textureFile_ = file; }
    const std::string& getTextureFile() const { return textureFile_; }
    void setSourcePosition(const Vec2& position) { sourcePosition_ = position; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setPosVar(const Vec2& variance) { positionVariance_ = variance; }
    const Vec2& getPosVar() const { return positionVariance_; }

    // Each value with its variance (a draw within plus or minus the variance).
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVariance_ = seconds; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVariance_ = degrees; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float size) { startSizeVariance_ = size; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSize() const { return endSize_; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColor() const { return startColor_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColor() const { return endColor_; }

    // Gravity mode.
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    const Vec2& getGravity() const { return gravity_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float speed) { speedVariance_ = speed; }

    // Radius mode.
    void setStartRadius(float radius) { startRadius_ = radius; }
    float getStartRadius() const { return startRadius_; }
    void setStartRadiusVar(float radius) { startRadiusVariance_ = radius; }
    void setEndRadius(float radius) { endRadius_ = radius; }
    float getEndRadius() const { return endRadius_; }
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
    float getRotatePerSecond() const { return rotatePerSecond_; }

    void onEnter() override;
    void update(float deltaSeconds) override;

protected:
    ParticleSystem() { setKind(NodeKind::ParticleSystem); }

private:
    void emitParticle();
    void advanceParticle(Particle& particle, float deltaSeconds) const;
    float vary(float value, float variance);

    bool active_ = true;
    float elapsedSeconds_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::vector<Particle> particles_;
    std::minstd_rand random_{20240601u};

    int totalParticles_ = 100;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0.0f;
    Mode mode_ = Mode::GRAVITY;
    std::string textureFile_;
    Vec2 sourcePosition_;
    Vec2 positionVariance_;
    float life_ = 1.0f;
    float lifeVariance_ = 0.0f;
    float angle_ = 90.0f;
    float angleVariance_ = 0.0f;
    float startSize_ = 16.0f;
    float startSizeVariance_ = 0.0f;
    float endSize_ = 16.0f;
    Color4F startColor_;
    Color4F endColor_;
    Vec2 gravity_;
    float speed_ = 100.0f;
    float speedVariance_ = 0.0f;
    float startRadius_ = 0.0f;
    float startRadiusVariance_ = 0.0f;
    float endRadius_ = 0.0f;
    float rotatePerSecond_ = 0.0f;

    template <typename T, typename... Arguments>
    friend T* makeAutoreleased(Arguments&&... arguments);
};

} // namespace engine

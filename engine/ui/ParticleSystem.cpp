// ParticleSystem: emission at a steady rate, per-particle motion and fading, and the running
// state the game switches with reset and stop.
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// The change per second that takes one colour to the other in the given life. It divides by the
// life, which must not be zero; emitParticle ensures this with its lower limit.
Color4F perSecond(const Color4F& from, const Color4F& to, float lifeSeconds) {
    return {(to.r - from.r) / lifeSeconds, (to.g - from.g) / lifeSeconds,
            (to.b - from.b) / lifeSeconds, (to.a - from.a) / lifeSeconds};
}

} // namespace

ParticleSystem* ParticleSystem::create() {
    return makeAutoreleased<ParticleSystem>();
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int totalParticles) {
    ParticleSystem* system = create();
    system->setTotalParticles(totalParticles);
    return system;
}

// Live particles vanish at once, and the fraction saved in emitCarry_ is dropped, so emission
// starts from zero.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsedSeconds_ = 0.0f;
    emitCarry_ = 0.0f;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsedSeconds_ = duration_;
    emitCarry_ = 0.0f;
}

// A negative total counts as zero. Lowering the total cuts from the end of the list, where the
// newest particles are.
void ParticleSystem::setTotalParticles(int totalParticles) {
    totalParticles_ = std::max(0, totalParticles);
    if (particles_.size() > static_cast<std::size_t>(totalParticles_)) {
        particles_.resize(static_cast<std::size_t>(totalParticles_));
    }
}

// A positive rate that was set wins. Otherwise the total is spread over one life: 100 particles
// living 1 second give 100 per second. With no positive life the rate is zero and nothing is
// emitted.
float ParticleSystem::getEmissionRate() const {
    if (emissionRate_ > 0) {
        return emissionRate_;
    }
    return life_ > 0 ? static_cast<float>(totalParticles_) / life_ : 0.0f;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Emits first, then moves every particle, then drops the expired ones. New particles are therefore
// moved in the frame that makes them, and places freed here are filled from the next update on.
void ParticleSystem::update(float deltaSeconds) {
    if (active_) {
        // Carries the fraction of a particle between frames so the rate holds at any frame length:
        // 100 per second over 0.016 seconds gives 1.6, so one is emitted and 0.6 is kept.
        emitCarry_ += getEmissionRate() * deltaSeconds;
        while (emitCarry_ >= 1.0f) {
            emitCarry_ -= 1.0f;
            // The carry is spent even when the system is full; otherwise a backlog would burst out
            // as soon as places became free.
            if (particles_.size() < static_cast<std::size_t>(totalParticles_)) {
                emitParticle();
            }
        }
        elapsedSeconds_ += deltaSeconds;
        // A negative duration never ends the emission. Stopping leaves live particles alone, and
        // the loop below goes on moving them until they expire.
        if (duration_ >= 0 && elapsedSeconds_ >= duration_) {
            stopSystem();
        }
    }
    for (Particle& particle : particles_) {
        advanceParticle(particle, deltaSeconds);
    }
    std::erase_if(particles_,
                  [](const Particle& particle) { return particle.remainingSeconds <= 0.0f; });
}

void ParticleSystem::emitParticle() {
    Particle particle;
    // The lower limit keeps a large variance from giving a zero or negative life, which the rates
    // below divide by.
    particle.remainingSeconds = std::max(0.001f, vary(life_, lifeVariance_));
    particle.position =
        sourcePosition_ + Vec2(vary(0, positionVariance_.x), vary(0, positionVariance_.y));
    particle.size = std::max(0.0f, vary(startSize_, startSizeVariance_));
    // Based on the size actually drawn, so each particle reaches the end size as its life runs
    // out: 16 down to 4 over 2 seconds is -6 per second.
    particle.sizePerSecond = (endSize_ - particle.size) / particle.remainingSeconds;
    particle.color = startColor_;
    particle.colorPerSecond = perSecond(startColor_, endColor_, particle.remainingSeconds);
    particle.angleDegrees = vary(angle_, angleVariance_);
    if (mode_ == Mode::GRAVITY) {
        const float speed = vary(speed_, speedVariance_);
        // Angles run from the positive x axis towards positive y, so 90 degrees at speed 100 gives
        // a velocity of about (0, 100).
        particle.velocity = Vec2(std::cos(radians(particle.angleDegrees)) * speed,
                                 std::sin(radians(particle.angleDegrees)) * speed);
    } else {
        // Here the angle is the starting place on the circle. The position drawn above is replaced
        // by advanceParticle in the same update, so the position variance has no effect in this
        // mode.
        particle.radius = vary(startRadius_, startRadiusVariance_);
        particle.radiusPerSecond = (endRadius_ - particle.radius) / particle.remainingSeconds;
        particle.degreesPerSecond = rotatePerSecond_;
    }
    particles_.push_back(particle);
}

void ParticleSystem::advanceParticle(Particle& particle, float deltaSeconds) const {
    particle.remainingSeconds -= deltaSeconds;
    particle.size = std::max(0.0f, particle.size + particle.sizePerSecond * deltaSeconds);
    particle.color.r += particle.colorPerSecond.r * deltaSeconds;
    particle.color.g += particle.colorPerSecond.g * deltaSeconds;
    particle.color.b += particle.colorPerSecond.b * deltaSeconds;
    particle.color.a += particle.colorPerSecond.a * deltaSeconds;
    if (mode_ == Mode::GRAVITY) {
        // Velocity changes before position, so gravity already counts in this step: velocity (50,
        // 0) with gravity (0, -100) over 0.1 seconds becomes (50, -10) and moves the particle by
        // (5, -1).
        particle.velocity += gravity_ * deltaSeconds;
        particle.position += particle.velocity * deltaSeconds;
        return;
    }
    particle.angleDegrees += particle.degreesPerSecond * deltaSeconds;
    particle.radius += particle.radiusPerSecond * deltaSeconds;
    // Computed afresh from the current source, so moving the source carries live particles along
    // in this mode, while gravity particles keep their own paths.
    particle.position = sourcePosition_ + Vec2(std::cos(radians(particle.angleDegrees)),
                                               std::sin(radians(particle.angleDegrees))) *
                                              particle.radius;
}

// Spreads evenly around the value: 2 with variance 0.5 gives about 1.5 to 2.5. Without variance no
// random number is drawn, so turning one on shifts the draws that follow it. The generator starts
// from a fixed seed, so equal settings and steps repeat the same particles.
float ParticleSystem::vary(float value, float variance) {
    if (variance == 0.0f) {
        return value;
    }
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    return value + variance * spread(random_);
}

} // namespace engine

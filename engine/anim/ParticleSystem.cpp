/*
 * Simulates bursts of particles. Play resets the clock and emits the first burst; Update ages,
 * moves and drops particles, then advances the clock and, for a looping system, emits again. Stop
 * ends emission but lets live particles finish, while OnDisable clears them too.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Redraw.h"
#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Play() {
    Redraw::Mark();
    playing_ = true;
    time_ = 0;
    Emit(burstCount);
    if (!looping) return;
    // A looping system without a period would re-emit without end within one frame.
    if (duration <= 0) playing_ = false;
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::IsAlive() const { return playing_ || !particles_.empty(); }

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    if (!particles_.empty()) Redraw::Mark();
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    // Moving particles change the picture every frame, and so does the last one going.
    if (!particles_.empty()) Redraw::Mark();
    const float dt = Time::deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity counts in the same frame: -600 over 0.02 s
        // takes 12 off velocity.y and 0.24 off position.y.
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age + Time::kEpsilon >= p.lifetime; });
    if (worldBounds) DropOutside(*worldBounds);

    if (!playing_) return;
    time_ += dt;
    if (time_ + Time::kEpsilon < duration) return;
    // A one-shot system stays alive for its full duration, even if its particles died earlier.
    if (!looping) {
        playing_ = false;
        return;
    }
    // A long frame can span several periods: with duration 0.5 and time_ 1.2 this emits twice and
    // keeps 0.2, so the rhythm does not drift. The loop ends only for a positive duration.
    while (time_ + Time::kEpsilon >= duration) {
        time_ -= duration;
        Emit(burstCount);
    }
}

void ParticleSystem::DropOutside(const Rect& bounds) {
    const Vector3 origin = gameObject()->worldPosition();
    const Vector3 scale = gameObject()->worldScale();
    std::erase_if(particles_, [&](const Particle& p) {
        const float x = origin.x + p.position.x * scale.x, y = origin.y + p.position.y * scale.y;
        // Absolute values keep the half extents positive when the object is mirrored by a negative
        // scale. A square that just touches the border stays.
        const float hx = std::fabs(p.size * scale.x) / 2, hy = std::fabs(p.size * scale.y) / 2;
        return x - hx < bounds.x || x + hx > bounds.x + bounds.width || y - hy < bounds.y ||
               y + hy > bounds.y + bounds.height;
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Particle p;
        const float angle = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float speed = random_.Range(speedMin, speedMax);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.size = random_.Range(sizeMin, sizeMax);
        p.lifetime = lifetime;
        p.color = startColor;
        particles_.push_back(p);
    }
}

}  // namespace engine

#pragma once
// A simple 2D particle emitter simulated in game time (frame step 3). Particles live in the
// object's local units; the backend draws them as small squares of their colour.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1, size = 10;
        Color color;
    };

    // Settings.
    int burstCount = 12;         // particles emitted when played
    bool looping = false;        // looping systems re-emit every `duration`
    float duration = 0.5f;
    float lifetime = 0.5f;
    float speedMin = 100, speedMax = 300;  // local units per second
    float sizeMin = 8, sizeMax = 16;
    float gravity = -600;        // local units per second squared (y up)
    Color startColor{1, 1, 1, 1};
    bool playOnEnable = true;
    bool rendererEnabled = true;
    SpritePtr sprite;            // optional particle picture
    // When set, a particle whose square would reach past this rectangle (world units) is dropped,
    // so that an effect stays inside a frame.
    std::optional<Rect> worldBounds;

    void Play();
    void Stop();
    // Alive while emitting or while any particle lives (this system only, not its children).
    bool IsAlive() const;
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    // Deactivation clears the particles, so a reused effect starts afresh.
    void OnDisable() override;
    void Update() override;

private:
    void Emit(int count);
    void DropOutside(const Rect& bounds);

    std::vector<Particle> particles_;
    // Seeded apart from the default seeding, so that how many effects a scene shows never shifts
    // the generators made after them (a game's deal stays the game its seed and actions give).
    Random random_{Random::NextCosmeticSeed()};
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine

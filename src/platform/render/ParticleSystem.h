// ParticleSystem: soap bubbles, water, sparks. Particles live in world space,
// are simulated in Update on scaled time, and are drawn as small quads of
// `sprite` (or plain circles without one) with the renderer's sorting layer and
// order. Random values come from engine::Random, so a seeded run repeats exactly.
//
// Timing follows the game's use: Play starts emitting; a system that does not
// loop stops emitting after `duration` seconds and stops playing once its last
// particle is gone; Stop ends emission at once (the particles alive fade out,
// or vanish with Stop(true)). `main().duration` reads the duration.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

enum class ParticleShape { Point = 0, Circle = 1, Cone = 2 };
constexpr int EnumValueCount(ParticleShape) { return 3; }  // a file may give only these (Fields.h)

class ParticleSystem : public Renderer {
    ENGINE_COMPONENT(ParticleSystem)
public:
    // "bubbles", "water" or "sparks" replace the look fields (lifetime, speed, size,
    // colours, gravity, shape) when the system wakes; "" keeps the authored ones.
    std::string preset;
    float duration = 5;  // seconds of emission per play
    bool loop = true;
    bool playOnAwake = true;
    float emissionRate = 10;  // particles per second while emitting
    float startLifetime = 2;  // seconds
    float startSpeed = 2;     // world units per second
    float startSize = 0.2f;   // world units across
    Color startColor = Color::white();
    Color endColor = Color::white();  // at the end of a particle's life
    float gravity = 0;                // world units per second squared, downwards; negative rises
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.2f;  // circle radius, or the cone's base radius
    float shapeAngle = 25;     // cone half angle, degrees, around the object's up
    int maxParticles = 300;  // storage is reserved for them when the system wakes
    static constexpr int kMaxParticles = 10000;  // the most a file may ask for
    SpritePtr sprite;  // null: plain circles

    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        b.FIELD(preset)
            .FIELD(duration)
            .FIELD(loop)
            .FIELD(playOnAwake)
            .FIELD(emissionRate)
            .FIELD(startLifetime)
            .FIELD(startSpeed)
            .FIELD(startSize)
            .FIELD(startColor)
            .FIELD(endColor)
            .FIELD(gravity)
            .FIELD(shape)
            .FIELD(shapeRadius)
            .FIELD(shapeAngle)
            .FIELD(maxParticles)
            .Range(0, kMaxParticles)
            .FIELD(sprite);
        Renderer::Describe(b);
        b.Method("Play", &T::PlayNow).Method("Stop", &T::StopNow);
    }
    bool WantsUpdate() const override { return true; }

    struct Particle {
        Vector3 position, velocity;  // world
        float age = 0, lifetime = 1, size = 0.2f;
    };

    // The main settings, as the game reads them (`ps->main().duration`).
    const ParticleSystem& main() const { return *this; }
    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits n particles now, playing or not (capped at maxParticles).
    void Emit(int n);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Sets the look of a preset now; false (and no change) for an unknown name.
    bool ApplyPreset(const std::string& name);

    void Awake() override;
    void OnDisable() override { Clear(); }
    void Update() override;
    Bounds bounds() const override;
    void Draw(const RenderContext& ctx) const override;

private:
    void PlayNow() { Play(); }
    void StopNow() { Stop(); }
    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float time_ = 0;        // seconds since Play
    float emitCarry_ = 0;   // fraction of a particle owed to the next frame
};

}  // namespace engine

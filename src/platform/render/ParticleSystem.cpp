/*
 * Simulates short-lived particles on the CPU and draws them all as one item. Update ages and moves
 * the live ones, drops the expired, then turns elapsed time into a whole number for Emit, which
 * adds particles until maxParticles is reached. Positions are stored in world space, so particles
 * already out do not follow the object when it moves. emitting_ says whether new ones appear,
 * while playing_ lasts until the last has died, unless Stop ends both at once.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Time.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(ParticleSystem)

bool ParticleSystem::ApplyPreset(const std::string& name) {
    // A preset overwrites only the fields listed in its branch; emission rate, duration and
    // particle limit keep their own values. Gravity is subtracted from y velocity, so the negative
    // value here makes particles rise.
    if (name == "bubbles") {
        startLifetime = 2.5f; startSpeed = 0.6f; startSize = 0.25f; gravity = -0.4f;
        startColor = {0.85f, 0.95f, 1, 0.75f}; endColor = {0.85f, 0.95f, 1, 0};
        shape = ParticleShape::Circle; shapeRadius = 0.5f;
    } else if (name == "water") {
        startLifetime = 0.9f; startSpeed = 2.5f; startSize = 0.1f; gravity = 9.8f;
        startColor = {0.35f, 0.65f, 1, 0.9f}; endColor = {0.55f, 0.8f, 1, 0.2f};
        shape = ParticleShape::Cone; shapeRadius = 0.05f; shapeAngle = 12;
    } else if (name == "sparks") {
        startLifetime = 0.5f; startSpeed = 3.5f; startSize = 0.07f; gravity = 3;
        startColor = {1, 0.95f, 0.4f, 1}; endColor = {1, 0.45f, 0.1f, 0};
        shape = ParticleShape::Point;
    } else {
        return false;
    }
    return true;
}

void ParticleSystem::Awake() {
    // This must run before Play, and it replaces values already set on the component for the
    // fields the preset covers.
    if (!preset.empty() && !ApplyPreset(preset))
        Log::Warning("particle system on \"" + gameObject().Path() + "\": unknown preset \"" + preset +
                     "\" (bubbles, water, sparks); keeping its own settings");
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling this while emitting changes nothing. Once emission has run out or been stopped, it
    // restarts the clock and leaves particles still alive in place.
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    // Without clear, live particles still move and fade out, because Update does not check
    // playing_ before moving them.
    playing_ = emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int n) {
    Matrix4x4 m = gameObject().localToWorldMatrix();
    Vector3 origin = m.MultiplyPoint({0, 0, 0});
    Vector3 up = m.MultiplyVector({0, 1, 0});
    float upLen = up.xy().Length();
    // The cone opens along the object's up axis as seen in the xy plane. If that axis has almost
    // no length there, straight up is used.
    float baseAngle = upLen > 1e-6f ? std::atan2(up.y, up.x) : kPi / 2;
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        Vector2 offset, dir;
        switch (shape) {
            case ParticleShape::Point: {
                float a = Random::Range(0.0f, 2 * kPi);
                dir = {std::cos(a), std::sin(a)};
                break;
            }
            case ParticleShape::Circle: {
                float a = Random::Range(0.0f, 2 * kPi);
                // The square root spreads points evenly over the disc: a random value of 0.25
                // gives half the radius, and that inner circle holds a quarter of the area.
                // Without it they would crowd the centre.
                float r = shapeRadius * std::sqrt(Random::Value());
                dir = {std::cos(a), std::sin(a)};
                offset = dir * r;
                break;
            }
            case ParticleShape::Cone: {
                float a = baseAngle + Random::Range(-shapeAngle, shapeAngle) * kDeg2Rad;
                dir = {std::cos(a), std::sin(a)};
                float s = Random::Range(-shapeRadius, shapeRadius);
                // Start points lie on a line across the cone's axis, shapeRadius to either side.
                offset = Vector2{-std::sin(baseAngle), std::cos(baseAngle)} * s;
                break;
            }
        }
        p.position = origin + Vector3(offset);
        p.velocity = Vector3(dir * startSpeed);
        // The floor keeps lifetime above zero, as Draw divides age by it.
        p.lifetime = std::max(0.01f, startLifetime * Random::Range(0.8f, 1.2f));
        p.size = startSize * Random::Range(0.75f, 1.25f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before Emit runs, so their places under maxParticles are free in the
    // same frame. New ones are added after the movement step and are first drawn where they were
    // born, at age 0.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (emitting_) {
        float before = time_;
        time_ += dt;
        float emitTime = dt;
        if (!loop && time_ >= duration) {
            // Only the part of the frame before the end emits. With duration 1, before 0.9 and dt
            // 0.25, emitTime is 0.1.
            emitTime = std::max(0.0f, duration - before);
            emitting_ = false;
        }
        // The fraction carries over so that low rates still emit. At rate 10 and dt 0.25 the sum
        // is 2.5: two are emitted and 0.5 is kept, so the next such frame emits three. Particles
        // refused by the limit are not carried.
        emitCarry_ += emissionRate * emitTime;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Bounds(gameObject().position(), {0, 0, 0});
    Bounds b(particles_[0].position, {0, 0, 0});
    float half = 0;
    for (const Particle& p : particles_) {
        b.Encapsulate(p.position);
        // The largest half size pads the box around the centres, so it may be somewhat too big but
        // does not cut a particle off.
        half = std::max(half, p.size * 0.5f);
    }
    b.extents = b.extents + Vector3{half, half, 0};
    return b;
}

void ParticleSystem::Draw(const RenderContext& ctx) const {
    if (particles_.empty()) return;
    const Sprite* pic = sprite.get();
    DrawItem& it = BeginItem(ctx, pic);
    it.color = startColor;
    constexpr int kSides = 10;  // plain particles are small circles
    float ppu = ctx.view.pixelsPerUnit;
    float maxPx = 1;
    for (const Particle& p : particles_) {
        Color c = Color::Lerp(startColor, endColor, p.age / p.lifetime);
        if (c.a <= 0) continue;
        Vector2 centre = ctx.view.ToPixels(p.position);
        float r = p.size * 0.5f * ppu;
        maxPx = std::max(maxPx, 2 * r);
        if (pic) {
            float aspect = pic->pixelHeight > 0 ? float(pic->pixelWidth) / float(pic->pixelHeight) : 1;
            // Fits the picture inside the particle's square without stretching it: 200 x 100
            // pixels gives aspect 2, hence full width and half height.
            float hx = r * std::min(1.0f, aspect), hy = r * std::min(1.0f, 1 / aspect);
            const Vector2 q[4] = {{centre.x - hx, centre.y - hy}, {centre.x + hx, centre.y - hy},
                                  {centre.x + hx, centre.y + hy}, {centre.x - hx, centre.y + hy}};
            DrawList::AppendQuad(it, q, c);
            continue;
        }
        int base = static_cast<int>(it.vertices.size());
        it.vertices.push_back({centre, {0.5f, 0.5f}, c});
        for (int k = 0; k < kSides; ++k) {
            float a = 2 * kPi * static_cast<float>(k) / kSides;
            it.vertices.push_back({{centre.x + r * std::cos(a), centre.y + r * std::sin(a)}, {0.5f, 0.5f}, c});
        }
        for (int k = 0; k < kSides; ++k) {
            it.indices.push_back(base);
            it.indices.push_back(base + 1 + k);
            // The modulo closes the fan: for k = 9 the triangle runs from rim vertex base + 10
            // back to base + 1.
            it.indices.push_back(base + 1 + (k + 1) % kSides);
        }
    }
    // One item has a single raster size, so the largest particle drawn sets it for all.
    it.rasterWidth = it.rasterHeight = DrawList::RasterPixels(maxPx);
}

}  // namespace engine

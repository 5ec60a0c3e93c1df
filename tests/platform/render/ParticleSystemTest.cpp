// Particle systems: play and stop as the game's switches and machines use them,
// and the same particles for the same seed.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/base/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/base/Random.h"
#include "platform/scene/Time.h"
#include "platform/render/WorldRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs particle systems through stepped frames and checks how many particles live, when playing
// ends and what reaches the draw list. Each test gets a system from Make that has its preset but
// is not yet playing, changes its fields, starts it with Play or Emit, and moves time on with
// Step.
class ParticleSystemTest : public EngineFixture {
protected:
    ParticleSystem* Make(const std::string& preset = "") {
        GameObject* go = GameObject::Create("Soap");
        // The object stays off until the fields are filled in, so the system starts up with its
        // preset and playOnAwake already set. Values a test sets after Make go on top of the
        // preset.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->preset = preset;
        ps->playOnAwake = false;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, PlaysForItsDurationThenStopsWhenTheLastParticleIsGone) {
    ParticleSystem* ps = Make("bubbles");
    ps->loop = false;
    ps->duration = 1;
    ps->emissionRate = 20;
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->main().duration, 1);
    ps->Play();
    Step(0.5f);
    EXPECT_TRUE(ps->isEmitting());
    // 20 a second for half a second gives 10. At 1.1 s emission has been over since 1 s, so the
    // count stays at 20; the tolerance of one allows for frame rounding.
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    Step(0.6f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // bubbles still rising
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    Step(ps->startLifetime * 1.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesFade) {
    ParticleSystem* ps = Make("water");
    ps->Play();
    Step(0.3f);
    int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    ps->Stop();
    // After Stop the system no longer counts as playing even with particles left, unlike one that
    // ran out its duration. Stop(true) also removes the particles at once.
    EXPECT_FALSE(ps->isPlaying());
    Step(0.1f);
    EXPECT_LE(ps->particleCount(), alive);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [this] {
        Random::Seed(42);
        ParticleSystem* ps = Make("sparks");
        ps->Emit(25);
        ps->Play();
        Step(0.25f);
        std::vector<ParticleSystem::Particle> out = ps->particles();
        // The particles are copied out first, then the object goes at once, so the first system is
        // not still running when the second run draws its random numbers.
        GameObject::DestroyImmediate(&ps->gameObject());
        return out;
    };
    auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position) << i;
        EXPECT_EQ(a[i].size, b[i].size) << i;
    }
}

TEST_F(ParticleSystemTest, FollowsScaledTime) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 60;
    ps->Play();
    Time::SetTimeScale(0);
    Step(0.5f);
    // With time standing still nothing is emitted, and the halted half second is not made up
    // later: 60 a second for the next half gives 30, not 60.
    EXPECT_EQ(ps->particleCount(), 0);
    Time::SetTimeScale(1);
    Step(0.5f);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, EmitCapsAtMaxParticlesAndDrawsOneItem) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    ParticleSystem* ps = Make();
    ps->maxParticles = 8;
    ps->sortingLayerName = "Drag_Layer";
    ps->sortingOrder = 7;
    ps->Emit(20);
    // The request for 20 is cut to the 8 that fit, without Play being called. All 8 share one draw
    // item that carries the system's layer and order.
    EXPECT_EQ(ps->particleCount(), 8);
    DrawList list;
    WorldRenderer::BuildMain(list);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].sortingLayer, 2);
    EXPECT_EQ(list.items[0].sortingOrder, 7);
    EXPECT_FALSE(list.items[0].indices.empty());
}

TEST_F(ParticleSystemTest, UnknownPresetWarnsAndKeepsTheSettings) {
    // Capturing starts before Make, because the warning comes while the system is being set up.
    LogCapture log;
    ParticleSystem* ps = Make("confetti");
    EXPECT_TRUE(log.Contains("confetti"));
    EXPECT_FLOAT_EQ(ps->startSpeed, 2);
}

}  // namespace

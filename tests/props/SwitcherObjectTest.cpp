// Light switches and taps in a live room driven by presses through the input
// layer: object and particle modes, loop or one-shot sounds, the sound setting,
// re-enabling, the guards, and presses over the interface.
#include <gtest/gtest.h>

#include <string>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "platform/audio/AudioSource.h"
#include "platform/io/StoredSettings.h"
#include "platform/render/ParticleSystem.h"
#include "props/SwitcherObject.h"
#include "shell/SettingPopup.h"
#include "support/ContainerFixture.h"

using engine::AudioSource;
using engine::ParticleSystem;
using engine::StoredSettings;
using engine::Vector3;
using game::SwitcherObject;

namespace {

constexpr const char* kClick = "sounds/items/switch.wav";
const Vector3 kAt{3, 1, 0};

// A switch at (3, 1) with a 2 x 2 box, a lamp glow it flips (starts hidden), a
// lamp it flips the other way (starts shown), and two taps (particle systems of 0.5 s).
std::string Room(bool particle, bool loop, const std::string& extra = "") {
    return R"({ "name": "Glow", "active": false }, { "name": "Dark" },
      { "name": "Tap1", "components": [ { "type": "ParticleSystem", "playOnAwake": false, "duration": 0.5, "loop": false } ] },
      { "name": "Tap2", "components": [ { "type": "ParticleSystem", "playOnAwake": false, "duration": 2, "loop": false } ] },
      { "name": "Switch", "position": [3, 1],
        "components": [ { "type": "BoxCollider2D", "size": [2, 2] },
                        { "type": "SwitcherObject", "isParticleSystemBased": )" +
           std::string(particle ? "true" : "false") + R"(, "isParticleLoopBased": )" + (loop ? "true" : "false") +
           R"(, "arrayOfToTurnOn": ["Glow", "Dark"], "arrayOfParticleSystems": ["Tap1", "Tap2"], "tappingSound": ")" +
           kClick + "\"" + extra + " } ] }";
}

class SwitcherObjectTest : public ContainerFixture {
protected:
    void SetUp() override {
        ContainerFixture::SetUp();
        StoredSettings::DeleteAll();
    }
    SwitcherObject* Switch() { return Get<SwitcherObject>("Switch"); }
    AudioSource* Source() { return Get<AudioSource>("Switch"); }
    // The switch's own source plays its clip, and it is heard: the voice sounds above
    // volume 0 (the sound-effects group, switched by the settings, multiplies it).
    bool LoopAudible() {
        AudioSource* s = Source();
        if (!s || !s->isPlaying() || s->mute || !s->clip) return false;
        float heard = 0;
        for (const engine::AudioEvent& e : Audio().events())
            if (e.source == "Switch" && (e.kind == engine::AudioEvent::Kind::Play || e.kind == engine::AudioEvent::Kind::Change))
                heard = e.volume;
        return heard > 0;
    }
    // Clicks played once that can be heard.
    size_t HeardClicks() {
        size_t n = 0;
        for (const engine::AudioEvent& e : Audio().EventsOf(engine::AudioEvent::Kind::OneShot, kClick)) n += e.volume > 0;
        return n;
    }
    bool Shown(const char* path) { return Find(path)->activeSelf(); }
    bool Emitting(const char* path) { return Get<ParticleSystem>(path)->isPlaying(); }
};

TEST_F(SwitcherObjectTest, HelloWorld) {
    // A light switch: a tap shows the glow and hides the dark lamp, with a click;
    // the next tap puts them back.
    LoadRoom(Room(false, false));
    Tap(kAt);
    EXPECT_TRUE(Shown("Glow"));
    EXPECT_FALSE(Shown("Dark"));
    EXPECT_FALSE(Switch()->touchCount) << "on";
    EXPECT_EQ(OneShots(kClick), 1u);
    Tap(kAt);
    EXPECT_FALSE(Shown("Glow"));
    EXPECT_TRUE(Shown("Dark"));
    EXPECT_TRUE(Switch()->touchCount) << "off";
    EXPECT_EQ(OneShots(kClick), 2u);
}

TEST_F(SwitcherObjectTest, ModeLoopMusicAndTaps) {
    struct Case {
        const char* name;
        bool particle, loop;
        int music;  // -1: no stored value (a fresh install)
        int taps;
        bool glow;           // object mode: the glow shown
        bool on;             // touchCount false
        bool loopAudible;    // the switch's own source plays its clip, heard
        size_t oneShots;     // clicks played once, heard
        bool particles;      // the first tap system plays
    };
    const Case cases[] = {
        {"object, loop, fresh install: the loop sounds", false, true, -1, 1, true, true, true, 0, false},
        {"object, loop, second tap stops it", false, true, 1, 2, false, false, false, 0, false},
        {"object, loop, effects off: on but silent", false, true, 0, 1, true, true, false, 0, false},
        {"object, one-shot, three taps", false, false, 1, 3, true, true, false, 3, false},
        {"object, one-shot, fresh install clicks", false, false, -1, 1, true, true, false, 1, false},
        {"object, one-shot, effects off", false, false, 0, 2, false, false, false, 0, false},
        {"particles, loop: on", true, true, 1, 1, false, true, true, 0, true},
        {"particles, loop: off again", true, true, 1, 2, false, false, false, 0, false},
        {"particles, loop, effects off: flowing, silent", true, true, 0, 1, false, true, false, 0, true},
        {"particles, burst: stays off, fires", true, false, 1, 1, false, false, true, 0, true},
        {"particles, burst: every tap fires again", true, false, 1, 3, false, false, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFreshRoom(Room(c.particle, c.loop));
        StoredSettings::DeleteAll();
        if (c.music >= 0) {
            // As the room's settings panel finds it: past the first run, the switch applied to the effects group.
            StoredSettings::SetInt("IsFirstTime", 1);
            StoredSettings::SetInt("Music", c.music);
            game::SettingPopup::ApplyStoredVolumes();
        }
        for (int i = 0; i < c.taps; ++i) Tap(kAt);
        StepFrames(1);  // a sounding voice takes the group's volume at the end of the frame
        EXPECT_EQ(Shown("Glow"), c.particle ? false : c.glow);
        EXPECT_EQ(!Switch()->touchCount, c.on);
        EXPECT_EQ(LoopAudible(), c.loopAudible);
        EXPECT_EQ(HeardClicks(), c.oneShots);
        EXPECT_EQ(Emitting("Tap1"), c.particles);
        EXPECT_EQ(Emitting("Tap2"), c.particles);
    }
}

TEST_F(SwitcherObjectTest, BurstSoundStopsAfterTheFirstSystemsDuration) {
    LoadRoom(Room(true, false));
    Tap(kAt);
    EXPECT_TRUE(LoopAudible());
    Step(0.3f);
    EXPECT_TRUE(LoopAudible()) << "the first system lasts 0.5 s";
    Step(0.3f);
    EXPECT_FALSE(LoopAudible());
    EXPECT_EQ(Source()->clip, nullptr);
    EXPECT_FALSE(Switch()->isTapped) << "a burst is no toggle";
    // A new burst just before the old one would end keeps its full length.
    Tap(kAt);
    Step(0.4f);
    Tap(kAt);
    Step(0.3f);
    EXPECT_TRUE(LoopAudible());
    Step(0.3f);
    EXPECT_FALSE(LoopAudible());
}

TEST_F(SwitcherObjectTest, ReEnabledSwitchResumesWhatWasOn) {
    struct Case {
        const char* name;
        bool particle;
        int taps;
        bool audible, particles;
    };
    const Case cases[] = {
        {"loop light left on", false, 1, true, false},
        {"loop light turned off again", false, 2, false, false},
        {"tap left running", true, 1, true, true},
        {"tap turned off", true, 2, false, false},
        {"never tapped: nothing changes", true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFreshRoom(Room(c.particle, true));
        for (int i = 0; i < c.taps; ++i) Tap(kAt);
        Find("Switch")->SetActive(false);
        StepFrames(2);
        EXPECT_FALSE(LoopAudible());
        Find("Switch")->SetActive(true);
        StepFrames(1);
        EXPECT_EQ(LoopAudible(), c.audible);
        EXPECT_EQ(Emitting("Tap1"), c.particles);
    }
}

TEST_F(SwitcherObjectTest, GuardsAndTheHitArea) {
    struct Case {
        const char* name;
        std::function<void(SwitcherObjectTest&)> before;
        Vector3 tap;
    };
    const Case cases[] = {
        {"a panel is up", [](SwitcherObjectTest&) { game::GameManager::Instance().ForUI = true; }, kAt},
        {"a mini-game is up", [](SwitcherObjectTest&) { game::GameManager::Instance().ForMiniGame = true; }, kAt},
        {"an item is held", [](SwitcherObjectTest& t) { game::ItemMover::selectedItem = t.Find("Dark"); }, kAt},
        {"outside the box", [](SwitcherObjectTest&) {}, {5.2f, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFreshRoom(Room(false, false));
        c.before(*this);
        Tap(c.tap);
        EXPECT_FALSE(Shown("Glow"));
        EXPECT_TRUE(Switch()->touchCount);
        EXPECT_EQ(OneShots(kClick), 0u);
        EXPECT_FALSE(game::CameraController::stop);
        game::GameManager::ResetForTests();
        game::ItemMover::selectedItem = nullptr;
    }
}

TEST_F(SwitcherObjectTest, PressHoldsTheCameraUntilTheRelease) {
    LoadRoom(Room(false, false));
    Press(kAt);
    EXPECT_TRUE(game::CameraController::stop);
    Lift(kAt);
    EXPECT_FALSE(game::CameraController::stop);
}

TEST_F(SwitcherObjectTest, PressOnTheBarButtonDoesNotReachTheSwitchBelow) {
    // The bar's button sits at the bottom centre of the screen (world y -6 to -5.1).
    LoadRoom(R"({ "name": "Glow", "active": false },
      { "name": "Switch", "position": [0, -5.6],
        "components": [ { "type": "BoxCollider2D", "size": [2, 1] },
                        { "type": "SwitcherObject", "isParticleLoopBased": false, "arrayOfToTurnOn": ["Glow"] } ] })");
    Tap({0, -5.6f, 0});
    EXPECT_FALSE(Shown("Glow"));
    Tap({0.95f, -5.3f, 0});  // beside the button, still on the switch
    EXPECT_TRUE(Shown("Glow"));
}

TEST_F(SwitcherObjectTest, CustomCallFromOthersTogglesWithoutTapOrGuard) {
    LoadRoom(Room(false, true));
    game::GameManager::Instance().ForUI = true;
    Switch()->CustomCallFromOthers();
    EXPECT_TRUE(Shown("Glow"));
    EXPECT_FALSE(Switch()->touchCount);
    EXPECT_FALSE(Switch()->isTapped);
    Switch()->CustomCallFromOthers();
    EXPECT_FALSE(Shown("Glow"));
    StepFrames(1);
    EXPECT_FALSE(LoopAudible());
}

TEST_F(SwitcherObjectTest, StartsOnWithoutChangingTheRoom) {
    LoadRoom(Room(false, false, R"(, "isAlreadyOn": true)"));
    EXPECT_FALSE(Switch()->touchCount);
    EXPECT_FALSE(Shown("Glow")) << "the authored look stands";
    EXPECT_TRUE(Get<engine::Collider2D>("Switch")->isTrigger());
    Tap(kAt);
    EXPECT_TRUE(Switch()->touchCount) << "the first tap turns it off";
    EXPECT_TRUE(Shown("Glow")) << "and flips each object";
}

}  // namespace

namespace {

TEST_F(SwitcherObjectTest, ItsOwnSourceIsAQuietLoopInTheEffectsGroup) {
    // Made on the first frame when the switch has none; the settings' effects
    // volume reaches it like every other prop sound.
    LoadRoom(Room(false, true));
    AudioSource* source = Source();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
    EXPECT_EQ(source->group, engine::AudioGroup::Effects);
}

}  // namespace

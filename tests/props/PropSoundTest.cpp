// The props' own sounds follow the sound-effects switch through the effects
// volume group: a loop that was playing when the stored "Music" flips (from
// inside a frame, by the settings panel's switch) goes silent or comes back
// without stopping, and a prop whose source is made after the flip follows it
// from its first play. Nothing mutes a source by hand.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/io/StoredSettings.h"
#include "props/PropSound.h"
#include "shell/SettingPopup.h"
#include "support/ContainerFixture.h"

using engine::AudioEvent;
using engine::AudioGroup;
using engine::AudioSource;
using engine::StoredSettings;
using engine::Vector3;

namespace {

constexpr const char* kHum = "sounds/items/rack_hum_loop.wav";
constexpr const char* kWater = "sounds/items/water_loop.wav";

// A lamp switch with a humming loop at (-3, 1), a tap whose water runs with a
// loop at (3, 1), a second lamp switch at (0, 3) that is not in the room yet
// (its source is made when it first wakes), and the settings: a panel whose
// effects switch is flipped by a delayed call, inside a frame.
std::string Room() {
    return std::string(R"({ "name": "Settings", "components": [ { "type": "SettingPopup" } ] },
      { "name": "Glow", "active": false },
      { "name": "Water", "components": [ { "type": "ParticleSystem", "playOnAwake": false, "duration": 1, "loop": true } ] },
      { "name": "Lamp", "position": [-3, 1], "components": [ { "type": "BoxCollider2D", "size": [2, 2] },
          { "type": "SwitcherObject", "arrayOfToTurnOn": ["Glow"], "tappingSound": ")") + kHum + R"(" } ] },
      { "name": "Sink", "position": [3, 1], "components": [ { "type": "BoxCollider2D", "size": [2, 2] },
          { "type": "SwitcherObject", "isParticleSystemBased": true, "arrayOfParticleSystems": ["Water"], "tappingSound": ")" +
           kWater + R"(" } ] },
      { "name": "LateLamp", "active": false, "position": [0, 3], "components": [ { "type": "BoxCollider2D", "size": [2, 2] },
          { "type": "SwitcherObject", "tappingSound": ")" + kHum + R"(" } ] })";
}

class PropSoundTest : public ContainerFixture {
protected:
    // What the voice started by the object's source sounds at now (its last
    // Play or Change), or -1 when it never played.
    float Heard(const std::string& path) {
        float v = -1;
        for (const AudioEvent& e : Audio().events())
            if (e.source == path && (e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::Change)) v = e.volume;
        return v;
    }
    bool Sounding(const char* path) {
        AudioSource* s = Get<AudioSource>(path);
        return s && s->isPlaying() && !s->mute;
    }
    // The panel's effects switch, pressed by a delayed call: within a frame, as a tap on it would be.
    void FlipEffectsInAFrame() {
        Get<game::SettingPopup>("Settings")->Invoke("MusicBtn", 0.02f);
        StepFrames(3);
    }
};

TEST_F(PropSoundTest, LoopsAndLaterSourcesFollowTheEffectsSwitch) {
    struct Case {
        const char* name;
        int stored;  // "Music" when the room opens
    };
    for (const Case c : {Case{"effects on, switched off", 1}, Case{"effects off, switched on", 0}}) {
        SCOPED_TRACE(c.name);
        StoredSettings::DeleteAll();
        StoredSettings::SetInt("IsFirstTime", 1);
        StoredSettings::SetInt("Music", c.stored);
        LoadFreshRoom(Room());
        const float before = c.stored ? 1.0f : 0.0f, after = 1.0f - before;
        ASSERT_EQ(AudioSource::GroupVolume(AudioGroup::Effects), before) << "the panel applies the stored switch";

        Tap({-3, 1, 0});
        Tap({3, 1, 0});
        StepFrames(1);
        ASSERT_TRUE(Sounding("Lamp") && Sounding("Sink")) << "both loops run, whatever the switch";
        EXPECT_FLOAT_EQ(Heard("Lamp"), 0.3f * before);
        EXPECT_FLOAT_EQ(Heard("Sink"), 0.3f * before);

        ASSERT_EQ(Get<AudioSource>("LateLamp"), nullptr) << "the late lamp has no source before the flip";
        FlipEffectsInAFrame();
        EXPECT_EQ(StoredSettings::GetInt("Music"), c.stored ? 0 : 1);
        EXPECT_TRUE(Sounding("Lamp") && Sounding("Sink")) << "silenced or brought back, never stopped or muted";
        EXPECT_FLOAT_EQ(Heard("Lamp"), 0.3f * after);
        EXPECT_FLOAT_EQ(Heard("Sink"), 0.3f * after);

        // A prop that wakes after the flip makes its source then, and it follows the group at once.
        Find("LateLamp")->SetActive(true);
        StepFrames(1);
        ASSERT_NE(Get<AudioSource>("LateLamp"), nullptr);
        EXPECT_EQ(Get<AudioSource>("LateLamp")->group, AudioGroup::Effects);
        Tap({0, 3, 0});
        StepFrames(1);
        EXPECT_TRUE(Sounding("LateLamp"));
        EXPECT_FLOAT_EQ(Heard("LateLamp"), 0.3f * after);

        // And back again: all three follow.
        FlipEffectsInAFrame();
        for (const char* path : {"Lamp", "Sink", "LateLamp"}) EXPECT_FLOAT_EQ(Heard(path), 0.3f * before) << path;
    }
}

TEST_F(PropSoundTest, APropsSourceIsAnEffectWhateverItsSceneSays) {
    // A tap authored with its own source in the music group still plays as an effect.
    LoadRoom(R"({ "name": "Water", "components": [ { "type": "ParticleSystem", "playOnAwake": false, "duration": 1 } ] },
      { "name": "Sink", "position": [3, 1], "components": [ { "type": "BoxCollider2D", "size": [2, 2] },
          { "type": "AudioSource", "group": "Music", "playOnAwake": false, "volume": 0.5 },
          { "type": "SwitcherObject", "isParticleSystemBased": true, "arrayOfParticleSystems": ["Water"], "tappingSound": ")" +
             std::string(kWater) + R"(" } ] })");
    engine::AudioSource::SetGroupVolume(AudioGroup::Music, 1);
    engine::AudioSource::SetGroupVolume(AudioGroup::Effects, 0);
    Tap({3, 1, 0});
    StepFrames(1);
    ASSERT_TRUE(Get<AudioSource>("Sink")->isPlaying());
    EXPECT_EQ(Get<AudioSource>("Sink")->group, AudioGroup::Effects);
    EXPECT_FLOAT_EQ(Heard("Sink"), 0.0f) << "silent with the effects off, although the music is on";
}

}  // namespace

// An instrument's stand: its tune sounds while something rests on it, follows
// the sound-effects setting, and is muted while the settings panel is open.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "items/watchers/HandlingSoundsOfInstruments.h"
#include "platform/audio/AudioSource.h"
#include "platform/io/StoredSettings.h"
#include "support/ContainerFixture.h"

using engine::AudioEvent;
using engine::AudioSource;
using engine::StoredSettings;

namespace {

constexpr const char* kTune = "sounds/items/guitar_loop.wav";

// The AudioSource's own playOnAwake is true in every stand; the playOnAwake argument sets only
// isPlayOnAwake on the watcher. So the source is ready to sound by itself and the watcher has to
// keep an empty stand quiet. With levelShown false the whole level is inactive, and the stand
// first wakes when a test shows it.
std::string Stand(bool playOnAwake, bool childAtStart, bool levelShown = true) {
    auto b = [](bool v) { return v ? "true" : "false"; };
    return std::string(R"({ "name": "Level", "active": )") + b(levelShown) + R"(, "children": [
      { "name": "Stand", "components": [
          { "type": "AudioSource", "clip": ")" + kTune + R"(", "loop": true, "playOnAwake": true, "volume": 1 },
          { "type": "HandlingSoundsOfInstruments", "isPlayOnAwake": )" + b(playOnAwake) + R"( } ]
        )" + (childAtStart ? R"(, "children": [ { "name": "Guitarist" } ])" : "") + R"( } ] },
      { "name": "Toy" })";
}

class HandlingSoundsOfInstrumentsTest : public ContainerFixture {
protected:
    void SetUp() override {
        ContainerFixture::SetUp();
        // The Music setting is stored outside the scene, so a value left by an earlier test would
        // otherwise decide what is heard here.
        StoredSettings::DeleteAll();
    }
    AudioSource* Source() { return Get<AudioSource>("Level/Stand"); }
    // All three conditions are needed: a tune with isPlayOnAwake keeps running while silent, so
    // isPlaying alone would call an empty stand audible.
    bool Audible() {
        AudioSource* s = Source();
        return s->isPlaying() && s->volume > 0 && !s->mute;
    }
    // Any moment the tune was heard: a play at some volume, or a voice raised above 0.
    bool EverHeard() {
        // Searches the log of audio events, so it catches a sound lasting a single frame that a
        // check of the present state would miss. Stop events are left out since they end a sound,
        // whatever volume they carry.
        for (const AudioEvent& e : Audio().events())
            if (e.clip == kTune && e.volume > 0 && e.kind != AudioEvent::Kind::Stop) return true;
        return false;
    }
};

TEST_F(HandlingSoundsOfInstrumentsTest, HelloWorld) {
    // Put something on the stand: the tune plays; take it off: silence.
    LoadRoom(Stand(true, false));
    EXPECT_FALSE(Audible());
    Find("Toy")->SetParent(Find("Level/Stand"));
    StepFrames(1);
    EXPECT_TRUE(Audible());
    Find("Level/Stand/Toy")->SetParent(nullptr);
    StepFrames(1);
    EXPECT_FALSE(Audible());
}

TEST_F(HandlingSoundsOfInstrumentsTest, MusicPanelChildAndPlayOnAwake) {
    // Twelve cases in all. The value -1 leaves Music unset, which must behave like 1; only 0
    // silences the stand.
    for (int music : {-1, 1, 0}) {
        for (bool playOnAwake : {true, false}) {
            for (bool child : {true, false}) {
                SCOPED_TRACE(std::string("Music ") + std::to_string(music) + (playOnAwake ? ", plays on awake" : ", started") +
                             (child ? ", something on it" : ", empty"));
                LoadFreshRoom(Stand(playOnAwake, false));
                // The previous case ended by storing Music as 1, so without this the unset case
                // would really be testing 1.
                StoredSettings::DeleteAll();
                if (music >= 0) StoredSettings::SetInt("Music", music);
                if (child) Find("Toy")->SetParent(Find("Level/Stand"));
                StepFrames(2);
                // With something on the stand and Music at 0, on is false: a tune with
                // isPlayOnAwake still runs, unheard, while the other kind is stopped.
                const bool on = child && music != 0;
                EXPECT_EQ(Audible(), on);
                EXPECT_EQ(Source()->isPlaying(), playOnAwake || on) << "an always-running tune only changes volume";

                game::GameManager::Instance().HandlingInstrumentSounds = true;  // the settings panel opens
                StepFrames(1);
                EXPECT_FALSE(Audible());
                // In the panel the child switches sound effects on.
                StoredSettings::SetInt("Music", 1);
                game::GameManager::Instance().HandlingInstrumentSounds = false;
                StepFrames(1);
                EXPECT_EQ(Audible(), child) << "the panel closed: the setting is followed again";
                // The manager is shared between cases, so it is reset before the next room loads.
                game::GameManager::ResetForTests();
            }
        }
    }
}

TEST_F(HandlingSoundsOfInstrumentsTest, AStandShownLaterIsSilentUntilSomethingRestsOnIt) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake ? "plays on awake" : "started and stopped");
        LoadFreshRoom(Stand(playOnAwake, false, false));
        Step(0.5f);
        Find("Level")->SetActive(true);  // the lift arrives at its level
        StepFrames(3);
        EXPECT_FALSE(Audible());
        // Relies on LoadFreshRoom starting with an empty event log, because the first pass ends
        // with the tune sounding.
        EXPECT_FALSE(EverHeard()) << "not even on its first frame";
        Find("Toy")->SetParent(Find("Level/Stand"));
        StepFrames(1);
        EXPECT_TRUE(Audible());
    }
}

TEST_F(HandlingSoundsOfInstrumentsTest, AStandShownLaterWithSomeoneOnItPlays) {
    // The guitarist is already there when the stand wakes, so no arrival follows; the tune must
    // start from what the stand holds at that moment.
    LoadRoom(Stand(false, true, false));
    Find("Level")->SetActive(true);
    StepFrames(2);
    EXPECT_TRUE(Audible());
}

}  // namespace

// Audio sources as the recording backend hears them (sound files themselves: AudioClipTest).
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/base/AssetPaths.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/scene/Time.h"
#include "support/EngineFixture.h"
#include "support/SoundFiles.h"

using namespace engine;
namespace fs = std::filesystem;
using Kind = AudioEvent::Kind;
using namespace soundfiles;

namespace {

// Assets live in a fresh temporary folder for each test.
class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Available only after the base SetUp, which installs the backend. The tests read its
        // events instead of listening to sound.
        audio = RecordingAudioBackend::Current();
        ASSERT_NE(audio, nullptr) << "the fixture installs a recording backend";
        ASSERT_TRUE(assets.Open("playhouse-audio")) << std::strerror(errno);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        assets.Close();
    }
    void Write(const std::string& name, const std::string& bytes) { assets.Write(name, bytes); }
    // The clip is set after AddComponent, when the source is already awake on an active object, so
    // it does not start by itself and tests call Play when they want it.
    AudioSource* MakeSource(const std::string& name, AudioClipPtr clip) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    // An inactive object with a source set to play on start.
    AudioSource* MakeAwakeSource(const std::string& name, AudioClipPtr clip) {
        GameObject* go = GameObject::Create(name);
        // Must come before AddComponent: on an inactive object Awake waits, so the clip and the
        // flag are in place by the time the object is switched on.
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->playOnAwake = true;
        return s;
    }
    // Reduces the events to their kinds, so a whole sequence can be compared in one check.
    std::vector<Kind> Kinds() const {
        std::vector<Kind> k;
        for (auto& e : audio->events()) k.push_back(e.kind);
        return k;
    }

    RecordingAudioBackend* audio = nullptr;
    TempAssets assets;
};

}  // namespace

TEST_F(AudioSourceTest, PlayAClipFromTheAssetsAndHearItRecorded) {
    // 8000 samples at 8000 Hz.
    Write("sounds/radio.wav", PcmWav(1, 8000, 16, 8000));  // one second
    AudioSource* radio = MakeSource("Radio", AudioClip::Load("sounds/radio.wav"));
    ASSERT_NE(radio->clip, nullptr);
    EXPECT_FLOAT_EQ(radio->clip->length(), 1.0f);
    radio->volume = 0.8f;

    radio->Play();
    EXPECT_TRUE(radio->isPlaying());
    // The event is there without a frame having run, so Play reaches the backend at once.
    ASSERT_EQ(audio->events().size(), 1u);
    const AudioEvent& e = audio->events()[0];
    EXPECT_EQ(e.kind, Kind::Play);
    EXPECT_EQ(e.clip, "sounds/radio.wav");
    EXPECT_EQ(e.source, "Radio");
    EXPECT_FLOAT_EQ(e.volume, 0.8f);
    EXPECT_FALSE(e.loop);

    Step(0.5f);
    EXPECT_TRUE(radio->isPlaying());
    EXPECT_NEAR(radio->time(), 0.5f, 0.02f);
    // 0.5 + 0.6 = 1.1 s of frames; isPlaying turns false by the clock alone.
    Step(0.6f);
    EXPECT_FALSE(radio->isPlaying()) << "a one-second clip has ended after 1.1 s";
    EXPECT_EQ(audio->Count(Kind::Stop), 0u) << "a clip that ended by itself is not a stop";
}

TEST_F(AudioSourceTest, PlayStopAndOneShotSequences) {
    auto loopClip = AudioClip::Generated("hum", 2.0f);
    auto pop = AudioClip::Generated("pop", 0.3f);
    GameObject* room = GameObject::Create("Room");
    auto* s = GameObject::Create("Washer", room)->AddComponent<AudioSource>();
    s->clip = loopClip;
    s->loop = true;
    s->volume = 0.5f;

    s->Play();
    s->PlayOneShot(pop, 0.5f);
    s->PlayOneShot(pop);  // overlaps the first
    // Puts the restart into a later frame, which the time and frame checks below depend on.
    StepFrames(1);
    s->Play();  // restarts: the old voice stops, a new one starts
    s->Stop();
    s->Stop();  // nothing left to stop

    // The restart stops only the main voice, so a single Stop stands before the second Play.
    // Stop() then ends that voice and both one-shots, which gives three more, and the second
    // Stop() adds nothing.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::OneShot, Kind::OneShot, Kind::Stop, Kind::Play, Kind::Stop,
                                          Kind::Stop, Kind::Stop}));
    const auto& ev = audio->events();
    EXPECT_TRUE(ev[0].loop);
    EXPECT_EQ(ev[0].clip, "hum");
    EXPECT_FLOAT_EQ(ev[1].volume, 0.25f) << "one-shot volume is the source's volume times the scale";
    EXPECT_FALSE(ev[1].loop) << "one-shots never loop";
    EXPECT_FLOAT_EQ(ev[2].volume, 0.5f);
    EXPECT_EQ(ev[1].source, "Room/Washer");
    // The first Stop names the voice of the first Play, so the restart ended the old voice and not
    // the new one.
    EXPECT_EQ(ev[3].voice, ev[0].voice);
    EXPECT_GT(ev[4].time, ev[0].time);
    EXPECT_EQ(ev[4].frame, ev[0].frame + 1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, IsPlayingFollowsTheClipLengthInFrameTime) {
    struct Case {
        const char* name;
        bool loop;
        // A pitch of 2 plays the 0.5 s clip in 0.25 s, which lies between that case's checks at
        // 0.2 and 0.3.
        float pitch;
        float timeScale;
        std::vector<std::pair<double, bool>> checks;  // seconds since Play, expected isPlaying
    };
    // The clip is 0.5 s long.
    std::vector<Case> cases = {
        {"plays once", false, 1, 1, {{0.45, true}, {0.55, false}, {2.0, false}}},
        {"loops on", true, 1, 1, {{0.45, true}, {0.55, true}, {3.0, true}}},
        {"double speed ends twice as soon", false, 2, 1, {{0.2, true}, {0.3, false}}},
        {"the time scale does not slow sounds", false, 1, 0, {{0.45, true}, {0.55, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        AudioSource* s = MakeSource("S", AudioClip::Generated("half", 0.5f));
        s->loop = c.loop;
        s->pitch = c.pitch;
        s->Play();
        double start = Time::unscaledTime();
        // Steps frames until the given moment on the unscaled clock, which also runs at time scale
        // 0. The small margin keeps rounding from adding one frame too many.
        for (auto [at, expected] : c.checks) {
            while (Time::unscaledTime() - start < at - 1e-6) StepFrames(1);
            EXPECT_EQ(s->isPlaying(), expected) << "at " << at << " s";
        }
        // After 3 s the position must still lie within the 0.5 s clip.
        if (c.loop) EXPECT_LT(s->time(), 0.5f) << "a loop's time wraps";
        GameObject::DestroyImmediate(&s->gameObject());
    }
}

TEST_F(AudioSourceTest, APauseHoldsTheClip) {
    AudioSource* s = MakeSource("S", AudioClip::Generated("half", 0.5f));
    s->Play();
    Step(0.25f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Step(1.0f);
    // A whole second passed during the pause, twice the length of the clip, and the position did
    // not move.
    EXPECT_NEAR(s->time(), 0.25f, 1e-4);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // 0.25 + 0.2 = 0.45 s is still inside the clip; the next 0.1 s takes it past 0.5.
    Step(0.2f);
    EXPECT_TRUE(s->isPlaying());
    Step(0.1f);
    EXPECT_FALSE(s->isPlaying()) << "0.25 s were left when it resumed";
    // No Stop at the end, because the clip ran out by itself.
    EXPECT_EQ((std::vector<Kind>{Kind::Play, Kind::Pause, Kind::Resume}), Kinds());
}

TEST_F(AudioSourceTest, SettingChangesReachTheSoundingVoiceAtTheEndOfTheFrame) {
    AudioSource* s = MakeSource("BgSound", AudioClip::Generated("music", 30.0f));
    s->loop = true;
    s->Play();
    // Long enough to go on sounding through all the frames below, so each change has two voices to
    // reach.
    s->PlayOneShot(AudioClip::Generated("pop", 5.0f), 0.5f);
    // Drops the start events, so that the counts below cover changes alone.
    audio->Clear();

    s->volume = 0;  // the settings panel turns the music off
    EXPECT_TRUE(audio->events().empty()) << "not before the end of the frame";
    StepFrames(1);
    ASSERT_EQ(audio->Count(Kind::Change), 2u) << "the main voice and the one-shot";
    EXPECT_FLOAT_EQ(audio->events()[0].volume, 0.0f);

    audio->Clear();
    // The volume rises while mute is switched on in the same frame. What the voice hears stays 0,
    // and only a different result is sent on.
    s->volume = 1;
    s->mute = true;
    StepFrames(1);
    EXPECT_EQ(audio->Count(Kind::Change), 0u) << "muted: still silent, nothing changed";
    s->mute = false;
    StepFrames(1);
    ASSERT_EQ(audio->Count(Kind::Change), 2u);
    EXPECT_FLOAT_EQ(audio->events()[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(audio->events()[1].volume, 0.5f) << "the one-shot keeps its scale";
    EXPECT_TRUE(s->isPlaying());

    audio->Clear();
    s->volume = 0.3f;
    // The new one-shot starts at 0.3 straight away, so it needs no change event: two changes are
    // expected, not three.
    s->PlayOneShot(AudioClip::Generated("pop", 1.0f));  // in the same frame as the change
    StepFrames(1);
    ASSERT_EQ(audio->Count(Kind::Change), 2u) << "voices already sounding take the change before the new one starts";
    EXPECT_FLOAT_EQ(audio->EventsOf(Kind::OneShot)[0].volume, 0.3f);
}

TEST_F(AudioSourceTest, TheEffectsGroupVolumeReachesEverySourceButTheMusic) {
    AudioSource* music = MakeSource("BgSound", AudioClip::Generated("music", 30.0f));
    music->group = AudioGroup::Music;
    music->loop = true;
    // Different volumes for the two sources make it visible whose value each event carries.
    music->volume = 0.8f;
    music->Play();
    AudioSource* tap = MakeSource("Tap", AudioClip::Generated("drip", 30.0f));
    tap->loop = true;
    tap->volume = 0.5f;
    tap->Play();
    audio->Clear();

    // The group's volume is multiplied into that of each source in it, while the source's own
    // setting stays as it was.
    AudioSource::SetGroupVolume(AudioGroup::Effects, 0);  // the settings switch the sound effects off
    EXPECT_TRUE(audio->events().empty()) << "not before the end of the frame";
    StepFrames(1);
    ASSERT_EQ(audio->Count(Kind::Change), 1u) << "the tap only; the music plays on";
    EXPECT_EQ(audio->events()[0].source, "Tap");
    EXPECT_FLOAT_EQ(audio->events()[0].volume, 0.0f);
    EXPECT_TRUE(tap->isPlaying()) << "silent, not stopped: the loop keeps its place";

    // Sources made while the effects are off start silent, one-shots included.
    audio->Clear();
    GameObject* radio = GameObject::Create("Radio");
    AudioSource* late = radio->AddComponent<AudioSource>();
    late->clip = AudioClip::Generated("tune", 5.0f);
    late->Play();
    late->PlayOneShot(AudioClip::Generated("pop", 1.0f), 0.5f);
    // Played on the music source, so it belongs to the Music group and keeps 0.8 * 1 although it
    // is a short effect.
    music->PlayOneShot(AudioClip::Generated("sting", 1.0f));
    ASSERT_EQ(audio->Count(Kind::Play), 1u);
    EXPECT_FLOAT_EQ(audio->EventsOf(Kind::Play)[0].volume, 0.0f);
    ASSERT_EQ(audio->Count(Kind::OneShot), 2u);
    EXPECT_FLOAT_EQ(audio->EventsOf(Kind::OneShot)[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(audio->EventsOf(Kind::OneShot)[1].volume, 0.8f) << "the music's own group is untouched";

    // Back on: every effect voice returns to its own volume at the end of the frame.
    audio->Clear();
    AudioSource::SetGroupVolume(AudioGroup::Effects, 1);
    StepFrames(1);
    std::vector<std::pair<std::string, float>> changes;
    for (auto& e : audio->EventsOf(Kind::Change)) changes.emplace_back(e.source, e.volume);
    // In order: the tap's loop at 0.5, the radio's main voice at its full volume, and the radio's
    // one-shot at 1 * 0.5. The music is absent because its group did not change.
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, float>>{{"Tap", 0.5f}, {"Radio", 1.0f}, {"Radio", 0.5f}}));

    // Out-of-range volumes are clamped; a reset brings every group back to 1.
    AudioSource::SetGroupVolume(AudioGroup::Music, 7);
    EXPECT_EQ(AudioSource::GroupVolume(AudioGroup::Music), 1.0f);
    AudioSource::SetGroupVolume(AudioGroup::Music, std::nanf(""));
    // NaN fails every comparison and could slip through a plain range check, so the rule is that
    // it counts as silence.
    EXPECT_EQ(AudioSource::GroupVolume(AudioGroup::Music), 0.0f);
    Engine::Reset();
    EXPECT_EQ(AudioSource::GroupVolume(AudioGroup::Music), 1.0f);
    EXPECT_EQ(AudioSource::GroupVolume(AudioGroup::Effects), 1.0f);
}

TEST_F(AudioSourceTest, PlayOnStartPlaysWhenTheObjectBecomesActive) {
    auto music = AudioClip::Generated("music", 10.0f);
    AudioSource* s = MakeAwakeSource("BgSound", music);
    // Two whole frames, so a play that was merely put off to the end of a frame would show up
    // here.
    StepFrames(2);
    EXPECT_EQ(audio->events().size(), 0u) << "inactive objects stay silent";

    s->gameObject().SetActive(true);
    EXPECT_EQ(audio->Count(Kind::Play), 0u) << "the play waits for the end of the frame";
    StepFrames(1);
    EXPECT_EQ(audio->Count(Kind::Play, "music"), 1u);
    EXPECT_TRUE(s->isPlaying());

    s->gameObject().SetActive(false);
    // Unlike the play, the stop is recorded at once, with no frame in between.
    EXPECT_EQ(audio->Count(Kind::Stop), 1u) << "deactivating stops the source";
    s->gameObject().SetActive(true);
    StepFrames(1);
    // The events were not cleared, so 2 means one play for each activation.
    EXPECT_EQ(audio->Count(Kind::Play), 2u) << "and activating it again plays from the start";
}

namespace {
// Stands for a component that removes its own object while it is created (the
// second copy of the music object does that).
class RemovesItsObject : public Component {
    ENGINE_COMPONENT(RemovesItsObject)
public:
    // This destroys the component itself as well, so nothing may follow the call here.
    void Awake() override { GameObject::DestroyImmediate(&gameObject()); }
};
ENGINE_DEFINE_COMPONENT(RemovesItsObject)

class TurnsPlayOnStartOff : public Component {
    ENGINE_COMPONENT(TurnsPlayOnStartOff)
public:
    // Needs an AudioSource on the same object, which is why the test adds this component after the
    // source.
    void Awake() override { GetComponent<AudioSource>()->playOnAwake = false; }
};
ENGINE_DEFINE_COMPONENT(TurnsPlayOnStartOff)
}  // namespace

TEST_F(AudioSourceTest, PlayOnStartIsNotHeardWhenTheObjectIsUndoneWhileCreated) {
    struct Case {
        const char* name;
        // Called while the object is still inactive, so the Awake of an added component runs only
        // when SetActive(true) is called.
        std::function<void(GameObject*)> addAfterSource;
    };
    std::vector<Case> cases = {
        {"object destroyed in Awake", [](GameObject* go) { go->AddComponent<RemovesItsObject>(); }},
        {"play on start switched off in Awake", [](GameObject* go) { go->AddComponent<TurnsPlayOnStartOff>(); }},
        {"source disabled before the frame ends", [](GameObject* go) { go->GetComponent<AudioSource>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio->Clear();
        AudioSource* s = MakeAwakeSource("BgSound", AudioClip::Generated("music", 10.0f));
        GameObject* go = &s->gameObject();
        c.addAfterSource(go);
        // In the first case the object is destroyed inside this call, so neither go nor s may be
        // used afterwards.
        go->SetActive(true);
        // A play on start is due at the end of the frame, so silence can only be judged once the
        // frame is over.
        StepFrames(1);
        EXPECT_EQ(audio->Count(Kind::Play), 0u);
    }
}

TEST_F(AudioSourceTest, AddedAtRunTimeWithoutAClipItNeverPlaysByItself) {
    GameObject* go = GameObject::Create("Switch");
    auto* s = go->AddComponent<AudioSource>();  // playOnAwake is on by default, but no clip yet
    s->clip = AudioClip::Generated("buzz", 1.0f);
    s->loop = true;
    // Setting a clip later does not make up for the start that was missed, however many frames
    // pass.
    StepFrames(3);
    EXPECT_EQ(audio->events().size(), 0u);
    s->Play();
    EXPECT_EQ(audio->Count(Kind::Play), 1u);
}

TEST_F(AudioSourceTest, DisabledDestroyedAndClipLessSources) {
    AudioSource* s = MakeSource("Locker", AudioClip::Generated("creak", 5.0f));
    s->playOnAwake = false;  // else enabling it again would play it
    s->Play();
    s->SetEnabled(false);
    EXPECT_EQ(audio->Count(Kind::Stop), 1u) << "disabling stops";
    {
        LogCapture log;
        s->Play();
        // One-shots are refused by a disabled source as well, so two warnings are expected, one
        // for each call.
        s->PlayOneShot(s->clip);
        EXPECT_EQ(audio->Count(Kind::Play), 1u) << "a disabled source plays nothing";
        EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
        EXPECT_TRUE(log.Contains("Locker"));
    }
    s->SetEnabled(true);
    s->PlayOneShot(s->clip);
    GameObject::Destroy(&s->gameObject());
    // Destroy takes effect at the end of the frame; from here on s must not be used.
    StepFrames(1);
    EXPECT_EQ(audio->Count(Kind::Stop), 2u) << "destroying the object stops its one-shots";

    AudioSource* empty = MakeSource("Empty", nullptr);
    LogCapture log;
    // Compared by size because the events of the first source are still in the list.
    size_t before = audio->events().size();
    empty->Play();
    empty->PlayOneShot(nullptr);
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_EQ(empty->time(), 0.0f);
    EXPECT_EQ(audio->events().size(), before);
    EXPECT_TRUE(log.lines.empty()) << "an absent clip plays nothing, quietly";
}

TEST_F(AudioSourceTest, AMissingClipIsReportedOnceAndPlaysNothing) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("sounds/missing.wav"), nullptr);
    // The second load returns null again without another error, so the failure is remembered for
    // this path.
    EXPECT_EQ(AudioClip::Load("sounds/missing.wav"), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("sounds/missing.wav"));
    EXPECT_TRUE(log.Contains("not found"));

    // A null clip is a normal state for a source: Play records no event and needs no check by the
    // caller.
    AudioSource* s = MakeSource("Oven", AudioClip::Load("sounds/missing.wav"));
    s->Play();
    StepFrames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(audio->events().empty());

    // A path that climbs out of the assets folder is refused for that reason and not searched for.
    EXPECT_EQ(AudioClip::Load("../outside.wav"), nullptr);
    EXPECT_TRUE(log.Contains("inside the assets folder"));
}

namespace {
// Collects load errors instead of logging them. Object references resolve to null, which is enough
// because the fields loaded here refer to none.
struct TestLoadContext : FieldLoadContext {
    std::vector<std::string> errors;
    GameObject* ResolveObject(const std::string&) override { return nullptr; }
    // Joins place and message with a colon, the form the searches in the tests below look for.
    void Error(const std::string& where, const std::string& message) override { errors.push_back(where + ": " + message); }
};
}  // namespace

TEST_F(AudioSourceTest, SceneFilesNameClipsByAssetPath) {
    Write("sounds/pop.wav", PcmWav(2, 22050, 8, 2205));
    const ComponentType& type = AudioSource::StaticType();
    // Stands alone without an object, as loading and dumping a field need only the component.
    AudioSource s;
    TestLoadContext ctx;
    // The place in the scene file that error messages have to quote.
    ctx.pointer = "/objects/2/components/0/clip";
    type.FindField("clip")->load(s, json("sounds/pop.wav"), ctx);
    ASSERT_NE(s.clip, nullptr);
    EXPECT_EQ(s.clip->name(), "pop");
    // 2205 samples at 22050 Hz are 0.1 s.
    EXPECT_NEAR(s.clip->length(), 0.1f, 1e-6);
    // Dumping gives back the full asset path and not the short name, so a saved scene can be
    // loaded again.
    EXPECT_EQ(type.FindField("clip")->dump(s), json("sounds/pop.wav"));

    LogCapture log;
    type.FindField("clip")->load(s, json("sounds/nope.ogg"), ctx);
    // A number is no path, so it counts as the second error.
    type.FindField("clip")->load(s, json(3), ctx);
    ASSERT_EQ(ctx.errors.size(), 2u);
    EXPECT_NE(ctx.errors[0].find("/objects/2/components/0/clip: sound \"sounds/nope.ogg\""), std::string::npos)
        << ctx.errors[0];
    EXPECT_NE(ctx.errors[0].find("not found"), std::string::npos);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "reported through the scene loader, which names the file";
    // Null is a valid value for this field: it clears the clip and is dumped as null again.
    type.FindField("clip")->load(s, json(nullptr), ctx);
    EXPECT_EQ(s.clip, nullptr);
    EXPECT_EQ(type.FindField("clip")->dump(s), json(nullptr));
}

TEST_F(AudioSourceTest, TheGroupIsAuthoredByName) {
    const FieldInfo* f = AudioSource::StaticType().FindField("group");
    ASSERT_NE(f, nullptr);
    AudioSource s;
    EXPECT_EQ(f->dump(s), json("Effects")) << "every source is an effect unless authored otherwise";
    TestLoadContext ctx;
    ctx.pointer = "/objects/4/components/1/group";
    // Moves the source off its default, so that a refused value which reset the group to Effects
    // would be noticed below.
    f->load(s, json("Music"), ctx);
    EXPECT_EQ(s.group, AudioGroup::Music);
    EXPECT_EQ(f->dump(s), json("Music"));
    // Names are case-sensitive, and numbers are not taken as enum values. Null is refused too,
    // unlike for the clip, since a source always has a group.
    for (const json& bad : {json("music"), json(1), json(nullptr)}) {
        SCOPED_TRACE(bad.dump());
        // Emptied for each value, so that each has to report exactly one error of its own.
        ctx.errors.clear();
        f->load(s, bad, ctx);
        ASSERT_EQ(ctx.errors.size(), 1u);
        EXPECT_NE(ctx.errors[0].find("/objects/4/components/1/group"), std::string::npos) << ctx.errors[0];
        EXPECT_EQ(s.group, AudioGroup::Music) << "a refused value changes nothing";
    }
}

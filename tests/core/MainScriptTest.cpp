// The room root (touch dispatch, level lists, level height), the game state
// that outlives scenes, and the room's sound services (sound manager, kept
// background music, transition overlay).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/BgSoundController.h"
#include "core/GameManager.h"
#include "core/MainScript.h"
#include "core/SoundManager.h"
#include "core/SplashController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "support/EngineFixture.h"

using namespace engine;
using game::BgSoundController;
using game::GameManager;
using game::MainScript;
using game::SoundManager;
using game::SplashController;

namespace {

// A picture of w x h world units (100 px per unit).
SpritePtr Picture(float w, float h) {
    auto s = std::make_shared<Sprite>();
    s->path = "test/background.svg";
    // The casts drop any fraction; the whole-unit sizes used here convert exactly, so 40 x 12
    // units become 4000 x 1200 px.
    s->pixelWidth = static_cast<int>(w * 100);
    s->pixelHeight = static_cast<int>(h * 100);
    return s;
}

GameObject* Background(const std::string& name, float w, float h) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<SpriteRenderer>()->sprite = Picture(w, h);
    return go;
}

// A room root on an object that is made inactive, filled in, then activated,
// so that its enable step sees the authored lists.
class RoomFixture : public EngineFixture {
protected:
    // A list position is a level number: `GameManager::SelectedLevel` picks the entry of both
    // lists. Pass at least SelectedLevel + 1 backgrounds, because the enable step reads the
    // selected one to work out the level height.
    MainScript* MakeRoot(std::vector<GameObject*> backgrounds, std::vector<GameObject*> levels = {},
                         bool multiTouch = false) {
        GameObject* go = GameObject::Create("MainScript");
        go->SetActive(false);
        auto* root = go->AddComponent<MainScript>();
        for (GameObject* b : backgrounds) root->bgTransform.emplace_back(b);
        for (GameObject* l : levels) root->MainSceneObjects.emplace_back(l);
        root->multiTouch = multiTouch;
        // The enable step runs inside this call, not on the next frame, so callers can read
        // `maxHeightFromCenter` as soon as MakeRoot returns.
        go->SetActive(true);
        return root;
    }
};

// Turns each touch event into a line of text in `events`. Tests compare the whole list, so an
// extra, missing or misplaced event fails just as a wrong position does.
class MainScriptTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // DispatchTable calls SetUp again on the same fixture object, so members keep their values
        // from the round before. A canvas pointer left over would make MakeButton attach its
        // button to an object of the torn-down scene.
        events.clear();
        canvas = nullptr;
        MakeRoot({Background("Bg", 40, 12)});
        // The three events are static, not part of the root made above. The expected lists hold
        // single entries even after repeated set-ups, so the tests rely on the handlers of an
        // earlier round being gone by now.
        MainScript::OnMouseDown.Add(nullptr, [this](Vector3 p) {
            // Whole numbers keep the text independent of float formatting: a touch at (300, 200)
            // reads "down 300 200 0".
            events.push_back("down " + std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y)) +
                             " " + std::to_string(static_cast<int>(p.z)));
        });
        MainScript::OnMouseMoved.Add(nullptr, [this] { events.push_back("moved"); });
        MainScript::OnMouseEnded.Add(nullptr, [this] { events.push_back("ended"); });
    }
    // A 200 x 200 px button centred at screen point (x, y) (the canvas is the screen).
    Button* MakeButton(float x, float y, bool keepsFocus = false) {
        // The canvas is made with the first button and shared by later ones, so tests that need no
        // button run without any interface.
        if (!canvas) {
            canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
        }
        GameObject* go = GameObject::Create("Button", canvas);
        auto* rt = go->AddComponent<RectTransform>();
        // With both anchors in one corner, `anchoredPosition` is a plain pixel offset and
        // `sizeDelta` is the full size. A button at (1000, 500) covers x 900 to 1100 and y 400 to
        // 600.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = {200, 200};
        rt->anchoredPosition = {x, y};
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->keepsFocus = keepsFocus;
        return b;
    }
    // Hands over the recorded lines and leaves the list empty, so a later check sees only what
    // happened since.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    GameObject* canvas = nullptr;
};

using Strings = std::vector<std::string>;
using MainScriptLevelsTest = RoomFixture;
using SplashControllerTest = EngineFixture;

}  // namespace

TEST_F(MainScriptTest, HelloWorld) {
    // The first touch becomes three broadcast events: began (screen pixels), moved, ended.
    Input::FingerDown(0, {300, 200});
    // Each phase gets a frame of its own here. The table below also covers a move and an end that
    // reach the root in the same frame.
    StepFrames(1);
    Input::FingerMove(0, {320, 210});
    StepFrames(1);
    Input::FingerUp(0, {320, 210});
    StepFrames(1);
    EXPECT_EQ(Take(), (Strings{"down 300 200 0", "moved", "ended"}));
}

// Each case plays one finger script against a newly built scene and compares everything that was
// raised, in order.
TEST_F(MainScriptTest, DispatchTable) {
    struct Case {
        const char* name;
        std::function<void()> play;
        Strings expected;
    };
    // The button spans 100 px to each side of its centre, so (300, 200) is well clear of it.
    const Vector2 onButton{1000, 500}, offButton{300, 200};
    const Case cases[] = {
        {"a touch that begins on a button raises no began, but its moves and end do",
         [&] {
             // The button has to be made inside the script: the loop rebuilds the scene just
             // before playing it, and anything made earlier would be lost.
             MakeButton(onButton.x, onButton.y);
             Input::FingerDown(0, onButton);
             StepFrames(1);
             // The finger leaves the button here and still no began follows. Whether a touch has
             // one is settled when it goes down, not when it first reaches free space.
             Input::FingerMove(0, offButton);
             StepFrames(1);
             Input::FingerUp(0, offButton);
             StepFrames(1);
         },
         {"moved", "ended"}},
        {"a touch that begins while an element keeps the selection raises no began",
         [&] {
             Button* b = MakeButton(onButton.x, onButton.y, true);
             // The selection is set by hand and the finger goes down away from the button, so only
             // the kept selection can explain the absent began.
             EventSystem::SetSelectedGameObject(&b->gameObject());
             Input::FingerDown(0, offButton);
             StepFrames(1);
         },
         {}},
        {"a touch that stays still raises nothing between its began and its end",
         [&] {
             Input::FingerDown(0, offButton);
             // Several idle frames, so that an event raised once per frame for a held finger would
             // show up as extra "moved" lines.
             StepFrames(5);
             Input::FingerUp(0, offButton);
             StepFrames(1);
         },
         {"down 300 200 0", "ended"}},
        {"a touch whose last move arrives in the frame it ends raises that move before its end",
         [&] {
             Input::FingerDown(0, offButton);
             StepFrames(1);
             // Move and lift are both queued before the frame runs, so the root sees them together
             // and must still raise two events in the right order.
             Input::FingerMove(0, {600, 300});
             Input::FingerUp(0, {600, 300});
             StepFrames(1);
         },
         {"down 300 200 0", "moved", "ended"}},
        {"a touch lifted away from where the last frame saw it raises a move before its end",
         [&] {
             Input::FingerDown(0, offButton);
             StepFrames(1);
             // No move is sent at all. The root can only learn of it from the difference between
             // (300, 200) in the last frame and (700, 250) at the lift.
             Input::FingerUp(0, {700, 250});
             StepFrames(1);
         },
         {"down 300 200 0", "moved", "ended"}},
        {"a cancelled touch raises no end",
         [&] {
             Input::FingerDown(0, offButton);
             StepFrames(1);
             Input::FingerCancel(0);
             // A second frame gives an end that came late the chance to be recorded.
             StepFrames(2);
         },
         {"down 300 200 0"}},
        {"only the first finger is reported: the second one's down, moves and up raise nothing",
         [&] {
             StepFrames(1);  // the root's first frame applies its multi-touch switch (off)
             // Done any earlier, this would be overwritten by the root's own switch, which
             // MakeRoot leaves off by default.
             Input::SetMultiTouchEnabled(true);
             Input::FingerDown(0, offButton);
             StepFrames(1);
             Input::FingerDown(1, {900, 900});
             StepFrames(1);
             // Proves that the second finger really is registered. Without this the case would
             // pass even if the platform had dropped that finger.
             EXPECT_EQ(Input::touchCount(), 2);
             Input::FingerMove(1, {950, 900});
             StepFrames(1);
             Input::FingerUp(1, {950, 900});
             StepFrames(1);
             // The first finger lifts exactly where it went down, so a "moved" in the result could
             // only come from the second one.
             Input::FingerUp(0, offButton);
             StepFrames(1);
         },
         {"down 300 200 0", "ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once before the test body and runs TearDown once
        // after it. Tearing down first therefore keeps the calls paired, for the first case and
        // the last alike.
        TearDown();
        SetUp();
        c.play();
        EXPECT_EQ(Take(), c.expected);
    }
}

// Plays a full touch with the recorders removed; the point is that raising each event with an
// empty handler list runs through.
TEST_F(MainScriptTest, EventsWithoutHandlersDoNothing) {
    MainScript::OnMouseDown.Clear();
    MainScript::OnMouseMoved.Clear();
    MainScript::OnMouseEnded.Clear();
    Input::FingerDown(0, {10, 10});
    StepFrames(1);
    Input::FingerMove(0, {20, 10});
    StepFrames(1);
    Input::FingerUp(0, {20, 10});
    StepFrames(1);
    EXPECT_TRUE(events.empty());
}

// The height is a stored static value, not one worked out on each read. The two backgrounds differ
// in height, 12 and 8 units, so the result tells which one was used: 6 or 4.
TEST_F(MainScriptLevelsTest, LevelHeightIsHalfTheCurrentBackground) {
    GameObject* low = Background("Level0Bg", 40, 12);
    GameObject* high = Background("Level1Bg", 30, 8);
    MainScript* root = MakeRoot({low, high});
    EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 6.0f) << "a background 12 units high";
    EXPECT_EQ(MainScript::instance.get(), root);

    GameManager::Instance().SelectedLevel = 1;
    EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 6.0f) << "only recomputed when asked";
    root->OnChangingScene();
    EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 4.0f);
    // Enabling again recomputes as well.
    GameManager::Instance().SelectedLevel = 0;
    // The stored value is 4 at this point, so reading 6 afterwards shows that enabling looked up
    // level 0 again.
    root->SetEnabled(false);
    root->SetEnabled(true);
    EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 6.0f);
}

TEST_F(MainScriptLevelsTest, LevelContentIsActivatedHalfASecondAfterStart) {
    GameObject* levels[] = {GameObject::Create("Level0"), GameObject::Create("Level1"), GameObject::Create("Level2")};
    // The authored state is the exact opposite of the wanted one for level 2, so each of the three
    // objects has to change for the test to pass.
    levels[2]->SetActive(false);
    GameManager::Instance().SelectedLevel = 2;
    // Three backgrounds are needed although their size plays no part here: with level 2 selected,
    // the enable step reads the third entry.
    MakeRoot({Background("Bg0", 20, 12), Background("Bg1", 20, 12), Background("Bg2", 20, 12)},
             {levels[0], levels[1], levels[2]});
    // The steps fall on either side of the delay: 0.4 s is still before it, and 0.4 + 0.2 = 0.6 s
    // is past it.
    Step(0.4f);
    EXPECT_TRUE(levels[0]->activeSelf() && levels[1]->activeSelf() && !levels[2]->activeSelf())
        << "as authored during the first 0.5 s";
    Step(0.2f);
    EXPECT_FALSE(levels[0]->activeSelf());
    EXPECT_FALSE(levels[1]->activeSelf());
    EXPECT_TRUE(levels[2]->activeSelf());
}

TEST_F(MainScriptLevelsTest, MultiTouchSwitchIsAppliedOnTheFirstFrame) {
    // Starts from a known value, so the final check cannot pass on a setting left by something
    // else.
    Input::SetMultiTouchEnabled(false);
    MakeRoot({Background("Bg", 20, 12)}, {}, true);
    EXPECT_FALSE(Input::multiTouchEnabled());
    StepFrames(1);
    EXPECT_TRUE(Input::multiTouchEnabled());
}

TEST_F(MainScriptLevelsTest, GameStateOutlivesScenes) {
    MakeRoot({Background("Bg", 20, 12)});
    GameManager& first = GameManager::Instance();
    first.ForUI = true;
    // Set only after the root is built, because its list has one background and level 3 would lie
    // outside it.
    first.SelectedLevel = 3;
    Engine::UnloadAllScenes();
    Engine::AddScene(std::make_unique<Scene>("Next"))->GoLive();
    // Compares addresses: the same object must survive the unload, not a new one with equal
    // values.
    EXPECT_EQ(&GameManager::Instance(), &first);
    EXPECT_TRUE(GameManager::Instance().ForUI);
    EXPECT_EQ(GameManager::Instance().SelectedLevel, 3);
}

// ---- sound services ----

namespace {

// Plays sounds through a backend that records events, so tests count plays, one-shots and stops by
// clip name instead of listening.
class SoundServicesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        audio = RecordingAudioBackend::Current();
        // A fatal failure in SetUp makes the framework skip the test body, so no test goes on with
        // a null backend.
        ASSERT_NE(audio, nullptr);
        GameObject* go = GameObject::Create("SoundManager");
        // Kept inactive until both sources are assigned, so the manager never wakes up without
        // them.
        go->SetActive(false);
        sounds = go->AddComponent<SoundManager>();
        sounds->effectSource = Source(*go, "Effects", false);
        sounds->loopSource = Source(*go, "Loop", true);
        go->SetActive(true);
    }
    static AudioSource* Source(GameObject& parent, const std::string& name, bool loop) {
        auto* s = GameObject::Create(name, &parent)->AddComponent<AudioSource>();
        // Without this a source could start by itself, and the counts would no longer reflect only
        // what the manager was asked to play.
        s->playOnAwake = false;
        s->loop = loop;
        return s;
    }
    static AudioClipPtr Clip(const std::string& name) { return AudioClip::Generated(name, 2.0f); }
    // Root objects of that name in every scene, the persistent one included.
    static size_t CountRoots(const std::string& name) {
        std::vector<Scene*> scenes = Engine::Scenes();
        scenes.push_back(&Engine::PersistentScene());
        size_t n = 0;
        // The condition adds 1 or 0 per root. Objects already marked for destruction are left out,
        // since they can still be listed until they are actually removed.
        for (Scene* s : scenes)
            for (auto& r : s->roots()) n += r->name == name && !r->destroyPending();
        return n;
    }

    RecordingAudioBackend* audio = nullptr;
    SoundManager* sounds = nullptr;
};

}  // namespace

TEST_F(SoundServicesTest, EffectsOverlapAndAbsentClipsPlayNothing) {
    EXPECT_EQ(SoundManager::instance.get(), sounds);
    sounds->PlayEffect(Clip("pop"));
    sounds->PlayEffect(Clip("ding"));
    sounds->PlayEffect(nullptr);
    StepFrames(1);
    EXPECT_EQ(audio->Count(AudioEvent::Kind::OneShot, "pop"), 1u);
    EXPECT_EQ(audio->Count(AudioEvent::Kind::OneShot, "ding"), 1u);
    // The total over all names is what shows that the null clip added nothing: pop and ding
    // already make up the two.
    EXPECT_EQ(audio->Count(AudioEvent::Kind::OneShot), 2u);
    EXPECT_EQ(audio->Count(AudioEvent::Kind::Stop), 0u) << "the second effect does not cut the first";
}

TEST_F(SoundServicesTest, ALoopReplacesTheLoopAndStopLoopClearsIt) {
    sounds->PlayLoop(Clip("washer"));
    StepFrames(1);
    sounds->PlayLoop(Clip("radio"));
    StepFrames(1);
    EXPECT_EQ(audio->Count(AudioEvent::Kind::Play, "washer"), 1u);
    EXPECT_EQ(audio->Count(AudioEvent::Kind::Stop, "washer"), 1u);
    EXPECT_EQ(audio->Count(AudioEvent::Kind::Play, "radio"), 1u);
    EXPECT_TRUE(sounds->loopSource->isPlaying());
    EXPECT_TRUE(sounds->loopSource->loop);

    sounds->StopLoop();
    StepFrames(1);
    EXPECT_EQ(audio->Count(AudioEvent::Kind::Stop, "radio"), 1u);
    EXPECT_FALSE(sounds->loopSource->isPlaying());
    EXPECT_EQ(sounds->loopSource->clip, nullptr);

    // Forgets the washer and radio events, so that anything the second StopLoop triggers would
    // stand out.
    audio->Clear();
    sounds->StopLoop();  // nothing playing
    StepFrames(1);
    EXPECT_TRUE(audio->events().empty());
}

TEST_F(SoundServicesTest, MusicObjectIsKeptAcrossSceneLoads) {
    EXPECT_EQ(BgSoundController::Instance(), nullptr) << "none before any music object";
    AudioClipPtr music = Clip("theme");
    // Stands for the music object each scene brings along. It stays inactive until clip and loop
    // are set, and both calls share one clip, so plays of either copy count under "theme".
    auto makeMusic = [&] {
        GameObject* go = GameObject::Create("BgSound");
        go->SetActive(false);
        auto* source = go->AddComponent<AudioSource>();
        source->clip = music;
        source->loop = true;
        go->AddComponent<BgSoundController>();
        go->SetActive(true);
        return go;
    };
    GameObject* first = makeMusic();
    StepFrames(2);
    EXPECT_EQ(BgSoundController::Instance(), first->GetComponent<BgSoundController>());
    EXPECT_EQ(audio->Count(AudioEvent::Kind::Play, "theme"), 1u);

    // The next scene carries its own copy of the music object.
    Engine::UnloadAllScenes();
    Engine::AddScene(std::make_unique<Scene>("Next"))->GoLive();
    makeMusic();
    // Time for the surplus copy to be removed, and for a second start of the music to be recorded
    // if there were one.
    StepFrames(2);
    EXPECT_EQ(CountRoots("BgSound"), 1u) << "exactly one music object is left";
    EXPECT_EQ(BgSoundController::Instance(), first->GetComponent<BgSoundController>()) << "the first one";
    // The record was not cleared after the first scene, so a count of 1 covers both scenes
    // together.
    EXPECT_EQ(audio->Count(AudioEvent::Kind::Play, "theme"), 1u) << "the music does not restart";
    EXPECT_EQ(audio->Count(AudioEvent::Kind::Stop, "theme"), 0u);
}

// The states carry the names of their clips, which lets the test tell from the current state which
// clip the overlay asked for. SplashOpen is not the first state listed.
TEST_F(SplashControllerTest, EveryRoomOpensWithTheOverlaysOpeningAnimation) {
    auto controller = AnimatorController::FromJson(json::parse(R"({"states": [
        {"clip": {"name": "Idle", "length": 1}},
        {"clip": {"name": "SplashOpen", "length": 1}},
        {"clip": {"name": "SplashClose", "length": 1}}]})"),
                                                   "test/splash.json");
    // Fatal, because the lines below call FindClip through this pointer.
    ASSERT_TRUE(controller);
    GameObject* go = GameObject::Create("Splash");
    go->SetActive(false);
    auto* animator = go->AddComponent<Animator>();
    animator->controller = controller;
    auto* splash = go->AddComponent<SplashController>();
    splash->openingAnimation = controller->FindClip("SplashOpen");
    splash->closingAnimation = controller->FindClip("SplashClose");
    go->SetActive(true);
    EXPECT_EQ(SplashController::instance.get(), splash);
    StepFrames(1);
    EXPECT_EQ(animator->currentStateName(), "SplashOpen");
    // Closing switches the state within the call; no frame is stepped before the check, unlike for
    // the opening.
    splash->CloseSplash();
    EXPECT_EQ(animator->currentStateName(), "SplashClose");
}

// Animator, AnimatorController and AnimationClip: states, triggers, curves, events.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/base/AssetPaths.h"
#include "platform/base/Log.h"
#include "platform/scene/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Plays clips written as inline JSON on a small Character, Body, LeftArm hierarchy and checks what
// reaches transforms, component fields and methods after simulated time. Controller parses the
// text, AddAnimator attaches the result and runs one frame, and the tests then move time with Step
// or StepFrames. Animation events call methods of Dial, which push words through g_calls into the
// fixture's calls list, and Take hands that list over. The pointer is set in SetUp and cleared in
// TearDown, so recording works only while a fixture is alive. The last test swaps the asset root
// and the caches to load real files.
std::vector<std::string>* g_calls = nullptr;

// A component with animatable fields and operations that animation events call.
class Dial : public Component {
    ENGINE_COMPONENT(Dial)
public:
    float level = 0;
    int notch = 0;
    bool lit = false;
    Color tint = Color::white();
    std::string label = "dial";
    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        // These strings are what a curve's property uses after the type name, as in "Dial.level".
        // The member's type decides which typed setter the field gets: level has setFloat and no
        // setInt.
        b.Field("level", &T::level).Field("notch", &T::notch).Field("lit", &T::lit).Field("tint", &T::tint);
        // A string field has no numeric setter, so a curve on it must be rejected. The "string
        // field" case of the bad content test relies on this registration to get past the lookup.
        b.Field("label", &T::label);
        // An event's "function" is matched against these names, and its "int", "float" or "string"
        // argument goes to the parameter. Renaming one here breaks the JSON that calls it.
        b.Method("Tick", &T::Tick).Method("TickInt", &T::TickInt).Method("TickFloat", &T::TickFloat);
        b.Method("TickString", &T::TickString).Method("GoIdle", &T::GoIdle).Method("StopMe", &T::StopMe);
    }
    bool WantsUpdate() const override { return false; }
    void Say(const std::string& s) {
        if (g_calls) g_calls->push_back(s);
    }
    void Tick() { Say("tick"); }
    void TickInt(int i) { Say("int " + std::to_string(i)); }
    // std::to_string gives six decimals, so 2.5 becomes "2.500000" and the first four characters
    // leave "2.50", the text the event test compares with.
    void TickFloat(float f) { Say("float " + std::to_string(f).substr(0, 4)); }
    void TickString(const std::string& s) { Say("string " + s); }
    // Switches state from inside an event of the clip being played, so the animator has to cope
    // with Play while it is still handling that clip. The Animator is used without a null check: a
    // Dial whose event calls this must sit on the same object as one.
    void GoIdle() {
        Say("go idle");
        GetComponent<Animator>()->Play("Idle");
    }
    // Disables the animator from within its own event. Like GoIdle it needs an Animator on the
    // same object.
    void StopMe() {
        Say("stop");
        GetComponent<Animator>()->SetEnabled(false);
    }
};
ENGINE_DEFINE_COMPONENT(Dial)

// Replays a remembered pose when enabled, as the characters do.
class PoseKeeper : public Component {
    ENGINE_COMPONENT(PoseKeeper)
public:
    std::string pose = "Sit";
    bool WantsUpdate() const override { return false; }
    void OnEnable() override {
        // The check matters when the keeper is added before the animator: there may be no Animator
        // on the object yet, and the later off and on switch of the object is what replays the
        // pose.
        if (auto* a = GetComponent<Animator>()) a->Play(pose);
    }
};
ENGINE_DEFINE_COMPONENT(PoseKeeper)

// Idle loops and sways the arm; Wave raises it once and goes back to Idle; Sit is a pose.
const char* kCharacter = R"({
  "states": [
    {"clip": {"name": "Idle", "loop": true, "length": 1, "curves": [
      {"path": "Body/LeftArm", "property": "localPosition.x", "keys": [[0, 0], [0.5, 1], [1, 0]]}]}},
    {"clip": {"name": "Wave", "length": 0.5, "curves": [
      {"path": "Body/LeftArm", "property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 90]]}]}},
    {"clip": {"name": "Sit", "curves": [
      {"path": "Body", "property": "localPosition.y", "keys": [[0, -1]]}]}}
  ],
  "transitions": [
    {"from": "Idle", "trigger": "Wave", "to": "Wave"},
    {"from": "Wave", "to": "Idle"},
    {"from": "*", "trigger": "Sit", "to": "Sit"}
  ]
})";

// Fixture with the three-object hierarchy that the paths in the clips refer to. Paths start below
// the object holding the Animator, so "Body/LeftArm" is found from character, and renaming an
// object here would leave the curves without a target.
class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Curves find component types by name in the registry. Unregistered, "Dial.level" would be
        // reported as an unknown component type, just as "Nope.x" is in the bad content test.
        ComponentRegistry::Register(Dial::StaticType());
        g_calls = &calls;
        character = GameObject::Create("Character");
        body = GameObject::Create("Body", character);
        arm = GameObject::Create("LeftArm", body);
    }
    void TearDown() override {
        // The base runs first, while g_calls still points at a live list, in case a Dial is called
        // during the engine's shutdown. Clearing it afterwards keeps the global from pointing into
        // a fixture that is about to be destroyed.
        EngineFixture::TearDown();
        g_calls = nullptr;
    }
    // The name stands in for a file path: nothing is read from disk, but warnings and errors quote
    // it, and tests look for it in the log.
    static AnimatorControllerPtr Controller(const char* text, const std::string& name = "test/character.json") {
        return AnimatorController::FromJson(json::parse(text), name);
    }
    // The frame run here already advances the default state by kFrame. Tests that want an exact
    // clip time subtract it, as in Step(0.25f - kFrame), and an event at time 0 has fired by the
    // time this returns.
    Animator* AddAnimator(const char* text = kCharacter) {
        auto* a = character->AddComponent<Animator>();
        a->controller = Controller(text);
        StepFrames(1);  // the animator notices its controller and starts the default state
        return a;
    }
    // Hands over the recorded words and leaves the list empty, so each comparison sees just the
    // calls made since the previous Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    GameObject* character = nullptr;
    GameObject* body = nullptr;
    GameObject* arm = nullptr;
};

using V = std::vector<std::string>;

TEST_F(AnimatorTest, HelloWorld) {
    auto* animator = character->AddComponent<Animator>();
    animator->controller = Controller(kCharacter);
    StepFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "the first state is the default";
    EXPECT_EQ(animator->controller->clips()[0]->name, "Idle");

    Step(0.25f);
    // Idle moves x from 0 to 1 in half a second, which is 2 per second. The clip is at 0.25 s plus
    // the one frame from the first StepFrames, hence 0.5 + 2/60.
    EXPECT_NEAR(arm->localPosition().x, 0.5f + 1.0f / 60 * 2, 0.01f) << "the idle clip sways the arm";

    animator->Play("Wave");
    Step(0.25f);
    EXPECT_EQ(animator->currentStateName(), "Wave");
    // Wave turns the arm 90 degrees in 0.5 s, so 0.25 s gives 45. One frame is 3 degrees, so the
    // tolerance of 0.5 also catches a Play that starts a frame early or late.
    EXPECT_NEAR(arm->localEulerAngles().z, 45.0f, 0.5f);
    EXPECT_FLOAT_EQ(animator->currentStateLength(), 0.5f);

    // 0.25 + 0.3 s passes Wave's length of 0.5 s, so its transition without a trigger is taken.
    // Idle has no curve on the angle, which is why 90 degrees stays in place.
    Step(0.3f);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "Wave goes back to Idle when it ends";
    EXPECT_NEAR(arm->localEulerAngles().z, 90.0f, 0.01f) << "the last frame of Wave was written and is kept";
}

TEST_F(AnimatorTest, ClipMovesChildTurnsScalesAndTogglesActive) {
    GameObject* hat = GameObject::Create("Hat", character);
    // The four curves share one clip but differ in target and kind: position, angle and scale are
    // interpolated, while "active" is a boolean that holds its value until the next key. At 0.25 s
    // that gives x = 0.5, 22.5 degrees, a y scale of 1.5 and an active hat.
    AddAnimator(R"({"states": [{"clip": {"name": "Dance", "length": 1, "curves": [
        {"path": "Body/LeftArm", "property": "localPosition.x", "keys": [[0, 0], [1, 2]]},
        {"path": "Body/LeftArm", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]},
        {"path": "Body", "property": "localScale.y", "keys": [[0, 1], [1, 3]]},
        {"path": "Hat", "property": "active", "keys": [[0, true], [0.5, false]]}]}}]})");
    // Clip data covers only x of this position, so y = 5 shows whether writing one channel
    // overwrites its neighbours.
    arm->SetLocalPosition({0, 5, 0});
    Step(0.25f - kFrame);  // 0.25 s into the clip
    EXPECT_NEAR(arm->localPosition().x, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(arm->localPosition().y, 5.0f) << "channels the clip does not drive keep their value";
    EXPECT_NEAR(arm->localEulerAngles().z, 22.5f, 0.05f);
    EXPECT_NEAR(body->localScale().y, 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(body->localScale().x, 1.0f);
    EXPECT_TRUE(hat->activeSelf());
    Step(0.3f);
    EXPECT_FALSE(hat->activeSelf());
    Step(1.0f);
    EXPECT_NEAR(arm->localPosition().x, 2.0f, 1e-4f) << "a non-looping clip holds its last frame";
}

TEST_F(AnimatorTest, ComponentFieldsThroughTypedAccessors) {
    const ComponentType& type = Dial::StaticType();
    // Asserted because the curves on level below depend on this accessor.
    ASSERT_TRUE(type.FindField("level")->setFloat);
    EXPECT_FALSE(type.FindField("level")->setInt);
    EXPECT_FALSE(type.FindField("label")->setFloat) << "a string field has no numeric accessor";

    auto* dial = body->AddComponent<Dial>();
    // level and tint blend between keys, notch and lit step. At 0.25 s the tint is a quarter of
    // the way from red to blue, so r = 0.75 and b = 0.25, while notch is still 1 and not some
    // value between 1 and 2.
    AddAnimator(R"({"states": [{"clip": {"name": "Glow", "length": 1, "curves": [
        {"path": "Body", "property": "Dial.level", "keys": [[0, 0], [1, 1]]},
        {"path": "Body", "property": "Dial.notch", "keys": [[0, 1], [0.5, 2]]},
        {"path": "Body", "property": "Dial.lit", "keys": [[0, false], [0.5, true]]},
        {"path": "Body", "property": "Dial.tint", "keys": [[0, [1, 0, 0, 1]], [1, "#0000ff"]]}]}}]})");
    Step(0.25f - kFrame);
    EXPECT_NEAR(dial->level, 0.25f, 1e-3f);
    EXPECT_EQ(dial->notch, 1);
    EXPECT_FALSE(dial->lit);
    EXPECT_NEAR(dial->tint.r, 0.75f, 1e-3f);
    EXPECT_NEAR(dial->tint.b, 0.25f, 1e-3f);
    Step(0.5f);
    EXPECT_NEAR(dial->level, 0.75f, 1e-3f);
    EXPECT_EQ(dial->notch, 2);
    EXPECT_TRUE(dial->lit);
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingWithTheirArguments) {
    character->AddComponent<Dial>();
    // The events are listed out of time order on purpose of the check below: they must fire by
    // time, not by position in the file. Two of them sit on the loop's seam, at 0 and at the
    // length 1.
    auto* a = AddAnimator(R"({"states": [{"clip": {"name": "Loop", "loop": true, "length": 1, "events": [
        {"time": 0.5, "function": "TickInt", "int": 7},
        {"time": 0, "function": "TickString", "string": "start"},
        {"time": 1, "function": "TickFloat", "float": 2.5}]}}]})");
    EXPECT_EQ(Take(), (V{"string start"})) << "an event at the start fires on the first advance";
    // Time runs from one frame to 1 s plus one frame. It crosses 0.5, then the end at 1, then 0 of
    // the next lap, so the end event comes before the start event although both fall on the same
    // instant.
    Step(1.0f);
    EXPECT_EQ(Take(), (V{"int 7", "float 2.50", "string start"}));
    Time::SetTimeScale(0);
    StepFrames(120);
    EXPECT_TRUE(Take().empty()) << "time does not move, nothing fires";
    Time::SetTimeScale(1);
    // From just past 1 s to just past 2.5 s: the crossings are 1.5, the seam at 2 with its two
    // events, and 2.5, so TickInt fires twice.
    Step(1.5f);
    EXPECT_EQ(Take(), (V{"int 7", "float 2.50", "string start", "int 7"}));

    // The second argument is the starting point in the clip. From 0.75 the events at 0 and 0.5 are
    // already behind, and the next 0.3 s cross only the seam.
    a->Play("Loop", 0.75f);
    StepFrames(1);
    EXPECT_TRUE(Take().empty()) << "starting past an event skips it";
    Step(0.3f);
    EXPECT_EQ(Take(), (V{"float 2.50", "string start"}));
}

TEST_F(AnimatorTest, NonLoopingEventsFireOnceAndNeverAgain) {
    character->AddComponent<Dial>();
    AddAnimator(R"({"states": [{"clip": {"name": "Once", "length": 0.5, "events": [
        {"time": 0.5, "function": "Tick"}]}}]})");
    // Four times the clip's length: a clip that went on counting, or checked its end again on each
    // frame, would record more than one tick.
    Step(2.0f);
    EXPECT_EQ(Take(), (V{"tick"})) << "an event at the very end fires once, when the end is reached";
}

TEST_F(AnimatorTest, EventsThatPlayOrDisableStopTheRestOfTheFrame) {
    character->AddComponent<Dial>();
    const char* text = R"({"states": [
      {"clip": {"name": "Idle", "loop": true, "length": 1}},
      {"clip": {"name": "Busy", "length": 1, "events": [
        {"time": 0.1, "function": "GoIdle"}, {"time": 0.15, "function": "Tick"}]}},
      {"clip": {"name": "Halt", "length": 1, "events": [
        {"time": 0.1, "function": "StopMe"}, {"time": 0.15, "function": "Tick"}]}}]})";
    auto* a = AddAnimator(text);
    // GoIdle at 0.1 s calls Play("Idle") from within the event. Had Busy kept running for the 0.5
    // s, its event at 0.15 would have added "tick" to the list.
    a->Play("Busy");
    Step(0.5f);
    EXPECT_EQ(Take(), (V{"go idle"})) << "the event after the switch belongs to a state no longer playing";
    EXPECT_EQ(a->currentStateName(), "Idle");
    a->Play("Halt");
    Step(0.5f);
    EXPECT_EQ(Take(), (V{"stop"}));
    EXPECT_FALSE(a->enabled());
}

TEST_F(AnimatorTest, TriggersMoveBetweenStates) {
    auto* a = AddAnimator();
    a->SetTrigger("Wave");
    EXPECT_EQ(a->currentStateName(), "Idle") << "a trigger acts on the next advance";
    StepFrames(1);
    EXPECT_EQ(a->currentStateName(), "Wave");
    EXPECT_FALSE(a->IsTriggerSet("Wave")) << "the transition used the trigger";

    a->SetTrigger("Wave");  // no Wave transition from Wave: it waits
    // Wave has no transition that uses this trigger, so it stays set. When Wave runs out, Idle is
    // entered and the waiting trigger sends the animator back to Wave, with one more frame allowed
    // for it.
    StepFrames(5);
    EXPECT_EQ(a->currentStateName(), "Wave");
    Step(0.5f);  // Wave ends -> Idle, where the waiting trigger applies
    StepFrames(1);
    EXPECT_EQ(a->currentStateName(), "Wave");

    a->SetTrigger("Sit");  // from any state
    StepFrames(1);
    EXPECT_EQ(a->currentStateName(), "Sit");

    a->Play("Idle");
    a->SetTrigger("Wave");
    a->ResetTrigger("Wave");
    StepFrames(2);
    EXPECT_EQ(a->currentStateName(), "Idle");

    LogCapture log;
    // No transition of the controller uses "Jump", so the trigger is reported and not stored.
    // Storing it would leave a trigger set that nothing could ever use up.
    a->SetTrigger("Jump");
    EXPECT_TRUE(log.Contains("\"Jump\"")) << "an unknown trigger is named in a warning";
    EXPECT_FALSE(a->IsTriggerSet("Jump"));
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateWarnsAndChangesNothing) {
    auto* a = AddAnimator();
    Step(0.2f);
    float before = a->normalizedTime();
    // Capture starts after the animator is running, so the count of one warning covers the call to
    // Play alone. No frame is stepped afterwards, which is why the normalized time must match
    // exactly.
    LogCapture log;
    a->Play("Dance");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("\"Dance\"") && log.Contains("test/character.json")) << log.lines[0].text;
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a->normalizedTime(), before);

    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->Play("Idle");
    EXPECT_TRUE(log.Contains("no controller"));
    EXPECT_EQ(bare->currentStateName(), "");
}

TEST_F(AnimatorTest, DisableAndEnableRestartTheDefaultState) {
    auto* a = AddAnimator();
    a->Play("Sit");
    StepFrames(2);
    ASSERT_EQ(a->currentStateName(), "Sit");
    a->SetEnabled(false);
    StepFrames(3);
    EXPECT_EQ(a->currentStateName(), "Sit") << "a disabled animator stays where it was";
    a->SetEnabled(true);
    // No frame runs between enabling and this check: the default state is started by the enable
    // itself, not by the next update.
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);

    a->Play("Sit");
    character->SetActive(false);
    character->SetActive(true);
    EXPECT_EQ(a->currentStateName(), "Idle") << "the same when the object is switched off and on";

    // The order decides the outcome. Sit played before switching off is replaced by the default
    // state on enabling, while Sit played during the off period is a request that the enable must
    // honour.
    character->SetActive(false);
    a->Play("Sit");
    character->SetActive(true);
    EXPECT_EQ(a->currentStateName(), "Sit") << "a Play made while disabled is kept";
}

TEST_F(AnimatorTest, APoseReplayedInAnEnableStepSurvivesWhicheverComponentComesFirst) {
    LogCapture log;  // Kid has no Body: the clips' warnings are not what this is about
    for (bool keeperFirst : {true, false}) {
        SCOPED_TRACE(keeperFirst ? "keeper before the animator" : "keeper after the animator");
        GameObject* go = GameObject::Create("Kid");
        if (keeperFirst) go->AddComponent<PoseKeeper>();
        auto* a = go->AddComponent<Animator>();
        a->controller = Controller(kCharacter);
        if (!keeperFirst) go->AddComponent<PoseKeeper>();
        // Switching the whole object off and on enables both components in one step. The keeper's
        // Play and the animator's restart of Idle then compete, and Sit has to win in either order
        // of adding them.
        go->SetActive(false);
        go->SetActive(true);
        StepFrames(1);
        EXPECT_EQ(a->currentStateName(), "Sit");
    }
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesAndAPlayStillShowsItsFirstFrame) {
    auto* a = AddAnimator();
    Step(0.2f);
    float x = arm->localPosition().x;
    float t = a->normalizedTime();
    Time::SetTimeScale(0);
    StepFrames(30);
    EXPECT_FLOAT_EQ(arm->localPosition().x, x);
    EXPECT_FLOAT_EQ(a->normalizedTime(), t);
    // With the time scale at 0 nothing advances, yet the new state's values must still be written.
    // Sit has a single key at time 0 that puts Body at y = -1, and its normalized time stays 0.
    a->Play("Sit");
    StepFrames(1);
    EXPECT_FLOAT_EQ(body->localPosition().y, -1.0f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, StateLengthNamesAndClips) {
    LogCapture log;
    auto ctrl = Controller(R"({"states": [
      {"clip": {"name": "Walk", "length": 2, "loop": true}, "speed": 2},
      {"name": "Run", "clip": {"name": "Walk2", "length": 1}, "loop": true},
      {"name": "Stroll", "clip": "test/character.json#Walk"}]})");
    // "Stroll" names an inline clip of a file that is not loaded: reported, left out.
    ASSERT_EQ(ctrl->states().size(), 2u);
    EXPECT_EQ(ctrl->states()[0].name, "Walk") << "a state is named after its clip unless named";
    EXPECT_EQ(ctrl->states()[1].name, "Run");
    EXPECT_TRUE(ctrl->states()[1].loop) << "the state overrides the clip's loop flag";
    ASSERT_EQ(ctrl->clips().size(), 2u);
    EXPECT_EQ(ctrl->clips()[1]->name, "Walk2");

    auto* a = character->AddComponent<Animator>();
    a->controller = ctrl;
    a->speed = 0.5f;
    StepFrames(1);
    // Length is clip length divided by both speeds: 2 / (2 * 0.5) = 2 s. After 3 s and one frame
    // the normalized time is about 1.51, not wrapped back to 0.51.
    EXPECT_FLOAT_EQ(a->currentStateLength(), 2.0f) << "2 s clip, state speed 2, animator speed 0.5";
    Step(3.0f);
    EXPECT_NEAR(a->normalizedTime(), 1.5f, 0.02f) << "a looping state's normalized time keeps counting";
}

TEST_F(AnimatorTest, BadContentIsReportedWithFileAndPointer) {
    struct Case {
        const char* name;
        const char* json;
        const char* expected;  // in the error
    };
    // The expected texts are parts of the message. Most hold a JSON pointer to the faulty spot,
    // with array positions counted from 0, so "/keys/1" is the second key and "/keys/0/1" the
    // value inside the first key's pair.
    const Case cases[] = {
        {"no clip", R"({"states": [{"name": "A"}]})", "test/bad.json: /states/0/clip:"},
        {"unknown property", R"({"states": [{"clip": {"name": "A", "curves": [{"property": "wobble", "keys": [[0, 1]]}]}}]})",
         "/states/0/clip/curves/0/property: unknown property \"wobble\""},
        {"unknown type", R"({"states": [{"clip": {"name": "A", "curves": [{"property": "Nope.x", "keys": [[0, 1]]}]}}]})",
         "/states/0/clip/curves/0/property: unknown component type \"Nope\""},
        {"string field", R"({"states": [{"clip": {"name": "A", "curves": [{"property": "Dial.label", "keys": [[0, 1]]}]}}]})",
         "/states/0/clip/curves/0/property: Dial.label is a string field"},
        {"negative time", R"({"states": [{"clip": {"name": "A", "curves": [{"property": "localScale.x", "keys": [[0, 1], [-1, 2]]}]}}]})",
         "/states/0/clip/curves/0/keys/1: the key's time"},
        {"wrong value", R"({"states": [{"clip": {"name": "A", "curves": [{"property": "localScale.x", "keys": [[0, true]]}]}}]})",
         "/states/0/clip/curves/0/keys/0/1: expected a finite number"},
        {"bad colour", R"({"states": [{"clip": {"name": "A", "curves": [{"property": "Dial.tint", "keys": [{"time": 0, "value": "#zz"}]}]}}]})",
         "/states/0/clip/curves/0/keys/0/value: bad colour"},
        {"event without function", R"({"states": [{"clip": {"name": "A", "events": [{"time": 0}]}}]})",
         "/states/0/clip/events/0/function:"},
        {"two arguments", R"({"states": [{"clip": {"name": "A", "events": [{"time": 0, "function": "F", "int": 1, "string": "s"}]}}]})",
         "/states/0/clip/events/0: an event takes one argument"},
        {"unknown target", R"({"states": [{"clip": {"name": "A"}}], "transitions": [{"from": "A", "to": "B", "trigger": "t"}]})",
         "/transitions/0/to: no state named \"B\""},
        {"duplicate state", R"({"states": [{"clip": {"name": "A"}}, {"clip": {"name": "A"}}]})",
         "/states/1: a second state named \"A\""},
        {"not an object", R"([1, 2])", "test/bad.json: /: expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message from an earlier case cannot satisfy a later
        // one.
        LogCapture log;
        auto ctrl = Controller(c.json, "test/bad.json");
        ASSERT_TRUE(ctrl) << "bad content still gives a controller";
        EXPECT_TRUE(log.Contains(c.expected)) << (log.lines.empty() ? "no error" : log.lines[0].text);
        EXPECT_GE(log.Count(LogLevel::Error), 1u);
    }
}

TEST_F(AnimatorTest, MissingTargetsWarnOnceAndTheRestStillPlays) {
    const char* text = R"({"states": [{"clip": {"name": "A", "length": 1, "loop": true, "curves": [
        {"path": "Tail", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]},
        {"path": "Body", "property": "Dial.level", "keys": [[0, 0], [1, 1]]},
        {"path": "Body/LeftArm", "property": "localPosition.y", "keys": [[0, 0], [1, 1]]}]}}]})";
    LogCapture log;
    auto ctrl = Controller(text);
    auto* a = character->AddComponent<Animator>();
    a->controller = ctrl;
    // The first pass reports the missing Tail object and the missing Dial on Body. Play then
    // starts the same state again, and the warning count must still be two.
    Step(0.5f);
    a->Play("A");
    Step(0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "one warning per missing object or component, not per play";
    EXPECT_TRUE(log.Contains("\"Tail\"") && log.Contains("no Dial"));
    EXPECT_GT(arm->localPosition().y, 0.4f);
}

TEST_F(AnimatorTest, AssetsLoadOnceFromFilesAndSceneFieldsNameThem) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path root = fs::temp_directory_path() / ("playhouse_anim_" + std::to_string(::getpid()));
    fs::create_directories(root / "animations");
    std::ofstream(root / "animations/wave.json") << R"({"length": 0.5, "curves": [
        {"path": "Body", "property": "localPosition.x", "keys": [[0, 0], [0.5, 1]]}]})";
    std::ofstream(root / "animations/kid.json") << R"({"states": [
        {"clip": {"name": "Idle", "loop": true, "length": 1}}, {"clip": "animations/wave.json"}]})";
    std::ofstream(root / "animations/broken.json") << R"({"states": [)";
    fs::path oldRoot = AssetPaths::Root();
    AssetPaths::SetRoot(root);
    // Emptied after the root changes, so that the loads below read the files just written rather
    // than assets cached under the same relative path.
    AnimatorController::ClearCache();
    AnimationClip::ClearCache();

    auto kid = AnimatorController::Load("animations/kid.json");
    ASSERT_TRUE(kid);
    EXPECT_EQ(AnimatorController::Load("animations/kid.json"), kid) << "loaded once";
    ASSERT_EQ(kid->states().size(), 2u);
    EXPECT_EQ(kid->states()[1].name, "wave") << "a clip file without a name is named after the file";
    EXPECT_EQ(kid->states()[1].clip, AnimationClip::Load("animations/wave.json"));

    // Collects load errors in a list instead of resolving anything: the values loaded here are
    // asset paths, so no object lookup is needed.
    struct NullContext : FieldLoadContext {
        GameObject* ResolveObject(const std::string&) override { return nullptr; }
        void Error(const std::string& p, const std::string& m) override { errors.push_back(p + ": " + m); }
        std::vector<std::string> errors;
    } ctx;
    AnimationClipPtr clip;
    // The part before '#' names the controller file and the part after it a clip inside. The
    // result must be the same shared clip the controller holds, and DumpValue must write the same
    // text back.
    FieldTraits<AnimationClipPtr>::Load(clip, "animations/kid.json#Idle", ctx);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, kid->clips()[0]) << "a clip inside a controller file, by name";
    EXPECT_EQ(DumpValue(clip), "animations/kid.json#Idle");

    auto* a = character->AddComponent<Animator>();
    // Goes through the reflected field, by name and from a JSON value, so the field's registration
    // is tested along with the loader.
    Animator::StaticType().FindField("controller")->load(*a, "animations/kid.json", ctx);
    EXPECT_EQ(a->controller, kid);
    EXPECT_TRUE(ctx.errors.empty());
    a->Play("wave");
    Step(0.5f);
    EXPECT_NEAR(body->localPosition().x, 1.0f, 1e-4f);

    {
        LogCapture log;
        EXPECT_FALSE(AnimatorController::Load("animations/missing.json"));
        EXPECT_TRUE(log.Contains("animations/missing.json"));
        EXPECT_FALSE(AnimatorController::Load("animations/broken.json"));
        EXPECT_TRUE(log.Contains("broken.json: bad JSON at line"));
        EXPECT_FALSE(AnimatorController::Load("../outside.json"));
        // Here the failure must reach the context as well as the log. The list was checked to be
        // empty above, so exactly one entry comes from this load.
        FieldTraits<AnimatorControllerPtr>::Load(a->controller, "animations/missing.json", ctx);
        ASSERT_EQ(ctx.errors.size(), 1u);
        EXPECT_NE(ctx.errors[0].find("animations/missing.json"), std::string::npos);
    }

    // Clips and controllers from the temporary directory must not stay cached once the old root is
    // back, or a later load of the same relative path would get them.
    AnimatorController::ClearCache();
    AnimationClip::ClearCache();
    AssetPaths::SetRoot(oldRoot);
    fs::remove_all(root);
}

}  // namespace

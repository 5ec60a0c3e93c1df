// Tweens: end values of every kind, rotations, loops, delay, speed, callbacks,
// time scale, killing, and targets destroyed mid-flight.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/base/Log.h"
#include "platform/scene/Time.h"
#include "platform/anim/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A component with a colour of its own, like a sprite renderer.
class Tinted : public Component {
    ENGINE_COMPONENT(Tinted)
public:
    template <class T>
    static void Describe(TypeBuilder<T>&) {}
    // Read and written through the getter and setter lambdas of the Color and Float tweens, which
    // capture the component by pointer.
    engine::Color color = engine::Color::white();
};
ENGINE_DEFINE_COMPONENT(Tinted)

// Runs `make` from inside a frame: in its Update on the frame it is armed for,
// or from a sequence after a wait, as the drag controller's release does.
class Maker : public Component {
    ENGINE_COMPONENT(Maker)
public:
    template <class T>
    static void Describe(TypeBuilder<T>&) {}
    // Must be set before the wait in AfterWait ends, because that path calls it without the check
    // Update makes.
    std::function<void()> make;
    bool inUpdate = false;
    void Update() override {
        if (!inUpdate || !make) return;
        make();
        // Cleared after the call so that Update fires once; left in place, it would make another
        // tween in each later frame.
        make = nullptr;
    }
    // The coroutine resumes in the sequences phase of a later frame, which gives the test a second
    // place inside a frame to create a tween from.
    Sequence AfterWait(float seconds) {
        co_await Wait(seconds);
        make();
    }
};
ENGINE_DEFINE_COMPONENT(Maker)

void ExpectVec(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    // Compares each component with a tolerance. It serves values that pass through a rotation or a
    // parent's transform and so may round; values a tween writes directly are compared with
    // EXPECT_EQ.
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

class TweenTest : public EngineFixture {
protected:
    // Creates a root object, so its local and world positions are the same. Tests rely on this
    // when they run LocalMoveX and then read position().
    GameObject* Make(const char* name, Vector3 at = {}) {
        GameObject* go = GameObject::Create(name);
        go->SetPosition(at);
        return go;
    }
    std::vector<std::string> log;
    // Returns a callback that appends a fixed text to the log. The text is captured by value, so
    // it outlives this call; the log is reached through the fixture, so the order of entries shows
    // the order of callbacks across tweens.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(TweenTest, HelloWorldMoveOverAQuarterSecond) {
    GameObject* item = Make("Item", {1, 2, 0});
    bool placed = false;
    TweenRef move = Tween::Move(item, {4, -2, 0}, 0.25f).OnComplete([&] { placed = true; });

    StepFrames(1);  // a tween made between frames takes its first step in the next frame
    // Only a lower bound, since the default ease is not linear and the exact first step is checked
    // in a later test.
    EXPECT_GT(item->position().x, 1.0f);
    EXPECT_TRUE(move.IsActive());
    // 14 frames have now run, or 14/60 = 0.233 s, which is just short of the 0.25 s duration.
    StepFrames(13);
    EXPECT_FALSE(placed);
    StepFrames(1);  // 15 frames of 1/60 s
    EXPECT_TRUE(placed);
    EXPECT_EQ(item->position(), Vector3(4, -2, 0));  // exactly, not nearly
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, EveryKindLandsExactlyOnItsEndValue) {
    struct Case {
        const char* name;
        // Starts the tween under test on a fresh target; check then compares the end state. Each
        // lambda takes both the object and its Tinted component and uses the one it needs.
        std::function<TweenRef(GameObject*, Tinted*)> start;
        std::function<void(GameObject*, Tinted*)> check;
    };
    // All cases last 0.5 s, because the loop below looks once at half time and once at the end.
    // The one-axis cases also name the two untouched coordinates, so a tween that writes a whole
    // vector with wrong values fails.
    const Case cases[] = {
        {"Move", [](GameObject* g, Tinted*) { return Tween::Move(g, {3, 4, 5}, 0.5f); },
         [](GameObject* g, Tinted*) { EXPECT_EQ(g->position(), Vector3(3, 4, 5)); }},
        {"MoveX keeps y and z", [](GameObject* g, Tinted*) { return Tween::MoveX(g, 7, 0.5f); },
         [](GameObject* g, Tinted*) { EXPECT_EQ(g->position(), Vector3(7, 2, 0)); }},
        {"MoveY keeps x and z", [](GameObject* g, Tinted*) { return Tween::MoveY(g, -5.14f, 0.5f); },
         [](GameObject* g, Tinted*) { EXPECT_EQ(g->position(), Vector3(1, -5.14f, 0)); }},
        {"MoveZ keeps x and y", [](GameObject* g, Tinted*) { return Tween::MoveZ(g, 3, 0.5f); },
         [](GameObject* g, Tinted*) { EXPECT_EQ(g->position(), Vector3(1, 2, 3)); }},
        {"LocalMove", [](GameObject* g, Tinted*) { return Tween::LocalMove(g, {0, 0, 0}, 0.5f); },
         [](GameObject* g, Tinted*) {
             EXPECT_EQ(g->localPosition(), Vector3(0, 0, 0));
             // The local position is written directly and must be exact; the world position is
             // worked out through the parent, so it gets a tolerance.
             ExpectVec(g->position(), {10, 0, 0});  // the parent's place
         }},
        {"LocalMoveX", [](GameObject* g, Tinted*) { return Tween::LocalMoveX(g, -58.3f, 0.5f); },
         [](GameObject* g, Tinted*) { EXPECT_EQ(g->localPosition(), Vector3(-58.3f, 2, 0)); }},
        {"LocalMoveY", [](GameObject* g, Tinted*) { return Tween::LocalMoveY(g, 1.5f, 0.5f); },
         [](GameObject* g, Tinted*) { EXPECT_EQ(g->localPosition(), Vector3(-9, 1.5f, 0)); }},
        {"LocalMoveZ", [](GameObject* g, Tinted*) { return Tween::LocalMoveZ(g, 2, 0.5f); },
         [](GameObject* g, Tinted*) { EXPECT_EQ(g->localPosition(), Vector3(-9, 2, 2)); }},
        {"Rotate", [](GameObject* g, Tinted*) { return Tween::Rotate(g, {0, 0, 90}, 0.5f); },
         [](GameObject* g, Tinted*) { ExpectVec(g->eulerAngles(), {0, 0, 90}, 1e-3f); }},
        {"LocalRotate about y", [](GameObject* g, Tinted*) { return Tween::LocalRotate(g, {0, 120, 0}, 0.5f); },
         [](GameObject* g, Tinted*) { ExpectVec(g->localEulerAngles(), {0, 120, 0}, 1e-3f); }},
        {"Scale uniform", [](GameObject* g, Tinted*) { return Tween::Scale(g, 0.7f, 0.5f); },
         [](GameObject* g, Tinted*) { EXPECT_EQ(g->localScale(), Vector3(0.7f, 0.7f, 0.7f)); }},
        {"Scale to a vector", [](GameObject* g, Tinted*) { return Tween::Scale(g, Vector3(0.6f, 0.6f, 1), 0.5f); },
         [](GameObject* g, Tinted*) { EXPECT_EQ(g->localScale(), Vector3(0.6f, 0.6f, 1)); }},
        {"Color", [](GameObject*, Tinted* t) {
             // The generic tweens know nothing about the property: the first lambda supplies the
             // start value and the second stores each step. The first argument is the target whose
             // lifetime the tween follows, here a component and not an object.
             return Tween::Color(t, [t] { return t->color; }, [t](engine::Color c) { t->color = c; },
                                 engine::Color(1, 0, 0, 1), 0.5f);
         },
         [](GameObject*, Tinted* t) { EXPECT_EQ(t->color, engine::Color(1, 0, 0, 1)); }},
        {"Float", [](GameObject*, Tinted* t) {
             return Tween::Float(t, [t] { return t->color.a; }, [t](float a) { t->color.a = a; }, 0.0f, 0.5f);
         },
         [](GameObject*, Tinted* t) { EXPECT_EQ(t->color.a, 0.0f); }},
        {"Vector", [](GameObject* g, Tinted*) {
             return Tween::Vector(g, [g] { return g->localScale(); }, [g](Vector3 s) { g->SetLocalScale(s); },
                                  Vector3(2, 3, 4), 0.5f);
         },
         [](GameObject* g, Tinted*) { EXPECT_EQ(g->localScale(), Vector3(2, 3, 4)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = Make("Parent", {10, 0, 0});
        GameObject* g = GameObject::Create("Target", parent);
        // Under a parent at x = 10, the world position (1, 2, 0) is the local position (-9, 2, 0).
        // This is where the -9 and the 2 in the expected values of the local cases come from.
        g->SetPosition({1, 2, 0});
        auto* tint = g->AddComponent<Tinted>();
        int completed = 0;
        // With OutBack the value runs past the end and returns, so an exact match at the end shows
        // that the last step writes the end value itself.
        c.start(g, tint).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });  // overshoots, still lands
        Step(0.25f);
        EXPECT_EQ(completed, 0);
        Step(0.25f);
        EXPECT_EQ(completed, 1);
        c.check(g, tint);
        // Takes the target along with its parent, so the next case starts with new objects.
        GameObject::DestroyImmediate(parent);
    }
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsInTheNextFrame) {
    // A drop starts its move from inside a frame (the release wait ends in the
    // sequences phase). The move must not spend that frame's time: the item has not
    // moved at the end of the frame it was made in, and a 0.25 s move takes 15
    // frames after it, not 14.
    struct Case {
        const char* name;
        std::function<void(Maker*, std::function<void()>)> arm;  // makes the tween during a later frame
    };
    const Case cases[] = {
        {"made by an Update",
         [](Maker* m, std::function<void()> make) {
             m->make = std::move(make);
             m->inUpdate = true;
         }},
        {"made by a sequence after its wait, like the release",
         [](Maker* m, std::function<void()> make) {
             m->make = std::move(make);
             m->StartSequence(m->AfterWait(0.05f));
         }},
        {"made by another tween's completion",
         [](Maker* m, std::function<void()> make) { Tween::Delay(0.05f, m).OnComplete(std::move(make)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* item = Make("Item", {0, 0, 0});
        auto* maker = item->AddComponent<Maker>();
        // Zero means that the callback has not run yet; the loop below steps frames until it holds
        // the number of the frame that made the tween.
        uint64_t madeIn = 0;
        bool placed = false;
        // The lambda captures locals of this loop pass by reference, so the tween has to finish
        // before the pass ends. The 15 frames stepped below see to that.
        c.arm(maker, [&] {
            madeIn = Time::frameCount();
            Tween::Move(item, {1, 0, 0}, 0.25f).OnComplete([&] { placed = true; });
        });
        while (madeIn == 0) StepFrames(1);
        EXPECT_EQ(item->position().x, 0.0f) << "moved in the frame it was made in";
        StepFrames(1);
        // The default ease at 1/15 of the way gives 1 - (14/15)^2 = 0.129, so a tween that had
        // also used up its creation frame would stand at about 0.249 here.
        EXPECT_NEAR(item->position().x, Easing::Evaluate(Ease::OutQuad, 1.0f / 15), 1e-4f) << "one frame of 15";
        // 1 + 13 = 14 frames after the creation frame; the next one is the 15th and ends the 0.25
        // s.
        StepFrames(13);
        EXPECT_FALSE(placed) << "14 frames after it was made";
        StepFrames(1);
        EXPECT_TRUE(placed);
        EXPECT_EQ(Time::frameCount() - madeIn, 15u);
        EXPECT_EQ(item->position(), Vector3(1, 0, 0));
        GameObject::DestroyImmediate(item);
    }
}

TEST_F(TweenTest, OneAxisMovesRunSideBySide) {
    GameObject* g = Make("Character", {0, 0, 0});
    Tween::MoveX(g, 2, 0.5f);
    Tween::MoveY(g, -3, 0.25f);
    // The y move ends halfway through the x move. For y to stay at -3 afterwards, the x tween may
    // write nothing but x.
    Step(0.5f);
    EXPECT_EQ(g->position(), Vector3(2, -3, 0));
}

// Accumulates the z turn step by step, so a full spin is not mistaken for no turn.
struct SpinMeter {
    GameObject* g;
    // The last angle must be seeded with the start angle, or the first call would count the
    // distance from 0 as part of the turn.
    float last = 0, total = 0;
    void operator()() {
        float z = g->eulerAngles().z;
        // The raw difference jumps by 360 where the angle wraps: from 356 to 2 it is -354, which
        // the loops below turn into +6. This holds as long as one frame turns less than 180
        // degrees.
        float d = z - last;
        while (d > 180) d -= 360;
        while (d < -180) d += 360;
        total += d;
        last = z;
    }
};

TEST_F(TweenTest, RotationShortestWayOrFullTurns) {
    struct Case {
        const char* name;
        float fromZ, toZ;
        RotateMode mode;
        float turned;  // degrees, signed
    };
    // Shortest takes the smaller way round: 350 to 10 is +20, and 10 to 300 is -70 instead of
    // +290. FullTurns takes the plain difference, so 90 to 360 is +270.
    const Case cases[] = {
        {"shortest crosses 0", 350, 10, RotateMode::Shortest, 20},
        {"shortest backwards", 10, 300, RotateMode::Shortest, -70},
        {"shortest to 720 is no turn", 0, 720, RotateMode::Shortest, 0},
        {"full turns spin twice", 0, 720, RotateMode::FullTurns, 720},
        {"full turn the other way", 0, -360, RotateMode::FullTurns, -360},
        {"full turns from where it is", 90, 360, RotateMode::FullTurns, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = Make("Wheel");
        g->SetEulerAngles({0, 0, c.fromZ});
        // Passed on through std::ref, since a copied meter would keep its sum to itself and total
        // here would stay 0. The meter must therefore live until the tween ends, which the full 2
        // s step makes sure of.
        SpinMeter meter{g, g->eulerAngles().z};
        // Linear over 2 s: no frame turns more than 6 degrees, so the meter cannot miss a turn.
        Tween::Rotate(g, {0, 0, c.toZ}, 2, c.mode).SetEase(Ease::Linear).OnUpdate(std::ref(meter));
        Step(2);
        EXPECT_NEAR(meter.total, c.turned, 0.05f);
        // Compared as an angle difference, because an end value of 720 or -360 may read back as 0.
        EXPECT_NEAR(Mathf::DeltaAngle(g->eulerAngles().z, c.toZ), 0, 1e-3f);
        GameObject::DestroyImmediate(g);
    }
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    GameObject* g = Make("Part", {0, 0, 0});
    TweenRef t = Tween::LocalMoveX(g, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_EQ(g->position().x, 0.0f);  // nothing written during the delay
    g->SetPosition({6, 0, 0});         // moved by someone else meanwhile
    // Ends the delay; the start value is taken here, after the object was put at 6.
    Step(0.25f);
    Step(0.5f);
    // 6 + (10 - 6) * 0.5 = 8, whereas a start value read at creation would give 5.
    EXPECT_NEAR(g->position().x, 8, 0.05f);  // halfway from 6, not from 0
    // Elapsed leaves the 0.5 s of delay out.
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-3f);
    Step(0.5f);
    EXPECT_EQ(g->position().x, 10.0f);
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStartValue) {
    GameObject* g = Make("Gate", {1, 1, 0});
    Tween::Move(g, {2, 0, 0}, 0.5f).SetRelative();
    Tween::Rotate(g, {0, 0, 30}, 0.5f).SetRelative();
    // Set after the tween was made but before its first step, so it counts as the start: 40 + 30 =
    // 70. If the start were read at creation, the wheel would land on 30.
    g->SetEulerAngles({0, 0, 40});
    Step(0.5f);
    EXPECT_EQ(g->position(), Vector3(3, 1, 0));
    EXPECT_NEAR(g->eulerAngles().z, 70, 1e-3f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float atHalfLoop2;  // x after 1.5 loops (linear, 0 -> 1 over 1 s)
        float end;
    };
    // After 1.5 loops a yoyo is halfway back and a restart halfway forward, both at 0.5.
    // Incremental adds the range of each finished loop, so it stands at 1 + 0.5. An even number of
    // yoyo loops ends at the start value, an odd number at the end value.
    const Case cases[] = {
        {"restart 3", 3, LoopType::Restart, 0.5f, 1},
        {"yoyo 2 comes back", 2, LoopType::Yoyo, 0.5f, 0},
        {"yoyo 3 ends forward", 3, LoopType::Yoyo, 0.5f, 1},
        {"incremental 3", 3, LoopType::Incremental, 1.5f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = Make("Button");
        int completed = 0;
        TweenRef t = Tween::MoveX(g, 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completed;
        });
        Step(1.5f);
        EXPECT_NEAR(g->position().x, c.atHalfLoop2, 0.02f);
        EXPECT_EQ(t.CompletedLoops(), 1);
        // Runs the rest of the loops, for example 3 - 1.5 = 1.5 s, so that the total is exactly
        // the number of loops in seconds.
        Step(c.loops - 1.5f);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(g->position().x, c.end);
        Step(1);
        EXPECT_EQ(completed, 1);  // once
        GameObject::DestroyImmediate(g);
    }
}

TEST_F(TweenTest, EndlessYoyoPulsesUntilKilled) {
    GameObject* button = Make("NoBtn");
    bool completed = false;
    Tween::Scale(button, 1.1f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        completed = true;
    });
    // Seeded outside the range of the pulse, so the first frame replaces both.
    float lo = 10, hi = 0;
    for (int i = 0; i < 600; ++i) {  // 10 s
        StepFrames(1);
        lo = std::min(lo, button->localScale().x);
        hi = std::max(hi, button->localScale().x);
    }
    EXPECT_NEAR(lo, 1.0f, 0.01f);
    EXPECT_NEAR(hi, 1.1f, 0.01f);
    EXPECT_TRUE(Tween::IsTweening(button));
    // Caught in the middle of the pulse; a kill without completion must neither jump to an end nor
    // let the value drift on.
    float now = button->localScale().x;
    Tween::Kill(button);
    StepFrames(5);
    EXPECT_EQ(button->localScale().x, now);  // stops where it is
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tween::IsTweening(button));
}

TEST_F(TweenTest, EndlessRestartCompletesAtTheForwardEnd) {
    GameObject* wheel = Make("Wheel");
    bool done = false;
    Tween::Rotate(wheel, {0, 0, -360}, 0.5f, RotateMode::FullTurns).SetLoops(-1).OnComplete([&] { done = true; });
    // 0.7 s is 0.2 s into the second loop, so the wheel stands partway through a turn when it is
    // killed.
    Step(0.7f);
    // An endless tween has no last loop to jump to, so completing it means the end of a forward
    // pass, here -360 degrees, which is the same pose as 0.
    Tween::Kill(wheel, true);
    EXPECT_TRUE(done);
    EXPECT_NEAR(Mathf::DeltaAngle(wheel->eulerAngles().z, 0), 0, 1e-3f);
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
    GameObject* emoji = Make("BarEmoji", {1, 0, 0});
    bool arrived = false;
    // With SetSpeedBased the last argument is units per second instead of seconds: from 1 to 4 at
    // speed 2 takes 3 / 2 = 1.5 s.
    Tween::LocalMoveX(emoji, 4, 2).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { arrived = true; });
    Step(1.0f);
    EXPECT_NEAR(emoji->position().x, 3, 0.02f);  // 2 units per second
    Step(0.45f);
    EXPECT_FALSE(arrived);
    Step(0.05f);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(emoji->position().x, 4.0f);

    // Already there: done at its first step.
    arrived = false;
    Tween::LocalMoveX(emoji, 4, 2).SetSpeedBased().OnComplete([&] { arrived = true; });
    // A distance of 0 gives a duration of 0, yet the callback still waits for the next frame and
    // is not called from the setup chain.
    StepFrames(1);
    EXPECT_TRUE(arrived);
}

TEST_F(TweenTest, FinalValueThenUpdateThenCompleteInCreationOrder) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    // The tween on b is made first although the object a is older, which shows that the order of
    // tweens counts and not the order of objects.
    Tween::MoveX(b, 5, 0.25f).OnComplete(Note("b complete"));
    Tween::MoveX(a, 5, 0.25f)
        .OnUpdate([&] {
            // Logged only when the value is already exactly 5 during the update, so the expected
            // log proves the order: final value, update, complete.
            if (a->position().x == 5) log.push_back("a update at end");
        })
        .OnComplete([&] {
            log.push_back(a->position().x == 5 ? "a complete at end" : "a complete early");
        });
    Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"b complete", "a update at end", "a complete at end"}));
}

TEST_F(TweenTest, CallbackMayKillOrStartTweensOnTheSameObject) {
    GameObject* g = Make("Item");
    GameObject* other = Make("Other");
    TweenRef scale = Tween::Scale(g, 3, 1);
    TweenRef otherMove = Tween::MoveY(other, 9, 1);
    TweenRef follow;
    Tween::MoveX(g, 1, 0.25f).OnComplete([&] {
        EXPECT_TRUE(Tween::IsTweening(g));  // the scale still runs; this move is over
        Tween::Kill(g);                     // kills the scale
        otherMove.Kill();                   // a tween later in this frame's list
        // Started after Kill(g), so that kill cannot reach it. It takes its first step in the next
        // frame and is still running when the 0.25 s step ends.
        follow = Tween::MoveY(g, 2, 0.25f).OnComplete(Note("follow done"));
    });
    Step(0.25f);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(otherMove.IsActive());
    EXPECT_TRUE(follow.IsActive());
    // Read after the kill; any later change would mean that the killed move is still being
    // stepped.
    float otherY = other->position().y;
    Step(0.3f);
    EXPECT_EQ(other->position().y, otherY);
    EXPECT_EQ(g->position(), Vector3(1, 2, 0));
    EXPECT_EQ(log, std::vector<std::string>{"follow done"});
}

TEST_F(TweenTest, CallbackMayKillItsOwnTweenAndEverything) {
    GameObject* g = Make("Item");
    int updates = 0;
    // Declared before the tween is made so that the callback can reach its own handle by
    // reference; it is assigned before the first frame runs.
    TweenRef self;
    self = Tween::MoveX(g, 1, 1).OnUpdate([&] {
        ++updates;
        self.Kill();
        Tween::KillAll();
    }).OnComplete(Note("never"));
    Tween::MoveY(g, 1, 1).OnComplete(Note("never either"));
    Step(1.5f);
    // The tweens would have run for 1 s, so one update in 1.5 s means that the kill took effect
    // within the very step that asked for it.
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    GameObject* room = Make("Room");
    GameObject* panel = Make("Panel");
    Tween::MoveX(room, 1, 1).SetEase(Ease::Linear);
    // Makes this tween follow unscaled time, so it goes on while the time scale is 0.
    Tween::MoveX(panel, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Step(0.25f);
    Time::SetTimeScale(0);
    Step(0.5f);
    // The room keeps the 0.25 s from before the freeze; the panel has 0.25 + 0.5 = 0.75 s behind
    // it.
    EXPECT_NEAR(room->position().x, 0.25f, 0.01f);
    EXPECT_NEAR(panel->position().x, 0.75f, 0.01f);
    Time::SetTimeScale(1);
    // Adds the 0.75 s that the room still lacks, so it ends exactly on time with nothing made up
    // for the freeze.
    Step(0.75f);
    EXPECT_EQ(room->position().x, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetIsDroppedSilently) {
    GameObject* later = Make("DestroyedAtEndOfFrame");
    GameObject* now = Make("DestroyedAtOnce");
    auto* tint = Make("Sprite")->AddComponent<Tinted>();
    Tween::Move(later, {1, 1, 0}, 1).OnComplete(Note("later"));
    Tween::Scale(now, 2, 1).OnComplete(Note("now"));
    Tween::Color(tint, [tint] { return tint->color; }, [tint](engine::Color c) { tint->color = c; },
                 engine::Color(1, 0, 0), 1)
        .OnComplete(Note("tint"));
    // A delay can have a target too, and then it is dropped with that target like a tween.
    Tween::Delay(0.5f, now).OnComplete(Note("delay"));
    Step(0.25f);
    EXPECT_EQ(Tween::ActiveCount(), 4);
    GameObject::Destroy(later);
    GameObject::DestroyImmediate(now);
    // Removes just the component; its object lives on, so the tween has to watch the component
    // itself.
    Component::DestroyImmediate(tint);
    // Long enough for all four to have completed, had they survived.
    Step(1.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, TargetDestroyedByTheLastUpdateGetsNoComplete) {
    // OnComplete callbacks usually reach into the target; once OnUpdate has
    // destroyed it, calling them would touch freed memory.
    struct Case { const char* name; bool completeByHand; };
    for (Case tc : std::vector<Case>{{"last step", false}, {"Complete()", true}}) {
        GameObject* go = Make("Burst");
        TweenRef t = Tween::Scale(go, 2, 0.1f)
                         .OnUpdate([go] {
                             // The scale reaches 2 on the last step and not before, as the default
                             // ease does not overshoot, so the object is destroyed between the
                             // final update and the completion.
                             if (go->localScale().x >= 2) GameObject::DestroyImmediate(go);
                         })
                         .OnComplete(Note("complete"));
        // Completing by hand writes the end value and runs OnUpdate within this call, so the
        // target is gone before the call returns.
        if (tc.completeByHand) t.Complete();
        else Step(0.2f);
        EXPECT_TRUE(log.empty()) << tc.name;
        EXPECT_FALSE(t.IsActive()) << tc.name;
        // Keeps an entry from a failed first case out of the second.
        log.clear();
    }
}

TEST_F(TweenTest, KillCompleteJumpsToTheEndOthersStopWhereTheyAre) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    // Three incremental loops of 4 units end at 12, and completing jumps there and not to the end
    // of the current loop.
    Tween::MoveX(a, 4, 1).SetLoops(3, LoopType::Incremental).OnComplete(Note("a"));
    Tween::Scale(a, 2, 1).SetDelay(5).OnComplete(Note("a scale"));  // still waiting: jumps too
    Tween::MoveX(b, 4, 1).OnComplete(Note("b"));
    Step(0.25f);
    float bx = b->position().x;
    Tween::Kill(a, true);
    EXPECT_EQ(a->position().x, 12.0f);
    EXPECT_EQ(a->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a scale"}));
    Tween::Kill(b);
    Step(1);
    EXPECT_EQ(b->position().x, bx);
    // The log still holds the two entries from a; the plain kill of b added none.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, PausePlayAndKillById) {
    GameObject* g = Make("G");
    GameObject* h = Make("H");
    TweenRef t = Tween::MoveX(g, 1, 1).SetEase(Ease::Linear);
    Tween::MoveX(h, 1, 1).SetId(7);
    Step(0.25f);
    Tween::Pause(g);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Time spent paused does not count: the move stands at 0.25 and, after another 0.25 s of play,
    // at 0.5.
    Step(0.5f);
    EXPECT_NEAR(g->position().x, 0.25f, 0.01f);
    t.Play();
    Step(0.25f);
    EXPECT_NEAR(g->position().x, 0.5f, 0.01f);
    // Reaches the tween on h through its id alone; the one on g has no such id and goes on.
    Tween::KillById(7);
    EXPECT_FALSE(Tween::IsTweening(h));
    EXPECT_TRUE(Tween::IsTweening(g));
}

TEST_F(TweenTest, DelayCallsBackAfterItsTime) {
    bool called = false;
    // No target is given, so this delay depends on no object.
    Tween::Delay(0.5f).OnComplete([&] { called = true; });
    Step(0.45f);
    EXPECT_FALSE(called);
    Step(0.05f);
    EXPECT_TRUE(called);
}

TEST_F(TweenTest, HandleOfAnEndedTweenDoesNothing) {
    GameObject* g = Make("G");
    TweenRef old = Tween::MoveX(g, 1, 0.1f);
    Step(0.2f);
    ASSERT_FALSE(old.IsActive());
    TweenRef fresh = Tween::MoveX(g, 5, 0.5f);  // may reuse the old record
    old.Kill();
    // If these calls reached the new tween, it would be killed, repeated or held back for 1 s, and
    // could not be finished at 5 after 0.5 s.
    old.SetLoops(5).SetDelay(1);
    EXPECT_TRUE(fresh.IsActive());
    Step(0.5f);
    EXPECT_EQ(g->position().x, 5.0f);
    EXPECT_FALSE(fresh.IsActive());
    EXPECT_EQ(old.Elapsed(), 0.0f);
}

TEST_F(TweenTest, MissingTargetIsReportedAndIgnored) {
    LogCapture capture;
    // The refused call still returns a handle, and the whole chain of setters must be harmless on
    // it.
    TweenRef t = Tween::Move(nullptr, {1, 1, 0}, 1).SetEase(Ease::Linear).OnComplete([] { FAIL(); });
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(capture.Contains("Tween::Move: no target"));
    // Runs past the 1 s duration to show that the callback, which would fail the test, is not
    // called.
    Step(1.5f);
}

TEST_F(TweenTest, DefaultEaseIsASettingRestoredOnReset) {
    GameObject* g = Make("G");
    Tween::defaultEase = Ease::Linear;
    Tween::MoveX(g, 1, 1);
    // Linear gives 0.5 at half time; OutQuad would give 0.75, so the check tells the two apart.
    Step(0.5f);
    EXPECT_NEAR(g->position().x, 0.5f, 0.01f);
    // A long tween that is still running, so the reset has something to remove.
    Tween::Scale(g, 3, 10);
    Engine::Reset();
    EXPECT_EQ(Tween::defaultEase, Ease::OutQuad);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace

// How objects and components live: creation, enable, first frame, frame, destroy.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Points at the running fixture's events vector and does not own it. SetUp assigns it and TearDown
// clears it; while it is null, Say drops the event instead of writing to a vector that is gone.
std::vector<std::string>* g_events = nullptr;

// Turns each lifecycle callback into one string, so a test can compare the exact order of calls
// with a literal list. Two recorders in one test are told apart by label alone.
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    std::string label = "r";
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> targets;
    int count = 3;
    template <class T>
    static void Describe(TypeBuilder<T>& b) {
        // The strings are the names the members are known by at run time: Invoke("Ping") finds its
        // method by one of them. The template copy test expects count, target and targets to carry
        // over to a copy.
        b.Field("label", &T::label).Field("target", &T::target).Field("targets", &T::targets).Field("count", &T::count);
        b.Method("Ping", &T::Ping);
    }
    // The label is read at the moment of the call. A test that sets it after AddComponent on an
    // active object therefore gets "r:Awake" and "r:OnEnable" first, and the new label only from
    // then on.
    void Say(const std::string& what) {
        if (g_events) g_events->push_back(label + ":" + what);
    }
    void Ping() { Say("Ping"); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void OnDisable() override { Say("OnDisable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void OnDestroy() override { Say("OnDestroy"); }
};
ENGINE_DEFINE_COMPONENT(Recorder)

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_events = &events;
    }
    // The base teardown runs while g_events still points at a living vector, so callbacks fired by
    // it have somewhere to go. The pointer is cleared before the fixture and its events are
    // destroyed.
    void TearDown() override {
        EngineFixture::TearDown();
        g_events = nullptr;
    }
    std::vector<std::string> events;
    // Hands over the log and leaves it empty, so each expectation covers only what happened since
    // the previous Take. Calling it without using the result discards setup noise.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, HelloWorld) {
    GameObject* go = GameObject::Create("Hero");
    auto* r = go->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame. Start is held back until the
    // first frame, where it comes just before the first Update.
    EXPECT_EQ(Take(), (V{"r:Awake", "r:OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (V{"r:Start", "r:Update"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (V{"r:Update"}));
    r->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(Take(), (V{"r:OnDisable"}));
    GameObject::Destroy(go);
    EXPECT_TRUE(Take().empty()) << "Destroy waits for the end of the frame";
    StepFrames(1);
    // There is no second OnDisable here, because the component was already disabled before its
    // object was destroyed.
    EXPECT_EQ(Take(), (V{"r:OnDestroy"}));
}

TEST_F(LifecycleTest, ActivationTable) {
    struct Case {
        const char* name;
        std::function<void(GameObject* parent, GameObject* child, Recorder* rc)> act;
        V expected;
    };
    // Each expected list holds only the events caused by act. In the second case switching C off
    // logs the single OnDisable; P going off and on then changes nothing for C, which is still
    // inactive itself.
    std::vector<Case> cases = {
        {"deactivate parent disables child", [](GameObject* p, GameObject*, Recorder*) { p->SetActive(false); }, {"c:OnDisable"}},
        {"inactive child stays quiet", [](GameObject* p, GameObject* c, Recorder*) { c->SetActive(false); p->SetActive(false); p->SetActive(true); }, {"c:OnDisable"}},
        {"re-activation enables again, no second Awake", [](GameObject* p, GameObject*, Recorder*) { p->SetActive(false); p->SetActive(true); }, {"c:OnDisable", "c:OnEnable"}},
        {"disabled component not enabled by activation", [](GameObject* p, GameObject*, Recorder* rc) { rc->SetEnabled(false); p->SetActive(false); p->SetActive(true); }, {"c:OnDisable"}},
        {"immediate destroy", [](GameObject*, GameObject* c, Recorder*) { GameObject::DestroyImmediate(c); }, {"c:OnDisable", "c:OnDestroy"}},
    };
    for (auto& tc : cases) {
        GameObject* p = GameObject::Create("P");
        GameObject* c = GameObject::Create("C", p);
        auto* rc = c->AddComponent<Recorder>();
        // Set after AddComponent, so the wake-up events are logged under "r"; the Take below
        // throws them away before act runs.
        rc->label = "c";
        Take();
        tc.act(p, c, rc);
        EXPECT_EQ(Take(), tc.expected) << tc.name;
        // Destroying the parent also removes the child where it still exists. In the last case act
        // has already destroyed C, so c and rc must not be used here.
        GameObject::DestroyImmediate(p);
        Take();
    }
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenActivated) {
    GameObject* go = GameObject::Create("Sleeper");
    // The object must be inactive before the component is added; otherwise Awake would already run
    // inside AddComponent.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    StepFrames(2);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    // Checked without stepping a frame: SetActive itself delivers the held-back Awake and the
    // OnEnable, and only Start waits for the next frame.
    EXPECT_EQ(Take(), (V{"r:Awake", "r:OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(Take(), (V{"r:Start", "r:Update"}));
}

TEST_F(LifecycleTest, HandleReadsEmptyAfterDestroy) {
    GameObject* go = GameObject::Create("Gone");
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> hg(go);
    Ref<Recorder> hr(r);
    EXPECT_TRUE(hg);
    EXPECT_EQ(hr.get(), r);
    GameObject::Destroy(go);
    // Destroy takes effect at the end of the frame, so the handles are expected to read empty only
    // after this step.
    StepFrames(1);
    EXPECT_FALSE(hg);
    EXPECT_FALSE(hr);
    // A new object may reuse the slot; the old handle must not see it.
    GameObject* other = GameObject::Create("Other");
    EXPECT_FALSE(hg);
    EXPECT_NE(hg.get(), other);
}

// References that point into the copied tree must be moved to the matching object in the copy,
// while references to anything else keep their target.
TEST_F(LifecycleTest, TemplateCopyRemapsInsideAndKeepsOutside) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* tmpl = GameObject::Create("Template");
    GameObject* inner = GameObject::Create("Inner", tmpl);
    auto* r = tmpl->AddComponent<Recorder>();
    r->target = inner;
    // One reference of each kind: an object outside the template, a child of it, and the
    // template's root. In the copy they must read as Outside itself, the copy's own Inner, and the
    // copy.
    r->targets = {Ref<GameObject>(outside), Ref<GameObject>(inner), Ref<GameObject>(tmpl)};
    r->count = 7;
    GameObject* copy = GameObject::Instantiate(*tmpl);
    auto* rc = copy->GetComponent<Recorder>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->count, 7);
    EXPECT_EQ(rc->target.get(), copy->Find("Inner"));
    ASSERT_EQ(rc->targets.size(), 3u);
    EXPECT_EQ(rc->targets[0].get(), outside);
    EXPECT_EQ(rc->targets[1].get(), copy->Find("Inner"));
    EXPECT_EQ(rc->targets[2].get(), copy);
    // Rules out a copy that shares the template's child; the comparisons with copy->Find("Inner")
    // above could not tell that apart.
    EXPECT_NE(copy->Find("Inner"), inner);
}

TEST_F(LifecycleTest, ReparentKeepsWorldTransform) {
    GameObject* a = GameObject::Create("A");
    a->SetPosition({2, 3, 0});
    a->SetLocalScale({2, 2, 1});
    a->SetLocalEulerAngles({0, 0, 90});
    GameObject* b = GameObject::Create("B");
    b->SetPosition({5, 1, 0});
    // SetParent keeps the world transform by default, so the local values must change. The offset
    // from A is (3, -2); turned back by 90 degrees it is (-2, -3), and divided by the scale of 2
    // it is (-1, -1.5). The local scale becomes 0.5 and the local turn -90.
    b->SetParent(a);
    EXPECT_NEAR(b->position().x, 5, 1e-4);
    EXPECT_NEAR(b->position().y, 1, 1e-4);
    EXPECT_NEAR(b->lossyScale().x, 1, 1e-4);
    EXPECT_NEAR(b->eulerAngles().z, 0, 1e-3);
    // With false the local values stay and the world place changes: the local (-1, -1.5) worked
    // out above is now read without a parent, so x is about -1 instead of 5.
    b->SetParent(nullptr, false);
    EXPECT_NE(b->position().x, 5);
}

TEST_F(LifecycleTest, ReparentKeepsWorldAxesUnderTurnedAndStretchedParents) {
    // A child's world x and y axes (direction and length) must survive SetParent
    // whenever a box without skew can have them.
    struct Case {
        const char* name;
        float fromTurn;
        Vector3 fromScale;
        float childTurn;  // local, under From
        Vector3 childScale;
        float toTurn;
        Vector3 toScale;
        // When true the child goes to the top level. To is still created, but its turn and scale
        // then have no effect on the result.
        bool toRoot;
    };
    // In the second case the parent doubles its own x and is turned 90 degrees, so its stretched
    // axis lies along world y. The child needs a local turn of -90 and a local scale of (1, 0.5)
    // to keep its unit axes. Dividing scales axis by axis would give (0.5, 1) and halve the wrong
    // side.
    std::vector<Case> cases = {
        {"uniform parents", 30, {2, 2, 1}, 15, {1, 1, 1}, 90, {3, 3, 1}, false},
        {"stretched parent turned a quarter", 0, {1, 1, 1}, 0, {1, 1, 1}, 90, {2, 1, 1}, false},
        {"stretched parent, child turned a quarter", 0, {1, 1, 1}, 90, {1, 1, 1}, 0, {2, 1, 1}, false},
        {"from a turned stretched parent to another", 90, {2, 1, 1}, 90, {1, 3, 1}, 0, {1, 4, 1}, false},
        {"from a turned stretched parent to the top", 90, {1, 2, 1}, 90, {3, 1, 1}, 0, {1, 1, 1}, true},
        {"mirrored parent to the top", 0, {-1, 1, 1}, 0, {1, 2, 1}, 0, {1, 1, 1}, true},
    };
    for (const Case& tc : cases) {
        GameObject* from = GameObject::Create("From");
        from->SetLocalEulerAngles({0, 0, tc.fromTurn});
        from->SetLocalScale(tc.fromScale);
        GameObject* to = GameObject::Create("To");
        to->SetPosition({4, -1, 0});
        to->SetLocalEulerAngles({0, 0, tc.toTurn});
        to->SetLocalScale(tc.toScale);
        GameObject* child = GameObject::Create("Child", from);
        child->SetLocalPosition({1, 2, 0});
        child->SetLocalEulerAngles({0, 0, tc.childTurn});
        child->SetLocalScale(tc.childScale);
        Matrix4x4 before = child->localToWorldMatrix();
        child->SetParent(tc.toRoot ? nullptr : to);
        Matrix4x4 after = child->localToWorldMatrix();
        // Axes are compared through the matrices and not as angle and scale, because a mirrored
        // box can be written with more than one pair of those. The position is compared separately
        // below.
        for (Vector3 axis : {Vector3{1, 0, 0}, Vector3{0, 1, 0}}) {
            Vector3 b = before.MultiplyVector(axis), a = after.MultiplyVector(axis);
            EXPECT_NEAR(a.x, b.x, 1e-4) << tc.name << " axis " << axis.x << "," << axis.y;
            EXPECT_NEAR(a.y, b.y, 1e-4) << tc.name << " axis " << axis.x << "," << axis.y;
        }
        Vector3 pb = before.MultiplyPoint({}), pa = after.MultiplyPoint({});
        EXPECT_NEAR(pa.x, pb.x, 1e-4) << tc.name;
        EXPECT_NEAR(pa.y, pb.y, 1e-4) << tc.name;
        // The child goes first because it may now be under To or at the top level. At the top
        // level, destroying the two parents would leave it behind for the next case.
        GameObject::DestroyImmediate(child);
        GameObject::DestroyImmediate(from);
        GameObject::DestroyImmediate(to);
    }
}

TEST_F(LifecycleTest, EulerAnglesReadBackInZeroTo360) {
    struct Case { Vector3 in; Vector3 out; };
    // Angles come back wrapped by whole turns: -90 + 360 = 270 and 450 - 360 = 90. The half turn
    // about y could also be written as half turns about x and z, so that case fixes which form is
    // returned.
    for (Case c : std::vector<Case>{{{0, 0, -90}, {0, 0, 270}}, {{0, 0, 450}, {0, 0, 90}}, {{0, 180, 0}, {0, 180, 0}},
                                   {{30, 0, 0}, {30, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}}) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_NEAR(e.x, c.out.x, 1e-3);
        EXPECT_NEAR(e.y, c.out.y, 1e-3);
        EXPECT_NEAR(e.z, c.out.z, 1e-3);
    }
}

// The coroutine keeps a reference to out across its waits, so the vector must outlive the running
// sequence.
Sequence Steps(std::vector<std::string>& out) {
    out.push_back("a");
    co_await Wait(0.5);
    out.push_back("b");
    co_await NextFrame();
    out.push_back("c");
}

Sequence Outer(std::vector<std::string>& out) {
    out.push_back("outer");
    // Outer resumes only once Steps has run to its end, so "outer-end" must follow "c".
    co_await Steps(out);
    out.push_back("outer-end");
}

TEST_F(LifecycleTest, SequenceWaitsAndNests) {
    GameObject* go = GameObject::Create("S");
    auto* r = go->AddComponent<Recorder>();
    std::vector<std::string> out;
    r->StartSequence(Outer(out));
    // StartSequence runs the body at once up to its first wait, and does so through the nested
    // sequence: both "outer" and "a" are there before any frame.
    EXPECT_EQ(out, (V{"outer", "a"}));
    StepFrames(29);  // 0.483 s
    EXPECT_EQ(out.size(), 2u);
    StepFrames(1);  // 0.5 s
    EXPECT_EQ(out, (V{"outer", "a", "b"}));
    StepFrames(1);
    // A single frame ends the NextFrame wait and finishes both levels; returning from the nested
    // sequence costs no extra frame.
    EXPECT_EQ(out, (V{"outer", "a", "b", "c", "outer-end"}));
}

TEST_F(LifecycleTest, SequenceStopsWithItsObject) {
    struct Case { const char* name; std::function<void(GameObject*)> kill; };
    for (Case c : std::vector<Case>{{"deactivated", [](GameObject* g) { g->SetActive(false); }},
                                    {"destroyed", [](GameObject* g) { GameObject::Destroy(g); }},
                                    {"parent deactivated", [](GameObject* g) { g->parent()->SetActive(false); }}}) {
        GameObject* p = GameObject::Create("P");
        // The object sits under a parent so that the third case can make it inactive without
        // touching its own active flag.
        GameObject* go = GameObject::Create("S", p);
        auto* r = go->AddComponent<Recorder>();
        std::vector<std::string> out;
        r->StartSequence(Steps(out));
        c.kill(go);
        // One second is twice the 0.5 s wait in Steps, so a sequence that was still running would
        // have added "b".
        Step(1.0f);
        EXPECT_EQ(out, (V{"a"})) << c.name;
        // Runs while out is still in scope, since the sequence was given a reference to it. In the
        // "destroyed" case go is already gone and only the parent is left.
        GameObject::DestroyImmediate(p);
    }
}

TEST_F(LifecycleTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    GameObject* go = GameObject::Create("T");
    auto* r = go->AddComponent<Recorder>();
    bool scaled = false, real = false;
    // The flag is a parameter and not a capture on purpose. The lambda object is a temporary that
    // dies at the end of this statement, so captures would dangle after the first wait, whereas
    // parameters live in the coroutine's own frame.
    r->StartSequence([](bool& flag) -> Sequence { co_await Wait(0.2); flag = true; }(scaled));
    r->StartSequence([](bool& flag) -> Sequence { co_await WaitReal(0.2); flag = true; }(real));
    Time::SetTimeScale(0);
    Step(1.0f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    // The scaled wait still needs its full 0.2 s, because the second spent at scale 0 did not
    // count; 0.25 s is enough to end it.
    Step(0.25f);
    EXPECT_TRUE(scaled);
}

TEST_F(LifecycleTest, DelayedCallByNameAndCancel) {
    GameObject* go = GameObject::Create("I");
    auto* r = go->AddComponent<Recorder>();
    StepFrames(1);
    Take();
    r->Invoke("Ping", 0.3f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    Step(0.2f);
    // Searches for the one entry instead of comparing the whole log, because the Update calls of
    // the stepped frames are in it as well.
    EXPECT_TRUE(std::find(events.begin(), events.end(), "r:Ping") == events.end());
    // Brings the total to 0.35 s, past the delay of 0.3 s; after the first 0.2 s the call was not
    // yet due.
    Step(0.15f);
    EXPECT_TRUE(std::find(events.begin(), events.end(), "r:Ping") != events.end());
    // Removes the first "r:Ping", so the final check can only find one that came from the
    // cancelled call.
    Take();
    r->Invoke("Ping", 0.3f);
    r->CancelInvoke("Ping");
    Step(0.5f);
    EXPECT_TRUE(std::find(events.begin(), events.end(), "r:Ping") == events.end());
}


// A component whose hooks the test sets; the Awake hook is shared because Awake
// runs inside AddComponent / Instantiate, before a test could reach the component.
std::function<void(Component&)> g_onAwake;
class Hooked : public Component {
    ENGINE_COMPONENT(Hooked)
public:
    // Unset hooks are skipped. They belong to one component and are assigned after AddComponent,
    // so on an active object the first OnEnable has already passed by then.
    std::function<void(Component&)> onEnable, onDisable, onDestroy;
    Vector3 positionAtAwake;
    void Awake() override {
        // Recorded before the shared hook runs, because that hook may move or destroy the object.
        // Nothing in Awake touches the component after the hook returns.
        positionAtAwake = gameObject().position();
        if (g_onAwake) g_onAwake(*this);
    }
    void OnEnable() override {
        if (onEnable) onEnable(*this);
    }
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};
ENGINE_DEFINE_COMPONENT(Hooked)

TEST_F(LifecycleTest, HookThatReactivatesDuringDeactivationLeavesEnableAndDisablePaired) {
    struct Case {
        const char* name;
        bool hookOnChild;  // the hook sits on the child and reactivates the parent
    };
    for (Case tc : std::vector<Case>{{"object reactivates itself", false}, {"child reactivates its parent", true}}) {
        GameObject* p = GameObject::Create("P");
        GameObject* c = GameObject::Create("C", p);
        GameObject* holder = tc.hookOnChild ? c : p;
        // The hook is added ahead of the Recorder, so it reactivates the object in the middle of
        // the walk, before b has had its turn to be disabled.
        auto* h = holder->AddComponent<Hooked>();
        auto* rb = holder->AddComponent<Recorder>();
        rb->label = "b";
        bool once = true, sequenceRan = false;
        h->onDisable = [&, p](Component&) {
            // Only the first OnDisable reactivates. Without the flag the DestroyImmediate at the
            // end of the case would switch the object on again while it is being torn down.
            if (std::exchange(once, false)) p->SetActive(true);
        };
        h->onEnable = [&](Component& self) {
            // once is false only after the reactivation, so the sequence starts from the re-enable
            // that happens inside the outer SetActive(false). That outer call must not stop it
            // when it carries on.
            if (!once) self.StartSequence([](bool& flag) -> Sequence { co_await NextFrame(); flag = true; }(sequenceRan));
        };
        Take();
        p->SetActive(false);
        ASSERT_TRUE(holder->activeInHierarchy()) << tc.name;
        V got = Take();
        // Equal counts allow both valid outcomes: b was never touched (0 and 0), or it was
        // disabled and enabled again (1 and 1).
        EXPECT_EQ(std::count(got.begin(), got.end(), "b:OnEnable"), std::count(got.begin(), got.end(), "b:OnDisable"))
            << tc.name << ": the object is active again, so b must end enabled";
        StepFrames(2);
        EXPECT_TRUE(sequenceRan) << tc.name << ": a sequence started by the re-enable must not be stopped";
        // b must still be disabled exactly once when the object really goes.
        Take();
        GameObject::DestroyImmediate(p);
        EXPECT_EQ(Take(), (V{"b:OnDisable", "b:OnDestroy"})) << tc.name;
    }
}

TEST_F(LifecycleTest, CopyKeepingWorldPlaceIsThereForItsAwake) {
    GameObject* from = GameObject::Create("From");
    from->SetPosition({10, 0, 0});
    from->SetLocalEulerAngles({0, 0, 90});
    GameObject* original = GameObject::Create("Original", from);
    // The local (3, 0) turned by the parent's 90 degrees is (0, 3), and adding (10, 0) gives the
    // world place.
    original->SetLocalPosition({3, 0, 0});  // world (10, 3)
    original->AddComponent<Hooked>();
    GameObject* to = GameObject::Create("To");
    to->SetPosition({-5, 2, 0});
    // With true the copy keeps the original's world place even though To is elsewhere. Keeping the
    // local place instead would put it at (-5, 2) + (3, 0) = (-2, 2).
    GameObject* copy = GameObject::Instantiate(*original, to, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->position().x, 10, 1e-4);
    EXPECT_NEAR(copy->position().y, 3, 1e-4);
    // The final position alone would not reveal a copy that was placed too late, so the value seen
    // inside Awake is checked too.
    Vector3 seen = copy->GetComponent<Hooked>()->positionAtAwake;
    EXPECT_NEAR(seen.x, 10, 1e-4) << "Awake saw the copy before it was put in place";
    EXPECT_NEAR(seen.y, 3, 1e-4);
}

TEST_F(LifecycleTest, CopyGivenAPlaceAndTurnIsThereForItsAwake) {
    GameObject* original = GameObject::Create("Original");
    original->SetPosition({1, 2, 0});
    original->AddComponent<Hooked>();
    GameObject* child = GameObject::Create("Sleeve", original);
    child->SetLocalPosition({1, 0, 0});
    struct Case {
        const char* what;
        bool underParent;
    };
    for (Case c : {Case{"a root", false}, Case{"under a turned, moved parent", true}}) {
        SCOPED_TRACE(c.what);
        GameObject* parent = nullptr;
        if (c.underParent) {
            parent = GameObject::Create("Rack");
            parent->SetPosition({-3, 4, 0});
            parent->SetLocalEulerAngles({0, 0, 30});
        }
        // The place and turn are world values even under a parent. Below the Rack, which is turned
        // by 30 degrees, the copy needs a local turn of 60 to end at 90.
        GameObject* copy = GameObject::Instantiate(*original, {7, -1, 2}, Quaternion::Euler(0, 0, 90), parent);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->parent(), parent);
        EXPECT_NEAR(copy->position().x, 7, 1e-4);
        EXPECT_NEAR(copy->position().y, -1, 1e-4);
        EXPECT_NEAR(copy->position().z, 2, 1e-4);
        EXPECT_NEAR(Quaternion::Angle(copy->rotation(), Quaternion::Euler(0, 0, 90)), 0, 0.01f);
        Vector3 seen = copy->GetComponent<Hooked>()->positionAtAwake;
        EXPECT_NEAR(seen.x, 7, 1e-4) << "Awake saw the copy before it was put in place";
        EXPECT_NEAR(seen.y, -1, 1e-4);
        // The child keeps its local place, so it turns with the copy: (1, 0) turned 90 degrees is (0, 1).
        GameObject* sleeve = copy->Find("Sleeve");
        ASSERT_NE(sleeve, nullptr);
        EXPECT_NEAR(sleeve->position().x, 7, 1e-4);
        // The copy's y of -1 plus the turned offset of 1 gives 0.
        EXPECT_NEAR(sleeve->position().y, 0, 1e-4);
        // The original did not move.
        EXPECT_NEAR(original->position().x, 1, 1e-4);
    }
}

TEST_F(LifecycleTest, CopyOfAnInactiveTemplateWakesWhenActivated) {
    GameObject* tmpl = GameObject::Create("Template");
    auto* r = tmpl->AddComponent<Recorder>();
    // The template logs as "t" and the copies as "c", so an event that reached the wrong one would
    // show in the comparison.
    r->label = "t";
    // The template has already been through Awake by now. Its copies must still get an Awake of
    // their own and not take over the state of having been woken.
    tmpl->SetActive(false);
    StepFrames(1);
    Take();
    for (bool placed : {false, true}) {
        SCOPED_TRACE(placed ? "placed copy" : "plain copy");
        GameObject* copy = placed ? GameObject::Instantiate(*tmpl, {3, 0, 0}, Quaternion{})
                                  : GameObject::Instantiate(*tmpl);
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_FALSE(copy->activeInHierarchy());
        // Set while the copy is still asleep, so even its Awake is logged under "c".
        copy->GetComponent<Recorder>()->label = "c";
        StepFrames(1);
        EXPECT_TRUE(Take().empty()) << "an inactive copy hears nothing";
        copy->SetActive(true);
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_EQ(Take(), (V{"c:Awake", "c:OnEnable"}));
        StepFrames(1);
        EXPECT_EQ(Take(), (V{"c:Start", "c:Update"}));
        EXPECT_FALSE(tmpl->activeSelf()) << "the template stays inactive";
        GameObject::DestroyImmediate(copy);
        Take();
    }
}

TEST_F(LifecycleTest, CopyDestroyedByItsOwnAwakeIsReportedAsNone) {
    GameObject* original = GameObject::Create("Original");
    original->SetPosition({1, 2, 0});
    original->AddComponent<Hooked>();
    GameObject* to = GameObject::Create("To");
    // Installed after the original has woken, so it fires only for copies. It relies on the copy
    // already being under its parent when Awake runs.
    g_onAwake = [](Component& c) {
        if (c.owner()->parent()) GameObject::DestroyImmediate(c.owner());  // only the copy, under To
    };
    for (bool keepWorld : {false, true}) {
        GameObject* copy = GameObject::Instantiate(*original, to, keepWorld);
        // The caller must get null and not a pointer to an object that is already destroyed,
        // whether or not Instantiate was asked to keep the world place.
        EXPECT_EQ(copy, nullptr) << "keepWorld " << keepWorld;
        EXPECT_EQ(to->childCount(), 0u);
    }
    // The hook is global and would go on destroying parented objects in later tests. The checks
    // above use EXPECT, which does not leave the test early, so this line is reached.
    g_onAwake = nullptr;
}

TEST_F(LifecycleTest, ResetLeavesNoSceneWhenADestroyHookMakesObjects) {
    for (bool persistent : {false, true}) {
        GameObject* go = GameObject::Create("Spawner");
        auto* h = go->AddComponent<Hooked>();
        // Creates an object in the middle of the teardown. Reset must clear that one as well and
        // must not end with a scene brought back to hold it.
        h->onDestroy = [](Component&) { GameObject::Create("Puff"); };
        // Runs the same check for an object that was marked to survive scene changes; Reset has to
        // remove it too.
        if (persistent) GameObject::DontDestroyOnLoad(go);
        Engine::Reset();
        EXPECT_TRUE(Engine::Scenes().empty()) << "persistent " << persistent;
        EXPECT_EQ(Engine::ActiveScene(), nullptr);
        EXPECT_EQ(GameObject::FindByPath("Puff"), nullptr) << "persistent " << persistent;
    }
}

TEST_F(LifecycleTest, HookThatDestroysItsObjectMidwayStopsTheWalk) {
    struct Case {
        const char* name;
        bool inOnEnable;  // else in OnDisable
        V expected;       // of the Recorder that comes after the hook
    };
    std::vector<Case> cases = {
        {"OnEnable destroys", true, {}},  // never woken: nothing to undo
        {"OnDisable destroys", false, {"b:OnDisable", "b:OnDestroy"}},
    };
    for (const Case& tc : cases) {
        GameObject* go = GameObject::Create("Doomed");
        // For the OnEnable case the object must be asleep while it is set up; otherwise OnEnable
        // would run inside AddComponent, before the hook is assigned.
        if (tc.inOnEnable) go->SetActive(false);
        auto* h = go->AddComponent<Hooked>();
        go->AddComponent<Recorder>()->label = "b";
        // The object is destroyed during SetActive below, so this handle, and not the raw pointer,
        // is what can be asked afterwards.
        Ref<GameObject> alive(go);
        auto destroy = [](Component& self) { GameObject::DestroyImmediate(self.owner()); };
        (tc.inOnEnable ? h->onEnable : h->onDisable) = destroy;
        Take();
        // The flag doubles as the new state: true wakes the object so that OnEnable fires, false
        // switches it off so that OnDisable fires.
        go->SetActive(tc.inOnEnable);
        EXPECT_FALSE(alive) << tc.name;
        // In the first case b comes after the hook and was never woken, so it gets neither
        // OnEnable nor OnDestroy. In the second it is disabled exactly once, although both the
        // deactivation and the destruction would call for it.
        EXPECT_EQ(Take(), tc.expected) << tc.name;
    }
}

}  // namespace

// The frame keeps its list of components to update between frames; whatever
// changes the tree in between (a new order among siblings, a new parent, a new
// component or object, deactivation, disabling, destruction, a new scene), the
// next frame updates exactly the enabled components on active objects, in tree order.
TEST_F(LifecycleTest, UpdatesFollowTheTreeAsItChanges) {
    // Members are initialised in the order they are declared, so the objects exist before Add uses
    // them. The roots are A and B with C under A, which makes the tree order a, c, b.
    struct Room {
        GameObject* a = GameObject::Create("A");
        GameObject* c = GameObject::Create("C", a);
        GameObject* b = GameObject::Create("B");
        Recorder* ra = Add(a, "a");
        Recorder* rc = Add(c, "c");
        Recorder* rb = Add(b, "b");
        static Recorder* Add(GameObject* go, const char* label) {
            auto* r = go->AddComponent<Recorder>();
            r->label = label;
            return r;
        }
    };
    struct Case {
        const char* what;
        std::function<void(Room&)> change;
        V updates;
    };
    // For "C under B" the walk takes root A, then root B, then B's child C, giving a, b, c.
    // Component::Destroy waits for the end of the frame, so b still updates once in that case.
    const std::vector<Case> cases = {
        {"nothing", [](Room&) {}, {"a:Update", "c:Update", "b:Update"}},
        {"B first among the roots", [](Room& r) { r.b->SetSiblingIndex(0); }, {"b:Update", "a:Update", "c:Update"}},
        {"C under B", [](Room& r) { r.c->SetParent(r.b); }, {"a:Update", "b:Update", "c:Update"}},
        {"a component added to C", [](Room& r) { Room::Add(r.c, "d"); },
         {"a:Update", "c:Update", "d:Update", "b:Update"}},
        {"a new object under A", [](Room& r) { Room::Add(GameObject::Create("E", r.a), "e"); },
         {"a:Update", "c:Update", "e:Update", "b:Update"}},
        {"C deactivated", [](Room& r) { r.c->SetActive(false); }, {"a:Update", "b:Update"}},
        {"A deactivated and back", [](Room& r) { r.a->SetActive(false); r.a->SetActive(true); },
         {"a:Update", "c:Update", "b:Update"}},
        {"A's recorder disabled", [](Room& r) { r.ra->SetEnabled(false); }, {"c:Update", "b:Update"}},
        {"C destroyed", [](Room& r) { GameObject::DestroyImmediate(r.c); }, {"a:Update", "b:Update"}},
        {"B's recorder destroyed at the end of the frame",
         [](Room& r) { Component::Destroy(r.rb); }, {"a:Update", "c:Update", "b:Update"}},
        {"a scene added before the others' first frame",
         [](Room&) {
             // AddScene takes ownership and returns a plain pointer for further use. The scene
             // comes after the room's own scene, so f is updated last.
             Scene* later = Engine::AddScene(std::make_unique<Scene>("Later"));
             Room::Add(later->CreateRoot("F"), "f");
             later->GoLive();
         },
         {"a:Update", "c:Update", "b:Update", "f:Update"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Clears the room of the previous case, whose recorders would otherwise add their own
        // updates to the log.
        Engine::UnloadAllScenes();
        Room room;
        // Lets every recorder get past Start and the frame use its list before the change, so a
        // list that is not refreshed would show up as wrong updates.
        StepFrames(2);
        Take();
        k.change(room);
        StepFrames(1);
        V updates;
        // Changes also log events such as OnDisable or Awake; only the Update entries are kept, in
        // their original order.
        for (const std::string& e : Take())
            if (e.ends_with(":Update")) updates.push_back(e);
        EXPECT_EQ(updates, k.updates);
    }
}

/*
 * Runs the frame loop and keeps the engine's state in one static object that Engine, EngineCore,
 * Time and Component's timer calls share. Frame advances the clocks, then goes through fixed
 * steps, pending Starts, Updates, timers, destruction and scene loads, with service hooks between
 * them. Components reach it through candidate lists, rebuilt after HierarchyChanged, and through
 * queues for starts, destruction and timed work. Game code called from these loops may destroy
 * objects or add entries, so the loops hold Refs or ids and check an entry again before using it.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <map>
#include <optional>

#include "platform/scene/Component.h"
#include "platform/scene/EngineCore.h"
#include "platform/base/Log.h"
#include "platform/scene/Time.h"

namespace engine {

// ---------------------------------------------------------------- state

struct SequenceState {
    uint64_t id = 0;
    Ref<Component> owner;
    Sequence::Handle root;
    // The coroutine to resume next. It equals root until a sequence awaits another one; then it
    // moves to the child, and back to the parent when the child ends.
    std::coroutine_handle<> leaf;
    WaitAwaiter::Kind kind = WaitAwaiter::Kind::Frame;
    // Due time on the scaled or the real clock, whichever kind says. Frame waits use wakeFrame
    // instead.
    double wakeAt = 0;
    uint64_t wakeFrame = 0;
    bool done = false;
    // True while the coroutine is executing. Destroying a coroutine that is not suspended is
    // undefined behaviour, so a stop that arrives now just sets stopRequested, and ResumeSequence
    // destroys it once control is back.
    bool running = false;
    bool stopRequested = false;
};

namespace {

// One delayed call. Running or cancelling it sets a mark, and RunTimers erases marked entries
// after its loop, so a callback can cancel calls without shifting the vector being worked on.
struct InvokeEntry {
    uint64_t id;
    Ref<Component> owner;
    std::string name;
    double wakeAt;
    std::function<void()> fn;
    bool cancelled = false;
};

struct HookEntry {
    int id;
    FramePhase phase;
    std::function<void()> fn;
};

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;
    // Scaled time not yet spent on fixed steps. It can dip just below zero, because a step may run
    // up to kTimeEpsilon early.
    double fixedAccumulator = 0;
    bool inFixed = false;
    std::optional<double> calendarOverride;  // Time::OverrideCalendarSeconds
    bool inFrame = false;
};

struct EngineState {
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    std::vector<Ref<Component>> pendingStart;
    std::vector<std::pair<uint32_t, uint32_t>> destroyQueue;  // handle index, generation
    // Held by pointer so that a SequenceState keeps its address when the vector grows; the
    // coroutine promises point at it.
    std::vector<std::unique_ptr<SequenceState>> sequences;
    uint64_t nextSequenceId = 1;
    std::vector<InvokeEntry> invokes;
    uint64_t nextInvokeId = 1;
    std::vector<HookEntry> hooks;
    int nextHookId = 1;
    TimeState time;
    Engine::SceneLoader loader;
    std::vector<Engine::LoadRequest> loadRequests;
    // How many end-of-frame passes the pending load still sits out: 1 for an async request,
    // otherwise 0.
    int asyncFramesLeft = 0;
    std::vector<Ref<Component>> updateList;  // reused every frame
    // Components that want Update / FixedUpdate in live scenes, in tree order,
    // whether enabled and active or not, as of hierarchyVersion.
    std::vector<Ref<Component>> updateCandidates, fixedCandidates;
    // These start below hierarchyVersion, so the first CollectAll of either kind walks the tree.
    uint64_t updateCandidatesVersion = 0, fixedCandidatesVersion = 0;
    uint64_t hierarchyVersion = 1;
};

EngineState& S() {
    static EngineState s;
    return s;
}

// Reset runs these without clearing them, so one registration serves all later resets. A local
// static is built at first use, which lets other files register during static initialisation.
std::vector<std::function<void()>>& StaticResets() {
    static std::vector<std::function<void()>> r;
    return r;
}

// Slack for rounding in summed frame times. An accumulator at 0.019995 still runs a 0.02 step,
// since 0.019995 + 0.00001 passes the limit; without it the step would slip a whole frame.
constexpr double kTimeEpsilon = 1e-5;

// Call this only while the coroutine is suspended. Destroying the root frame also runs the
// destructors of its locals. The entry stays in the list, marked done, until RunTimers or Reset
// erases it.
void DestroySequence(SequenceState& st) {
    if (st.root) {
        st.root.destroy();
        st.root = {};
    }
    st.done = true;
}

// Runs the coroutine to its next wait or its end. A finished root is left suspended with done set,
// so its frame is freed here, as is that of a sequence stopped while it ran.
void ResumeSequence(SequenceState& st) {
    st.running = true;
    st.leaf.resume();
    st.running = false;
    if (st.stopRequested || st.done) DestroySequence(st);
}

// Puts an object's own components before those of its children, which gives the depth-first order
// that updates follow.
void CollectCandidates(GameObject& g, std::vector<Ref<Component>>& out, bool fixed) {
    for (auto& c : g.components())
        if (fixed ? c->WantsFixedUpdate() : c->WantsUpdate()) out.emplace_back(c.get());
    for (auto& ch : g.children()) CollectCandidates(*ch, out, fixed);
}

// The enabled components on active objects of the live scenes (load order, then
// the scene that survives loads) that want the step, in tree order. The walk
// of the tree happens only when its shape changed (EngineCore::HierarchyChanged);
// otherwise the kept candidates are filtered.
void CollectAll(std::vector<Ref<Component>>& out, bool fixed) {
    EngineState& s = S();
    std::vector<Ref<Component>>& candidates = fixed ? s.fixedCandidates : s.updateCandidates;
    uint64_t& version = fixed ? s.fixedCandidatesVersion : s.updateCandidatesVersion;
    if (version != s.hierarchyVersion) {
        candidates.clear();
        for (auto& scene : s.scenes)
            if (scene->live())
                for (auto& r : scene->roots()) CollectCandidates(*r, candidates, fixed);
        if (s.persistent)
            for (auto& r : s.persistent->roots()) CollectCandidates(*r, candidates, fixed);
        version = s.hierarchyVersion;
    }
    out.clear();
    // Enabling and activation do not change the version, so both are tested on each call.
    // Components destroyed since the walk show up as null Refs and drop out here.
    for (const Ref<Component>& r : candidates)
        if (Component* c = r.get(); c && c->enabled() && c->gameObject().activeInHierarchy()) out.push_back(r);
}

void RunHooks(FramePhase phase) {
    // Hooks may add or remove hooks; iterate by id over a snapshot.
    std::vector<int> ids;
    for (auto& h : S().hooks)
        if (h.phase == phase) ids.push_back(h.id);
    for (int id : ids) {
        // Looked up afresh for each id, because the hook before it may have changed the vector. A
        // hook removed meanwhile is skipped; one added meanwhile waits for the next run of its
        // phase.
        auto it = std::find_if(S().hooks.begin(), S().hooks.end(), [id](const HookEntry& h) { return h.id == id; });
        if (it == S().hooks.end()) continue;
        auto fn = it->fn;  // copy: the hook may remove itself
        fn();
    }
}

// Runs due delayed calls, then due sequences, against clock values read once at the top. While
// timeScale is 0 scaled time stands still, so scaled waits hold and Real waits go on.
void RunTimers() {
    EngineState& s = S();
    double now = s.time.time;
    double realNow = s.time.realtime;
    // Delayed calls due now, in order of due time then of scheduling.
    std::vector<InvokeEntry*> due;
    for (auto& e : s.invokes)
        if (!e.cancelled && e.wakeAt <= now + kTimeEpsilon) due.push_back(&e);
    std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->wakeAt < b->wakeAt; });
    // The pointers are good only until a callback calls Invoke and the vector grows, so ids are
    // taken before the first call. A call scheduled by a callback is not among them: even with
    // delay 0 it runs next frame at the earliest.
    std::vector<uint64_t> dueIds;
    for (auto* e : due) dueIds.push_back(e->id);
    for (uint64_t id : dueIds) {
        auto it = std::find_if(s.invokes.begin(), s.invokes.end(), [id](const InvokeEntry& e) { return e.id == id; });
        if (it == s.invokes.end() || it->cancelled) continue;
        std::function<void()> fn = std::move(it->fn);
        Ref<Component> owner = it->owner;
        // Marked before the call, so IsInvoking is already false inside the callback unless it
        // schedules the name again. If the owner is gone, the call is dropped.
        it->cancelled = true;
        if (owner) fn();
    }
    std::erase_if(s.invokes, [](const InvokeEntry& e) { return e.cancelled || !e.owner; });

    // Sequences: those started before this phase that are due.
    size_t count = s.sequences.size();
    // A sequence started inside this loop has already run to its first wait and lies past count,
    // so it is not looked at until the next frame. The second test covers a list that shrinks
    // during the loop.
    for (size_t i = 0; i < count && i < s.sequences.size(); ++i) {
        SequenceState* st = s.sequences[i].get();
        if (st->done) continue;
        if (!st->owner) { DestroySequence(*st); continue; }
        bool ready = false;
        switch (st->kind) {
            case WaitAwaiter::Kind::Scaled: ready = now + kTimeEpsilon >= st->wakeAt; break;
            case WaitAwaiter::Kind::Real: ready = realNow + kTimeEpsilon >= st->wakeAt; break;
            case WaitAwaiter::Kind::Frame: ready = s.time.frameCount >= st->wakeFrame; break;
        }
        if (ready) ResumeSequence(*st);
    }
    std::erase_if(s.sequences, [](const std::unique_ptr<SequenceState>& st) { return st->done; });
}

void ProcessDestroyQueue() {
    EngineState& s = S();
    // Destroying may queue more; loop until empty.
    while (!s.destroyQueue.empty()) {
        // The queue is moved out first, so hooks run by the destruction can push to an empty one.
        // An object queued twice is skipped once its handle no longer resolves.
        auto queue = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (auto [index, gen] : queue) {
            Object* o = HandleTable::Resolve(index, gen);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) GameObject::DestroyImmediate(go);
            else if (auto* c = dynamic_cast<Component*>(o)) Component::DestroyImmediate(c);
        }
    }
}

// A plain request loads on the first pass. An async one uses that pass to count down from 1 to 0
// and loads at the end of the following frame.
void ProcessSceneLoads() {
    EngineState& s = S();
    if (s.loadRequests.empty()) return;
    if (s.asyncFramesLeft > 0) {
        --s.asyncFramesLeft;
        return;
    }
    Engine::LoadRequest r = s.loadRequests.back();  // the last request of the frame wins
    // Cleared before the unload and the loader run, so a request made by a destroy hook or by the
    // loader itself stays queued for a later frame.
    s.loadRequests.clear();
    if (!s.loader) {
        Log::Error("scene load requested but no scene loader is installed");
        return;
    }
    // The old scenes go before the loader is called, so they are gone even if the new scene fails
    // to load. The persistent scene stays.
    Engine::UnloadAllScenes();
    Scene* loaded = s.loader(r);
    if (!loaded) Log::Error("scene \"" + r.name + "\" (build index " + std::to_string(r.buildIndex) + ") could not be loaded");
}

}  // namespace

// ---------------------------------------------------------------- sequences

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // A finished child passes control straight to the coroutine that awaited it, which becomes the
    // leaf again. A root has no continuation: it is marked done, and the no-op handle returns
    // control to ResumeSequence.
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    // The child takes over the parent's state and becomes the leaf, so its waits are recorded for
    // the whole sequence. Returning its handle starts it at once, within the same resume.
    promise_type& child = handle_.promise();
    child.continuation = awaiting;
    child.state = StateOf(awaiting);
    if (child.state) child.state->leaf = handle_;
    return handle_;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
    SequenceState* st = Sequence::StateOf(h);
    if (!st) return;
    st->leaf = h;
    EngineState& s = S();
    // A wait of zero or negative seconds still lasts one frame. In frame 10 wakeFrame becomes 11,
    // so a loop of such waits runs once a frame and cannot hang the frame.
    if (kind == Kind::Frame || seconds <= 0) {
        st->kind = Kind::Frame;
        st->wakeFrame = s.time.frameCount + 1;
    } else if (kind == Kind::Scaled) {
        st->kind = Kind::Scaled;
        st->wakeAt = s.time.time + seconds;
    } else {
        st->kind = Kind::Real;
        st->wakeAt = s.time.realtime + seconds;
    }
}

// Takes over the coroutine and runs it to its first wait before returning, so its opening code
// executes inside the caller. The object must be active, but the component itself may be disabled.
SequenceId Component::StartSequence(Sequence seq) {
    if (!seq.valid()) return {};
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("a sequence cannot start on " + Type().name + " of \"" +
                     (gameObject_ ? gameObject_->Path() : std::string("?")) + "\": the object is inactive");
        return {};
    }
    EngineState& s = S();
    auto st = std::make_unique<SequenceState>();
    st->id = s.nextSequenceId++;
    st->owner = this;
    st->root = seq.release();
    // The promise needs its state before the first resume, because the first wait stores the wake
    // time there.
    st->root.promise().state = st.get();
    st->leaf = st->root;
    SequenceState* raw = st.get();
    s.sequences.push_back(std::move(st));
    SequenceId id{raw->id};
    ResumeSequence(*raw);  // runs to its first wait
    return id;
}

// An unknown or finished id does nothing. A sequence that stops itself keeps running to its next
// wait, where ResumeSequence destroys it.
void Component::StopSequence(SequenceId id) {
    for (auto& st : S().sequences)
        if (st->id == id.value && !st->done) {
            if (st->running) st->stopRequested = true;
            else DestroySequence(*st);
        }
}

void Component::StopAllSequences() {
    for (auto& st : S().sequences)
        if (st->owner.get() == this && !st->done) {
            if (st->running) st->stopRequested = true;
            else DestroySequence(*st);
        }
}

// Due time is fixed on the scaled clock at the call: with timeScale 0.5, a delay of 1 takes about
// 2 unscaled seconds. Negative delays count as 0. A name may be pending several times, and
// cancelling by name cancels them all.
void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    EngineState& s = S();
    s.invokes.push_back({s.nextInvokeId++, Ref<Component>(this), name, s.time.time + std::max(0.0f, delay), std::move(fn)});
}

void Component::CancelInvoke(const std::string& name) {
    for (auto& e : S().invokes)
        if (e.owner.get() == this && e.name == name) e.cancelled = true;
}

void Component::CancelInvoke() {
    for (auto& e : S().invokes)
        if (e.owner.get() == this) e.cancelled = true;
}

bool Component::IsInvoking(const std::string& name) const {
    for (auto& e : S().invokes)
        if (e.owner.get() == this && e.name == name && !e.cancelled) return true;
    return false;
}

// ---------------------------------------------------------------- core

bool EngineCore::Live(const GameObject& go) { return go.scene() && go.scene()->live(); }

void EngineCore::AwakeAndEnable(Component& c) {
    Ref<Component> alive(&c);
    if (!c.awoken_) {
        // Set before the hook, so an Awake that leads back here does not run twice.
        c.awoken_ = true;
        c.Awake();
        if (!alive) return;
    }
    // A disabled component gets Awake but no OnEnable. The state is read after Awake, which may
    // have disabled the component or deactivated its object.
    if (c.enabled_ && !c.enableCalled_ && c.gameObject_->activeInHierarchy() && !c.destroying_) {
        c.enableCalled_ = true;
        c.OnEnable();
        if (!alive) return;
        // Queued until Start has run once. A component disabled and enabled again before that can
        // be queued twice; Frame skips the second entry because started() is then true.
        if (!c.started_) Engine::ScheduleStart(&c);
    }
}

void EngineCore::ActivateComponents(GameObject& go) {
    // A snapshot, because hooks may add or remove components while this loop runs.
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components_) comps.emplace_back(c.get());
    Ref<GameObject> self(&go);
    for (auto& r : comps) {
        if (!self || !go.activeInHierarchy()) return;
        if (Component* c = r.get(); c && !c->destroying_) AwakeAndEnable(*c);
    }
}

void EngineCore::DeactivateComponents(GameObject& go) {
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components_) comps.emplace_back(c.get());
    Ref<GameObject> self(&go);
    for (auto& r : comps) {
        // A hook may have destroyed the object, or activated it again (the rest stay enabled).
        if (!self || go.activeInHierarchy()) return;
        Component* c = r.get();
        if (!c) continue;
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
            if (self && go.activeInHierarchy()) return;  // re-enabled by that activation, timers and all
        }
        // Timers stop after OnDisable, so delayed calls scheduled by that hook are cancelled too.
        // This also applies to components that were disabled and so got no OnDisable.
        if (Component* still = r.get()) StopTimersOf(*still);
    }
}

void EngineCore::StopTimersOf(Component& c) {
    EngineState& s = S();
    for (auto& st : s.sequences)
        if (st->owner.get() == &c && !st->done) {
            if (st->running) st->stopRequested = true;
            else DestroySequence(*st);
        }
    for (auto& e : s.invokes)
        if (e.owner.get() == &c) e.cancelled = true;
}

// Runs at most once per component, guarded by destroying_. The order is OnDisable if enabled, then
// timers, then OnDestroy, which goes only to components that had Awake.
void EngineCore::NotifyDestroy(Component& c) {
    if (c.destroying_) return;
    Ref<Component> alive(&c);
    c.destroying_ = true;
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
        if (!alive) return;
    }
    StopTimersOf(c);
    if (c.awoken_) c.OnDestroy();
}

// Notifies the object's own components before its children. Both lists are copied as Refs, since a
// hook may destroy siblings or children before their turn.
void EngineCore::NotifyDestroyTree(GameObject& go) {
    go.destroying_ = true;
    Ref<GameObject> alive(&go);
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components_) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get()) NotifyDestroy(*c);
    if (!alive) return;
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : go.children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (GameObject* ch = k.get()) NotifyDestroyTree(*ch);
}

// Costs one increment, so many changes in a row lead to a single walk per list at its next use.
void EngineCore::HierarchyChanged() { ++S().hierarchyVersion; }

Scene& EngineCore::SceneForNewRoot() {
    if (Scene* s = Engine::ActiveScene()) return *s;
    auto scene = std::make_unique<Scene>("Scene");
    Scene* raw = Engine::AddScene(std::move(scene));
    raw->GoLive();
    return *raw;
}

// ---------------------------------------------------------------- Engine

void Engine::ScheduleStart(Component* c) { S().pendingStart.emplace_back(c); }

// Stores the handle, not the pointer, so an object deleted before the queue is processed is never
// touched through a stale address.
void Engine::QueueDestroy(Object* o) { S().destroyQueue.emplace_back(o->handleIndex(), o->handleGeneration()); }

void Engine::Frame(float dt, float realDt) {
    EngineState& s = S();
    TimeState& t = s.time;
    if (!(dt >= 0)) dt = 0;  // NaN and negatives
    dt = std::min(dt, Time::maximumDeltaTime());
    // With timeScale 0.5, a frame of 0.02 adds 0.01 to time and 0.02 to unscaledTime. The cap on
    // dt affects both, while realtime takes realDt uncapped.
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += dt;
    t.realtime += std::max(0.0f, realDt);
    ++t.frameCount;
    t.inFrame = true;

    // 1. physics
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    const double fixed = Time::fixedDeltaTime();
    // With 0.05 accumulated and a step of 0.02, two steps run and 0.01 is kept for the next frame.
    // The limit of 17 bounds the work of one slow frame.
    while (t.fixedAccumulator + kTimeEpsilon >= fixed && steps < 17) {
        t.fixedAccumulator -= fixed;
        ++steps;
        t.inFixed = true;
        // Collected again for each step, since the last one may have changed the tree. Start comes
        // after physics, so a new component gets its first FixedUpdate in a later frame than its
        // Start.
        CollectAll(s.updateList, true);
        for (auto& r : s.updateList)
            if (Component* c = r.get(); c && c->isActiveAndEnabled() && c->started()) c->FixedUpdate();
        RunHooks(FramePhase::Physics);
        t.inFixed = false;
    }
    // At the limit the leftover time is dropped, so a backlog does not carry over into the
    // following frames.
    if (steps == 17) t.fixedAccumulator = 0;

    // 2. input
    RunHooks(FramePhase::Input);

    // 3. first-frame steps
    if (!s.pendingStart.empty()) {
        // Components enabled by a Start go into the emptied list and get their own Start next
        // frame.
        auto pending = std::move(s.pendingStart);
        s.pendingStart.clear();
        for (auto& r : pending) {
            Component* c = r.get();
            if (!c || c->started()) continue;
            if (!c->isActiveAndEnabled()) continue;  // scheduled again when enabled
            c->started_ = true;
            c->Start();
        }
    }

    // 4. per-frame steps
    CollectAll(s.updateList, false);
    // Checked again because an earlier Update may have disabled, deactivated or destroyed a
    // component in the list.
    for (auto& r : s.updateList)
        if (Component* c = r.get(); c && c->started() && c->isActiveAndEnabled()) c->Update();

    // 5. sequences and delayed calls, tweens, animation
    RunTimers();
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Animation);

    // 6. end of frame
    RunHooks(FramePhase::LateFrame);
    // Queued objects go before scenes are replaced, and the Render hooks come last, so they see a
    // newly loaded scene in the same frame.
    ProcessDestroyQueue();
    ProcessSceneLoads();
    RunHooks(FramePhase::Render);
    t.inFrame = false;
}

int Engine::AddHook(FramePhase phase, std::function<void()> fn) {
    int id = S().nextHookId++;
    S().hooks.push_back({id, phase, std::move(fn)});
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(S().hooks, [id](const HookEntry& h) { return h.id == id; });
}

std::vector<Scene*> Engine::Scenes() {
    std::vector<Scene*> out;
    for (auto& s : S().scenes) out.push_back(s.get());
    return out;
}

Scene* Engine::ActiveScene() { return S().scenes.empty() ? nullptr : S().scenes.back().get(); }

// Made live on first use and kept out of the scenes list, which is why UnloadAllScenes leaves it
// alone.
Scene& Engine::PersistentScene() {
    if (!S().persistent) {
        S().persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        S().persistent->GoLive();
        EngineCore::HierarchyChanged();
    }
    return *S().persistent;
}

Scene* Engine::AddScene(std::unique_ptr<Scene> scene) {
    S().scenes.push_back(std::move(scene));
    EngineCore::HierarchyChanged();
    return S().scenes.back().get();
}

void Engine::UnloadScene(Scene* scene) {
    auto& list = S().scenes;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == scene) {
            // The scene is still in the list while its destroy hooks run, so they can still find
            // it through Scenes.
            list[i]->DestroyAll();
            list.erase(list.begin() + static_cast<long>(i));
            EngineCore::HierarchyChanged();
            return;
        }
}

void Engine::UnloadAllScenes() {
    while (!S().scenes.empty()) UnloadScene(S().scenes.back().get());
}

void Engine::SetSceneLoader(SceneLoader loader) { S().loader = std::move(loader); }

void Engine::RequestSceneLoad(const LoadRequest& r) {
    S().loadRequests.push_back(r);
    // The latest request sets the wait for the load, just as its name and index win in
    // ProcessSceneLoads.
    S().asyncFramesLeft = r.async ? 1 : 0;
}

bool Engine::SceneLoadPending() { return !S().loadRequests.empty(); }

void Engine::RegisterStaticReset(std::function<void()> reset) { StaticResets().push_back(std::move(reset)); }

void Engine::Reset() {
    EngineState& s = S();
    // Destroy hooks may make new objects (and with them a new scene); go on until none is left.
    while (!s.scenes.empty() || s.persistent) {
        UnloadAllScenes();
        // Moved out first, so a hook that asks for PersistentScene gets a new one, which the loop
        // then destroys as well.
        if (std::unique_ptr<Scene> persistent = std::move(s.persistent)) persistent->DestroyAll();
    }
    s.pendingStart.clear();
    s.destroyQueue.clear();
    for (auto& st : s.sequences) DestroySequence(*st);
    s.sequences.clear();
    s.invokes.clear();
    s.hooks.clear();
    // Also restores timeScale to 1 and drops any calendar override. The id counters are not reset,
    // so ids from before a Reset cannot match new entries.
    s.time = TimeState{};
    s.loader = nullptr;
    s.loadRequests.clear();
    s.asyncFramesLeft = 0;
    s.updateCandidates.clear();
    s.fixedCandidates.clear();
    EngineCore::HierarchyChanged();
    for (auto& r : StaticResets()) r();
}

// ---------------------------------------------------------------- Time

float Time::deltaTime() { return S().time.inFixed ? fixedDeltaTime() : S().time.deltaTime; }
float Time::unscaledDeltaTime() { return S().time.inFixed ? fixedDeltaTime() : S().time.unscaledDeltaTime; }
// Advanced once per frame before physics, so the fixed steps of one frame all read the same time.
double Time::time() { return S().time.time; }
double Time::unscaledTime() { return S().time.unscaledTime; }
double Time::realtimeSinceStartup() { return S().time.realtime; }
float Time::timeScale() { return S().time.timeScale; }
// NaN fails the comparison and becomes 0, as negative values do, so scaled time cannot run
// backwards.
void Time::SetTimeScale(float v) { S().time.timeScale = (v >= 0) ? v : 0; }
uint64_t Time::frameCount() { return S().time.frameCount; }
bool Time::inFixedStep() { return S().time.inFixed; }
bool Time::inFrame() { return S().time.inFrame; }

double Time::calendarSeconds() {
    if (const auto& pinned = S().time.calendarOverride) return *pinned;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Time::OverrideCalendarSeconds(std::optional<double> seconds) { S().time.calendarOverride = seconds; }

}  // namespace engine

#include "platform/input/Input.h"

#include <algorithm>
#include <deque>

#include "platform/scene/Engine.h"
#include "platform/scene/Screen.h"

namespace engine {

namespace {

enum class EventKind { Down, Move, Up, Cancel };
struct PendingEvent {
    EventKind kind;
    int finger;
    Vector2 position;
};

struct FingerState {
    int id;
    Vector2 position;
    Vector2 lastFramePosition;
    TouchPhase phase;
};

struct InputState {
    std::deque<PendingEvent> queue;
    std::vector<FingerState> fingers;  // in down order
    // Back key events in arrival order (true: press), consumed one change per frame.
    std::deque<bool> backQueue;
    bool backHeld = false, backDown = false, backUp = false;
    bool multiTouch = true;
    Vector2 mouse;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    int primaryFinger = -1000;  // finger feeding the pointer
    bool primaryActive = false;
    // A finger that went down in the frame the pointer was released; it takes the pointer next frame.
    int nextPrimary = -1000;
    bool nextPrimarySet = false;
    bool hookInstalled = false;
};

InputState& St() {
    static InputState s;
    return s;
}

FingerState* FindFinger(int id) {
    for (auto& f : St().fingers)
        if (f.id == id) return &f;
    return nullptr;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(St().fingers.size()); }

Touch Input::GetTouch(int index) {
    auto& f = St().fingers;
    if (index < 0 || index >= static_cast<int>(f.size())) return {};
    const FingerState& s = f[static_cast<size_t>(index)];
    return {s.id, s.position, s.position - s.lastFramePosition, s.phase};
}

bool Input::GetMouseButtonDown(int b) { return b == 0 && St().mouseDown; }
bool Input::GetMouseButton(int b) { return b == 0 && St().mouseHeld; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && St().mouseUp; }
Vector3 Input::mousePosition() { return {St().mouse.x, St().mouse.y, 0}; }
bool Input::backKeyDown() { return St().backDown; }
bool Input::backKeyUp() { return St().backUp; }
bool Input::backKey() { return St().backHeld; }
bool Input::multiTouchEnabled() { return St().multiTouch; }
void Input::SetMultiTouchEnabled(bool on) { St().multiTouch = on; }

Vector2 Input::FromWindowPixel(Vector2 windowPixel) {
    Vector2 g = Screen::WindowToGame(windowPixel);
    return {g.x, static_cast<float>(Screen::height()) - g.y};
}

void Input::FingerDown(int id, Vector2 p) { St().queue.push_back({EventKind::Down, id, p}); }
void Input::FingerMove(int id, Vector2 p) { St().queue.push_back({EventKind::Move, id, p}); }
void Input::FingerUp(int id, Vector2 p) { St().queue.push_back({EventKind::Up, id, p}); }
void Input::FingerCancel(int id) { St().queue.push_back({EventKind::Cancel, id, {}}); }
void Input::BackKeyPress() { St().backQueue.push_back(true); }
void Input::BackKeyRelease() { St().backQueue.push_back(false); }
void Input::BackKey() {
    BackKeyPress();
    BackKeyRelease();
}
void Input::Hover(Vector2 p) {
    if (!St().mouseHeld) St().mouse = p;
}

void Input::BeginFrame() {
    InputState& s = St();
    // Fingers that ended last frame are gone now; the rest start the frame stationary.
    std::erase_if(s.fingers, [](const FingerState& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
    });
    for (auto& f : s.fingers) {
        f.lastFramePosition = f.position;
        f.phase = TouchPhase::Stationary;
    }
    s.mouseDown = s.mouseUp = false;
    // The back key changes at most once per frame; a press while held and a
    // release while up are dropped.
    s.backDown = s.backUp = false;
    while (!s.backQueue.empty()) {
        bool press = s.backQueue.front();
        s.backQueue.pop_front();
        if (press == s.backHeld) continue;
        s.backHeld = press;
        (press ? s.backDown : s.backUp) = true;
        break;
    }

    // Consume events; a finger that already changed phase this frame keeps the rest for later.
    std::vector<int> changed;
    std::deque<PendingEvent> later;
    while (!s.queue.empty()) {
        PendingEvent e = s.queue.front();
        s.queue.pop_front();
        bool blocked = std::find(changed.begin(), changed.end(), e.finger) != changed.end();
        if (blocked) {
            later.push_back(e);
            continue;
        }
        FingerState* f = FindFinger(e.finger);
        switch (e.kind) {
            case EventKind::Down:
                if (f) break;  // already down: ignore the repeat
                if (!s.multiTouch && !s.fingers.empty()) {
                    // The one finger is lifting this frame: this one counts from the next.
                    bool leaving = std::all_of(s.fingers.begin(), s.fingers.end(), [](const FingerState& g) {
                        return g.phase == TouchPhase::Ended || g.phase == TouchPhase::Canceled;
                    });
                    if (leaving) {
                        later.push_back(e);
                        changed.push_back(e.finger);
                    }
                    break;
                }
                s.fingers.push_back({e.finger, e.position, e.position, TouchPhase::Began});
                changed.push_back(e.finger);
                break;
            case EventKind::Move:
                if (!f) break;
                f->position = e.position;
                if (f->phase == TouchPhase::Stationary) f->phase = TouchPhase::Moved;
                break;
            case EventKind::Up:
                if (!f) break;
                f->position = e.position;
                f->phase = TouchPhase::Ended;
                changed.push_back(e.finger);
                break;
            case EventKind::Cancel:
                if (!f) break;
                f->phase = TouchPhase::Canceled;
                changed.push_back(e.finger);
                break;
        }
    }
    s.queue = std::move(later);
    for (auto& f : s.fingers)
        if (f.phase == TouchPhase::Moved && f.position == f.lastFramePosition) f.phase = TouchPhase::Stationary;

    // Primary pointer: the first finger down.
    if (s.primaryActive) {
        FingerState* f = FindFinger(s.primaryFinger);
        if (!f) {
            s.primaryActive = false;
            s.mouseHeld = false;
            s.mouseUp = true;  // it ended in the frame it took the pointer
        } else {
            s.mouse = f->position;
            if (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) {
                s.mouseHeld = false;
                s.mouseUp = true;
                s.primaryActive = false;
            }
        }
    }
    if (!s.primaryActive && !s.mouseUp) {
        FingerState* pick = s.nextPrimarySet ? FindFinger(s.nextPrimary) : nullptr;
        s.nextPrimarySet = false;
        for (auto& f : s.fingers)
            if (!pick && f.phase == TouchPhase::Began) pick = &f;
        if (pick) {
            s.primaryActive = true;
            s.primaryFinger = pick->id;
            s.mouse = pick->position;
            s.mouseHeld = true;
            s.mouseDown = true;
        }
    } else if (s.mouseUp && !s.nextPrimarySet) {
        // A press and a release of the pointer never show in one frame: the press waits.
        for (auto& f : s.fingers)
            if (f.phase == TouchPhase::Began) {
                s.nextPrimary = f.id;
                s.nextPrimarySet = true;
                break;
            }
    }
}

void Input::InstallHook() {
    Engine::AddHook(FramePhase::Input, [] { BeginFrame(); });
}

void Input::ResetForTests() { St() = InputState{}; }

}  // namespace engine

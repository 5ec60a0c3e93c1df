/*
 * Finds the interface element under the pointer and turns presses into selection and clicks. Step
 * runs in the Input phase: it raycasts through the sorted canvases, walks up from the hit to a
 * button, and updates the one shared State that the query functions read. Press, hold and release
 * are handled in that order within a step, so a press and release in the same frame still click.
 */
#include "platform/ui/EventSystem.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Screen.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace engine {

namespace {

// The selected object and the pressed button are held as Refs and read through null checks, since
// either can be destroyed between frames. scratch serves Raycast alone and is reused to spare
// allocations.
struct State {
    Ref<GameObject> selected;
    bool deselectPending = false;
    Ref<Button> pressed;
    std::function<bool(Vector2)> overlay;
    std::vector<GameObject*> scratch;
    bool resetRegistered = false;
};

State& S() {
    static State s;
    if (!s.resetRegistered) {
        // Set before registering; ResetForTests leaves it set, so the reset is registered once.
        s.resetRegistered = true;
        Engine::RegisterStaticReset([] { EventSystem::ResetForTests(); });
    }
    return s;
}

bool IsRaycastTarget(const GameObject& go) {
    for (auto& c : go.components()) {
        if (!c->enabled() || c->destroyPending()) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get()); img && img->raycastTarget) return true;
        if (auto* txt = dynamic_cast<const Text*>(c.get()); txt && txt->raycastTarget) return true;
    }
    return false;
}

// Appends the hits under go, topmost first: later children (and their
// subtrees) before earlier ones, children before their parent. Stops after
// the first hit when firstOnly. Returns true when it stopped.
bool Collect(GameObject& go, const UiFrame& frame, Vector2 p, std::vector<GameObject*>& out, bool firstOnly) {
    const auto& kids = go.children();
    // Counts down with an unsigned index: the test comes before the decrement, so no children
    // means no pass, and the last child is visited first.
    for (size_t i = kids.size(); i-- > 0;) {
        GameObject& child = *kids[i];
        if (!child.activeInHierarchy() || child.destroyPending()) continue;
        // SortedCanvases lists a nested canvas by itself; descending into it here would report its
        // elements twice and in the wrong order.
        if (child.GetComponent<Canvas>()) continue;  // a layer of its own
        UiFrame f = RectTransform::ChildFrame(frame, child);
        if (Collect(child, f, p, out, firstOnly)) return true;
    }
    // Tested after the children, so they win over their parent. A child sticking out of its
    // parent's frame can still be hit, as the parent's rectangle does not limit the search.
    if (IsRaycastTarget(go) && frame.ScreenRect().Contains(p)) {
        out.push_back(&go);
        if (firstOnly) return true;
    }
    return false;
}

void RaycastInto(Vector2 p, std::vector<GameObject*>& out, bool firstOnly) {
    State& s = S();
    // A covered point adds nothing to out, so to Raycast's callers it looks the same as a point
    // over no element.
    if (s.overlay && s.overlay(p)) return;
    int w = Screen::width(), h = Screen::height();
    const auto& canvases = Canvas::SortedCanvases();
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* c = canvases[i];
        UiFrame f = RectTransform::CanvasFrame(*c, w, h);
        if (Collect(c->gameObject(), f, p, out, firstOnly)) return;
    }
}

// The button a hit belongs to: the first active, enabled one on the object or
// above it, up to its canvas.
Button* ButtonOf(GameObject* hit) {
    for (GameObject* g = hit; g; g = g->parent()) {
        // A disabled button is passed over and the search goes on upwards. interactable is not
        // asked, so a button that is not interactable still takes the press and the selection;
        // Step withholds only its click.
        if (Button* b = g->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
        // Checked after the button, so a button on the canvas object itself counts, but none
        // beyond that canvas.
        if (g->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

Vector2 Pointer() { return Input::mousePosition().xy(); }

}  // namespace

void EventSystem::Install() {
    S();
    Engine::AddHook(FramePhase::Input, [] { Step(); });
}

GameObject* EventSystem::Raycast(Vector2 p) {
    State& s = S();
    s.scratch.clear();
    RaycastInto(p, s.scratch, true);
    return s.scratch.empty() ? nullptr : s.scratch.front();
}

void EventSystem::RaycastAll(Vector2 p, std::vector<GameObject*>& out) {
    out.clear();
    RaycastInto(p, out, false);
}

bool EventSystem::IsPointerOverGameObject() {
    State& s = S();
    Vector2 p = Pointer();
    // Asked separately because Raycast returns null for a point the overlay covers.
    if (s.overlay && s.overlay(p)) return true;
    if (Raycast(p)) return true;
    if (Input::touchCount() > 0) {
        Vector2 t = Input::GetTouch(0).position;
        // Touch 0 is tested only where it differs from the pointer, which was tested above.
        if (!(t == p) && ((s.overlay && s.overlay(t)) || Raycast(t))) return true;
    }
    return false;
}

GameObject* EventSystem::currentSelectedGameObject() {
    GameObject* go = S().selected.get();
    // An inactive object is reported as no selection but stays stored, so it counts again once it
    // is active.
    return go && go->activeInHierarchy() ? go : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    S().selected = go;
    // Without this, a deselection left over from an earlier press would wipe the new selection at
    // the next step.
    S().deselectPending = false;
}

Button* EventSystem::pressedButton() { return S().pressed.get(); }

void EventSystem::SetOverlayHitTest(std::function<bool(Vector2)> covers) { S().overlay = std::move(covers); }

void EventSystem::Step() {
    State& s = S();
    // Comes before the idle return, or a quiet frame would leave the old selection standing. A
    // press on empty space in frame 10 sets the flag, readers in frame 10 still see the selection,
    // and the step of frame 11 clears it.
    if (s.deselectPending) {
        s.deselectPending = false;
        s.selected = nullptr;
    }
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    if (!down && !up && !s.pressed) return;  // idle: nothing to hit-test

    Vector2 p = Pointer();
    Button* over = ButtonOf(Raycast(p));

    if (down) {
        // A new press may arrive while another button is still recorded as held; that one loses
        // its look and will get no click.
        if (Button* old = s.pressed.get()) old->pressedLook_ = false;
        s.pressed = over;
        if (over) {
            s.selected = &over->gameObject();
        } else if (s.selected) {
            s.deselectPending = true;  // still selected for this frame's readers
        }
    }

    Button* pressed = s.pressed.get();
    // Worked out anew each step while held: sliding off the button drops the look, sliding back
    // restores it.
    if (pressed) pressed->pressedLook_ = Input::GetMouseButton(0) && over == pressed;

    if (up && pressed) {
        pressed->pressedLook_ = false;
        // The press is closed before Click, whose handlers may select something else or destroy
        // the button; pressed is not used after Click.
        s.pressed = nullptr;
        bool plain = !pressed->keepsFocus;
        // Gives back only its own selection: one set through SetSelectedGameObject during the hold
        // survives.
        if (plain && s.selected == &pressed->gameObject()) s.selected = nullptr;
        // A keepsFocus button released elsewhere keeps its selection: the
        // focus went to it with the press.
        if (over == pressed && pressed->interactable) pressed->Click();
    }
}

void EventSystem::ResetForTests() {
    State& s = S();
    s.selected = nullptr;
    s.deselectPending = false;
    s.pressed = nullptr;
    s.overlay = nullptr;
    s.scratch.clear();
}

}  // namespace engine

/*
 * Turns the state of mouse button 0 into calls on the components of one object, the one the press
 * landed on. The frame hook runs Update, which picks a collider when the button goes down and
 * stores its object in a shared handle. Later frames read that handle, not the pointer's position,
 * to choose the receiver of drags and of the release. A press that was blocked or hit nothing
 * leaves the handle empty, so the frames after it do nothing.
 */
#include "platform/input/PointerColliderEvents.h"

#include "platform/render/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"

namespace engine {

namespace {

Ref<GameObject>& Pressed() {
    static Ref<GameObject> pressed;
    return pressed;
}

std::function<bool()>& Blocker() {
    static std::function<bool()> blocker;
    return blocker;
}

enum class Call { Down, Drag, Up };

// Works on a list of handles taken beforehand, because a handler may add, remove or destroy
// components while the loop runs. Each handle is looked up again just before its call, so a
// component destroyed or disabled by an earlier handler is skipped.
void Send(GameObject& go, Call call) {
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (call) {
            case Call::Down: c->OnMouseDown(); break;
            case Call::Drag: c->OnMouseDrag(); break;
            case Call::Up: c->OnMouseUp(); break;
        }
    }
}

// A component of the object has a press step of its own.
bool TakesPresses(const GameObject& go) {
    for (auto& c : go.components())
        if (c->isActiveAndEnabled() && c->Type().takesPresses) return true;
    return false;
}

// Keeps the best candidate so far: with hits at z 0, -1 and -1, the first -1 replaces 0, and the
// second replaces it only if its serial is higher.
GameObject* Pick(Vector2 world) {
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Collider2D* c : Physics2D::OverlapPointAll(world, Physics2D::kDefaultRaycastLayers)) {
        if (c->isTrigger() && !TakesPresses(c->gameObject())) continue;  // an area: the press goes through
        float z = c->gameObject().position().z;
        if (!best || z < bestZ || (z == bestZ && c->serial() > best->serial())) {
            best = c;
            bestZ = z;
        }
    }
    return best ? &best->gameObject() : nullptr;
}

}  // namespace

GameObject* PointerColliderEvents::pressedObject() { return Pressed().get(); }

void PointerColliderEvents::SetPressBlocker(std::function<bool()> blocksPress) { Blocker() = std::move(blocksPress); }

void PointerColliderEvents::Install() {
    static bool resetRegistered = false;
    if (!resetRegistered) {
        // The reset is registered once, however often Install runs, while the hook below is added
        // by every call.
        resetRegistered = true;
        Engine::RegisterStaticReset([] { Pressed().Reset(); });
    }
    Engine::AddHook(FramePhase::Input, [] { Update(); });
}

void PointerColliderEvents::Update() {
    if (Input::GetMouseButtonDown(0)) {
        Pressed().Reset();
        if (Blocker() && Blocker()()) return;  // begun over the interface: no collider hears it
        Camera* cam = Camera::main();
        if (!cam) return;
        Vector3 w = cam->ScreenToWorldPoint(Input::mousePosition());
        if (GameObject* go = Pick(w.xy())) {
            Pressed() = go;
            Send(*go, Call::Down);
        }
        return;
    }
    GameObject* go = Pressed().get();
    if (!go) return;
    if (Input::GetMouseButtonUp(0)) {
        // Cleared before the handlers run, so pressedObject() is already null inside OnMouseUp.
        Pressed().Reset();
        Send(*go, Call::Up);
    } else if (Input::GetMouseButton(0)) {
        Send(*go, Call::Drag);
    }
}

}  // namespace engine

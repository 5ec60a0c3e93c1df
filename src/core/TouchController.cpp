/*
 * Turns the primary pointer into callbacks on one scene object at a time. A press runs a physics
 * query, ranks the hits by draw order and stores the winner. The held and released branches work
 * on that stored object without a new query, so a drag goes on when the pointer slips off it. One
 * branch at most runs per frame, the press first.
 */
#include "core/TouchController.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "core/ActionHandler.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSkin.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(TouchController)

namespace {

constexpr float kPickRadius = 0.1f;  // world units

// Highest sorting order among the pictures of the object and its descendants,
// inactive ones included; none when it has no pictures.
std::optional<int> HighestOrder(const GameObject& go) {
    std::optional<int> best;
    // The first order seen replaces the empty value, so orders of -5 and -2 give -2 and not 0.
    auto consider = [&best](int order) { best = best ? std::max(*best, order) : order; };
    for (SpriteRenderer* s : go.GetComponentsInChildren<SpriteRenderer>(true)) consider(s->sortingOrder);
    for (SpriteSkin* s : go.GetComponentsInChildren<SpriteSkin>(true)) consider(s->sortingOrder);
    return best;
}

// Null both for an empty reference and for an object without the component, so the callers need a
// single test.
ActionHandler* HandlerOf(const Ref<GameObject>& go) { return go ? go->GetComponent<ActionHandler>() : nullptr; }

}  // namespace

void TouchController::Start() { myCamera = Camera::main(); }

GameObject* TouchController::Pick(Vector3 worldPoint) {
    GameObject* picked = nullptr;
    int bestOrder = 0;  // an object must draw above 0 to be picked
    for (Collider2D* hit : Physics2D::OverlapCircleAll({worldPoint.x, worldPoint.y}, kPickRadius,
                                                      Physics2D::kDefaultRaycastLayers)) {
        std::optional<int> order = HighestOrder(hit->gameObject());
        // Hits scoring 3, 7 and 7 give the second one: the comparison is strict, so a later equal
        // score does not replace it.
        if (order && *order > bestOrder) {
            bestOrder = *order;
            picked = &hit->gameObject();
        }
    }
    return picked;
}

void TouchController::Update() {
    if (Input::GetMouseButtonDown(0)) {
        if (EventSystem::IsPointerOverGameObject() || EventSystem::currentSelectedGameObject()) return;
        // There may have been no main camera yet when Start ran.
        if (!myCamera) myCamera = Camera::main();
        if (!myCamera) {
            Log::Error("TouchController on \"" + gameObject().Path() + "\": the scene has no camera");
            return;
        }
        GameObject* picked = Pick(myCamera->ScreenToWorldPoint(Input::mousePosition()));
        if (!picked) {
            Log::Info("Nothing Selected ");
            return;
        }
        SelectedItem = picked;
        // Copied before the callback, which may destroy the object, because the log line after it
        // still needs the name.
        std::string name = picked->name;
        // Called through a copy: the callback may remove the object, and itself with it.
        if (ActionHandler* h = HandlerOf(SelectedItem); h && h->OnMouseDown) std::function<void()>(h->OnMouseDown)();
        Log::Info("Object Selected " + name);
    } else if (Input::GetMouseButton(0)) {
        if (ActionHandler* h = HandlerOf(SelectedItem); h && h->isDragable && h->OnMouseDrag) h->OnMouseDrag();
    } else if (Input::GetMouseButtonUp(0)) {
        if (ActionHandler* h = HandlerOf(SelectedItem); h && h->OnMouseUp) std::function<void()>(h->OnMouseUp)();
        // Cleared after the callback, so OnMouseUp can still read SelectedItem.
        SelectedItem = nullptr;
    }
}

}  // namespace game

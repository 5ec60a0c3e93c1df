/*
 * Runs an item that draws a thread from a fixed start to an end that moves with it. The first
 * enable makes the thread from ThreadPrefab, Update then copies the position of endingMovingPoint
 * to the thread's last point, and disabling only hides it. A drop goes to a listed area or back to
 * the place recorded in Start, and ItemMover::stop is cleared on each of these paths.
 */
#include "items/clothing/AttacherObjects.h"

#include "core/ItemMover.h"
#include "items/PlacingObjectData.h"
#include "platform/anim/Tween.h"
#include "platform/base/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

ENGINE_DEFINE_COMPONENT(AttacherObjects)

using engine::GameObject;
using engine::Ref;
using engine::Log;
using engine::Physics2D;
using engine::Tween;
using engine::Vector3;

namespace {
constexpr float kPlaceSeconds = 0.25f;
const char* const kDefaultLayer = "Default";
}  // namespace

void AttacherObjects::OnEnable() {
    // The thread is made once and reused at later enables. If making it failed, threadUsing is
    // still empty and the next enable tries again.
    if (!threadUsing) MakeThread();
    ThreadRenderer* thread = threadUsing.get();
    if (!thread) return;
    thread->gameObject().SetActive(true);
    const auto& points = thread->arrayOfThreadPoints;
    // The start point is placed only at enable, so it does not follow a static point that moves
    // later.
    if (!points.empty() && points.front() && startingStaticPoint)
        points.front()->SetPosition(startingStaticPoint->position());
    // Placing the end right away keeps the thread from showing with the prefab's end position
    // until the next frame.
    Update();
}

void AttacherObjects::OnDisable() {
    if (ThreadRenderer* thread = threadUsing.get()) thread->gameObject().SetActive(false);
}

void AttacherObjects::OnDestroy() {
    // The thread is a sibling of the item, not its child, so it would outlive the item if it were
    // not destroyed here.
    if (ThreadRenderer* thread = threadUsing.get()) GameObject::Destroy(&thread->gameObject());
}

void AttacherObjects::MakeThread() {
    const GameObject* prefab = ThreadPrefab.get();
    if (!prefab) {
        Log::Error("Thread item \"" + gameObject().Path() + "\" has no ThreadPrefab: it draws no thread");
        return;
    }
    GameObject* copy = GameObject::Instantiate(*prefab, gameObject().parent());
    if (!copy) return;
    copy->name = gameObject().name + " Thread";
    copy->SetActive(true);
    auto* thread = copy->GetComponent<ThreadRenderer>();
    auto* line = copy->GetComponent<engine::LineRenderer>();
    // The copy is checked before threadUsing is set, so the other methods never see a thread
    // without points; back() below also needs at least one.
    if (!thread || !line || thread->arrayOfThreadPoints.empty()) {
        Log::Error("Thread item \"" + gameObject().Path() + "\": ThreadPrefab needs a ThreadRenderer with points and a LineRenderer");
        GameObject::Destroy(copy);
        return;
    }
    if (!threadMaterial.empty()) line->material = threadMaterial;
    engine::Color opaque = threadColor;
    // The authored alpha is overridden: a thread colour with alpha 0.3 is still drawn fully
    // opaque.
    opaque.a = 1;
    line->startColor = line->endColor = opaque;
    line->SetWidth(threadWidth);
    threadUsing = thread;
    endPoint = thread->arrayOfThreadPoints.back();
}

void AttacherObjects::Start() {
    FirstFrameCapture();
    initialPosition = gameObject().localPosition();
}

void AttacherObjects::Update() {
    GameObject* end = endPoint.get();
    const GameObject* follow = endingMovingPoint.get();
    if (!end || !follow) return;
    end->SetPosition(follow->position());
    // The line may have been drawn through the points already this frame.
    if (ThreadRenderer* thread = threadUsing.get(); thread && thread->started()) thread->Follow();
}

// Runs Update at each step of the tween, so the thread's end keeps up with an item moved by code.
// The callback holds a reference because the item may be destroyed before the move ends.
void AttacherObjects::FollowWhileMoving(engine::TweenRef move) {
    Ref<AttacherObjects> self = this;
    move.OnUpdate([self] {
        if (self) self->Update();
    });
}

void AttacherObjects::InteractedWith() {
    GameObject& go = gameObject();
    const Vector3 at = go.position();
    const auto* own = go.GetComponent<engine::SpriteRenderer>();
    // The search radius is a quarter of the sprite's width: a sprite 2 units wide searches within
    // 0.5 of its centre. Without a renderer it is 0.1.
    const float r = own ? own->bounds().size().x / 4 : 0.1f;
    for (engine::Collider2D* c : Physics2D::OverlapCircleAll({at.x, at.y}, r, Physics2D::kDefaultRaycastLayers)) {
        PlacingObjectData* area = c->gameObject().GetComponent<PlacingObjectData>();
        if (!area) continue;
        for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
            if (arrayOfAreasToCollideWith[i].get() != c) continue;
            Log::Info("Object is dragged inside an area");
            // An area without points keeps the item where it was let go, so nothing moves and the
            // stop flag is cleared at once.
            if (area->arrayOfPoints.empty()) {
                go.SetParent(&area->gameObject());
                go.SetLocalScale(originalScale);
                PlayARandomPlaceOrItemSound(area->arrayOfObjectPlacedSounds, area->isLoopType, area->myAudioSource);
                ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(), kDefaultLayer);
                ItemMover::stop = false;
                return;
            }
            const int index = FindNearestAvailableChildPointInArea(static_cast<int>(i));
            // A full area does not end the drop; the remaining entries and colliders are still
            // tried before the item goes home.
            if (index < 0) continue;
            GameObject* point = area->arrayOfPoints[static_cast<size_t>(index)].get();
            PlayARandomPlaceOrItemSound(area->arrayOfObjectPlacedSounds, area->isLoopType, area->myAudioSource);
            go.SetParent(point);
            go.SetLocalScale(originalScale);
            ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(), kDefaultLayer);
            engine::TweenRef move = Tween::Move(&go, point->position(), kPlaceSeconds);
            // The callback captures nothing, so clearing the flag does not depend on the item or
            // the area still existing.
            move.OnComplete([] { ItemMover::stop = false; });
            FollowWhileMoving(move);
            return;
        }
    }
    ResetAttacherObject();
}

void AttacherObjects::ResetAttacherObject() {
    GameObject& go = gameObject();
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, kDefaultLayer);
    // The parent is restored first because the scale, rotation and initialPosition are all local
    // values that belong to that parent.
    go.SetParent(initParent.get());
    go.SetLocalScale(originalScale);
    go.SetLocalRotation(originalRotation);
    FollowWhileMoving(Tween::LocalMove(&go, initialPosition, kPlaceSeconds));
    ItemMover::stop = false;
}

}  // namespace game

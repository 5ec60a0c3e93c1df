/*
 * Carries an item through its life in a room: it records the starting state, shifts the draw order
 * of its pictures, plays its sounds, attaches it to areas and brings it back. A drop enters
 * through InteractedWith; DropResolution chooses the target and calls back into
 * AreaWithoutPointsTakes, PlaceOnPoint, DetectNearestGround or ResetMe. ResetMe relies on the
 * values recorded in Awake and FirstFrameCapture, so both must have run before it. ItemMover::stop
 * is shared by all items: it is raised while a placing is worked out, and the paths that end a
 * drop lower it again.
 */
#include "items/Interactable.h"

#include <algorithm>
#include <memory>

#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "core/MainScript.h"
#include "core/SoundManager.h"
#include "items/DepthSort.h"
#include "items/DropResolution.h"
#include "items/PlacingObjectData.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/base/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Project.h"
#include "platform/base/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSkin.h"
#include "platform/anim/Tween.h"

namespace game {

ENGINE_DEFINE_COMPONENT(Interactable)

using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Ref;
using engine::SpriteRenderer;
using engine::SpriteSkin;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPlaceSeconds = 0.25f;  // move onto a point, shrink on a resetting area

// With nothing selected the selection is null too, so the first test keeps a null object from
// counting as held.
bool IsHeld(const GameObject* go) { return go && ItemMover::selectedItem.get() == go; }

// The pictures of an item, in depth-first order from its own object, inactive included.
struct Pictures {
    std::vector<SpriteRenderer*> sprites;
    std::vector<SpriteSkin*> skins;
    // A snapshot of raw pointers, good while the hierarchy stays as it is; each method therefore
    // gathers its own and lets it go on return.
    explicit Pictures(const GameObject& go)
        : sprites(go.GetComponentsInChildren<SpriteRenderer>(true)), skins(go.GetComponentsInChildren<SpriteSkin>(true)) {}
    // To be tested before first(), which reads the front of skins when there are no sprites.
    bool empty() const { return sprites.empty() && skins.empty(); }
    // The order every query starts from: the first sprite's, else the first skinned mesh's.
    int first() const { return sprites.empty() ? skins.front()->sortingOrder : sprites.front()->sortingOrder; }
    // Passes the alpha beside the picture, so one callback can take both kinds as engine::Renderer
    // and still tell the transparent ones.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (SpriteRenderer* s : sprites) fn(*s, s->color.a);
        for (SpriteSkin* s : skins) fn(*s, s->color.a);
    }
};

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Interactable::Awake() {
    GameObject& go = gameObject();
    // Scale and position are local values, so they fit the starting parent that FirstFrameCapture
    // records.
    originalScale = go.localScale();
    originalPosition = go.localPosition();
    const int layer = engine::Project::NameToLayer("InteractableObject");
    if (layer < 0) {
        engine::Log::Error("Interactable on \"" + go.Path() +
                           "\": the project has no layer \"InteractableObject\"; the item stays on its layer");
    } else {
        go.layer = layer;
    }
}

void Interactable::Start() { FirstFrameCapture(); }

void Interactable::FirstFrameCapture() {
    GameObject& go = gameObject();
    initParent = go.parent();
    initChildOfPAO = ChildOfPAO;
    originalRotation = go.localRotation();
    initAllowToDrag = isAllowToDrag;
    if (setMySpriteOnReset) {
        if (auto* sr = go.GetComponent<SpriteRenderer>()) initSprite = sr->sprite;
    }
    // The lowest order is enough to restore them all, since a shift keeps the distances between
    // pictures. It must be read before the ground sort at the end of this method changes it.
    initSortingOrder = GetLowesetSortingOrder();
    if (isLoopType) {
        // A loop gets a source of its own so that StopLoopSound can end it; single sounds go
        // through SoundManager.
        auto* source = go.AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->volume = ClipVolume;
        myAudioSource = source;
    }
    if (isAlreadyOnGround) ChangeMySortingOrderAccordingToWorld();
}

void Interactable::OnDestroy() {
    // The end of a pending placing is what lowers ItemMover::stop, but its callback does nothing
    // for an item that is gone, so the flag is lowered here.
    if (dropTweenPending_) ItemMover::stop = false;
}

// ---------------------------------------------------------------- touch events

void Interactable::StartAction() { OnTouchDown.Raise(); }
void Interactable::EndAction() { OnTouchEnded.Raise(); }

// ---------------------------------------------------------------- draw order

int Interactable::GetLowesetSortingOrder() const {
    Pictures p(gameObject());
    if (p.empty()) return 0;
    int low = p.first();
    p.ForEach([&](const engine::Renderer& r, float) { low = std::min(low, r.sortingOrder); });
    return low;
}

int Interactable::GetHighestSortingOrder() const {
    // Pictures of carried items count as well: an item at 3 and 5 carrying one at 8 answers 8, so
    // the next item sorted is drawn in front of both.
    Pictures p(gameObject());
    if (p.empty()) return 0;
    int high = p.first();
    p.ForEach([&](const engine::Renderer& r, float) { high = std::max(high, r.sortingOrder); });
    return high;
}

int Interactable::GetHighestSortingOrderTapping() const {
    Pictures p(gameObject());
    if (p.empty()) return 0;
    int high = p.first();
    p.ForEach([&](const engine::Renderer& r, float alpha) {
        // Transparent pictures and those on an object that is itself an Interactable cannot raise
        // the result, though it starts from the first picture whatever that is. A first picture at
        // 4, a transparent one at 9 and a visible one at 6 give 6.
        if (alpha > 0 && !r.gameObject().GetComponent<Interactable>()) high = std::max(high, r.sortingOrder);
    });
    return high;
}

void Interactable::ChangeMySortingOrderAccordingToGround(int l, const std::string& sortingOrderLayer) {
    Pictures p(gameObject());
    if (p.empty()) return;
    // Measured once, before any picture changes, so that all move by the same amount: orders 3, 5
    // and 8 with l at 10 become 10, 12 and 15.
    const int low = GetLowesetSortingOrder();
    auto apply = [&](engine::Renderer& r) {
        r.sortingLayerName = sortingOrderLayer;
        r.sortingOrder = r.sortingOrder + l - low;
    };
    for (SpriteRenderer* s : p.sprites) apply(*s);
    for (SpriteSkin* s : p.skins) apply(*s);
}

void Interactable::ChangeMySortingOrderAccordingToPlace(int l, const std::string& sortingOrderLayer) {
    // The held item keeps its present orders; the Ground variant has no such test and shifts
    // whatever it is called on.
    if (IsHeld(&gameObject())) return;
    ChangeMySortingOrderAccordingToGround(l, sortingOrderLayer);
}

void Interactable::ChangeMySortingOrderAccordingToWorld() { DepthSort::SortAround(*this); }

// ---------------------------------------------------------------- sounds

void Interactable::PlayARandomPlaceOrItemSound(const std::vector<engine::AudioClipPtr>& PODSounds, bool isLoop,
                                               const Ref<engine::AudioSource>& mySource) {
    // The sounds of the place win over the item's own. Once the place has any, the item's are not
    // tried, even if there is no source or SoundManager to play on.
    if (!PODSounds.empty()) {
        const engine::AudioClipPtr& clip = PODSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(PODSounds.size())))];
        if (isLoop) {
            if (engine::AudioSource* source = mySource.get()) {
                source->clip = clip;
                source->Play();
            }
        } else if (SoundManager* sounds = SoundManager::instance.get()) {
            sounds->PlayEffect(clip);
        }
        return;
    }
    if (arrayOfObjectPlacedSounds.empty()) return;
    if (isLoopType) {
        PlayLoopSound();
    } else if (SoundManager* sounds = SoundManager::instance.get()) {
        sounds->PlayEffect(arrayOfObjectPlacedSounds[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(arrayOfObjectPlacedSounds.size())))]);
    }
}

void Interactable::PlayLoopSound() {
    engine::AudioSource* source = myAudioSource.get();
    // There is no source until FirstFrameCapture has made one, which it does for loop items.
    if (!source || arrayOfObjectPlacedSounds.empty()) return;
    source->clip = arrayOfObjectPlacedSounds[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(arrayOfObjectPlacedSounds.size())))];
    source->Play();
}

void Interactable::StopLoopSound() {
    engine::AudioSource* source = myAudioSource.get();
    if (!source) return;
    source->Stop();
    source->clip = nullptr;
}

// ---------------------------------------------------------------- reset

void Interactable::ResetMe() {
    GameObject& go = gameObject();
    // A reset wins over a move or fall still under way: a stale tween would carry the
    // item away from its starting place again.
    Tween::Kill(&go);
    // The tween just killed may have been the one due to lower ItemMover::stop, so this early exit
    // lowers it too.
    if (deleteOnReset) {
        GameObject::Destroy(&go);
        ItemMover::stop = false;
        return;
    }
    // The item itself counts: one reset while it still rests on its point is dropped anew too.
    GameObject* startParent = initParent.get();
    // Worked out before the item is put back under its parent; after that the count would be at
    // least one every time.
    const bool startingPointTaken = initChildOfPAO && startParent && startParent->childCount() > 0;

    // The parent comes first, because the recorded scale and position are local to it.
    go.SetParent(startParent);
    go.SetLocalScale(originalScale);
    go.SetLocalPosition(originalPosition);
    go.SetRotation(originalRotation);  // recorded as a local rotation, restored as a world one

    // Collected before the first reset, since resetting an item moves it to another parent or
    // destroys it, which would disturb a walk over the live hierarchy. The references let the loop
    // skip those already gone.
    std::vector<Ref<Interactable>> nested;
    for (Interactable* item : go.GetComponentsInChildren<Interactable>(false))
        if (item != this) nested.emplace_back(item);
    for (const Ref<Interactable>& item : nested)
        if (item) item->ResetMe();

    isAllowToDrag = initAllowToDrag;
    ChildOfPAO = initChildOfPAO;
    if (setMySpriteOnReset) {
        if (auto* sr = go.GetComponent<SpriteRenderer>()) sr->sprite = initSprite;
    }
    if (auto* collider = go.GetComponent<Collider2D>()) collider->SetEnabled(true);
    RestoreAreasSwitchedOffByPick();
    if (RefitsBoxColliderOnReset()) {
        if (auto* box = go.GetComponent<engine::BoxCollider2D>()) {
            // Removed at once rather than later, so that the sort or drop below finds the new box
            // and not the old one.
            engine::Component::DestroyImmediate(box);
            go.AddComponent<engine::BoxCollider2D>();
        }
    }

    if (startingPointTaken) {
        // Detached first, because FindNearestAvailableChildPointInArea prefers the point that is
        // the item's own parent. The item is then dropped from its starting place like one just
        // released.
        go.SetParent(nullptr);
        ChildOfPAO = false;
        isAllowToDrag = true;
        InteractedWith();
    } else if (isAlreadyOnGround) {
        ChangeMySortingOrderAccordingToWorld();
    } else {
        // Shifts the pictures until the lowest is back at its recorded order.
        ChangeMySortingOrderAccordingToPlace(initSortingOrder, DepthSort::kSortingLayer);
    }
    ItemMover::stop = false;
}

// ---------------------------------------------------------------- drop resolution

int Interactable::FindNearestAvailableChildPointInArea(int Index) {
    // Index is a position in arrayOfAreasToCollideWith and must be within it. The result is a
    // position in the area's arrayOfPoints, or -1 when the area offers nothing.
    Collider2D* collider = arrayOfAreasToCollideWith[static_cast<size_t>(Index)].get();
    PlacingObjectData* area = collider ? collider->GetComponent<PlacingObjectData>() : nullptr;
    if (!area || area->arrayOfPoints.empty()) return -1;
    const Vector3 here = gameObject().position();
    const GameObject* myParent = gameObject().parent();
    // Lower is better. A free point weighs its distance; the point the item already hangs on
    // weighs -1 and so beats every free one; a point occupied by something else weighs 100.
    auto weight = [&](const Ref<GameObject>& pointRef) -> float {
        const GameObject* point = pointRef.get();
        if (!point) return 100;  // a point that is gone takes nothing
        if (point->childCount() == 0) return Vector3::Distance(here, point->position());
        return point == myParent ? -1.0f : 100.0f;
    };
    float smallest = weight(area->arrayOfPoints[0]);
    // Weights of 100, 3 and 1.5 take the answer from -1 to 1 to 2; if all are exactly 100 it stays
    // -1.
    int answer = smallest == 100 ? -1 : 0;
    for (size_t i = 1; i < area->arrayOfPoints.size(); ++i) {
        const float d = weight(area->arrayOfPoints[i]);
        // Strict, so of two equally near points the earlier in the list is taken.
        if (d < smallest) {
            smallest = d;
            answer = static_cast<int>(i);
        }
    }
    // A free point beyond 100 units loses to an occupied one; the game counts the
    // occupied point as the answer then. Only a point that no longer exists is refused.
    if (answer >= 0 && !area->arrayOfPoints[static_cast<size_t>(answer)]) return -1;
    return answer;
}

void Interactable::ReenableCarriedAreas() {
    for (PlacingObjectData* area : gameObject().GetComponentsInChildren<PlacingObjectData>(false))
        if (auto* collider = area->gameObject().GetComponent<Collider2D>()) collider->SetEnabled(true);
    // The walk above sees active objects, while SwitchOffCarriedAreas also reached inactive ones;
    // those come back from its list.
    RestoreAreasSwitchedOffByPick();
}

void Interactable::SwitchOffCarriedAreas() {
    // Starts afresh, so the list speaks for the current pick alone.
    areasOffWhileHeld_.clear();
    for (PlacingObjectData* area : gameObject().GetComponentsInChildren<PlacingObjectData>(true)) {
        Collider2D* c = area->myCollider2D.get();
        if (!c) continue;
        // Only what this pick switches off is switched on again: an area that was
        // already off (a hand of a character in the bar) stays the business of whoever turned it off.
        if (c->enabled()) areasOffWhileHeld_.emplace_back(c);
        c->SetEnabled(false);
    }
}

void Interactable::RestoreAreasSwitchedOffByPick() {
    for (const Ref<Collider2D>& c : areasOffWhileHeld_)
        if (Collider2D* collider = c.get()) collider->SetEnabled(true);
    // Emptied so that a second restore after the same pick changes nothing. Areas destroyed in the
    // meantime were skipped above.
    areasOffWhileHeld_.clear();
}

void Interactable::PlayOnOwnAnimator(const engine::AnimationClipPtr& clip) {
    // Clip and animator are both optional, so a lack of either passes without a log.
    if (!clip) return;
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play(clip->name);
}

void Interactable::AreaWithoutPointsTakes(PlacingObjectData& area, bool fall) {
    GameObject& go = gameObject();
    go.SetParent(&area.gameObject());
    go.SetLocalScale(originalScale);
    ReenableCarriedAreas();
    if (fall) {
        // Falls straight down to the height of the area's pivot: from (3, 5) over an area at y 1
        // it goes to (3, 1, 0). The sort waits for the landing because it ranks items by height.
        const Vector3 p = go.position();
        Ref<Interactable> self = this;
        Tween::Move(&go, {p.x, area.gameObject().position().y, 0}, DropResolution::kFallSeconds).OnComplete([self] {
            if (self) self->ChangeMySortingOrderAccordingToWorld();
        });
    } else {
        ChangeMySortingOrderAccordingToWorld();
    }
    PlayOnOwnAnimator(animationToTrigger);
    // Lowered at once, even with the fall still running; this path does not set dropTweenPending_
    // either.
    ItemMover::stop = false;
}

void Interactable::PlaceOnPoint(PlacingObjectData& area, int index, PlacePass pass) {
    GameObject& go = gameObject();
    // Expects an index accepted by FindNearestAvailableChildPointInArea, which turns down points
    // that no longer exist; -1 must be handled by the caller.
    GameObject* point = area.arrayOfPoints[static_cast<size_t>(index)].get();
    PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
    go.SetParent(point);
    // Marks the item as resting on a point, so that DepthSort no longer draws it in as a loose
    // item and its order comes from the area instead.
    ChildOfPAO = true;
    go.SetLocalScale(originalScale);
    go.SetLocalRotation(originalRotation);
    // An area with SetMeAfterPlacing gives its order in PlacedOnPoint, once the move is over;
    // others give it before the move begins.
    if (!area.SetMeAfterPlacing) ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), DepthSort::kSortingLayer);
    ReenableCarriedAreas();

    // Item, area or point may be destroyed while the tween runs, so the callbacks hold references
    // they can test and not raw pointers.
    Ref<Interactable> self = this;
    Ref<PlacingObjectData> areaRef = &area;
    Ref<GameObject> pointRef = point;
    // The overlap pass heads for where the point is in the world now; the downward pass moves to
    // the local origin under it and so follows a point that moves.
    engine::TweenRef move = pass == PlacePass::Overlap ? Tween::Move(&go, point->position(), kPlaceSeconds)
                                                       : Tween::LocalMove(&go, {0, 0, 0}, kPlaceSeconds);
    // Tells OnDestroy that ItemMover::stop still waits for this move.
    dropTweenPending_ = true;
    move.OnComplete([self, areaRef, pointRef, pass] {
        if (self) self->PlacedOnPoint(areaRef, pointRef, pass);
    });

    if (area.isTouchedObjectReset) {
        if (pass == PlacePass::Downward) engine::Log::Info("Check 2");
        // Runs beside the move and for the same time. ResetMe then gives the item its original
        // scale back.
        Tween::Scale(&go, Vector3{0, 0, 0}, kPlaceSeconds).OnComplete([self] {
            if (self) self->ResetMe();
        });
        // The downward pass goes on to the area's clip while the item shrinks; the overlap pass
        // ends here.
        if (pass == PlacePass::Overlap) return;
    }

    if (area.clipToPlay) {
        if (area.UseAnimattorOfParent) {
            engine::Animator* parent = area.MyParent.get();
            if (parent) parent->Play(area.clipToPlay->name);
            area.ForOnceTimeCalling = false;
            if (parent) {
                // With this flag off, the parent item skips the snapping branch below when it is
                // itself placed in an overlap pass.
                if (auto* parentItem = parent->gameObject().GetComponent<Interactable>())
                    parentItem->isAllowToChangeAnimation = false;
            }
        } else {
            PlayOnOwnAnimator(area.clipToPlay);
        }
    } else if (pass == PlacePass::Overlap && animationToTrigger && area.enabled() && isAllowToChangeAnimation) {
        // The area animates the placing itself: the item snaps onto the point.
        move.Kill();
        go.SetLocalPosition({0, 0, 0});
        // The killed move will not report its end, so the placing is finished by hand; otherwise
        // ItemMover::stop would stay raised.
        PlacedOnPoint(areaRef, pointRef, pass);
        if (auto* areaAnimator = area.gameObject().GetComponent<engine::Animator>())
            areaAnimator->Play(animationToTrigger->name);
        // Takes effect when the area's item is itself placed later, as the condition of this
        // branch reads the flag of the item being placed.
        if (auto* areaItem = area.gameObject().GetComponent<Interactable>()) areaItem->isAllowToChangeAnimation = false;
    }
}

void Interactable::InteractedWith() { DropResolution::Resolve(*this); }

void Interactable::DetectNearestGround(bool onGround) { DropResolution::SettleOnGround(*this, onGround); }

void Interactable::PlacedOnPoint(const Ref<PlacingObjectData>& area, const Ref<GameObject>& point, PlacePass pass) {
    dropTweenPending_ = false;
    // The area may be gone by the end of the move; the item then keeps its order and no event is
    // raised.
    if (area && area->SetMeAfterPlacing)
        ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(), DepthSort::kSortingLayer);
    // The passes differ in what listeners of the placed event see: ItemMover::stop is already
    // false after a downward pass, and is lowered after the event in an overlap pass.
    if (pass == PlacePass::Downward) {
        ItemMover::stop = false;
        if (area) area->PlayObjectPlacedEvent(point.get());
    } else {
        if (area) area->PlayObjectPlacedEvent(point.get());
        ItemMover::stop = false;
    }
}

}  // namespace game

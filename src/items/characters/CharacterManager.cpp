/*
 * Decides where a character ends up once it is let go, and keeps its pose, clothes and arm order
 * in step with that. InteractedWith tries the listed areas it overlaps, then the ground it
 * overlaps, then areas and ground below, and falls back on ResetMyCharacter, which may run the
 * drop one more time. Placements and falls are tweens: while one runs, pendingMoves_ is above
 * zero, and its completion callback clears ItemMover::stop. Awake has to come before any drop,
 * because placing a character restores the scale recorded there.
 */
#include "items/characters/CharacterManager.h"

#include "core/ItemMover.h"
#include "items/characters/CharacterBarController.h"
#include "items/PlacingObjectData.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/base/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Project.h"
#include "platform/render/SpriteSkin.h"
#include "platform/anim/Tween.h"

namespace game {

ENGINE_DEFINE_COMPONENT(CharacterManager)

using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Ref;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kOverlapRadius = 0.15f;  // world units: what the character is let go onto
constexpr float kGroundRadius = 0.1f;    // world units: ground the character stands on
constexpr float kPlaceSeconds = 0.25f;   // move onto a point
constexpr float kFallSeconds = 0.5f;     // fall to the ground or onto an area without points
constexpr float kGroundReach = 100.0f;   // ground farther than this is never picked
constexpr float kBarThresholdY = -5.14f; // picked up at or below this world y: picked out of the bar
const char* const kGroundTag = "Ground";
const char* const kDefaultLayer = "Default";
const char* const kBarLayer = "Character_Layer";

Vector2 Flat(Vector3 p) { return {p.x, p.y}; }

// The first object named `name` below `go`, depth first (not `go` itself).
GameObject* FindBelow(const GameObject& go, const std::string& name) {
    // A child's whole subtree is searched before its next sibling, so a match deep under the first
    // child wins over a direct second child with the same name. The result is null when nothing
    // matches.
    for (const auto& child : go.children()) {
        if (child->name == name) return child.get();
        if (GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

void PutOnInteractableLayer(GameObject& go) {
    const int layer = engine::Project::NameToLayer("InteractableObject");
    if (layer < 0) {
        engine::Log::Error("Character \"" + go.Path() +
                           "\": the project has no layer \"InteractableObject\"; the character stays on its layer");
        return;
    }
    go.layer = layer;
}

// Everything is switched off before the chosen entry is switched on, so the chosen one ends up
// active even if the same object is listed twice. An index of -1 or past the end leaves the whole
// wardrobe off, and unset entries are skipped.
void SetActiveOnly(const std::vector<Ref<GameObject>>& wardrobe, int index) {
    for (const Ref<GameObject>& entry : wardrobe)
        if (GameObject* go = entry.get()) go->SetActive(false);
    if (index >= 0 && static_cast<size_t>(index) < wardrobe.size())
        if (GameObject* go = wardrobe[static_cast<size_t>(index)].get()) go->SetActive(true);
}

// Later active entries overwrite earlier ones: with off, on, on the result is 2. With nothing
// active the value passed in comes back, so callers pass their present number to keep it.
int LastActive(const std::vector<Ref<GameObject>>& wardrobe, int current) {
    for (size_t i = 0; i < wardrobe.size(); ++i)
        if (const GameObject* go = wardrobe[i].get(); go && go->activeSelf()) current = static_cast<int>(i);
    return current;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void CharacterManager::Awake() {
    GameObject& go = gameObject();
    originalScale = go.localScale();
    PutOnInteractableLayer(go);
    // The flag stays set from the touch until the next drop reads and clears it, which is how
    // InteractedWith tells a player's drop from one started by code.
    SubscribeOnTouchDown(this, [this] { droppedFromFinger_ = true; });
}

void CharacterManager::OnEnable() {
    if (isInCharacterBar) return;
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) return;
    // Shown outside the bar before any pick or placement recorded a pose (a
    // character the scene puts in the room): it takes the idle pose, the first
    // clip, which is what a pick would have recorded.
    std::string clip = MyClipOnDisable;
    // The fallback clip is played but not stored in MyClipOnDisable, so it is worked out afresh at
    // each enable until a pick or placement records a name.
    if (clip.empty() && animator->controller && !animator->controller->clips().empty())
        clip = animator->controller->clips().front()->name;
    if (clip.empty()) return;
    animator->Play(clip);
    engine::Log::Info("Character " + clip);
}

void CharacterManager::Start() {
    FirstFrameCapture();
    if (AutoGetParts) {
        // The authored list may be shorter than two, and the visitor below writes to entries 0 and
        // 1 without checking the size.
        if (arrayOfHands.size() < 2) arrayOfHands.resize(2);
        // The lambda receives itself as a parameter because it cannot otherwise call itself. It
        // visits the character's own object first, then active children only, so a hand under an
        // inactive object is not found. If a name occurs twice, the one visited last is kept.
        auto visit = [this](auto& self, GameObject& go) -> void {
            if (go.name == "PlacingObjectForLeftHand") arrayOfHands[0] = &go;
            else if (go.name == "PlacingObjectForRightHand") arrayOfHands[1] = &go;
            for (const auto& child : go.children())
                if (child->activeInHierarchy()) self(self, *child);
        };
        visit(visit, gameObject());
    }
    GetActiveDressNumber();
    GetActiveShoesNumber();
    // The drop comes last because it can already place the character and release what its hands
    // hold, which needs arrayOfHands to be filled.
    if (isAlreadyOnGround) InteractedWith();
}

void CharacterManager::OnDestroy() {
    if (pendingMoves_ > 0) ItemMover::stop = false;
}

// ---------------------------------------------------------------- poses and wardrobe

void CharacterManager::SetMyAnimationName(const engine::AnimationClipPtr& anim) {
    if (anim) MyClipOnDisable = anim->name;
}

void CharacterManager::GetActiveDressNumber() { currentDressNumber = LastActive(arrayOfDress, currentDressNumber); }
void CharacterManager::GetActiveShoesNumber() { currentShoesNumber = LastActive(arrayOfShoes, currentShoesNumber); }
void CharacterManager::ChangeMyDressTo(int index) { SetActiveOnly(arrayOfDress, index); }
void CharacterManager::ChangeMyShoesTo(int index) { SetActiveOnly(arrayOfShoes, index); }

// ---------------------------------------------------------------- areas and hands

void CharacterManager::SetAreasEnabled(bool on) {
    for (PlacingObjectData* area : gameObject().GetComponentsInChildren<PlacingObjectData>(false))
        if (auto* collider = area->gameObject().GetComponent<Collider2D>()) collider->SetEnabled(on);
}

// Returns null for a hand index out of range, an unset hand and a hand without a child, so a
// caller needs only one check before using the point.
Ref<GameObject> CharacterManager::HandPoint(size_t hand) const {
    if (hand >= arrayOfHands.size()) return nullptr;
    const GameObject* area = arrayOfHands[hand].get();
    if (!area || area->childCount() == 0) return nullptr;
    return area->GetChild(0);
}

void CharacterManager::ReleaseHandItems() {
    // Both items are taken out before either drops, so one falling item cannot
    // land in the other hand.
    std::vector<Ref<Interactable>> released;
    for (size_t k = 0; k < arrayOfHands.size(); ++k) {
        GameObject* point = HandPoint(k).get();
        if (!point || point->childCount() == 0) continue;
        GameObject* held = point->GetChild(0);
        auto* item = held->GetComponent<Interactable>();
        // The item is detached before its scale and rotation are restored, so both are applied
        // free of the hand's own transform.
        held->SetParent(nullptr);
        if (!item) continue;  // not an item: it stays where it was, loose
        held->SetLocalScale(item->originalScale);
        held->SetRotation(item->originalRotation);
        released.emplace_back(item);
    }
    // Each reference is tested again here because the drop of one item runs its own code, which
    // could remove another item from the list.
    for (const Ref<Interactable>& item : released)
        if (item) item->InteractedWith();
}

// ---------------------------------------------------------------- drop

bool CharacterManager::TryToPlace(PlacingObjectData& area, int Index, Pass pass) {
    GameObject& go = gameObject();
    Ref<CharacterManager> self = this;
    // An area without points takes the character as a direct child and has no capacity limit, so
    // this branch always succeeds.
    if (area.arrayOfPoints.empty()) {
        go.SetParent(&area.gameObject());
        go.SetLocalScale(originalScale);
        ChangeMySortingOrderAccordingToWorld();
        // A character let go right on the area stays exactly where it is, so there is no move to
        // wait for and the stop flag is cleared at once.
        if (pass == Pass::Overlap) {
            ItemMover::stop = false;
            return true;
        }
        const Vector3 p = go.position();
        ++pendingMoves_;
        // Found from above, the area only supplies the height: a character at (3, 1, 0) over an
        // area at y -2 keeps its x and ends at (3, -2, 0).
        Tween::Move(&go, {p.x, area.gameObject().position().y, 0}, kFallSeconds).OnComplete([self] {
            ItemMover::stop = false;
            if (self) --self->pendingMoves_;
        });
        return true;
    }

    // If no point is free, the method returns false with this flag still true. InteractedWith then
    // carries on with the next candidate, and the outcome it reaches clears the flag.
    ItemMover::stop = true;
    const int p = FindNearestAvailableChildPointInArea(Index);
    if (p < 0) return false;
    GameObject* point = area.arrayOfPoints[static_cast<size_t>(p)].get();

    PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
    go.SetParent(point);
    ChildOfPAO = true;
    go.SetLocalScale(originalScale);
    // With SetMeAfterPlacing the new order waits for the completion callback, so the character
    // keeps its old drawing order while it slides to the point.
    if (!area.SetMeAfterPlacing) ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), kDefaultLayer);
    // While the character sits on a point, its own areas have their colliders off and cannot be
    // hit by other drops. The ground outcomes switch them on again.
    SetAreasEnabled(false);
    if (area.ResetHandItemsOnPlace) ReleaseHandItems();

    // The area, the point and the character may each be destroyed during the move, so the callback
    // holds references and tests them. The stop flag is cleared whether or not the character still
    // exists.
    Ref<PlacingObjectData> areaRef = &area;
    Ref<GameObject> pointRef = point;
    ++pendingMoves_;
    Tween::Move(&go, point->position(), kPlaceSeconds).OnComplete([self, areaRef, pointRef] {
        if (self) {
            --self->pendingMoves_;
            if (areaRef && areaRef->SetMeAfterPlacing)
                self->ChangeMySortingOrderAccordingToPlace(areaRef->getSortingOrderToPlace(), kDefaultLayer);
        }
        ItemMover::stop = false;
        if (areaRef) areaRef->PlayObjectPlacedEvent(pointRef.get());
    });

    if (area.clipToPlay) {
        if (auto* animator = go.GetComponent<engine::Animator>()) animator->Play(area.clipToPlay->name);
        // The name is recorded even without an Animator, and OnEnable replays it if the character
        // is hidden and shown again.
        MyClipOnDisable = area.clipToPlay->name;
    }
    return true;
}

// The first outcome that accepts the character ends the drop, so the order of the steps is the
// priority. A character overlapping both the ground and an area with a free point goes to the
// point.
void CharacterManager::InteractedWith() {
    GameObject& go = gameObject();
    // Where a drop that finds nothing goes back to: the pick-up position when
    // the player let go of this character; for a drop started by code (first
    // frame, lift) ItemMover::previousPosition belongs to some other pick, so
    // the character stays where that drop began. The retry keeps it.
    if (!stopRecursion) {
        resetPosition_ = droppedFromFinger_ ? ItemMover::previousPosition : go.position();
        droppedFromFinger_ = false;
    }

    PutOnInteractableLayer(go);
    isInCharacterBar = false;
    if (auto* ownArea = go.GetComponent<PlacingObjectData>()) ownArea->SetEnabled(true);

    // Without this permission no area is considered at all: the character can only land on ground
    // or be reset.
    if (!isAllowToChangeAnimation) {
        DetectNearestGround(true, OwnSearch{});
        return;
    }

    const Vector2 here = Flat(go.position());
    // Ground is only remembered during the loop, since an area later in the results must still get
    // its chance first.
    Collider2D* groundSeen = nullptr;
    for (Collider2D* c : Physics2D::OverlapCircleAll(here, kOverlapRadius, Physics2D::kDefaultRaycastLayers)) {
        PlacingObjectData* area = c->gameObject().GetComponent<PlacingObjectData>();
        if (!area) {
            if (c->gameObject().tag == kGroundTag) groundSeen = c;
            continue;
        }
        // An area counts only if this very collider is listed in arrayOfAreasToCollideWith. One
        // that is unlisted or full is passed over, and an object carrying an area is not
        // considered as ground even if it is tagged so.
        for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i)
            if (arrayOfAreasToCollideWith[i].get() == c && TryToPlace(*area, static_cast<int>(i), Pass::Overlap))
                return;
    }

    if (groundSeen) {
        engine::Log::Info("OnGround");
        // The character becomes a sibling of the ground object here, whereas DetectNearestGround
        // makes it a child of the ground itself. Its position does not change.
        go.SetParent(groundSeen->gameObject().parent());
        ChangeMySortingOrderAccordingToWorld();
        SetAreasEnabled(true);
        ItemMover::stop = false;
        return;
    }

    GameObject* groundHit = nullptr;
    // A ground hit does not end this loop, so an area lower down is still tried after ground has
    // been seen above it.
    for (const engine::RaycastHit2D& hit : Physics2D::RaycastAll(here, {0, -1}, Physics2D::kDefaultRaycastLayers)) {
        Collider2D* c = hit.collider;
        GameObject& obj = c->gameObject();
        if (PlacingObjectData* area = obj.GetComponent<PlacingObjectData>()) {
            for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i)
                if (arrayOfAreasToCollideWith[i].get() == c && TryToPlace(*area, static_cast<int>(i), Pass::Downward))
                    return;
        } else if (obj.tag == kGroundTag) {
            engine::Log::Info("detectedGround " + obj.name);
            groundHit = &obj;
        }
    }

    if (!groundHit) {
        ResetMyCharacter();
        return;
    }
    go.SetParent(groundHit->parent());
    // groundHit only shows that there is ground below. The search called here picks the nearest
    // one by its own measure, possibly another object, and parents the character to it after the
    // fall.
    DetectNearestGround(false, OwnSearch{});
    SetAreasEnabled(true);
}

void CharacterManager::DetectNearestGround(bool onGround, OwnSearch) {
    GameObject& go = gameObject();
    const Vector3 here = go.position();
    if (onGround) {
        for (Collider2D* c : Physics2D::OverlapCircleAll(Flat(here), kGroundRadius, Physics2D::kDefaultRaycastLayers)) {
            if (c->gameObject().tag != kGroundTag) continue;
            go.SetParent(&c->gameObject());
            ChangeMySortingOrderAccordingToWorld();
            ItemMover::stop = false;
            return;
        }
        // The second call passes false and so cannot come back here; the method calls itself at
        // most once.
        DetectNearestGround(false, OwnSearch{});
        return;
    }

    GameObject* nearest = nullptr;
    float best = kGroundReach;
    for (const engine::RaycastHit2D& hit : Physics2D::RaycastAll(Flat(here), {0, -1}, Physics2D::kDefaultRaycastLayers)) {
        GameObject& obj = hit.collider->gameObject();
        if (obj.tag != kGroundTag) continue;
        // The distance runs to the ground object's origin, not to the point where the ray hits.
        // From (0, 0), ground with its origin at (0, -3) is 3 away and one at (4, -2) about 4.47,
        // so the first is chosen although the second lies higher. On a tie the earlier hit is
        // kept, and a distance of exactly 100 is not accepted.
        const float d = Vector3::Distance(here, obj.position());
        if (d < best) {
            best = d;
            nearest = &obj;
        }
    }
    if (!nearest) {
        ResetMyCharacter();
        ItemMover::stop = false;
        return;
    }
    SetAreasEnabled(true);
    Ref<CharacterManager> self = this;
    Ref<GameObject> ground = nearest;
    ++pendingMoves_;
    // Only y changes, down to the height of the ground object's origin. The parent is set on
    // landing, so the fall does not depend on the ground's transform.
    Tween::MoveY(&go, nearest->position().y, kFallSeconds).OnComplete([self, ground] {
        ItemMover::stop = false;
        if (!self) return;
        --self->pendingMoves_;
        // The ground went away during the fall: the character stays loose where it landed.
        if (ground) self->gameObject().SetParent(ground.get());
        self->ChangeMySortingOrderAccordingToWorld();
    });
}

void CharacterManager::ResetMyCharacter() {
    GameObject& go = gameObject();
    engine::Log::Info("Resetting the Character Position.");
    go.SetRotation(originalRotation);

    CharacterBarController* bar = CharacterBarController::instance.get();
    // Without a bar, or without a standing point, the index is -1 and point stays null, which
    // leads to the pick-up position below.
    const int standingPoint = bar ? bar->FindTheNearestChild_WithoutParent(&go) : -1;
    GameObject* point = standingPoint >= 0 ? bar->arrayOfStandingPoints[static_cast<size_t>(standingPoint)].get() : nullptr;
    if (resetPosition_.y <= kBarThresholdY && !point) {
        engine::Log::Error("Character \"" + go.Path() +
                           "\": picked out of the bar, but the scene has no character bar with a standing point; "
                           "it goes back to where it was picked up");
    }

    // With a point available, a pick-up height of -5.5 returns the character to the bar, while
    // -5.0 sends it back into the room.
    if (resetPosition_.y <= kBarThresholdY && point) {
        go.SetParent(point);
        go.SetLocalPosition({0, 0, 0});
        isInCharacterBar = true;
        ChangeMySortingOrderAccordingToPlace(initSortingOrder, kBarLayer);
    } else {
        go.SetParent(nullptr);
        go.SetPosition(resetPosition_);
        // The first reset sets the flag and drops again. If that drop also finds nothing, the
        // nested reset sees the flag, puts the character back, clears the flag and returns without
        // a third attempt.
        if (!stopRecursion) {
            stopRecursion = true;
            InteractedWith();
        }
        stopRecursion = false;
    }

    // This also runs after the retry, so a character the retry has placed gets this scale too.
    // Without a bar the original x scale is used for both axes.
    const float s = bar ? bar->CharacterScalingUpFactor : originalScale.x;
    go.SetLocalScale({s, s, 1});
    ItemMover::stop = false;
}

// ---------------------------------------------------------------- arm order

void CharacterManager::SetArmOrder(const char* armName, int orderNumber) {
    if (stopAnimationEvent) return;
    // The guard is set before the arm is looked up, so a missing arm also uses up the event and
    // its error is not repeated until the guard is reset.
    stopAnimationEvent = true;
    // With orders from 3 to 12 in use, the arm goes to 13 for the value 1 and to 2 for any other
    // value.
    const int order = orderNumber == 1 ? GetHighestSortingOrder() + 1 : GetLowesetSortingOrder() - 1;
    // The arm may hang below other parts of the skinned body (a shoulder bone).
    GameObject* meshes = FindBelow(gameObject(), "SpriteMeshes");
    GameObject* arm = meshes ? FindBelow(*meshes, armName) : nullptr;
    auto* skin = arm ? arm->GetComponent<engine::SpriteSkin>() : nullptr;
    if (!skin) {
        engine::Log::Error("Character \"" + gameObject().Path() + "\": no skinned mesh \"SpriteMeshes/" +
                           std::string(armName) + "\" to re-order");
        return;
    }
    skin->sortingOrder = order;
}

void CharacterManager::ChangeLeftHandSorting(int orderNumber) { SetArmOrder("LeftArm_2", orderNumber); }
void CharacterManager::ChangeRightHandSorting(int orderNumber) { SetArmOrder("RightArm_2", orderNumber); }
void CharacterManager::ResetMyAnimatorEventValues() { stopAnimationEvent = false; }

}  // namespace game

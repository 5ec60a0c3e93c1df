#include "core/ItemMover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/MainScript.h"
#include "core/SoundManager.h"
#include "core/TouchTargets.h"
#include "items/characters/CharacterManager.h"
#include "items/clothing/ClothAttacherObjects.h"
#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSkin.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ItemMover)

namespace {

constexpr float kPickRadius = 0.1f;      // world units around the finger
constexpr int kNoScore = -100;           // a pick score must beat this
constexpr double kReleaseDelay = 0.05;   // seconds between the touch end and the drop
constexpr int kCharacterVoicesUsed = 3;  // a pick plays one of the first three voices
constexpr float kSameDistance = 1e-4f;   // world units: items this close to equally near count as equally near

CharacterManager* FindCharacterManager(GameObject& go) { return go.GetComponent<CharacterManager>(); }

// The first clip of the object's animation controller, or null.
AnimationClipPtr FirstClip(const Animator* animator) {
    if (!animator || !animator->controller || animator->controller->clips().empty()) return nullptr;
    return animator->controller->clips().front();
}

void PlayPickSound(GameObject& item, const Interactable& interactable) {
    SoundManager* sounds = SoundManager::instance.get();
    if (!sounds) return;
    if (item.tag == "Character") {
        CharacterManager* character = FindCharacterManager(item);
        if (!character) return;
        if (character->CharacterVoices.size() < static_cast<size_t>(kCharacterVoicesUsed)) {
            Log::Error("Character \"" + item.Path() + "\" needs at least three CharacterVoices");
            return;
        }
        sounds->PlayEffect(character->CharacterVoices[static_cast<size_t>(Random::Range(0, kCharacterVoicesUsed))]);
    } else if (interactable.tappingSound) {
        sounds->PlayEffect(interactable.tappingSound);
    }
}

}  // namespace

void ItemMover::Awake() {
    // A new room's drag controller after the previous room's went away: whatever
    // that room held or was busy with went with it (its releases and drops can
    // no longer run), so nothing may stay frozen in this one.
    if (instance.WasSet() && !instance) {
        selectedItem = nullptr;
        stop = false;
        CameraController::stop = false;
    }
    instance = this;
}

void ItemMover::OnEnable() {
    MainScript::OnMouseDown.Add(this, [this](Vector3 p) { OnTouchBegin(p); });
    MainScript::OnMouseMoved.Add(this, [this] { OnTouchMoved(); });
    MainScript::OnMouseEnded.Add(this, [this] { OnTouchEnded(); });
}

void ItemMover::OnDisable() {
    MainScript::OnMouseDown.Remove(this);
    MainScript::OnMouseMoved.Remove(this);
    MainScript::OnMouseEnded.Remove(this);
    // A release that was waiting would die with this controller (its object
    // going inactive or away) and leave the item held and the camera stopped:
    // let go now instead.
    if (pendingReleases_ > 0) {
        StopAllSequences();
        pendingReleases_ = 0;
        Release();
    }
}

void ItemMover::Start() {
    myCamera = Camera::main();
    screenMaxHeight = MainScript::maxHeightFromCenter;
}

Camera* ItemMover::SceneCamera() {
    // The generator may hand over an item before this controller's first frame.
    if (!myCamera) myCamera = Camera::main();
    return myCamera.get();
}

void ItemMover::OnTouchBegin(Vector3 mosPos) {
    GameManager& gm = GameManager::Instance();
    if (gm.ForUI || gm.ForMiniGame || selectedItem) return;
    ForgetLostItem();
    Camera* camera = SceneCamera();
    if (!camera) {
        Log::Error("ItemMover on \"" + gameObject().Path() + "\": the scene has no camera");
        return;
    }
    Vector3 world = camera->ScreenToWorldPoint(mosPos);
    location = {world.x, world.y, 0};

    if (stop) {
        // An item is still settling after its drop: no new pick. But a press that
        // began on an item was meant for it, not for the room: it pans nothing.
        if (ItemUnderFinger(location)) CameraController::stop = true;
        return;
    }
    if (Interactable* picked = ItemUnderFinger(location)) Lift(*picked, *camera);
}

Interactable* ItemMover::ItemUnderFinger(Vector3 at) const {
    const Vector2 finger{at.x, at.y};
    Interactable* picked = nullptr;
    int bestScore = kNoScore;
    for (Collider2D* hit : Physics2D::OverlapCircleAll(finger, kPickRadius, interactableLayer)) {
        auto* candidate = hit->gameObject().GetComponent<Interactable>();
        if (!candidate || !candidate->isAllowToDrag) continue;
        int score = candidate->GetHighestSortingOrderTapping();
        if (score > bestScore) {
            bestScore = score;
            picked = candidate;
        }
    }
    if (picked) return picked;

    // Nothing under the finger: the nearest item within reach of it, so a small
    // item is a target a small finger can hit (the higher score among equally near).
    float nearest = TouchTargets::pickReach + kPickRadius;
    for (Collider2D* hit : Physics2D::OverlapCircleAll(finger, TouchTargets::pickReach, interactableLayer)) {
        auto* candidate = hit->gameObject().GetComponent<Interactable>();
        if (!candidate || !candidate->isAllowToDrag) continue;
        int score = candidate->GetHighestSortingOrderTapping();
        if (score <= kNoScore) continue;
        const Bounds b = hit->bounds();
        const float dx = std::max({b.min().x - finger.x, 0.0f, finger.x - b.max().x});
        const float dy = std::max({b.min().y - finger.y, 0.0f, finger.y - b.max().y});
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < nearest - kSameDistance || (d <= nearest + kSameDistance && score > bestScore)) {
            nearest = d;
            bestScore = score;
            picked = candidate;
        }
    }
    return picked;
}

void ItemMover::Lift(Interactable& interactable, Camera& camera) {
    GameObject& item = interactable.gameObject();
    Ref<Interactable> alive = &interactable;
    Animator* animator = item.GetComponent<Animator>();

    if (CharacterManager* character = FindCharacterManager(item)) character->SetMyAnimationName(FirstClip(animator));
    PlayPickSound(item, interactable);

    CameraController::stop = true;
    stop = true;
    selectedItem = &item;

    item.SetParent(nullptr, true);
    item.SetLocalScale(interactable.originalScale);
    item.SetLocalRotation(interactable.originalRotation);
    previousPosition = item.position();

    interactable.StartAction();
    if (!alive) return;  // a pick-up handler removed the item
    interactable.ChildOfPAO = false;
    // A garment shows its unfolded picture while held, its box refitted to it.
    if (auto* garment = item.GetComponent<ClothAttacherObjects>()) garment->Unfold();

    for (SpriteRenderer* sprite : item.GetComponentsInChildren<SpriteRenderer>(false)) sprite->sortingLayerName = "Drag_Layer";
    for (SpriteSkin* skin : item.GetComponentsInChildren<SpriteSkin>(false)) skin->sortingLayerName = "Drag_Layer";

    Vector3 pointer = Input::mousePosition();
    offset = item.position() - camera.ScreenToWorldPoint({pointer.x, pointer.y, 0});

    // Nothing may be dropped onto the held item.
    interactable.SwitchOffCarriedAreas();

    if (interactable.isAllowToChangeAnimation && animator)
        if (AnimationClipPtr first = FirstClip(animator)) animator->Play(first->name);

    interactable.StopLoopSound();
}

void ItemMover::OnTouchMoved() {
    GameObject* item = selectedItem.get();
    if (!item) return;
    Camera* camera = SceneCamera();
    if (!camera) return;
    Vector3 pointer = Input::mousePosition();
    curScreenPoint = {pointer.x, pointer.y, 0};
    curPosition = camera->ScreenToWorldPoint(curScreenPoint) + offset;
    float cameraY = camera->gameObject().position().y;
    curPosition.y = std::clamp(curPosition.y, cameraY - screenMaxHeight, cameraY + screenMaxHeight);
    item->SetPosition(curPosition);
    if (isScalingEffectUse) {
        float s = ScaleForHeight(item->position().y);
        item->SetLocalScale({s, s, s});
    }
}

float ItemMover::ScaleForHeight(float y) const {
    float t = std::clamp((TopYLimit + y - TopYLimit) / BottomYLimit, 0.0f, 1.0f);
    return minScaling + (maxScaling - minScaling) * t;
}

void ItemMover::ChangeMyScaleAccordingToWorld(GameObject* objectToScale) {
    if (!isScalingEffectUse || !objectToScale) return;
    float s = ScaleForHeight(objectToScale->position().y);
    objectToScale->SetLocalScale({s, s, s});
}

void ItemMover::OnTouchEnded() {
    ++pendingReleases_;
    StartSequence(x());
}

Sequence ItemMover::x() {
    co_await Wait(kReleaseDelay);
    --pendingReleases_;
    Release();
}

void ItemMover::Release() {
    ForgetLostItem();
    if (GameObject* item = selectedItem.get()) {
        selectedItem = nullptr;
        Interactable* interactable = item->GetComponent<Interactable>();
        if (!interactable) {
            // Held by code without an Interactable (nothing to drop): no drop will clear the busy flag.
            Log::Warning("ItemMover: the held object \"" + item->Path() + "\" is not an item; let go without a drop");
            stop = false;
        } else {
            Ref<Interactable> alive = interactable;
            interactable->EndAction();
            if (alive && !alive->gameObject().destroyPending()) alive->InteractedWith();
            else stop = false;  // a release handler removed the item: there is nothing to drop
        }
    }
    CameraController::stop = false;
}

void ItemMover::ForgetLostItem() {
    // The held item was destroyed (a reset, a scene change) or is about to be:
    // its drop, which would clear the busy flag, can never run.
    GameObject* item = selectedItem.get();
    if (selectedItem.WasSet() && (!item || item->destroyPending())) {
        selectedItem = nullptr;
        stop = false;
    }
}

}  // namespace game

/*
 * Decides where a dropped garment ends up. InteractedWith looks around the garment first, then
 * straight down, and passes what it finds to dressing, area placement or a landing on the ground,
 * with home as the fallback. The picture shown always follows currentIndexHolding, which Dress
 * swaps with the character's number before the garment is folded. Moves that finish a drop go
 * through EndsDrop, which counts them in pendingMoves_ and clears the shared ItemMover::stop on
 * completion; GoToGround runs its own move and leaves that flag alone.
 */
#include "items/clothing/ClothAttacherObjects.h"

#include "core/ItemMover.h"
#include "items/PlacingObjectData.h"
#include "items/characters/CharacterManager.h"
#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace game {

ENGINE_DEFINE_COMPONENT(ClothAttacherObjects)

using engine::Collider2D;
using engine::GameObject;
using engine::Log;
using engine::Physics2D;
using engine::Ref;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPlaceSeconds = 0.25f;
constexpr float kFallSeconds = 0.5f;
constexpr float kGrowSeconds = 1.0f;
// Exclusive limit on the distance from the garment to a ground object's position:
// DetectNearestGround starts its search at this value, so ground exactly 100 units away is not
// taken.
constexpr float kGroundReach = 100.0f;
const char* const kDefaultLayer = "Default";
const char* const kGroundTag = "Ground";

Vector2 Flat(Vector3 p) { return {p.x, p.y}; }

// Rejects negative numbers before the cast to unsigned. With size 3 it accepts 0 to 2, and with
// size 0 nothing, so callers need no separate test for an empty array or for -1.
bool Within(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

}  // namespace

void ClothAttacherObjects::Start() {
    FirstFrameCapture();
    mySpriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!mySpriteRenderer)
        Log::Error("Garment \"" + gameObject().Path() + "\" has no SpriteRenderer of its own: it keeps no picture");
}

// A garment destroyed in mid-move may not see its completion run, so the shared flag is cleared
// here. With no move outstanding the flag is left alone, because another item may have set it.
void ClothAttacherObjects::OnDestroy() {
    if (pendingMoves_ > 0) ItemMover::stop = false;
}

// Looks the renderer up again whenever the stored reference is empty, so the picture methods also
// work before Start has run. Null means the object has no SpriteRenderer.
engine::SpriteRenderer* ClothAttacherObjects::OwnPicture() {
    if (!mySpriteRenderer) mySpriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    return mySpriteRenderer.get();
}

// ---------------------------------------------------------------- pictures

void ClothAttacherObjects::ShowPicture(const std::vector<engine::SpritePtr>& pictures) {
    engine::SpriteRenderer* own = OwnPicture();
    // Without a renderer or a picture for the index, both the old sprite and the old box stay as
    // they are.
    if (!own || !Within(currentIndexHolding, pictures.size())) return;
    own->sprite = pictures[static_cast<size_t>(currentIndexHolding)];
    GameObject& go = gameObject();
    if (auto* box = go.GetComponent<engine::BoxCollider2D>()) {
        // The box is replaced after the sprite is set, so that the new one is made for the new
        // picture. Immediate destruction keeps two boxes from existing side by side, and pointers
        // to the old box are dead from here on.
        engine::Component::DestroyImmediate(box);
        go.AddComponent<engine::BoxCollider2D>();
    }
}

void ClothAttacherObjects::Fold() { ShowPicture(arrayOfFoldedTextures); }
void ClothAttacherObjects::Unfold() { ShowPicture(arrayofUnFoldedTexture); }

bool ClothAttacherObjects::IsFoldedArea(const Collider2D* c) const {
    for (const auto& area : myFoldedArea)
        if (area.get() == c) return true;
    return false;
}

void ClothAttacherObjects::DeactivateFirstChild() {
    if (gameObject().childCount() > 0) gameObject().GetChild(0)->SetActive(false);
}

// ---------------------------------------------------------------- dressing

bool ClothAttacherObjects::Qualifies(const CharacterManager& character) const {
    if (!character.willChangeDress || character.isInCharacterBar) return false;
    const bool dress = gameObject().tag == "Dress";
    const bool shoes = gameObject().tag == "Shoes";
    if (!dress && !shoes) return true;  // changes nothing, but still lands as a dressing
    const size_t wardrobe = dress ? character.arrayOfDress.size() : character.arrayOfShoes.size();
    const int worn = dress ? character.currentDressNumber : character.currentShoesNumber;
    // An index must fit all three arrays, because the swap makes it both a wardrobe entry and a
    // garment picture. With 4 outfits but 3 pictures of each kind, index 3 is refused.
    auto fits = [&](int index) {
        return Within(index, wardrobe) && Within(index, arrayOfFoldedTextures.size()) &&
               Within(index, arrayofUnFoldedTexture.size());
    };
    return fits(worn) && fits(currentIndexHolding);
}

// Expects Qualifies to have passed, as it checks no index itself. If the character wears 2 and the
// garment holds 0, the character ends with 0 and the garment with 2; Fold has to come after the
// swap to show outfit 2. Clearing ItemMover::stop is left to the fall that follows.
void ClothAttacherObjects::Dress(CharacterManager& character) {
    Log::Info("Changing Clothes");
    if (gameObject().tag == "Dress") {
        std::swap(character.currentDressNumber, currentIndexHolding);
        character.ChangeMyDressTo(character.currentDressNumber);
    } else if (gameObject().tag == "Shoes") {
        std::swap(character.currentShoesNumber, currentIndexHolding);
        character.ChangeMyShoesTo(character.currentShoesNumber);
    }
    Fold();
    DeactivateFirstChild();
    DetectNearestGround(false);
}

// ---------------------------------------------------------------- the drop

void ClothAttacherObjects::EndsDrop(engine::TweenRef move, bool sortByWorld, bool placed) {
    Ref<ClothAttacherObjects> self = this;
    ++pendingMoves_;
    move.OnComplete([self, sortByWorld, placed] {
        // Cleared before the test of self, so that input is released even if the garment was
        // destroyed during the move.
        ItemMover::stop = false;
        if (!self) return;
        --self->pendingMoves_;
        if (placed) self->ChildOfPAO = true;
        if (sortByWorld) self->ChangeMySortingOrderAccordingToWorld();
    });
}

// The index must be a valid entry of arrayOfPoints; TryArea has already turned away negative ones.
void ClothAttacherObjects::OnPoint(PlacingObjectData& area, int index, const Collider2D& c, Pass pass) {
    GameObject& go = gameObject();
    GameObject* point = area.arrayOfPoints[static_cast<size_t>(index)].get();
    if (pass == Pass::Overlap) PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
    go.SetParent(point);
    // Set after the parent, since a local scale counts relative to the new parent.
    go.SetLocalScale(originalScale);
    if (IsFoldedArea(&c)) Fold();
    ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), kDefaultLayer);
    EndsDrop(Tween::Move(&go, point->position(), kPlaceSeconds), false, true);
    if (pass == Pass::Overlap && area.isTouchedObjectReset) {
        // Shrinks away and comes back home, growing again there.
        Ref<ClothAttacherObjects> self = this;
        Tween::Scale(&go, Vector3{0, 0, 0}, kPlaceSeconds).OnComplete([self] {
            if (!self) return;
            self->GoHome();
            GameObject& home = self->gameObject();
            // Read after GoHome, because the shrink has just brought the scale to zero; the growth
            // therefore ends at whatever scale ResetMe leaves.
            const Vector3 full = home.localScale();
            home.SetLocalScale({0, 0, 0});
            Tween::Scale(&home, full, kGrowSeconds);
        });
    }
    if (area.clipToPlay) {
        if (area.UseAnimattorOfParent) {
            if (engine::Animator* parent = area.MyParent.get()) parent->Play(area.clipToPlay->name);
            area.ForOnceTimeCalling = false;
        } else {
            PlayOnOwnAnimator(area.clipToPlay);
        }
    }
}

// Accepts only a collider listed in arrayOfAreasToCollideWith. The search runs by position because
// FindNearestAvailableChildPointInArea takes the list index, not the collider. A false result lets
// the caller go on to its next hit.
bool ClothAttacherObjects::TryArea(Collider2D& c, Pass pass) {
    PlacingObjectData* area = c.gameObject().GetComponent<PlacingObjectData>();
    if (!area) return false;
    GameObject& go = gameObject();
    for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
        if (arrayOfAreasToCollideWith[i].get() != &c) continue;
        Log::Info(pass == Pass::Overlap ? "Object is dragged inside an area"
                                        : "We raycasted and get an area with points or nor..");
        if (area->arrayOfPoints.empty()) {
            go.SetParent(&area->gameObject());
            go.SetLocalScale(originalScale);
            if (IsFoldedArea(&c)) Fold();
            ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(), kDefaultLayer);
            ChildOfPAO = true;
            // In the overlap pass the garment stays where it was dropped, so there is no move to
            // wait for. In the downward pass it keeps its x: dropped at (2, 5) over an area at y
            // 1, it slides to (2, 1, 0).
            if (pass == Pass::Overlap) {
                ItemMover::stop = false;
            } else {
                const Vector3 p = go.position();
                EndsDrop(Tween::Move(&go, {p.x, area->gameObject().position().y, 0}, kFallSeconds), false, false);
            }
            return true;
        }
        const int index = FindNearestAvailableChildPointInArea(static_cast<int>(i));
        // No free point here; the loop goes on in case the same collider is listed again.
        if (index < 0) continue;
        OnPoint(*area, index, c, pass);
        return true;
    }
    return false;
}

void ClothAttacherObjects::InteractedWith() {
    GameObject& go = gameObject();
    const Vector2 here = Flat(go.position());
    engine::SpriteRenderer* own = OwnPicture();
    // This is the radius, so the circle spans half the picture's width: a picture 2 units wide
    // reaches 0.5 units each way.
    const float r = own ? own->bounds().size().x / 4 : 0.1f;

    for (Collider2D* c : Physics2D::OverlapCircleAll(here, r, Physics2D::kDefaultRaycastLayers)) {
        GameObject& obj = c->gameObject();
        if (obj.tag == targetObjectTag) {
            CharacterManager* character = obj.GetComponent<CharacterManager>();
            if (character && Qualifies(*character)) {
                Dress(*character);
                return;
            }
            // A character that cannot swap is passed over, so an area or the ground under the same
            // drop can still take the garment.
            continue;
        }
        if (obj.GetComponent<PlacingObjectData>()) {
            if (TryArea(*c, Pass::Overlap)) return;
            continue;
        }
        if (obj.tag == kGroundTag) {
            Log::Info("Ground Detected");
            go.SetParent(obj.parent());  // lies in the room the floor belongs to
            Fold();
            DeactivateFirstChild();
            ChangeMySortingOrderAccordingToWorld();
            // The garment stays at its drop height with no move started, so the flag is cleared
            // directly.
            ItemMover::stop = false;
            return;
        }
    }

    const std::vector<engine::RaycastHit2D> hits = Physics2D::RaycastAll(here, {0, -1});
    Log::Info("Raycast " + std::to_string(hits.size()));
    for (const engine::RaycastHit2D& hit : hits) {
        Log::Info("Overlap " + hit.collider->gameObject().Path());
        if (hit.collider->gameObject().GetComponent<PlacingObjectData>()) {
            // An area that refuses the garment does not stop the ray; later hits still get their
            // turn.
            if (TryArea(*hit.collider, Pass::Downward)) return;
        } else if (hit.collider->gameObject().tag == kGroundTag) {
            // The ray's first ground ends the scan, so areas hit after it are not tried. The
            // landing floor is chosen afresh by distance.
            DetectNearestGround(false);
            return;
        }
    }
    GoHome();
}

void ClothAttacherObjects::GoHome() {
    // Folded first, so that ResetMe starts from the folded picture and its box.
    Fold();
    ResetMe();
}

void ClothAttacherObjects::DetectNearestGround(bool /*onGround*/) {
    GameObject& go = gameObject();
    const Vector3 here = go.position();
    const GameObject* nearest = nullptr;
    float best = kGroundReach;
    for (const engine::RaycastHit2D& hit : Physics2D::RaycastAll(Flat(here), {0, -1})) {
        const GameObject& obj = hit.collider->gameObject();
        if (obj.tag != kGroundTag) continue;
        // Measured to the ground object's own position, not to the point where the ray hit it.
        // With floors at distances 8 and 3, the one at 3 wins.
        const float d = Vector3::Distance(here, obj.position());
        if (d < best) {
            best = d;
            nearest = &obj;
        }
    }
    Fold();
    if (!nearest) {
        // No floor within reach below: home again, and the room is not left waiting.
        GoHome();
        return;
    }
    go.SetParent(nearest->parent());  // lies in the room the floor belongs to
    EndsDrop(Tween::MoveY(&go, nearest->position().y, kFallSeconds), true, false);
}

// Unlike DetectNearestGround, this considers ground in any direction and at any distance. If the
// scene has none, the garment is folded and stays where it is.
void ClothAttacherObjects::GoToGround() {
    Log::Info("ground");
    GameObject& go = gameObject();
    const GameObject* nearest = nullptr;
    float best = 0;
    for (GameObject* ground : GameObject::FindAllWithTag(kGroundTag)) {
        const float d = Vector3::Distance(go.position(), ground->position());
        // The first ground is taken whatever its distance, so the starting value of best never
        // matters.
        if (!nearest || d < best) {
            best = d;
            nearest = ground;
        }
    }
    Fold();
    DeactivateFirstChild();
    if (!nearest) return;
    go.SetParent(nearest->parent());
    Ref<ClothAttacherObjects> self = this;
    Tween::MoveY(&go, nearest->position().y, kFallSeconds).OnComplete([self] {
        if (self) self->ChangeMySortingOrderAccordingToWorld();
    });
}

}  // namespace game

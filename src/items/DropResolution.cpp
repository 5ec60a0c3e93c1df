#include "items/DropResolution.h"

#include "core/ItemMover.h"
#include "core/TouchTargets.h"
#include "items/Interactable.h"
#include "items/PlacingObjectData.h"
#include "platform/anim/Tween.h"
#include "platform/physics/Physics2D.h"

namespace game {

using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Ref;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;

static_assert(DropResolution::kQueryRadius == TouchTargets::dropReach,
              "the touch-target rule measures hands by this reach");

void DropResolution::Resolve(Interactable& item) {
    GameObject& go = item.gameObject();
    const Vector2 here = go.position().xy();

    // Overlap pass: an allowed area at the item's position, or the ground it stands on.
    Collider2D* groundSeen = nullptr;
    for (Collider2D* c : Physics2D::OverlapCircleAll(here, kQueryRadius, Physics2D::kDefaultRaycastLayers)) {
        GameObject& obj = c->gameObject();
        PlacingObjectData* area = obj.GetComponent<PlacingObjectData>();
        if (area && area->enabled()) {
            for (size_t i = 0; i < item.arrayOfAreasToCollideWith.size(); ++i) {
                if (item.arrayOfAreasToCollideWith[i].get() != c) continue;
                if (area->arrayOfPoints.empty()) {
                    item.AreaWithoutPointsTakes(*area, false);
                    return;
                }
                ItemMover::stop = true;
                const int index = item.FindNearestAvailableChildPointInArea(static_cast<int>(i));
                if (index < 0) continue;
                item.PlaceOnPoint(*area, index, Interactable::PlacePass::Overlap);
                return;
            }
        } else if (obj.tag == kGroundTag) {
            groundSeen = c;
        }
    }

    if (!item.isCheckDownwards) {
        item.DetectNearestGround(false);
        return;
    }

    if (groundSeen) {
        item.ReenableCarriedAreas();
        go.SetParent(groundSeen->gameObject().parent());
        item.ChangeMySortingOrderAccordingToWorld();
        ItemMover::stop = false;
        return;
    }

    // Downward pass: the first allowed area straight below, else the farthest ground below.
    GameObject* groundBelow = nullptr;
    for (const engine::RaycastHit2D& hit : Physics2D::RaycastAll(here, {0, -1})) {
        Collider2D* c = hit.collider;
        GameObject& obj = c->gameObject();
        PlacingObjectData* area = obj.GetComponent<PlacingObjectData>();
        bool listed = false;
        if (area && area->enabled()) {
            for (size_t i = 0; i < item.arrayOfAreasToCollideWith.size(); ++i) {
                if (item.arrayOfAreasToCollideWith[i].get() != c) continue;
                listed = true;
                if (area->arrayOfPoints.empty()) {
                    item.AreaWithoutPointsTakes(*area, true);
                    return;
                }
                ItemMover::stop = true;
                const int index = item.FindNearestAvailableChildPointInArea(static_cast<int>(i));
                if (index < 0) continue;
                item.PlaceOnPoint(*area, index, Interactable::PlacePass::Downward);
                return;
            }
        }
        if (!listed && obj.tag == kGroundTag) {
            item.ReenableCarriedAreas();
            groundBelow = &obj;
        }
    }

    if (groundBelow) {
        go.SetParent(groundBelow->parent());
        item.DetectNearestGround(false);
    } else {
        item.ResetMe();
    }
}

void DropResolution::SettleOnGround(Interactable& item, bool onGround) {
    GameObject& go = item.gameObject();
    const Vector3 here = go.position();
    if (onGround) {
        for (Collider2D* c : Physics2D::OverlapCircleAll(here.xy(), kQueryRadius, Physics2D::kDefaultRaycastLayers)) {
            if (c->gameObject().tag != kGroundTag) continue;
            item.ChangeMySortingOrderAccordingToWorld();
            ItemMover::stop = false;
            return;
        }
        item.DetectNearestGround(false);
        return;
    }

    // The nearest ground object below, measured to its pivot (the standing line).
    const GameObject* nearest = nullptr;
    float nearestDistance = kGroundReach;
    for (const engine::RaycastHit2D& hit : Physics2D::RaycastAll(here.xy(), {0, -1})) {
        const GameObject& obj = hit.collider->gameObject();
        if (obj.tag != kGroundTag) continue;
        const float d = Vector3::Distance(here, obj.position());
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = &obj;
        }
    }
    if (!nearest) {
        // The game's rule for an item with no ground within reach below it (a
        // scene that left a gap, a floor whose pivot lies 100 units or more
        // away): it goes back to where it started, and the reset clears
        // ItemMover::stop, so the room never waits for a fall that cannot happen.
        item.ResetMe();
        return;
    }
    Ref<Interactable> self = &item;
    item.dropTweenPending_ = true;
    Tween::MoveY(&go, nearest->position().y, kFallSeconds).OnComplete([self] {
        ItemMover::stop = false;
        if (!self) return;
        self->dropTweenPending_ = false;
        self->ChangeMySortingOrderAccordingToWorld();
    });
}

}  // namespace game

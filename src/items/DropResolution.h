// DropResolution: where a released item ends up. Interactable::InteractedWith
// and Interactable::DetectNearestGround run it; the derived items (characters,
// garments, thread items) replace those two and reuse the item base's pieces
// (PlaceOnPoint and the rest) instead.
#pragma once

namespace game {

class Interactable;

class DropResolution {
public:
    static constexpr float kQueryRadius = 0.1f;    // world units around the item's position
    static constexpr float kFallSeconds = 0.5f;    // fall to the ground or onto an area without points
    static constexpr float kGroundReach = 100.0f;  // a ground object farther than this is not "below"
    static constexpr const char* kGroundTag = "Ground";

    // The drop: first the overlap pass (within kQueryRadius of the item: an
    // enabled area among the item's arrayOfAreasToCollideWith takes it, on its
    // nearest free point or, without points, as it is; else a "Ground" collider
    // it stands on keeps it there, depth-sorted); with isCheckDownwards false it
    // falls to the nearest ground instead. Then the downward pass (straight
    // below, nearest first): the first allowed area takes it, else it falls to
    // the ground below; with nothing below it goes back to its start
    // (ResetMe). Always ends with ItemMover::stop false, at once or when its
    // tweens finish.
    static void Resolve(Interactable& item);

    // Settles the item on the ground. onGround true: if a "Ground" collider lies
    // within kQueryRadius of the item, depth-sort at once; otherwise as with
    // false. false: falls over kFallSeconds to the y of the nearest "Ground"
    // object straight below (nearer than kGroundReach); with no such ground the
    // item is reset (ResetMe). The recursive call goes through the item's own
    // (virtual) DetectNearestGround.
    static void SettleOnGround(Interactable& item, bool onGround);
};

}  // namespace game

// TouchTargets: how big a thing must be for a small finger to hit it.
//
// A child's fingertip lands a few millimetres off. On a 6.4-inch 2340 x 1080
// phone showing a room 12 world units high, 0.9 cm is about 1.6 world units:
// every item a child picks up and every hand that takes an item is a target at
// least that big across, by its collider's size plus the reach of the touch
// that finds it. The drag controller reaches pickReach beyond an item's
// collider; a dropped item finds an area within dropReach of its pivot. The
// validator warns about items and hands under the minimum, in every room.
#pragma once

namespace game {

struct TouchTargets {
    // World units across, at the least, of every item and hand.
    static constexpr float minimum = 1.6f;
    // How far outside its collider a press still picks an item (world units),
    // when no item lies under the finger itself: a 1.1-unit item is a 1.6 target.
    static constexpr float pickReach = 0.25f;
    // The radius of the circle an item's drop searches around its pivot for an
    // area to land on (world units): how far a hand reaches beyond its collider.
    static constexpr float dropReach = 0.1f;
};

}  // namespace game

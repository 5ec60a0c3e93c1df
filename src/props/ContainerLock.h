// ContainerLock: the lock and release walk every openable container shares
// (lockers, curtains, washing machines; the lift and the cell doors use it too).
//
// A container guards the placing areas whose colliders it lists. Locking makes
// the items resting in them undraggable (Interactable::isAllowToDrag false),
// switches the areas' colliders off so nothing can be dropped in, and hides the
// areas when asked. Releasing undoes it, setting the items draggable whatever
// they were before.
//
// The items of an area: with points, the first child of each point (the
// entries of arrayOfPoints, which the scenes lay out as the area's first
// children; read from the list, an area whose points live elsewhere is locked too); without points, the area's direct children
// that are items. With `subtree` (lockers), also every active item anywhere
// below the area, such as a cup in the hand of a character sitting on a point.
// An entry without PlacingObjectData only has its collider and visibility
// switched.
//
// Release brings hidden areas back before it walks them, so everything inside
// (nested items included) is draggable again after a reopen.
#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

namespace game {

class ContainerLock {
public:
    struct Walk {
        bool subtree = false;  // lockers: every active item below the area as well
        bool hide = false;     // closing deactivates the areas' objects (isToHideAlsoWhenClosed)
    };

    static void Lock(const std::vector<engine::Ref<engine::Collider2D>>& areas, Walk walk);
    static void Release(const std::vector<engine::Ref<engine::Collider2D>>& areas, Walk walk);

private:
    static void SetDraggable(engine::GameObject& area, bool draggable, bool subtree);
};

}  // namespace game

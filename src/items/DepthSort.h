// DepthSort: the draw order of the loose items of a room, worked out from where
// they stand: an item higher on the screen is further back. Runs on drops,
// resets and first frames, through Interactable::ChangeMySortingOrderAccordingToWorld.
#pragma once

namespace game {

class Interactable;

class DepthSort {
public:
    // Every item's pictures go to this sorting layer when sorted.
    static constexpr const char* kSortingLayer = "Default";

    // Sorts `item` and every loose item it touches (box colliders overlapping,
    // found again from each one added) or that stands straight above it (on a
    // point or not): the highest gets FirstOrder() as its lowest order, each
    // lower one starts one above the highest order of the one before. All on
    // kSortingLayer. Items on points and characters in the bar keep their
    // orders; the held item (ItemMover::selectedItem) is skipped.
    static void SortAround(Interactable& item);

    // The lowest order the sort hands out on the current level: the scene
    // root's minimumSortingOrderForScene entry; 0 (with an error logged) when
    // the root or the entry is missing.
    static int FirstOrder();
};

}  // namespace game

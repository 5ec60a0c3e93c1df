// EventSystem: which user-interface element the pointer is on, button presses
// and clicks, and the selected element.
//
// Install() adds its step to the Input phase; install it after Input's own
// hook, so that on the frame a touch begins the step already sees it, and the
// scene root's Update (which asks IsPointerOverGameObject and
// currentSelectedGameObject before raising its touch-began event) gets the
// answer for this very touch.
//
// Hit testing: canvases top first (higher sortingOrder, then the later one),
// and inside a canvas the element drawn last first (later siblings and
// children over their parents). Only active, enabled Images and Texts with
// raycastTarget catch the pointer. The pointer is Input's primary pointer
// (the first finger or the mouse).
//
// Selection: a press on a button selects it. A plain button gives the
// selection back when the press ends; a button with keepsFocus keeps it until
// a press lands elsewhere, and that press still counts as "on a selected
// element" for the frame it begins (the selection is cleared the frame after),
// so the press that takes focus away does not also reach the world.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/Math.h"

namespace engine {

class Button;
class GameObject;

class EventSystem {
public:
    static void Install();

    // The pointer (or touch 0) is over a raycast target, or over an overlay
    // (a shown advert) that covers the game.
    static bool IsPointerOverGameObject();
    // The selected element's object; null when nothing is selected.
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);
    // The button held down by the pointer, if any (even when the pointer has
    // slid off it).
    static Button* pressedButton();

    // The topmost raycast target at a screen point (pixels, bottom-left origin);
    // null if none.
    static GameObject* Raycast(Vector2 screenPosition);
    // Every raycast target at the point, topmost first.
    static void RaycastAll(Vector2 screenPosition, std::vector<GameObject*>& out);

    // Something drawn over every canvas (the advert stand-in) answers whether it
    // covers a screen point; covered points reach no canvas. One slot; null clears it.
    static void SetOverlayHitTest(std::function<bool(Vector2)> covers);

    // The Input-phase step (Install adds it).
    static void Step();
    static void ResetForTests();
};

}  // namespace engine

// Input as the game reads it: touches, the primary pointer, the back key.
//
// Screen positions are in pixels of the game with the origin at the BOTTOM-left
// corner and y up (the camera's screen space). Backends get pixels of the window,
// top-left origin (SDL's mouse and fingers, input scripts, the monkey) and hand
// them over through FromWindowPixel: one mapping, letterbox included, for all.
//
// Backends push events at any time (FingerDown, ...); the Input phase of each
// frame (Engine hook) turns them into this frame's state. A finger changes
// phase at most once per frame: a down and an up queued in the same frame show
// as Began in this frame and Ended in the next, so every press is seen.
// The primary pointer follows the first finger that went down (the mouse on a
// desktop feeds a finger too, so the game plays the same with a mouse).
#pragma once

#include <vector>

#include "platform/base/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, bottom-left origin
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // ---- what the game reads (this frame's state) ----
    static int touchCount();
    // Touches in the order their fingers went down; index 0 is the first touch.
    static Touch GetTouch(int index);
    // Primary pointer (button 0).
    static bool GetMouseButtonDown(int button = 0);  // pressed this frame
    static bool GetMouseButton(int button = 0);      // held
    static bool GetMouseButtonUp(int button = 0);    // released this frame
    static Vector3 mousePosition();                  // z = 0
    // The back key (Escape, Android's back): pressed this frame, released this
    // frame, held. A press and its release never show in the same frame: a
    // release queued in the frame of its press shows in the next one, so every
    // press is seen as a down and then an up.
    static bool backKeyDown();
    static bool backKeyUp();
    static bool backKey();
    static bool multiTouchEnabled();
    // With multi-touch off, only the first finger down is reported; others are ignored.
    static void SetMultiTouchEnabled(bool on);

    // ---- what backends call ----
    // A window pixel (top-left origin, fractions allowed) as the game's screen
    // position (bottom-left origin), through Screen::WindowToGame.
    static Vector2 FromWindowPixel(Vector2 windowPixel);
    static void FingerDown(int fingerId, Vector2 position);
    static void FingerMove(int fingerId, Vector2 position);
    static void FingerUp(int fingerId, Vector2 position);
    static void FingerCancel(int fingerId);
    // The back key went down / came up (a backend's key events; repeats ignored).
    static void BackKeyPress();
    static void BackKeyRelease();
    // A tap of the back key: pressed, then released (seen as down in one frame,
    // up in the next). Input scripts' "key back" and the monkey use it.
    static void BackKey();
    // Pointer without a button held (a hovering mouse): moves mousePosition only.
    static void Hover(Vector2 position);

    // The Input phase of the frame. Installed by InstallHook (Engine::Reset clears hooks).
    static void BeginFrame();
    static void InstallHook();
    static void ResetForTests();
};

}  // namespace engine

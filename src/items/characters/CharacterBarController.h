// CharacterBarController: the character bar of a room — a horizontal panel
// below the room's background on which the scene's characters stand, one per
// standing point (a point's first child is the character standing there).
//
// The component sits on the bar's own object, which carries the bar picture (a
// SpriteRenderer); the standing points and their characters lie below it, so
// deactivating the object hides them all. A separate user-interface button
// (characterPanelTransform, carrying a Button) opens and closes the bar.
//
// States (the scene starts closed: the first frame runs a silent close):
//   closed   bar inactive, stop true,  button interactive,     characters small, not draggable, hands off
//   opening  bar active,   stop true,  button not interactive, growing, hands on, not yet draggable (0.8 s)
//   open     bar active,   stop false, button interactive,     draggable, colliders on
//   closing  bar active,   stop true,  button not interactive, shrinking, hands off (0.8 s)
// Opening slides the camera down and the bar up by the bar's height; closing
// reverses it. While open, a touch that began on the bar scrolls it sideways
// (nothing held) or opens a gap under a bar character dragged along it, and a
// character let go over the bar goes to the nearest free standing point with
// everything it held reset.
//
// The touch handlers run inside the scene root's dispatch, before the drag
// controller's release (0.05 s later), which is what lets the bar take a
// character before the room's drop sees it.
#pragma once

#include <vector>

#include "platform/ui/Button.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class CharacterBarController : public engine::Component {
    ENGINE_COMPONENT(CharacterBarController)
public:
    static inline engine::Ref<CharacterBarController> instance;  // the scene's bar; set at creation

    // ---- authored ----
    bool isScrollingOff = false;          // first frame: stretch the picture to the screen width; cleared once done
    bool isCharacterPanelOpen = false;    // true once an open completed, false once a close completed
    bool isAutoGetStandingPoints = false; // first frame: the standing points are the bar's direct children
    std::vector<engine::Ref<engine::GameObject>> arrayOfStandingPoints;  // left to right
    float CharacterScalingUpFactor = 0.7f;    // characters' scale in the open bar, and back in the bar
    float CharacterScalingDownFactor = 0.1f;  // characters' scale while closing and closed
    bool MakeScalingUpFactor_CharacterScale = false;  // first frame: characters keep their bar size in the room
    engine::Ref<engine::GameObject> characterPanelTransform;  // the open/close button's object

private:
    engine::Ref<engine::Button> characterPanelButton;  // the Button on characterPanelTransform, first frame

public:
    float ButtonYPositionWithHiddenPanel = 0;   // the button's local y while closed
    float ButtonYPositionWithShowingPanel = 0;  // the button's local y while open

private:
    engine::Ref<engine::Camera> myCamera;

public:
    engine::Ref<engine::SpriteRenderer> myBarRenderer;  // the bar picture: the sprite on the bar's object

private:
    bool stop = true;            // touches ignored: from the start of a close until the end of the next open
    engine::Vector3 location;    // world point (x, y, 0) of the current touch
    bool onTouchMove = false;    // a touch that began on the open bar is in progress
    float panelHeight = 0;       // world height of the bar picture
    float originalPositionY = 0; // the bar's local y when closed
    float cameraInitPositionY = 0;
    float minimum_CameraX = 0;   // lowest local x of the bar while scrolling
    float maximum_CameraX = 0;   // highest local x of the bar while scrolling
    engine::Vector3 TouchStartingPosition;  // screen pixels where the scrolling touch began
    engine::Vector3 currentTouchPosition;   // screen pixels, last position of the scrolling touch
    engine::Vector3 PanelStartingPostion;   // the bar's local position when that touch began
    bool isFirstTime = false;    // false until the first close has run; that close is silent

public:
    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(isScrollingOff)
            .FIELD(isCharacterPanelOpen)
            .FIELD(isAutoGetStandingPoints)
            .FIELD(arrayOfStandingPoints)
            .FIELD(CharacterScalingUpFactor)
            .FIELD(CharacterScalingDownFactor)
            .FIELD(MakeScalingUpFactor_CharacterScale)
            .FIELD(characterPanelTransform)
            .FIELD(ButtonYPositionWithHiddenPanel)
            .FIELD(ButtonYPositionWithShowingPanel);
        b.METHOD(PanelButtonFunction);
        b.METHOD(OpenPanel);
        b.METHOD(ClosePanel);
        b.METHOD(CalculatePositionsData);
        b.METHOD(OnTouchEnded);
        b.ResetStatic(&T::instance);
    }
    // Each frame the open bar follows a change of screen size (see SetScrollLimits).
    void Update() override;

    // Touch ended (handler of MainScript::OnMouseEnded): a character held over
    // the bar picture is taken onto the nearest free standing point, at bar
    // scale on "Character_Layer", and everything it held is reset.
    void OnTouchEnded();
    // myCamera = the scene camera; the bar's closed local y; the camera's starting y.
    void CalculatePositionsData();
    // Index of the standing point nearest to objectDragged (3D distance), a
    // taken point counting as 100 units away; the lowest index among equals.
    // -1 when the bar has no standing points.
    int FindTheNearestChild_WithoutParent(engine::GameObject* objectDragged) const;
    // The button's click handler: ignored while ForUI or ForMiniGame; lets go
    // of a held character first (OnTouchEnded), then opens a closed bar or
    // closes an open one.
    void PanelButtonFunction();
    void OpenPanel();
    void ClosePanel();

    // ---- read-outs (state dump, tests) ----
    bool isStopped() const { return stop; }
    float minimumX() const { return minimum_CameraX; }
    float maximumX() const { return maximum_CameraX; }
    float panelHeightWorld() const { return panelHeight; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnTouchBegin(engine::Vector3 mosPosition);
    void OnTouchMoved();
    void SetPanelRelatedSettings();
    // The scroll limits for the current screen and, for a bar that stretches to
    // the screen (isScrollingOff as authored), its width: as wide as the screen
    // but never narrower than its row of standing points (half a point's spacing
    // beyond each end), so that on a narrow screen the bar scrolls to every character.
    void SetScrollLimits();
    // The screen changed size since the limits were worked out: a resize is a new
    // start for the bar's width and limits; its scroll is brought inside them.
    void FollowScreenSize();
    // World width the standing points need: from the first to the last, plus one spacing.
    float RowWidth() const;
    // Index of the standing point nearest to objectDragged, taken or not; -1 without points.
    int FindTheNearestChildPoint(engine::GameObject* objectDragged) const;
    void ScaleUpCharacter();
    void ScaleDownCharacter();
    // The character on standing point i (its first child), or null.
    engine::GameObject* CharacterAt(size_t i) const;
    // World bounds of the bar picture (a zero box at the bar without one).
    engine::Bounds BarBounds() const;
    engine::Vector3 ScreenToWorld(engine::Vector3 screen) const;
    void SetButtonInteractable(bool on);
    // The 0.8 s slide of the button, the bar and the camera; done runs when the camera arrives.
    void Slide(float buttonY, float barY, float cameraY, std::function<void()> done);
    void MakeGapUnder(engine::GameObject& held);

    bool slideUnderWay_ = false;  // a slide holds CameraController::stop until it completes
    bool placed_ = false;            // the first frame has placed the bar
    bool stretchesToScreen_ = false; // isScrollingOff as authored: the stretch is redone on every resize
    float homeX_ = 0;                // the bar's local x after its first-frame placement
    unsigned screenVersion_ = 0;     // Screen::sizeVersion() the limits were worked out for
};

}  // namespace game

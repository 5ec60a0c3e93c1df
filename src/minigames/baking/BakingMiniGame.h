// BakingMiniGame: the kitchen oven's game of holding the heat just right.
//
// For 10 s (the round Timer empties) the child holds the hold button to push
// the heat marker (BarEmoji) right along the bar at 2 units a second; let go,
// it slides back at the same speed. The marker's face shows the heat: Sad when
// too cold, Normal when right, Angry when too hot. When the time is up the
// marker's local x decides the food: above 2.95 overcooked, below 1.04
// undercooked (the food in the oven then still gets the authored "cooked"
// look), in between it keeps its looks. The result shows for 2 s, then the
// game closes (MiniGameCompleted). The back button closes it at once, without
// a sound and without a result.
//
// Each move of the marker stops the one before, so press and release never
// race each other; the end path stops the marker and the food's fade-in, and a
// delayed close left by an earlier game is cancelled when a new bake starts.
#pragma once

#include "minigames/MiniGameFrame.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"

namespace game {

class BakingMiniGame : public MiniGameFrame {
    ENGINE_COMPONENT(BakingMiniGame)
public:
    engine::Ref<engine::Image> Timer;           // filled image, 1 down to 0 over the bake
    engine::Ref<engine::GameObject> ButtonToPress;  // the hold button: sprite and box collider
    engine::SpritePtr Pressed;
    engine::SpritePtr UnPressed;
    engine::Ref<engine::GameObject> Chicken;    // the food picture in the overlay; transparent while idle
    engine::SpritePtr UnCooked;
    engine::SpritePtr Cooked;                   // the food picture's look at the start of every bake
    engine::SpritePtr OverCooked;
    engine::Ref<engine::GameObject> BarEmoji;   // the heat marker, moved in local x
    engine::SpritePtr Sad;
    engine::SpritePtr Normal;
    engine::SpritePtr Angry;
    float MinX = 0;                             // the marker's local x at no heat
    float MaxX = 0;                             // and at full heat (the thresholds below assume about 0 and 4)
    bool isGameStarted = false;
    bool isTapped = false;                      // the hold button is held
    bool inTime = false;                        // the bake's time runs
    engine::Ref<engine::GameObject> ToGetChicken;  // holder of the food in the oven: its first child
    engine::SpritePtr GameChickenCooked;        // looks given to the food in the oven
    engine::SpritePtr GameChickenOverCooked;

    static constexpr float kMarkerSpeed = 2;       // units per second
    static constexpr float kTimerRate = 0.1f;      // fill per second: a bake lasts 10 s
    static constexpr float kResultSeconds = 2;
    static constexpr float kFadeSeconds = 5;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        DescribeFrame(b);
        b.FIELD(Timer)
            .FIELD(ButtonToPress)
            .FIELD(Pressed)
            .FIELD(UnPressed)
            .FIELD(Chicken)
            .FIELD(UnCooked)
            .FIELD(Cooked)
            .FIELD(OverCooked)
            .FIELD(BarEmoji)
            .FIELD(Sad)
            .FIELD(Normal)
            .FIELD(Angry)
            .FIELD(MinX)
            .FIELD(MaxX)
            .FIELD(isGameStarted)
            .FIELD(isTapped)
            .FIELD(inTime)
            .FIELD(ToGetChicken)
            .FIELD(GameChickenCooked)
            .FIELD(GameChickenOverCooked);
        b.Method("MiniGameStarted", &T::MiniGameStarted);
        b.Method("MiniGameCompleted", &T::MiniGameCompleted);
    }

    void Start() override;
    void Update() override;

    // The launcher's start: a full timer, the overlay, the food fading in.
    void MiniGameStarted();
    // The end path: overlay hidden, marker back at MinX, room restored.
    void MiniGameCompleted();
    void OnBackButton();

    // The face for a marker at local x, and the bake's result (-1 under, 0 right, +1 over).
    engine::SpritePtr FaceFor(float x) const;
    static int ResultFor(float x);

private:
    void MoveMarkerTo(float x);
    void EndBake();
    void SetButtonLook(const engine::SpritePtr& look);
    engine::SpriteRenderer* FoodInOven();
};

}  // namespace game

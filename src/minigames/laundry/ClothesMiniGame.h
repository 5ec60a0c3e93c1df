// ClothesMiniGame: the laundry's game of catching garments in a cart.
//
// Every 1.3 s a pipe puffs ("ClothesPipeAnim") and a garment, a copy of one of
// the Clothes templates, drops out of it. The child drags the cart left and
// right (within 5.11 of the camera's x) to catch them. Each catch shows the
// garment in the cart's next slot (children 1, 2, ...; child 0 is the cart's
// picture) and widens the progress bar (Timer) by 0.615; the catch after the
// bar passes 6.14, the eleventh, wins: the jingle, then after 2 s the game
// closes and the launcher picks another machine. Garments still falling in
// those 2 s may land in the cart and show in the next slot.
//
// A catch past the cart's last slot, or of a garment whose number names no
// template, is logged and ignored. The dropping stops with the game, and the
// end destroys only the garments among the controller's children.
#pragma once

#include <vector>

#include "minigames/MiniGameFrame.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class ToStartWashingMiniGame;

class ClothesMiniGame : public MiniGameFrame {
    ENGINE_COMPONENT(ClothesMiniGame)
public:
    engine::Ref<engine::SpriteRenderer> Timer;            // progress bar: sliced, its width grows; 0 when idle
    engine::Ref<engine::GameObject> cart;                 // box collider; child 0 its picture, 1.. the slots
    std::vector<engine::Ref<engine::GameObject>> Pipes;   // with animators
    std::vector<engine::Ref<engine::GameObject>> Clothes; // garment templates (Clothes number = place + 1)
    bool isGameStarted = false;
    bool isTapped = false;                                // the cart is held
    engine::Ref<ToStartWashingMiniGame> WM;
    engine::AudioClipPtr ClothesSound;                    // every catch
    int counterForClothes = 1;                            // the slot for the next catch

    static constexpr float kBarStep = 0.615f;
    static constexpr float kBarFull = 6.14f;
    static constexpr float kCartReach = 5.11f;  // from the camera's x
    // Catches one game needs: the bar widens until it passes kBarFull, then one more wins.
    static int CatchesToWin();

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        DescribeFrame(b);
        b.FIELD(Timer)
            .FIELD(cart)
            .FIELD(Pipes)
            .FIELD(Clothes)
            .FIELD(isGameStarted)
            .FIELD(isTapped)
            .FIELD(WM)
            .FIELD(ClothesSound)
            .FIELD(counterForClothes)
            .FIELD(isEnding);
        b.Method("MiniGameStarted", &T::MiniGameStarted);
        b.Method("Collected", &T::Collected);
    }

    void Start() override;
    void Update() override;

    void MiniGameStarted();
    // A garment of template number ClothNumber (1-based) landed in the cart.
    void Collected(int ClothNumber);
    void OnBackButton();

private:
    engine::Sequence GenerateClothes();
    engine::Sequence GameOver();
    void SetBarWidth(float w);
    engine::SequenceId generator_;
};

}  // namespace game

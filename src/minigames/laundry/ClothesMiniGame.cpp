/*
 * Runs the catching game as two sequences around a dragged cart. GenerateClothes drops garments
 * until it is stopped, each garment reports its catch to Collected, and Collected fills a cart
 * slot and widens the bar until a catch finds it full. That win and the back button both lead to
 * GameOver, which waits, clears the garments, bar and slots, and closes the frame. isGameStarted
 * ties the parts together: once it is false, catches no longer score and the cart no longer moves.
 */
#include "minigames/laundry/ClothesMiniGame.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "minigames/laundry/Clothes.h"
#include "minigames/laundry/ToStartWashingMiniGame.h"
#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(ClothesMiniGame)

int ClothesMiniGame::CatchesToWin() {
    // Mirrors the widening in Collected. Nine steps make 5.535, still below 6.14, and the tenth
    // makes 6.15, so the loop counts 10 and the result is 11.
    int n = 0;
    for (float w = 0; w < kBarFull; w += kBarStep) ++n;
    return n + 1;
}

void ClothesMiniGame::Start() {
    isGameStarted = false;
    isTapped = false;
    ListenToBackButton([this] { OnBackButton(); });
}

// The flag has to be true before the sequence starts, because GenerateClothes ends at its first
// check otherwise. The bar and slots are not reset here; GameOver leaves them empty for the next
// game.
void ClothesMiniGame::MiniGameStarted() {
    counterForClothes = 1;
    isGameStarted = true;
    isTapped = false;
    OpenFrame();
    StopSequence(generator_);
    generator_ = StartSequence(GenerateClothes());
}

Sequence ClothesMiniGame::GenerateClothes() {
    for (;;) {
        if (GameManager::Instance().ForUI || !isGameStarted) co_return;
        co_await Wait(1.0);
        if (Pipes.empty() || Clothes.empty()) {
            Log::Warning("ClothesMiniGame on \"" + gameObject().Path() + "\": needs pipes and garment templates to drop");
            co_return;
        }
        GameObject* pipe = Pipes[static_cast<size_t>(Random::Range(0, static_cast<int>(Pipes.size())))].get();
        if (!pipe) co_return;
        if (auto* anim = pipe->GetComponent<Animator>()) anim->Play("ClothesPipeAnim");
        co_await Wait(0.3);
        const GameObject* original = Clothes[static_cast<size_t>(Random::Range(0, static_cast<int>(Clothes.size())))].get();
        if (!original || !pipe) co_return;
        // Made a child of the controller, which is where GameOver looks for garments to destroy.
        GameObject* garment = GameObject::Instantiate(*original, &gameObject());
        if (!garment) continue;
        garment->SetPosition(pipe->position());
        garment->SetRotation(Quaternion::identity());
        garment->SetActive(true);
        // The member list Clothes hides the component type of the same name, hence the game::
        // prefix. Without CM the garment could not report its catch.
        if (auto* c = garment->GetComponent<game::Clothes>()) c->CM = this;
    }
}

void ClothesMiniGame::SetBarWidth(float w) {
    if (SpriteRenderer* bar = Timer.get()) {
        if (bar->drawMode == SpriteDrawMode::Simple) bar->SetDrawMode(SpriteDrawMode::Sliced);
        bar->size = {w, bar->size.y};
    }
}

// Both checks come before any change, so an ignored catch moves neither the bar nor the slot
// counter. Child 0 is no slot: a cart with 12 children takes 11 catches, just enough to win.
void ClothesMiniGame::Collected(int ClothNumber) {
    GameObject* c = cart.get();
    if (!c || counterForClothes < 1 || static_cast<size_t>(counterForClothes) >= c->childCount()) {
        Log::Warning("ClothesMiniGame on \"" + gameObject().Path() + "\": the cart has no slot " +
                     std::to_string(counterForClothes) + "; the catch is ignored");
        return;
    }
    if (ClothNumber < 1 || static_cast<size_t>(ClothNumber) > Clothes.size() || !Clothes[static_cast<size_t>(ClothNumber - 1)]) {
        Log::Warning("ClothesMiniGame on \"" + gameObject().Path() + "\": no garment template number " +
                     std::to_string(ClothNumber) + "; the catch is ignored");
        return;
    }
    if (auto* slot = c->GetChild(static_cast<size_t>(counterForClothes))->GetComponent<SpriteRenderer>()) {
        if (auto* look = Clothes[static_cast<size_t>(ClothNumber - 1)]->GetComponentInChildren<SpriteRenderer>(true))
            slot->sprite = look->sprite;
        slot->color = {1, 1, 1, 1};
    }
    // A garment landing after the end still fills its slot above, but makes no sound and adds no
    // progress.
    if (isGameStarted) {
        PlayEffect(ClothesSound);
        SpriteRenderer* bar = Timer.get();
        // With no bar the width counts as full, so the first catch wins.
        const float width = bar ? bar->size.x : kBarFull;
        if (width < kBarFull) {
            SetBarWidth(width + kBarStep);
        } else if (BeginEnding()) {
            // Cleared at once, so that neither another catch nor the back button starts a second
            // GameOver during the wait.
            isGameStarted = false;
            PlayHit();
            StartSequence(GameOver());
        }
    }
    counterForClothes += 1;
}

void ClothesMiniGame::Update() {
    const GameManager& gm = GameManager::Instance();
    GameObject* c = cart.get();
    if (!c) return;
    if (gm.ForMiniGame && !gm.ForUI && isGameStarted && PressBeganOffUi() &&
        Inside(c->GetComponent<BoxCollider2D>(), PointerWorld(SceneCamera()))) {
        PlaySelectClick();
        isTapped = true;
    }
    if (!isTapped || !isGameStarted) return;
    if (Input::GetMouseButtonUp(0)) {
        isTapped = false;
        return;
    }
    if (!Input::GetMouseButton(0)) return;
    const Camera* cam = SceneCamera();
    const float cx = cam ? cam->gameObject().position().x : 0;
    // The reach follows the camera: at camera x 2 the cart stays between -3.11 and 7.11.
    const float x = std::clamp(PointerWorld(cam).x, cx - kCartReach, cx + kCartReach);
    c->SetPosition({x, c->position().y, 0});
}

Sequence ClothesMiniGame::GameOver() {
    // Stops the dropping even in the middle of a wait, so no new garment appears after the
    // clean-up.
    StopSequence(generator_);
    co_await Wait(2.0);
    // Only the garments: other children of the controller stay.
    std::vector<GameObject*> garments;
    for (const auto& child : gameObject().children())
        if (child->GetComponent<game::Clothes>()) garments.push_back(child.get());
    for (GameObject* g : garments) GameObject::Destroy(g);
    isGameStarted = false;
    isTapped = false;
    SetBarWidth(0);
    if (GameObject* c = cart.get())
        for (size_t i = 1; i < c->childCount(); ++i)
            if (auto* slot = c->GetChild(i)->GetComponent<SpriteRenderer>()) slot->color = {1, 1, 1, 0};
    if (ToStartWashingMiniGame* launcher = WM.get()) launcher->ToSelectMachine();
    CloseFrame();
}

void ClothesMiniGame::OnBackButton() {
    // Ends through the same GameOver as a win, with its 2 s wait but without the jingle.
    if (!isGameStarted || !BeginEnding()) return;
    SetBackButtonInteractable(false);
    isGameStarted = false;
    PlayButtonClick();
    StartSequence(GameOver());
}

}  // namespace game

/*
 * Runs a timed game in which holding a button drives a marker towards MaxX and letting go sends it
 * back towards MinX. MiniGameStarted resets the state and opens the frame, Update handles presses
 * and drains the timer, and EndBake judges where the marker stands. After a pause that shows the
 * result, MiniGameCompleted cleans up; the back button goes there directly. isGameStarted covers
 * the whole game including that pause, while inTime covers only the part that can be played.
 */
#include "minigames/baking/BakingMiniGame.h"

#include "core/GameManager.h"
#include "platform/anim/Tween.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Time.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(BakingMiniGame)

namespace {
SpriteRenderer* PictureOf(GameObject* go) { return go ? go->GetComponent<SpriteRenderer>() : nullptr; }
}  // namespace

void BakingMiniGame::Start() {
    isGameStarted = false;
    isTapped = false;
    inTime = false;
    ListenToBackButton([this] { OnBackButton(); });
}

void BakingMiniGame::MiniGameStarted() {
    CancelInvoke("MiniGameCompleted");  // a close left by the last game's back button
    if (Image* timer = Timer.get()) timer->SetFillAmount(1);
    isGameStarted = true;
    inTime = true;
    isTapped = false;
    OpenFrame();
    if (SpriteRenderer* food = PictureOf(Chicken.get())) {
        if (Cooked) food->sprite = Cooked;
        // The food starts transparent and fades in. Any earlier fade on it is killed first, so two
        // tweens never write the same colour.
        food->color = {1, 1, 1, 0};
        Tween::Kill(Chicken.get());
        Tween::Color(Chicken.get(), [food] { return food->color; }, [food](engine::Color c) { food->color = c; },
                     {1, 1, 1, 1}, kFadeSeconds)
            .SetEase(Ease::Linear);
    }
}

void BakingMiniGame::SetButtonLook(const SpritePtr& look) {
    if (SpriteRenderer* sr = PictureOf(ButtonToPress.get()); sr && look) sr->sprite = look;
}

void BakingMiniGame::MoveMarkerTo(float x) {
    GameObject* marker = BarEmoji.get();
    if (!marker) return;
    // Without this, a quick press and release would leave two tweens pulling the marker in
    // opposite directions.
    Tween::Kill(marker);
    // Speed-based, so kMarkerSpeed is a rate and not a duration: turning back halfway takes half
    // the time of the full way.
    Tween::LocalMoveX(marker, x, kMarkerSpeed).SetSpeedBased().SetEase(Ease::Linear);
}

void BakingMiniGame::Update() {
    const GameManager& gm = GameManager::Instance();
    if (!gm.ForUI && gm.ForMiniGame && isGameStarted && inTime && PressBeganOffUi()) {
        GameObject* button = ButtonToPress.get();
        if (button && Inside(button->GetComponent<BoxCollider2D>(), PointerWorld(SceneCamera()))) {
            SetButtonLook(Pressed);
            isTapped = true;
            PlayButtonClick();
            MoveMarkerTo(MaxX);
        }
    }
    // The release counts anywhere on the screen, even with a prompt open; otherwise the marker
    // could stay on its way to MaxX after the finger has left.
    if (isTapped && inTime && Input::GetMouseButtonUp(0)) {
        SetButtonLook(UnPressed);
        isTapped = false;
        MoveMarkerTo(MinX);
    }
    if (!isGameStarted || !inTime) return;
    // A full timer of 1 falls by kTimerRate each second, so a rate of 0.1 would give ten seconds.
    // With no Timer set, the bake ends on the first frame.
    if (Image* timer = Timer.get(); timer && timer->fillAmount() != 0) {
        timer->SetFillAmount(timer->fillAmount() - kTimerRate * Time::deltaTime());
    } else {
        EndBake();
        return;
    }
    if (SpriteRenderer* face = PictureOf(BarEmoji.get())) {
        if (SpritePtr look = FaceFor(BarEmoji->localPosition().x)) face->sprite = look;
    }
}

SpritePtr BakingMiniGame::FaceFor(float x) const {
    if (x > 1.04f && x < 2.94f) return Normal;
    if (x > 2.95f) return Angry;
    return Sad;
}

// Positive means overdone, negative underdone, 0 just right: 3.2 gives 1, 0.5 gives -1 and 2 gives
// 0.
int BakingMiniGame::ResultFor(float x) {
    if (x > 2.95f) return 1;
    if (x < 1.04f) return -1;
    return 0;
}

SpriteRenderer* BakingMiniGame::FoodInOven() {
    GameObject* holder = ToGetChicken.get();
    GameObject* food = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
    SpriteRenderer* sr = food ? food->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
    if (!sr)
        Log::Warning("BakingMiniGame on \"" + gameObject().Path() +
                     "\": the oven holder (ToGetChicken) has no food with a picture; the food keeps its look");
    return sr;
}

void BakingMiniGame::EndBake() {
    // Stops Update from draining the timer or ending the bake again during the pause.
    inTime = false;
    SetButtonLook(UnPressed);
    isTapped = false;
    GameObject* marker = BarEmoji.get();
    if (marker) Tween::Kill(marker);
    // The marker is stopped before it is read; a missing one is judged as if it stood at MinX.
    const int result = ResultFor(marker ? marker->localPosition().x : MinX);
    SpriteRenderer* picture = PictureOf(Chicken.get());
    if (result != 0) {
        if (picture) picture->sprite = result > 0 ? OverCooked : UnCooked;
        // An undercooked bake still gives the food in the oven its cooked look.
        // A room that authors no such look (any food may be in its oven) leaves the food as it is.
        const SpritePtr& look = result > 0 ? GameChickenOverCooked : GameChickenCooked;
        // Testing look first also avoids FoodInOven's warning in rooms that set no such picture.
        if (look)
            if (SpriteRenderer* food = FoodInOven()) food->sprite = look;
    }
    if (picture) {
        Tween::Kill(Chicken.get());
        picture->color = {1, 1, 1, 1};
    }
    PlayHit();
    Invoke("MiniGameCompleted", kResultSeconds, [this] { MiniGameCompleted(); });
}

void BakingMiniGame::MiniGameCompleted() {
    // A back press during the result pause arrives here early; the waiting call must not close the
    // frame a second time.
    CancelInvoke("MiniGameCompleted");
    if (GameObject* popup = Popup.get()) popup->SetActive(false);
    isGameStarted = false;
    if (isTapped) SetButtonLook(UnPressed);
    isTapped = false;
    if (GameObject* chicken = Chicken.get()) {
        Tween::Kill(chicken);  // the 5 s fade-in must not show the food after the game
        if (SpriteRenderer* sr = PictureOf(chicken)) sr->color = {1, 1, 1, 0};
    }
    if (GameObject* marker = BarEmoji.get()) {
        Tween::Kill(marker);
        Vector3 p = marker->localPosition();
        marker->SetLocalPosition({MinX, p.y, 0});
    }
    CloseFrame();
}

void BakingMiniGame::OnBackButton() {
    // Ignores clicks when no game is running, which would otherwise clear ForMiniGame.
    if (!isGameStarted) return;
    SetBackButtonInteractable(false);
    MiniGameCompleted();
}

}  // namespace game

#include "core/CameraController.h"

#include "core/GameManager.h"
#include "core/MainScript.h"
#include "platform/ui/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/scene/Screen.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(CameraController)

void CameraController::Awake() { instance = this; }

GameObject* CameraController::CurrentBackground() const {
    MainScript* root = MainScript::instance.get();
    int level = GameManager::Instance().SelectedLevel;
    if (!root || level < 0 || level >= static_cast<int>(root->bgTransform.size())) return nullptr;
    return root->bgTransform[static_cast<size_t>(level)].get();
}

void CameraController::Start() {
    myCamera = GetComponent<Camera>();
    bgTransform = CurrentBackground();
    SetCameraRelatedSettings();
}

void CameraController::SetCameraRelatedSettings() {
    if (!myCamera || !bgTransform) {
        Log::Error("CameraController on \"" + gameObject().Path() + "\": needs a camera and a background");
        return;
    }
    auto* sprite = bgTransform->GetComponent<SpriteRenderer>();
    float bw = sprite ? sprite->bounds().size().x : 0;
    float bx = bgTransform->position().x;
    float h = myCamera->orthographicSize;
    float w = static_cast<float>(Screen::width());
    float hpx = static_cast<float>(Screen::height());
    minimum_CameraX = bx - 0.5f * bw + h * w / hpx;
    maximum_CameraX = bx + 0.5f * bw - h * w / hpx;
    screenVersion_ = Screen::sizeVersion();
}

float CameraController::Clamped(float x) const {
    if (x < minimum_CameraX) return minimum_CameraX;
    if (x > maximum_CameraX) return maximum_CameraX;
    return x;
}

void CameraController::FollowScreenSize() {
    if (screenVersion_ == Screen::sizeVersion() || !myCamera || !bgTransform) return;
    SetCameraRelatedSettings();
    Vector3 p = gameObject().position();
    gameObject().SetPosition({Clamped(p.x), p.y, p.z});
}

void CameraController::Update() {
    FollowScreenSize();
    GameManager& gm = GameManager::Instance();
    if (gm.ForUI || gm.ForMiniGame) {
        // A touch that ends while the screen is held ends its pan too: lifting the hold
        // (a ride's end, a mini-game's) must not drag the view back to where it began.
        if (!Input::GetMouseButton(0)) onTouchMove = false;
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        OnTouchBegin(Input::mousePosition());
    } else if (Input::GetMouseButtonUp(0)) {
        // The lift may bring the finger's last move with it: the pan ends where the finger left.
        if (onTouchMove) OnTouchMoved();
        onTouchMove = false;
    } else if (onTouchMove) {
        OnTouchMoved();
    }
}

void CameraController::OnTouchBegin(Vector3 mousePosition) {
    if (EventSystem::IsPointerOverGameObject() || EventSystem::currentSelectedGameObject() || stop) return;
    TouchStartingPosition = mousePosition;
    CameraStartingPostion = gameObject().position();
    onTouchMove = true;
}

void CameraController::OnTouchMoved() {
    if (stop || !myCamera) return;
    currentTouchPosition = Input::mousePosition();
    Vector3 delta = myCamera->ScreenToWorldPoint(currentTouchPosition) - myCamera->ScreenToWorldPoint(TouchStartingPosition);
    float x = Clamped(CameraStartingPostion.x - delta.x);
    gameObject().SetPosition({x, gameObject().position().y, -10});
}

void CameraController::OnSceneChange() {
    onTouchMove = false;  // a pan begun on the level left behind ends there
    bgTransform = CurrentBackground();
    MainScript* root = MainScript::instance.get();
    int level = GameManager::Instance().SelectedLevel;
    if (bgTransform && root && level >= 0 && level < static_cast<int>(root->LiftPlacingArea.size()) &&
        root->LiftPlacingArea[static_cast<size_t>(level)]) {
        float x = root->LiftPlacingArea[static_cast<size_t>(level)]->position().x;
        gameObject().SetPosition({x, bgTransform->position().y, gameObject().position().z});
    }
    SetCameraRelatedSettings();
    // A lift spot near the level's edge: the view stays inside the background, as a pan would keep it.
    if (myCamera && bgTransform) {
        const Vector3 p = gameObject().position();
        gameObject().SetPosition({Clamped(p.x), p.y, p.z});
    }
}

}  // namespace game

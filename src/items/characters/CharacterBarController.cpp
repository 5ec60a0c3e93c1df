/*
 * Runs a room's sliding character bar. The first frame places and sizes the bar, gathers its
 * standing points and starts a close; from then on the button alternates between opening and
 * closing. Both go through one slide that moves button, bar and camera together and runs a
 * follow-up at its end, which is where an open hands back touches and dragging. Touch handlers,
 * registered while the component is enabled, scroll the bar, open a gap or take a dropped
 * character. They share ItemMover::selectedItem with the drag controller and
 * CameraController::stop with the camera, so the order of those writes matters.
 */
#include "items/characters/CharacterBarController.h"

#include <algorithm>
#include <cmath>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/ItemMover.h"
#include "core/MainScript.h"
#include "core/SoundManager.h"
#include "items/characters/CharacterManager.h"
#include "items/PlacingObjectData.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/scene/Screen.h"
#include "platform/render/SpriteSkin.h"
#include "platform/anim/Tween.h"

namespace game {

ENGINE_DEFINE_COMPONENT(CharacterBarController)

using engine::GameObject;
using engine::Ref;
using engine::Tween;
using engine::Vector3;

namespace {

constexpr float kSlideSeconds = 0.8f;  // open and close: button, bar, camera and characters
constexpr float kShiftSeconds = 0.25f; // a character stepping aside to the next point
// Pushes taken points behind free ones in the nearest search. This works as long as the free
// points lie less than 100 units from the dragged character.
constexpr float kTaken = 100.0f;       // a taken standing point counts as this far away
const char* const kBarLayer = "Character_Layer";

// Takes a pointer to a SoundManager member, so the clip is looked up only after the instance is
// known to exist; without a SoundManager the call is silent.
void PlaySound(const engine::AudioClipPtr SoundManager::*clip) {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(sounds->*clip);
}

void SetOwnAreaEnabled(GameObject& character, bool on) {
    if (auto* area = character.GetComponent<PlacingObjectData>()) area->SetEnabled(on);
}

// The first clip of the character's controller: its idle pose.
void PlayIdle(GameObject& character) {
    auto* animator = character.GetComponent<engine::Animator>();
    // Calling front() on an empty clip list is undefined, so a character without an animator,
    // controller or clips just keeps its current pose.
    if (!animator || !animator->controller || animator->controller->clips().empty()) return;
    animator->Play(animator->controller->clips().front()->name);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void CharacterBarController::Awake() { instance = this; }

void CharacterBarController::Update() { FollowScreenSize(); }

void CharacterBarController::OnEnable() {
    FollowScreenSize();  // the screen may have changed while the bar was closed
    // Each handler is registered under this as its key, which is what lets OnDisable remove it
    // again. A finished close deactivates the object, so the handlers do not stay behind on a
    // closed bar.
    MainScript::OnMouseDown.Add(this, [this](Vector3 p) { OnTouchBegin(p); });
    MainScript::OnMouseMoved.Add(this, [this] { OnTouchMoved(); });
    MainScript::OnMouseEnded.Add(this, [this] { OnTouchEnded(); });
}

void CharacterBarController::OnDisable() {
    MainScript::OnMouseDown.Remove(this);
    MainScript::OnMouseMoved.Remove(this);
    MainScript::OnMouseEnded.Remove(this);
}

void CharacterBarController::OnDestroy() {
    // A slide whose end would have let the camera pan again dies with the bar.
    if (slideUnderWay_) CameraController::stop = false;
}

void CharacterBarController::Start() {
    // Makes the ClosePanel call at the end of this method the silent one.
    isFirstTime = false;
    myCamera = engine::Camera::main();
    myBarRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!myBarRenderer)
        engine::Log::Error("Character bar \"" + gameObject().Path() +
                           "\" has no SpriteRenderer (the bar picture); it takes no touches and does not scroll");
    // The order is fixed: placing needs the camera and the picture fetched above, and
    // CalculatePositionsData then records the bar's current y as its closed y. Swapped, later
    // closes would slide to the position the bar had before it was placed.
    SetPanelRelatedSettings();
    CalculatePositionsData();

    if (isAutoGetStandingPoints) {
        // The list is rebuilt from the direct children, so entries authored by hand are dropped
        // when the automatic mode is on.
        arrayOfStandingPoints.clear();
        for (const auto& child : gameObject().children()) arrayOfStandingPoints.emplace_back(child.get());
    }
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        GameObject* character = CharacterAt(i);
        auto* manager = character ? character->GetComponent<CharacterManager>() : nullptr;
        if (!manager) continue;
        manager->isInCharacterBar = true;
        // Overwrites the scale the character's manager holds as its original, using the same
        // factor the open bar applies; z stays 1.
        if (MakeScalingUpFactor_CharacterScale)
            manager->originalScale = {CharacterScalingUpFactor, CharacterScalingUpFactor, 1};
    }
    for (auto* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(false))
        sprite->sortingLayerName = kBarLayer;
    for (auto* skin : gameObject().GetComponentsInChildren<engine::SpriteSkin>(false)) skin->sortingLayerName = kBarLayer;

    GameObject* buttonObject = characterPanelTransform.get();
    characterPanelButton = buttonObject ? buttonObject->GetComponent<engine::Button>() : nullptr;
    if (engine::Button* button = characterPanelButton.get()) {
        button->onClick.AddListener(this, [this] { PanelButtonFunction(); });
    } else {
        engine::Log::Error("Character bar \"" + gameObject().Path() +
                           "\": characterPanelTransform carries no Button; the bar cannot be opened");
    }

    // Switches off the colliders of the placing areas below the bar, a different switch from
    // SetOwnAreaEnabled, which toggles the PlacingObjectData on the character's own object.
    for (PlacingObjectData* area : gameObject().GetComponentsInChildren<PlacingObjectData>(true))
        if (auto* collider = area->gameObject().GetComponent<engine::Collider2D>()) collider->SetEnabled(false);

    // Comes last because the close walks the standing points and locks the button, both of which
    // must be set up by now.
    ClosePanel();
}

// ---------------------------------------------------------------- placement

engine::Bounds CharacterBarController::BarBounds() const {
    if (const engine::SpriteRenderer* bar = myBarRenderer.get()) return bar->bounds();
    return engine::Bounds(gameObject().position(), {0, 0, 0});
}

Vector3 CharacterBarController::ScreenToWorld(Vector3 screen) const {
    const engine::Camera* camera = myCamera.get();
    // Without a camera each point maps to the origin, so differences between two touches are zero
    // and the bar does not scroll.
    if (!camera) return {};
    const Vector3 w = camera->ScreenToWorldPoint(screen);
    return {w.x, w.y, 0};
}

void CharacterBarController::SetPanelRelatedSettings() {
    GameObject& bar = gameObject();
    const engine::Camera* camera = myCamera.get();
    const float h = BarBounds().size().y;
    const float cameraY = camera ? camera->gameObject().position().y : 0;

    panelHeight = h;
    const Vector3 p = bar.position();
    // Puts the bar's centre half its height below the room's lower limit, so a picture centred on
    // its object touches that limit with its top edge. With the camera at y 0, maxHeightFromCenter
    // 5 and a height of 2, y becomes -6 and the top edge lies at -5.
    bar.SetPosition({p.x, cameraY - MainScript::maxHeightFromCenter - h / 2, p.z});
    homeX_ = bar.localPosition().x;
    // Must be remembered before SetScrollLimits runs, because that call clears isScrollingOff;
    // FollowScreenSize uses the copy to ask for the stretch again.
    stretchesToScreen_ = stretchesToScreen_ || isScrollingOff;
    // Opens the gate in FollowScreenSize, which does nothing before homeX_ and the first limits
    // exist.
    placed_ = true;
    // The stretch keeps the picture's height, so placing the bar once more (as
    // the stretch asks) would put it at the same height: only the limits follow.
    SetScrollLimits();
}

void CharacterBarController::SetScrollLimits() {
    const engine::Camera* camera = myCamera.get();
    const float w = BarBounds().size().x;
    const float screenW = static_cast<float>(engine::Screen::width());
    const float screenH = static_cast<float>(engine::Screen::height());
    const float halfWidth = camera && screenH > 0 ? camera->orthographicSize * screenW / screenH : 0;
    // The limits keep the picture's edges at or beyond the screen's edges. With orthographicSize 5
    // on a 1600 x 800 screen halfWidth is 10; a bar 30 wide at home x 0 may then move from -5 to
    // 5. A bar narrower than the screen gives a minimum above the maximum.
    minimum_CameraX = halfWidth + homeX_ - w / 2;
    maximum_CameraX = homeX_ + w / 2 - halfWidth;
    screenVersion_ = engine::Screen::sizeVersion();

    if (isScrollingOff) {
        // Cleared before the repeated call below, so the recursion ends after one extra pass.
        isScrollingOff = false;
        if (engine::SpriteRenderer* picture = myBarRenderer.get()) {
            picture->SetDrawMode(engine::SpriteDrawMode::Sliced);
            const engine::Vector2 drawn = picture->drawnSize();
            // Adds the missing width on both sides. With home x 0, scale 1 and halfWidth 10, a
            // picture 16 wide has a minimum of 2 and grows to 16 + 4 = 20. It also shrinks: at
            // halfWidth 8 those 20 units give a minimum of -2 and a width of 16.
            float width = drawn.x + 2 * minimum_CameraX;
            const float scaleX = std::fabs(gameObject().lossyScale().x);
            // RowWidth is in world units while the picture's size is in its own, hence the
            // division: a row of 16 at scale 0.5 needs a size of 32. The test on scaleX avoids
            // dividing by zero.
            if (scaleX > 0) width = std::max(width, RowWidth() / scaleX);
            picture->size = {width, drawn.y};
        }
        // The limits above were worked out from the old width, so they are computed again from the
        // stretched picture.
        SetScrollLimits();
    }
}

float CharacterBarController::RowWidth() const {
    float lo = 0, hi = 0;
    int n = 0;
    std::vector<const GameObject*> points;
    for (const auto& point : arrayOfStandingPoints) points.push_back(point.get());
    if (points.empty() && isAutoGetStandingPoints)  // the first frame takes them after placing the bar
        for (const auto& child : gameObject().children()) points.push_back(child.get());
    for (const GameObject* p : points) {
        if (!p) continue;
        const float x = p->position().x;
        lo = n == 0 ? x : std::min(lo, x);
        hi = n == 0 ? x : std::max(hi, x);
        ++n;
    }
    // Fewer than two points have no spacing to measure, and it would divide by zero for one. Zero
    // puts no lower bound on the width.
    if (n < 2) return 0;
    // The span covers n - 1 gaps, so this scales it to n gaps. Points at -6, -2, 2 and 6 span 12,
    // and 12 * 4 / 3 = 16, which leaves 2 units beyond each end point.
    return (hi - lo) * static_cast<float>(n) / static_cast<float>(n - 1);
}

void CharacterBarController::FollowScreenSize() {
    if (!placed_ || screenVersion_ == engine::Screen::sizeVersion()) return;
    // Raises the one-shot flag again so that SetScrollLimits redoes the stretch, starting from the
    // width currently drawn.
    if (stretchesToScreen_) isScrollingOff = true;
    SetScrollLimits();
    GameObject& bar = gameObject();
    Vector3 local = bar.localPosition();
    if (local.x < minimum_CameraX) local.x = minimum_CameraX;
    else if (local.x > maximum_CameraX) local.x = maximum_CameraX;
    bar.SetLocalPosition(local);
}

// Takes the current positions as the closed ones, so it must be called while the bar is closed and
// at rest; called on an open bar, it would shift the targets of the following slides.
void CharacterBarController::CalculatePositionsData() {
    myCamera = engine::Camera::main();
    originalPositionY = gameObject().localPosition().y;
    if (const engine::Camera* camera = myCamera.get()) cameraInitPositionY = camera->gameObject().position().y;
}

// ---------------------------------------------------------------- open and close

void CharacterBarController::SetButtonInteractable(bool on) {
    if (engine::Button* button = characterPanelButton.get()) button->interactable = on;
}

// Moves to absolute targets rather than by offsets, so repeated opening and closing does not
// drift.
void CharacterBarController::Slide(float buttonY, float barY, float cameraY, std::function<void()> done) {
    if (GameObject* button = characterPanelTransform.get()) Tween::LocalMoveY(button, buttonY, kSlideSeconds);
    Tween::LocalMoveY(&gameObject(), barY, kSlideSeconds);
    slideUnderWay_ = true;
    // The end callback hangs on the camera's move, which can outlive the bar. The Ref reads null
    // once the bar is gone, and this keeps done, whose lambdas capture a raw this, from running on
    // a destroyed object.
    Ref<CharacterBarController> self = this;
    auto finish = [self, done = std::move(done)] {
        if (!self) return;
        // Cleared before done runs, so from here on OnDestroy no longer touches
        // CameraController::stop.
        self->slideUnderWay_ = false;
        done();
    };
    if (engine::Camera* camera = myCamera.get()) {
        Tween::MoveY(&camera->gameObject(), cameraY, kSlideSeconds).OnComplete(finish);
    } else {
        // No camera to slide: the bar's own move marks the end.
        Tween::Delay(kSlideSeconds, this).OnComplete(finish);
    }
}

void CharacterBarController::PanelButtonFunction() {
    const GameManager& gm = GameManager::Instance();
    if (gm.ForUI || gm.ForMiniGame) return;
    // Runs before the slide so that a held character is already on its point when the open or
    // close walks the points. It also clears CameraController::stop, which the open or close then
    // sets again; the other way round, the camera could pan during the slide.
    if (ItemMover::selectedItem) OnTouchEnded();
    // The button takes no taps during a slide, so on a press a true stop means the bar is closed.
    if (stop) OpenPanel();
    else ClosePanel();
}

void CharacterBarController::OpenPanel() {
    PlaySound(&SoundManager::buttonClick);
    SetButtonInteractable(false);
    CameraController::stop = true;
    // Activated before the slide so the bar is visible while it rises and OnEnable registers the
    // touch handlers; stop is still true, so OnTouchBegin and OnTouchMoved ignore what arrives
    // until the slide ends.
    gameObject().SetActive(true);
    ScaleUpCharacter();
    // The bar rises and the camera sinks by the same panelHeight. With a closed y of -6, a height
    // of 2 and a camera at 0, the bar goes to -4 and the camera to -2.
    Slide(ButtonYPositionWithShowingPanel, originalPositionY + panelHeight, cameraInitPositionY - panelHeight, [this] {
        CameraController::stop = false;
        stop = false;
        SetButtonInteractable(true);
        isCharacterPanelOpen = true;
        for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
            GameObject* character = CharacterAt(i);
            if (!character) continue;
            if (auto* item = character->GetComponent<Interactable>()) item->isAllowToDrag = true;
            if (auto* collider = character->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
        }
    });
}

void CharacterBarController::ClosePanel() {
    if (isFirstTime) PlaySound(&SoundManager::buttonClick);
    else isFirstTime = true;
    SetButtonInteractable(false);
    CameraController::stop = true;
    // Set at the start of a close but cleared only at the end of an open, so touches stay ignored
    // through both slides.
    stop = true;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        GameObject* character = CharacterAt(i);
        if (!character) continue;
        if (auto* item = character->GetComponent<Interactable>()) item->isAllowToDrag = false;
        if (auto* collider = character->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    }
    ScaleDownCharacter();
    Slide(ButtonYPositionWithHiddenPanel, originalPositionY, cameraInitPositionY, [this] {
        CameraController::stop = false;
        // Waits for the end of the slide, since deactivating the object earlier would hide the bar
        // while it is still moving.
        gameObject().SetActive(false);
        SetButtonInteractable(true);
        isCharacterPanelOpen = false;
    });
}

GameObject* CharacterBarController::CharacterAt(size_t i) const {
    // An index past the end, an empty entry and a point without children all give null, so callers
    // test just the result.
    GameObject* point = i < arrayOfStandingPoints.size() ? arrayOfStandingPoints[i].get() : nullptr;
    return point && point->childCount() > 0 ? point->GetChild(0) : nullptr;
}

void CharacterBarController::ScaleUpCharacter() {
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        GameObject* character = CharacterAt(i);
        if (!character) continue;
        // The scale tween lasts as long as the slide, so the characters reach full bar size as the
        // bar arrives.
        Tween::Scale(character, CharacterScalingUpFactor, kSlideSeconds);
        SetOwnAreaEnabled(*character, true);
        if (auto* manager = character->GetComponent<CharacterManager>())
            for (size_t k = 0; k < 2 && k < manager->arrayOfHands.size(); ++k)
                if (GameObject* hand = manager->arrayOfHands[k].get()) hand->SetActive(true);
    }
}

void CharacterBarController::ScaleDownCharacter() {
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        GameObject* character = CharacterAt(i);
        if (!character) continue;
        Tween::Scale(character, CharacterScalingDownFactor, kSlideSeconds);
        SetOwnAreaEnabled(*character, false);
        if (auto* manager = character->GetComponent<CharacterManager>())
            for (size_t k = 0; k < 2 && k < manager->arrayOfHands.size(); ++k)
                if (GameObject* hand = manager->arrayOfHands[k].get()) hand->SetActive(false);
    }
}

// ---------------------------------------------------------------- touches

void CharacterBarController::OnTouchBegin(Vector3 mosPosition) {
    location = ScreenToWorld(mosPosition);
    if (stop) return;
    const GameManager& gm = GameManager::Instance();
    // A touch beginning off the picture leaves onTouchMove false, so dragging a character in from
    // the room neither scrolls the bar nor opens a gap; letting it go over the bar still works, as
    // OnTouchEnded does not ask for onTouchMove.
    if (!BarBounds().Contains(location) || gm.ForUI || gm.ForMiniGame) return;
    // Keeps the camera from panning while the same finger scrolls the bar; OnTouchEnded releases
    // it.
    CameraController::stop = true;
    TouchStartingPosition = engine::Input::mousePosition();
    PanelStartingPostion = gameObject().localPosition();
    onTouchMove = true;
}

void CharacterBarController::OnTouchMoved() {
    if (stop || !onTouchMove) return;
    location = ScreenToWorld(engine::Input::mousePosition());
    if (GameObject* held = ItemMover::selectedItem.get()) {
        if (held->tag != "Character" || !BarBounds().Contains(held->position())) return;
        MakeGapUnder(*held);
        return;
    }
    if (!BarBounds().Contains(location)) return;
    currentTouchPosition = engine::Input::mousePosition();
    // Both screen points are converted with the camera as it is now, so the camera's own position
    // cancels out. A touch that went from world x 1 to 3.5 puts a bar that started at 0 at 2.5,
    // before the limits apply. Working from the start position avoids adding up errors from move
    // to move.
    float x = PanelStartingPostion.x + (ScreenToWorld(currentTouchPosition) - ScreenToWorld(TouchStartingPosition)).x;
    // Lower limit first, as the limits may cross for a bar narrower than the screen.
    if (x < minimum_CameraX) x = minimum_CameraX;
    else if (x > maximum_CameraX) x = maximum_CameraX;
    Vector3 p = gameObject().localPosition();
    gameObject().SetLocalPosition({x, p.y, p.z});
}

void CharacterBarController::MakeGapUnder(GameObject& held) {
    // Counts taken points too, since the gap belongs wherever the character hovers, whoever stands
    // there.
    const int g = FindTheNearestChildPoint(&held);
    int e = -1;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        const GameObject* point = arrayOfStandingPoints[i].get();
        if (point && point->childCount() == 0) {
            e = static_cast<int>(i);
            break;
        }
    }
    // Without a free point nobody can step aside. When g equals e the gap is already under the
    // held character and neither loop below runs, so repeated moves over one point change nothing.
    if (g < 0 || e < 0) return;
    auto shift = [this](int from, int to) {
        GameObject* character = CharacterAt(static_cast<size_t>(from));
        GameObject* target = arrayOfStandingPoints[static_cast<size_t>(to)].get();
        if (!character || !target) return;
        // The parent changes at once and only the x position glides, so the next touch move
        // already sees the new occupancy.
        character->SetParent(target);
        Tween::LocalMoveX(character, 0, kShiftSeconds);
    };
    if (g < e)
        for (int i = g; i <= e - 1; ++i) shift(i, i + 1);
    else if (g > e)
        for (int i = g; i >= e + 1; --i) shift(i, i - 1);
}

void CharacterBarController::OnTouchEnded() {
    onTouchMove = false;
    const GameManager& gm = GameManager::Instance();
    if (gm.ForUI || gm.ForMiniGame) return;
    CameraController::stop = false;

    GameObject* character = ItemMover::selectedItem.get();
    if (!character || character->tag != "Character" || !BarBounds().Contains(character->position())) return;
    const int d = FindTheNearestChild_WithoutParent(character);
    if (d < 0 || !arrayOfStandingPoints[static_cast<size_t>(d)]) {
        engine::Log::Error("Character bar \"" + gameObject().Path() +
                           "\" has no standing point to take the character; it is dropped into the room");
        return;
    }
    // Cleared only once a point is found: the return above leaves the character selected, so the
    // drag controller's release still handles it, whereas here that release must find nothing to
    // drop.
    ItemMover::selectedItem = nullptr;

    for (auto* sprite : character->GetComponentsInChildren<engine::SpriteRenderer>(false))
        sprite->sortingLayerName = kBarLayer;
    for (auto* skin : character->GetComponentsInChildren<engine::SpriteSkin>(false)) skin->sortingLayerName = kBarLayer;

    character->SetParent(nullptr);
    character->SetParent(arrayOfStandingPoints[static_cast<size_t>(d)].get());
    // Position and scale are set after the parent because both are relative to the standing point.
    character->SetLocalPosition({0, 0, 0});
    character->SetLocalScale({CharacterScalingUpFactor, CharacterScalingUpFactor, 1});
    auto* manager = character->GetComponent<CharacterManager>();
    if (manager) manager->isInCharacterBar = true;

    PlayIdle(*character);
    if (auto* item = character->GetComponent<Interactable>()) item->StopLoopSound();

    if (manager) {
        for (size_t k = 0; k < 2 && k < manager->arrayOfHands.size(); ++k) {
            GameObject* hand = manager->arrayOfHands[k].get();
            if (!hand) continue;
            GameObject* point = hand->childCount() > 0 ? hand->GetChild(0) : nullptr;
            // The hand's first child is the point that holds things, and that point's first child
            // is the held item.
            if (point && point->childCount() > 0) {
                if (auto* held = point->GetChild(0)->GetComponent<Interactable>()) {
                    held->StopLoopSound();
                    held->ResetMe();
                }
            }
            if (auto* box = hand->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
        }
    }
    SetOwnAreaEnabled(*character, false);

    // Whatever rests on the character's other areas (its lap, a tray it carries).
    std::vector<Ref<Interactable>> onIt;
    for (PlacingObjectData* area : character->GetComponentsInChildren<PlacingObjectData>(false))
        for (const Ref<GameObject>& pointRef : area->arrayOfPoints)
            if (const GameObject* point = pointRef.get(); point && point->childCount() > 0)
                if (auto* item = point->GetChild(0)->GetComponent<Interactable>()) onIt.emplace_back(item);
    for (const Ref<Interactable>& item : onIt)
        if (item) item->ResetMe();

    if (auto* collider = character->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
    ItemMover::stop = false;
}

// ---------------------------------------------------------------- nearest points

int CharacterBarController::FindTheNearestChildPoint(GameObject* objectDragged) const {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        const GameObject* point = arrayOfStandingPoints[i].get();
        if (!point) continue;
        const float d = Vector3::Distance(objectDragged->position(), point->position());
        // The strict comparison keeps the lowest index on a tie. Empty entries are skipped, so -1
        // also results when the list holds nothing but those.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

int CharacterBarController::FindTheNearestChild_WithoutParent(GameObject* objectDragged) const {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        const GameObject* point = arrayOfStandingPoints[i].get();
        if (!point) continue;
        // A taken point 1 unit away counts as 100 and loses to a free one 4 units away. If each
        // point is taken they tie at 100 and the first one wins, so the result is not proof of a
        // free point.
        const float d = point->childCount() > 0 ? kTaken : Vector3::Distance(objectDragged->position(), point->position());
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace game

/*
 * Checks the authored setup of containers, lifts, cell doors and cars in a built scene and reports
 * what would keep them from working. RegisterContainerRules hands one function per kind to the
 * validator; each visits its components with ForEachInScene and writes to the Reporter, changing
 * nothing in the scene. A finding seldom ends a check, so one run can list several for the same
 * object, and later steps skip values already reported as unset. The small helpers at the top are
 * shared between the kinds, while those in the lift section work on levels and button boxes.
 */
#include "props/ContainerRules.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "core/SceneRules.h"
#include "platform/io/SceneValidator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "core/MainScript.h"
#include "items/PlacingObjectData.h"
#include "props/CellDoorHandler.h"
#include "props/CurtainHandler.h"
#include "props/ElevatorHandling.h"
#include "props/ForCarMovement.h"
#include "props/LockerObject.h"
#include "props/WashingMachine.h"

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::SceneValidator;

namespace {

// A flat door turned about y shows its width times the cosine of the turn: at 75 degrees about
// 0.26 of it is left, at 90 nothing. The message in CheckLockers spells the number out, so the two
// must change together.
constexpr float kMostDoorTurn = 75.0f;  // degrees between a door's closed and open angles

// An empty list passes here; CheckLifts, which needs a first area, tests for that itself. The
// message carries the field's name as fixed text, so the helper suits only components whose list
// has that name.
void CheckAreas(const GameObject& at, const std::vector<Ref<engine::Collider2D>>& areas, SceneValidator::Reporter& r) {
    for (size_t i = 0; i < areas.size(); ++i)
        if (!areas[i]) r.Error(at, "arrayOfAreaUnderConsidration[" + std::to_string(i) + "] is not set");
}

// Asks for the same component that ContainerTouch::PictureBounds measures in each mode. Without it
// that method falls back to a box of no size at the object's position, which leaves the player
// nothing to hit. A missing picture is reported on its owner, a picture lacking the component on
// the picture itself.
void CheckPicture(const GameObject& at, const GameObject* picture, const std::string& what, bool colliderBased,
                  SceneValidator::Reporter& r) {
    if (!picture) {
        r.Error(at, what + " is not set");
    } else if (colliderBased ? !picture->GetComponent<engine::Collider2D>()
                             : !picture->GetComponent<engine::SpriteRenderer>()) {
        r.Error(*picture, what + " has no " + (colliderBased ? "2D collider" : "SpriteRenderer") +
                              " to measure its tap area from");
    }
}

void CheckPictures(const GameObject& at, const std::vector<Ref<GameObject>>& open, const GameObject* closed,
                   bool colliderBased, SceneValidator::Reporter& r) {
    CheckPicture(at, closed, "CloseStateImage", colliderBased, r);
    // The loop below says nothing about an empty list, so that case needs its own error.
    if (open.empty()) r.Error(at, "OpenStateImage needs at least one picture");
    for (size_t i = 0; i < open.size(); ++i)
        CheckPicture(at, open[i].get(), "OpenStateImage[" + std::to_string(i) + "]", colliderBased, r);
}

// The state is looked up by the clip's own name because that is how a clip is started, as in
// CurtainHandler::PlayOnCurtain: a clip whose name is no state of the controller would not play.
// Unset clips are reported even when the Animator is missing; only the state lookup needs both.
void CheckClips(const GameObject& at, const engine::Animator* animator, const std::string& animatorName,
                const engine::AnimationClipPtr& a, const char* aName, const engine::AnimationClipPtr& b,
                const char* bName, SceneValidator::Reporter& r) {
    if (!animator) r.Error(at, animatorName + " has no Animator");
    if (!a) r.Error(at, std::string(aName) + " is not set");
    if (!b) r.Error(at, std::string(bName) + " is not set");
    for (const auto& [clip, name] : {std::pair{a, aName}, std::pair{b, bName}})
        if (animator && clip && !animator->HasState(clip->name))
            r.Error(at, std::string(name) + " \"" + clip->name + "\" is no state of the Animator's controller");
}

void CheckLockers(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<LockerObject>(scene, [&](LockerObject& l) {
        const GameObject& go = l.gameObject();
        CheckAreas(go, l.arrayOfAreaUnderConsidration, r);
        // Image mode takes its tap areas from pictures, so the collider and angle checks below do
        // not apply to it.
        if (!l.isAngleBased) {
            CheckPictures(go, l.OpenStateImage, l.CloseStateImage.get(), l.isColliderBased, r);
            return;
        }
        if (!go.GetComponent<engine::BoxCollider2D>())
            r.Error(go, "an angle-mode locker's door needs a BoxCollider2D, its tap area");
        // The built scene still has the door at its authored angle, which counts as the closed
        // one.
        const float closed = go.eulerAngles().y;
        // remainder brings the difference into -180 to 180, so the turn is measured the short way
        // round. Closed at 350 with rotationAngleY 20 gives -330, then 30, and passes; closed at 0
        // with 270 gives -90, so a turn of 90, and is reported.
        const float turn = std::abs(std::remainder(l.rotationAngleY - closed, 360.0f));
        if (turn > kMostDoorTurn)
            r.Error(go, "the door turns " + std::to_string(static_cast<int>(std::lround(turn))) +
                            " degrees from closed (rotationAngleY); at most 75, or its tap area narrows to nothing");
    });
}

void CheckCurtains(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<CurtainHandler>(scene, [&](CurtainHandler& c) {
        const GameObject& go = c.gameObject();
        CheckAreas(go, c.arrayOfAreaUnderConsidration, r);
        const GameObject* curtain = c.CurtainObject.get();
        CheckPicture(go, curtain, "CurtainObject", c.isColliderBased, r);
        // An unset curtain was reported by CheckPicture already. The Animator is sought on the
        // curtain object, where CurtainHandler plays its clips, not on the handler's own object.
        if (curtain)
            CheckClips(go, curtain->GetComponent<engine::Animator>(), "CurtainObject", c.OpenClip, "OpenClip",
                       c.CloseClip, "CloseClip", r);
    });
}

void CheckMachines(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<WashingMachine>(scene, [&](WashingMachine& m) {
        const GameObject& go = m.gameObject();
        CheckAreas(go, m.arrayOfAreaUnderConsidration, r);
        CheckPictures(go, m.OpenStateImage, m.CloseStateImage.get(), m.isColliderBased, r);
        const auto* source = go.GetComponent<engine::AudioSource>();
        if (!source) r.Error(go, "a washing machine needs an AudioSource on its object for its working sound");
        else if (source->playOnAwake) r.Error(go, "the washing machine's AudioSource must not play on its own (playOnAwake)");
        if (!m.WashingWorkingSound) r.Error(go, "WashingWorkingSound is not set");
        if (!m.Soap) r.Error(go, "Soap (a ParticleSystem) is not set");
        if (!m.Water) r.Error(go, "Water (a ParticleSystem) is not set");
        CheckClips(go, m.AnimationToPlay.get(), "AnimationToPlay", m.clipsOnOpen, "clipsOnOpen", m.clipsOnClose,
                   "clipsOnClose", r);
    });
}


// ---------------------------------------------------------------- the lift

// The world box of a box collider as authored (the scene is built, not live, so
// the physics has no bounds yet); nothing for other shapes or a box fitted to its picture.
std::optional<engine::Bounds> AuthoredBox(const engine::Collider2D& c) {
    // Works from position, scale and offset alone, so the box stays aligned to the axes whatever
    // the object's rotation. For x: position 2, offset 0.5, scale -2 and size 1 give a center of 1
    // and a width of 2. The sign of the scale must stay in the offset, as mirroring moves the box
    // to the other side, but abs takes it out of the size, which would otherwise turn negative.
    const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&c);
    if (!box || (box->size().x == 0 && box->size().y == 0)) return std::nullopt;
    const GameObject& go = c.gameObject();
    const engine::Vector3 s = go.lossyScale(), p = go.position();
    const engine::Vector3 center{p.x + box->offset().x * s.x, p.y + box->offset().y * s.y, 0};
    return engine::Bounds(center, {std::abs(box->size().x * s.x), std::abs(box->size().y * s.y), 0});
}

// Edges that just touch count as overlapping: 0 to 2 and 2 to 3 on x meet, provided y meets too.
// Depth is ignored.
bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
    return a.min().x <= b.max().x && b.min().x <= a.max().x && a.min().y <= b.max().y && b.min().y <= a.max().y;
}

// The level whose content root holds go, or -1.
int LevelOf(const GameObject& go, const MainScript& root) {
    // The index doubles as the level number, 0 being the bottom. Unset roots are skipped and the
    // first match wins.
    for (size_t i = 0; i < root.MainSceneObjects.size(); ++i)
        if (const GameObject* level = root.MainSceneObjects[i].get(); level && go.IsChildOf(level))
            return static_cast<int>(i);
    return -1;
}

// Whether a "Ground" object under level stands at or below the spot, where a rider set down there lands.
bool GroundBelow(const GameObject& level, const GameObject& spot) {
    // Absorbs small placement differences: for a spot at y 1, a ground at 1.005 still counts and
    // one at 1.02 does not. Only the height of the object's position is compared, not how far it
    // lies to the side.
    constexpr float kSlack = 0.01f;
    bool found = false;
    // Held in a std::function so that the lambda can call itself by name for the children.
    std::function<void(const GameObject&)> walk = [&](const GameObject& g) {
        if (g.tag == "Ground" && g.position().y <= spot.position().y + kSlack) found = true;
        for (const auto& c : g.children()) walk(*c);
    };
    walk(level);
    return found;
}

// The scene root's per-level lists the lift reads: one content root and one spot a level, each set,
// a ground below every spot. Reported once, on the root.
void CheckLevels(const MainScript& root, SceneValidator::Reporter& r) {
    const GameObject& go = root.gameObject();
    // bgTransform sets the number of levels; the other two lists are measured against it.
    const size_t levels = root.bgTransform.size();
    for (const auto& [list, name] : {std::pair{&root.MainSceneObjects, "MainSceneObjects"},
                                     std::pair{&root.LiftPlacingArea, "LiftPlacingArea"}}) {
        if (list->size() != levels)
            r.Error(go, std::string("a room with a lift needs one ") + name + " entry a level: " +
                            std::to_string(list->size()) + " for the " + std::to_string(levels) +
                            " levels of bgTransform");
        for (size_t i = 0; i < list->size(); ++i)
            if (!(*list)[i]) r.Error(go, std::string(name) + "[" + std::to_string(i) + "] is not set");
    }
    // The lists may differ in length, which is reported above, so the walk ends with the shorter
    // one: 3 spots and 2 content roots compare levels 0 and 1. Unset entries have had their error
    // too.
    for (size_t i = 0; i < root.LiftPlacingArea.size() && i < root.MainSceneObjects.size(); ++i) {
        const GameObject* spot = root.LiftPlacingArea[i].get();
        const GameObject* level = root.MainSceneObjects[i].get();
        if (spot && level && !GroundBelow(*level, *spot))
            r.Error(*spot, "level " + std::to_string(i) + "'s lift spot has no \"Ground\" object of its level at or "
                           "below it: a rider set down there would fall back to where the ride began");
    }
}

void CheckLifts(const Scene& scene, SceneValidator::Reporter& r) {
    std::vector<ElevatorHandling*> lifts;
    ForEachInScene<ElevatorHandling>(scene, [&](ElevatorHandling& l) { lifts.push_back(&l); });
    // A scene without a lift owes nothing to the per-level lists, so they are checked only past
    // this point.
    if (lifts.empty()) return;
    const MainScript* root = nullptr;
    // Keeps the first scene root found; further ones are not looked at.
    ForEachInScene<MainScript>(scene, [&](MainScript& m) { root = root ? root : &m; });
    if (!root) {
        r.Error(lifts.front()->gameObject(), "a lift needs a scene root (MainScript) with its per-level lists");
        return;
    }
    CheckLevels(*root, r);
    // The cast comes before the subtraction, so an empty list gives -1 instead of wrapping round.
    // LevelOf then finds no level either, and each lift stops at the error for that.
    const int top = static_cast<int>(root->MainSceneObjects.size()) - 1;
    for (ElevatorHandling* lift : lifts) {
        const GameObject& go = lift->gameObject();
        if (!go.GetComponent<engine::Collider2D>())
            r.Error(go, "the lift needs a 2D collider on its own object, the tap area of its door");
        CheckAreas(go, lift->arrayOfAreaUnderConsidration, r);
        if (lift->arrayOfAreaUnderConsidration.empty()) {
            // Only entry 0 is treated as the cab. If it exists but is unset, neither branch
            // reports it, since CheckAreas has done so.
            r.Error(go, "arrayOfAreaUnderConsidration is empty: the lift has no cab to carry a rider");
        } else if (const engine::Collider2D* cab = lift->arrayOfAreaUnderConsidration[0].get()) {
            const auto* data = cab->gameObject().GetComponent<PlacingObjectData>();
            if (!data || cab->gameObject().childCount() == 0 || data->arrayOfPoints.empty())
                r.Error(cab->gameObject(), "the lift's first area needs a PlacingObjectData with a point: the rider "
                                             "rides on its first point");
        }
        // Clips are optional for a lift, but setting one of them makes the other and the Animator
        // required.
        if (lift->clipsOnOpen || lift->clipsOnClose)
            CheckClips(go, go.GetComponent<engine::Animator>(), "the lift", lift->clipsOnOpen, "clipsOnOpen",
                       lift->clipsOnClose, "clipsOnClose", r);
        const int level = LevelOf(go, *root);
        if (level < 0) {
            r.Error(go, "the lift lies under no level's content root (MainSceneObjects): its level is unknown");
            // Both end-of-line warnings compare against the level, so the button checks are
            // skipped without one.
            continue;
        }
        // Rides past the ends are refused, so such a button never works.
        if (lift->UpButton && level == top)
            r.Warning(lift->UpButton->gameObject(), "an up button on the top level (" + std::to_string(level) +
                                                        ") never rides: the lift goes no higher");
        if (lift->DownButton && level == 0)
            r.Warning(lift->DownButton->gameObject(), "a down button on the bottom level never rides");
        if (lift->UpButton && lift->DownButton) {
            const auto up = AuthoredBox(*lift->UpButton), down = AuthoredBox(*lift->DownButton);
            // Buttons whose box could not be worked out from the authored values are not compared.
            if (up && down && Overlap(*up, *down))
                r.Error(lift->DownButton->gameObject(),
                        "the lift's up and down buttons overlap: one tap there would start two rides");
        }
    }
}

// ---------------------------------------------------------------- cell doors and the car

// Whether hiding `part` would switch `owner` off with it.
bool Holds(const GameObject& part, const GameObject& owner) { return owner.IsChildOf(&part); }

void CheckCellDoors(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<CellDoorHandler>(scene, [&](CellDoorHandler& d) {
        const GameObject& go = d.gameObject();
        // The four objects that locking and unlocking switch on and off. A tap area is tested
        // before its object is asked for, so an unset one enters the table as null and gets the
        // plain error.
        const std::pair<const GameObject*, const char*> shown[] = {
            {d.OpenState ? &d.OpenState->gameObject() : nullptr, "OpenState"},
            {d.CloseState ? &d.CloseState->gameObject() : nullptr, "CloseState"},
            {d.GreenLight.get(), "GreenLight"},
            {d.Redight.get(), "Redight"}};
        for (const auto& [part, name] : shown) {
            if (!part) r.Error(go, std::string(name) + " is not set");
            else if (Holds(*part, go))
                r.Error(go, std::string(name) + " \"" + part->Path() +
                                "\" holds the cell door itself: hiding it would switch the door off");
        }
        // CellDoorHandler copes without a gate by finishing at once, but the rule still asks for
        // one.
        if (!d.Gate) r.Error(go, "Gate (the sliding gate) is not set");
        // Objects are compared, not colliders, because the door switches the whole object: two
        // different colliders on one object would clash just the same.
        if (d.OpenState && d.CloseState && &d.OpenState->gameObject() == &d.CloseState->gameObject())
            r.Error(go, "OpenState and CloseState are one object: locking would hide the only tap area for good");
        // The first test keeps two unset lights from counting as one object.
        if (d.GreenLight && d.GreenLight == d.Redight)
            r.Error(go, "GreenLight and Redight are one object: the cell would show no state");
        for (size_t i = 0; i < d.AreaToEffect.size(); ++i)
            if (!d.AreaToEffect[i]) r.Error(go, "AreaToEffect[" + std::to_string(i) + "] is not set");
    });
}

void CheckCars(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<ForCarMovement>(scene, [&](ForCarMovement& car) {
        const GameObject& go = car.gameObject();
        if (!go.GetComponent<engine::BoxCollider2D>())
            r.Error(go, "the car needs a BoxCollider2D on its own object, its tap area");
        // Only the number of children is checked, not whether the first two really are wheels.
        if (go.childCount() < 2) r.Error(go, "the car's first two children are its wheels: it has " +
                                                 std::to_string(go.childCount()));
        if (!car.SirenSound) r.Error(go, "SirenSound is not set");
        if (const LockerObject* door = car.myLocker.get()) {
            if (door->gameObject().IsChildOf(&go))
                r.Error(go, "myLocker lies on the car: the door would drive off with it");
        } else {
            r.Error(go, "myLocker (the car's door) is not set: the car would never leave");
        }
    });
}

}  // namespace

// The check functions are local to this source, so a new one runs only once it is added here, with
// the same scene and reporter parameters.
void RegisterContainerRules() {
    SceneValidator::AddRule("lockers", CheckLockers);
    SceneValidator::AddRule("curtains", CheckCurtains);
    SceneValidator::AddRule("washing machines", CheckMachines);
    SceneValidator::AddRule("lift", CheckLifts);
    SceneValidator::AddRule("cell doors", CheckCellDoors);
    SceneValidator::AddRule("police car", CheckCars);
}

}  // namespace game

#include "props/ContainerRules.h"

#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "core/SceneRules.h"
#include "platform/io/SceneValidator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "props/CurtainHandler.h"
#include "props/LockerObject.h"
#include "props/WashingMachine.h"

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::SceneValidator;

namespace {

constexpr float kMostDoorTurn = 75.0f;  // degrees between a door's closed and open angles

void CheckAreas(const GameObject& at, const std::vector<Ref<engine::Collider2D>>& areas, SceneValidator::Reporter& r) {
    for (size_t i = 0; i < areas.size(); ++i)
        if (!areas[i]) r.Error(at, "arrayOfAreaUnderConsidration[" + std::to_string(i) + "] is not set");
}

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
    if (open.empty()) r.Error(at, "OpenStateImage needs at least one picture");
    for (size_t i = 0; i < open.size(); ++i)
        CheckPicture(at, open[i].get(), "OpenStateImage[" + std::to_string(i) + "]", colliderBased, r);
}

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
        if (!l.isAngleBased) {
            CheckPictures(go, l.OpenStateImage, l.CloseStateImage.get(), l.isColliderBased, r);
            return;
        }
        if (!go.GetComponent<engine::BoxCollider2D>())
            r.Error(go, "an angle-mode locker's door needs a BoxCollider2D, its tap area");
        const float closed = go.eulerAngles().y;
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

}  // namespace

void RegisterContainerRules() {
    SceneValidator::AddRule("lockers", CheckLockers);
    SceneValidator::AddRule("curtains", CheckCurtains);
    SceneValidator::AddRule("washing machines", CheckMachines);
}

}  // namespace game

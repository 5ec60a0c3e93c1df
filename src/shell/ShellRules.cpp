/*
 * Holds the scene checks for doors, navigation, music, popups, adverts and photo cameras, and
 * hands them to the validator under readable rule names. Each check walks the components of one
 * scene and reports what it finds through the Reporter. None of them changes the scene, and a
 * check usually carries on after an error, so one run can list several problems. The two small
 * helpers keep the wording of name and popup errors the same across component types.
 */
#include "shell/ShellRules.h"

#include <string>

#include "core/MainScript.h"
#include "core/SceneRules.h"
#include "platform/audio/AudioSource.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/SceneValidator.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Scene.h"
#include "shell/BackButtonScript.h"
#include "shell/ConcentAndPolicy.h"
#include "shell/DoorScripts.h"
#include "shell/GrownUpGate.h"
#include "shell/LoadNextScene.h"
#include "shell/MobAdsNetwork.h"
#include "shell/ScreenRecorder.h"
#include "shell/SettingPopup.h"
#include "shell/_1MainMenu.h"

namespace game {

using engine::BuildSettings;
using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::SceneValidator;

namespace {

// Reports at most one error per field: an empty name gets its own message, and only a non-empty
// name is looked up in the build list. The field text is there so the author can find the setting.
void CheckSceneName(SceneValidator::Reporter& r, const GameObject& at, const char* field, const std::string& name) {
    if (name.empty()) r.Error(at, std::string(field) + " is empty: it leads nowhere");
    else if (BuildSettings::IndexOf(name) < 0) r.Error(at, std::string(field) + " \"" + name + "\" is no scene of the build (assets/build.json)");
}

// Doors and back buttons name their target scene, while LoadNextScene holds a build index, so the
// two kinds need different tests.
void CheckTargets(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<DoorScripts>(scene, [&](DoorScripts& d) {
        CheckSceneName(r, d.gameObject(), "nextSceneName", d.nextSceneName);
        if (!d.openDoor || !d.closeDoor) r.Error(d.gameObject(), "a door needs both openDoor and closeDoor pictures");
        if (!d.nextButton) r.Error(d.gameObject(), "a door needs its nextButton");
    });
    ForEachInScene<BackButtonScript>(scene, [&](BackButtonScript& b) {
        CheckSceneName(r, b.gameObject(), "goToSceneName", b.goToSceneName);
    });
    ForEachInScene<LoadNextScene>(scene, [&](LoadNextScene& l) {
        // Valid indices run from 0 to the scene count minus 1: in a build of 5 scenes, 4 passes,
        // while 5 and -1 are reported.
        if (l.SceneToLoad < 0 || l.SceneToLoad >= BuildSettings::sceneCount())
            r.Error(l.gameObject(), "SceneToLoad " + std::to_string(l.SceneToLoad) + " is no build index (the build has " +
                                        std::to_string(BuildSettings::sceneCount()) + " scenes)");
    });
}

// Rooms of the build only: fixtures and work in progress may play silently.
void CheckMusic(const Scene& scene, SceneValidator::Reporter& r) {
    if (BuildSettings::IndexOf(scene.name()) < 0) return;
    bool room = false;
    // A MainScript is what makes a scene a room. The flag is needed because a return inside the
    // lambda would leave only the lambda.
    ForEachInScene<MainScript>(scene, [&](MainScript&) { room = true; });
    if (!room) return;
    // Only root objects are searched, so a "BgSound" nested under another object doesn't count.
    // The first match settles the check, with or without an AudioSource.
    for (const auto& root : scene.roots())
        if (root->name == "BgSound") {
            if (!root->GetComponent<engine::AudioSource>()) r.Error(*root, "\"BgSound\" has no AudioSource");
            return;
        }
    r.Error("a room needs a root object \"BgSound\" with the background music's AudioSource");
}

// A popup that isn't set passes, since there is nothing to sit inside. The message takes the
// component's type name and the field name, so one helper serves all controllers.
void NotInside(SceneValidator::Reporter& r, const engine::Component& c, const Ref<GameObject>& popup, const char* field) {
    if (const GameObject* p = popup.get(); p && c.gameObject().IsChildOf(p))
        r.Error(c.gameObject(), std::string(c.Type().name) + " sits inside its own " + field +
                                    ", which it hides: move it out, or it stops with it");
}

// A controller hides its popup by deactivating it, which would also stop a controller placed below
// it. When a component gains another popup that it hides, add that field here.
void CheckControllers(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<SettingPopup>(scene, [&](SettingPopup& s) { NotInside(r, s, s.SettingPanelPopup, "SettingPanelPopup"); });
    ForEachInScene<_1MainMenu>(scene, [&](_1MainMenu& m) {
        NotInside(r, m, m.PrivacyPopup, "PrivacyPopup");
        NotInside(r, m, m.RateusPopup, "RateusPopup");
        NotInside(r, m, m.ExitPopup, "ExitPopup");
    });
    ForEachInScene<ConcentAndPolicy>(scene, [&](ConcentAndPolicy& c) {
        NotInside(r, c, c.consentPanel, "consentPanel");
        NotInside(r, c, c.privacyPanel, "privacyPanel");
    });
    ForEachInScene<DoorScripts>(scene, [&](DoorScripts& d) {
        NotInside(r, d, d.openDoor, "openDoor");
        NotInside(r, d, d.closeDoor, "closeDoor");
    });
    ForEachInScene<GrownUpGate>(scene, [&](GrownUpGate& g) { NotInside(r, g, g.gatePanel, "gatePanel"); });
}

// An empty id list gives one error and the loop then has nothing to do; in a filled list each
// blank entry is reported with its index, counted from 0.
void CheckAdverts(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<MobAdsNetwork>(scene, [&](MobAdsNetwork& m) {
        if (m.gameObject().parent()) r.Error(m.gameObject(), "the advert manager must sit on a root object (it outlives the scene)");
        if (m.InterstitialIds.empty()) r.Error(m.gameObject(), "InterstitialIds needs at least one ad-unit id");
        for (size_t i = 0; i < m.InterstitialIds.size(); ++i)
            if (m.InterstitialIds[i].empty()) r.Error(m.gameObject(), "InterstitialIds[" + std::to_string(i) + "] is empty");
    });
}

void CheckPhotos(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<ScreenRecorder>(scene, [&](ScreenRecorder& s) {
        if (!s.GetComponent<engine::Collider2D>()) r.Error(s.gameObject(), "a photo camera needs a collider to be pressed");
        if (!s.myCamera) r.Error(s.gameObject(), "myCamera is not set");
        if (!s.ShowHere) r.Error(s.gameObject(), "ShowHere is not set");
        // Both limits are allowed, so 1 and 4096 pass. One message covers both sides: a size of 0
        // by 5000 still gives a single error.
        if (s.captureWidth < 1 || s.captureHeight < 1 || s.captureWidth > 4096 || s.captureHeight > 4096)
            r.Error(s.gameObject(), "the photo size must be 1 to 4096 pixels each way");
    });
}

}  // namespace

// Each call adds all five rules, so it should run once; RegisterShell sees to that with a static
// initializer. A new check takes effect only when it's added here.
void ShellRules::Register() {
    SceneValidator::AddRule("scene targets", CheckTargets);
    SceneValidator::AddRule("room music", CheckMusic);
    SceneValidator::AddRule("controller outside its popup", CheckControllers);
    SceneValidator::AddRule("advert manager", CheckAdverts);
    SceneValidator::AddRule("photo camera", CheckPhotos);
}

}  // namespace game

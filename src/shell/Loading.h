// Loading: the loading scene ("Loading") between the menu (or a scene button)
// and a room. A seated character and a caption show at once with the banner;
// at 2 s the interstitial is asked for, at 4 s the banner goes and the target
// room (build index SceneToLoad) loads, whatever the advert did.
//
// The advert caption shows only when an interstitial is loaded and this pass
// asks for one, so a child is never promised an advert that does not come.
#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"

namespace game {

class Loading : public engine::Component {
    ENGINE_COMPONENT(Loading)
public:
    engine::Ref<engine::Animator> Character;
    engine::AnimationClipPtr CharacterSitiing;       // its name is the state played on Character
    engine::Ref<engine::GameObject> LoadingText;     // the plain caption
    engine::Ref<engine::GameObject> LoadingAdText;   // the caption when an advert follows
    static inline int SceneToLoad = 1;               // build index the loading scene loads
    static inline bool LoadingAd = false;            // this pass asks for an interstitial

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(Character)
            .FIELD(CharacterSitiing)
            .FIELD(LoadingText)
            .FIELD(LoadingAdText);
        b.Method("showAds", &T::showAds).Method("LoadNextScene", &T::LoadNextScene);
        b.STATIC(SceneToLoad).STATIC(LoadingAd);
    }

    // The one way into the loading scene; it will load sceneNumber.
    static void LoadingScene(int sceneNumber);

    void Start() override;
    bool WantsUpdate() const override { return false; }
    void showAds();
    void LoadNextScene();
};

}  // namespace game

// _1MainMenu: the menu's buttons and prompts (privacy policy, rate us, exit on
// the back key) and the way into the game: play waits 1 s for its clip, then
// goes through the loading scene to build index 1.
//
// ForUI is set while a prompt is open or the menu is leaving; it blocks the
// play, privacy and rate buttons and the back key. isPolicy is set by the
// first-run privacy notice (AdsConsent) while it shows; the back key is ignored
// then too. Every page outside the game opens only through the grown-up gate.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

namespace game {

class _1MainMenu : public engine::Component {
    ENGINE_COMPONENT(_1MainMenu)
public:
    engine::Ref<engine::Button> PlayBtn;
    engine::Ref<engine::GameObject> PrivacyPopup;
    engine::Ref<engine::Button> PolicyBtn;
    engine::Ref<engine::Button> PolicyOkBtn;
    engine::Ref<engine::Button> RateusBtn;
    engine::Ref<engine::GameObject> RateusPopup;
    engine::Ref<engine::Button> RateNow;
    engine::Ref<engine::Button> Later;
    std::string GooglePackage;  // the game's package name in the store
    engine::Ref<engine::GameObject> ExitPopup;
    engine::Ref<engine::Button> YesBtn;
    engine::Ref<engine::Button> NoBtn;
    static inline bool isPolicy = false;  // the first-run privacy notice is showing

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(PlayBtn)
            .FIELD(PrivacyPopup)
            .FIELD(PolicyBtn)
            .FIELD(PolicyOkBtn)
            .FIELD(RateusBtn)
            .FIELD(RateusPopup)
            .FIELD(RateNow)
            .FIELD(Later)
            .FIELD(GooglePackage)
            .FIELD(ExitPopup)
            .FIELD(YesBtn)
            .FIELD(NoBtn);
        b.Method("VisitWebsite", &T::VisitWebsite).Method("VisitWebsitePolicy", &T::VisitWebsitePolicy);
        b.STATIC(isPolicy).STATIC(GooglePackageLoc);
    }

    void Start() override;
    void Update() override;

    // Through the grown-up gate: the privacy-policy page / the maker's home page.
    void VisitWebsite();
    void VisitWebsitePolicy();

    static const std::string& googlePackageLoc() { return GooglePackageLoc; }

    // The click handlers, public for tests (the menu registers them on its first frame).
    void PlayBtnPress();
    void PolicyBtnPress();
    void PolicyOkBtnPress();
    void RateUs();
    void RateUsNow();
    void LaterRate();
    void YesBtnPress();
    void NoBtnPress();

private:
    engine::Sequence forLoadingScene();
    static inline std::string GooglePackageLoc;
};

}  // namespace game

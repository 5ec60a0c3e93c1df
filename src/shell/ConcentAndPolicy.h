// ConcentAndPolicy: the advertising-consent panel and its privacy text.
//
// The panel shows until a decision is stored in "ConsentSet". "No" stores 0 at
// once; "yes, personalised adverts" is a grown-up's decision, so Accept first
// asks the grown-up gate and stores 1 only when it is passed.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class ConcentAndPolicy : public engine::Component {
    ENGINE_COMPONENT(ConcentAndPolicy)
public:
    engine::Ref<engine::GameObject> consentPanel;
    engine::Ref<engine::GameObject> privacyPanel;
    // The panel waits for the family's choice; the menu's back key waits with it.
    static inline bool panelShowing = false;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        b.FIELD(consentPanel).FIELD(privacyPanel);
        b.Method("Accept", &T::Accept)
            .Method("Decline", &T::Decline)
            .Method("ShowPrivacy", &T::ShowPrivacy)
            .Method("PrivacyOkay", &T::PrivacyOkay);
        b.ResetStatic(&T::panelShowing);
    }
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();

private:
    void Decide(int consent);
};

}  // namespace game

/*
 * Checks built scenes for character and character bar setups that the game code could not work
 * with. Each rule walks the matching components through ForEachInScene and reports problems
 * against the object to be corrected; it changes nothing in the scene. The rules share no state,
 * so each result stands alone, and they take effect once RegisterCharacterRules has handed them to
 * the validator.
 */
#include "items/characters/CharacterRules.h"

#include <string>

#include "items/characters/CharacterBarController.h"
#include "items/characters/CharacterManager.h"
#include "items/PlacingObjectData.h"
#include "platform/ui/Button.h"
#include "platform/scene/Scene.h"
#include "core/SceneRules.h"
#include "platform/io/SceneValidator.h"

namespace game {

using engine::GameObject;
using engine::Scene;
using engine::SceneValidator;

namespace {

constexpr size_t kVoicesNeeded = 3;

// Entries are counted, not distinct objects: one active object listed twice counts as two. Unset
// entries are ignored.
size_t ActiveCount(const std::vector<engine::Ref<GameObject>>& wardrobe) {
    size_t n = 0;
    for (const auto& entry : wardrobe)
        if (const GameObject* go = entry.get(); go && go->activeSelf()) ++n;
    return n;
}

void CheckVoices(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<CharacterManager>(scene, [&](CharacterManager& c) {
        if (c.CharacterVoices.size() < kVoicesNeeded)
            r.Error(c.gameObject(), "a character needs at least three CharacterVoices, it has " +
                                        std::to_string(c.CharacterVoices.size()));
        // Only the first three entries are examined, so an empty fourth voice is not reported. A
        // list of two with an empty first entry gives two errors, one for the size and one for the
        // gap.
        for (size_t i = 0; i < c.CharacterVoices.size() && i < kVoicesNeeded; ++i)
            if (!c.CharacterVoices[i]) r.Error(c.gameObject(), "CharacterVoices[" + std::to_string(i) + "] is empty");
    });
}

void CheckHands(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<CharacterManager>(scene, [&](CharacterManager& c) {
        // The return leaves the lambda for this character only, and the walk goes on with the
        // next.
        if (c.AutoGetParts) return;  // found by name on the first frame
        // A wrong count ends the check here, because the loop below reads entries 0 and 1
        // directly.
        if (c.arrayOfHands.size() != 2) {
            r.Error(c.gameObject(), "arrayOfHands needs exactly two entries (left hand, right hand), it has " +
                                        std::to_string(c.arrayOfHands.size()));
            return;
        }
        for (size_t k = 0; k < 2; ++k) {
            const std::string which = k == 0 ? "arrayOfHands[0] (left hand)" : "arrayOfHands[1] (right hand)";
            const GameObject* hand = c.arrayOfHands[k].get();
            // The tests build on each other, so each hand reports only its first problem. An unset
            // hand is reported on the character, the other problems on the hand object itself.
            if (!hand) r.Error(c.gameObject(), which + " is not set");
            else if (!hand->GetComponent<PlacingObjectData>()) r.Error(*hand, which + " carries no PlacingObjectData");
            else if (hand->childCount() == 0) r.Error(*hand, which + " has no child to be its point");
        }
    });
}

void CheckWardrobe(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<CharacterManager>(scene, [&](CharacterManager& c) {
        if (!c.willChangeDress) return;
        // The worn number is taken from the last active entry. With two active, the first would be
        // worn but not counted, and with none the number would keep its old value.
        const size_t dresses = ActiveCount(c.arrayOfDress);
        const size_t shoes = ActiveCount(c.arrayOfShoes);
        if (dresses != 1)
            r.Error(c.gameObject(), "a character that takes garments wears exactly one active dress, it has " +
                                        std::to_string(dresses) + " active in arrayOfDress");
        if (shoes != 1)
            r.Error(c.gameObject(), "a character that takes garments wears exactly one active pair of shoes, it has " +
                                        std::to_string(shoes) + " active in arrayOfShoes");
    });
}

void CheckBarPoints(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<CharacterBarController>(scene, [&](CharacterBarController& bar) {
        const GameObject& go = bar.gameObject();
        // When the bar collects its points itself, its direct children are counted in place of the
        // authored list.
        const size_t points = bar.isAutoGetStandingPoints ? go.childCount() : bar.arrayOfStandingPoints.size();
        // The true argument includes inactive characters, since a hidden one needs a place as
        // well.
        const size_t characters = go.GetComponentsInChildren<CharacterManager>(true).size();
        if (points == 0) r.Error(go, "the character bar has no standing point");
        if (points < characters)
            r.Error(go, "the character bar has " + std::to_string(points) + " standing points for " +
                            std::to_string(characters) + " characters");
        // Every character of the room may be put in the bar, not only those it starts with.
        size_t all = 0;
        ForEachInScene<CharacterManager>(scene, [&](CharacterManager&) { ++all; });
        // The first condition keeps the warning from repeating the error above. With 5 points, 4
        // characters in the bar and 7 in the room there is only a warning; with 3 points and 4 in
        // the bar there is only an error.
        if (points >= characters && points < all)
            r.Warning(go, "the character bar has " + std::to_string(points) + " standing points for the " +
                              std::to_string(all) + " characters of the room: one put in the full bar would "
                              "share a point with another");
    });
}

void CheckBarButton(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<CharacterBarController>(scene, [&](CharacterBarController& bar) {
        const GameObject* button = bar.characterPanelTransform.get();
        // A missing button is reported on the bar, as there is no other object to point at; a
        // button object without the component is reported on itself.
        if (!button) r.Error(bar.gameObject(), "characterPanelTransform (the bar's button) is not set");
        else if (!button->GetComponent<engine::Button>())
            r.Error(*button, "the character bar's button object carries no Button");
    });
}

}  // namespace

void RegisterCharacterRules() {
    SceneValidator::AddRule("character voices", CheckVoices);
    SceneValidator::AddRule("character hands", CheckHands);
    SceneValidator::AddRule("character wardrobe", CheckWardrobe);
    SceneValidator::AddRule("character bar points", CheckBarPoints);
    SceneValidator::AddRule("character bar button", CheckBarButton);
}

}  // namespace game

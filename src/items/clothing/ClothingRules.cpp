/*
 * Inspects the garments and threads of a scene and reports each problem on the object concerned,
 * changing nothing. RegisterClothingRules hands the two checks to the validator by name. A check
 * carries on after most errors, so one run can list several for the same object; it breaks off
 * where a later test would read something missing or does not apply. The garment limits match what
 * ClothAttacherObjects::Qualifies demands during play, where a bad index shows up merely as a
 * refused swap.
 */
#include "items/clothing/ClothingRules.h"

#include <algorithm>
#include <string>

#include "items/characters/CharacterManager.h"
#include "items/clothing/AttacherObjects.h"
#include "items/clothing/ClothAttacherObjects.h"
#include "items/clothing/LineDraw.h"
#include "items/clothing/ThreadRenderer.h"
#include "core/SceneRules.h"
#include "platform/io/SceneValidator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

namespace game {

using engine::GameObject;
using engine::Scene;
using engine::SceneValidator;

namespace {

constexpr size_t kThreadPoints = 2;

void CheckGarments(const Scene& scene, SceneValidator::Reporter& r) {
    // Gathered once up front, so each garment can be compared with every character that takes
    // clothes without walking the scene again.
    std::vector<const CharacterManager*> dressable;
    ForEachInScene<CharacterManager>(scene, [&](CharacterManager& c) {
        if (c.willChangeDress) dressable.push_back(&c);
    });
    ForEachInScene<ClothAttacherObjects>(scene, [&](ClothAttacherObjects& g) {
        const GameObject& go = g.gameObject();
        if (!go.GetComponent<engine::SpriteRenderer>()) r.Error(go, "a garment needs a SpriteRenderer of its own");
        const size_t folded = g.arrayOfFoldedTextures.size();
        const size_t unfolded = g.arrayofUnFoldedTexture.size();
        if (folded != unfolded)
            r.Error(go, "arrayOfFoldedTextures has " + std::to_string(folded) + " pictures, arrayofUnFoldedTexture " +
                            std::to_string(unfolded) + ": one of each per outfit");
        const int held = g.currentIndexHolding;
        // The shorter array sets the limit: with 5 folded and 4 unfolded pictures, index 4 is
        // reported although it has a folded one.
        if (held < 0 || static_cast<size_t>(held) >= std::min(folded, unfolded))
            r.Error(go, "currentIndexHolding " + std::to_string(held) + " has no folded and unfolded picture");
        const bool dress = go.tag == "Dress";
        // Other tags swap no outfit, so no wardrobe has to match them.
        if (!dress && go.tag != "Shoes") return;
        for (const CharacterManager* c : dressable) {
            // Same tag test as the drop uses; characters this garment never dresses set no limits
            // for it.
            if (c->gameObject().tag != g.targetObjectTag) continue;
            const size_t wardrobe = dress ? c->arrayOfDress.size() : c->arrayOfShoes.size();
            const std::string which = dress ? "arrayOfDress" : "arrayOfShoes";
            // A negative index is left out here because it has already been reported above.
            if (held >= 0 && static_cast<size_t>(held) >= wardrobe)
                r.Error(go, "currentIndexHolding " + std::to_string(held) + " is past the " + which + " of \"" +
                                c->gameObject().Path() + "\" (" + std::to_string(wardrobe) + " outfits)");
            // After a swap the garment must picture whatever the character wore. With 6 outfits
            // and 5 pictures, a character wearing outfit 5 could not swap. More pictures than
            // outfits is accepted.
            if (wardrobe > std::min(folded, unfolded))
                r.Error(go, "\"" + c->gameObject().Path() + "\" has " + std::to_string(wardrobe) + " outfits in " +
                                which + " but the garment pictures only " + std::to_string(std::min(folded, unfolded)));
        }
    });
}

void CheckThreads(const Scene& scene, SceneValidator::Reporter& r) {
    ForEachInScene<AttacherObjects>(scene, [&](AttacherObjects& a) {
        const GameObject& go = a.gameObject();
        if (!a.startingStaticPoint) r.Error(go, "startingStaticPoint is not set");
        if (!a.endingMovingPoint) r.Error(go, "endingMovingPoint is not set");
        const GameObject* prefab = a.ThreadPrefab.get();
        if (!prefab) {
            r.Error(go, "ThreadPrefab is not set");
            // The remaining tests read the template, so they end here; the two point errors have
            // been reported by then.
            return;
        }
        if (prefab->tag != "Thread") r.Error(*prefab, "the thread template must be tagged \"Thread\"");
        if (!prefab->GetComponent<ThreadRenderer>()) r.Error(*prefab, "the thread template has no ThreadRenderer");
        if (!prefab->GetComponent<engine::LineRenderer>()) r.Error(*prefab, "the thread template has no LineRenderer");
    });
    ForEachInScene<ThreadRenderer>(scene, [&](ThreadRenderer& t) {
        size_t points = 0;
        for (const auto& p : t.arrayOfThreadPoints) points += p ? 1 : 0;
        // Two conditions, because an empty entry must count even when enough points remain: three
        // entries with one unset give "2 of 3" and are reported, as is a single set point, "1 of
        // 1".
        if (points < kThreadPoints || points != t.arrayOfThreadPoints.size())
            r.Error(t.gameObject(), "a thread needs at least two points, all set; it has " + std::to_string(points) +
                                        " of " + std::to_string(t.arrayOfThreadPoints.size()));
    });
    ForEachInScene<LineDraw>(scene, [&](LineDraw& l) {
        const GameObject& go = l.gameObject();
        if (!l.line) r.Error(go, "line is not set");
        else if (l.line->positionCount() < 2) r.Error(go, "the line needs at least two positions");
        if (!l.StartingPoint) r.Error(go, "StartingPoint is not set");
        if (!l.EndingPoint) r.Error(go, "EndingPoint is not set");
    });
}

}  // namespace

void RegisterClothingRules() {
    SceneValidator::AddRule("garments", CheckGarments);
    SceneValidator::AddRule("threads", CheckThreads);
}

}  // namespace game

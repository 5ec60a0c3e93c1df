// ClothAttacherObjects: a garment — a dress or a pair of shoes (its tag,
// "Dress" or "Shoes") — lying folded in the room or on a placing area. The
// drag controller unfolds it at the pick (arrayofUnFoldedTexture); dropped on
// a character it swaps outfits: the character now wears the garment's outfit
// and the garment holds the one the character wore, folded, and falls to the
// floor.
//
// The picture arrays run parallel to every character's wardrobe (arrayOfDress
// or arrayOfShoes): entry i of each shows the character's entry i. A
// character qualifies for a swap when it takes garments (willChangeDress),
// stands in the room (not in the bar), wears an outfit (not -1) and both its
// outfit and the garment's lie within its wardrobe and both picture arrays;
// so -1 is never stored and no index runs past an array.
//
// The drop (InteractedWith): a circle a quarter of the picture's width across
// finds a character, an allowed area (points or none) or the ground; else a
// ray straight down finds an area or the ground; else the garment goes home
// (ResetMe). A garment that comes to lie on the floor belongs to the room the
// floor is in (the floor's parent), as loose items do, so it hides and shows
// with its level. Every path ends with ItemMover::stop false; a fall that finds no
// ground within 100 units resets the garment as the item base does. An area's
// enabled flag plays no part (a locked area's collider is off, so it is not found).
#pragma once

#include <string>
#include <vector>

#include "items/Interactable.h"
#include "platform/anim/Tween.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class CharacterManager;

class ClothAttacherObjects : public Interactable {
    ENGINE_COMPONENT(ClothAttacherObjects)
public:
    // ---- authored ----
    std::vector<engine::Ref<engine::Collider2D>> myFoldedArea;  // areas where it lies folded
    std::vector<engine::SpritePtr> arrayOfFoldedTextures;       // folded picture per outfit
    std::vector<engine::SpritePtr> arrayofUnFoldedTexture;      // unfolded picture per outfit
    int currentIndexHolding = 0;                                 // the outfit it holds
    std::string targetObjectTag = "Character";                   // who it dresses

private:
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // its own picture, taken on the first frame

public:
    template <class T>
    static void Describe(engine::TypeBuilder<T>& b) {
        Interactable::Describe(b);
        b.FIELD(myFoldedArea)
            .FIELD(arrayOfFoldedTextures)
            .FIELD(arrayofUnFoldedTexture)
            .FIELD(currentIndexHolding)
            .FIELD(targetObjectTag);
        b.Method("GoToGround", &T::GoToGround);
    }

    void InteractedWith() override;
    void DetectNearestGround(bool onGround) override;
    // Falls to the nearest "Ground" object of the whole scene (nothing in the game calls it).
    void GoToGround();
    // The picture while held (the drag controller's pick): the unfolded outfit, its box refitted.
    void Unfold();
    // The picture where it lies: the folded outfit, its box refitted.
    void Fold();
    // Whether this garment may swap with the character (see above).
    bool Qualifies(const CharacterManager& character) const;

    bool RefitsBoxColliderOnReset() const override { return true; }
    void Start() override;

private:
    void ShowPicture(const std::vector<engine::SpritePtr>& pictures);
    void Dress(CharacterManager& character);
    void DeactivateFirstChild();
    bool IsFoldedArea(const engine::Collider2D* c) const;
    // Tries the area whose collider is c; true when it took the garment.
    enum class Pass { Overlap, Downward };
    bool TryArea(engine::Collider2D& c, Pass pass);
    void OnPoint(PlacingObjectData& area, int index, const engine::Collider2D& c, Pass pass);
    // Home again (ResetMe), folded.
    void GoHome();
    engine::SpriteRenderer* OwnPicture();
    // The move that ends the drop: on completion ItemMover::stop false, and
    // the depth sort (sortByWorld) or ChildOfPAO (placed).
    void EndsDrop(engine::TweenRef move, bool sortByWorld, bool placed);
    void OnDestroy() override;
    int pendingMoves_ = 0;
};

}  // namespace game

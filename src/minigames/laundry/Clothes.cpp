/*
 * Sorts a garment's first trigger contact by the other object's tag; contacts with other tags
 * leave it falling.
 */
#include "minigames/laundry/Clothes.h"

#include "minigames/laundry/ClothesMiniGame.h"
#include "platform/physics/Collider2D.h"

namespace game {

using namespace engine;

ENGINE_DEFINE_COMPONENT(Clothes)

void Clothes::OnTriggerEnter2D(Collider2D& other) {
    if (caught) return;
    const std::string& tag = other.gameObject().tag;
    if (tag == "ClothDestroy") {
        caught = true;
        GameObject::Destroy(&gameObject());
    } else if (tag == "Cart") {
        // Set before the call, so this garment is already spent while Collected runs.
        caught = true;
        if (ClothesMiniGame* game = CM.get()) game->Collected(clothesNumber);
        GameObject::Destroy(&gameObject());
    }
}

}  // namespace game

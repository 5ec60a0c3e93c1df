/*
 * Only registers the component; its per-frame work sits inline in the header.
 */
#include "items/held/ForSettingClothesInCenter.h"

namespace game {

ENGINE_DEFINE_COMPONENT(ForSettingClothesInCenter)

}  // namespace game

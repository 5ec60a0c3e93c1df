#include "core/ActionHandler.h"

namespace game {

ENGINE_DEFINE_COMPONENT(ActionHandler)

}  // namespace game

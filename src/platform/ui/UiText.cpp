#include "platform/ui/UiText.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Text)

}  // namespace engine

// RatePopupTypes: which popup the rating prompt shows.
#pragma once

#include <cstdint>

namespace game {

enum class RatePopupTypes : int32_t { StarsPopup = 0, YesNoPopup = 1 };

}  // namespace game

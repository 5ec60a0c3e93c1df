// RatePopupTypes: which popup the rating prompt shows.
#pragma once

#include <cstdint>

namespace game {

enum class RatePopupTypes : int32_t { StarsPopup = 0, YesNoPopup = 1 };
constexpr int EnumValueCount(RatePopupTypes) { return 2; }  // a file may give only these (Fields.h)

}  // namespace game

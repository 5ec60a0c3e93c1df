// BannerStatus: the banner state the advert manager was last asked for.
#pragma once

#include <cstdint>

namespace game {

enum class BannerStatus : int32_t { Show = 0, Hide = 1 };
constexpr int EnumValueCount(BannerStatus) { return 2; }  // a file may give only these (Fields.h)

}  // namespace game

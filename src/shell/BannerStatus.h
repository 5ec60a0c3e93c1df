// BannerStatus: the banner state the advert manager was last asked for.
#pragma once

#include <cstdint>

namespace game {

enum class BannerStatus : int32_t { Show = 0, Hide = 1 };

}  // namespace game

// The pictures of the Geometry tool bar, by the command they stand for; null
// for any other.
#pragma once

#include <cstdint>

namespace tl {

struct GuiBitmap;

const GuiBitmap* GeoToolPicture(std::uint16_t command);

}  // namespace tl

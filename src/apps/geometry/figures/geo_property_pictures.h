// The 19 x 13 pictures of the measurement bar's property button, by property
// code (generated from tools/data/geo_property_icons.txt).
#pragma once

#include <cstdint>

namespace tl {

struct GuiBitmap;

// Null for a code without a picture.
const GuiBitmap* GeoPropertyPicture(std::uint16_t command);

}  // namespace tl

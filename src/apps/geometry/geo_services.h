// The Geometry application's registrations: its window (type 206).
#pragma once

namespace tl {

void GeoRegisterServices();

}  // namespace tl

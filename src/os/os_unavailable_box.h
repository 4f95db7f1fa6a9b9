// The box that stands in for features the virtual handheld has no
// counterpart for, and for applications whose windows are not built yet.
#pragma once

#include <cstdint>

namespace tl {

// "Unavailable": the feature is only available on the handheld; OK. Answers
// the box's result (1002, or 1005 when it cannot be shown).
std::uint16_t OsShowUnavailableBox();
// The box's text, for the screens that say the same before it is asked.
const char* OsUnavailableText();

}  // namespace tl

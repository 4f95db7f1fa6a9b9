// Key codes and signal numbers the text-editing controls share: the one-line
// edit field and the multi-line edit box.
#pragma once

#include <cstdint>

namespace tl::GuiEditKeys {

namespace Key {
inline constexpr uint16_t kBackspace = 8;
inline constexpr uint16_t kTab = 9;
inline constexpr uint16_t kEnter = 13;
inline constexpr uint16_t kEscape = 27;
inline constexpr uint16_t kDelete = 600;
inline constexpr uint16_t kHome = 602;
inline constexpr uint16_t kEnd = 603;
inline constexpr uint16_t kPageUp = 604;
inline constexpr uint16_t kPageDown = 605;
inline constexpr uint16_t kUp = 606;
inline constexpr uint16_t kDown = 607;
inline constexpr uint16_t kLeft = 608;
inline constexpr uint16_t kRight = 609;
}  // namespace Key

namespace Signal {
inline constexpr unsigned kSelected = 8;
inline constexpr unsigned kChanged = 9;
inline constexpr unsigned kLeft = 10;  // the caret left the field
inline constexpr unsigned kUp = 11;
inline constexpr unsigned kDown = 12;
inline constexpr unsigned kEnter = 13;
}  // namespace Signal

}  // namespace tl::GuiEditKeys

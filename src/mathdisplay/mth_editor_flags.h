// The messages a math editor sends to its owner and its flag bits.
#pragma once

#include <cstdint>

namespace tl {

// Messages the editor sends to its owner.
namespace MthEditorMsg {
constexpr uint16_t kResized = 3848;
constexpr uint16_t kChanged = 3849;
constexpr uint16_t kCursorMoved = 3850;
constexpr uint16_t kSelectionChanged = 3851;
constexpr uint16_t kPenPassedOn = 3853;
constexpr uint16_t kFocusGained = 3855;
constexpr uint16_t kFocusLost = 3856;
constexpr uint16_t kScrollStopped = 3915;
constexpr uint16_t kScrollLeft = 3916;
constexpr uint16_t kScrollRight = 3917;
// Sent at once after a template went in, with its rectangle on the screen.
constexpr uint16_t kTemplateShown = 59;
}  // namespace MthEditorMsg

namespace MthEditorFlag1 {
constexpr uint8_t kAutoSize = 0x01;
constexpr uint8_t kReadOnly = 0x02;
constexpr uint8_t kPlaceholders = 0x04;
constexpr uint8_t kScrollLeft = 0x08;
constexpr uint8_t kScrollRight = 0x10;
constexpr uint8_t kScrollSelects = 0x20;
constexpr uint8_t kNoContent = 0x40;
constexpr uint8_t kAllSelected = 0x80;
}  // namespace MthEditorFlag1

namespace MthEditorFlag2 {
constexpr uint8_t kWrap = 0x01;
constexpr uint8_t kKeepFonts = 0x02;
constexpr uint8_t kAnswerPrefix = 0x04;
constexpr uint8_t kFontToggleMask = 0x18;
}  // namespace MthEditorFlag2

}  // namespace tl

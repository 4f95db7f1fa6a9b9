// The key codes, message types and helpers the parts of the math editor
// share.
#pragma once

#include <cstdint>

#include "gui/gui_edit_keys.h"
#include "gui/gui_message.h"
#include "mathdisplay/mth_cursor_pos.h"

namespace tl::MthEditorCode {

using namespace GuiEditKeys::Key;

inline constexpr uint16_t kMsgCaretRect = 61;
inline constexpr uint16_t kMsgSelectAll = 16616;
inline constexpr uint16_t kMsgViewState = GuiMsg::kModalStart;
inline constexpr uint16_t kMsgPenReleased = 65;
inline constexpr uint16_t kMsgCutCommand = 16552;
inline constexpr uint16_t kMsgCopyCommand = 16568;
inline constexpr uint16_t kMsgPasteCommand = 16584;
inline constexpr uint16_t kMsgClear = GuiMsg::kKeypadCommand;
inline constexpr int kScrollReach = 40;
inline constexpr uint16_t kTapTimer = 1011;

// Positions compared by where they show: top to bottom, then left to right.
inline bool ShowsBefore(const MthCursorPos& a, const MthCursorPos& b) {
    if (a.Box() == b.Box()) return a.Offset() <= b.Offset();
    const GuiPoint pa = a.GetPoint(), pb = b.GetPoint();
    return pa.x != pb.x ? pa.x < pb.x : pa.y <= pb.y;
}

}  // namespace tl::MthEditorCode

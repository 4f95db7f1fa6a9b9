#include "gui/gui_edit_box_state.h"

#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr uint16_t kSavedFlags =
    GuiEditBoxFlag::kCaretWanted | GuiEditBoxFlag::kSelectionShown | GuiEditBoxFlag::kPenSelecting;

}  // namespace

GuiEditBoxState::GuiEditBoxState(GuiEditBox& box)
    : owner_(&box),
      cursor_(box.cursor_),
      anchor_(box.anchor_),
      selEnd_(box.selEnd_),
      prevCursor_(box.prevCursor_),
      cursorPoint_(box.cursorPoint_),
      prevCursorPoint_(box.prevCursorPoint_),
      firstLine_(int16_t(box.FirstLine())),
      highlighted_(int16_t(box.HighlightedLine())),
      hOffset_(int16_t(box.HorizontalOffset())),
      hShift_(int16_t(box.HorizontalShift())),
      length_(box.Length()),
      flags_(uint16_t(box.flags_ & kSavedFlags)) {}

GuiEditBoxState::GuiEditBoxState(const GuiEditBoxState& other)
    : GuiEditState(),
      owner_(other.owner_.Get()),
      cursor_(other.cursor_),
      anchor_(other.anchor_),
      selEnd_(other.selEnd_),
      prevCursor_(other.prevCursor_),
      cursorPoint_(other.cursorPoint_),
      prevCursorPoint_(other.prevCursorPoint_),
      firstLine_(other.firstLine_),
      highlighted_(other.highlighted_),
      hOffset_(other.hOffset_),
      hShift_(other.hShift_),
      length_(other.length_),
      flags_(other.flags_) {}

std::unique_ptr<GuiEditState> GuiEditBoxState::Clone() const {
    return std::make_unique<GuiEditBoxState>(*this);
}

void GuiEditBoxState::Restore() {
    auto* box = static_cast<GuiEditBox*>(owner_.Get());
    if (!box || box->Length() != length_) return;
    box->cursorPoint_ = cursorPoint_;
    box->prevCursorPoint_ = prevCursorPoint_;
    box->RestoreView(firstLine_, hOffset_, hShift_);
    // A text of the same length may still break its lines elsewhere.
    box->cursor_ = box->Clamped(cursor_);
    box->anchor_ = box->Clamped(anchor_);
    box->selEnd_ = box->Clamped(selEnd_);
    box->prevCursor_ = box->Clamped(prevCursor_);
    box->SetHighlightedLine(highlighted_);
    box->flags_ = uint16_t((box->flags_ & ~kSavedFlags) | (flags_ & ~GuiEditBoxFlag::kCaretWanted));
    box->SetCaretWanted((flags_ & GuiEditBoxFlag::kCaretWanted) != 0);
    box->AttachCaret();
    if (GuiScreen* s = GuiGetScreen(); s && box->IsShown()) s->Invalidate(box->Frame());
    box->Draw();
}

}  // namespace tl

#include "gui/gui_edit_line_state.h"

#include <cstring>

#include "gui/gui_edit_line.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

std::unique_ptr<char[]> CopyOf(const char* text) {
    if (!text) return nullptr;
    const size_t n = std::strlen(text) + 1;
    auto copy = std::make_unique<char[]>(n);
    std::memcpy(copy.get(), text, n);
    return copy;
}

}  // namespace

GuiEditLineState::GuiEditLineState(GuiEditLine& field)
    : owner_(&field),
      cursor_(field.cursor_),
      anchor_(field.anchor_),
      selStart_(field.selStart_),
      selEnd_(field.selEnd_),
      firstShown_(field.firstShown_),
      lastPenX_(field.lastPenX_),
      lastShown_(field.lastShown_),
      endX_(field.endX_),
      firstDragStep_(field.firstDragStep_),
      flags_(uint16_t(field.flags_ & GuiEditFlag::kAll)),
      length_(field.Length()) {
    if (!field.mementoKeepsText_) return;
    keptText_ = true;
    undo_ = CopyOf(field.undo_.get());
    if (field.OwnsCopy()) text_ = CopyOf(field.Text());
}

GuiEditLineState::GuiEditLineState(const GuiEditLineState& other)
    : owner_(other.owner_.Get()),
      cursor_(other.cursor_),
      anchor_(other.anchor_),
      selStart_(other.selStart_),
      selEnd_(other.selEnd_),
      firstShown_(other.firstShown_),
      lastPenX_(other.lastPenX_),
      lastShown_(other.lastShown_),
      endX_(other.endX_),
      firstDragStep_(other.firstDragStep_),
      flags_(other.flags_),
      length_(other.length_),
      keptText_(other.keptText_),
      text_(CopyOf(other.text_.get())),
      undo_(CopyOf(other.undo_.get())) {}

std::unique_ptr<GuiEditState> GuiEditLineState::Clone() const {
    return std::make_unique<GuiEditLineState>(*this);
}

void GuiEditLineState::Restore() {
    auto* field = static_cast<GuiEditLine*>(owner_.Get());
    if (!field) return;
    if (keptText_) {
        if (text_) field->SetText(text_.get());
        field->undo_ = CopyOf(undo_.get());
    }
    if (field->Length() != length_) return;
    field->cursor_ = cursor_;
    field->anchor_ = anchor_;
    field->selStart_ = selStart_;
    field->selEnd_ = selEnd_;
    field->firstShown_ = firstShown_;
    field->lastPenX_ = lastPenX_;
    field->lastShown_ = lastShown_;
    field->endX_ = endX_;
    field->firstDragStep_ = firstDragStep_;
    field->flags_ = uint16_t((field->flags_ & ~GuiEditFlag::kAll) | flags_);
    field->AttachCaret();
    field->UpdateCursorPoint();
    field->Redraw();
}

}  // namespace tl

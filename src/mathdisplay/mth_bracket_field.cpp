#include "mathdisplay/mth_bracket_field.h"

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "gui/gui_message.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_stored.h"

namespace tl {

namespace {

void Invalidate(const GuiRect& r) {
    if (GuiScreen* s = GuiGetScreen()) s->Invalidate(r);
}

}  // namespace

// ---- bracket field ----

MthBracketField::MthBracketField(GuiPoint topLeft, GuiPoint bottomRight, uint16_t id,
                                 uint16_t style, int wrapMode)
    : MthEditBox(topLeft, bottomRight, MthAlign::kLeft, id, style, false, wrapMode,
                 kMthFieldBoxLimit, kMthFieldTextLimit) {
    type_ = kMthBracketFieldType;
    MthEditor* editor = GetEditor();
    editor->SetPlaceholders(false);
    editor->SetFlags2(uint8_t(editor->Flags2() | MthEditorFlag2::kKeepFonts));
}

MthBracketField* MthBracketField::MthBracketFieldAt(GuiPoint topLeft, GuiPoint bottomRight,
                                                    uint16_t id, uint16_t style) {
    return new MthBracketField(topLeft, bottomRight, id, style, 0);
}

MthBracketField* MthBracketField::Create(const MthBracketField& source) {
    const GuiRect& f = source.Frame();
    MthEditor* from = source.GetEditor();
    const int wrap = from != nullptr && (from->Flags2() & MthEditorFlag2::kWrap) ? 1 : 0;
    auto* field = new MthBracketField({f.left, f.top}, {f.right, f.bottom}, source.Id(),
                                      source.GetStyle(), wrap);
    if (from != nullptr) field->CopyStateFrom(*from);
    if (!field->GetEditor()->HasContent()) {
        delete field;
        return nullptr;
    }
    return field;
}

MthBracketField* MthBracketField::CreateInParent(const MthEndField& endField) {
    if (endField.Field() == nullptr) return nullptr;
    MthBracketField* field = Create(*endField.Field());
    if (field != nullptr) field->Resize(endField.Frame());
    return field;
}

void MthBracketField::CopyStateFrom(MthEditor& other) {
    MthEditBox::CopyStateFrom(other);
    MthEditor* editor = GetEditor();
    if (editor == nullptr) return;
    editor->SetId(kCopiedEditorId);
    editor->Layout().Relayout(editor->GetContent());
}

void MthBracketField::Read(DataInStream& in) {
    MthEditor* editor = GetEditor();
    if (editor == nullptr) return;
    RefHandle box = MthReadBoxChecked(in);
    if (!box.IsSet() || in.HasError()) return;
    box = MthReparsePiecewise(box);
    editor->SetExpression(box, true);
    FollowParent();
}

void MthBracketField::Write(DataOutStream& out) const {
    if (MthEditor* editor = GetEditor()) editor->GetStoredContent(out);
}

// ---- end field ----

MthEndFieldEditorFactory& MthEndFieldEditorMaker() {
    return MthFieldGlobals().endFieldEditorMaker;
}

MthEndField::MthEndField(GuiPoint topLeft, GuiPoint bottomRight, uint16_t id, uint16_t style)
    : MthScrollView(MthScrollViewRecord{topLeft, bottomRight, id, style, false, 0,
                                        kMthFieldBoxLimit, kMthFieldTextLimit},
                    false) {
    type_ = kMthEndFieldType;
    const GuiBitmap& picture = MthEndFieldPicture();
    const int16_t top = GuiClamp16(frame_.top - 1);
    button_ =
        new GuiPictureButton(GuiRect(frame_.left, top, GuiClamp16(frame_.left + picture.width - 1),
                                     GuiClamp16(top + picture.height - 1)),
                             nullptr, kButtonId, kButtonStyle);
    button_->SetPicture(&picture);
    button_->RemoveStatus(GuiStatus::kCanFocus);
    button_->AddStatus(GuiStatus::kNonClient);
    AddChild(button_, false);
    const GuiRect at = FieldFrame(frame_);
    field_ =
        MthBracketField::MthBracketFieldAt({at.left, at.top}, {at.right, at.bottom}, id, style);
    AddChild(field_, true);
    const auto& make = MthEndFieldEditorMaker();
    MthEditor* editor =
        make ? make(at, id)
             : new MthEditor(at, true, id, false, 0, kMthFieldBoxLimit, kMthFieldTextLimit);
    field_->SetEditor(editor);
}

GuiRect MthEndField::FieldFrame(const GuiRect& frame) const {
    const int left = frame.left + (button_ != nullptr ? button_->Frame().Width() : 0);
    return GuiRect(GuiClamp16(left), frame.top, frame.right, frame.bottom);
}

MthEditor* MthEndField::GetEditor() const {
    return field_ != nullptr ? field_->GetEditor() : nullptr;
}

void MthEndField::SetEditor(MthEditor* editor) {
    if (field_ != nullptr) field_->SetEditor(editor);
}

void MthEndField::SetField(MthBracketField* field) {
    if (field == nullptr || field == field_) return;
    if (field_ != nullptr) {
        Remove(field_, false);
        delete field_;
    }
    field_ = field;
    AddChild(field_, true);
    field_->Resize(FieldFrame(frame_));
}

void MthEndField::Resize(const GuiRect& frame) {
    MthScrollView::Resize(frame);
    if (field_ != nullptr) field_->Resize(FieldFrame(frame_));
}

uint16_t MthEndField::HandleMessage(GuiMessage& message) {
    if (message.type == MthEditorMsg::kResized && field_ != nullptr &&
        (message.source == field_->GetEditor() || message.source == field_)) {
        // The row takes the field's height, keeping its own insets.
        const GuiRect old = frame_;
        const int insets = (client_.top - frame_.top) + (frame_.bottom - client_.bottom);
        const int height = field_->Frame().bottom - field_->Frame().top;
        const GuiRect next(old.left, old.top, old.right, GuiClamp16(old.top + insets + height));
        if (next != old) {
            Invalidate(old);
            GuiScrollContainer::Resize(next);
            if (IsShown()) Draw();
        }
        if (parent_ != nullptr) {
            GuiMessage up = message;
            up.target = parent_;
            up.source = this;
            up.link = nullptr;
            parent_->Message(up);
        }
        return 0;
    }
    // A key the field passes on is the end field's to pass on: the field
    // stands for the whole row.
    if (message.type == GuiMsg::kKey && field_ != nullptr && parent_ != nullptr &&
        message.source == field_->GetEditor())
        return parent_->Message(message);
    return MthScrollView::HandleMessage(message);
}

}  // namespace tl

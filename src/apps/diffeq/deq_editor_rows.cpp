#include "apps/diffeq/deq_editor_rows.h"

#include <algorithm>

#include "algebra/text/cas_app_text_services.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "base/mb_string.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_widget_paint.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "numbers/bcd_real.h"
#include "os/os_app_view.h"

namespace tl {

namespace {

constexpr std::uint16_t kControlStyle = 40960;
constexpr int kEditorHeight = 15;
constexpr int kLabelGap = 2;
constexpr int kCheckWidth = 12;
constexpr int kCheckSize = 10;
constexpr int kTitleTextFont = 6;
constexpr std::uint8_t kInk = 1;
constexpr std::uint16_t kShown = 134;

std::int16_t S16(int v) {
    return std::int16_t(std::clamp(v, int(INT16_MIN), int(INT16_MAX)));
}

void Send(GuiObject* target, GuiObject* source, std::uint16_t type, std::uint32_t data) {
    GuiSendTo(target, source, type, std::uint16_t(data));
}

void Drain() {
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) GuiRunModalLoop(queue);
}

// Through Resize, which keeps what is shown clipped right.
void MoveTo(GuiObject* object, int left, int top) {
    GuiRect f = object->Frame();
    if (f.left == left && f.top == top) return;
    f.Shift(left - f.left, top - f.top);
    object->Resize(f);
}

bool Focused(const GuiObject* object) {
    return object && object->HasStatus(GuiStatus::kInFocusChain);
}

}  // namespace

void DeqFocusField(DeqEditorField* field) {
    if (!field) return;
    Drain();
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) {
        MthEditor* editor = field->Box()->GetEditor();
        pm->MoveFocusTo(editor ? static_cast<GuiObject*>(editor) : field->Box());
    }
    // The nearest page shows the field.
    for (GuiObject* o = field->Parent(); o; o = o->Parent()) {
        if (auto* page = dynamic_cast<DeqEditorPage*>(o)) {
            GuiMessage show;
            show.type = DeqEditorMsg::kScrollIntoView;
            show.target = page;
            show.source = field;
            show.SetPayloadRect(field->Frame());
            page->Message(show);
            break;
        }
    }
}

// ---- field ----

DeqEditorField::DeqEditorField(int x, int y, int width, const char* prefix, const char* suffix,
                               int index, std::uint8_t flags)
    : GuiContainer(GuiRect(S16(x), S16(y), S16(x + width - 1), S16(y + kEditorHeight - 1)), 0),
      prefix_(prefix ? prefix : ""),
      suffix_(suffix ? suffix : ""),
      flags_(std::uint8_t(flags & (kNoIndex | kNumeric))),
      index_(std::uint16_t(index)) {
    // The editor starts where the longer label ends, so that relabelling
    // never moves it.
    const GuiFont* font = GuiGetFont(kLabelFont);
    prompt_ = GuiPrompt::GuiPromptAt(x, y, (Label() + "=").c_str(), DeqEditorId::kPrompt,
                                     kControlStyle, font);
    GuiObject::AddToEnd(prompt_, false);
    const int left = prompt_->Frame().right + 1 + kLabelGap;
    box_ = new MthEditBox(GuiPoint{S16(left), S16(y)},
                          GuiPoint{S16(x + width - 1), S16(y + kEditorHeight - 1)}, 0,
                          DeqEditorId::kEditor, 0, false, 0, kTextLimit, kTextLimit);
    GuiObject::AddToEnd(box_, false);
    GuiRect f = prompt_->Frame();
    f.UnionWith(box_->Frame());
    frame_ = f;
    client_ = f;
    // Centred on the editor's height.
    GuiRect p = prompt_->Frame();
    p.Shift(0, (box_->Frame().Height() - p.Height()) / 2);
    prompt_->Resize(p);
    Relabel();
}

std::string DeqEditorField::Label() const {
    std::string label = prefix_;
    if (!(flags_ & kNoIndex)) label += std::to_string(index_);
    label += suffix_;
    if (box_) label += IsEmpty() ? ":" : "=";
    return label;
}

void DeqEditorField::Relabel() {
    prompt_->SetText(Label().c_str());
    if (IsShown()) prompt_->Draw();
}

void DeqEditorField::SetIndex(int index) {
    index_ = std::uint16_t(index);
    Relabel();
}

void DeqEditorField::SetText(const char* text) {
    if (text && *text) {
        box_->SetLinearText(MbString(text), false, false);
    } else if (MthEditor* editor = box_->GetEditor()) {
        editor->SelectAll();
        editor->Clear();
    }
    Relabel();
}

std::string DeqEditorField::Text() const {
    MthEditor* editor = box_->GetEditor();
    return editor ? std::string(editor->GetText(false).Text()) : std::string();
}

bool DeqEditorField::IsEmpty() const {
    return Text().empty();
}

void DeqEditorField::SendToParent(std::uint16_t type, std::uint32_t data) {
    flags_ = std::uint8_t(flags_ & ~kEdited);
    Send(Parent(), this, type, data);
}

bool DeqEditorField::Commit(bool messages) {
    if (!(flags_ & kEdited)) {
        if (!IsEmpty()) {
            Drain();
            SendToParent(DeqEditorMsg::kConfirmed, 1);
        }
        return false;
    }
    const std::string text = Text();
    if (text.empty()) {
        SendToParent(DeqEditorMsg::kEmptied, 0);
        return false;
    }
    if (flags_ & kNumeric) {
        BcdReal value{};
        const int code = GrfTextToReal(text.c_str(), value, true);
        if (code != 0) {
            // The entry stays as typed and is not handed on.
            if (messages) CasShowError(code);
            Drain();
            return false;
        }
        box_->SetLinearText(MbString(GrfNormalText(value).c_str()), false, false);
    }
    Relabel();
    Drain();
    SendToParent(DeqEditorMsg::kCommitted, 1);
    Drain();
    return true;
}

std::uint16_t DeqEditorField::Message(GuiMessage& m) {
    switch (m.type) {
        case MthEditorMsg::kChanged: {
            flags_ = std::uint8_t(flags_ | kEdited);
            Relabel();
            if (IsEmpty()) Send(Parent(), this, DeqEditorMsg::kCheckCleared, 0);
            return 0;
        }
        case DeqEditorMsg::kExe:
            flags_ = std::uint8_t(flags_ | kEdited);
            if (Commit(true)) {
                Send(Parent(), this, DeqEditorMsg::kCheckSet, 0);
                GuiMessage key;
                key.type = DeqEditorMsg::kFocusKey;
                key.data = DeqEditorMsg::kNextKey;
                key.target = Parent();
                key.source = this;
                if (Parent()) Parent()->Message(key);
            }
            return 0;
        case DeqEditorMsg::kCommitFocused:
            Commit(true);
            return 0;
        case GuiMsg::kMayLoseFocus:
            // Leaving the field hands its entry on without error boxes.
            Commit(false);
            return GuiContainer::Message(m);
        case GuiMsg::kParentResized: {
            const std::uint16_t answer = GuiContainer::Message(m);
            Relabel();
            return answer;
        }
        case DeqEditorMsg::kValidate: {
            if (!(flags_ & kNumeric) || IsEmpty()) return 0;
            BcdReal value{};
            return GrfTextToReal(Text().c_str(), value, true) == 0 ? 0 : kShown;
        }
        default:
            return GuiContainer::Message(m);
    }
}

// ---- row ----

DeqEditorRow::DeqEditorRow(const GuiRect& parentRect, const char* title, int index)
    : GuiContainer(GuiRect(parentRect.left, parentRect.top, parentRect.right, parentRect.top), 0),
      index_(std::uint16_t(index)) {
    type_ = kTypeByte;
    SetCheckBox(true);
    SetTitle(title);
}

void DeqEditorRow::SetTitle(const char* title) {
    title_ = title ? title : "";
    Layout();
}

void DeqEditorRow::SetCheckBox(bool present) {
    if (present == (check_ != nullptr)) return;
    if (present) {
        check_ = new GuiCheckBox(GuiRect(frame_.left, frame_.top, S16(frame_.left + kCheckSize - 1),
                                         S16(frame_.top + kCheckSize - 1)),
                                 "", DeqEditorId::kCheck, kControlStyle);
        GuiObject::AddToEnd(check_, false);
    } else {
        Remove(check_, false);
        delete check_;
        check_ = nullptr;
    }
    Layout();
}

std::string DeqEditorRow::TitleText() const {
    return showIndex_ ? title_ + " " + std::to_string(index_) : title_;
}

void DeqEditorRow::DrawSelf(GuiScreen& s) {
    // The row's own paper: what moved out of it must not stay behind.
    GuiPaintRect(s, this, frame_, 0, 0, 0);
    if (title_.empty()) return;
    const GuiFont* lineFont = GuiGetFont(kTitleFont);
    const GuiFont* textFont = GuiGetFont(kTitleTextFont);
    const int height = (lineFont ? lineFont->height : 8) + 2;
    const GuiRect bar(frame_.left, frame_.top, frame_.right, S16(frame_.top + height - 1));
    GuiPaintRect(s, this, bar, kInk, 0, 1);
    const std::string text = TitleText();
    const int width = s.TextWidth(text.c_str(), textFont);
    const int textHeight = textFont ? textFont->height : 8;
    s.DrawText(this, bar.left + (bar.Width() - width) / 2, bar.top + (height - textHeight) / 2,
               text.c_str(), GuiPen{kInk, 0, 0}, textFont);
}

bool DeqEditorRow::IsChecked() const {
    return check_ && check_->IsChecked();
}

bool DeqEditorRow::SetChecked(bool on) {
    if (!check_) return false;
    if (on && !fields_.empty() && fields_.front()->IsEmpty()) {
        if (check_->IsChecked()) check_->SetChecked(false);
        return false;
    }
    if (check_->IsChecked() != on) check_->SetChecked(on);
    return true;
}

DeqEditorField* DeqEditorRow::AddField(int fieldIndex, const char* prefix, const char* suffix,
                                       const char* text, bool noIndex, bool numeric) {
    if (fieldIndex < 0) return nullptr;
    const int left = frame_.left + (check_ ? kCheckWidth : 0);
    int top = frame_.top;
    DeqEditorField* old = Field(fieldIndex);
    if (old) {
        top = old->Frame().top;
    } else if (!fields_.empty()) {
        top = fields_.back()->Frame().bottom + 1;
    }
    const std::uint8_t flags = std::uint8_t((noIndex ? DeqEditorField::kNoIndex : 0) |
                                            (numeric ? DeqEditorField::kNumeric : 0));
    auto* field =
        new DeqEditorField(left, top, frame_.right - left + 1, prefix, suffix, index_, flags);
    field->SetText(text);
    GuiObject::AddToEnd(field, false);
    if (old) {
        Remove(old, false);
        delete old;
        fields_[std::size_t(fieldIndex)] = field;
    } else {
        fields_.resize(std::max(fields_.size(), std::size_t(fieldIndex) + 1), nullptr);
        fields_[std::size_t(fieldIndex)] = field;
    }
    Layout();
    return field;
}

void DeqEditorRow::SetIndex(int index) {
    index_ = std::uint16_t(index == 0 ? 1 : index);
    for (DeqEditorField* f : fields_)
        if (f) f->SetIndex(index_);
}

std::uint16_t DeqEditorRow::ValidateFields() {
    for (DeqEditorField* f : fields_) {
        if (!f) continue;
        GuiMessage m;
        m.type = DeqEditorMsg::kValidate;
        m.target = f;
        if (f->Message(m) != 0) return kShown;
    }
    return 0;
}

void DeqEditorRow::Layout() {
    const int oldHeight = frame_.Height();
    const GuiFont* titleFont = GuiGetFont(kTitleFont);
    const int titleHeight = title_.empty() ? 0 : (titleFont ? titleFont->height : 8) + 2;
    const int bodyTop = frame_.top + titleHeight;
    int bottom = bodyTop - 1;
    for (DeqEditorField* f : fields_)
        if (f) bottom += f->Frame().Height();
    const int checkHeight = check_ ? check_->Frame().Height() : 0;
    GuiRect extent(frame_.left, frame_.top, frame_.right,
                   S16(std::max(bottom, bodyTop + checkHeight - 1)));
    // The row first, so that what moves inside it is clipped to its new extent.
    if (!(extent == frame_)) Resize(extent);
    int top = bodyTop;
    for (DeqEditorField* f : fields_) {
        if (!f) continue;
        MoveTo(f, f->Frame().left, top);
        top = f->Frame().bottom + 1;
    }
    if (check_) {
        const int body = std::max(bottom - bodyTop + 1, checkHeight);
        MoveTo(check_, frame_.left, bodyTop + (body - checkHeight) / 2);
    }
    if (frame_.Height() != oldHeight)
        Send(Parent(), this, DeqEditorMsg::kRowResized, std::uint32_t(oldHeight));
}

DeqEditorField* DeqEditorRow::FocusedField() const {
    for (DeqEditorField* f : fields_)
        if (f && (Focused(f) || Focused(f->Box()))) return f;
    return nullptr;
}

bool DeqEditorRow::FocusNextField(DeqEditorField* current, bool down) {
    // Down: the nearest by bottom edge below; up: the nearest by top edge above.
    DeqEditorField* best = nullptr;
    for (DeqEditorField* f : fields_) {
        if (!f || f == current) continue;
        if (down) {
            if (current && f->Frame().bottom <= current->Frame().bottom) continue;
            if (!best || f->Frame().bottom < best->Frame().bottom) best = f;
        } else {
            if (current && f->Frame().top >= current->Frame().top) continue;
            if (!best || f->Frame().top > best->Frame().top) best = f;
        }
    }
    if (!best) return false;
    DeqFocusField(best);
    return true;
}

std::uint16_t DeqEditorRow::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kGainFocus:
            // The window shows this row's type and style on its tool bar.
            if (!HasStatus(GuiStatus::kInFocusChain) && Parent()) {
                if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
                    GuiMessage focused;
                    focused.type = DeqEditorMsg::kRowFocused;
                    focused.target = Parent();
                    focused.source = this;
                    queue->PushReplace(focused);
                }
            }
            return GuiContainer::Message(m);
        case GuiMsg::kParentResized:
            if (Parent()) {
                const GuiRect& p = Parent()->Client();
                Resize(GuiRect(frame_.left, frame_.top, p.right, frame_.bottom));
                Layout();
            }
            return 0;
        case MthEditorMsg::kChanged:
            if (!fields_.empty() && m.source == fields_.front()) {
                for (DeqEditorField* f : fields_)
                    if (f) f->Relabel();
                if (fields_.front()->IsEmpty()) SetChecked(false);
            }
            return 0;
        case DeqEditorMsg::kCheckClicked:
        case DeqEditorMsg::kCheckSet: {
            if (!SetChecked(true)) return 0;
            if (DeqEditorField* focused = FocusedField()) {
                if (m.source != focused) Send(focused, this, DeqEditorMsg::kCommitFocused, 0);
            }
            Send(Parent(), this, DeqEditorMsg::kRowChecked, index_);
            return 0;
        }
        case DeqEditorMsg::kUncheckClicked:
        case DeqEditorMsg::kCheckCleared:
            SetChecked(false);
            Send(Parent(), this, DeqEditorMsg::kRowUnchecked, index_);
            return 0;
        case DeqEditorMsg::kValidate:
            return ValidateFields();
        case DeqEditorMsg::kRowResized:
            if (m.source != this) Layout();
            return 0;
        case DeqEditorMsg::kFocusKey:
            if (DeqEditorIsMoveKey(m.data)) {
                // From a field of this row, or from wherever the focus is.
                DeqEditorField* from = nullptr;
                for (DeqEditorField* f : fields_)
                    if (f && f == m.source) from = f;
                if (FocusNextField(from ? from : FocusedField(), m.data != DeqEditorMsg::kUpKey))
                    return 0;
            }
            if (Parent()) {
                GuiMessage up = m;
                up.target = Parent();
                up.source = this;
                return Parent()->Message(up);
            }
            return 0;
        default:
            return GuiContainer::Message(m);
    }
}

// ---- page ----

DeqEditorPage::DeqEditorPage(const GuiRect& rect) : GuiWindow(rect, 0) {
    SetScrollMode(GuiScrollMode::kAutoVertical);
}

void DeqEditorPage::DeleteRow(DeqEditorRow* row) {
    const auto at = std::find(rows_.begin(), rows_.end(), row);
    if (at == rows_.end()) return;
    rows_.erase(at);
    Remove(row, false);
    delete row;
}

void DeqEditorPage::AddRow(DeqEditorRow* row) {
    const int top = rows_.empty() ? client_.top : rows_.back()->Frame().bottom + 1;
    MoveTo(row, row->Frame().left, top);
    GuiObject::AddToEnd(row, false);
    rows_.push_back(row);
}

bool DeqEditorPage::FocusRowAfter(const DeqEditorRow* row) {
    const auto at = std::find(rows_.begin(), rows_.end(), row);
    if (at == rows_.end()) return false;
    for (auto next = at + 1; next != rows_.end(); ++next) {
        for (int i = 0; i < (*next)->FieldCount(); ++i) {
            if (DeqEditorField* f = (*next)->Field(i)) {
                DeqFocusField(f);
                return true;
            }
        }
    }
    return false;
}

bool DeqEditorPage::FocusRowBefore(const DeqEditorRow* row) {
    const auto at = std::find(rows_.begin(), rows_.end(), row);
    if (at == rows_.end()) return false;
    for (auto prev = at; prev != rows_.begin();) {
        --prev;
        for (int i = (*prev)->FieldCount() - 1; i >= 0; --i) {
            if (DeqEditorField* f = (*prev)->Field(i)) {
                DeqFocusField(f);
                return true;
            }
        }
    }
    return false;
}

std::uint16_t DeqEditorPage::ValidateRows() {
    for (DeqEditorRow* row : rows_)
        if (const std::uint16_t code = row->ValidateFields()) return code;
    return 0;
}

void DeqEditorPage::RowResized(const DeqEditorRow* row) {
    const auto at = std::find(rows_.begin(), rows_.end(), row);
    if (at == rows_.end()) return;
    int top = (*at)->Frame().bottom + 1;
    for (auto next = at + 1; next != rows_.end(); ++next) {
        MoveTo(*next, (*next)->Frame().left, top);
        top = (*next)->Frame().bottom + 1;
    }
    // The rows below moved: the whole page again.
    GuiRepaint(this);
}

std::uint16_t DeqEditorPage::Message(GuiMessage& m) {
    switch (m.type) {
        case DeqEditorMsg::kFocusKey:
            if (DeqEditorIsMoveKey(m.data) && m.source) {
                const auto* row = static_cast<const DeqEditorRow*>(m.source);
                if (m.data == DeqEditorMsg::kUpKey) {
                    FocusRowBefore(row);
                } else {
                    FocusRowAfter(row);
                }
            }
            return 0;
        case DeqEditorMsg::kValidate:
            return ValidateRows();
        case DeqEditorMsg::kRowResized:
            RowResized(static_cast<const DeqEditorRow*>(m.source));
            return 0;
        case DeqEditorMsg::kScrollIntoView:
            if (m.source && Contains(m.source) && m.source->IsShown()) ScrollIntoView(m.PayloadRect());
            return 0;
        default:
            return OsWindowCommand(*this, m);
    }
}

}  // namespace tl

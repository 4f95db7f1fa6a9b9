#include "apps/notefolio/nfo_strip_row.h"

#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_screen.h"
#include "gui/gui_widget_paint.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_text_box.h"

namespace tl {

namespace {

constexpr std::uint16_t kGeometryKind = 206;

std::uint16_t KindForWindowType(std::uint16_t type) {
    switch (type) {
        case 203: case 204: case 206: case 207: case 208: case 209: case 210: case 211:
        case 212: case 217: case 221: case 222: case 229: case 230: case 231: case 232:
        case 235: case 236: case 237: case 239:
            return type;
        case 228: return 229;
        case 214: case 225: return 237;
        default: return kNfoGenericKind;
    }
}

}  // namespace

NfoStripRow::NfoStripRow(std::uint16_t kind, std::uint16_t madeFor)
    : kind_(kind), madeFor_(madeFor) {
    type_ = kNfoStripRowType;
}

GuiRect NfoStripRow::OpenButtonRect() const {
    return GuiRect(GuiClamp16(frame_.left + 2), GuiClamp16(frame_.top + 2),
                   GuiClamp16(frame_.left + 12), GuiClamp16(frame_.bottom - 2));
}

void NfoStripRow::DrawSelf(GuiScreen& screen) {
    GuiPaintRect(screen, this, frame_, 1, 0, 1);
    const GuiRect button = OpenButtonRect();
    GuiPaintRect(screen, this, button, 1, 0, 1);
    // The button's mark: a small triangle pointing right.
    const int midY = (button.top + button.bottom) / 2;
    for (int i = 0; i < 3; ++i)
        GuiPaintLine(screen, this, button.left + 3 + i, midY - 2 + i, button.left + 3 + i, midY + 2 - i, 1);
    const char* name = NfoStripKindName(kind_);
    screen.DrawText(this, frame_.left + 16, frame_.top + 3, name != nullptr ? name : "?",
                    GuiPen{1, 0, 0}, GuiBuiltinFont(29));
}

uint16_t NfoStripRow::Message(GuiMessage& message) {
    if (message.type == GuiMsg::kPenDown) {
        if (OpenButtonRect().Contains(message.Word0()) && parent_ != nullptr) {
            GuiMessage open;
            open.type = kNfoOpenStripMessage;
            open.target = parent_;
            open.source = this;
            parent_->Message(open);
        }
        return 0;
    }
    return GuiObject::Message(message);
}

bool NfoStripRow::KeepsSetup() const {
    return kind_ != kGeometryKind && kind_ != kNfoGenericKind;
}

StoredObject* NfoStripRow::MakeStripData() const {
    if (kind_ == kNfoGenericKind) return nullptr;
    if (StoredObject* made = NfoCreateStripData(kind_)) return made;
    return KeepsSetup() ? NfoMakeStripData(kNfoSetupOnlyClass) : nullptr;
}

StoredObject* NfoStripRow::StripData() {
    if (data_ == nullptr) {
        StoredObject* made = MakeStripData();
        if (made != nullptr && !SetStripData(made)) delete made;
    }
    return data_;
}

bool NfoStripRow::SetStripData(StoredObject* data) {
    auto* counted = dynamic_cast<CountedObject*>(data);
    if (data != nullptr && counted == nullptr) return false;
    dataRef_.AttachObject(counted);
    data_ = data;
    return true;
}

void NfoStripRow::ResetStripData() {
    dataRef_.Release();
    data_ = nullptr;
    StripData();
}

RefHandle NfoStripRow::TitleBox() const {
    if (title_.IsSet()) return title_;
    return RefHandle(MthTextBox::FromString(MbString("")));
}

NfoStripData* NfoStripRow::CreateNote() {
    note_.AttachObject(NfoMakeStripData(kNfoNoteClass));
    return Note();
}

NfoStripRow* NfoCreateStripRow(std::uint16_t windowType) {
    return new NfoStripRow(KindForWindowType(windowType), windowType);
}

}  // namespace tl

#include "os/dialogs/keyboard/os_kbd_key_row.h"

#include <algorithm>

#include "gui/gui_font_table.h"
#include "os/dialogs/keyboard/os_kbd_keys.h"
#include "os/dialogs/keyboard/os_kbd_page.h"

namespace tl {

namespace {

constexpr const char* kSelectedLabel = "\xEE\x9E";
constexpr int kTextRoom = 6;

}  // namespace

OsKbdKeyRow::OsKbdKeyRow(OsKbdRowListener* listener, const GuiRect& rect, const OsKbdRowKey* keys,
                         int count)
    : GuiObject(rect, 0, 0), listener_(listener) {
    OsKbdMakeKeyboardChild(this);
    // The row's keys are drawn in the default text font.
    GuiFontOverride font(GuiPictureButton::kFont, GuiFontId::kRegular);
    int x = rect.left;
    for (int i = 0; i < count; ++i) {
        const char* text = keys[i].text ? keys[i].text : "";
        const int width = GuiTextWidth(text, GuiPictureButton::kFont) + kTextRoom;
        const GuiRect frame(int16_t(x), rect.top, int16_t(x + width - 1), rect.bottom);
        OsKbdButton* key = nullptr;
        if (keys[i].id == kExe)
            key = new OsKbdKey(frame, text, "\r", OsKbdPage::kKeyId);
        else if (keys[i].id == kSpace)
            key = new OsKbdKey(frame, text, " ", OsKbdPage::kKeyId);
        else {
            key = new OsKbdButton(frame, text, keys[i].id);
            key->SetSendToKeyOwner(false);
        }
        OsKbdMakeKeyboardChild(key);
        keys_.push_back(key);
        AddToEnd(key, false);
        x += width - 1;
    }
    Pack();
}

int OsKbdKeyRow::IndexOf(std::uint16_t id) const {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const bool typed = dynamic_cast<OsKbdKey*>(keys_[i]) != nullptr;
        // EXE and SPACE carry the page's key id; they are known by their text.
        if (!typed && keys_[i]->Id() == id) return int(i);
        if (typed && ((id == kExe && static_cast<OsKbdKey*>(keys_[i])->Typed() == "\r") ||
                      (id == kSpace && static_cast<OsKbdKey*>(keys_[i])->Typed() == " ")))
            return int(i);
    }
    return -1;
}

OsKbdButton* OsKbdKeyRow::Key(std::uint16_t id) const {
    const int i = IndexOf(id);
    return i < 0 ? nullptr : keys_[std::size_t(i)];
}

int OsKbdKeyRow::Width(int index) const {
    return keys_[std::size_t(index)]->Frame().Width();
}

void OsKbdKeyRow::SetWidth(int index, int width) {
    OsKbdButton* key = keys_[std::size_t(index)];
    GuiRect f = key->Frame();
    f.right = int16_t(f.left + std::max(1, width) - 1);
    key->Resize(f);
}

void OsKbdKeyRow::Pack() {
    int x = frame_.left;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        GuiRect f = keys_[i]->Frame();
        const int width = f.Width();
        f.left = int16_t(x);
        f.right = int16_t(x + width - 1);
        keys_[i]->Resize(f);
        x = f.right;
    }
}

void OsKbdKeyRow::SameWidth(const std::uint16_t* ids, int count) {
    int widest = 0;
    for (int i = 0; i < count; ++i)
        if (const int k = IndexOf(ids[i]); k >= 0) widest = std::max(widest, Width(k));
    for (int i = 0; i < count; ++i)
        if (const int k = IndexOf(ids[i]); k >= 0) SetWidth(k, widest);
    Pack();
}

void OsKbdKeyRow::FillWith(std::uint16_t id) {
    const int k = IndexOf(id);
    if (k < 0) return;
    // Packed keys share their border column.
    int used = 0;
    for (int i = 0; i < Count(); ++i) used += Width(i) - 1;
    const int rest = frame_.Width() - 1 - used;
    if (rest > 0) SetWidth(k, Width(k) + rest);
    Pack();
}

void OsKbdKeyRow::Spread(std::uint16_t id) {
    const int k = IndexOf(id);
    if (k < 0) return;
    int toShare = frame_.Width() + Count() - 1 - Width(k);
    if (toShare <= 0) return;
    std::vector<int> sharing;
    for (int i = 0; i < Count(); ++i)
        if (i != k) sharing.push_back(i);
    for (;;) {
        if (sharing.size() <= 1) break;
        const int share = toShare / int(sharing.size());
        std::vector<int> kept;
        for (int i : sharing) {
            if (Width(i) > share)
                toShare -= Width(i);
            else
                kept.push_back(i);
        }
        const bool removed = kept.size() != sharing.size();
        sharing = kept;
        if (!removed) break;
    }
    if (toShare > 0 && !sharing.empty()) {
        const int share = toShare / int(sharing.size());
        const int remainder = toShare - share * int(sharing.size());
        for (std::size_t j = 0; j < sharing.size(); ++j)
            SetWidth(sharing[j], share + (j == 0 ? remainder : 0));
    }
    Pack();
}

std::uint16_t OsKbdKeyRow::Selected() const {
    return selected_ < 0 ? 0 : keys_[std::size_t(selected_)]->Id();
}

void OsKbdKeyRow::Press(std::uint16_t id) {
    const int k = IndexOf(id);
    if (k < 0) return;
    OsKbdButton* key = keys_[std::size_t(k)];
    if (k == selected_) {
        key->SetText(savedLabel_.c_str());
        selected_ = -1;
        key->Draw();
        if (listener_) listener_->SelectionChanged(id, 0);
        return;
    }
    std::uint16_t old = 0;
    if (selected_ >= 0) {
        OsKbdButton* was = keys_[std::size_t(selected_)];
        old = was->Id();
        was->SetText(savedLabel_.c_str());
        was->Draw();
    }
    savedLabel_ = key->Caption() ? key->Caption() : "";
    key->SetText(kSelectedLabel);
    selected_ = k;
    key->Draw();
    if (listener_) listener_->SelectionChanged(old, id);
}

uint16_t OsKbdKeyRow::Message(GuiMessage& m) {
    // Signal types of these ids lie above the signed range of the toolkit's
    // decoding, so they are matched one by one.
    for (std::uint16_t id = kFirstSelectable; id <= kLastSelectable; ++id) {
        if (m.type == GuiSignalType(id, 8)) {
            Press(id);
            return 0;
        }
    }
    return GuiObject::Message(m);
}

}  // namespace tl

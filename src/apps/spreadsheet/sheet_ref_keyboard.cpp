#include "apps/spreadsheet/sheet_ref_keyboard.h"

#include "base/gui_bitmap.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_message.h"
#include "gui/gui_picture_button.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/dialogs/keyboard/os_kbd_key_row.h"
#include "os/dialogs/keyboard/os_kbd_keys.h"
#include "os/dialogs/keyboard/os_kbd_output.h"

namespace tl {

namespace {

// The pages' texts; the third has a thirteenth character no key shows.
constexpr const char* kPageTexts[SheetRefKeyboard::kPages] = {
    ":$\"ABCDEFGHI",
    ":$\"JKLMNOPQR",
    ":$\"STUVWXYZ= ",
};

// Arrows, 5 x 7, the leftmost pixel in bit 7; the grey ones dotted.
constexpr std::uint8_t kLeftRows[] = {0x08, 0x18, 0x38, 0x78, 0x38, 0x18, 0x08};
constexpr std::uint8_t kLeftGreyRows[] = {0x08, 0x00, 0x28, 0x00, 0x28, 0x00, 0x08};
constexpr std::uint8_t kRightRows[] = {0x40, 0x60, 0x70, 0x78, 0x70, 0x60, 0x40};
constexpr std::uint8_t kRightGreyRows[] = {0x40, 0x00, 0x50, 0x00, 0x50, 0x00, 0x40};

constexpr GuiBitmap kLeft = GuiPictureOver(kLeftRows, 7, 7);
constexpr GuiBitmap kLeftGrey = GuiPictureOver(kLeftGreyRows, 7, 7);
constexpr GuiBitmap kRight = GuiPictureOver(kRightRows, 7, 7);
constexpr GuiBitmap kRightGrey = GuiPictureOver(kRightGreyRows, 7, 7);

}  // namespace

// ---- the keyboard ---------------------------------------------------------------

SheetRefKeyboard::SheetRefKeyboard(const GuiRect& frame) : GuiWindow(frame, 0) {
    type_ = kType;
    RemoveStatus(GuiStatus::kCanFocus);
    left_ = new GuiPictureButton(frame, "", kArrowId, kArrowStyle);
    right_ = new GuiPictureButton(frame, "", kArrowId, kArrowStyle);
    for (GuiPictureButton* arrow : {left_, right_}) {
        arrow->RemoveStatus(GuiStatus::kCanFocus);
        GuiWindow::Add(arrow, false);
    }
    Layout();
    BuildRow();
    ShowPage();
}

std::string SheetRefKeyboard::KeyText(int page, int index) {
    if (page < 0 || page >= kPages || index < 0 || index >= kKeys) return {};
    return std::string(1, kPageTexts[page][index]);
}

void SheetRefKeyboard::Layout() {
    const GuiRect& c = client_;
    const int x = c.left + (c.Width() - kWidth) / 2;
    left_->Resize(GuiRect(std::int16_t(x), c.top, std::int16_t(x + kArrowWidth - 1), std::int16_t(c.top + 11)));
    right_->Resize(GuiRect(std::int16_t(x + kWidth - kArrowWidth), c.top, std::int16_t(x + kWidth - 1),
                           std::int16_t(c.top + 11)));
}

void SheetRefKeyboard::BuildRow() {
    if (row_ != nullptr) {
        GuiWindow::Remove(row_, false);
        delete row_;
        row_ = nullptr;
    }
    // Each page is its own table of keys.
    std::string texts[kKeys];
    OsKbdRowKey keys[kKeys];
    for (int i = 0; i < kKeys; ++i) {
        texts[i] = KeyText(page_, i);
        keys[i] = OsKbdRowKey{texts[i].c_str(), std::uint16_t(kFirstKeyId + i)};
    }
    const GuiRect& c = client_;
    const int x = c.left + (c.Width() - kWidth) / 2 + kArrowWidth;
    const GuiRect rect(std::int16_t(x), c.top, std::int16_t(x + kKeys * kKeyWidth), std::int16_t(c.top + 11));
    row_ = new OsKbdKeyRow(nullptr, rect, keys, kKeys);
    std::uint16_t ids[kKeys];
    for (int i = 0; i < kKeys; ++i) ids[i] = std::uint16_t(kFirstKeyId + i);
    row_->SameWidth(ids, kKeys);
    GuiWindow::Add(row_, false);
}

void SheetRefKeyboard::Resize(const GuiRect& frame) {
    GuiWindow::Resize(frame);
    if (left_ == nullptr) return;
    Layout();
    BuildRow();
}

bool SheetRefKeyboard::LeftEnabled() const {
    return page_ > 0;
}

bool SheetRefKeyboard::RightEnabled() const {
    return page_ < kPages - 1;
}

void SheetRefKeyboard::ShowPage() {
    BuildRow();
    left_->SetPicture(LeftEnabled() ? &kLeft : &kLeftGrey);
    right_->SetPicture(RightEnabled() ? &kRight : &kRightGrey);
    if (IsShown()) {
        InvalidateClient();
        Draw();
    }
}

void SheetRefKeyboard::SetPage(int page) {
    if (page < 0 || page >= kPages || page == page_) return;
    page_ = page;
    ShowPage();
}

std::uint16_t SheetRefKeyboard::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(kArrowId, 8)) {
        if (m.source == left_ && LeftEnabled()) SetPage(page_ - 1);
        else if (m.source == right_ && RightEnabled()) SetPage(page_ + 1);
        return 0;
    }
    for (int i = 0; i < kKeys; ++i) {
        if (m.type != GuiSignalType(std::uint16_t(kFirstKeyId + i), 8)) continue;
        // The key's character goes to the field being typed into.
        GuiObject* key = row_ != nullptr ? static_cast<GuiObject*>(row_->KeyAt(i)) : nullptr;
        OsKbdTypeText(OsKbdOutput{key, true}, KeyText(page_, i).c_str());
        return 0;
    }
    return GuiWindow::Message(m);
}

// ---- the pane -------------------------------------------------------------------

SheetRefKeyboardPane::SheetRefKeyboardPane(const GuiRect& rect) : OsAppToolPanel(rect) {}

SheetRefKeyboardPane::~SheetRefKeyboardPane() {
    HideKeyboard();
    delete keyboard_;
}

void SheetRefKeyboardPane::TakeOffTools() {
    savedPage_ = current_ < 0 ? 0 : current_;
    savedClient_ = client_;
    for (GuiObject* part : {static_cast<GuiObject*>(page1_), static_cast<GuiObject*>(page2_),
                            static_cast<GuiObject*>(button_)})
        if (part != nullptr && part->Parent() == this) GuiWindow::Remove(part, false);
    client_ = frame_;
    client_.Deflate(1);
    if (keyboard_ == nullptr) keyboard_ = new SheetRefKeyboard(client_);
    else keyboard_->Resize(client_);
    GuiWindow::Add(keyboard_, false);
}

void SheetRefKeyboardPane::PutBackTools() {
    if (keyboard_ != nullptr && keyboard_->Parent() == this) GuiWindow::Remove(keyboard_, false);
    client_ = savedClient_;
    GuiWindow::Add(button_, false);
    OsToolPage* page = savedPage_ == 1 && page2_ != nullptr ? page2_ : page1_;
    if (page != nullptr) GuiWindow::Add(page, false);
    savedPage_ = -1;
}

void SheetRefKeyboardPane::ShowKeyboard() {
    if (KeyboardShown()) return;
    TakeOffTools();
    if (IsShown()) {
        InvalidateClient();
        Draw();
    }
}

void SheetRefKeyboardPane::HideKeyboard() {
    if (!KeyboardShown()) return;
    PutBackTools();
    if (IsShown()) {
        if (GuiScreen* screen = GuiGetScreen()) screen->Invalidate(Frame());
        InvalidateClient();
        Draw();
    }
}

std::uint16_t SheetRefKeyboardPane::Message(GuiMessage& m) {
    if (m.type != GuiMsg::kResize || !KeyboardShown()) return OsAppToolPanel::Message(m);
    // The tools take the new frame; the keyboard comes back over them.
    PutBackTools();
    const std::uint16_t answer = OsAppToolPanel::Message(m);
    TakeOffTools();
    return answer;
}

}  // namespace tl

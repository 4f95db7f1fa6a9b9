#include "os/os_icon_menu.h"

#include <algorithm>
#include <cstring>

#include "base/host_services.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/stream_byte_order.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font_table.h"
#include "gui/gui_list_box.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_text_ids.h"
#include "numbers/bcd_backend.h"
#include "os/os_keyboard_layout_dialog.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_settings.h"
#include "os/os_state.h"
#include "os/os_unavailable_box.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

// ---- the "ICONMENP" record ----

constexpr const char* kOrderFolder = "@REV3";
constexpr const char* kOrderName = "ICONMENP";
constexpr std::uint32_t kOrderBytes = 12;

// ---- layout ----

namespace Text {
constexpr int kMenu = 488;
constexpr int kAddInsFirst = 2250;
constexpr int kAdditional = 490;
constexpr int kAll = 112;
}  // namespace Text

// The list's items: ids 1, 2, 3.
constexpr std::uint16_t kListTexts[] = {Text::kAddInsFirst, Text::kAdditional, Text::kAll, 0};
constexpr std::uint16_t kItemAddInsFirst = 1;
constexpr std::uint16_t kItemAdditional = 2;
constexpr std::uint16_t kItemAll = 3;

constexpr GuiRect kTitleRect(2, 0, 69, 14);
constexpr GuiRect kListRect(72, 2, 157, 40);
constexpr int kGridTopGap = 16;
constexpr int kGridBottomGap = 11;
constexpr std::uint16_t kBottomField = 1;

constexpr std::uint16_t kOpenMenuMessage = 41;
// Sent by the grid on a pen down: the pop-up closes.
constexpr std::uint16_t kGridPenDown = 296;
constexpr std::uint16_t kEscapeKey = GuiEditKeys::Key::kEscape;
constexpr std::uint16_t kFirstArrowKey = GuiEditKeys::Key::kUp;
constexpr std::uint16_t kLastArrowKey = GuiEditKeys::Key::kRight;
using GuiEditKeys::Key::kDown;
using GuiEditKeys::Key::kLeft;
using GuiEditKeys::Key::kUp;
constexpr std::uint16_t kExeKey = GuiEditKeys::Key::kEnter;

// ---- the pop-up menu, bottom entry first ----

constexpr GuiMenuEntry kPopup[] = {
    GuiMenuMessageEntry(GuiText::kVersion, OsIconMenuId::kVersion),
    kGuiMenuSeparator,
    GuiMenuMessageEntry(GuiText::kInitialize, OsIconMenuId::kInitialize),
    kGuiMenuSeparator,
    GuiMenuMessageEntry(GuiText::kTouchPanelAlignment, OsIconMenuId::kTouchPanel),
    kGuiMenuSeparator,
    GuiMenuMessageEntry(GuiText::kDeleteApplication, OsIconMenuId::kDeleteApplication),
    kGuiMenuSeparator,
    GuiMenuMessageEntry(GuiText::kSwapIcon, OsIconMenuId::kSwapIcon),
    GuiMenuMessageEntry(GuiText::kMoveIcon, OsIconMenuId::kMoveIcon),
    kGuiMenuEnd,
};

bool IsPopupCommand(std::uint16_t id) {
    for (const GuiMenuEntry* e = kPopup; !e->IsTerminator(); ++e)
        if (e->command != 0 && e->command == id) return true;
    return false;
}

bool InRect(const GuiRect& r, int x, int y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

int PointX(const GuiMessage& m) {
    return std::int16_t(m.Point() & 0xFFFF);
}

int PointY(const GuiMessage& m) {
    return std::int16_t(m.Point() >> 16);
}

// A dialog of a later library run modally; 0 without one.
std::uint16_t RunDialog(const std::function<GuiWindow*()>& maker) {
    if (!maker) return 0;
    GuiWindow* dialog = maker();
    if (!dialog) return 0;
    OsWindowHolder holder(dialog);
    return holder.Execute();
}

// The language choice, then the keyboard layout choice.
void LanguageSequence() {
    if (!OsWindows().languageDialog) {
        OsShowUnavailableBox();
        return;
    }
    RunDialog(OsWindows().languageDialog);
    RunDialog([] { return new OsKeyboardLayoutDialog(0); });
}

}  // namespace

// ---- icons ----

void OsIconBitmap(GuiBitmap& bitmap, const OsAppIcon* icon, int style) {
    std::uint8_t* out = bitmap.data;
    if (!out) return;
    const std::uint8_t* source = kOsAppIconBits[kOsDefaultIcon];
    if (icon)
        source = (icon->width == kOsAppIconWidth && icon->height == kOsAppIconHeight && icon->bits)
                     ? icon->bits
                     : kOsAppIconBits[kOsFallbackIcon];
    std::memcpy(out, source, kOsAppIconBytes);
    if (style == OsIconStyle::kInverted)
        for (int i = 0; i < kOsAppIconBytes; ++i) out[i] = std::uint8_t(~out[i]);
    if (style != OsIconStyle::kDotted) return;
    constexpr int kLastRow = kOsAppIconHeight - 1;
    std::memset(out, 0xAA, kOsAppIconRowBytes);
    for (int row = 2; row <= 26; row += 2) {
        out[row * kOsAppIconRowBytes] |= 0x80;
        out[row * kOsAppIconRowBytes + kOsAppIconRowBytes - 1] |= 0x08;
    }
    std::memset(out + kLastRow * kOsAppIconRowBytes, 0x55, kOsAppIconRowBytes);
}

// ---- the grid ----

OsIconGrid::OsIconGrid(const GuiRect& rect, OsIconMenu* menu)
    : GuiWindow(rect, 0), menu_(menu), count_(OsAppCount()) {
    SetScrollMode(GuiScrollMode::kVertical);
    const GuiFont* font = GuiGetFont(GuiFontId::kSmall);
    for (int i = 0; i < count_; ++i) {
        char name[kOsAppNameBytes] = {};
        OsAppMenuName(i, name, sizeof name);
        names_.emplace_back(name, font);
        GuiBitmap& b = bitmaps_[i];
        b.flags = GuiBitmap::kNotOwned;
        b.bitsPerPixel = 1;
        b.width = kOsAppIconWidth;
        b.height = kOsAppIconHeight;
        b.data = bits_[i];
        OsIconBitmap(b, OsAppRecordAt(i), OsIconStyle::kPlain);
        const auto id = std::uint16_t(OsIconMenuId::kFirstIcon + i);
        buttons_[i] = new GuiBitmapButton(GuiRect(0, 0, 45, 28), &b, id, GuiButtonStyle::kEnabled,
                                          GuiType::kBitmapButton, true);
        labels_[i] = new GuiPrompt(GuiRect(0, 0, 64, 9), names_[i].OsFitText(kLabelWidth, font), id,
                                   GuiPromptStyle::kOwnText);
        labels_[i]->SetFont(font);
        GuiObject::AddToEnd(buttons_[i], false);
        GuiObject::AddToEnd(labels_[i], false);
    }
    Place();
}

OsIconGrid::~OsIconGrid() {
    Store();
}

void OsIconGrid::Place() {
    const GuiRect c = client_;
    columns_ = std::max(1, frame_.Width() / kCellWidth);
    rows_ = (count_ + columns_ - 1) / columns_;
    for (int i = 0; i < count_; ++i) {
        const int r = i / columns_;
        const int col = i % columns_;
        const int x = c.left + kCellWidth * col + 15;
        const int y = c.top + kCellHeight * r + 4 - scroll_;
        buttons_[i]->Resize(
            GuiRect(std::int16_t(x), std::int16_t(y), std::int16_t(x + 45), std::int16_t(y + 28)));
        labels_[i]->Resize(GuiRect(std::int16_t(x - 10), std::int16_t(y + 30), std::int16_t(x + 54),
                                   std::int16_t(y + 39)));
    }
}

void OsIconGrid::Relayout(const GuiRect& rect) {
    Resize(rect);
    Place();
    if (auto* bar = static_cast<GuiScrollBar*>(vBar_)) bar->ResetRange();
    ScrollTo(scroll_);
}

void OsIconGrid::VerticalScrollRange(GuiScrollInfo& out) const {
    out.minimum = 0;
    out.maximum = std::int16_t(IconAreaHeight());
    out.position = std::int16_t(scroll_);
    out.visible = client_.Height();
    out.step = kCellHeight;
}

void OsIconGrid::ScrollTo(int position) {
    const int last = std::max(0, IconAreaHeight() - int(client_.Height()));
    position = std::clamp(position, 0, last);
    const int old = scroll_;
    scroll_ = position;
    if (old != position) ScrollBy(0, old - position, IsShown());
    if (auto* bar = static_cast<GuiScrollBar*>(vBar_)) bar->ResetRange();
}

void OsIconGrid::Store() {
    OsIconOrder order;
    OsIconMenu::LoadOrder(order);
    order.mode = mode_;
    order.scroll = scroll_;
    OsIconMenu::SaveOrder(order);
}

void OsIconGrid::SetMode(std::int32_t mode, std::int32_t scroll) {
    mode_ = mode;
    ScrollTo(scroll);
    Store();
}

void OsIconGrid::SaveState(bool deleteMode) {
    deleteMode_ = deleteMode;
    Store();
}

void OsIconGrid::Launch(int index) {
    if (mode_ == 0 || mode_ == 1) OsRunApplication(index);
}

void OsIconGrid::MoveSelection(std::uint16_t key) {
    if (count_ == 0) return;
    if (selected_ < 0) {
        Select(0);
        return;
    }
    int next = selected_;
    switch (key) {
        case kUp:
            next -= columns_;
            break;
        case kDown:
            next += columns_;
            break;
        case kLeft:
            next -= 1;
            break;
        default:
            next += 1;
            break;
    }
    // Left and right run on across rows; up and down stop at the edges.
    if (next >= 0 && next < count_) Select(next);
}

void OsIconGrid::Select(int index) {
    if (index == selected_ || index < -1 || index >= count_) return;
    const int old = selected_;
    selected_ = index;
    if (old >= 0) {
        OsIconBitmap(bitmaps_[old], OsAppRecordAt(old), OsIconStyle::kPlain);
        RedrawButton(old);
    }
    if (index < 0) return;
    OsIconBitmap(bitmaps_[index], OsAppRecordAt(index), OsIconStyle::kInverted);
    const int top = (index / columns_) * kCellHeight;
    if (top < scroll_)
        ScrollTo(top);
    else if (top + kCellHeight + 4 > scroll_ + client_.Height())
        ScrollTo(top + kCellHeight + 4 - client_.Height());
    RedrawButton(index);
}

void OsIconGrid::RedrawButton(int index) {
    GuiBitmapButton* button = buttons_[index];
    if (!button || !button->IsShown()) return;
    button->InvalidateClient();
    button->Draw();
}

uint16_t OsIconGrid::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kShow: {
            const uint16_t answer = GuiWindow::Message(m);
            OsIconOrder order;
            OsIconMenu::LoadOrder(order);
            SetMode(order.mode, order.scroll);
            return answer;
        }
        case GuiMsg::kPenDown:
            if (menu_) {
                GuiMessage close;
                close.type = kGridPenDown;
                close.target = menu_;
                close.source = this;
                menu_->Message(close);
            }
            return GuiWindow::Message(m);
        case GuiMsg::kKey:
            // Without a pen the cursor keys walk the icons and EXE opens one.
            if (m.data >= kFirstArrowKey && m.data <= kLastArrowKey) {
                MoveSelection(m.data);
                return 0;
            }
            if (m.data == kExeKey && selected_ >= 0) {
                if (!deleteMode_) Launch(selected_);
                return 0;
            }
            break;
        case GuiMsg::kScrollVertical: {
            // The bar reports the old position and the new one.
            const int position = std::int16_t(m.Word0() & 0xFFFF);
            ScrollTo(position);
            return 0;
        }
        default:
            break;
    }
    std::uint16_t id = 0;
    std::uint16_t n = 0;
    if (GuiDecodeSignal(m.type, &id, &n) && n == 8 && id >= OsIconMenuId::kFirstIcon &&
        id <= OsIconMenuId::kLastIcon) {
        if (!deleteMode_) {
            lastPressed_ = -1;
            Launch(id - OsIconMenuId::kFirstIcon);
        }
        return 0;
    }
    return GuiWindow::Message(m);
}

// ---- the menu ----

void OsIconMenu::LoadOrder(OsIconOrder& out) {
    out = OsIconOrder{};
    std::uint8_t bytes[kOrderBytes] = {};
    if (!McsGetStoreBlock() || McsReadBytes(kOrderFolder, kOrderName, 0, kOrderBytes, bytes) != 0)
        return;
    // The grid always opens in its normal mode.
    out.mode = 0;
    out.scroll = static_cast<std::int32_t>(StreamLe32(bytes + 4));
    out.reserved = static_cast<std::int32_t>(StreamLe32(bytes + 8));
}

int OsIconMenu::SaveOrder(const OsIconOrder& order) {
    if (!McsGetStoreBlock()) return 0;
    std::uint8_t bytes[kOrderBytes];
    StreamPutLe32(bytes, static_cast<std::uint32_t>(order.mode));
    StreamPutLe32(bytes + 4, static_cast<std::uint32_t>(order.scroll));
    StreamPutLe32(bytes + 8, static_cast<std::uint32_t>(order.reserved));
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kOrderFolder, kOrderName, &type, nullptr, nullptr, &size) == 0) {
        if (size >= kOrderBytes)
            return McsWriteBytes(kOrderFolder, kOrderName, 0, kOrderBytes, bytes);
        // A record too short for the three words is made anew.
        if (const int status = McsDeleteVar(kOrderFolder, kOrderName)) return status;
    }
    return McsStoreVar(kOrderFolder, kOrderName, kOsTypeAppData, kOrderBytes, bytes);
}

OsIconMenu::OsIconMenu(const GuiRect& rect) : GuiBarWindow(rect, 0) {
    if (!OsIconMenuCheck()) return;
    const GuiFont* small = GuiGetFont(GuiFontId::kSmall);
    title_ = new GuiPrompt(kTitleRect, OsMessageText(Text::kMenu), 0, 0);
    title_->SetFont(small);
    title_->SetColor(0, 1);
    title_->SetColor(2, 0);
    GuiObject::AddToEnd(title_, false);

    list_ = new GuiListBox(kListRect, OsIconMenuId::kList, 0);
    list_->SetItemsById(kListTexts);
    // The menu hears of every new choice.
    list_->SetSignalMask(std::uint16_t(list_->SignalMask() | (1u << GuiItemGroup::kChangedSignal)));
    GuiObject::AddToEnd(list_, false);
    OsIconOrder order;
    LoadOrder(order);
    const std::uint16_t item = order.mode == 2   ? kItemAdditional
                               : order.mode == 3 ? kItemAddInsFirst
                                                 : kItemAll;
    list_->SelectByIndex(std::uint16_t(item - 1));

    bottom_ = new GuiBottomBar;
    AddDecoration(bottom_, false);
    bottom_->AddField(frame_.Width(), kBottomField, OsMessageText(kListTexts[item - 1]));
    bottom_->Place();

    grid_ = new OsIconGrid(GridRect(), this);
    GuiObject::AddToEnd(grid_, false);
}

OsIconMenu::~OsIconMenu() {
    if (GuiMenu* menu = PopupMenu()) delete menu;
}

GuiRect OsIconMenu::GridRect() const {
    return GuiRect(frame_.left, std::int16_t(frame_.top + kGridTopGap), frame_.right,
                   std::int16_t(frame_.bottom - kGridBottomGap));
}

GuiMenu* OsIconMenu::PopupMenu() const {
    return popup_ ? static_cast<GuiMenu*>(popup_->Get()) : nullptr;
}

bool OsIconMenu::MenuIsOpen() const {
    const GuiMenu* menu = PopupMenu();
    return menu && menu->Parent();
}

void OsIconMenu::ShowMenu() {
    GuiMenu* menu = PopupMenu();
    if (!menu) {
        menu = new GuiMenu(kPopup, true, false);
        menu->SetTarget(this);
        popup_ = std::make_unique<GuiWatch>(menu);
    }
    if (GuiMenuItem* remove = GuiMenuFindItem(menu, OsIconMenuId::kDeleteApplication))
        remove->SetEnabled(grid_ && grid_->Mode() == 1);
    if (!menu->Parent()) menu->ShowAt(frame_.left + 1, frame_.top + 2);
}

void OsIconMenu::CloseMenu() {
    GuiMenu* menu = PopupMenu();
    if (!menu || !menu->Parent()) return;
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm && pm->KeyOwner() == menu) pm->ReleaseCapture();
    if (menu->Parent()) {
        GuiMessage close;
        close.type = GuiMsg::kClose;
        close.target = menu;
        menu->Message(close);
    }
}

void OsIconMenu::ListChanged() {
    if (resettingList_ || !list_ || list_->GetSelectedIndex() == kItemAll) return;
    if (grid_) grid_->SaveState(false);
    resettingList_ = true;
    list_->SelectByIndex(kItemAll - 1);
    resettingList_ = false;
    OsShowUnavailableBox();
    Draw();
}

bool OsIconMenu::StepSwitch(std::uint16_t command) {
    if (command == kOsBackendSwitchSequence[switchState_]) {
        if (++switchState_ < 4) return false;
        switchState_ = 0;
        return true;
    }
    switchState_ = command == kOsBackendSwitchSequence[0] ? 1 : 0;
    return false;
}

void OsIconMenu::PopupCommand(std::uint16_t command) {
    if (StepSwitch(command))
        BcdSetBackend(BcdGetBackend() == kBcdBackendFallback ? kBcdBackendHandheld
                                                             : kBcdBackendFallback);
    switch (command) {
        case OsIconMenuId::kInitialize: {
            const auto& maker = OsWindows().initializeDialog;
            if (!maker) {
                OsShowUnavailableBox();
                return;
            }
            if (RunDialog(maker) == GuiButtonId::kOk) HostResetFlashStore();
            return;
        }
        case OsIconMenuId::kVersion:
            if (!OsWindows().versionDialog) {
                OsShowUnavailableBox();
                return;
            }
            RunDialog(OsWindows().versionDialog);
            return;
        default:
            OsShowUnavailableBox();
            return;
    }
}

uint16_t OsIconMenu::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPenDown:
            if (InRect(kTitleRect, PointX(m) - frame_.left, PointY(m) - frame_.top)) {
                ShowMenu();
                return 0;
            }
            CloseMenu();
            break;
        case kGridPenDown:
            CloseMenu();
            return 0;
        case GuiMsg::kClose:
            // The run ends (a restart into an application among the causes):
            // the grid's state goes into memory before the document is saved.
            if (grid_) grid_->SaveState(grid_->DeleteMode());
            break;
        case kOpenMenuMessage:
            ShowMenu();
            return 0;
        case GuiMsg::kGainFocus: {
            const uint16_t answer = GuiBarWindow::Message(m);
            if (firstFocus_ && grid_) {
                firstFocus_ = false;
                if (GuiPresentationManager* pm = GuiGetPresentationManager())
                    pm->MoveFocusTo(grid_);
            }
            return answer;
        }
        case GuiMsg::kParentResized: {
            Resize(GuiRect(0, 0, std::int16_t(OsLcdWidth() - 1), std::int16_t(OsLcdHeight() - 1)));
            if (bottom_) bottom_->Place();
            if (grid_) grid_->Relayout(GridRect());
            return 0;
        }
        case GuiMsg::kKey:
            if (m.data == kEscapeKey) {
                if (grid_) {
                    grid_->SaveState(false);
                    if (GuiPresentationManager* pm = GuiGetPresentationManager())
                        if (pm->KeyOwner() == list_) pm->MoveFocusTo(grid_);
                }
                CloseMenu();
            }
            return 0;
        default:
            break;
    }
    if (m.type == GuiSignalType(150, 2)) CloseMenu();
    if (m.type == GuiSignalType(OsIconMenuId::kList, GuiItemGroup::kChangedSignal)) {
        ListChanged();
        return 0;
    }
    std::uint16_t id = 0;
    std::uint16_t n = 0;
    if (GuiDecodeSignal(m.type, &id, &n) && n == 8 && IsPopupCommand(id)) {
        PopupCommand(id);
        return 0;
    }
    if (GuiDecodeSignal(m.type, &id, &n) && id == kOsNextDialogId) {
        LanguageSequence();
        return 0;
    }
    return GuiBarWindow::Message(m);
}

}  // namespace tl

#include "gui/gui_title_bar.h"

#include <algorithm>

#include "gui/gui_bitmap_button.h"
#include "gui/gui_bar_window.h"
#include "gui/gui_font_table.h"
#include "gui/gui_frame_pictures.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

using namespace GuiTitleStyle;

constexpr uint16_t kButtonStatusOn = GuiStatus::kNonClient;
constexpr uint16_t kButtonStatusOff = GuiStatus::kCanFocus;
constexpr uint16_t kBarStatus = GuiStatus::kEdgeResizable | GuiStatus::kNonClient;
constexpr int kCloseWidth = 11;  // the close button's share when centring the title
constexpr int kTextGap = 4;

// The system menu, in reverse display order.
constexpr GuiMenuEntry kSystemMenuTable[] = {
    {"Close", GuiText::kClose, GuiTitleId::kClose, GuiMenuFlag::kEnabled, nullptr},
    {nullptr, -1, 0, GuiMenuFlag::kSeparator, nullptr},
    {"Minimize", GuiText::kMinimize, GuiTitleId::kMinimize, GuiMenuFlag::kEnabled, nullptr},
    {"Maximize", GuiText::kMaximize, GuiTitleId::kMaximize, GuiMenuFlag::kEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
constexpr const GuiMenuEntry& kCloseEntry = kSystemMenuTable[0];
constexpr const GuiMenuEntry& kMinimizeEntry = kSystemMenuTable[2];
constexpr const GuiMenuEntry& kMaximizeEntry = kSystemMenuTable[3];
constexpr GuiMenuEntry kRestoreEntry = {"Restore", GuiText::kRestore, GuiTitleId::kMaximize, 0, nullptr};

uint16_t Signal8(uint16_t id) {
    return GuiSignalType(id, 8);
}

void DisableEntry(GuiMenu* menu, const GuiMenuEntry& entry) {
    if (GuiMenuItem* item = menu->FindItemByText(GuiMenuEntryText(entry)))
        item->SetEnabled(false);
}

uint16_t EffectiveStyle(uint16_t style) {
    // The inverted bar has room for neither the system menu nor the size buttons.
    if (style & kInverted) style &= uint16_t(~(kSystemMenu | kSizeButtons));
    return style;
}

int BarHeight(uint16_t style) {
    const int height = std::max(GuiFontHeight(GuiTitleBar::kFont) + 2, GuiTitleBar::kMinHeight);
    return (style & kInverted) ? height - GuiTitleBar::kInvertedLess : height;
}

}  // namespace

GuiTitleBar::GuiTitleBar(const char* title, uint16_t style)
    : GuiObject(GuiRect(0, 0, 100, int16_t(BarHeight(EffectiveStyle(style)))), 0,
                EffectiveStyle(style)),
      title_(title, (style & kOwnText) != 0, kFont),
      height_(BarHeight(style_)) {
    type_ = GuiType::kTitleBar;
    status_ |= kBarStatus;
    const bool inverted = (style_ & kInverted) != 0;
    colors_[0] = inverted ? 1 : 0;
    colors_[1] = 0;
    colors_[2] = inverted ? 0 : 1;
    colors_[3] = inverted ? 1 : 0;

    if (style_ & kSystemMenu) {
        systemButton_ = AddButton(new GuiTitleButton(GuiRect(2, 2, 10, 10), &GuiSystemMenuPicture(),
                                                     GuiTitleId::kSystemMenu));
    }
    if (style_ & kCloseButton) {
        closeButton_ = AddButton(new GuiBitmapButton(
            GuiRect(0, 0, 9, 9), &GuiClosePicture(), GuiTitleId::kClose,
            GuiButtonStyle::kEnabled | GuiButtonStyle::kBorderless, GuiType::kBitmapButton, true));
    }
    if (style_ & kSizeButtons) {
        maximizeButton_ = AddButton(new GuiBitmapButton(GuiRect(0, 0, 11, 11),
                                                        &GuiMaximizePicture(), GuiTitleId::kMaximize,
                                                        GuiButtonStyle::kEnabled,
                                                        GuiType::kBitmapButton, true));
        minimizeButton_ = AddButton(new GuiBitmapButton(GuiRect(0, 0, 11, 11),
                                                        &GuiMinimizePicture(), GuiTitleId::kMinimize,
                                                        GuiButtonStyle::kEnabled,
                                                        GuiType::kBitmapButton, true));
    }
    if (style_ & kSystemMenu) {
        auto* menu = new GuiMenu(kSystemMenuTable, true, false);
        menu->SetTarget(this);
        if (!closeButton_) DisableEntry(menu, kCloseEntry);
        if (!maximizeButton_) {
            DisableEntry(menu, kMaximizeEntry);
            DisableEntry(menu, kMinimizeEntry);
        }
        menu_ = std::make_unique<GuiWatch>(menu);
    }
    LayOutButtons();
}

GuiTitleBar::~GuiTitleBar() {
    if (GuiMenu* menu = SystemMenu()) delete menu;
}

GuiMenu* GuiTitleBar::SystemMenu() const {
    return menu_ ? static_cast<GuiMenu*>(menu_->Get()) : nullptr;
}

GuiBitmapButton* GuiTitleBar::AddButton(GuiBitmapButton* button) {
    button->AddStatus(kButtonStatusOn);
    button->RemoveStatus(kButtonStatusOff);
    AddToEnd(button, false);
    return button;
}

// ---- placement and layout ----

void GuiTitleBar::PlaceInParent() {
    if (maximizeButton_) {
        maximizeButton_->SetBitmap(&GuiMaximizePicture());
        maximizeButton_->SetId(GuiTitleId::kMaximize);
    }
    if (GuiMenu* menu = SystemMenu()) {
        if (GuiMenuItem* item = menu->FindItemByText(GuiMenuEntryText(kRestoreEntry))) {
            item->SetText(GuiMenuEntryText(kMaximizeEntry));
            item->SetId(GuiTitleId::kMaximize);
        }
    }
    if (!parent_) return;
    GuiRect r = parent_->Frame();
    const uint16_t parentStyle = parent_->GetStyle();
    if (parentStyle & GuiBorder::kThick) {
        r.left = int16_t(r.left + 4);
        r.top = int16_t(r.top + 4);
        r.right = int16_t(r.right - 3);
    } else if (!(parentStyle & GuiBorder::kPlainFrame)) {
        r.left = int16_t(r.left + 2);
        r.top = int16_t(r.top + 2);
        r.right = int16_t(r.right - 2);
    }
    r.bottom = int16_t(r.top + height_);
    GuiSendResize(this, r);
}

void GuiTitleBar::Resize(const GuiRect& frame) {
    GuiObject::Resize(frame);
    LayOutButtons();
}

void GuiTitleBar::LayOutButtons() {
    const int top = frame_.top;
    int edge = frame_.right;
    if (closeButton_) {
        GuiSendResize(closeButton_, GuiRect(int16_t(edge - 9), int16_t(top), int16_t(edge - 1),
                                            int16_t(top + 8)));
        edge -= 9;
    }
    const int sizeTop = closeButton_ ? top : top + 2;
    const int sizeBottom = closeButton_ ? top + 8 : top + 12;
    if (maximizeButton_) {
        const int right = edge - 2;
        GuiSendResize(maximizeButton_, GuiRect(int16_t(right - 10), int16_t(sizeTop),
                                               int16_t(right), int16_t(sizeBottom)));
        edge = right - 10;
    }
    if (minimizeButton_) {
        const int right = edge - 1;
        GuiSendResize(minimizeButton_, GuiRect(int16_t(right - 10), int16_t(sizeTop),
                                               int16_t(right), int16_t(sizeBottom)));
        edge = right - 10;
    }
    client_.right = int16_t(edge - 4);
}

// ---- drawing ----

void GuiTitleBar::DrawSelf(GuiScreen& s) {
    GuiPaintRect(s, this, frame_, 1, colors_[0], 1);
    const char* text = title_.Text();
    if (!text) return;
    const GuiFont* font = title_.GetFont();
    const int width = GuiFontTextWidth(font, text);
    const int left = frame_.left;
    const int right = frame_.right;
    int x;
    if (systemButton_) {
        x = systemButton_->Frame().right + kTextGap;
    } else {
        const int reserved = closeButton_ ? kCloseWidth : 0;
        x = width > right - left - reserved ? left + 1 : (left + right - width - reserved) / 2;
    }
    // The title never runs under the buttons.
    const GuiRect saved = visible_;
    GuiRect clip = visible_;
    clip.right = std::min(clip.right, client_.right);
    visible_ = clip;
    if (!visible_.IsEmpty()) s.DrawText(this, x, frame_.top, text, GuiPen{colors_[2], 0, 0}, font);
    visible_ = saved;
}

void GuiTitleBar::RemoveCloseButton() {
    if (!closeButton_) return;
    GuiObject* button = closeButton_;
    closeButton_ = nullptr;
    delete button;
    InvalidateClient();
    Draw();
}

// ---- messages ----

void GuiTitleBar::CloseSystemMenu() {
    GuiMenu* menu = SystemMenu();
    if (!menu || !menu->Parent()) return;
    GuiMessage close;
    close.type = GuiMsg::kClose;
    close.target = menu;
    menu->Message(close);
}

uint16_t GuiTitleBar::SendToParent(uint16_t type) {
    if (!parent_) return 0;
    GuiMessage m;
    m.type = type;
    m.target = parent_;
    m.source = this;
    // The answer goes back: a window closed from a modal loop ends it.
    return parent_->Message(m);
}

uint16_t GuiTitleBar::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kShow:
            PlaceInParent();
            return GuiObject::Message(m);
        case GuiMsg::kParentResized:
            PlaceInParent();
            return 0;
        case GuiMsg::kPenDown: {
            CloseSystemMenu();
            if (!parent_) return 0;
            GuiMessage drag;
            drag.type = GuiMsg::kStartFrameDrag;
            drag.target = parent_;
            drag.source = this;
            drag.data = GuiDragEdge::kMove;
            drag.SetWord0(m.Point());
            return parent_->Message(drag);
        }
        case GuiMsg::kLoseFocus:
            CloseSystemMenu();
            return GuiObject::Message(m);
        default:
            break;
    }
    if (m.type == Signal8(GuiTitleId::kSystemMenu)) {
        if (GuiMenu* menu = SystemMenu(); menu && !menu->Parent())
            menu->ShowAt(frame_.left, frame_.bottom + 2);
        return 0;
    }
    if (m.type == Signal8(GuiTitleId::kClose)) {
        CloseSystemMenu();
        return SendToParent(GuiMsg::kClose);
    }
    struct Command {
        uint16_t id;
        uint16_t message;
    };
    for (const Command c : {Command{GuiTitleId::kMaximize, GuiMsg::kMaximize},
                            Command{GuiTitleId::kMinimize, GuiMsg::kMinimize},
                            Command{GuiTitleId::kRestore, GuiMsg::kRestore}}) {
        if (m.type == Signal8(c.id)) {
            CloseSystemMenu();
            return SendToParent(c.message);
        }
    }
    return GuiObject::Message(m);
}

}  // namespace tl

#include "apps/spreadsheet/sheet_edit_bar.h"

#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_window.h"
#include "base/gui_bitmap.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

namespace EditKey = GuiEditKeys::Key;

constexpr std::uint16_t kButtonStatus = 4096;
constexpr std::uint16_t kButtonStyle = 0x8000;

// The buttons' pictures, 7 x 7, the leftmost pixel in bit 7: a tick and a
// cross, and their grey forms for a bar with nothing being edited.
constexpr std::uint8_t kTickRows[] = {0x02, 0x02, 0x04, 0x84, 0x48, 0x28, 0x10};
constexpr std::uint8_t kTickGreyRows[] = {0x02, 0x00, 0x04, 0x80, 0x08, 0x20, 0x10};
constexpr std::uint8_t kCrossRows[] = {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82};
constexpr std::uint8_t kCrossGreyRows[] = {0x82, 0x00, 0x28, 0x00, 0x28, 0x00, 0x82};

constexpr GuiBitmap kTick = GuiPictureOver(kTickRows, 7, 7);
constexpr GuiBitmap kTickGrey = GuiPictureOver(kTickGreyRows, 7, 7);
constexpr GuiBitmap kCross = GuiPictureOver(kCrossRows, 7, 7);
constexpr GuiBitmap kCrossGrey = GuiPictureOver(kCrossGreyRows, 7, 7);

bool EditBarPrintable(int code) {
    return code >= 32 && code != 127 && !GuiIsKeyCode(unsigned(code));
}

}  // namespace

bool SheetApplyFormulaRule(std::string& text) {
    if (text.size() < 2 || text.front() == '=' || text.back() != '(') return false;
    text.insert(text.begin(), '=');
    return true;
}

// ---- the edit line ------------------------------------------------------------

SheetEditLine::SheetEditLine(const GuiRect& frame, SheetWindow* window)
    : GuiEditLineEx(frame, "", kId, kStyle, kMaxLength), window_(window) {
    SetFont(GuiGetFont(kFontId));
}

std::string SheetEditLine::Text() const {
    MbString text;
    TextString(text);
    return text.Text() != nullptr ? text.Text() : "";
}

bool SheetEditLine::FreshlySelected() const {
    const std::string text = Text();
    return (Flags() & GuiEditFlag::kSelectAll) != 0 && Cursor() == 0 && !text.empty() &&
           SelectionEnd() == int(text.size());
}

bool SheetEditLine::SetFormulaText(const char* text) {
    std::string t = text != nullptr ? text : "";
    if (FreshlySelected()) {
        SetText(t.c_str());
        return false;
    }
    const bool added = SheetApplyFormulaRule(t);
    SetText(t.c_str());
    return added;
}

bool SheetEditLine::EnterFunctionIfFormula() {
    const std::string text = Text();
    if (text.empty() || FreshlySelected()) return false;
    if (text.front() == '=') return true;
    if (text.back() != '(') return false;
    SetFormulaText(text.c_str());
    GuiMessage end;
    end.type = GuiMsg::kKey;
    end.SetKeyCode(EditKey::kEnd);
    end.target = this;
    GuiEditLineEx::Message(end);
    return true;
}

std::uint16_t SheetEditLine::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kGainFocus: {
            const std::uint16_t answer = GuiEditLineEx::Message(m);
            if (window_ != nullptr) window_->EnterEditMode();
            return answer;
        }
        case GuiMsg::kLoseFocus: {
            const std::uint16_t answer = GuiEditLineEx::Message(m);
            if (window_ != nullptr && window_->IsEditing() && !focusToGrid_) window_->LeaveEditMode();
            focusToGrid_ = false;
            return answer;
        }
        case GuiMsg::kMayLoseFocus: {
            // Focus passing to the grid commits the edit, unless a formula is
            // being typed: then the grid points at cells for it.
            SheetGridView* grid = window_ != nullptr ? window_->Grid() : nullptr;
            if (grid != nullptr && m.Object0() == grid && window_->IsEditing()) {
                focusToGrid_ = true;
                if (grid->IsEditing()) return GuiEditLineEx::Message(m);
                if (EnterFunctionIfFormula()) {
                    grid->BeginPointing(false);
                    return GuiEditLineEx::Message(m);
                }
                if (!window_->CommitEdit(false)) {
                    focusToGrid_ = false;
                    return 1;
                }
            }
            return GuiEditLineEx::Message(m);
        }
        case GuiMsg::kKey: {
            const int code = m.data;
            if (code == EditKey::kEscape) {
                GuiMessage cancel;
                cancel.type = SheetEditBar::kCancelSignal;
                cancel.source = this;
                cancel.target = Parent();
                cancel.SetWord0(kId);
                if (GuiMessageQueue* queue = GuiGetMessageQueue(); queue != nullptr && Parent() != nullptr)
                    queue->Push(cancel);
                return 1;
            }
            if (code == EditKey::kUp || code == EditKey::kDown) {
                GuiMessage moved = m;
                moved.SetKeyCode(code == EditKey::kUp ? EditKey::kHome : EditKey::kEnd);
                return GuiEditLineEx::Message(moved);
            }
            const std::uint16_t answer = GuiEditLineEx::Message(m);
            // A function name typed with its "(" becomes a formula at once.
            if (EditBarPrintable(code) && code == '(') EnterFunctionIfFormula();
            return answer;
        }
        default:
            return GuiEditLineEx::Message(m);
    }
}

// ---- the bar ------------------------------------------------------------------

SheetEditBar::SheetEditBar(const GuiRect& frame, SheetWindow* window) : GuiWindow(frame, 0), window_(window) {
    line_ = new SheetEditLine(frame, window);
    enter_ = new GuiBitmapButton(frame, &kTickGrey, kEnterId, kButtonStyle, GuiType::kBitmapButton, true);
    cancel_ = new GuiBitmapButton(frame, &kCrossGrey, kCancelId, kButtonStyle, GuiType::kBitmapButton, true);
    for (GuiBitmapButton* button : {enter_, cancel_}) {
        button->AddStatus(kButtonStatus);
        // A tap on a button leaves the keys with the line.
        button->RemoveStatus(GuiStatus::kCanFocus);
    }
    GuiWindow::Add(line_, false);
    GuiWindow::Add(enter_, false);
    GuiWindow::Add(cancel_, false);
    Layout();
}

void SheetEditBar::Resize(const GuiRect& frame) {
    GuiWindow::Resize(frame);
    Layout();
}

void SheetEditBar::Layout() {
    if (line_ == nullptr) return;
    const GuiRect& c = client_;
    line_->Resize(GuiRect(c.left, c.top, std::int16_t(c.right - 24), c.bottom));
    enter_->Resize(GuiRect(std::int16_t(c.right - 23), std::int16_t(c.top - 1), std::int16_t(c.right - 11),
                           std::int16_t(c.bottom + 1)));
    cancel_->Resize(GuiRect(std::int16_t(c.right - 11), std::int16_t(c.top - 1), std::int16_t(c.right + 1),
                            std::int16_t(c.bottom + 1)));
}

void SheetEditBar::SetButtonsEnabled(bool on) {
    enter_->SetBitmap(on ? &kTick : &kTickGrey);
    cancel_->SetBitmap(on ? &kCross : &kCrossGrey);
    if (!IsShown()) return;
    if (GuiScreen* screen = GuiGetScreen()) {
        screen->Invalidate(enter_->Frame());
        screen->Invalidate(cancel_->Frame());
    }
    Draw();
}

std::uint16_t SheetEditBar::Message(GuiMessage& m) {
    if (m.type == kEnterSignal && !line_->HasStatus(GuiStatus::kInFocusChain) && window_ != nullptr) {
        // The grid points at cells for the formula: the window commits.
        GuiMessage up = m;
        up.target = window_;
        return window_->Message(up);
    }
    if (m.type == kEnterSignal) {
        GuiMessage exe;
        exe.type = GuiMsg::kKey;
        exe.SetKeyCode(GuiEditKeys::Key::kEnter);
        exe.target = line_;
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(exe);
        return 0;
    }
    if (m.type == kCancelSignal) {
        if (window_ == nullptr) return 0;
        GuiMessage up = m;
        up.target = window_;
        return window_->Message(up);
    }
    return GuiWindow::Message(m);
}

}  // namespace tl

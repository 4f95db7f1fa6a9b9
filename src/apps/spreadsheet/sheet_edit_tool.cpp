#include "apps/spreadsheet/sheet_edit_tool.h"

#include "apps/spreadsheet/sheet_edit_bar.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "gui/gui_message.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

SheetEditTool::SheetEditTool(SheetGridView* grid, SheetEditLine* line, bool clear)
    : SheetGridTool(grid, true), line_(line) {
    if (line_ == nullptr) return;
    if (clear) line_->SetText("");
    else line_->DeleteSelection();
    start_ = line_->Text();
    Split();
    if (clear || (!start_.empty() && start_.front() == '=')) return;
    // Pointing makes a formula: "=" goes in front of what was typed.
    std::string withSign = "=" + start_;
    line_->SetText(withSign.c_str());
    left_.insert(left_.begin(), '=');
    ++caret_;
    Insert("", false);
}

SheetEditTool::~SheetEditTool() {
    if (grid_ != nullptr) grid_->HideMarquee();
}

void SheetEditTool::Split() {
    if (line_ == nullptr) return;
    const std::string text = line_->Text();
    caret_ = std::min<int>(line_->Cursor(), int(text.size()));
    left_ = text.substr(0, std::size_t(caret_));
    right_ = text.substr(std::size_t(caret_));
}

void SheetEditTool::Insert(const std::string& inserted, bool keep) {
    if (line_ == nullptr) return;
    GuiScreen* screen = GuiGetScreen();
    if (screen != nullptr) screen->BeginDraw(line_);
    int at = caret_;
    std::string composed = left_ + right_;
    bool added = false;
    if (left_.empty()) {
        added = SheetApplyFormulaRule(composed);
        if (added) ++at;
    }
    std::string text = inserted;
    if (!added && composed.empty()) SheetApplyFormulaRule(text);
    line_->SetText(composed.c_str());
    // Inserting at the position also places the line's cursor (and the
    // caret's point) after the text.
    line_->InsertTextAt(text.c_str(), std::min<int>(at, int(composed.size())), false);
    if (keep) {
        left_ += text;
        if (added) SheetApplyFormulaRule(left_);
        caret_ += int(text.size());
    }
    Redraw();
    if (screen != nullptr) screen->EndDraw();
}

void SheetEditTool::Redraw() {
    if (line_ == nullptr || !line_->IsShown()) return;
    line_->InvalidateClient();
    line_->Draw();
}

void SheetEditTool::Restore() {
    if (line_ == nullptr) return;
    line_->SetText(start_.c_str());
    line_->SetCursorChars(int(start_.size()));
    Split();
    Redraw();
}

void SheetEditTool::SendKey(std::uint16_t code) {
    GuiMessage key;
    key.type = GuiMsg::kKey;
    key.SetKeyCode(code);
    PassMessage(key);
}

void SheetEditTool::PassMessage(GuiMessage& message) {
    if (line_ == nullptr) return;
    if (grid_ != nullptr) grid_->HideMarquee();
    GuiMessage copy = message;
    copy.target = line_;
    copy.link = nullptr;
    line_->Message(copy);
    Split();
    Redraw();
}

void SheetEditTool::Clear() {
    left_.clear();
    right_.clear();
    caret_ = 0;
    Insert("", false);
}

void SheetEditTool::PenDown(const GuiEvent& event) {
    if (line_ == nullptr) return;
    const std::string text = line_->Text();
    // What was typed in the line since the last pointing counts as written.
    if (line_->HasStatus(GuiStatus::kInFocusChain) || text.empty() != left_.empty() ||
        (!text.empty() && text.front() != left_.front()))
        Split();
    grid_->BeginMarqueeAt(Point(event));
    pointing_ = true;
    Extend(last_);
}

void SheetEditTool::PenMove(const GuiEvent& event) {
    if (pointing_) Extend(Point(event));
}

void SheetEditTool::Extend(GuiPoint point) {
    grid_->ExtendMarqueeToPoint(point);
    Insert(grid_->MarqueeRange().ToText(), false);
}

void SheetEditTool::PenUp(const GuiEvent& event) {
    if (!pointing_) return;
    grid_->EndMarqueeAtPoint(Point(event));
    Insert(grid_->MarqueeRange().ToText(), false);
    pointing_ = false;
}

void SheetEditTool::Timer() {
    if (pointing_) Extend(last_);
}

std::uint16_t SheetEditTool::Key(const GuiEvent& event) {
    (void)event;
    return 0;
}

}  // namespace tl

#include "apps/spreadsheet/sheet_pen_tools.h"

#include "apps/spreadsheet/sheet_clipboard.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_window.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

// ---- base -------------------------------------------------------------------

SheetGridTool::SheetGridTool(SheetGridView* grid, bool usesTimer)
    : GuiTool(grid), grid_(grid), usesTimer_(usesTimer) {}

SheetGridTool::SheetGridTool(const SheetGridTool& other)
    : GuiTool(other), grid_(other.grid_), last_(other.last_), active_(other.active_), usesTimer_(other.usesTimer_) {}

SheetGridTool::~SheetGridTool() {
    if (grid_ == nullptr) return;
    if (usesTimer_ || active_) grid_->StopAutoScroll();
    if (grid_->TargetShown()) grid_->ShowTarget(false, true);
}

GuiPoint SheetGridTool::Point(const GuiEvent& event) {
    last_ = grid_->ScreenPoint(event);
    return last_;
}

void SheetGridTool::DragEnter(GuiPoint point) {
    (void)point;
    if (usesTimer_ && active_) grid_->StartAutoScroll();
}

void SheetGridTool::DragLeave() {
    if (usesTimer_) grid_->StopAutoScroll();
}

// ---- selection --------------------------------------------------------------

SheetSelectTool::~SheetSelectTool() {
    if (active_ && grid_ != nullptr) grid_->SetPenDown(false);
}

void SheetSelectTool::PenDown(const GuiEvent& event) {
    grid_->BeginRangeAt(Point(event));
    active_ = true;
}

void SheetSelectTool::PenMove(const GuiEvent& event) {
    if (active_ && grid_->PenIsDown()) grid_->ExtendToPoint(Point(event));
}

void SheetSelectTool::PenUp(const GuiEvent& event) {
    if (active_ && grid_->PenIsDown()) grid_->EndRangeAtPoint(Point(event));
    active_ = false;
    grid_->StopAutoScroll();
}

void SheetSelectTool::Timer() {
    if (active_ && grid_->PenIsDown()) grid_->ExtendToPoint(last_);
}

// ---- drag copy --------------------------------------------------------------

SheetDragCopyTool::SheetDragCopyTool(SheetGridView* grid) : SheetGridTool(grid, true) {}

SheetDragCopyTool::SheetDragCopyTool(const SheetDragCopyTool& other)
    : SheetGridTool(other), start_(other.start_) {
    if (other.clip_) clip_ = std::make_unique<SheetClipData>(*other.clip_);
}

SheetDragCopyTool::~SheetDragCopyTool() = default;

void SheetDragCopyTool::PenDown(const GuiEvent& event) {
    const GuiPoint p = Point(event);
    if (active_) {
        grid_->MoveInputCellToPoint(p);
        active_ = false;
        return;
    }
    {
        GuiDrawBracket bracket(grid_);
        clip_ = grid_->MakeClipData();
        grid_->ShowTarget(true, true);
        grid_->MoveInputCellToPoint(p);
        start_ = grid_->TargetCell();
        active_ = true;
    }
    if (!clip_ || !clip_->HasDocument()) {
        PenUp(event);
        return;
    }
    grid_->StartAutoScroll();
}

void SheetDragCopyTool::PenMove(const GuiEvent& event) {
    if (active_) grid_->MoveInputCellToPoint(Point(event));
}

void SheetDragCopyTool::Timer() {
    if (active_) grid_->MoveInputCellToPoint(last_);
}

void SheetDragCopyTool::DragEnter(GuiPoint point) {
    (void)point;
    if (!active_) return;
    grid_->StartAutoScroll();
    grid_->ShowTarget(true, false);
}

void SheetDragCopyTool::DragLeave() {
    grid_->StopAutoScroll();
    if (active_) grid_->ShowTarget(false, false);
}

void SheetDragCopyTool::ClipRequest(GuiMessage& message) {
    auto* slot = static_cast<std::unique_ptr<OsClipData>*>(message.Pointer0());
    if (slot != nullptr && clip_) *slot = std::make_unique<SheetClipData>(*clip_);
}

void SheetDragCopyTool::PenUp(const GuiEvent& event) {
    (void)event;
    grid_->StopAutoScroll();
    const bool same = !active_ || grid_->TargetCell().SameAs(start_);
    active_ = false;
    grid_->DropAtTarget(same, clip_.get());
}

// ---- drop -------------------------------------------------------------------

void SheetDropTool::DragEnter(GuiPoint point) {
    const std::unique_ptr<OsClipData> clip = grid_->AskOwnerForClip(true);
    if (!clip) return;
    if (active_) grid_->StartAutoScroll();
    {
        GuiDrawBracket bracket(grid_);
        grid_->ShowTarget(true, true);
        active_ = true;
        grid_->MoveInputCellToPoint(point);
    }
    grid_->StartAutoScroll();
}

void SheetDropTool::PenMove(const GuiEvent& event) {
    if (active_) grid_->MoveInputCellToPoint(Point(event));
}

void SheetDropTool::Timer() {
    if (active_) grid_->MoveInputCellToPoint(last_);
}

void SheetDropTool::PenUp(const GuiEvent& event) {
    grid_->StopAutoScroll();
    if (!active_) return;
    grid_->MoveInputCellToPoint(Point(event));
    active_ = false;
    grid_->PasteFromClipboard();
}

void SheetDropTool::DragLeave() {
    grid_->StopAutoScroll();
    grid_->ShowTarget(false, false);
    active_ = false;
}

// ---- column width -----------------------------------------------------------

void SheetColumnWidthTool::PenDown(const GuiEvent& event) {
    const GuiPoint p = Point(event);
    startX_ = currentX_ = p.x;
    column_ = grid_->ColumnBorderAt(p);
    if (column_ == -1) return;
    active_ = true;
    ToggleGuide();
}

void SheetColumnWidthTool::PenMove(const GuiEvent& event) {
    if (!active_) return;
    ToggleGuide();
    currentX_ = Point(event).x;
    ToggleGuide();
}

void SheetColumnWidthTool::PenUp(const GuiEvent& event) {
    const GuiPoint p = Point(event);
    if (active_) {
        ToggleGuide();
        if (column_ != -1) {
            const int width = grid_->ColumnWidth(column_) + (p.x - startX_);
            grid_->SetColumnWidth(column_, std::min(std::max(width, kMinWidth), kMaxWidth));
        }
        grid_->PostRedraw();
        active_ = false;
    }
    grid_->EnterSelectionMode();
}

void SheetColumnWidthTool::ToggleGuide() {
    GuiScreen* screen = GuiGetScreen();
    if (screen == nullptr || !grid_->IsShown()) return;
    const GuiRect& f = grid_->Frame();
    GuiDrawBracket bracket(grid_);
    screen->Invalidate(GuiRect(std::int16_t(currentX_), f.top, std::int16_t(currentX_), f.bottom));
    screen->XorDottedVLine(f.top, f.bottom, currentX_);
}

}  // namespace tl

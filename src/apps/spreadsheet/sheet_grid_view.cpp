#include "apps/spreadsheet/sheet_grid_view.h"

#include <algorithm>

#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_clipboard.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_edit_bar.h"
#include "apps/spreadsheet/sheet_edit_tool.h"
#include "apps/spreadsheet/sheet_fill_commands.h"
#include "apps/spreadsheet/sheet_format_commands.h"
#include "apps/spreadsheet/sheet_options.h"
#include "apps/spreadsheet/sheet_pen_tools.h"
#include "apps/spreadsheet/sheet_window.h"
#include "base/base_state.h"
#include "base/host_services.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/dialogs/kit/gui_plain_scroll_bar.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"

namespace tl {

namespace {

namespace EditKey = GuiEditKeys::Key;

constexpr int kBorderPick = 5;
constexpr int kHeaderDrag = 30;
constexpr std::uint16_t kMsgClear = GuiMsg::kKeypadCommand;
constexpr std::uint16_t kMsgEndTool = 63;

SheetCellRef Clamped(SheetCellRef cell) {
    cell.row = std::int16_t(std::clamp<int>(cell.RowMagnitude(), 1, kSheetRows));
    cell.column = std::int16_t(std::clamp<int>(cell.ColumnMagnitude(), 1, kSheetColumns));
    return cell;
}

}  // namespace

SheetGridView::SheetGridView(const GuiRect& rect, SheetDocument* document, SheetWindow* window)
    : GuiToolView(rect, 0),
      document_(static_cast<StoredCollection*>(document)),
      window_(window),
      painter_(rect, "", 0, kPainterStyle | GuiPromptStyle::kOwnText) {
    SetTool(new SheetSelectTool(this));
    Layout();
    SetScrollBars(true);
    SelectCell(SheetCellRef::Make(1, 1));
    Layout();
    Document().SetNeedsRecalc(true);
    RecalculateQuietly();
    Document().Tidy();
}

SheetGridView::~SheetGridView() {
    EndTool();
    // The modes reach into the grid as they go: they go first.
    SetTool(nullptr);
    StopAutoScroll();
}

SheetDocument& SheetGridView::Document() const {
    return *static_cast<SheetDocument*>(static_cast<StoredCollection*>(document_.Get()));
}

GuiPoint SheetGridView::ScreenPoint(const GuiEvent& event) const {
    return GuiPoint{std::int16_t(event.X() + client_.left), std::int16_t(event.Y() + client_.top)};
}

// ---- layout ---------------------------------------------------------------

int SheetGridView::ColumnWidth(int column) const {
    return Document().ColumnFormats().SizeAt(column);
}

int SheetGridView::RowHeight(int row) const {
    return Document().RowFormats().SizeAt(row);
}

void SheetGridView::Layout() {
    area_ = frame_;
    area_.top = std::int16_t(area_.top + RowHeight(0));
    area_.left = std::int16_t(area_.left + ColumnWidth(0));
    area_.bottom = std::int16_t(area_.bottom + 1);
    if (HasScrollBars()) {
        area_.right = std::int16_t(area_.right - kScrollBarSize);
        area_.bottom = std::int16_t(area_.bottom - kScrollBarSize);
    }
    ComputeBottomRight();
    UpdateScrollBars();
}

void SheetGridView::ComputeBottomRight() {
    bottom_ = Document().RowFormats().IndexAtOffset(top_, area_.bottom - area_.top);
    right_ = Document().ColumnFormats().IndexAtOffset(left_, area_.right - area_.left);
}

void SheetGridView::Resize(const GuiRect& frame) {
    GuiToolView::Resize(frame);
    if (HasScrollBars()) {
        const GuiRect& f = frame_;
        vbar_->Resize(GuiRect(std::int16_t(f.right - kScrollBarSize), f.top, f.right,
                              std::int16_t(f.bottom - 9)));
        hbar_->Resize(GuiRect(f.left, std::int16_t(f.bottom - 9), std::int16_t(f.right - kScrollBarSize),
                              std::int16_t(f.bottom + 1)));
    }
    painter_.Place(frame_);
    Layout();
}

SheetCellRef SheetGridView::CellAtPoint(GuiPoint p) const {
    const int row = Document().RowFormats().IndexAtOffset(top_, p.y - area_.top);
    const int column = Document().ColumnFormats().IndexAtOffset(left_, p.x - area_.left);
    return SheetCellRef::Make(std::min(std::max(row, 1), kSheetRows),
                              std::min(std::max(column, 1), kSheetColumns));
}

SheetCellRef SheetGridView::CellAtPointOrHeader(GuiPoint p) const {
    SheetCellRef cell = CellAtPoint(p);
    if (p.y < area_.top) cell.row = 0;
    if (p.x < area_.left) cell.column = 0;
    return cell;
}

GuiRect SheetGridView::CellRect(SheetCellRef cell) const {
    const int column = cell.ColumnMagnitude();
    const int row = cell.RowMagnitude();
    const int left = area_.left - Document().ColumnFormats().Distance(left_, column);
    const int top = area_.top - Document().RowFormats().Distance(top_, row);
    return GuiRect(std::int16_t(left), std::int16_t(top), std::int16_t(left + ColumnWidth(column)),
                   std::int16_t(top + RowHeight(row)));
}

GuiRect SheetGridView::RangeRect(const SheetRange& range) const {
    GuiRect r = CellRect(range.First());
    r.UnionWith(CellRect(range.Second()));
    if (range.row1 == 0) {
        r.top = area_.top;
        r.bottom = area_.bottom;
    }
    if (range.col1 == 0) {
        r.left = area_.left;
        r.right = area_.right;
    }
    return r;
}

int SheetGridView::ColumnBorderAt(GuiPoint p) const {
    if (p.y >= area_.top || p.y < frame_.top) return -1;
    const int column = CellAtPoint(GuiPoint{p.x, area_.top}).column;
    const GuiRect r = CellRect(SheetCellRef::Make(1, column));
    int result = -1;
    if (p.x - r.left < kBorderPick)
        result = column - 1;
    else if (r.right - p.x < kBorderPick)
        result = column;
    return result >= left_ ? result : -1;
}

// ---- scrolling ------------------------------------------------------------

void SheetGridView::ScrollTo(int top, int left) {
    bool changed = false;
    if (top >= 1 && top <= kSheetRows && top != top_ && (bottom_ <= kSheetRows || top < top_)) {
        top_ = top;
        changed = true;
    }
    if (left >= 1 && left <= kSheetColumns && left != left_ && (right_ <= kSheetColumns || left < left_)) {
        left_ = left;
        changed = true;
    }
    if (!changed) return;
    ComputeBottomRight();
    UpdateScrollBars();
    Redraw();
}

bool SheetGridView::MakeVisible(SheetCellRef cell) {
    if (cell.row == 0 || cell.column == 0) return false;
    const int row = cell.RowMagnitude();
    const int column = cell.ColumnMagnitude();
    int top = top_;
    int left = left_;
    if (column < left) left = column;
    if (row < top) top = row;
    const int oldTop = top_;
    const int oldLeft = left_;
    top_ = top;
    left_ = left;
    const GuiRect r = CellRect(cell);
    GuiPoint corner{area_.left, area_.top};
    if (r.right > area_.right) corner.x = std::int16_t(corner.x + r.right - area_.right);
    if (r.bottom > area_.bottom) corner.y = std::int16_t(corner.y + r.bottom - area_.bottom);
    if (corner.x != area_.left || corner.y != area_.top) {
        // The cell under the moved corner starts the view; one that is cut
        // there moves on by one, so the whole cell comes into view.
        const SheetCellRef first = CellAtPoint(corner);
        const GuiRect f = CellRect(first);
        if (corner.x != area_.left) left_ = first.column + (f.left < corner.x ? 1 : 0);
        if (corner.y != area_.top) top_ = first.row + (f.top < corner.y ? 1 : 0);
        left_ = std::min(left_, column);
        top_ = std::min(top_, row);
    }
    if (top_ == oldTop && left_ == oldLeft) return false;
    ComputeBottomRight();
    PostRedraw();
    UpdateScrollBars();
    return true;
}

void SheetGridView::UpdateScrollBars() {
    if (!HasScrollBars()) return;
    GuiScrollInfo v;
    v.minimum = 1;
    v.maximum = std::int16_t(std::max(Document().RowsInUse(), bottom_) + 2);
    v.position = std::int16_t(top_);
    v.step = 1;
    v.visible = std::int16_t(bottom_ - top_ + 1);
    vbar_->SetRange(v);
    GuiScrollInfo h;
    h.minimum = 1;
    h.maximum = std::int16_t(std::max(Document().ColumnsInUse(), right_) + 2);
    h.position = std::int16_t(left_);
    h.step = 1;
    h.visible = std::int16_t(right_ - left_ + 1);
    hbar_->SetRange(h);
}

void SheetGridView::SetScrollBars(bool on) {
    if (on == HasScrollBars()) return;
    if (on) {
        const GuiRect& f = frame_;
        const GuiScrollInfo initial{0, 10, 1, 1, 10};
        vbar_ = new GuiPlainVScrollBar(GuiRect(std::int16_t(f.right - kScrollBarSize), f.top, f.right,
                                               std::int16_t(f.bottom - 9)),
                                       initial, kVerticalBarId);
        hbar_ = new GuiPlainHScrollBar(GuiRect(f.left, std::int16_t(f.bottom - 9),
                                               std::int16_t(f.right - kScrollBarSize),
                                               std::int16_t(f.bottom + 1)),
                                       initial, kHorizontalBarId);
        GuiObject::Add(vbar_, false);
        GuiObject::Add(hbar_, false);
    } else {
        GuiScrollBar* v = vbar_;
        GuiScrollBar* h = hbar_;
        vbar_ = nullptr;
        hbar_ = nullptr;
        delete v;
        delete h;
    }
    PostRedraw();
    Layout();
}

// ---- selection ------------------------------------------------------------

void SheetGridView::ToggleMarks() {
    GuiScreen* screen = GuiGetScreen();
    if (screen == nullptr || !IsShown()) return;
    screen->BeginDraw(this);
    GuiRect clip = area_;
    clip.IntersectWith(frame_);
    screen->Invalidate(clip);
    DrawMarks(*screen);
    screen->EndDraw();
}

void SheetGridView::SetCurrentCell(SheetCellRef cell, bool scroll) {
    cell = Clamped(cell);
    if (cell.SameAs(current_) && showCurrent_) return;
    ToggleMarks();
    showCurrent_ = true;
    current_ = cell;
    const bool moved = scroll && MakeVisible(cell);
    if (!moved) ToggleMarks();
    if (moved) Redraw();
}

void SheetGridView::SelectCell(SheetCellRef cell) {
    if (rangeShown_) {
        ToggleMarks();
        rangeShown_ = false;
        ToggleMarks();
    }
    SetCurrentCell(cell, true);
    NotifyCurrentCell();
}

void SheetGridView::SelectRange(const SheetRange& range) {
    ToggleMarks();
    range_ = range;
    showCurrent_ = false;
    rangeShown_ = true;
    ToggleMarks();
    ExtendRange(range.Second());
}

void SheetGridView::SelectRangeAndShow(const SheetRange& range) {
    SelectCell(Clamped(range.Second()));
    SelectCell(Clamped(range.First()));
    SelectRange(range);
    Redraw();
}

void SheetGridView::SelectAll() {
    ToggleMarks();
    range_ = SheetRange::Make(0, 0, 0, 0);
    range_.Set(0, 0, 0, 0);
    rangeShown_ = true;
    current_ = SheetCellRef::Make(1, 1);
    ToggleMarks();
    NotifyCurrentCell();
}

void SheetGridView::ExtendRange(SheetCellRef cell) {
    cell = Clamped(cell);
    if (!(cell.SameAs(range_.Second()))) {
        ToggleMarks();
        range_.row2 = cell.row;
        range_.col2 = cell.column;
        ToggleMarks();
    }
    NotifySelection();
}

void SheetGridView::BeginRangeAt(GuiPoint p) {
    ToggleMarks();
    rangeShown_ = false;
    const SheetCellRef start = CellAtPointOrHeader(p);
    const SheetCellRef end = Clamped(start);
    range_ = SheetRange::Make(start.row, start.column, end.row, end.column);
    if (start.row == 0 || start.column == 0) showCurrent_ = false;
    if (!(start.row == 0 && start.column == 0)) {
        penDown_ = true;
        lastPen_ = p;
        StartAutoScroll();
    }
    rangeShown_ = true;
    if (start.row == 0 && start.column == 0) {
        range_.Set(0, 0, 0, 0);
        current_ = SheetCellRef::Make(1, 1);
    } else if (start.row != 0 && start.column != 0) {
        showCurrent_ = true;
        current_ = end;
    }
    ToggleMarks();
    NotifySelection();
}

void SheetGridView::ExtendToPoint(GuiPoint p) { Track(p, false); }

void SheetGridView::Track(GuiPoint p, bool marquee) {
    const SheetRange& r = marquee ? marquee_ : range_;
    if (r.row1 == 0) p.y = std::int16_t(area_.top + kHeaderDrag);
    if (r.col1 == 0) p.x = std::int16_t(area_.left + kHeaderDrag);
    const SheetCellRef cell = Clamped(CellAtPoint(p));
    if (marquee) {
        if (!cell.SameAs(marquee_.Second())) {
            ToggleMarks();
            marquee_.row2 = cell.row;
            marquee_.col2 = cell.column;
            ToggleMarks();
        }
    } else {
        ExtendRange(cell);
    }
    SetScrollStepFrom(p);
}

void SheetGridView::BeginMarqueeAt(GuiPoint p) {
    ToggleMarks();
    const SheetCellRef start = CellAtPointOrHeader(p);
    const SheetCellRef end = Clamped(start);
    marquee_ = SheetRange::Make(start.row, start.column, end.row, end.column);
    if (!(start.row == 0 && start.column == 0)) {
        penDown_ = true;
        lastPen_ = p;
        StartAutoScroll();
    }
    marqueeShown_ = true;
    ToggleMarks();
}

void SheetGridView::ExtendMarqueeToPoint(GuiPoint p) { Track(p, true); }

void SheetGridView::EndMarqueeAtPoint(GuiPoint p) {
    Track(p, true);
    penDown_ = false;
    StopAutoScroll();
}

void SheetGridView::HideMarquee() {
    if (!marqueeShown_) return;
    ToggleMarks();
    marqueeShown_ = false;
    ToggleMarks();
}

SheetRange SheetGridView::MarqueeRange() const {
    if (!marqueeShown_) return SheetRange::Cell(current_);
    return marquee_;
}

void SheetGridView::ShowTarget(bool on, bool copy) {
    if (on == targetShown_) return;
    ToggleMarks();
    if (on && copy) target_ = current_;
    if (!on && copy) current_ = Clamped(target_);
    targetShown_ = on;
    ToggleMarks();
}

void SheetGridView::SetTargetCell(SheetCellRef cell, bool scroll) {
    cell = Clamped(cell);
    if (cell.SameAs(target_) && targetShown_) return;
    ToggleMarks();
    targetShown_ = true;
    target_ = cell;
    const bool moved = scroll && MakeVisible(cell);
    if (!moved) ToggleMarks();
    if (moved) Redraw();
}

void SheetGridView::MoveInputCellToPoint(GuiPoint p) {
    const SheetCellRef cell = CellAtPoint(p);
    if (targetShown_) SetTargetCell(cell, false);
    else SetCurrentCell(cell, false);
    SetScrollStepFrom(p);
}

void SheetGridView::SelectBlock(SheetCellRef start, int rows, int columns) {
    start = Clamped(start);
    SheetRange range = SheetRange::Make(start.row, start.column, start.row + std::max(rows, 1) - 1,
                                        start.column + std::max(columns, 1) - 1);
    range.row2 = std::int16_t(std::min<int>(range.row2, kSheetRows));
    range.col2 = std::int16_t(std::min<int>(range.col2, kSheetColumns));
    SelectRangeAndShow(range);
}

void SheetGridView::SetScrollStepFrom(GuiPoint p) {
    lastPen_ = p;
    auto step = [](int v, int low, int high) {
        if (v >= high - kBorderPick) return 1;
        if (v < low + kBorderPick) return -1;
        return 0;
    };
    stepRows_ = step(p.y, area_.top, area_.bottom);
    stepColumns_ = step(p.x, area_.left, area_.right);
}

void SheetGridView::StartAutoScroll() {
    stepRows_ = 0;
    stepColumns_ = 0;
    if (GuiMessageQueue* queue = GuiGetMessageQueue())
        queue->SetTimer(this, kScrollTimerId, kScrollTimerTicks, kScrollTimerTicks);
    autoScroll_ = true;
}

void SheetGridView::StopAutoScroll() {
    if (autoScroll_) {
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->KillTimer(this, kScrollTimerId);
    }
    autoScroll_ = false;
    stepRows_ = 0;
    stepColumns_ = 0;
}

void SheetGridView::EndRangeAtPoint(GuiPoint p) {
    ExtendToPoint(p);
    penDown_ = false;
    StopAutoScroll();
    // A range of one cell is the current cell alone.
    if (range_.row1 != 0 && range_.col1 != 0 && range_.First().SameAs(range_.Second())) {
        ToggleMarks();
        rangeShown_ = false;
        showCurrent_ = true;
        current_ = Clamped(range_.First());
        ToggleMarks();
    } else {
        current_ = CurrentCell();
    }
    NotifyCurrentCell();
}

SheetCellRef SheetGridView::CurrentCell() const {
    if (targetShown_) return Clamped(target_);
    if (rangeShown_ && (range_.row1 == 0 || range_.col1 == 0)) return Clamped(range_.First());
    return current_;
}

SheetRange SheetGridView::SelectedRange() const {
    if (!rangeShown_) return SheetRange::Cell(current_);
    SheetRange r = range_;
    r.Normalise();
    return r;
}

void SheetGridView::NotifyCurrentCell() {
    if (window_ == nullptr) return;
    GuiMessage m;
    m.type = SheetGridMsg::kCurrentCellChanged;
    m.source = this;
    m.target = reinterpret_cast<GuiObject*>(window_);
    window_->OnGridNotice(m);
    // A window beside it on the same sheet (the cell viewer) follows.
    OsApplication* app = window_->App();
    OsAppView* other = app != nullptr ? app->OtherWindow(window_) : nullptr;
    if (other != nullptr && other != window_ && other->Document() == window_->Document()) {
        GuiMessage copy = m;
        copy.target = other;
        other->Message(copy);
    }
}

void SheetGridView::NotifySelection() {
    if (window_ == nullptr) return;
    GuiMessage m;
    m.type = SheetGridMsg::kSelectionChanged;
    m.source = this;
    window_->OnGridNotice(m);
}

// ---- keys -----------------------------------------------------------------

bool SheetGridView::MoveBy(int rows, int columns) {
    if (IsEditing()) {
        if (!CommitEdit()) return false;
    } else if (window_ != nullptr && window_->IsEditActive() && !window_->CommitEdit(false)) {
        return false;
    }
    SheetCellRef cell = CurrentCell();
    cell.AddClamped(rows, columns);
    SelectCell(cell);
    return true;
}

void SheetGridView::MoveAfterEnter() {
    switch (cursorMovement_) {
        case 1: MoveBy(1, 0); break;
        case 2: MoveBy(0, 1); break;
        default: MoveBy(0, 0); break;
    }
}

std::uint16_t SheetGridView::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPenDown: {
            Document().SetPendingMessage(0);
            const GuiPoint p{GuiPackedX(m.Point()), GuiPackedY(m.Point())};
            if (HasScrollBars() && (p.x >= area_.right || p.y >= area_.bottom)) return 0;
            StopAutoScroll();
            if (!ChoosePenMode(p)) return 0;
            return GuiToolView::Message(m);
        }
        case GuiMsg::kDrawNow:
            RecalculateQuietly();
            Redraw();
            return 0;
        case GuiMsg::kGainFocus: {
            Document().SetPendingMessage(0);
            if (IsBusyMode()) {
                HideMarquee();
                if (targetShown_) ShowTarget(false, false);
                EnterDropMode();
            }
            const std::uint16_t answer = GuiToolView::Message(m);
            if (window_ != nullptr && !window_->IsEditActive()) window_->ShowCellInEditLine();
            return answer;
        }
        case GuiMsg::kLoseFocus:
            // The edit line keeps its text; the pointing ends.
            if (IsEditing() && window_ != nullptr && !window_->EditBar()->Line()->HasStatus(GuiStatus::kInFocusChain))
                EnterDropMode();
            return GuiToolView::Message(m);
        case GuiMsg::kPointerEnter:
        case GuiMsg::kPointerLeave:
            if (SheetGridTool* tool = CurrentMode()) {
                if (m.type == GuiMsg::kPointerEnter)
                    tool->DragEnter(GuiPoint{GuiPackedX(m.Point()), GuiPackedY(m.Point())});
                else
                    tool->DragLeave();
            }
            return GuiToolView::Message(m);
        case GuiMsg::kCut:
        case GuiMsg::kCopy:
        case GuiMsg::kPaste:
            // The window holds the clipboard commands.
            if (window_ != nullptr) {
                GuiMessage up = m;
                up.target = window_;
                return window_->Message(up);
            }
            return 0;
        case GuiMsg::kDraggedClip:
            if (window_ == nullptr || m.source != window_->EditLine())
                if (SheetGridTool* tool = CurrentMode()) tool->ClipRequest(m);
            return 0;
        case GuiMsg::kKey: {
            Document().SetPendingMessage(0);
            const int code = m.data;
            if (SheetEditTool* edit = EditTool()) {
                switch (code) {
                    case EditKey::kBackspace:
                        if (marqueeShown_) {
                            HideMarquee();
                            edit->Insert("", false);
                        } else {
                            edit->SendKey(EditKey::kBackspace);
                        }
                        return 1;
                    case EditKey::kEscape:
                        edit->Restore();
                        EndEditing();
                        return 1;
                    default: break;
                }
            }
            switch (code) {
                case EditKey::kBackspace:
                case EditKey::kDelete:
                    ClearContents();
                    if (window_ != nullptr) window_->LeaveEditMode();
                    return 1;
                case EditKey::kTab:
                case EditKey::kPageUp:
                case EditKey::kPageDown:
                case EditKey::kEscape:
                    return 1;
                case EditKey::kEnter:
                    MoveAfterEnter();
                    return 1;
                case EditKey::kUp:
                    MoveBy(-1, 0);
                    return 1;
                case EditKey::kDown:
                    MoveBy(1, 0);
                    return 1;
                case EditKey::kLeft:
                    MoveBy(0, -1);
                    return 1;
                case EditKey::kRight:
                    MoveBy(0, 1);
                    return 1;
                default:
                    if (code >= 32 && code != 127 && !GuiIsKeyCode(unsigned(code)) && window_ != nullptr) {
                        if (SheetEditTool* edit = EditTool()) {
                            edit->PassMessage(m);
                            return 1;
                        }
                        window_->BeginEditWithKey(m);
                        return 1;
                    }
                    return GuiToolView::Message(m);
            }
        }
        case kMsgClear:
            HostPollBreak();
            ClearContents();
            EndEditing();
            return 0;
        case kMsgEndTool:
            penDown_ = false;
            StopAutoScroll();
            return 0;
        case GuiMsg::kTimer:
            if (m.data != kScrollTimerId) break;
            ScrollBy(stepRows_, stepColumns_);
            if (SheetGridTool* tool = CurrentMode()) tool->Timer();
            return 0;
        default: break;
    }
    if (m.type == GuiSignalType(kVerticalBarId, 8) && vbar_ != nullptr) {
        ScrollTo(vbar_->Range().position, left_);
        return 0;
    }
    if (m.type == GuiSignalType(kHorizontalBarId, 8) && hbar_ != nullptr) {
        ScrollTo(top_, hbar_->Range().position);
        return 0;
    }
    if (m.type == kClearSignal) {
        ClearContents();
        EndEditing();
        return 0;
    }
    return GuiToolView::Message(m);
}

// ---- pen modes ------------------------------------------------------------

int SheetGridView::PenMode() const {
    if (GuiTool* pending = PendingTool()) return pending->Kind();
    GuiToolRef current;
    PeekTool(current);
    return current ? current->Kind() : SheetPenMode::kBase;
}

SheetGridTool* SheetGridView::CurrentMode() const {
    GuiToolRef current;
    const_cast<SheetGridView*>(this)->GetTool(current);
    return dynamic_cast<SheetGridTool*>(current.Get());
}

SheetEditTool* SheetGridView::EditTool() const {
    if (!IsEditing()) return nullptr;
    return dynamic_cast<SheetEditTool*>(CurrentMode());
}

void SheetGridView::SetMode(SheetGridTool* tool, bool pending) {
    if (pending) SetPendingTool(tool);
    else SetTool(tool);
}

void SheetGridView::EnterSelectionMode() {
    if (PenMode() != SheetPenMode::kSelection) SetMode(new SheetSelectTool(this), true);
}

void SheetGridView::EnterDropMode() {
    if (PenMode() != SheetPenMode::kDrop) SetMode(new SheetDropTool(this), true);
}

bool SheetGridView::ChoosePenMode(GuiPoint point) {
    SheetEditLine* line = window_ != nullptr ? window_->EditBar()->Line() : nullptr;
    if (IsEditing()) {
        // A formula being typed takes references from the pen.
        if (line != nullptr && line->EnterFunctionIfFormula()) return true;
        if (!CommitEdit()) return false;
        EnterSelectionMode();
    } else if (window_ != nullptr && window_->IsEditing() && line != nullptr) {
        if (line->EnterFunctionIfFormula()) {
            BeginPointing(false);
            return true;
        }
        if (!window_->CommitEdit(false)) return false;
    } else if (window_ != nullptr && window_->IsEditParked()) {
        return true;
    }
    const int mode = PenMode();
    if (mode == SheetPenMode::kDrop || mode == SheetPenMode::kDragCopy || mode == SheetPenMode::kEditing)
        EnterSelectionMode();
    if (ColumnBorderAt(point) != -1) {
        SetMode(new SheetColumnWidthTool(this), true);
    } else if (rangeShown_ && RangeRect(range_).ContainsXY(point.x, point.y)) {
        SetMode(new SheetDragCopyTool(this), true);
    } else {
        EnterSelectionMode();
    }
    return true;
}

// ---- editing --------------------------------------------------------------

void SheetGridView::BeginPointing(bool clear) {
    if (window_ == nullptr || IsEditing()) return;
    window_->EnterEditMode();
    SetMode(new SheetEditTool(this, window_->EditBar()->Line(), clear), true);
    GuiToolRef current;
    GetTool(current);
}

bool SheetGridView::CommitEdit() {
    if (window_ == nullptr) return false;
    if (SheetEditTool* edit = EditTool()) window_->EditBar()->Line()->SetCursorChars(edit->Caret());
    HideMarquee();
    if (!window_->CommitEdit(false)) return false;
    window_->LeaveEditMode();
    window_->ShowCellInEditLine();
    return true;
}

void SheetGridView::EndEditing() {
    HideMarquee();
    if (window_ == nullptr) return;
    window_->LeaveEditMode();
    window_->ShowCellInEditLine();
}

void SheetGridView::PasteIntoEdit(const std::string& text) {
    if (window_ == nullptr) return;
    if (!IsEditing()) BeginPointing(true);
    if (SheetEditTool* edit = EditTool()) edit->Insert(text, true);
}

// ---- attribute commands ---------------------------------------------------

template <typename Command, typename... Args>
void SheetGridView::RunFormat(Args... args) {
    OsBusyBegin();
    Command command(Document(), args...);
    if (Document().TakeUndoSnapshot()) command.Run(SelectedRange());
    OsBusyEnd();
    PostRedraw();
}

void SheetGridView::SetFontBit(bool on) { RunFormat<SetFontCommand>(on ? 28 : 27); }
void SheetGridView::SetBit30(bool on) { RunFormat<SetDecimalCommand>(on); }
void SheetGridView::SetBit31(bool on) { RunFormat<SetEntryModeCommand>(on); }
void SheetGridView::SetAlignment(int alignment) { RunFormat<SetAlignmentCommand>(alignment); }
void SheetGridView::SetNumberFormat(int mode, int digits) { RunFormat<SetNumberFormatCommand>(mode, digits); }

void SheetGridView::SetColumnWidth(int column, int width) {
    OsBusyBegin();
    SheetColumnWidthCommand command(Document());
    if (Document().TakeUndoSnapshot()) command.SetWidths(column, column, std::max(width, 10));
    OsBusyEnd();
    Layout();
    PostRedraw();
}

void SheetGridView::ClearContents() {
    OsBusyBegin();
    Document().TakeUndoSnapshot();
    ClearContentsCommand command(Document());
    command.Run(SelectedRange());
    OsBusyEnd();
    Redraw();
    if (command.Changed()) Document().AnnounceChange();
}

// ---- options --------------------------------------------------------------

void SheetGridView::ReadOptions() {
    SheetOptions options;
    options.Load();
    SetScrollBars(options.scrollBars != 0);
    cursorMovement_ = int(options.cursorMovement);
}

void SheetGridView::WriteOptions() {
    SheetOptions options;
    options.scrollBars = HasScrollBars() ? 1 : 0;
    options.cursorMovement = std::uint32_t(cursorMovement_);
    options.Save();
}

void SheetGridView::ReloadOptions() {
    WriteOptions();
    ReadOptions();
}

// ---- document -------------------------------------------------------------

void SheetGridView::Reset() {
    EndTool();
    SetTool(new SheetSelectTool(this));
    penDown_ = false;
    marqueeShown_ = false;
    targetShown_ = false;
    StopAutoScroll();
    current_ = SheetCellRef::Make(1, 1);
    showCurrent_ = true;
    rangeShown_ = false;
    top_ = 1;
    left_ = 1;
    Layout();
    if (IsShown()) PostRedraw();
}

void SheetGridView::AttachDocument(SheetDocument* document) {
    document_.AttachObject(static_cast<StoredCollection*>(document));
    Layout();
}

void SheetGridView::Refresh() {
    SheetRecalcAll(&Document());
    Document().Tidy();
    Redraw();
}

void SheetGridView::RecalculateQuietly() {
    SheetDocument& document = Document();
    if (!document.NeedsRecalc()) return;
    // A recalculation alone is no change of the sheet.
    const bool second = document.Modified2();
    SheetRecalcAll(&document);
    document.SetModifiedBytes(document.HasData(), second);
    NotifyCurrentCell();
}

void SheetGridView::PostRedraw() {
    if (!IsShown()) return;
    InvalidateClient();
    GuiPostRedraw(this);
}

void SheetGridView::Redraw() {
    if (!IsShown()) return;
    InvalidateClient();
    Draw();
}

void SheetGridView::ShowRangeTooLarge() {
    if (auto box = BaseGlobals().os.messageBox) box("ERROR!", "Range too large\nMust contain less than 501 cells", 1);
}

}  // namespace tl

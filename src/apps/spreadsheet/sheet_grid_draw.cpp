// Drawing the grid: headers, grid lines, the cells with text running on over
// empty neighbours, and the selection marks drawn by exclusive-or.
#include <algorithm>
#include <string>

#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr int kOverflowMargin = 20;
constexpr std::uint16_t kHeaderStyle = 129;
constexpr std::uint16_t kAlignBits = GuiPromptStyle::kTextLeft | GuiPromptStyle::kTextRight;
constexpr int kHeaderFont = 6;

const GuiPen kInk{1, 1, 0};
const GuiPen kPaperFill{0, 0, GuiPen::kFilled};
const GuiPen kInvert{0, 0, GuiPen::kFilled};

std::string ColumnLetters(int column) {
    if (column < 1 || column > kSheetColumns) return {};
    std::string text;
    if (column > 26) text += char('A' + (column - 1) / 26 - 1);
    text += char('A' + (column - 1) % 26);
    return text;
}

bool HasContent(const SheetCell& cell) {
    if (cell.Input() != nullptr) return true;
    const std::string* text = cell.Text();
    return text != nullptr && !text->empty();
}

// Narrows the object's visible rectangle for a while and puts it back.
class VisibleClip {
public:
    VisibleClip(GuiObject& object, const GuiRect& clip) : object_(object), saved_(object.Visible()) {
        GuiRect r = saved_;
        r.IntersectWith(clip);
        object_.SetVisible(r);
    }
    ~VisibleClip() { object_.SetVisible(saved_); }
    bool Empty() const { return object_.Visible().IsEmpty(); }

private:
    GuiObject& object_;
    GuiRect saved_;
};

}  // namespace

void SheetGridView::DrawSelf(GuiScreen& screen) {
    const GuiRect& f = frame_;
    screen.DrawRectangle(this, f, kPaperFill, 0, kGuiModeCopy);
    DrawHeaders(screen);
    if (Document().NeedsRecalc()) {
        // The cells wait for the recalculation, which draws them again.
        GuiMessage m;
        m.type = GuiMsg::kDrawNow;
        m.target = this;
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->PushOrMerge(m);
    } else {
        VisibleClip clip(*this, area_);
        if (!clip.Empty()) {
            DrawCells(screen);
            DrawMarks(screen);
        }
    }
    if (HasScrollBars()) {
        const GuiRect corner(std::int16_t(f.right - kScrollBarSize), std::int16_t(f.bottom - kScrollBarSize),
                             f.right, f.bottom);
        screen.DrawRectangle(this, corner, GuiPen{1, 1, GuiPen::kFilled}, 0, kGuiModeCopy);
    }
}

void SheetGridView::DrawHeaders(GuiScreen& screen) {
    const GuiRect& f = frame_;
    const int lineBottom = std::min<int>(f.bottom, area_.bottom);
    const int lineRight = std::min<int>(f.right, area_.right);
    const GuiFont* font = GuiGetFont(kHeaderFont);
    painter_.SetStyle(kHeaderStyle);
    painter_.SetFont(font);
    for (int column = left_;; ++column) {
        const GuiRect r = CellRect(SheetCellRef::Make(1, column));
        if (r.left >= f.right) break;
        const std::string letters = ColumnLetters(column);
        painter_.Place(GuiRect(r.left, f.top, r.right, std::int16_t(area_.top - 1)));
        painter_.SetText(letters.c_str());
        painter_.Paint(screen, this);
        screen.DrawLine(this, r.left, f.top - 1, r.left, lineBottom, kInk, 1, kGuiModeCopy);
        if (column >= kSheetColumns) break;
    }
    for (int row = top_;; ++row) {
        const GuiRect r = CellRect(SheetCellRef::Make(row, 1));
        if (r.top >= area_.bottom) break;
        const std::string number = row < 1000 ? std::to_string(row) : std::string();
        painter_.Place(GuiRect(f.left, r.top, std::int16_t(area_.left - 1), r.bottom));
        painter_.SetText(number.c_str());
        painter_.Paint(screen, this);
        screen.DrawLine(this, f.left, r.top, lineRight, r.top, kInk, 1, kGuiModeCopy);
        if (row >= kSheetRows) break;
    }
    painter_.SetText("");
    screen.DrawRectangle(this, GuiRect(f.left, f.top, f.right, std::int16_t(area_.top - 1)), kInvert, 0,
                         kGuiModeInvert);
    screen.DrawRectangle(this, GuiRect(f.left, area_.top, std::int16_t(area_.left - 1), f.bottom), kInvert,
                         0, kGuiModeInvert);
}

void SheetGridView::DrawCells(GuiScreen& screen) {
    const SheetDocument& document = Document();
    const int lastColumn = std::min(right_, kSheetColumns);
    for (int row = top_; row <= kSheetRows; ++row) {
        const GuiRect rowRect = CellRect(SheetCellRef::Make(row, left_));
        if (rowRect.top >= area_.bottom) break;
        // Walked from the right: each filled cell ends the room of the text
        // to its left.
        int limit = frame_.right + kOverflowMargin;
        for (int column = lastColumn; column >= 1 && limit > 0; --column) {
            const SheetCell* cell = document.CellAt(row, column);
            if (cell == nullptr || !HasContent(*cell)) continue;
            GuiRect box = CellRect(SheetCellRef::Make(row, column));
            if (!cell->HasNumberResult()) {
                const int wanted = box.left + cell->PreferredWidth();
                if (wanted > box.right) box.right = std::int16_t(std::min(wanted, limit));
            }
            if (box.right > box.left) DrawCell(screen, *cell, box);
            limit = box.left;
        }
    }
}

void SheetGridView::DrawCell(GuiScreen& screen, const SheetCell& cell, const GuiRect& box) {
    const GuiRect inner(std::int16_t(box.left + 1), std::int16_t(box.top + 1), std::int16_t(box.right - 1),
                        std::int16_t(box.bottom - 1));
    if (inner.IsEmpty()) return;
    screen.DrawRectangle(this, inner, kPaperFill, 0, kGuiModeCopy);
    screen.DrawLine(this, box.left, box.top, box.left, box.bottom, kInk, 1, kGuiModeCopy);
    painter_.Place(inner);
    painter_.SetFont(GuiGetFont(cell.Font()));
    cell.DrawText(painter_);
    int align = cell.Alignment();
    if (align == 0) align = cell.HasNumberResult() ? 2 : 1;
    std::uint16_t style = std::uint16_t(kPainterStyle & ~kAlignBits);
    if (align == 1) style |= GuiPromptStyle::kTextLeft;
    if (align == 2) style |= GuiPromptStyle::kTextRight;
    painter_.SetStyle(style);
    painter_.Paint(screen, this);
    painter_.SetText("");
}

void SheetGridView::DrawMarks(GuiScreen& screen) {
    VisibleClip clip(*this, area_);
    if (clip.Empty()) return;
    GuiRect r;
    bool filled = true;
    if (rangeShown_) {
        r = RangeRect(range_);
    } else if (showCurrent_) {
        r = CellRect(current_);
    } else {
        filled = false;
    }
    r.Deflate(1);
    if (filled && !r.IsEmpty()) screen.DrawRectangle(this, r, kInvert, 0, kGuiModeInvert);
    // The target cell: a one-pixel frame just inside the cell.
    if (targetShown_) {
        GuiRect t = CellRect(target_);
        t.Deflate(1);
        if (!t.IsEmpty()) {
            const auto bar = [&](int x0, int y0, int x1, int y1) {
                if (x1 >= x0 && y1 >= y0)
                    screen.DrawRectangle(this, GuiRect(std::int16_t(x0), std::int16_t(y0), std::int16_t(x1), std::int16_t(y1)),
                                         kInvert, 0, kGuiModeInvert);
            };
            bar(t.left, t.top, t.right, t.top);
            bar(t.left, t.bottom, t.right, t.bottom);
            bar(t.left, t.top + 1, t.left, t.bottom - 1);
            bar(t.right, t.top + 1, t.right, t.bottom - 1);
        }
    }
    // The marquee: a dotted frame, every other pixel inverted, kept inside
    // the cell area.
    if (marqueeShown_) {
        GuiRect m = RangeRect(marquee_);
        m.IntersectWith(Visible());
        if (!m.IsEmpty()) {
            screen.XorDottedHLine(m.left, m.right, m.top);
            if (m.bottom > m.top) screen.XorDottedHLine(m.left, m.right, m.bottom);
            if (m.bottom - m.top > 1) {
                screen.XorDottedVLine(m.top + 1, m.bottom - 1, m.left);
                if (m.right > m.left) screen.XorDottedVLine(m.top + 1, m.bottom - 1, m.right);
            }
        }
    }
}

}  // namespace tl

#include "apps/statistics/stat_list_grid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_detokenize.h"
#include "apps/statistics/stat_cell_entry.h"
#include "base/gui_rect_of.h"
#include "base/setup_flags.h"
#include "gui/gui_display.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_dispatcher.h"
#include "gui/gui_pen.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_state.h"
#include "stats/stat_cell_value.h"
#include "stats/stat_list_columns.h"

namespace tl {

namespace {

constexpr int kCellFont = 21;
constexpr int kWidthFlag = 6;
constexpr int kMaxCellChars = 22;
using GuiEditKeys::Key::kDown;
using GuiEditKeys::Key::kLeft;
using GuiEditKeys::Key::kRight;
using GuiEditKeys::Key::kUp;
constexpr char kLock[] = "\xEE\x7B";
constexpr char kCalLabel[] = "Cal\xEE\x86";

// Plain frames: a cell paints its own paper, inverted while it has the focus.
constexpr std::uint16_t kCellStyle = GuiBorder::kPlainFrame | GuiPromptStyle::kOwnText |
                                     GuiPromptStyle::kSelectable | GuiPromptStyle::kTextLeft;
constexpr std::uint16_t kLabelStyle =
    GuiBorder::kPlainFrame | GuiPromptStyle::kOwnText | GuiPromptStyle::kTextLeft;
// A cell tells its tap as signal 8; signal 1 is the selectable prompt's own.
constexpr std::uint16_t kCellSignals = 0x0102;
constexpr unsigned kTapSignal = 8;
constexpr int kNoRow = -1;

const GuiRect kNowhere(0, 0, -1, -1);

int CellWidthFor(int widthCode) {
    return widthCode == 2 ? 55 : widthCode == 4 ? 25 : 37;
}

// Text cut to what fits in the width (whole characters).
std::string Fit(const std::string& text, const GuiFont* font, int width) {
    std::string out = text;
    while (!out.empty() && GuiFontTextWidth(font, out.c_str()) > width) {
        std::size_t cut = out.size() - 1;
        // A two-byte character goes whole.
        if (cut >= 1) {
            const unsigned char lead = static_cast<unsigned char>(out[cut - 1]);
            if (lead >= 0xEC && lead <= 0xEE) --cut;
        }
        out.resize(cut);
    }
    return out;
}

}  // namespace

int StatWidthCodeFromSetup() {
    const int flag = OsGetSetupFlag(kWidthFlag);
    return flag == 0 ? 2 : flag == 2 ? 4 : 3;
}

StatListGrid::StatListGrid(const GuiRect& frame, int widthCode, int column, int row)
    : GuiWindow(frame, 0) {
    column_ = std::clamp(column, 1, kColumns);
    row_ = std::clamp(row, kStatNameRow, kStatFormulaRow);
    LoadFormulas();
    hScroll_.maximum = std::int16_t(HorizontalRange());
    vScroll_.maximum = std::int16_t(VerticalRange());
    hBar_ = new GuiHScrollBar(GuiRect(), hScroll_, kHorizontalBarId);
    vBar_ = new GuiVScrollBar(GuiRect(), vScroll_, kVerticalBarId);
    GuiObject::Add(hBar_, false);
    GuiObject::Add(vBar_, false);
    const GuiFont* font = GuiGetFont(kCellFont);
    auto make = [&](std::uint16_t id, std::uint16_t style) {
        auto* cell = new GuiPrompt(kNowhere, "", id, style);
        cell->SetFont(font);
        if (id != 0) cell->SetSignalMask(kCellSignals);
        GuiObject::Add(cell, false);
        return cell;
    };
    for (int i = 0; i <= kMaxVisibleColumns; ++i) {
        formulaCells_[std::size_t(i)] = make(std::uint16_t(kFormulaCellId + i), kCellStyle);
        nameCells_[std::size_t(i)] = make(std::uint16_t(kNameCellId + kCellIdStride * i), kCellStyle);
        for (int k = 0; k < kMaxVisibleRows; ++k)
            elementCells_[std::size_t(i * kMaxVisibleRows + k)] =
                make(std::uint16_t(kNameCellId + 1 + kCellIdStride * i + k), kCellStyle);
    }
    for (GuiPrompt*& label : rowLabels_) label = make(0, kLabelStyle);
    calLabel_ = make(0, kLabelStyle);
    calLabel_->SetText(kCalLabel);
    PlaceBars();
    LayOut(widthCode);
}

void StatListGrid::PlaceBars() {
    const GuiRect& c = Client();
    hBar_->Resize(GuiRect(c.left, std::int16_t(c.bottom - kBarRoom + 1),
                          std::int16_t(c.right - kBarRoom), c.bottom));
    vBar_->Resize(GuiRect(std::int16_t(c.right - kBarRoom + 1), c.top, c.right,
                          std::int16_t(c.bottom - kBarRoom)));
}

void StatListGrid::SyncBars() {
    for (GuiScrollBar* bar : {static_cast<GuiScrollBar*>(hBar_), static_cast<GuiScrollBar*>(vBar_)}) {
        const GuiScrollInfo& range = bar == vBar_ ? vScroll_ : hScroll_;
        if (GuiScrollInfoEqual(bar->Range(), range)) continue;
        bar->SetRange(range);
        if (bar->IsShown()) bar->Draw();
    }
}

void StatListGrid::LoadFormulas() {
    for (int c = 1; c <= kColumns; ++c) formulas_[std::size_t(c - 1)] = StatGetColumnFormula(c).value_or("");
}

void StatListGrid::LayOut(int widthCode) {
    widthCode_ = widthCode == 2 || widthCode == 4 ? widthCode : 3;
    cellWidth_ = CellWidthFor(widthCode_);
    const GuiRect& f = Frame();
    // Every column whose cell ends left of the bar: the last one's gap may
    // run under the bar (a 156-pixel grid holds three 37-pixel columns).
    visibleColumns_ = std::clamp((f.Width() - 34) / Pitch(), 1, kMaxVisibleColumns);
    visibleRows_ = std::clamp((f.Height() - 32) / kRowPitch, 1, kMaxVisibleRows);
    MakeCursorVisible();
    PlaceCells();
    SetScrollRanges();
    Redraw();
}

void StatListGrid::PlaceCells() {
    const GuiRect& c = Client();
    const int h = c.Height();
    const int x0 = c.left, y0 = c.top;
    auto place = [&](GuiPrompt* cell, bool shown, int left, int top, int right, int bottom) {
        cell->Resize(shown ? GuiRectOf(x0 + left, y0 + top, x0 + right, y0 + bottom) : kNowhere);
    };
    // Rows whose cells fit above the "Cal" row's line.
    int rows = 0;
    while (rows < visibleRows_ && 12 + (rows + 1) * kRowPitch <= h - 20) ++rows;
    // A row's cell reaches the top pixel of the next; the last stops above the
    // "Cal" row's line.
    auto rowBottom = [&](int k) { return std::min(21 + k * kRowPitch, h - 21); };
    for (int k = 0; k < kMaxVisibleRows; ++k)
        place(rowLabels_[std::size_t(k)], k < rows, 1, 12 + k * kRowPitch, 25, rowBottom(k));
    place(calLabel_, true, 1, h - 19, 25, h - 11);
    for (int i = 0; i <= kMaxVisibleColumns; ++i) {
        const bool shown = i < visibleColumns_;
        const int left = kFirstCellX + i * Pitch(), right = left + cellWidth_ - 1;
        place(nameCells_[std::size_t(i)], shown, left, 1, right, 10);
        place(formulaCells_[std::size_t(i)], shown, left, h - 19, right, h - 11);
        for (int k = 0; k < kMaxVisibleRows; ++k)
            place(elementCells_[std::size_t(i * kMaxVisibleRows + k)], shown && k < rows, left,
                  12 + k * kRowPitch, right, rowBottom(k));
    }
    labelledTop_ = kNoRow;
}

void StatListGrid::SetScrollRanges() {
    hScroll_.visible = std::int16_t(visibleColumns_);
    const int hNeed = firstColumn_ + visibleColumns_ + 1;
    if (hNeed < 100) hScroll_.maximum = std::int16_t(std::max<int>(hScroll_.maximum, hNeed));
    hScroll_.maximum = std::int16_t(std::min<int>(hScroll_.maximum, 100));
    hScroll_.position = std::int16_t(std::min<int>(firstColumn_, hScroll_.maximum));
    vScroll_.visible = std::int16_t(visibleRows_);
    const int vNeed = topRow_ + visibleRows_ + 1;
    vScroll_.maximum = std::int16_t(std::min(std::max<int>(vScroll_.maximum, vNeed), kStatFormulaRow));
    vScroll_.position = std::int16_t(std::min<int>(topRow_, vScroll_.maximum));
    SyncBars();
}

int StatListGrid::HorizontalRange() {
    return std::min(std::max(StatColumnCount(), 6) + 1, 100);
}

void StatListGrid::GrowHorizontalRange() {
    if (column_ + 1 < hScroll_.maximum) return;
    if (column_ == kColumns)
        hScroll_.maximum = 100;
    else if (hScroll_.maximum < 99)
        hScroll_.maximum = std::int16_t(column_ + 2);
}

void StatListGrid::ExtendVerticalRange() {
    vScroll_.maximum = std::int16_t(std::max<int>(vScroll_.maximum, VerticalRange()));
    SyncBars();
}

void StatListGrid::ScrollTo(bool vertical, int position) {
    GuiScrollInfo& s = vertical ? vScroll_ : hScroll_;
    const int cap = vertical ? kStatFormulaRow : 100;
    position = std::clamp(position, 1, int(s.maximum));
    if (position == 1)
        s.maximum = std::int16_t(vertical ? VerticalRange() : HorizontalRange());
    else if (position + s.visible >= s.maximum && s.maximum < cap)
        s.maximum = std::int16_t(s.maximum + 1);
    s.position = std::int16_t(position);
    if (vertical)
        topRow_ = std::min(position, kStatLastElementRow);
    else
        firstColumn_ = std::min(position, kColumns);
    SyncBars();
    Redraw();
    FollowFocus();
}

void StatListGrid::Resize(const GuiRect& frame) {
    GuiWindow::Resize(frame);
    PlaceBars();
    LayOut(widthCode_);
}

int StatListGrid::VerticalRange() const {
    int longest = 0;
    const int columns = std::max(StatColumnCount(), 6);
    for (int c = 1; c <= columns; ++c) longest = std::max(longest, StatColumnLength(c));
    int range = longest + 1;
    if (visibleRows_ > kMaxVisibleRows) range += visibleRows_ - kMaxVisibleRows;
    return range <= 100 ? 101 : range;
}

void StatListGrid::MakeCursorVisible() {
    if (column_ < firstColumn_) firstColumn_ = column_;
    if (column_ >= firstColumn_ + visibleColumns_) firstColumn_ = column_ - visibleColumns_ + 1;
    if (row_ != kStatNameRow && row_ < topRow_) topRow_ = row_;
    if (row_ <= kStatLastElementRow && row_ >= topRow_ + visibleRows_)
        topRow_ = row_ - visibleRows_ + 1;
    topRow_ = std::max(topRow_, 1);
}

void StatListGrid::MoveCursor(int column, int row) {
    column_ = std::clamp(column, 1, kColumns);
    row_ = std::clamp(row, kStatNameRow, kStatFormulaRow);
    MakeCursorVisible();
    GrowHorizontalRange();
    SetScrollRanges();
    Redraw();
    FollowFocus();
}

void StatListGrid::JumpTo(int row, int topRow) {
    topRow_ = std::clamp(topRow, 1, kStatLastElementRow);
    MoveCursor(column_, row);
}

void StatListGrid::ResetView(int widthCode) {
    topRow_ = 1;
    firstColumn_ = 1;
    vScroll_.maximum = std::int16_t(VerticalRange());
    hScroll_.maximum = std::int16_t(HorizontalRange());
    LayOut(widthCode);
}

bool StatListGrid::CursorKey(std::uint16_t code) {
    switch (code) {
        case kUp:
            if (row_ == kStatFormulaRow) return true;
            if (row_ > kStatNameRow) MoveCursor(column_, row_ - 1);
            return true;
        case kDown: {
            if (row_ >= kStatLastElementRow) return true;
            char folder[9] = {}, name[9] = {};
            if (!StatGetColumnList(column_, folder, name)) return true;
            MoveCursor(column_, row_ + 1);
            return true;
        }
        case kLeft:
            MoveCursor(column_ - 1, row_);
            return true;
        case kRight:
            MoveCursor(column_ + 1, row_);
            return true;
        default:
            return false;
    }
}

void StatListGrid::SetEditing(bool on) {
    editing_ = on;
    // Typing on the last row of the range opens the row below it.
    if (on && row_ == vScroll_.maximum && row_ <= kStatLastElementRow)
        vScroll_.maximum = std::int16_t(std::min({row_ + 1, kStatFormulaRow, VerticalRange() + 1}));
    SyncBars();
    Redraw();
}

void StatListGrid::Redraw() {
    RefreshCells();
}

GuiPrompt* StatListGrid::CellWidget(int column, int row) const {
    const int i = column - firstColumn_;
    if (i < 0 || i >= visibleColumns_) return nullptr;
    GuiPrompt* cell = nullptr;
    if (row == kStatNameRow) {
        cell = nameCells_[std::size_t(i)];
    } else if (row == kStatFormulaRow) {
        cell = formulaCells_[std::size_t(i)];
    } else {
        const int k = row - topRow_;
        if (k < 0 || k >= kMaxVisibleRows) return nullptr;
        cell = elementCells_[std::size_t(i * kMaxVisibleRows + k)];
    }
    return cell->Frame().IsEmpty() ? nullptr : cell;
}

bool StatListGrid::CellOfId(std::uint16_t id, int& column, int& row) const {
    int i = 0;
    if (id >= kFormulaCellId && id < kFormulaCellId + kMaxVisibleColumns + 1) {
        i = id - kFormulaCellId;
        row = kStatFormulaRow;
    } else if (id >= kNameCellId && id < kNameCellId + kCellIdStride * (kMaxVisibleColumns + 1)) {
        i = (id - kNameCellId) / kCellIdStride;
        const int k = (id - kNameCellId) % kCellIdStride - 1;
        row = k < 0 ? kStatNameRow : topRow_ + k;
        if (row > kStatLastElementRow) return false;
    } else {
        return false;
    }
    column = firstColumn_ + i;
    return column <= kColumns && CellWidget(column, row) != nullptr;
}

void StatListGrid::FillCell(GuiPrompt* cell, int column, int row) {
    bool right = false;
    std::string text;
    if (column <= kColumns && row <= kStatFormulaRow)
        text = Fit(CellText(column, row, &right), cell->Font(), cellWidth_ - 1);
    std::uint16_t style = kCellStyle;
    if (row == kStatFormulaRow && text == kLock)
        style &= std::uint16_t(~GuiPromptStyle::kTextLeft);
    else if (right)
        style = std::uint16_t((style & ~GuiPromptStyle::kTextLeft) | GuiPromptStyle::kTextRight);
    if (cell->GetStyle() != style) {
        cell->SetStyle(style);
        if (cell->IsShown()) cell->InvalidateClient();
    }
    if (text != (cell->Text() ? cell->Text() : "")) cell->SetText(text.c_str());
}

void StatListGrid::RedrawRowLabels() {
    labelledTop_ = kNoRow;
    FillCells();
    for (GuiPrompt* label : rowLabels_)
        if (label->IsShown() && !label->Frame().IsEmpty()) label->Draw();
}

void StatListGrid::RefreshCells() {
    FillCells();
    if (!IsShown()) return;
    InvalidateClient();
    Draw();
}

void StatListGrid::FillCells() {
    for (int i = 0; i < visibleColumns_; ++i) {
        const int column = firstColumn_ + i;
        FillCell(nameCells_[std::size_t(i)], column, kStatNameRow);
        FillCell(formulaCells_[std::size_t(i)], column, kStatFormulaRow);
        for (int k = 0; k < kMaxVisibleRows; ++k) {
            GuiPrompt* cell = elementCells_[std::size_t(i * kMaxVisibleRows + k)];
            if (cell->Frame().IsEmpty()) break;
            FillCell(cell, column, topRow_ + k);
        }
    }
    if (labelledTop_ == topRow_) return;
    labelledTop_ = topRow_;
    for (int k = 0; k < kMaxVisibleRows; ++k) {
        char text[12] = {};
        if (topRow_ + k <= kStatLastElementRow) std::snprintf(text, sizeof text, "%d", topRow_ + k);
        rowLabels_[std::size_t(k)]->SetText(text);
    }
}

void StatListGrid::FocusCursorCell() {
    GuiPrompt* cell = CursorCell();
    GuiObject* target = cell ? static_cast<GuiObject*>(cell) : this;
    GuiDispatcher* d = GuiGetDispatcher();
    if (d && d->KeyOwner() == target) return;
    GuiSetFocus(target);
}

void StatListGrid::FollowFocus() {
    if (editing_ || !HasStatus(GuiStatus::kInFocusChain)) return;
    FocusCursorCell();
}

std::uint16_t StatListGrid::Message(GuiMessage& message) {
    // A bar moved: its new position is the first column or the top row.
    if (message.type == GuiSignalType(kHorizontalBarId, 8) ||
        message.type == GuiSignalType(kVerticalBarId, 8)) {
        ScrollTo(message.type == GuiSignalType(kVerticalBarId, 8), std::int16_t(message.Word0()));
        return 1;
    }
    if (message.type == GuiMsg::kKey) {
        if (CursorKey(message.data)) {
            // The owner's entry label and line follow the cursor.
            if (keyHandler_) keyHandler_(owner_, 1);
            return 1;
        }
        if (keyHandler_ && keyHandler_(owner_, message.data)) return 1;
    }
    // A tap on a cell widget.
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignal(message.type, &id, &n) && n == kTapSignal) {
        int c = 0, r = 0;
        if (!CellOfId(id, c, r)) return 1;
        // The owner commits a pending entry first (pseudo key 0, false while
        // an error box is shown) and follows the cursor afterwards (1).
        if (keyHandler_ && !keyHandler_(owner_, 0)) return 1;
        char folder[9] = {}, name[9] = {};
        if (!StatGetColumnList(c, folder, name)) r = kStatNameRow;
        MoveCursor(c, r);
        FocusCursorCell();
        if (keyHandler_) keyHandler_(owner_, 1);
        return 1;
    }
    return GuiWindow::Message(message);
}

std::string StatListGrid::CellText(int column, int row, bool* rightAligned) const {
    if (rightAligned) *rightAligned = false;
    if (editing_ && column == column_ && row == row_) return ">";
    char folder[9] = {}, name[9] = {};
    const bool listed = StatGetColumnList(column, folder, name);
    if (row == kStatNameRow) {
        if (!listed) return "";
        std::vector<char> text(std::size_t(kTxtLineBytes), '\0');
        int length = 0;
        if (TxtTokensToText(name, text.data(), &length) != 0) return name;
        return text.data();
    }
    if (row == kStatFormulaRow) {
        if (listed && StatColumnIsReadOnly(column)) return kLock;
        const std::string& f = formulas_[std::size_t(column - 1)];
        return f.empty() ? "" : "\"" + f + "\"";
    }
    if (!listed) return "";
    StatCellValue value;
    if (!StatReadColumnCell(column, row, value)) return "";
    const char* text = value.DisplayText(widthCode_);
    if (!text) return "";
    if (rightAligned)
        *rightAligned = value.Kind() == StatCellValue::kReal || value.Kind() == StatCellValue::kComplex;
    return std::string(text).substr(0, kMaxCellChars);
}

void StatListGrid::DrawSelf(GuiScreen& s) {
    const GuiRect& c = Client();
    const int w = c.Width(), h = c.Height();
    s.DrawRectangle(this, c, GuiPen{0, 0, GuiPen::kFilled}, 1, 0);
    const GuiPen ink{1, 0, GuiPen::kFilled};
    const int x0 = c.left, y0 = c.top;
    // Grid lines; the cells and labels are the children.
    s.DrawLine(this, x0 + 1, y0 + 11, x0 + w - 11, y0 + 11, ink, 1, 0);
    s.DrawLine(this, x0 + 1, y0 + h - 20, x0 + w - 11, y0 + h - 20, ink, 1, 0);
    for (int x = 26; x <= w - 10; x += Pitch()) s.DrawLine(this, x0 + x, y0, x0 + x, y0 + h - 11, ink, 1, 0);
}

}  // namespace tl

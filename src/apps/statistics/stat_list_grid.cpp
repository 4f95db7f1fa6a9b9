#include "apps/statistics/stat_list_grid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_detokenize.h"
#include "apps/statistics/stat_cell_entry.h"
#include "base/setup_flags.h"
#include "gui/gui_display.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_pen.h"
#include "gui/gui_screen.h"
#include "gui/gui_scroll_bar.h"
#include "stats/stat_cell_value.h"
#include "stats/stat_list_columns.h"

namespace tl {

namespace {

constexpr int kCellFont = 21;
constexpr int kWidthFlag = 6;
constexpr int kMaxCellChars = 22;
constexpr std::uint16_t kKeyUp = 606;
constexpr std::uint16_t kKeyDown = 607;
constexpr std::uint16_t kKeyLeft = 608;
constexpr std::uint16_t kKeyRight = 609;
constexpr char kLock[] = "\xEE\x7B";
constexpr char kCalLabel[] = "Cal\xEE\x86";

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
    visibleColumns_ = std::clamp((f.Width() - 37) / Pitch(), 1, kMaxVisibleColumns);
    visibleRows_ = std::clamp((f.Height() - 32) / kRowPitch, 1, kMaxVisibleRows);
    MakeCursorVisible();
    SetScrollRanges();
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
}

bool StatListGrid::CursorKey(std::uint16_t code) {
    switch (code) {
        case kKeyUp:
            if (row_ == kStatFormulaRow) return true;
            if (row_ > kStatNameRow) MoveCursor(column_, row_ - 1);
            return true;
        case kKeyDown: {
            if (row_ >= kStatLastElementRow) return true;
            char folder[9] = {}, name[9] = {};
            if (!StatGetColumnList(column_, folder, name)) return true;
            MoveCursor(column_, row_ + 1);
            return true;
        }
        case kKeyLeft:
            MoveCursor(column_ - 1, row_);
            return true;
        case kKeyRight:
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
    if (!IsShown()) return;
    InvalidateClient();
    Draw();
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
    if (message.type == GuiMsg::kPenDown && keyHandler_) {
        int c = 0, r = 0;
        const std::uint32_t p = message.Point();
        const int x = std::int16_t(p & 0xFFFF) - Client().left;
        const int y = std::int16_t(p >> 16) - Client().top;
        if (CellAt(x, y, c, r)) {
            // The owner commits a pending entry first; it learns of the tap
            // through the pseudo key 0.
            keyHandler_(owner_, 0);
            char folder[9] = {}, name[9] = {};
            if (!StatGetColumnList(c, folder, name)) r = kStatNameRow;
            MoveCursor(c, r);
            keyHandler_(owner_, 1);
            return 1;
        }
    }
    return GuiWindow::Message(message);
}

bool StatListGrid::CellAt(int x, int y, int& column, int& row) const {
    const int h = Frame().Height();
    if (x < kFirstCellX) return false;
    const int i = (x - kFirstCellX) / Pitch();
    if (i >= visibleColumns_ || x - kFirstCellX - i * Pitch() >= cellWidth_) return false;
    column = firstColumn_ + i;
    if (column > kColumns) return false;
    if (y >= 1 && y <= 10) {
        row = kStatNameRow;
        return true;
    }
    if (y >= h - 19 && y <= h - 11) {
        row = kStatFormulaRow;
        return true;
    }
    if (y < 12) return false;
    const int k = (y - 12) / kRowPitch;
    if (k >= visibleRows_ || 12 + k * kRowPitch + kRowPitch > h - 20) return false;
    row = topRow_ + k;
    return row <= kStatLastElementRow;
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
    const GuiPen paper{0, 0, GuiPen::kFilled};
    s.DrawRectangle(this, c, paper, 1, 0);
    const GuiFont* font = GuiGetFont(kCellFont);
    const GuiPen ink{1, 0, GuiPen::kFilled};
    const GuiPen inverse{0, 1, GuiPen::kFilled};
    const int x0 = c.left, y0 = c.top;
    // Grid lines.
    s.DrawLine(this, x0 + 1, y0 + 11, x0 + w - 11, y0 + 11, ink, 1, 0);
    s.DrawLine(this, x0 + 1, y0 + h - 20, x0 + w - 11, y0 + h - 20, ink, 1, 0);
    for (int x = 26; x <= w - 10; x += Pitch()) s.DrawLine(this, x0 + x, y0, x0 + x, y0 + h - 11, ink, 1, 0);
    // Row labels and the "Cal" label.
    for (int k = 0; k < visibleRows_; ++k) {
        const int r = topRow_ + k;
        const int y = 12 + k * kRowPitch;
        if (r > kStatLastElementRow || y + kRowPitch > h - 20) break;
        char label[6] = {};
        std::snprintf(label, sizeof label, "%d", r);
        s.DrawText(this, x0 + 2, y0 + y + 1, label, ink, font);
    }
    s.DrawText(this, x0 + 2, y0 + h - 18, kCalLabel, ink, font);
    // Cells.
    for (int i = 0; i < visibleColumns_; ++i) {
        const int column = firstColumn_ + i;
        if (column > kColumns) break;
        const int left = kFirstCellX + i * Pitch();
        auto cell = [&](int row, int top) {
            bool right = false;
            const std::string text = Fit(CellText(column, row, &right), font, cellWidth_ - 1);
            const bool cursor = column == column_ && row == row_;
            const GuiRect box(std::int16_t(x0 + left), std::int16_t(y0 + top),
                              std::int16_t(x0 + left + cellWidth_ - 1), std::int16_t(y0 + top + 8));
            if (cursor) s.DrawRectangle(this, box, GuiPen{1, 1, GuiPen::kFilled}, 1, 0);
            if (text.empty()) return;
            int x = left + 1;
            if (right) x = left + cellWidth_ - 1 - GuiFontTextWidth(font, text.c_str());
            if (row == kStatFormulaRow && text == kLock)
                x = left + (cellWidth_ - GuiFontTextWidth(font, text.c_str())) / 2;
            s.DrawText(this, x0 + x, y0 + top + 1, text.c_str(), cursor ? inverse : ink, font);
        };
        cell(kStatNameRow, 2);
        for (int k = 0; k < visibleRows_; ++k) {
            const int y = 12 + k * kRowPitch;
            if (topRow_ + k > kStatLastElementRow || y + kRowPitch > h - 20) break;
            cell(topRow_ + k, y);
        }
        cell(kStatFormulaRow, h - 19);
    }
}

}  // namespace tl

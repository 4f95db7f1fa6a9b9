#include "apps/spreadsheet/sheet_clipboard.h"

#include <cstdlib>
#include <vector>

#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "base/host_services.h"
#include "base/mb_char.h"
#include "base/mcs_store.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"
#include "os/os_busy.h"

namespace tl {

namespace {

RefHandle ClipEmptyTextBox() {
    return RefHandle(MthTextBox::FromString(MbString()));
}

// A cell's box: what the cell viewer shows of its value; an empty position
// gives an empty text.
RefHandle ClipCellBox(const SheetDocument& document, int row, int column) {
    const SheetCell* cell = document.CellAt(row, column);
    if (cell == nullptr) return ClipEmptyTextBox();
    RefHandle box = cell->ResultBox();
    return box.IsSet() ? box : ClipEmptyTextBox();
}

std::string ClipLinearText(const RefHandle& box) {
    if (!box.IsSet()) return {};
    const MbString text = MthBoxOf(box)->GetLinearText(nullptr);
    return text.Text() != nullptr ? text.Text() : "";
}

// Two-byte characters are taken whole: a byte from 0xE1 up leads one.
std::size_t ClipCharLength(const std::string& text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) >= 0xE1 && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

bool SheetClipMemoryOk() {
    std::uint32_t free = 0;
    McsGetMemoryStatus(nullptr, nullptr, &free);
    return free >= kSheetClipMemory;
}

SheetClipData::SheetClipData(SheetDocument* document, const SheetRange& range) : payload_(document, range) {
    if (!payload_.MakePrivateCopy()) payload_.Link(nullptr);
}

SheetClipData::SheetClipData(const SheetClipData& other) : OsClipData(), payload_(other.payload_) {}

int SheetClipData::CellCount() const {
    const SheetDocument* document = payload_.Document();
    return document != nullptr ? document->RowsInUse() * document->ColumnsInUse() : 0;
}

bool SheetClipData::CanProvide(int kind) const {
    if (!HasDocument()) return false;
    switch (kind) {
        case SheetClipKind::kNative: return true;
        case SheetClipKind::kText: return SheetClipMemoryOk() && CellCount() < kSheetClipTextLimit;
        case SheetClipKind::kMath: return SheetClipMemoryOk() && CellCount() < kSheetClipMathLimit;
        default: return false;
    }
}

int SheetClipData::Dispatch(void* arg, int op) const {
    if (op == SheetClipKind::kNative) {
        if (!HasDocument() || arg == nullptr) return 0;
        *static_cast<SheetRangeRef*>(arg) = payload_;
        return 1;
    }
    return OsClipData::Dispatch(arg, op);
}

void SheetClipData::GetMath(RefHandle& out) const {
    const SheetDocument* document = payload_.Document();
    const int rows = document != nullptr ? document->RowsInUse() : 0;
    const int columns = document != nullptr ? document->ColumnsInUse() : 0;
    if (rows < 1 || columns < 1) {
        out = ClipEmptyTextBox();
        return;
    }
    if (rows == 1 && columns == 1) {
        out = ClipCellBox(*document, 1, 1);
        return;
    }
    std::vector<RefHandle> cells;
    cells.reserve(std::size_t(rows * columns));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            cells.push_back(SheetClipMemoryOk() ? ClipCellBox(*document, r, c) : ClipEmptyTextBox());
    const RefHandle grid(MthGridBox::InitEmpty(std::move(cells), rows, columns));
    out = RefHandle(new MthBracketBox(grid));
}

void SheetClipData::GetText(MbString& out) const {
    out = MbString();
    if (!SheetClipMemoryOk()) return;
    RefHandle box;
    GetMath(box);
    out = MbString(ClipLinearText(box).c_str());
}

std::string SheetClipData::GetPlainText() const {
    OsBusyBegin();
    std::string text;
    const SheetDocument* document = payload_.Document();
    if (document != nullptr && SheetClipMemoryOk()) {
        const int rows = document->RowsInUse();
        const int columns = document->ColumnsInUse();
        for (int r = 1; r <= rows; ++r) {
            if (r > 1) text += '\r';
            for (int c = 1; c <= columns; ++c) {
                if (c > 1) text += '\t';
                if (SheetClipMemoryOk()) text += SheetReplaceAll(ClipLinearText(ClipCellBox(*document, r, c)), "\xEE\x03", "E");
            }
        }
    }
    OsBusyEnd();
    return text;
}

void SheetCopyRangeToHost(const SheetClipData& clip) {
    OsClipText text(clip.GetPlainText().c_str());
    HostPutClipboard(&text, 0);
}

bool SheetIsTableText(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\r' || text[i] == '\t') return true;
        i += GuiIsLeadByte(static_cast<std::uint8_t>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    return false;
}

int SheetCountOccurrences(const std::string& text, const std::string& pattern) {
    if (pattern.empty()) return 0;
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, pattern.size(), pattern) == 0) {
            ++count;
            i += pattern.size();
        } else {
            i += ClipCharLength(text, i);
        }
    }
    return count;
}

std::string SheetReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    std::string out;
    const int count = SheetCountOccurrences(text, from);
    out.reserve(text.size() + (to.size() > from.size() ? std::size_t(count) * (to.size() - from.size()) : 0));
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, from.size(), from) == 0) {
            out += to;
            i += from.size();
        } else {
            const std::size_t n = ClipCharLength(text, i);
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

}  // namespace tl

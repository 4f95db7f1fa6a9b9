#include "apps/spreadsheet/sheet_sort_command.h"

#include "apps/spreadsheet/sheet_bounds_commands.h"
#include "apps/spreadsheet/sheet_document.h"
#include "base/mb_text.h"
#include "base/scope_exit.h"
#include "numbers/bcd_real.h"
#include "os/dialogs/kit/gui_progress.h"

namespace tl {

namespace {

int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

SortCommand::SortCommand(SheetDocument& document, const SheetRange& range, bool ascending, int keyColumn)
    : SheetCommand(document), range_(range), direction_(ascending ? 1 : -1), keyColumn_(keyColumn) {
    SheetRange& r = range_;
    if (r.row1 == r.row2 && r.col1 == r.col2) {
        const int column = r.FirstColumn();
        r = SheetRange::Make(1, column, kSheetRows, column);
    }
    if (r.row1 == 0 || r.IsWholeColumns()) {
        r.Normalise();
        SheetFindDataBounds(doc_, r);
        r.row1 = 1;
        if (keyColumn_ == 0) keyColumn_ = r.FirstColumn();
    }
}

const std::string& SortCommand::Key::Text() const {
    if (!text) text = cell ? cell->ValueText() : std::string();
    return *text;
}

void SortCommand::PrepareKeys() {
    const int m = range_.RowCount();
    keys_.assign(static_cast<std::size_t>(std::max(m, 0)), Key());
    const int k = keyColumn_;
    if (k < range_.FirstColumn() || k > range_.LastColumn()) return;
    for (int i = 0; i < m; ++i) {
        Key& key = keys_[static_cast<std::size_t>(i)];
        key.cell = doc_.CellAt(range_.FirstRow() + i, k);
        if (!key.cell) continue;
        key.kind = key.cell->ContentKind();
        key.finite = key.kind != kSheetText && key.cell->ResultIsFinite();
        if (key.finite) key.value = key.cell->ResultAsBcd();
    }
}

int SortCommand::CompareRows(int a, int b) {
    const int k = keyColumn_;
    if (k < range_.FirstColumn() || k > range_.LastColumn()) return 0;
    if (keys_.empty()) PrepareKeys();
    const Key& ka = keys_[static_cast<std::size_t>(a - 1)];
    const Key& kb = keys_[static_cast<std::size_t>(b - 1)];
    // Empty rows go last whichever the direction.
    if (ka.kind == kSheetEmpty && kb.kind == kSheetEmpty) return 0;
    if (ka.kind == kSheetEmpty) return 1;
    if (kb.kind == kSheetEmpty) return -1;
    int result;
    if (ka.kind == kSheetText) {
        result = kb.kind != kSheetText ? 1 : Sign(MbStrCompare(ka.Text().c_str(), kb.Text().c_str()));
    } else if (kb.kind == kSheetText) {
        result = -1;
    } else if (ka.finite && kb.finite) {
        BcdReal x = ka.value;
        const int c = BcdCompare(x, kb.value);
        result = c == 2 ? -1 : c == 4 ? 1 : 0;
    } else if (ka.kind == kSheetFormula && kb.kind == kSheetFormula) {
        result = Sign(MbStrCompare(ka.Text().c_str(), kb.Text().c_str()));
    } else {
        result = ka.kind == kSheetFormula ? 1 : -1;
    }
    return result * direction_;
}

void SortCommand::Advance() {
    if (total_ > 0) GuiProgressSet(done_ * 100 / total_);
}

void SortCommand::Place(SheetColumn& column, SheetCellHandle& cell, int index, int distance) {
    if (SheetCell* c = cell.Cell(); c && c->ContentKind() != kSheetEmpty) {
        cell.MakeUnique();
        c = cell.Cell();
        c->SetCalcState(kSheetCalcDirty);
        c->ShiftForCopy(distance, 0);
    }
    const int row = range_.FirstRow() + index;
    if (cell.Get() || column.Entry(row - 1)) column.SetEntry(row - 1, cell.Get());
    ++done_;
    Advance();
}

void SortCommand::Execute() {
    const int m = range_.RowCount();
    const int columns = range_.ColumnCount();
    if (m <= 0) return;
    order_.resize(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) order_[static_cast<std::size_t>(i)] = i + 1;
    position_ = order_;
    GuiProgressBegin();
    const ScopeExit end([this] {
        GuiProgressEnd();
        order_.clear();
        position_.clear();
        keys_.clear();
    });
    total_ = m * (columns + 50) - 50;
    done_ = 0;
    PrepareKeys();

    // Stable: an entry moves left only past entries that compare greater.
    for (int i = 1; i < m; ++i) {
        done_ += 50;
        Advance();
        const int entry = order_[static_cast<std::size_t>(i)];
        int j = i;
        while (j > 0 && CompareRows(order_[static_cast<std::size_t>(j - 1)], entry) >= 1) {
            order_[static_cast<std::size_t>(j)] = order_[static_cast<std::size_t>(j - 1)];
            --j;
        }
        order_[static_cast<std::size_t>(j)] = entry;
    }
    // Where each row goes.
    for (int i = 0; i < m; ++i) position_[static_cast<std::size_t>(order_[static_cast<std::size_t>(i)] - 1)] = i + 1;
    order_ = position_;

    for (int c = range_.FirstColumn(); c <= range_.LastColumn(); ++c) {
        SheetColumn* column = doc_.ColumnAt(c);
        if (!column) continue;
        position_ = order_;
        for (int k = 0; k < m; ++k) {
            if (position_[static_cast<std::size_t>(k)] == k + 1) continue;
            const int first = range_.FirstRow() - 1;
            SheetCellHandle carried(column->Entry(first + k));
            int from = k;
            int to = position_[static_cast<std::size_t>(k)] - 1;
            position_[static_cast<std::size_t>(k)] = k + 1;
            for (;;) {
                SheetCellHandle found(to != k ? column->Entry(first + to) : nullptr);
                Place(*column, carried, to, to - from);
                if (to == k) break;
                from = to;
                to = position_[static_cast<std::size_t>(from)] - 1;
                position_[static_cast<std::size_t>(from)] = from + 1;
                carried = found;
            }
        }
    }
    doc_.Tidy();
    doc_.AnnounceChange();
}

}  // namespace tl

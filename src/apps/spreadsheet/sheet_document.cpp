#include "apps/spreadsheet/sheet_document.h"

#include <algorithm>
#include <cstdlib>

#include "algebra/text/cas_app_tree_services.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/spreadsheet/sheet_formula.h"
#include "apps/spreadsheet/sheet_parse.h"
#include "apps/spreadsheet/sheet_state.h"
#include "os/dialogs/kit/gui_progress.h"
#include "os/os_app_view.h"
#include "os/os_application.h"

namespace tl {

namespace {

constexpr int kHeaderWidth = 20;
constexpr int kRowHeight = 11;

SheetCellFormat* NewSizedFormat(int size) {
    auto* f = new SheetCellFormat;
    f->SetSize(size);
    return f;
}

bool InSheet(int row, int column) {
    return row >= 1 && row <= kSheetRows && column >= 1 && column <= kSheetColumns;
}

}  // namespace

SheetDocument* SheetCurrentSheet() { return SheetGlobals().current; }
void SheetSetCurrentSheet(SheetDocument* document) { SheetGlobals().current = document; }

SheetCell* SheetCellAt(std::uint32_t packed) {
    const SheetDocument* doc = SheetCurrentSheet();
    return doc ? doc->CellAt(SheetPackedRow(packed), SheetPackedColumn(packed)) : nullptr;
}

SheetDocument::SheetDocument(int rows, int columns) : rowsInUse_(rows), columnsInUse_(columns) {
    defaultCell_.Reset(new SheetCell);
    const int r = std::max(rows, 1);
    const int c = std::max(columns, 1);
    for (int i = 0; i < c; ++i) columnFormats_.SetEntry(i, NewSizedFormat(kHeaderWidth));
    for (int i = 0; i < r; ++i) rowFormats_.SetEntry(i, NewSizedFormat(kRowHeight));
    for (int i = 0; i < c; ++i) SetEntry(i, new SheetColumn);
}

SheetDocument::~SheetDocument() {
    if (SheetCurrentSheet() == this) SheetSetCurrentSheet(nullptr);
}

SheetCellFormat* SheetDocument::Clone() const {
    auto* copy = new SheetDocument(0, 0);
    copy->CopyFrom(*this);
    return copy;
}

SheetColumn* SheetDocument::ColumnAt(int column) const {
    return static_cast<SheetColumn*>(Entry(column - 1));
}

SheetCell* SheetDocument::CellAt(int row, int column) const {
    const SheetColumn* c = column >= 1 ? ColumnAt(column) : nullptr;
    return c && row >= 1 ? c->CellAtRow(row) : nullptr;
}

const SheetCellFormat* SheetDocument::FormatAt(int row, int column) const {
    if (row >= 1 && column >= 1)
        if (const SheetCell* cell = CellAt(row, column)) return cell;
    if (const SheetCellFormat* f = columnFormats_.Entry(column)) return f;
    if (const SheetCellFormat* f = rowFormats_.Entry(row)) return f;
    return defaultCell_.Get();
}

SheetCell* SheetDocument::NewCellAt(std::uint32_t packed) const {
    auto* cell = new SheetCell;
    cell->CopyFormat(*FormatAt(SheetPackedRow(packed), SheetPackedColumn(packed)));
    cell->SetCalcState(kSheetCalcSettled);
    return cell;
}

SheetCellFormat* SheetDocument::NewFormat() const {
    auto* f = new SheetCellFormat;
    f->CopyFormat(*defaultCell_.Get());
    return f;
}

SheetRange SheetDocument::ClipToData(const SheetRange& range) const {
    SheetRange r = range;
    r.row2 = static_cast<std::int16_t>(std::min<int>(r.LastRow(), rowsInUse_));
    r.col2 = static_cast<std::int16_t>(std::min<int>(r.LastColumn(), columnsInUse_));
    return r;
}

bool SheetDocument::HasData() const {
    if (rowsInUse_ == 0 && columnsInUse_ == 0) return false;
    if (rowsInUse_ == 1 && columnsInUse_ == 1) {
        const SheetCell* a1 = CellAt(1, 1);
        if (!a1 || a1->ContentKind() == kSheetEmpty) return false;
    }
    return modified_;
}

void SheetDocument::PutCell(int row, int column, SheetCell* cell) {
    if (row >= 1000 || column > kSheetColumns || row < 1 || column < 1) {
        pendingMessage_ = kSheetMsgDataOutsideRange;
        if (cell && cell->Count() == 0) delete cell;
        return;
    }
    SetModified(true);
    rowsInUse_ = std::max(rowsInUse_, row);
    columnsInUse_ = std::max(columnsInUse_, column);
    if (!ColumnAt(column)) SetEntry(column - 1, new SheetColumn);
    ColumnAt(column)->SetEntry(row - 1, cell);
}

namespace {

// The existing cell cloned (shared objects stay unchanged), or a new one.
SheetCell* CellForChange(const SheetDocument& doc, int row, int column) {
    if (const SheetCell* old = doc.CellAt(row, column)) return static_cast<SheetCell*>(old->Clone());
    return doc.NewCellAt(SheetPackPosition(row, column));
}

}  // namespace

void SheetDocument::SetCellText(const std::string& text, int row, int column, int mode) {
    if (!InSheet(row, column)) {
        pendingMessage_ = kSheetMsgDataOutsideRange;
        return;
    }
    SheetCell* cell = CellForChange(*this, row, column);
    if (text.size() > 1 && text.front() == '"' && text.back() == '"') {
        std::string plain;
        for (char c : text)
            if (c != '"') plain += c;
        cell->SetExpressionEntry(false);
        cell->SetFromTextQuiet(plain.c_str());
    } else {
        if (mode == 1) cell->SetExpressionEntry(false);
        else if (mode == 0) cell->SetExpressionEntry(true);
        cell->SetFromTextQuiet(text.c_str());
    }
    PutCell(row, column, cell);
}

void SheetDocument::SetCellFormula(const ExprNode* tree, int row, int column) {
    if (!InSheet(row, column)) {
        pendingMessage_ = kSheetMsgDataOutsideRange;
        return;
    }
    SheetCell* cell = CellForChange(*this, row, column);
    cell->SetFormula(CasCopyTreeWith(tree, std::malloc, std::free));
    PutCell(row, column, cell);
}

void SheetDocument::PasteValue(const ExprNode* tree, int row, int column) {
    if (!tree) return;
    // A matrix of one element is unwrapped.
    if (tree->kind == kExprMatrix && tree->argc == 1 && tree->args.first &&
        tree->args.first->kind == kExprMatrix && tree->args.first->argc == 1)
        tree = tree->args.first->args.first;
    if (SheetHasReferenceOrCall(tree)) {
        SetCellFormula(tree, row, column);
        return;
    }
    std::string text;
    SheetTreeToText(tree, &text, true);
    SetCellText(text, row, column, 2);
}

void SheetDocument::PlaceTree(const ExprNode* tree, int row, int column, bool* stop) {
    if (*stop) return;
    if (row >= 1000 || column >= 65) {
        pendingMessage_ = kSheetMsgDataOutsideRange;
        *stop = true;
        return;
    }
    if (tree->kind == kExprList) {
        int r = row;
        CasForSomeArg(tree, [&](const ExprNode* e) {
            if (r >= 1000) {
                pendingMessage_ = kSheetMsgDataOutsideRange;
                *stop = true;
                return true;
            }
            if (e->kind == kExprList) {
                // Nested lists are placed across.
                int c = column;
                CasForSomeArg(e, [&](const ExprNode* x) {
                    PlaceTree(x, r, c++, stop);
                    return *stop;
                });
            } else {
                PlaceTree(e, r, column, stop);
            }
            ++r;
            return *stop;
        });
        return;
    }
    if (tree->kind == kExprMatrix) {
        int r = row;
        CasForSomeArg(tree, [&](const ExprNode* line) {
            int c = column;
            CasForSomeArg(line, [&](const ExprNode* x) {
                PlaceTree(x, r, c++, stop);
                return *stop;
            });
            ++r;
            return *stop;
        });
        return;
    }
    if (tree->kind == kExprError) return;
    PasteValue(tree, row, column);
}

void SheetDocument::PasteTree(const ExprNode* tree, int row, int column) {
    if (!tree || tree->kind == kExprError) return;
    bool stop = false;
    PlaceTree(tree, row, column, &stop);
}

bool SheetTextToNumberText(std::string& text) {
    if (text.size() > 100) return false;
    std::string out;
    bool replaced = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool afterDigit = i > 0 && (std::isdigit(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '.');
        const bool beforeExponent = i + 1 < text.size() &&
                                    (std::isdigit(static_cast<unsigned char>(text[i + 1])) ||
                                     ((text[i + 1] == '-' || text[i + 1] == '+') && i + 2 < text.size() &&
                                      std::isdigit(static_cast<unsigned char>(text[i + 2]))));
        if ((c == 'e' || c == 'E') && afterDigit && beforeExponent) {
            out += "\xEE\x03";
            replaced = true;
        } else {
            out += c;
        }
    }
    if (!replaced) return false;
    BcdReal value;
    if (GrfTextToReal(out.c_str(), value, false) != 0) return false;
    text = out;
    return true;
}

void SheetDocument::PasteText(const std::string& text, std::uint32_t packed) {
    int row = SheetPackedRow(packed);
    const int firstColumn = SheetPackedColumn(packed);
    std::size_t at = 0;
    while (at <= text.size() && row < 1000) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        int column = firstColumn;
        std::size_t f = 0;
        while (f <= line.size()) {
            std::size_t tab = line.find('\t', f);
            if (tab == std::string::npos) tab = line.size();
            std::string field = line.substr(f, tab - f);
            if (column <= kSheetColumns) {
                SheetTextToNumberText(field);
                SetCellText(field, row, column, 1);
            }
            ++column;
            f = tab + 1;
        }
        ++row;
        at = end + 1;
        if (end == text.size()) break;
    }
}

void SheetDocument::PasteSheet(const SheetDocument& source, std::uint32_t target, std::uint32_t origin) {
    const int tr = SheetPackedRow(target);
    const int tc = SheetPackedColumn(target);
    const int rowOffset = tr - std::max(1, SheetPackedRow(origin));
    const int columnOffset = tc - std::max(1, SheetPackedColumn(origin));
    int rows = source.RowsInUse();
    int columns = source.ColumnsInUse();
    if (tr + rows - 1 > kSheetRows) {
        rows = kSheetRows - tr + 1;
        pendingMessage_ = kSheetMsgDataOutsideRange;
    }
    if (tc + columns - 1 > kSheetColumns) {
        columns = kSheetColumns - tc + 1;
        pendingMessage_ = kSheetMsgDataOutsideRange;
    }
    for (int c = 1; c <= columns; ++c) {
        for (int r = 1; r <= rows; ++r) {
            const SheetCell* from = source.CellAt(r, c);
            if (from) {
                auto* cell = static_cast<SheetCell*>(from->Clone());
                cell->SetCalcState(kSheetCalcDirty);
                cell->ShiftForCopy(rowOffset, columnOffset);
                PutCell(tr + r - 1, tc + c - 1, cell);
            } else if (CellAt(tr + r - 1, tc + c - 1)) {
                auto* cell = new SheetCell;
                cell->CopyFormat(*source.FormatAt(r, c));
                PutCell(tr + r - 1, tc + c - 1, cell);
            }
        }
    }
}

void SheetDocument::ShiftAll(SheetRelocation relocation) {
    for (int c = 0; c < EntryCount(); ++c) {
        auto* column = static_cast<SheetColumn*>(Entry(c));
        if (!column) continue;
        for (int r = 0; r < column->EntryCount(); ++r) {
            SheetCell* cell = column->CellAtRow(r + 1);
            if (!cell || !cell->Input() || !(cell->Input()->flags & kSheetFlagReferences)) continue;
            SheetCellHandle* handle = column->HandleAt(r);
            // Only a cell whose references move is made unique and changed.
            SheetRelocation probe = relocation;
            ExprNode* copy = CasCopyTreeWith(cell->Input(), std::malloc, std::free);
            const bool moves = SheetShiftTreeForInsert(copy, probe);
            CasFreeTreeWith(copy, std::free);
            if (!moves) continue;
            handle->MakeUnique();
            handle->Cell()->ShiftForInsert(relocation);
        }
    }
}

void SheetDocument::InsertRows(const SheetRange& range) {
    int count = range.RowCount();
    const int first = range.FirstRow();
    if (rowsInUse_ + count >= 1000) {
        OsPostDocumentChanged(kSheetMsgCannotAddRowOrColumn);
        pendingMessage_ = kSheetMsgCannotAddRowOrColumn;
        count = kSheetRows - rowsInUse_;
    }
    if (count > 0) {
        ShiftAll({SheetRange::Make(first, 1, first + count - 1, kSheetColumns), count, 0, false});
        if (first <= rowsInUse_) {
            rowFormats_.InsertRun(first, count);
            for (int c = 0; c < EntryCount(); ++c)
                if (auto* column = static_cast<SheetColumn*>(Entry(c))) column->InsertRun(first - 1, count);
        }
        rowsInUse_ += count;
    }
    AnnounceChange();
}

void SheetDocument::DeleteRows(const SheetRange& range) {
    const int count = range.RowCount();
    const int first = range.FirstRow();
    ShiftAll({SheetRange::Make(first, 1, first + count - 1, kSheetColumns), -count, 0, false});
    rowFormats_.RemoveRun(first, count);
    for (int c = 0; c < EntryCount(); ++c)
        if (auto* column = static_cast<SheetColumn*>(Entry(c))) column->RemoveRun(first - 1, count);
    rowsInUse_ = std::max(0, rowsInUse_ - count);
    EnsureFirstCell();
    AnnounceChange();
}

void SheetDocument::InsertColumns(const SheetRange& range) {
    int count = range.ColumnCount();
    const int first = range.FirstColumn();
    if (columnsInUse_ + count > kSheetColumns) {
        OsPostDocumentChanged(kSheetMsgCannotAddRowOrColumn);
        pendingMessage_ = kSheetMsgCannotAddRowOrColumn;
        count = kSheetColumns - columnsInUse_;
    }
    if (count > 0) {
        ShiftAll({SheetRange::Make(1, first, kSheetRows, first + count - 1), 0, count, false});
        if (first <= columnsInUse_) {
            columnFormats_.InsertRun(first, count);
            InsertRun(first - 1, count);
        }
        columnsInUse_ += count;
    }
    AnnounceChange();
}

void SheetDocument::DeleteColumns(const SheetRange& range) {
    const int count = range.ColumnCount();
    const int first = range.FirstColumn();
    ShiftAll({SheetRange::Make(1, first, kSheetRows, first + count - 1), 0, -count, false});
    columnFormats_.RemoveRun(first, count);
    RemoveRun(first - 1, count);
    columnsInUse_ = std::max(0, columnsInUse_ - count);
    EnsureFirstCell();
    AnnounceChange();
}

void SheetDocument::EnsureFirstCell() {
    if (columnsInUse_ == 0) {
        if (!ColumnAt(1)) SetEntry(0, new SheetColumn);
        columnFormats_.SetEntry(0, NewSizedFormat(kHeaderWidth));
        columnsInUse_ = 1;
    }
    if (rowsInUse_ == 0) {
        rowFormats_.SetEntry(0, NewSizedFormat(kRowHeight));
        rowsInUse_ = 1;
    }
}

void SheetDocument::ClearAll() {
    ReleaseAll();
    columnFormats_.ReleaseAll();
    rowFormats_.ReleaseAll();
    rowsInUse_ = 0;
    columnsInUse_ = 0;
    modified_ = false;
}

void SheetDocument::Reset() {
    defaultCell_.Reset(new SheetCell);
    ClearAll();
    SetModified(true);
}

bool SheetDocument::CopyFrom(const SheetDocument& other) {
    defaultCell_ = other.defaultCell_;
    ReleaseAll();
    Resize(other.EntryCount());
    for (int c = 0; c < other.EntryCount(); ++c) {
        const auto* column = static_cast<const SheetColumn*>(other.Entry(c));
        if (!column) continue;
        auto* copy = new SheetColumn;
        copy->CopyAll(*column);
        SetEntry(c, copy);
    }
    rowsInUse_ = other.rowsInUse_;
    columnsInUse_ = other.columnsInUse_;
    columnFormats_.CopyAll(other.columnFormats_);
    rowFormats_.CopyAll(other.rowFormats_);
    return true;
}

void SheetDocument::CopyRange(const SheetDocument& other, const SheetRange& range) {
    ClearAll();
    const SheetRange cut = other.ClipToData(range);
    const int rows = std::max(0, cut.LastRow() - cut.FirstRow() + 1);
    const int columns = std::max(0, cut.LastColumn() - cut.FirstColumn() + 1);
    for (int c = 0; c < columns; ++c) {
        const SheetColumn* from = other.ColumnAt(cut.FirstColumn() + c);
        auto* column = new SheetColumn;
        if (from) column->CopySlice(*from, cut.FirstRow() - 1, rows);
        SetEntry(c, column);
    }
    rowsInUse_ = rows;
    columnsInUse_ = columns;
    EnsureFirstCell();
}

void SheetDocument::AnnounceChange() {
    GuiMessage changed;
    changed.type = OsMsg::kDocumentChanged;
    changed.SetPointer0(static_cast<StoredCollection*>(this));
    changed.target = OsCurrentApplication();  // the running application handles it
    GuiSendOrPost(changed, true);
    if (pendingMessage_ != 0) {
        OsPostBarText(static_cast<std::uint16_t>(pendingMessage_));
        pendingMessage_ = 0;
    }
}

}  // namespace tl

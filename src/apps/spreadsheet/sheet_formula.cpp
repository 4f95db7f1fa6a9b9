#include "apps/spreadsheet/sheet_formula.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/cas_app_text_services.h"
#include "algebra/text/cas_app_tree_services.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/kernel/cas_error_level.h"

namespace tl {

namespace {

std::int8_t ColumnByte(int column) {
    return column < -128 || column > 127 ? 0 : static_cast<std::int8_t>(column);
}

void PutCorner(char* bytes, int column, int row) {
    bytes[0] = static_cast<char>(ColumnByte(column));
    const std::int16_t r = row < -32768 || row > 32767 ? 0 : static_cast<std::int16_t>(row);
    bytes[1] = static_cast<char>(static_cast<std::uint16_t>(r) >> 8);
    bytes[2] = static_cast<char>(r & 0xFF);
}

SheetCellRef GetCorner(const char* bytes) {
    const int column = static_cast<std::int8_t>(bytes[0]);
    const int row = static_cast<std::int16_t>((static_cast<std::uint8_t>(bytes[1]) << 8) |
                                              static_cast<std::uint8_t>(bytes[2]));
    return SheetCellRef::Make(row, column);
}

int CornerStatus(const SheetCellRef& c) {
    if (c.ColumnMagnitude() > kSheetColumns || c.row >= 1000 || c.row < -999) return kSheetInvalidRange;
    if (c.column == 0 || c.row == 0) return kSheetInvalidReference;
    return 0;
}

bool IsRefLeaf(const ExprNode* n, int kind) {
    return n && n->kind == kExprName && n->name.text[0] == kSheetRefMark && n->name.text[1] == kind;
}

std::string NameText(const ExprNode* n) {
    return std::string(n->name.text, strnlen(n->name.text, kExprNameBytes));
}

bool IsAsciiAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Integer argument value (a negated integer too); false when it is none.
bool IntegerValue(const ExprNode* n, int* value) {
    bool negate = false;
    if (n && n->kind == kExprNegate && n->argc == 1) {
        negate = true;
        n = n->args.first;
    }
    if (!n || n->kind != kExprInteger) return false;
    std::int32_t v = CasBigToInt32(n->integer);
    if (v > 100000 || v < -100000) v = v < 0 ? -100000 : 100000;
    *value = negate ? -v : v;
    return true;
}

// Arguments of a list node, up to `max`.
int ListElements(const ExprNode* list, const ExprNode** out, int max) {
    if (!list || list->kind != kExprList) return -1;
    int n = 0;
    CasForSomeArg(list, [&](const ExprNode* a) {
        if (n < max) out[n] = a;
        ++n;
        return false;
    });
    return n;
}

// A cell(column, row) call, or a cell reference leaf, read into *ref.
int CellCallStatus(const ExprNode* node, SheetCellRef* ref) {
    if (IsRefLeaf(node, kSheetRefCell)) {
        *ref = GetCorner(node->name.text + 2);
        return 0;
    }
    if (node && node->kind == kExprName &&
        SheetReadCellRef(NameText(node).c_str(), ref) == 1)
        return 0;
    if (SheetFunctionCode(node) != kSheetFnCell) return kSheetWrongArgumentType;
    const ExprNode* e[2] = {};
    if (ListElements(SheetCallArgs(node), e, 2) != 2) return kSheetArgumentCount;
    int column = 0;
    int row = 0;
    if (!IntegerValue(e[0], &column) || !IntegerValue(e[1], &row)) return kSheetWrongArgumentType;
    if (column < -kSheetColumns || column > kSheetColumns || row < -kSheetRows || row > kSheetRows)
        return kSheetInvalidRange;
    if (column == 0 || row == 0) return kSheetInvalidReference;
    *ref = SheetCellRef::Make(row, column);
    return 0;
}

int RangeCallStatus(const ExprNode* node, SheetRange* range) {
    const ExprNode* e[2] = {};
    if (ListElements(SheetCallArgs(node), e, 2) != 2) return kSheetArgumentCount;
    SheetCellRef a;
    SheetCellRef b;
    if (const int s = CellCallStatus(e[0], &a)) return s;
    if (const int s = CellCallStatus(e[1], &b)) return s;
    *range = SheetRange::Corners(a, b);
    return 0;
}

bool BoundNameIsReference(const ExprNode* n) {
    if (!n) return false;
    if (n->kind == kExprName) {
        if (n->name.text[0] == kSheetRefMark) return true;
        SheetCellRef ref;
        return SheetReadCellRef(NameText(n).c_str(), &ref) == 1;
    }
    return CasForSomeArg(n, [](const ExprNode* a) { return BoundNameIsReference(a); });
}

ExprNode* NewRefLeaf() { return CasNewName("!"); }

template <typename Visit>
void ForEachNode(ExprNode* tree, Visit&& visit) {
    if (!tree) return;
    visit(tree);
    if (!CasHasArgs(tree)) return;
    ForEachNode(tree->args.first, visit);
    for (ArgCell* c = tree->args.rest; c; c = c->next) ForEachNode(c->node, visit);
}

// Relative parts moved; 0 when they leave the sheet.
void ShiftRelative(SheetCellRef& c, int rowOffset, int columnOffset) {
    if (c.column > 0) {
        const int v = c.column + columnOffset;
        c.column = static_cast<std::int16_t>(v < 1 || v > kSheetColumns ? 0 : v);
    }
    if (c.row > 0) {
        const int v = c.row + rowOffset;
        c.row = static_cast<std::int16_t>(v < 1 || v > kSheetRows ? 0 : v);
    }
}

int Mag(int v) { return v < 0 ? -v : v; }

std::int16_t Signed(int magnitude, int signSource) {
    return static_cast<std::int16_t>(signSource < 0 ? -magnitude : magnitude);
}

// One extent (first..last magnitudes) against the block's extent b1..b2 for
// an insertion (count > 0) or a deletion (count < 0); true when it changed.
bool AdjustExtent(int& first, int& last, int b1, int b2, int count, int limit) {
    if (count > 0) {
        if (first < b1 && b1 <= last) {
            last = std::min(last + count, limit);
            return true;
        }
        return false;
    }
    if (last < b1 || first > b2) return false;
    if (first >= b1 && last <= b2) {
        first = 0;
        last = 0;
        return true;
    }
    const int n = b2 - b1 + 1;
    const int newFirst = first < b1 ? first : b1;
    const int newLast = last > b2 ? last - n : b1 - 1;
    first = newFirst;
    last = std::clamp(newLast, 0, limit);
    return true;
}

}  // namespace

void SheetMakeCellRefLeaf(ExprNode* leaf, const SheetCellRef& ref) {
    leaf->kind = kExprName;
    leaf->argc = 0;
    std::memset(leaf->name.text, 0, kExprNameBytes);
    leaf->name.assume = 0;
    leaf->name.text[0] = kSheetRefMark;
    leaf->name.text[1] = kSheetRefCell;
    PutCorner(leaf->name.text + 2, ref.column, ref.row);
}

void SheetMakeRangeRefLeaf(ExprNode* leaf, const SheetRange& range) {
    leaf->kind = kExprName;
    leaf->argc = 0;
    std::memset(leaf->name.text, 0, kExprNameBytes);
    leaf->name.assume = 0;
    leaf->name.text[0] = kSheetRefMark;
    leaf->name.text[1] = kSheetRefRange;
    PutCorner(leaf->name.text + 2, range.col1, range.row1);
    PutCorner(leaf->name.text + 5, range.col2, range.row2);
}

int SheetReferenceKind(const ExprNode* tree) {
    if (IsRefLeaf(tree, kSheetRefCell)) return kSheetRefCell;
    if (IsRefLeaf(tree, kSheetRefRange)) return kSheetRefRange;
    return 0;
}

int SheetDecodeCellRef(const ExprNode* node, SheetCellRef* out) {
    if (!IsRefLeaf(node, kSheetRefCell)) return kSheetSyntax;
    const SheetCellRef c = GetCorner(node->name.text + 2);
    if (out) *out = c;
    return CornerStatus(c);
}

int SheetDecodeRangeRef(const ExprNode* node, SheetRange* out) {
    if (!IsRefLeaf(node, kSheetRefRange)) return kSheetSyntax;
    const SheetCellRef a = GetCorner(node->name.text + 2);
    const SheetCellRef b = GetCorner(node->name.text + 5);
    if (out) *out = SheetRange::Corners(a, b);
    if (const int s = CornerStatus(a)) return s;
    return CornerStatus(b);
}

int SheetFunctionCode(const ExprNode* tree) {
    if (!tree || tree->kind != kExprCall || !CasHasArgs(tree)) return kSheetFnNone;
    const ExprNode* callee = tree->args.first;
    if (!callee || callee->kind != kExprName) return kSheetFnNone;
    std::string name = NameText(callee);
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    static const char* const kNames[] = {"cell", "range", "row", "col", "count", "cellif"};
    for (int i = 0; i < 6; ++i)
        if (name == kNames[i]) return i + 1;
    return kSheetFnNone;
}

const ExprNode* SheetCallArgs(const ExprNode* call) {
    if (!call || call->kind != kExprCall || call->argc < 2 || !call->args.rest) return nullptr;
    return call->args.rest->node;
}

ExprNode* SheetCallArgs(ExprNode* call) {
    return const_cast<ExprNode*>(SheetCallArgs(static_cast<const ExprNode*>(call)));
}

bool SheetHasReferenceOrCall(const ExprNode* tree) {
    if (!tree) return false;
    if (SheetReferenceKind(tree) != 0 || SheetFunctionCode(tree) != 0) return true;
    if (tree->kind == kExprList && CasHasArgs(tree)) return true;
    return CasForSomeArg(tree, [](const ExprNode* a) { return SheetHasReferenceOrCall(a); });
}

std::string SheetRewriteRanges(const std::string& text) {
    std::string out;
    std::size_t copied = 0;  // text[copied..] not yet in out
    std::size_t scan = 0;
    while (true) {
        const std::size_t colon = text.find(':', scan);
        if (colon == std::string::npos) break;
        scan = colon + 1;
        if (colon == 0 || colon < copied) continue;
        // Back over spaces, digits, an optional "$", letters and an optional "$".
        std::size_t start = colon;
        const auto dollarBefore = [&](std::size_t at) -> std::size_t {
            if (at >= 1 && text[at - 1] == '$') return 1;
            if (at >= 2 && static_cast<unsigned char>(text[at - 2]) == 0xED &&
                static_cast<unsigned char>(text[at - 1]) == 0xEB)
                return 2;
            return 0;
        };
        while (start > copied && text[start - 1] == ' ') --start;
        while (start > copied && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
        start -= std::min(dollarBefore(start), start - copied);
        while (start > copied && std::isalpha(static_cast<unsigned char>(text[start - 1]))) --start;
        start -= std::min(dollarBefore(start), start - copied);
        SheetCellRef first;
        std::size_t used = 0;
        if (SheetReadCellRef(text.c_str() + start, &first, &used) != 2 || start + used != colon) continue;
        SheetCellRef second;
        std::size_t used2 = 0;
        if (SheetReadCellRef(text.c_str() + colon + 1, &second, &used2) == 0) continue;
        out.append(text, copied, start - copied);
        if (!out.empty() && IsAsciiAlnum(out.back())) out += '*';
        out += "(range(cell(" + std::to_string(first.column) + "," + std::to_string(first.row) +
               "),cell(" + std::to_string(second.column) + "," + std::to_string(second.row) + ")))";
        copied = colon + 1 + used2;
        scan = copied;
    }
    out.append(text, copied, std::string::npos);
    return out;
}

ExprNode* SheetResolveNames(ExprNode* tree) {
    if (!tree) return tree;
    if (tree->kind == kExprName) {
        if (tree->name.text[0] == kSheetRefMark) return tree;
        const std::string text = NameText(tree);
        SheetCellRef ref;
        if (SheetReadCellRef(text.c_str(), &ref) == 1) {
            SheetMakeCellRefLeaf(tree, ref);
            return tree;
        }
        if (text.find("\xED\xEB") != std::string::npos) return CasFreeAndError(tree, kSheetSyntax);
        return tree;
    }
    if (CasIsLeafKind(tree->kind)) return tree;
    switch (SheetFunctionCode(tree)) {
        case kSheetFnCell: {
            SheetCellRef ref;
            if (const int s = CellCallStatus(tree, &ref)) return CasAttachError(tree, s);
            CasFreeTree(tree);
            ExprNode* leaf = NewRefLeaf();
            SheetMakeCellRefLeaf(leaf, ref);
            return leaf;
        }
        case kSheetFnRange: {
            SheetRange range;
            if (const int s = RangeCallStatus(tree, &range)) return CasAttachError(tree, s);
            CasFreeTree(tree);
            ExprNode* leaf = NewRefLeaf();
            SheetMakeRangeRefLeaf(leaf, range);
            return leaf;
        }
        default:
            break;
    }
    if (tree->kind == kExprLocalBinding && tree->argc >= 2 && tree->args.rest &&
        BoundNameIsReference(tree->args.rest->node))
        return CasAttachError(tree, kSheetWrongArgumentType);
    CasVisitArgSlots(tree, [](ExprNode** slot) {
        *slot = SheetResolveNames(*slot);
        return false;
    });
    return tree;
}

namespace {

ExprNode* FormulaNamesToText(ExprNode* tree) {
    if (!tree) return tree;
    if (tree->kind == kExprString) {
        ExprNode* t = tree;
        CasRenameInStrings(&t, "\\", "\\\\");
        CasRenameInStrings(&t, "\"", "\\\"");
        return t;
    }
    if (IsRefLeaf(tree, kSheetRefCell)) {
        const std::string text = GetCorner(tree->name.text + 2).ToText();
        CasFreeTree(tree);
        return CasNewName(text.c_str());
    }
    if (IsRefLeaf(tree, kSheetRefRange)) {
        const std::string text = GetCorner(tree->name.text + 2).ToText() + ":" +
                                 GetCorner(tree->name.text + 5).ToText();
        CasFreeTree(tree);
        return CasNewTextNode(text.c_str());
    }
    CasVisitArgSlots(tree, [](ExprNode** slot) {
        *slot = FormulaNamesToText(*slot);
        return false;
    });
    return tree;
}

ExprNode* FormulaNamesToTextFn(ExprNode* tree, std::intptr_t) { return FormulaNamesToText(tree); }

}  // namespace

ExprNode* SheetFormulaToText(const ExprNode* tree) {
    if (!tree) return nullptr;
    ExprNode* copy = CasCopyTreeWith(tree, std::malloc, std::free);
    if (!copy) return nullptr;
    return CasApplyBinarySafe(copy, 0, FormulaNamesToTextFn);
}

bool SheetShiftTreeForCopy(ExprNode* tree, int rowOffset, int columnOffset) {
    bool moved = false;
    ForEachNode(tree, [&](ExprNode* n) {
        if (IsRefLeaf(n, kSheetRefCell)) {
            SheetCellRef c = GetCorner(n->name.text + 2);
            const SheetCellRef before = c;
            ShiftRelative(c, rowOffset, columnOffset);
            if (c.row != before.row || c.column != before.column) {
                SheetMakeCellRefLeaf(n, c);
                moved = true;
            }
        } else if (IsRefLeaf(n, kSheetRefRange)) {
            SheetRange r = SheetRange::Corners(GetCorner(n->name.text + 2), GetCorner(n->name.text + 5));
            const SheetRange before = r;
            if (Mag(r.row1) > Mag(r.row2)) std::swap(r.row1, r.row2);
            if (Mag(r.col1) > Mag(r.col2)) std::swap(r.col1, r.col2);
            SheetCellRef a = r.First();
            SheetCellRef b = r.Second();
            ShiftRelative(a, rowOffset, columnOffset);
            ShiftRelative(b, rowOffset, columnOffset);
            r = SheetRange::Corners(a, b);
            if (std::memcmp(&r, &before, sizeof r) != 0) {
                SheetMakeRangeRefLeaf(n, r);
                moved = true;
            }
        }
    });
    return moved;
}

bool SheetShiftCellRefForInsert(SheetCellRef& ref, const SheetRelocation& rel) {
    const SheetRange& b = rel.block;
    const int row = ref.RowMagnitude();
    const int column = ref.ColumnMagnitude();
    const bool deleting = rel.rowOffset < 0 || rel.columnOffset < 0;
    if (deleting) {
        if (b.Contains(row, column)) {
            if (ref.IsEmpty()) return false;
            ref = SheetCellRef();
            return true;
        }
    }
    bool moves = column > b.LastColumn() || row > b.LastRow();
    if (rel.rowOffset > 0 && std::max(row, 1) >= b.FirstRow()) moves = true;
    if (rel.columnOffset > 0 && std::max(column, 1) >= b.FirstColumn()) moves = true;
    if (!moves) return false;
    const SheetCellRef before = ref;
    ref.AddClamped(rel.rowOffset, rel.columnOffset);
    return ref.row != before.row || ref.column != before.column;
}

bool SheetShiftRangeForInsert(SheetRange& range, const SheetRelocation& rel) {
    const SheetRange& b = rel.block;
    const SheetRange before = range;
    const int r1 = Mag(range.row1);
    const int c1 = Mag(range.col1);
    const bool wholeMove = (rel.columnOffset > 0 && c1 >= b.FirstColumn()) ||
                           (rel.rowOffset > 0 && r1 >= b.FirstRow()) ||
                           (rel.columnOffset != 0 && c1 > b.LastColumn()) ||
                           (rel.rowOffset != 0 && r1 > b.LastRow());
    if (wholeMove) {
        SheetCellRef a = range.First();
        SheetCellRef z = range.Second();
        a.AddClamped(rel.rowOffset, rel.columnOffset);
        z.AddClamped(rel.rowOffset, rel.columnOffset);
        range = SheetRange::Corners(a, z);
        return std::memcmp(&range, &before, sizeof range) != 0;
    }
    bool changed = false;
    if (rel.columnOffset != 0) {
        int first = c1;
        int last = Mag(range.col2);
        if (AdjustExtent(first, last, b.FirstColumn(), b.LastColumn(), rel.columnOffset, kSheetColumns)) {
            range.col1 = Signed(first, range.col1);
            range.col2 = Signed(last, range.col2);
            changed = true;
        }
    }
    if (rel.rowOffset != 0) {
        int first = r1;
        int last = Mag(range.row2);
        if (AdjustExtent(first, last, b.FirstRow(), b.LastRow(), rel.rowOffset, kSheetRows)) {
            range.row1 = Signed(first, range.row1);
            range.row2 = Signed(last, range.row2);
            changed = true;
        }
    }
    const bool deleting = rel.rowOffset < 0 || rel.columnOffset < 0;
    if (!changed && deleting && b.Contains(r1, c1) && b.Contains(range.LastRow(), range.LastColumn()))
        range = SheetRange();
    return std::memcmp(&range, &before, sizeof range) != 0;
}

bool SheetShiftTreeForInsert(ExprNode* tree, SheetRelocation& relocation) {
    bool moved = false;
    ForEachNode(tree, [&](ExprNode* n) {
        if (IsRefLeaf(n, kSheetRefCell)) {
            SheetCellRef c = GetCorner(n->name.text + 2);
            if (SheetShiftCellRefForInsert(c, relocation)) {
                SheetMakeCellRefLeaf(n, c);
                moved = true;
            }
        } else if (IsRefLeaf(n, kSheetRefRange)) {
            SheetRange r = SheetRange::Corners(GetCorner(n->name.text + 2), GetCorner(n->name.text + 5));
            if (SheetShiftRangeForInsert(r, relocation)) {
                SheetMakeRangeRefLeaf(n, r);
                moved = true;
            }
        }
    });
    if (moved) relocation.changed = true;
    return moved;
}

}  // namespace tl

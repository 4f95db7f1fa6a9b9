#include "apps/spreadsheet/sheet_calc.h"

#include <cstdlib>
#include <vector>

#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/text/cas_app_tree_services.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_eval.h"
#include "apps/spreadsheet/sheet_stream.h"
#include "base/os_var_services.h"
#include "apps/spreadsheet/sheet_formula.h"
#include "apps/spreadsheet/sheet_parse.h"
#include "base/host_services.h"
#include "base/scope_exit.h"
#include "os/dialogs/kit/gui_progress.h"
#include "os/os_busy.h"

namespace tl {

namespace {

// One thing a formula depends on: a cell position, or an invalid reference.
struct Dependency {
    std::uint32_t packed;
    bool bad;
};

int Combine(int r, int c) {
    // A cell left uncalculated lies on a cycle.
    if (c == kSheetCalcRequested || c == kSheetCalcDirty || c == kSheetCalcRunning) c = kSheetCalcCircular;
    if (r != c && (c == kSheetCalcCircular || c == kSheetCalcBadReference || r == kSheetCalcSettled)) return c;
    return r;
}

bool IsErrorState(int s) { return s == kSheetCalcCircular || s == kSheetCalcBadReference; }

// The dependencies of a tree in the order the walk meets them.
void CollectDependencies(const ExprNode* n, std::vector<Dependency>& out) {
    if (!n) return;
    const int kind = SheetReferenceKind(n);
    if (kind == kSheetRefCell) {
        SheetCellRef ref;
        if (SheetDecodeCellRef(n, &ref) != 0) out.push_back({0, true});
        else out.push_back({ref.Packed(), false});
        return;
    }
    if (kind == kSheetRefRange) {
        SheetRange range;
        const SheetDocument* doc = SheetCurrentSheet();
        if (SheetDecodeRangeRef(n, &range) != 0 || !doc) {
            out.push_back({0, true});
            return;
        }
        const int r1 = std::min(range.FirstRow(), range.LastRow());
        const int r2 = std::min(std::max(range.FirstRow(), range.LastRow()), doc->RowsInUse());
        const int c1 = std::min(range.FirstColumn(), range.LastColumn());
        const int c2 = std::min(std::max(range.FirstColumn(), range.LastColumn()), doc->ColumnsInUse());
        for (int c = c1; c <= c2; ++c)
            for (int r = r1; r <= r2; ++r)
                if (doc->CellAt(r, c)) out.push_back({SheetPackPosition(r, c), false});
        return;
    }
    if (!CasHasArgs(n)) return;
    const int code = SheetFunctionCode(n);
    if (code == kSheetFnRow || code == kSheetFnCol || code == kSheetFnCount) return;
    if (n->kind == kExprDim && SheetReferenceKind(n->args.first) != 0) return;
    CasForSomeArg(n, [&](const ExprNode* a) {
        CollectDependencies(a, out);
        return false;
    });
}

struct Frame {
    SheetCell* cell;
    int state;        // the cell's state when its calculation began
    std::vector<Dependency> items;
    std::size_t next = 0;
    int combined = kSheetCalcSettled;
};

void Evaluate(SheetCell* cell) {
    ExprNode* outcome = SheetEvalWithReferences(cell->Input());
    if (outcome) cell->SetResult(outcome);
    cell->SetCalcState(kSheetCalcDone);
}

// The last steps of a cell's calculation once its dependencies are known.
void Finish(Frame& f) {
    const int d = f.combined;
    if (d == kSheetCalcCircular) SheetMarkCircular(f.cell);
    else if (d == kSheetCalcBadReference) SheetMarkBadReference(f.cell);
    else if (d == kSheetCalcDone || f.state == kSheetCalcDirty) Evaluate(f.cell);
    else f.cell->SetCalcState(d);
}

// Starts calculating a cell when it needs it. Returns true with a frame
// pushed when the cell waits for its dependencies, else false with its
// state in *state.
bool Begin(SheetCell* cell, std::vector<Frame>& stack, int* state) {
    if (!cell) {
        *state = kSheetCalcSettled;
        return false;
    }
    const int s = cell->CalcState();
    if (s == kSheetCalcRunning) {
        SheetMarkCircular(cell);
        *state = cell->CalcState();
        return false;
    }
    if (s != kSheetCalcRequested && s != kSheetCalcDirty) {
        *state = s;
        return false;
    }
    const ExprNode* input = cell->Input();
    if (!input) {
        if (s == kSheetCalcRequested) cell->SetCalcState(kSheetCalcSettled);
        else if (s == kSheetCalcDirty) cell->SetCalcState(kSheetCalcDone);
        *state = cell->CalcState();
        return false;
    }
    if (!(input->flags & kSheetFlagReferences)) {
        if (s == kSheetCalcRequested) {
            cell->SetCalcState(kSheetCalcSettled);
        } else if (s == kSheetCalcDirty) {
            cell->SetResult(cell->InputValue());
            cell->SetCalcState(kSheetCalcDone);
        }
        *state = cell->CalcState();
        return false;
    }
    cell->SetCalcState(kSheetCalcRunning);
    Frame f{cell, s, {}, 0, kSheetCalcSettled};
    CollectDependencies(input, f.items);
    stack.push_back(std::move(f));
    return true;
}

// Runs the stack empty.
void Run(std::vector<Frame>& stack) {
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next < f.items.size() && !IsErrorState(f.combined)) {
            const Dependency d = f.items[f.next++];
            int c = kSheetCalcBadReference;
            if (!d.bad) {
                SheetDocument* doc = SheetCurrentSheet();
                SheetCell* cell = doc ? SheetCellAt(d.packed) : nullptr;
                if (Begin(cell, stack, &c)) continue;
            }
            stack.back().combined = Combine(stack.back().combined, c);
            continue;
        }
        Finish(f);
        const int last = f.cell->CalcState();
        stack.pop_back();
        if (!stack.empty()) stack.back().combined = Combine(stack.back().combined, last);
    }
}

}  // namespace

int SheetEnsureCalculated(SheetCell* cell) {
    if (!cell) return kSheetCalcSettled;
    std::vector<Frame> stack;
    int state = 0;
    if (!Begin(cell, stack, &state)) return state;
    Run(stack);
    return cell->CalcState();
}

void SheetMarkCircular(SheetCell* cell) {
    if (!cell || cell->CalcState() == kSheetCalcCircular) return;
    cell->SetResultAsIs(CasErrorNodeSafe(kSheetCircular));
    cell->SetCalcState(kSheetCalcCircular);
}

void SheetMarkBadReference(SheetCell* cell) {
    if (!cell || cell->CalcState() == kSheetCalcBadReference) return;
    cell->SetResultAsIs(CasErrorNodeSafe(kSheetInvalidReference));
    cell->SetCalcState(kSheetCalcBadReference);
}

void SheetRecalcAll(SheetDocument* document) {
    if (!document) return;
    OsBusyBegin();
    const ScopeExit busy([] { OsBusyEnd(); });
    const int columns = std::min(document->ColumnsInUse(), document->EntryCount());
    int total = 0;
    for (int c = 1; c <= columns; ++c) {
        const SheetColumn* column = document->ColumnAt(c);
        for (int r = 1; column && r <= std::min(document->RowsInUse(), column->EntryCount()); ++r) {
            SheetCell* cell = column->CellAtRow(r);
            if (!cell) continue;
            ++total;
            const int s = cell->CalcState();
            if (document->RecalcInterrupted() || s == kSheetCalcDirty || IsErrorState(s))
                cell->SetCalcState(kSheetCalcDirty);
            else
                cell->SetCalcState(kSheetCalcRequested);
        }
    }
    document->SetRecalcInterrupted(false);
    SheetDocument* previous = SheetCurrentSheet();
    SheetSetCurrentSheet(document);
    const bool meter = total > 10;
    if (meter) GuiProgressBegin();
    const ScopeExit restore([previous, meter] {
        if (meter) GuiProgressEnd();
        SheetSetCurrentSheet(previous);
    });
    int visited = 0;
    bool stopped = false;
    for (int c = 1; c <= columns && !stopped; ++c) {
        const SheetColumn* column = document->ColumnAt(c);
        for (int r = 1; column && r <= std::min(document->RowsInUse(), column->EntryCount()); ++r) {
            SheetCell* cell = column->CellAtRow(r);
            if (!cell) continue;
            SheetEnsureCalculated(cell);
            document->SetModified(true);
            ++visited;
            if (meter) GuiProgressSet(visited * 100 / total);
            const bool broken = HostPollBreak() != 0 ||
                                (cell->Result() && SheetTreeErrorCode(cell->Result()) == 1);
            if (broken) {
                cell->SetCalcState(kSheetCalcDirty);
                document->SetRecalcInterrupted(true);
                stopped = true;
                break;
            }
        }
    }
    document->SetNeedsRecalc(false);
    // The windows that show sheets learn of new results by the change bit.
    OsMarkChanged(kSheetWindowType);
}

}  // namespace tl

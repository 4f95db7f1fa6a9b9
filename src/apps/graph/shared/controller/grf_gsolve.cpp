// The G-Solve session: the choice of the graph a command works on, the
// dispatch of the command to its engine, the stepping through further
// solutions with the cursor keys, and the display and storing of results.
#include "apps/graph/shared/controller/grf_gsolve.h"

#include <memory>

#include "algebra/kernel/cas_result_codes.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "apps/graph/shared/window/grf_trace_cursor.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_formula_line.h"
#include "numbers/bcd_real.h"
#include "os/os_boxes.h"
#include "os/os_dialog.h"
#include "os/os_messages.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

namespace EditKey = GuiEditKeys::Key;

constexpr int kIntersectSecond = 3065;

BcdReal ErrorValue() {
    BcdReal r{};
    BcdMakeError(3, r);
    return r;
}

bool IsNumericCommand(int command) {
    switch (command) {
        case 3060: case 3061: case 3062: case 3064: case 3067: return true;
        default: return false;
    }
}

int ListIndexOf(const GraphItem& item, int subItem) {
    return (item.Flags & GrfItemFlag::kList) ? subItem : 0;
}

// The one-value dialog: 1002 with the value, else cancelled.
std::uint16_t AskValue(int prompt, BcdReal& value) {
    auto* dialog = GrfInputDialog::GrfInputDialogOne(OsGetMessage(GrfValueText::kEnterValue),
                                                     OsGetMessage(prompt), &value, 0);
    OsWindowHolder holder(dialog);
    const std::uint16_t answer = holder.Execute();
    holder.DestroyWindow();
    return answer;
}

bool Within(const BcdReal& v, const BcdReal& a, const BcdReal& b) {
    const BcdReal& lo = GrfLess(b, a) ? b : a;
    const BcdReal& hi = GrfLess(b, a) ? a : b;
    return GrfIsFinite(v) && !GrfLess(v, lo) && !GrfGreater(v, hi);
}

}  // namespace

GrfPlotSession& GraphController::BeginSession(int command) {
    ownedSession_ = std::make_unique<GrfPlotSession>();
    Session = ownedSession_.get();
    Session->Command = command;
    return *Session;
}

void GraphController::EndSession() {
    if (Session == ownedSession_.get()) Session = nullptr;
    ownedSession_.reset();
}

void GrfGSolve::RefreshSolveView() {
    GrfReadViewVariables(c_.View);
    c_.View[kGrfXDot] =
        num::Div(num::Sub(c_.View[kGrfXMax], c_.View[kGrfXMin]), GrfRealInt(GrfPlotWidth()));
}

void GrfGSolve::RestorePlotView() {
    c_.PrepareView(c_.View, false);
}

int GrfGSolve::HighlightVisible() {
    GrfPlotSession& s = *c_.Session;
    GraphItem& item = *c_.Items[s.Item];
    int column = 0, row = 0, code = 0;
    const int found =
        c_.Selection().FindFirstVisiblePoint(column, row, code, item, ListIndexOf(item, s.SubItem));
    if (found < 0) return -1;
    if (found != 0 || code != 0) return 0;
    s.PixX = column;
    s.PixY = row;
    s.OutCode = 0;
    return 1;
}

int GrfGSolve::StepToVisible(int key, int item, int sub) {
    GrfPlotSession& s = *c_.Session;
    for (int guard = 0; guard < 4 * GraphController::kPointCount; ++guard) {
        c_.Selection().SelectNextGraph(key);
        if (s.Item == item && s.SubItem == sub) return 0;
        const int visible = HighlightVisible();
        if (visible != 0) return visible;
    }
    return 0;
}

int GrfGSolve::BeginGraphSelection() {
    GrfPlotSession& s = *c_.Session;
    int index = 0, found = 0;
    c_.Selection().FindFirstSelectableItem(index, found);
    if (!found) return 1;
    s.Item = index;
    s.SubItem = 1;
    const int startItem = s.Item, startSub = s.SubItem;
    int visible = HighlightVisible();
    if (visible < 0) return 2;
    if (visible == 0) {
        visible = StepToVisible(EditKey::kDown, startItem, startSub);
        if (visible < 0) return 2;
        if (visible == 0) return 1;
    }
    s.LastX = s.X;
    s.CursorX = s.Y;
    s.Item1 = s.Item;
    s.SubItem1 = s.SubItem;
    const int pixX = s.PixX, pixY = s.PixY;
    const BcdReal x = s.X, y = s.Y;
    if (s.Command == 3064) {
        visible = StepToVisible(EditKey::kDown, s.Item1, s.SubItem1);
        if (visible < 0) return 2;
        if (visible == 0) return 1;
        s.Item2 = s.Item;
        s.SubItem2 = s.SubItem;
    }
    visible = StepToVisible(EditKey::kDown, s.Item, s.SubItem);
    if (visible < 0) return 2;
    const bool further = visible == 1 && !(s.Item == s.Item1 && s.SubItem == s.SubItem1);
    s.Item = s.Item1;
    s.SubItem = s.SubItem1;
    s.PixX = pixX;
    s.PixY = pixY;
    s.X = x;
    s.Y = y;
    if (!further) return 5;
    c_.Readouts().ShowCommandTitle(s.Command);
    if (c_.Format & GrfFormat::kGraphFunction) c_.Readouts().ShowItemFormula(s.Item, false);
    c_.Readouts().ShowTraceCursor(true);
    return 0;
}

int GrfGSolve::SelectKey(int key) {
    if (!c_.Session) return 2;
    GrfPlotSession& s = *c_.Session;
    auto showChoice = [&] {
        if (c_.Format & GrfFormat::kGraphFunction) c_.Readouts().ShowItemFormula(s.Item, false);
        if (s.Command == kIntersectSecond) c_.Readouts().ShowSelectionMark();
        c_.Readouts().ShowTraceCursor(true);
    };
    switch (key) {
        case kGrfKeyUp:
        case EditKey::kDown: {
            if (StepToVisible(key, s.Item, s.SubItem) < 0) return 2;
            showChoice();
            return 0;
        }
        case EditKey::kEnter:
            if (s.Command == 3064) {
                s.Item1 = s.Item;
                s.SubItem1 = s.SubItem;
                s.PixX2 = s.PixX;
                s.PixY2 = s.PixY;
                s.OutCode2 = s.OutCode;
                s.LastX = s.X;
                s.CursorX = s.Y;
                s.Command = kIntersectSecond;
                if (StepToVisible(EditKey::kDown, s.Item, s.SubItem) < 0) return 2;
                showChoice();
                return 0;
            }
            if (s.Command == kIntersectSecond) {
                if (s.Item == s.Item1 && s.SubItem == s.SubItem1) {
                    if (StepToVisible(EditKey::kDown, s.Item, s.SubItem) < 0) return 2;
                    showChoice();
                    return 0;
                }
                s.Item2 = s.Item;
                s.SubItem2 = s.SubItem;
                s.Command = 3064;
                c_.Readouts().RemoveMarksAndReadouts();
                return 5;
            }
            s.Item1 = s.Item;
            s.SubItem1 = s.SubItem;
            c_.Readouts().RemoveMarksAndReadouts();
            return 5;
        case EditKey::kEscape:
            c_.ClearFormulaLine();
            return 2;
        case kGrfKeyRedraw: {
            PlaceSessionPoint(s);
            if (s.Command == kIntersectSecond) {
                int column = s.PixX, row = s.PixY;
                s.OutCode2 = c_.WorldXToPixel(column, s.LastX) | c_.WorldYToPixel(row, s.CursorX);
                s.PixX2 = column;
                s.PixY2 = row;
                c_.Readouts().ShowSelectionMark();
            }
            c_.Readouts().ShowTraceCursor(true);
            return 0;
        }
        default: return 0;
    }
}

int GrfGSolve::RunSolveStep(int direction, bool first) {
    GrfPlotSession& s = *c_.Session;
    GraphItem& item = *c_.Items[s.Item1];
    const int listIndex = ListIndexOf(item, s.SubItem1);
    const bool ofX = (item.Flags & GrfItemFlag::kVarX) != 0;
    const int command = s.Command;
    BcdReal result = first ? ErrorValue() : s.LastX;
    int code = 0;
    if (IsNumericCommand(command)) {
        RefreshSolveView();
        if (first) s.CursorX = c_.Solver().SearchBound(command, EditKey::kLeft);
        if (command == 3061 || command == 3062)
            code = c_.Solver().ScanExtremum(command, direction, s.CursorX, result);
        else
            code = c_.Solver().SolveRootScan(direction, s.Aux, s.CursorX, result, command);
        RestorePlotView();
    } else if (command == GrfCommand::kFMax || command == GrfCommand::kFMin) {
        RefreshSolveView();
        code = c_.AlgebraSolver().SolveExtremum(command, first ? 0 : direction, s.CursorX, result);
        RestorePlotView();
    } else if (command == 3072) {
        code =
            c_.AlgebraSolver().SolveInflection(first ? EditKey::kRight : direction, result, first);
    }
    if (code != 0) return code;
    if (!first && command == 3072 && GrfSameBytes(result, s.LastX)) return kCasNotFound;
    s.LastX = result;
    if (ofX) {
        s.X = result;
        if (command == 3060) {
            s.Y = GrfRealInt(0);
        } else if (command == 3067) {
            s.Y = s.Aux;
        } else {
            BcdReal y{};
            if (const int failure = item.EvalAt(y, result, listIndex)) return failure;
            s.Y = y;
        }
    } else {
        s.T = result;
        if (const int failure = item.EvalPoint(s.X, s.Y, s.R, result, listIndex)) return failure;
        if (command == 3067) GrfWriteCodeNumber(GrfSysVar::kRc, s.Aux);
    }
    return 0;
}

void GrfGSolve::PlaceSessionPoint(GrfPlotSession& s) {
    int column = 0, row = 0;
    s.OutCode = c_.WorldXToPixel(column, s.X) | c_.WorldYToPixel(row, s.Y);
    s.PixX = column;
    s.PixY = row;
}

void GrfGSolve::FinishResult() {
    GrfPlotSession& s = *c_.Session;
    PlaceSessionPoint(s);
    GrfWriteCodeNumber(GrfSysVar::kXc, s.X);
    GrfWriteCodeNumber(GrfSysVar::kYc, s.Y);
    c_.Readouts().ShowReadoutBoxes(s);
    ShowResult(s, nullptr);
    c_.Readouts().ShowTraceCursor(false);
}

int GrfGSolve::GSolveDispatch(int command) {
    if (command != 0) {
        c_.BeginSession(command);
        return BeginGraphSelection();
    }
    if (!c_.Session || c_.Session->Item1 < 0 || c_.Session->Item1 >= c_.ItemCount) return 2;
    GrfPlotSession& s = *c_.Session;
    GraphItem& item = *c_.Items[s.Item1];
    const int listIndex = ListIndexOf(item, s.SubItem1);
    const bool ofX = (item.Flags & GrfItemFlag::kVarX) != 0;
    s.ItemFlags = item.Flags;
    s.ReadoutClass = item.ReadoutClass;
    s.WantSlope = 0;
    s.Aux = GrfRealInt(0);
    auto fail = [](int code) {
        if (code != kGrfAlreadyShown) OsErrorBox(code, false);
        return 2;
    };
    switch (s.Command) {
        case 3067: {
            BcdReal value{};
            if (AskValue(ofX ? GrfValueText::kY : GrfValueText::kR, value) != GuiButtonId::kOk)
                return 2;
            s.Aux = value;
            [[fallthrough]];
        }
        case 3060:
        case 3064:
        case 3061:
        case 3062:
        case 3205:
        case 3206:
        case 3072: {
            if (s.Command == 3072) s.SubItem = -1;
            const int code = RunSolveStep(EditKey::kRight, true);
            if (code != 0) return fail(code);
            break;
        }
        case 3063: {
            s.X = GrfRealInt(0);
            const bool inX = (item.Flags & GrfItemFlag::kVarY) == 0;
            if (!Within(s.X, c_.View[inX ? kGrfXMin : kGrfYMin],
                        c_.View[inX ? kGrfXMax : kGrfYMax]))
                return fail(kCasNotFound);
            BcdReal y{};
            if (item.Flags & GrfItemFlag::kVarParameter) {
                if (const int code = item.EvalPoint(s.X, s.Y, s.R, GrfRealInt(0), listIndex))
                    return fail(code);
                const bool finite = (item.Flags & GrfItemFlag::kParametric)
                                        ? GrfIsFinite(s.X) && GrfIsFinite(s.Y)
                                        : GrfIsFinite(s.R);
                if (!finite) return fail(kCasNotFound);
            } else {
                if (const int code = item.EvalAt(y, s.X, listIndex)) return fail(code);
                if (!GrfIsFinite(y)) return fail(kCasNotFound);
                s.Y = y;
            }
            break;
        }
        case 3066: {
            const bool param = (item.Flags & GrfItemFlag::kVarParameter) != 0;
            const int prompt = !param                                    ? GrfValueText::kX
                               : (item.Flags & GrfItemFlag::kParametric) ? GrfValueText::kT
                                                                         : GrfValueText::kTheta;
            BcdReal value{};
            for (;;) {
                if (AskValue(prompt, value) != GuiButtonId::kOk) return 2;
                const bool inside = param ? Within(value, c_.View[kGrfTMin], c_.View[kGrfTMax])
                                          : Within(value, c_.View[kGrfXMin], c_.View[kGrfXMax]);
                if (inside) break;
                OsErrorBox(kCasDomain, false);
            }
            if (!param) {
                s.X = value;
                BcdReal y{};
                if (const int code = item.EvalAt(y, value, listIndex)) return fail(code);
                s.Y = y;
            } else {
                s.T = value;
                if (const int code = item.EvalPoint(s.X, s.Y, s.R, value, listIndex))
                    return fail(code);
            }
            break;
        }
        case 3069:
        case 3074:
            // The bounds are chosen with the trace cursor on the chosen graph.
            s.Command = s.Command == 3069 ? 3070 : 3075;
            s.Item = s.Item1;
            s.SubItem = s.SubItem1;
            s.OutCode2 = 0;
            return c_.Tracer().StartTraceClass() == 0 ? 0 : 2;
        default: return 2;
    }
    const BcdReal target = s.Aux;
    FinishResult();
    s.Aux = target;
    return 0;
}

int GrfGSolve::ResultKey(int key) {
    if (!c_.Session) return 2;
    GrfPlotSession& s = *c_.Session;
    switch (key) {
        case EditKey::kLeft:
        case EditKey::kRight: {
            const BcdReal target = s.Aux;
            const GrfPlotSession before = s;
            const int code = RunSolveStep(key, false);
            s.Aux = target;
            if (code == kCasNotFound) {
                // The shown result stays; the scan position moves on.
                const BcdReal cursor = s.CursorX;
                const int sub = s.SubItem;
                s = before;
                s.CursorX = cursor;
                s.SubItem = sub;
                return 0;
            }
            if (code != 0) {
                if (code != kGrfAlreadyShown) OsErrorBox(code, false);
                return 2;
            }
            FinishResult();
            s.Aux = target;
            return 0;
        }
        case EditKey::kEnter:
            if (s.Item1 >= 0 && s.Item1 < c_.ItemCount)
                c_.Readouts().OfferValueToTable(s.LastX, int(c_.Items[s.Item1]->Flags));
            return 0;
        case EditKey::kEscape:
            c_.ClearFormulaLine();
            return 2;
        case kGrfKeyRedraw: {
            PlaceSessionPoint(s);
            c_.Readouts().ShowReadoutBoxes(s);
            ShowResult(s, nullptr);
            c_.Readouts().ShowTraceCursor(false);
            return 0;
        }
        default: return 0;
    }
}

void GrfGSolve::ShowResult(GrfPlotSession& s, const char* text) {
    if (c_.Format & GrfFormat::kGraphFunction) {
        int index = s.Item1;
        if (s.Command == 3064) {
            const int lo = s.Item1 < s.Item2 ? s.Item1 : s.Item2;
            const int hi = s.Item1 < s.Item2 ? s.Item2 : s.Item1;
            index = lo + 100 * hi;
        }
        c_.Readouts().ShowItemFormula(index, false);
    }
    if (text && c_.Owner)
        if (GuiFormulaLine* line = c_.Owner->GraphFormulaLine()) {
            line->SetText(text);
            line->MakeOwnCopy();
        }
    if (c_.Format & GrfFormat::kCoordinates) {
        GrfPlotSession shown = s;
        shown.Item = s.Item1;
        shown.SubItem = s.SubItem1;
        c_.Readouts().TraceReadout(shown);
    }
    c_.Readouts().ShowCommandTitle(s.Command);
}

}  // namespace tl

// The G-Solve commands the algebra answers: Inflection, fMax and fMin, and
// the two integrals with their shading. Each builds a command line from the
// graph's formula and the view and reads the answer's text or tree.
#include "apps/graph/shared/controller/grf_algebra_solver.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/expr_node.h"
#include "algebra/solve/cas_num_solve_core.h"
#include "algebra/text/cas_graph_fn.h"
#include "algebra/text/cas_number_services.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/expr_ref.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "base/mb_char.h"
#include "base/mb_string.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_formula_line.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_messages.h"
#include "os/os_unavailable_box.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

namespace EditKey = GuiEditKeys::Key;

constexpr int kUnavailable = kGrfAlreadyShown;
constexpr const char* kIntegral = "\xEE\x53";
constexpr const char* kPi = "\xEE\x04";
constexpr std::uint32_t kIntegralItemFlags = 0x168;
constexpr int kNoLine = 9;
constexpr std::uint32_t kAllItems = 2048;

// One algebra call: the result's tree kept in `ref` and its display text in
// `text`; 0 or the code.
int Evaluate(const std::string& command, std::string& text, ExprRef* ref, bool context) {
    // The command names are typed as letters: the token form reads them.
    MbString tokens;
    int code = 0;
    GrfStrTokenize(tokens, MbString(command.c_str()), &code);
    if (code != 0 || !tokens.Text()) return code ? code : kCasCantSolve;
    CasPrepareVarsXY();
    if (context) CasSetCallContext(1);
    ExprNode* tree = CasEvalTextForApp(tokens.Text(), std::malloc, std::free, &code);
    CasEndCallHook2();
    if (context) CasSetCallContext(0);
    ExprRef result;
    result.SetTree(code == 0 ? tree : nullptr);
    if (code != 0 && tree) CasFreeTreeWith(tree, std::free);
    text.clear();
    if (code != 0) return code;
    MbString t;
    result.GetText(t);
    // The display's product dot is written as "*" so the text reads back.
    for (const char* p = t.Text() ? t.Text() : ""; *p;) {
        const int width = MbStrCharWidth(p);
        if (width == 2 && p[0] == '\xEE' && p[1] == '\x92')
            text += '*';
        else
            text.append(p, std::size_t(width > 0 ? width : 1));
        p += width > 0 ? width : 1;
    }
    if (ref) *ref = result;
    return 0;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The answer is the command itself, unevaluated: the algebra cannot answer
// it in this build.
bool Unevaluated(const std::string& text, const char* name) {
    return StartsWith(text, name);
}

}  // namespace

std::string GrfIntegralText(const std::string& f, const BcdReal& lower, const BcdReal& upper,
                            bool volume) {
    const std::string bounds =
        ",x," + GrfCommandNumberText(lower) + "," + GrfCommandNumberText(upper) + ",1/100000)";
    if (!volume) return std::string(kIntegral) + "(" + f + bounds;
    // A condition stays outside the square.
    const std::size_t bar = f.find('|');
    const std::string expression = f.substr(0, bar);
    const std::string condition = bar == std::string::npos ? "" : f.substr(bar);
    return std::string(kPi) + "*" + kIntegral + "((" + expression + ")^2" + condition + bounds;
}

std::string GrfExtremumText(int command, const std::string& f, const BcdReal& xmin,
                            const BcdReal& xmax) {
    const char* name = command == GrfCommand::kFMax ? "fmax(" : "fmin(";
    return std::string("approx(") + name + f + ",x," + GrfCommandNumberText(xmin) + "," +
           GrfCommandNumberText(xmax) + "))";
}

int GrfEvaluateText(const std::string& text, std::string& result) {
    return Evaluate(text, result, nullptr, false);
}

int GrfAlgebraSolver::SolveInflection(int direction, BcdReal& result, bool firstSearch) {
    if (!c_.Session) return kCasNotFound;
    GrfPlotSession& s = *c_.Session;
    OsBusyBegin();
    const GraphItem& item = *c_.Items[s.Item1];
    const std::string f = GrfDisplayText(item.Text);
    std::string d2;
    if (const int code = Evaluate("simplify(diff(" + f + ",x,2))", d2, nullptr, true))
        return code == kCasBreak ? kCasBreak : kCasCantSolve;
    if (d2.empty() || StartsWith(d2, "dif")) return kCasCantSolve;
    if (d2.find('x') == std::string::npos) return kCasNotFound;
    std::string solutions;
    CasNumSolveFlagClear();
    const int solved = Evaluate("solve(" + d2 + "=0,x)", solutions, nullptr, true);
    if (CasNumSolveFlag()) return kCasCantSolve;
    if (solved == kCasBreak) return kCasBreak;
    if (solved == kCasNoSolution) return kCasNotFound;
    if (solved != 0) return kCasCantSolve;
    if (!StartsWith(solutions, "{x=")) return kCasCantSolve;
    std::string inRange;
    const int appointed =
        Evaluate("rangeAppoint(" + solutions + "," + GrfCommandNumberText(c_.View[kGrfXMin]) + "," +
                     GrfCommandNumberText(c_.View[kGrfXMax]) + ")",
                 inRange, nullptr, false);
    if (appointed == kCasBreak) return kCasBreak;
    if (appointed == kCasNoSolution) return kCasNotFound;
    if (appointed != 0 || inRange.empty()) return kCasCantSolve;
    if (Unevaluated(inRange, "rangeAppoint(")) {
        OsShowUnavailableBox();
        return kUnavailable;
    }
    std::string dim;
    if (Evaluate("dim(" + inRange + ")", dim, nullptr, false) != 0 || dim.empty())
        return kCasNotFound;
    const int n = std::atoi(dim.c_str());
    std::string candidates = "{";
    int count = 0;
    for (int i = 1; i <= n; ++i) {
        std::string e;
        const std::string index = std::to_string(i);
        if (Evaluate("subList(" + inRange + "," + index + "," + index + ")", e, nullptr, false) !=
                0 ||
            e.empty())
            return kCasCantSolve;
        if (e.size() > 3 && StartsWith(e, "{x=") && e[3] != 'x') {
            std::string value = e.substr(3);
            if (!value.empty() && value.back() == '}') value.pop_back();
            candidates += (count++ ? "," : "") + value;
        }
    }
    candidates += "}";
    s.Item = count;
    for (;;) {
        if (direction == EditKey::kLeft) {
            if (s.SubItem - 1 < 0) return 0;
            --s.SubItem;
        } else {
            if (s.SubItem + 1 >= count) return firstSearch ? kCasNotFound : 0;
            ++s.SubItem;
        }
        MbString text;
        GrfListElementText(text, candidates.c_str(), s.SubItem);
        if (!text.Text() || !*text.Text()) return kCasNotFound;
        BcdReal x{}, y{};
        if (GrfTextToReal(text.Text(), x, true) != 0) return kCasCantSolve;
        std::string yText;
        if (Evaluate(f + "|x=" + text.Text(), yText, nullptr, false) != 0 ||
            GrfTextToRealResult(y, yText.c_str()) != 0)
            return kCasCantSolve;
        if (!GrfIsFinite(y)) continue;
        // The second derivative changes sign across the candidate.
        const BcdReal d = GrfNumericDelta(x);
        BcdReal below{}, above{};
        GraphItem second(GrfItemFlag::kVarX | GrfItemFlag::kOwnsText, "", 0, 0);
        auto at = [&](const BcdReal& v, BcdReal& out) {
            std::string t;
            return Evaluate(d2 + "|x=" + GrfCommandNumberText(v), t, nullptr, false) == 0 &&
                   GrfTextToRealResult(out, t.c_str()) == 0;
        };
        if (at(num::Sub(x, d), below) && at(num::Add(x, d), above) &&
            ((GrfIsNegative(below) && GrfIsPositive(above)) ||
             (GrfIsPositive(below) && GrfIsNegative(above)))) {
            result = x;
            return 0;
        }
    }
}

int GrfAlgebraSolver::SolveExtremum(int command, int direction, BcdReal& cursor, BcdReal& result) {
    if (!c_.Session) return kCasNotFound;
    OsBusyBegin();
    const GraphItem& item = *c_.Items[c_.Session->Item1];
    const bool ofX = (item.Flags & GrfItemFlag::kVarX) != 0;
    const BcdReal limit = direction == 0 ? c_.View[ofX ? kGrfXMax : kGrfTMax]
                                         : c_.Solver().SearchBound(command, direction);
    const BcdReal halfDot = num::Div(c_.View[kGrfXDot], GrfRealInt(2));
    BcdReal working = cursor;
    if (direction == EditKey::kRight) working = num::Add(working, halfDot);
    if (direction == EditKey::kLeft) working = num::Sub(working, halfDot);
    const std::string text =
        GrfExtremumText(command, GrfDisplayText(item.Text), c_.View[kGrfXMin], c_.View[kGrfXMax]);
    CasSetCallContext(1);
    CasBeginAppCall();
    std::string answer;
    ExprRef ref;
    const int code = Evaluate(text, answer, &ref, false);
    CasEndAppCall();
    CasSetCallContext(0);
    if (code == kCasBreak) return kCasBreak;
    const ExprNode* tree = code == 0 ? ref.GetTree() : nullptr;
    if (!tree || tree->kind != kExprList) {
        if (code == 0 && (Unevaluated(answer, "fmax(") || Unevaluated(answer, "fmin(") ||
                          Unevaluated(answer, "fMax(") || Unevaluated(answer, "fMin("))) {
            OsShowUnavailableBox();
            return kUnavailable;
        }
        return kCasNotFound;
    }
    // The right-hand sides of the answer's equations after the first, which
    // holds the extreme value: the points where it is attained.
    const int n = int(tree->argc);
    ExprNode* list = const_cast<ExprNode*>(tree);
    auto valueOf = [&](int i, BcdReal& out) {
        ExprNode* element = CasNthArg(list, i);
        if (element && element->kind > kExprLastLeaf && element->argc >= 2)
            element = CasNthArg(element, 1);
        // A point the approximation left exact (0) is read as a number too.
        return element && (element->kind == kExprReal || element->kind == kExprInteger) &&
               CasNodeToReal(element, &out) == 0;
    };
    BcdReal chosen{};
    bool have = false;
    // The first search takes the first point; the arrow keys the next one
    // on their side of the cursor.
    if (n == 2 || direction == 0) {
        for (int i = 1; i < n && !have; ++i) have = valueOf(i, chosen);
    } else if (direction == EditKey::kLeft) {
        for (int i = n - 1; i >= 1 && !have; --i)
            if (valueOf(i, chosen) && !GrfGreater(chosen, working)) have = true;
    } else {
        for (int i = 1; i < n && !have; ++i)
            if (valueOf(i, chosen) && !GrfLess(chosen, working)) have = true;
    }
    if (!have) return kCasNotFound;
    result = chosen;
    // The cursor moves past the result in the search direction (the first
    // search starts it at the result).
    if (direction == 0) cursor = result;
    const bool left = direction == EditKey::kLeft;
    for (int guard = 0; guard < 1 << 16; ++guard) {
        if (left ? GrfLess(cursor, result) : GrfGreater(cursor, result)) break;
        cursor = left ? num::Sub(cursor, halfDot) : num::Add(cursor, halfDot);
    }
    if (left ? GrfLess(cursor, limit) : GrfGreater(cursor, limit))
        cursor = left ? num::Add(cursor, halfDot) : num::Sub(cursor, halfDot);
    return 0;
}

int GrfAlgebraSolver::IntegralValue(const BcdReal& lower, const BcdReal& upper,
                                    const std::string& formula, BcdReal& value) {
    OsBusyBegin();
    const bool volume = c_.Session && c_.Session->Command == 3076;
    const std::string text = GrfIntegralText(GrfDisplayText(formula), lower, upper, volume);
    CasBeginAppCall();
    std::string answer;
    const int code = Evaluate(text, answer, nullptr, false);
    CasEndAppCall();
    if (code != 0) return code;
    if (GrfTextToRealResult(value, answer.c_str()) == 0) return 0;
    // An answer that still holds the integral: the algebra cannot do it here.
    if (answer.find(kIntegral) != std::string::npos) {
        OsShowUnavailableBox();
        return kUnavailable;
    }
    return kCasCantSolve;
}

void GrfAlgebraSolver::ShowIntegral(const BcdReal& lower, const BcdReal& upper,
                                    const BcdReal& value) {
    if (!(c_.Format & GrfFormat::kCoordinates) || !c_.Session) return;
    const bool volume = c_.Session->Command == 3076;
    c_.Readouts().ShowReadoutBoxes(*c_.Session);
    // The bound labels carry their own "=" ("Lower=", "Upper=").
    c_.Readouts().SetReadout(1, OsGetMessage(866), lower, 6);
    c_.Readouts().SetReadout(2, OsGetMessage(867), upper, 6);
    const std::string label =
        std::string(OsGetMessage(volume ? 668 : 667)) + "=" + GrfNormalText(value);
    if (c_.Owner)
        if (GuiFormulaLine* line = c_.Owner->GraphFormulaLine()) {
            line->SetText(label.c_str());
            line->MakeOwnCopy();
        }
    if (GraphSubView* view = c_.SubView()) {
        view->InvalidateClient();
        view->RedrawNow();
    }
}

int GrfAlgebraSolver::IntegralValueKey(int key) {
    if (!c_.Session || !GrfIsValueKey(key)) return 0;
    GrfPlotSession& s = *c_.Session;
    const bool first = s.Command == 3070 || s.Command == 3075;
    const bool second = s.Command == 3071 || s.Command == 3076;
    if ((!first && !second) || s.Item1 < 0 || s.Item1 >= c_.ItemCount) return 0;
    GraphItem& item = *c_.Items[s.Item1];
    const int listIndex = (item.Flags & GrfItemFlag::kList) ? s.SubItem1 : 0;
    BcdReal xmin{}, xmax{};
    GrfReadCodeNumber(kGrfViewCodes[kGrfXMin], &xmin);
    GrfReadCodeNumber(kGrfViewCodes[kGrfXMax], &xmax);
    auto inView = [&](const BcdReal& v) {
        return GrfIsFinite(v) && !GrfLess(v, xmin) && !GrfGreater(v, xmax);
    };
    std::uint16_t initial = std::uint16_t(key);
    for (;;) {
        BcdReal lower = s.LastX, upper = s.CursorX;
        GrfInputDialog* dialog =
            first ? new GrfInputDialog(
                        OsGetMessage(GrfValueText::kEnterValue), OsGetMessage(GrfValueText::kLower),
                        &lower, OsGetMessage(GrfValueText::kUpper), &upper, false, true, initial)
                  : GrfInputDialog::GrfInputDialogOne(
                        OsGetMessage(GrfValueText::kEnterValue),
                        (std::string(OsGetMessage(GrfValueText::kUpper)) + ":").c_str(), &upper,
                        initial);
        OsWindowHolder holder(dialog);
        const std::uint16_t answer = holder.Execute();
        holder.DestroyWindow();
        if (answer != GuiButtonId::kOk) return 0;
        initial = 0;
        bool ok = inView(upper) && (!first || inView(lower));
        if (ok && first) {
            BcdReal y1{}, y2{};
            if (const int code = item.EvalAt(y1, lower, listIndex)) {
                OsErrorBox(code, false);
                return 2;
            }
            if (const int code = item.EvalAt(y2, upper, listIndex)) {
                OsErrorBox(code, false);
                return 2;
            }
            ok = GrfIsFinite(y1) && GrfIsFinite(y2);
        }
        if (!ok) {
            OsErrorBox(kCasDomain, false);
            continue;
        }
        if (first) s.LastX = lower;
        s.CursorX = upper;
        if (first) s.Command = s.Command == 3070 ? 3071 : 3076;
        break;
    }
    c_.Readouts().RemoveMarksAndReadouts();
    return IntegralShade(s.Item1, s.SubItem1);
}

int GrfAlgebraSolver::IntegralShade(int itemIndex, int subItem) {
    (void)subItem;
    if (!c_.Session || itemIndex < 0 || itemIndex >= c_.ItemCount) return 3;
    GrfPlotSession& s = *c_.Session;
    const bool volume = s.Command == 3076;
    // The temporary items must fit beside the user's: with too few free
    // places nothing is drawn and no item changes.
    const int needed = volume ? 2 : 1;
    if (c_.ItemCount + needed > GraphController::kMaxItems) {
        OsErrorBox(kCasInsufficientMemory, false);
        return 3;
    }
    const std::string formula = c_.Items[itemIndex]->Text;
    // The value first: an integral the algebra cannot answer shades nothing.
    BcdReal value{};
    if (const int code = IntegralValue(s.LastX, s.CursorX, formula, value)) {
        if (code != kUnavailable) {
            OsErrorBox(code, false);
            c_.ClearItemCache();
        }
        return 3;
    }
    const BcdReal& lo = GrfLess(s.CursorX, s.LastX) ? s.CursorX : s.LastX;
    const BcdReal& hi = GrfLess(s.CursorX, s.LastX) ? s.LastX : s.CursorX;
    const int before = c_.ItemCount;
    auto shaded = [&](const std::string& text) {
        auto item = std::make_unique<GraphItem>(kIntegralItemFlags, text.c_str(), 0, kNoLine);
        item->ShadeLower = lo;
        item->ShadeUpper = hi;
        return item;
    };
    c_.AddItem(shaded(formula));
    if ((c_.Format & GrfFormat::kGraphFunction))
        c_.Readouts().ShowItemFormula(c_.ItemCount - 1, false);
    if (volume) {
        const std::size_t bar = formula.find('|');
        const std::string negated = "-(" + formula.substr(0, bar) + ")" +
                                    (bar == std::string::npos ? "" : formula.substr(bar));
        c_.AddItem(shaded(negated));
    }
    if (GraphSubView* view = c_.SubView()) view->RedrawNow();
    OsBusyBegin();
    // Only the temporary items are drawn.
    GraphItem* saved[GraphController::kMaxItems] = {};
    const int savedCount = c_.ItemCount;
    for (int i = 0; i < savedCount; ++i) saved[i] = c_.Items[i];
    for (int i = before; i < savedCount; ++i) c_.Items[i - before] = saved[i];
    for (int i = savedCount - before; i < savedCount; ++i) c_.Items[i] = nullptr;
    c_.ItemCount = savedCount - before;
    int code = c_.PrepareView(c_.View, true);
    if (code == 0) code = c_.Sweeps().PlotFunctionsOfX(kAllItems);
    for (int i = 0; i < savedCount; ++i) c_.Items[i] = saved[i];
    c_.ItemCount = savedCount;
    c_.PrepareView(c_.View, false);
    c_.ClearFormulaLine();
    if (GraphSubView* view = c_.SubView()) {
        view->InvalidateClient();
        view->RedrawNow();
    }
    while (c_.ItemCount > before) c_.RemoveLastItem();
    if (code == 0) {
        ShowIntegral(s.LastX, s.CursorX, value);
        return 5;
    }
    OsErrorBox(code, false);
    c_.ClearItemCache();
    return 3;
}

}  // namespace tl

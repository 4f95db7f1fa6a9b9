#include "apps/graph/summary_compute.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/solve/cas_num_solve_core.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "base/mb_string.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"

namespace tl {

namespace {

constexpr int kFlagXSource = 11;
constexpr int kFlagNamedList = 12;
constexpr int kNoSolutionToo = 29;
constexpr int kMinAboveMax = 81;
constexpr int kOutOfRange = 84;
constexpr int kHalvings = 7;
constexpr const char* kExponent = "\xEE\x03";
constexpr const char* kPi = "\xEE\x04";

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// One algebra call; the call context 1 for the derivative commands.
int Eval(const std::string& command, std::string& result, bool context) {
    if (context) CasSetCallContext(1);
    const int code = GrfEvaluateText(command, result);
    if (context) CasSetCallContext(0);
    return code;
}

std::string NumberText(const BcdReal& value) {
    return GrfCommandNumberText(value);
}

// Two list texts joined: "{a,b}" and "{c}" give "{a,b,c}".
std::string JoinLists(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a.substr(0, a.size() - 1) + "," + b.substr(1);
}

// A solve of the text for x: 0 with a list "{x=...}" (or empty for no
// solution), 1 stopped, 27 otherwise.
int SolveList(const std::string& text, std::string& list, bool numericIsFailure) {
    list.clear();
    CasNumSolveFlagClear();
    std::string result;
    // The solver takes an equation: the expression is set equal to 0.
    const int code = Eval("solve(" + text + "=0,x)", result, false);
    if (code == SummaryCode::kStopped) return code;
    if (numericIsFailure && CasNumSolveFlag()) return SummaryCode::kCantSolve;
    if (code == 0 && StartsWith(result, "{x=")) {
        list = result;
        return 0;
    }
    if (code == kCasNoSolution || code == kNoSolutionToo) return 0;
    return SummaryCode::kCantSolve;
}

// The count of a list text by "dim(": -1 when it gives none.
int ListCount(const std::string& list) {
    std::string dim;
    if (Eval("dim(" + list + ")", dim, false) != 0 || dim.empty()) return -1;
    BcdReal n{};
    std::int32_t count = 0;
    if (GrfTextToRealResult(n, dim.c_str()) != 0 || BcdToIntChecked(n, count) != 0) return -1;
    return count;
}

// xscl from xdot: 10 to the power e + 1 when xdot's leading digit is 1,
// e + 2 otherwise (e its decimal exponent).
BcdReal ScaleOf(const BcdReal& dot) {
    const int e = BcdGetExponent(dot);
    if (!GrfIsFinite(dot) || GrfIsZero(dot) || e == 5000) return GrfRealInt(1);
    std::int32_t lead = 0;
    BcdToIntChecked(num::Div(dot, GrfPow10(GrfRealInt(e))), lead);
    return GrfPow10(GrfRealInt(lead <= 1 ? e + 1 : e + 2));
}

// The graph window of the current application shows half the screen.
bool HalfLayout() {
    OsApplication* app = OsCurrentApplication();
    OsAppView* graph = app ? app->WindowOfType(GrfWindowType::kGraph) : nullptr;
    const auto* link = dynamic_cast<const GraphWindowLink*>(graph);
    return link && !link->GraphFullScreen();
}

// The view window from p and q (and f's y range): 0 or 84.
int SetViewFrom(const std::string& f, const BcdReal& p, const BcdReal& q) {
    GrfSetViewWindowSetting0(0);
    GrfViewBlock block;
    GrfReadViewVariables(block);
    if (GrfCheckRealMagnitude(p) != 0 || GrfCheckRealMagnitude(q) != 0) return kOutOfRange;
    block[kGrfXMin] = p;
    block[kGrfXMax] = q;
    block[kGrfXDot] = num::Div(num::Sub(q, p), GrfRealInt(GrfPlotWidth()));
    block[kGrfXScl] = ScaleOf(block[kGrfXDot]);
    if (const int code = GrfAutoYRange(f, block)) return code;
    if (HalfLayout()) GrfFitViewToPlotHeight(block, GrfGetViewYLog() != 0, true);
    GrfWriteViewVariables(block);
    return 0;
}

}  // namespace

std::string SummaryPoints::ListText() const {
    std::string list = "{";
    for (std::size_t i = 0; i < texts.size(); ++i) list += (i ? "," : "") + texts[i];
    return texts.empty() ? list : list + "}";
}

BcdReal GrfEvalTextAt(const std::string& text, const BcdReal& x, int* code) {
    BcdReal y{};
    MbString tokens;
    int error = 0;
    GrfStrTokenize(tokens, MbString(text.c_str()), &error);
    if (error != 0 || !tokens.Text() || !tokens.Text()[0]) {
        if (code) *code = error ? error : 2;
        BcdMakeError(error ? error : 2, y);
        return y;
    }
    GraphItem item(GrfItemFlag::kVarX | GrfItemFlag::kOwnsText, tokens.Text(), 0, 0);
    if (!item.Stored) {
        if (code) *code = 2;
        BcdMakeError(2, y);
        return y;
    }
    const int result = GraphItem::EvalStored(y, x, 0, item.Stored.get(), "x");
    if (code) *code = result;
    return y;
}

int SummaryIsRealAt(const std::string& f, const std::string& x) {
    std::string result;
    const int code = Eval("approx(im(" + f + "|x=" + x + "))", result, false);
    if (code == SummaryCode::kStopped) return 1;
    if (code != 0) return 0;
    BcdReal v{};
    if (GrfTextToRealResult(v, result.c_str()) != 0) return 0;
    char text[kBcdTextCapacity] = {};
    BcdToTextNormalZ(v, text);
    return std::strcmp(text, "0") == 0 ? 1 : 0;
}

int SummaryFindRealBoundary(const std::string& f, BcdReal& a, BcdReal& b, int side) {
    bool found = false;
    BcdReal lastReal{};
    for (int i = 0; i < kHalvings; ++i) {
        const BcdReal m = num::Div(num::Add(a, b), GrfRealInt(2));
        const bool real = SummaryIsRealAt(f, NumberText(m)) != 0;
        if (real) {
            found = true;
            lastReal = m;
        }
        if (side == 1)
            (real ? b : a) = m;
        else
            (real ? a : b) = m;
    }
    if (found) (side == 1 ? a : b) = lastReal;
    return found ? 1 : 0;
}

int SummaryFindRealPoint(const std::string& f, const BcdReal& a, const BcdReal& b, BcdReal& x) {
    // The midpoint, the quarters, then the eighths; then the points between
    // consecutive eighths.
    const BcdReal width = num::Sub(b, a);
    auto at = [&](int numerator, int denominator) {
        return num::Add(a, num::Div(num::Mul(width, GrfRealInt(numerator)), GrfRealInt(denominator)));
    };
    static constexpr int kProbes[][2] = {{1, 2}, {1, 4}, {3, 4}, {1, 8}, {3, 8}, {5, 8}, {7, 8},
                                         {1, 16}, {3, 16}, {5, 16}, {7, 16}, {9, 16}, {11, 16},
                                         {13, 16}, {15, 16}};
    for (const auto& probe : kProbes) {
        const BcdReal p = at(probe[0], probe[1]);
        if (SummaryIsRealAt(f, NumberText(p))) {
            x = p;
            return 1;
        }
    }
    return 0;
}

int GrfAutoYRange(const std::string& f, GrfViewBlock& block) {
    MbString tokens;
    int error = 0;
    GrfStrTokenize(tokens, MbString(f.c_str()), &error);
    if (error != 0) return 0;
    GraphItem item(GrfItemFlag::kVarX | GrfItemFlag::kOwnsText, tokens.Text(), 0, 0);
    if (!item.Stored) return 0;
    bool any = false;
    BcdReal low{}, high{};
    for (int k = 0; k <= GrfPlotWidth(); ++k) {
        const BcdReal x = num::Add(block[kGrfXMin], num::Mul(GrfRealInt(k), block[kGrfXDot]));
        BcdReal y{};
        GraphItem::EvalStored(y, x, 0, item.Stored.get(), "x");
        if (!GrfIsFinite(y) || GrfCheckRealMagnitude(y) != 0) continue;
        if (!any || GrfLess(y, low)) low = y;
        if (!any || GrfGreater(y, high)) high = y;
        any = true;
    }
    if (!any) return 0;
    if (GrfEqual(low, high)) {
        const BcdReal half = num::Div(num::Sub(block[kGrfYMax], block[kGrfYMin]), GrfRealInt(2));
        block[kGrfYMin] = num::Sub(low, half);
        block[kGrfYMax] = num::Add(low, half);
    } else {
        const BcdReal margin = num::Div(num::Sub(high, low), GrfRealInt(8));
        block[kGrfYMin] = num::Sub(low, margin);
        block[kGrfYMax] = num::Add(high, margin);
    }
    if (GrfCheckRealMagnitude(block[kGrfYMin]) != 0 || GrfCheckRealMagnitude(block[kGrfYMax]) != 0)
        return kOutOfRange;
    const int height = HalfLayout() ? GrfHalfPlotHeight() : GrfFullPlotHeight();
    block[kGrfYDot] = num::Div(num::Sub(block[kGrfYMax], block[kGrfYMin]), GrfRealInt(height));
    block[kGrfYScl] = ScaleOf(block[kGrfYDot]);
    return 0;
}

int SummaryTableCompute(const std::string& fIn, bool second, SummaryPoints& out) {
    using namespace SummaryCode;
    out = SummaryPoints{};
    std::string f = fIn;
    MbString tokens;
    int error = 0;
    GrfStrTokenize(tokens, MbString(f.c_str()), &error);
    if (error != 0 || !tokens.Text() || !tokens.Text()[0]) return kCantSolve;
    {
        const GraphItem probe(GrfItemFlag::kVarX | GrfItemFlag::kOwnsText, tokens.Text(), 0, 0);
        if (probe.Flags & (GrfItemFlag::kPiecewise | GrfItemFlag::kTrigToExp)) return kCantSolve;
    }
    if (f.find("arcLen(") != std::string::npos) {
        std::string evaluated;
        const int code = Eval(f, evaluated, false);
        if (code == kStopped) return kStopped;
        if (code != 0 || evaluated.empty()) return kCantSolve;
        f = evaluated;
    }
    out.autoRange = GrfGetViewWindowSetting0() != 0;
    OsBusyBegin();
    for (int order = 1; order <= (second ? 2 : 1); ++order) {
        std::string& d = order == 1 ? out.d1 : out.d2;
        const int code = Eval("simplify(diff(" + f + ",x," + std::to_string(order) + "))", d, true);
        if (code == kStopped) return kStopped;
        if (code != 0 || d.empty() || StartsWith(d, "dif")) return kCantSolve;
    }

    std::string list;
    const int source = OsGetSetupFlag(kFlagXSource);
    bool fromList = false;
    std::vector<bool> realEnds = {true, true};
    GrfViewBlock view;
    GrfReadViewVariables(view);
    if (source != 0) {
        out.autoRange = true;
        fromList = true;
        if (source == 7 && OsGetSetupFlag(kFlagNamedList) == 1) {
            std::uint8_t folder[13] = {}, name[13] = {};
            int kind = 0;
            if (OsReadListElement("system", "StupList", kOsRealBytes, 2, &kind, folder) != 0 ||
                OsReadListElement("system", "StupList", kOsRealBytes, 3, &kind, name) != 0)
                return kMemory;
            list = std::string(reinterpret_cast<const char*>(folder)) + "\\" +
                   reinterpret_cast<const char*>(name);
        } else {
            list = "list" + std::to_string(std::clamp(source, 1, 6));
        }
    } else {
        std::string part;
        if (const int code = SolveList(out.d1, part, true)) return code;
        list = part;
        if (second) {
            if (const int code = SolveList(out.d2, part, true)) return code;
            list = JoinLists(list, part);
        }
        if (const int code = SolveList("denominator(tCollect(" + f + "))", part, false)) return code;
        list = JoinLists(list, part);
        // The candidates' values, the symbolic x=x answers left out.
        std::string working = "{";
        const int count = list.empty() ? 0 : ListCount(list);
        for (int j = 1; j <= count; ++j) {
            std::string e;
            const std::string index = std::to_string(j);
            const int code = Eval("subList(" + list + "," + index + "," + index + ")", e, false);
            if (code == kStopped) return kStopped;
            if (code != 0 || !StartsWith(e, "{x=") || e.size() < 4 || e[3] == 'x') continue;
            std::string value = e.substr(3);
            if (!value.empty() && value.back() == '}') value.pop_back();
            working += value + ",";
        }
        if (!out.autoRange) {
            for (int end = 0; end < 2; ++end) {
                const std::string text = NumberText(view[end == 0 ? kGrfXMin : kGrfXMax]);
                realEnds[std::size_t(end)] = SummaryIsRealAt(f, text) != 0;
                if (realEnds[std::size_t(end)]) working += text + ",";
            }
        }
        if (working == "{") {
            list.clear();
        } else {
            working.back() = '}';
            list = working;
        }
    }

    std::vector<std::pair<BcdReal, std::string>> points;
    if (!list.empty()) {
        // Only the points inside the range.
        std::string appointed;
        auto appoint = [&](const std::string& lo, const std::string& hi) {
            return Eval("rangeAppoint(" + list + "," + lo + "," + hi + ")", appointed, false);
        };
        if (out.autoRange) {
            const std::string big = std::string("1") + kExponent + "100";
            const int code = appoint("-" + big, big);
            if (code == kStopped) return kStopped;
            if (code != 0 || !StartsWith(appointed, "{")) {
                const int unit = OsGetSetupFlag(kFlagAngleUnit);
                const int again = unit == 0   ? appoint("-540", "540")
                                  : unit == 2 ? appoint("-600", "600")
                                              : appoint(std::string("-3") + kPi, std::string("3") + kPi);
                if (again == kStopped) return kStopped;
                if (again != 0 || !StartsWith(appointed, "{")) return kCantSolve;
            }
        } else {
            const int code = appoint(NumberText(view[kGrfXMin]), NumberText(view[kGrfXMax]));
            if (code == kStopped) return kStopped;
            if (code != 0 || !StartsWith(appointed, "{") ||
                appointed.find("constn") != std::string::npos)
                return kCantSolve;
        }
        const int count = ListCount(appointed);
        for (int i = 0; i < count; ++i) {
            MbString element;
            GrfListElementText(element, appointed.c_str(), i);
            const std::string text = element.Text() ? element.Text() : "";
            if (text.empty()) continue;
            int code = 0;
            const BcdReal x = GrfEvalTextAt(text, GrfRealInt(0), &code);
            if (code == kStopped) return kStopped;
            if (!GrfIsFinite(x)) continue;
            // f's value may be Undefined or infinite there (a pole stays),
            // but not an error.
            const BcdReal y = GrfEvalTextAt(f, x, &code);
            if (code == kStopped) return kStopped;
            if (code != 0 || BcdGetErrorCode(y) != 0) continue;
            points.emplace_back(x, text);
        }
    }
    // In order along x, each point once.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return GrfLess(a.first, b.first); });
    points.erase(std::unique(points.begin(), points.end(),
                             [](const auto& a, const auto& b) { return GrfEqual(a.first, b.first); }),
                 points.end());
    if (int(points.size()) > kSummaryMaxPoints) return kDimension;

    if (out.autoRange) {
        if (points.empty()) return kCantSolve;
        if (points.size() >= 2) {
            const BcdReal first = points.front().first, last = points.back().first;
            const BcdReal d = num::Div(num::Sub(last, first), GrfRealInt(int(points.size()) - 1));
            out.p = num::Sub(first, d);
            out.q = num::Add(last, d);
        } else {
            const BcdReal x0 = points.front().first;
            const BcdReal halfWidth = GrfReal("7.7");
            out.p = num::Sub(x0, halfWidth);
            out.q = num::Add(x0, halfWidth);
            if (!SummaryIsRealAt(f, NumberText(out.p))) {
                BcdReal a = out.p, b = x0;
                if (!SummaryFindRealBoundary(f, a, b, 1)) return kCantSolve;
                out.p = a;
            }
            if (!SummaryIsRealAt(f, NumberText(out.q))) {
                BcdReal a = x0, b = out.q;
                if (!SummaryFindRealBoundary(f, a, b, 0)) return kCantSolve;
                out.q = b;
            }
        }
    } else if (!fromList && (!realEnds[0] || !realEnds[1])) {
        // The edges of f's real domain inside the view become points.
        BcdReal inside{};
        if (points.empty()) {
            if (!SummaryFindRealPoint(f, view[kGrfXMin], view[kGrfXMax], inside))
                return kCantSolve;
        } else if (points.size() == 1) {
            inside = points.front().first;
        }
        if (points.size() <= 1) {
            std::vector<std::pair<BcdReal, std::string>> framed;
            if (!realEnds[0]) {
                BcdReal a = view[kGrfXMin], b = inside;
                if (SummaryFindRealBoundary(f, a, b, 1)) framed.emplace_back(a, NumberText(a));
            }
            if (!points.empty()) framed.push_back(points.front());
            if (!realEnds[1]) {
                BcdReal a = inside, b = view[kGrfXMax];
                if (SummaryFindRealBoundary(f, a, b, 0)) framed.emplace_back(b, NumberText(b));
            }
            points = std::move(framed);
        }
    }
    for (auto& point : points) {
        out.values.push_back(point.first);
        out.texts.push_back(point.second);
    }
    return 0;
}

namespace {

// The sign of a derivative text at m: 1 negative, 2 positive, 3 zero or
// no number.
int SignAt(const std::string& d, const BcdReal& m) {
    const BcdReal v = GrfEvalTextAt(d, m, nullptr);
    if (GrfIsNegative(v)) return 1;
    if (GrfIsPositive(v)) return 2;
    return 3;
}

const char* Symbol(int code, bool derivativeIsZero, bool retried) {
    switch (code) {
        case 1: return "\xEE\x6B";
        case 2: return "\xEE\x6A";
        case 17: return "\xEE\x95";
        case 18: return "\xEE\x96";
        case 19: return retried ? "" : "\xEE\x6B";
        case 33: return "\xEE\x94";
        case 34: return "\xEE\x97";
        case 35: return retried ? "" : "\xEE\x6A";
        default: return derivativeIsZero ? "" : "\xEE\x65";
    }
}

// One cell of "summary": the text element (kind 18, a multiple of 4 bytes)
// and the value element (an error value of code 3 without a value).
int SetCell(int row, int column, const std::string& text, const BcdReal* value) {
    const std::uint32_t length = std::uint32_t(text.size() + 1 + 3) & ~3u;
    std::vector<std::uint8_t> bytes(length, 0);
    std::memcpy(bytes.data(), text.data(), text.size());
    if (OsResizeMatrixElement("system", kSummaryName, length, row, 2 * column, kMcsKindStoredExpr) ||
        OsSetMatrixElement("system", kSummaryName, length, row, 2 * column, kMcsKindStoredExpr,
                           bytes.data()))
        return SummaryCode::kMemory;
    BcdReal v{};
    if (value)
        v = *value;
    else
        BcdMakeError(3, v);
    std::uint8_t real[kOsRealBytes];
    OsRealToBytes(v, real);
    if (OsResizeMatrixElement("system", kSummaryName, kOsRealBytes, row, 2 * column + 1,
                              kMcsKindReal) ||
        OsSetMatrixElement("system", kSummaryName, kOsRealBytes, row, 2 * column + 1, kMcsKindReal,
                           real))
        return SummaryCode::kMemory;
    return 0;
}

// A derivative or f at a point: "simplify(d|x=point)" in context 1; its text
// and value.
int PointEntry(const std::string& d, const std::string& point, std::string& text, BcdReal& value) {
    const int code = Eval("simplify(" + d + "|x=" + point + ")", text, true);
    if (code == SummaryCode::kStopped) return code;
    if (code != 0 || GrfTextToRealResult(value, text.c_str()) != 0) BcdMakeError(3, value);
    return 0;
}

}  // namespace

int SummaryFill(const std::string& f, bool second, SummaryPoints& out) {
    using namespace SummaryCode;
    if (GrfGetViewWindowSetting0() == 0 && OsGetSetupFlag(kFlagXSource) == 0) {
        GrfViewBlock view;
        GrfReadViewVariables(view);
        if (!GrfGreater(view[kGrfXMax], view[kGrfXMin])) return kMinAboveMax;
    }
    if (const int code = SummaryTableCompute(f, second, out)) return code;
    const int n = int(out.values.size());
    const int rows = second ? 4 : 3;
    const int columns = out.autoRange ? 2 * n + 2 : 2 * n;
    McsDeleteVar("system", kSummaryName);
    char folder[9] = "system", name[9] = "summary";
    if (columns < 1 || OsCreateMatrix(folder, name, 4, rows, 2 * columns, kMcsKindStoredExpr) != 0)
        return kMemory;
    const std::vector<std::string> labels =
        second ? std::vector<std::string>{"x", "f\xED\xE1(x)", "f\xED\xE2(x)", "f(x)"}
               : std::vector<std::string>{"x", "f\xED\xE1(x)", "f(x)"};
    for (int r = 0; r < rows; ++r)
        if (SetCell(r, 0, labels[std::size_t(r)], nullptr)) return kMemory;
    const int fRow = rows - 1;
    int column = 1;
    auto interval = [&](const BcdReal& from, const BcdReal& to) -> int {
        BcdReal m = num::Div(num::Add(from, to), GrfRealInt(2));
        if (SetCell(0, column, "", &m)) return kMemory;
        int s1 = SignAt(out.d1, m);
        bool retried = false;
        if (out.d1 == "0" && s1 == 3) {
            m = num::Add(from, num::Div(num::Sub(to, from), GrfRealInt(3)));
            s1 = SignAt(out.d1, m);
            retried = true;
        }
        static constexpr const char* kSigns[] = {"", "-", "+", ""};
        if (SetCell(1, column, kSigns[s1], nullptr)) return kMemory;
        int code = s1;
        if (second) {
            const int s2 = SignAt(out.d2, m);
            if (SetCell(2, column, kSigns[s2], nullptr)) return kMemory;
            code = s1 * 16 + s2;
        }
        const BcdReal y = GrfEvalTextAt(f, m, nullptr);
        const char* symbol = GrfIsFinite(y) ? Symbol(code, out.d1 == "0", retried) : "";
        if (SetCell(fRow, column, symbol, nullptr)) return kMemory;
        ++column;
        return 0;
    };
    for (int i = 0; i < n; ++i) {
        if (i > 0 || out.autoRange) {
            const BcdReal from = i == 0 ? out.p : out.values[std::size_t(i - 1)];
            if (const int code = interval(from, out.values[std::size_t(i)])) return code;
        }
        const std::string& point = out.texts[std::size_t(i)];
        if (SetCell(0, column, point, &out.values[std::size_t(i)])) return kMemory;
        std::vector<std::pair<int, const std::string*>> entries = {{1, &out.d1}};
        if (second) entries.push_back({2, &out.d2});
        entries.push_back({fRow, &f});
        for (const auto& [row, text] : entries) {
            std::string shown;
            BcdReal value{};
            if (const int code = PointEntry(*text, point, shown, value)) return code;
            if (SetCell(row, column, shown, &value)) return kMemory;
        }
        ++column;
    }
    if (out.autoRange && n > 0)
        if (const int code = interval(out.values.back(), out.q)) return code;
    if (out.autoRange) return SetViewFrom(f, out.p, out.q);
    return 0;
}

int GrfAutoViewWindow(GraphController* controller) {
    const int sheet = std::clamp(GrfGetGraph2DSetting0(), 0, kGrfSheetCount - 1);
    std::string f;
    for (int row = 0; row < kGrfRowsPerSheet && f.empty(); ++row) {
        std::string text, yt;
        std::uint32_t word = 0;
        if (!GrfFindRowFunction(row + kGrfRowsPerSheet * sheet + 1, text, yt, word)) continue;
        const int type = GrfWordType(word);
        const bool inY = type == GrfType::kY || type == GrfType::kYGreater ||
                         type == GrfType::kYLess || type == GrfType::kYGreaterEq ||
                         type == GrfType::kYLessEq;
        if (inY && GrfWordSelected(word)) f = GrfDisplayText(text);
    }
    if (f.empty()) return 1;
    SummaryPoints points;
    int code = SummaryTableCompute(f, true, points);
    if (code == 0) code = SetViewFrom(f, points.p, points.q);
    if (code == 0) return 0;
    OsErrorBox(code == SummaryCode::kCantSolve ? SummaryCode::kAutoViewFailed : code, false);
    if (GuiMessageQueue* q = GuiGetMessageQueue())
        if (controller && controller->SubView()) q->PurgeTarget(controller->SubView());
    return 1;
}

}  // namespace tl

// The controller's plotting sweeps.
#include "apps/graph/shared/controller/grf_sweeper.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "algebra/kernel/cas_tree_search.h"
#include "algebra/text/cas_graph_fn.h"
#include "algebra/text/txt_tree_copy.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "base/setup_flags.h"
#include "os/os_shared_functions.h"

namespace tl {

namespace {

// The arbitrary-integer constant of a periodic solution set.
constexpr int kKindConstn = 98;
// Setup flag 33: the inequalities shade as a union (else an intersection).
constexpr int kFlagShadeUnion = 33;

// The prepared sets of a sweep, freed on every way out.
struct Prepared {
    ExprNode* poles = nullptr;
    ExprNode* parts = nullptr;
    bool periodic = false;
    Prepared(const std::uint8_t* stored, const char* variable)
        : poles(CasStoredFunctionPrepareVar(stored, variable)),
          parts(CasStoredFunctionPrepare(stored, variable)),
          periodic(poles && CasContainsKind(poles, kKindConstn)) {}
    ~Prepared() {
        if (poles) CasFreeTreeWith(poles, std::free);
        if (parts) CasFreeTreeWith(parts, std::free);
    }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
};

// A coordinate the automatic view can take: finite, exponent at most 997.
bool Measurable(const BcdReal& v) {
    return GrfIsFinite(v) && (GrfIsZero(v) || BcdGetExponent(v) <= 997);
}

// The dashes of a strict inequality's boundary: 0, 1, 254, 255, 0, ...
std::uint8_t NextDash(std::uint8_t d) {
    return d == 1 ? 254 : std::uint8_t(d + 1);
}

}  // namespace

void GrfSweeper::UpdateAutoBounds(const BcdReal& x, const BcdReal& y, int outCode) {
    if (!c_.Session) return;
    GrfPlotSession& s = *c_.Session;
    // Bounds that are not yet numbers take the first point whole.
    auto widen = [](BcdReal& low, BcdReal& high, const BcdReal& v) {
        if (!GrfIsFinite(high)) {
            low = v;
            high = v;
            return;
        }
        if (GrfGreater(v, high)) high = v;
        if (GrfLess(v, low)) low = v;
    };
    if (!(outCode & GrfOutCode::kXNotNumber) && Measurable(x)) widen(s.Aux, s.LastX, x);
    if (!(outCode & GrfOutCode::kYNotNumber) && Measurable(y)) widen(s.CursorX, s.R, y);
}

int GrfSweeper::PlotFunctionOfX(GraphItem& item, int listIndex) {
    const GrfSweepGraph graph{&item, listIndex};
    return SweepFunctions(&graph, 1, false, false);
}

int GrfSweeper::PlotFunctionOfY(GraphItem& item, int listIndex) {
    const GrfSweepGraph graph{&item, listIndex};
    return SweepFunctions(&graph, 1, true, false);
}

int GrfSweeper::PlotFunctionsOfX(std::uint32_t excludeMask) {
    return PlotFunctionsTogether(excludeMask, false);
}

int GrfSweeper::PlotFunctionsOfY(std::uint32_t excludeMask) {
    return PlotFunctionsTogether(excludeMask, true);
}

int GrfSweeper::PlotFunctionsTogether(std::uint32_t excludeMask, bool ofY) {
    const std::uint32_t variable = ofY ? GrfItemFlag::kVarY : GrfItemFlag::kVarX;
    std::vector<GrfSweepGraph> graphs;
    for (int k = 0; k < c_.ItemCount; ++k) {
        GraphItem* item = c_.Items[k];
        if (!item || !(item->Flags & variable) || (item->Flags & excludeMask)) continue;
        const int count = (item->Flags & GrfItemFlag::kList) ? item->GraphCount : 1;
        for (int i = 1; i <= count; ++i)
            graphs.push_back({item, (item->Flags & GrfItemFlag::kList) ? i : 0});
    }
    if (graphs.empty()) return 0;
    if (graphs.size() >= std::size_t(GraphController::kPointCount)) return 2;
    return SweepFunctions(graphs.data(), int(graphs.size()), ofY, true);
}

int GrfSweeper::SweepFunctions(const GrfSweepGraph* list, int count, bool ofY, bool simultaneous) {
    const char* variable = ofY ? "y" : "x";
    // p runs along the sweep (columns, or rows upward), q is the curve's
    // pixel across it.
    int first = c_.PixLeft;
    int last = c_.PixRight;
    int step = 1;
    if (ofY) {
        first = c_.PixBottom;
        last = c_.PixTop;
        step = -1;
    } else if (c_.DrawFlags & GrfDrawFlag::kStripLeft) {
        if (c_.DrawFlags & GrfDrawFlag::kStripRight) {
            first = c_.PixRight - (simultaneous ? 9 : 12);
        } else {
            first = c_.PixLeft + 9;
            last = c_.PixLeft;
            step = -1;
        }
    }
    auto worldAt = [&](int p) { return ofY ? c_.PixelToWorldY(p) : c_.PixelToWorldX(p); };
    auto map = [&](int& q, const BcdReal& v) {
        return ofY ? c_.WorldXToPixel(q, v) : c_.WorldYToPixel(q, v);
    };
    auto pointAt = [&](int p, int q, int code) {
        return ofY ? GrfPlotPoint{std::int16_t(q), std::int16_t(p), std::uint16_t(code),
                                  std::uint16_t(c_.StylePhase)}
                   : GrfPlotPoint{std::int16_t(p), std::int16_t(q), std::uint16_t(code),
                                  std::uint16_t(c_.StylePhase)};
    };
    auto across = [&](const GrfPlotPoint& point) { return ofY ? point.Column : point.Row; };
    auto plot = [&](int p, int q) {
        ofY ? c_.Pixels().PlotPixel(q, p) : c_.Pixels().PlotPixel(p, q);
    };

    // What each graph keeps from one step to the next.
    struct State {
        GraphItem* item;
        int listIndex;
        std::unique_ptr<Prepared> sets;
        BcdReal previous{};
        int previousChange = 0;
        std::uint8_t dash = 0;
        std::int32_t shade = 0;
    };
    const bool connected = (c_.Format & GrfFormat::kConnect) != 0;
    const bool measuring = (c_.DrawFlags & GrfDrawFlag::kMeasuring) != 0;
    const BcdReal start = worldAt(first);

    // The check pass: every graph at the first column before anything is drawn.
    if (simultaneous) {
        for (int g = 0; g < count; ++g) {
            BcdReal w{};
            if (const int code = list[g].item->EvalAt(w, start, list[g].listIndex)) return code;
        }
    }

    std::vector<State> graphs;
    graphs.reserve(std::size_t(count));
    for (int g = 0; g < count; ++g) {
        GraphItem& item = *list[g].item;
        const int entry = g + 1;
        const bool inequality = (item.Flags & GrfItemFlag::kInequality) != 0;
        const bool area = !ofY && (item.Flags & GrfItemFlag::kAreaShade) != 0;
        if (area) c_.Pixels().PrepareAreaShading(item);
        if (inequality)
            c_.ShadeState = c_.ShadeState == 0 || OsGetSetupFlag(kFlagShadeUnion) == 1 ? 1 : 2;
        if (!item.Stored)
            if (const int code = item.Compile()) return code;
        BcdReal w{};
        if (const int code =
                GraphItem::EvalStored(w, start, list[g].listIndex, item.Stored.get(), variable))
            return code;
        graphs.push_back({&item, list[g].listIndex,
                          std::make_unique<Prepared>(item.Stored.get(), variable), start, 0, 0,
                          c_.ShadeState});
        int q = 0;
        const int code = map(q, w);
        c_.PointBuf[entry] = pointAt(first, q, code);
        c_.PointBuf[entry].Phase = 0;
        if (measuring) {
            if (Measurable(start) && Measurable(w))
                ofY ? UpdateAutoBounds(w, start, code) : UpdateAutoBounds(start, w, code);
            continue;
        }
        if (!simultaneous && code == 0 && (c_.Format & GrfFormat::kLeadingCursor))
            ofY ? c_.Pixels().DrawCursorCross(q, first) : c_.Pixels().DrawCursorCross(first, q);
        // Nothing of a graph drawn with line style 9 when all go together.
        if (code == 0 && !(simultaneous && item.LineStyle == 9)) plot(first, q);
        if (inequality)
            ofY ? c_.Pixels().ShadeRow(q, first, code, item)
                : c_.Pixels().ShadeColumn(first, q, code, item);
        if (area) c_.Pixels().AreaShadeColumn(first, q, code, item);
    }

    for (int p = first + step; p != last + step; p += step) {
        const BcdReal v = worldAt(p);
        for (int g = 0; g < count; ++g) {
            State& s = graphs[std::size_t(g)];
            GraphItem& item = *s.item;
            const int entry = g + 1;
            const bool inequality = (item.Flags & GrfItemFlag::kInequality) != 0;
            const bool strict = inequality && (item.Flags & GrfItemFlag::kOrEqual) == 0;
            const bool area = !ofY && (item.Flags & GrfItemFlag::kAreaShade) != 0;
            c_.ShadeState = s.shade;
            s.dash = NextDash(s.dash);
            BcdReal w{};
            if (const int failed =
                    GraphItem::EvalStored(w, v, s.listIndex, item.Stored.get(), variable))
                return failed;
            int q = 0;
            const int code = map(q, w);
            int change = across(c_.PointBuf[entry]) - q;
            if (simultaneous) c_.StylePhase = c_.PointBuf[entry].Phase;
            c_.PointBuf[0] = pointAt(p, q, code);
            const bool gap = strict && s.dash >= 254;
            const bool drawn = !(simultaneous && item.LineStyle == 9);
            if (measuring) {
                ofY ? UpdateAutoBounds(w, v, code) : UpdateAutoBounds(v, w, code);
            } else {
                if (!gap) {
                    const bool turned = (change > 0 && s.previousChange < 0) ||
                                        (change < 0 && s.previousChange > 0);
                    if (!connected) {
                        if (code == 0 && drawn) plot(p, q);
                    } else if (s.sets->poles && (!s.sets->periodic || turned) &&
                               CasEvalTreeAtValues(s.sets->poles, s.previous, v)) {
                        if (code == 0) plot(p, q);
                        change = 0;
                    } else if (s.sets->parts &&
                               CasEvalSubstituteAt(s.sets->parts, variable, s.previous, v)) {
                        if (code == 0) plot(p, q);
                    } else {
                        ofY ? c_.Pixels().ConnectToPreviousX(entry, item.LineStyle)
                            : c_.Pixels().ConnectToPrevious(entry, item.LineStyle);
                    }
                }
                if (inequality) {
                    if (c_.ShadeState == 1 && item.LineStyle != 0) c_.StylePhase = 0;
                    const int from = gap && code == 0 ? q - 1 : q;
                    ofY ? c_.Pixels().ShadeRow(from, p, code, item)
                        : c_.Pixels().ShadeColumn(p, from, code, item);
                }
                if (area) c_.Pixels().AreaShadeColumn(p, q, code, item);
            }
            c_.PointBuf[0].Phase = std::uint16_t(c_.StylePhase);
            c_.PointBuf[entry] = c_.PointBuf[0];
            s.shade = c_.ShadeState;
            s.previous = v;
            s.previousChange = change;
        }
    }
    return 0;
}

namespace {

constexpr int kStepCountError = 28;
constexpr int kEmptyFormula = 2;

}  // namespace

int GrfSweeper::ParameterSteps(std::int32_t& n, bool allowNegative) const {
    BcdReal steps = num::Div(num::Sub(c_.View[kGrfTMax], c_.View[kGrfTMin]), c_.View[kGrfTStep]);
    const BcdReal floor = allowNegative ? GrfRealInt(-32767) : GrfRealInt(-1);
    if (!GrfLess(floor, steps) || !GrfLess(steps, GrfRealInt(32766))) return kStepCountError;
    BcdIntPart(steps);
    n = 0;
    BcdToIntChecked(steps, n);
    return 0;
}

BcdReal GrfSweeper::ParameterAt(std::int32_t i) const {
    const BcdReal& tstep = c_.View[kGrfTStep];
    BcdReal t = num::Add(num::Mul(GrfRealInt(i), tstep), c_.View[kGrfTMin]);
    // A sum that cancels to rounding noise is the zero it stands for.
    if (!GrfIsZero(t) && BcdGetExponent(t) < BcdGetExponent(tstep) - 8) t = GrfRealInt(0);
    return t;
}

int GrfSweeper::ParameterPoint(GraphItem& item, int listIndex, const BcdReal& t, int entry,
                               bool first, bool simultaneous) {
    BcdReal x{}, y{}, r{};
    const int code = simultaneous && first
                         ? item.EvalPoint(x, y, r, t, listIndex)
                         : item.EvalPointStored(x, y, r, t, listIndex, item.Stored.get(),
                                                item.Stored2.get());
    if (code != 0) return code;
    int column = 0;
    int row = 0;
    const int xCode = c_.WorldXToPixel(column, x);
    const int yCode = c_.WorldYToPixel(row, y);
    const bool inside = xCode == 0 && yCode == 0;
    if (simultaneous) c_.StylePhase = c_.PointBuf[entry].Phase;
    // The simultaneous form has no measuring mode.
    if ((c_.DrawFlags & GrfDrawFlag::kMeasuring) != 0 && !simultaneous) {
        if (Measurable(x) && Measurable(y)) UpdateAutoBounds(x, y, xCode | yCode);
    } else {
        if (inside && !simultaneous && (c_.Format & GrfFormat::kLeadingCursor))
            c_.Pixels().DrawCursorCross(column, row);
        const GrfPlotPoint& before = c_.PointBuf[entry];
        if (inside && (c_.Format & GrfFormat::kConnect) && !first && before.Code == 0) {
            if (before.Column != column || before.Row != row)
                c_.Pixels().DrawLine(before.Column, before.Row, column, row, item.LineStyle);
        } else if (inside) {
            c_.Pixels().PlotPixel(column, row);
        }
    }
    c_.PointBuf[entry] = {std::int16_t(column), std::int16_t(row), std::uint16_t(xCode | yCode),
                          std::uint16_t(c_.StylePhase)};
    return 0;
}

int GrfSweeper::PlotParametric(GraphItem& item, int listIndex) {
    std::int32_t n = 0;
    if (const int code = ParameterSteps(n, true)) return code;
    const bool parametric = (item.Flags & GrfItemFlag::kParametric) != 0;
    if (item.Text.empty() || (parametric && item.Text2.empty())) return kEmptyFormula;
    if (!item.Stored || (parametric && !item.Stored2))
        if (const int code = item.Compile()) return code;

    const BcdReal& tmin = c_.View[kGrfTMin];
    const BcdReal& tmax = c_.View[kGrfTMax];
    if (const int code = ParameterPoint(item, listIndex, tmin, 1, true, false)) return code;
    BcdReal t = tmin;
    for (std::int32_t i = 1; i <= n; ++i) {
        t = ParameterAt(i);
        if (const int code = ParameterPoint(item, listIndex, t, 1, false, false)) return code;
    }
    if (GrfLess(tmin, tmax) ? GrfLess(t, tmax) : GrfGreater(t, tmax))
        if (const int code = ParameterPoint(item, listIndex, tmax, 1, false, false)) return code;
    return 0;
}

int GrfSweeper::PlotParametricAll(std::uint32_t excludeMask) {
    std::int32_t n = 0;
    if (const int code = ParameterSteps(n, false)) return code;
    // Every graph of every item taking part, in item order, with its entry.
    struct Graph {
        GraphItem* item;
        int listIndex;
    };
    std::vector<Graph> graphs;
    for (int k = 0; k < c_.ItemCount; ++k) {
        GraphItem* item = c_.Items[k];
        if (!item || !(item->Flags & GrfItemFlag::kVarParameter) || (item->Flags & excludeMask))
            continue;
        const bool parametric = (item->Flags & GrfItemFlag::kParametric) != 0;
        if (item->Text.empty() || (parametric && item->Text2.empty())) return kEmptyFormula;
        if (!item->Stored || (parametric && !item->Stored2))
            if (const int code = item->Compile()) return code;
        const int count = (item->Flags & GrfItemFlag::kList) ? item->GraphCount : 1;
        for (int i = 1; i <= count; ++i)
            graphs.push_back({item, (item->Flags & GrfItemFlag::kList) ? i : 0});
    }
    if (graphs.size() >= std::size_t(GraphController::kPointCount)) return kEmptyFormula;

    const BcdReal& tmin = c_.View[kGrfTMin];
    const BcdReal& tmax = c_.View[kGrfTMax];
    const std::int32_t savedPhase = c_.StylePhase;
    auto advance = [&](const BcdReal& t, bool first) {
        for (std::size_t g = 0; g < graphs.size(); ++g) {
            if (first) c_.PointBuf[g + 1].Phase = std::uint16_t(savedPhase);
            if (const int code = ParameterPoint(*graphs[g].item, graphs[g].listIndex, t,
                                                int(g) + 1, first, true))
                return code;
        }
        return 0;
    };
    if (const int code = advance(tmin, true)) return code;
    BcdReal t = tmin;
    for (std::int32_t i = 1; i <= n; ++i) {
        t = ParameterAt(i);
        if (const int code = advance(t, false)) return code;
    }
    if (GrfLess(tmin, tmax) ? GrfLess(t, tmax) : GrfGreater(t, tmax))
        if (const int code = advance(tmax, false)) return code;
    return 0;
}

int GrfSweeper::PlotShadeType(GraphItem& item) {
    // The out-code of a bound, infinities to their side.
    auto boundColumn = [&](int& column, const BcdReal& x) {
        if (!GrfIsFinite(x)) return GrfLess(x, GrfRealInt(0)) ? GrfOutCode::kLeft : GrfOutCode::kRight;
        return c_.WorldXToPixel(column, x);
    };
    int first = c_.PixLeft;
    int last = c_.PixRight;
    int step = 1;
    if (c_.DrawFlags & GrfDrawFlag::kStripLeft) {
        if (c_.DrawFlags & GrfDrawFlag::kStripRight) {
            first = c_.PixRight - 9;
        } else {
            first = c_.PixLeft + 9;
            last = c_.PixLeft;
            step = -1;
        }
    } else {
        int column = 0;
        const int upper = boundColumn(column, item.ShadeUpper);
        if (upper & GrfOutCode::kLeft) return 0;
        if (upper == 0) last = column;
        const int lower = boundColumn(column, item.ShadeLower);
        if (lower & GrfOutCode::kRight) return 0;
        if (lower == 0) first = column;
    }
    if (!item.Stored)
        if (const int code = item.Compile()) return code;
    const bool measuring = (c_.DrawFlags & GrfDrawFlag::kMeasuring) != 0;

    for (int column = first; column != last + step; column += step) {
        BcdReal low{}, high{};
        const BcdReal x = c_.PixelToWorldX(column);
        if (const int code = item.EvalPair(x, low, high, item.Stored.get())) return code;
        int lowRow = 0;
        int highRow = 0;
        const int lowCode = c_.WorldYToPixel(lowRow, low);
        if (measuring) {
            UpdateAutoBounds(x, low, lowCode);
            continue;
        }
        const int highCode = c_.WorldYToPixel(highRow, high);
        const GrfPlotPoint lowPoint{std::int16_t(column), std::int16_t(lowRow),
                                    std::uint16_t(lowCode), 0};
        const GrfPlotPoint highPoint{std::int16_t(column), std::int16_t(highRow),
                                     std::uint16_t(highCode), 0};
        if (column == first) {
            if (lowCode == 0) c_.Pixels().PlotPixel(column, lowRow);
            if (highCode == 0) c_.Pixels().PlotPixel(column, highRow);
        } else {
            c_.PointBuf[0] = lowPoint;
            c_.Pixels().ConnectToPrevious(1, item.LineStyle);
            c_.PointBuf[0] = highPoint;
            c_.Pixels().ConnectToPrevious(2, item.LineStyle);
        }
        c_.PointBuf[1] = lowPoint;
        c_.PointBuf[2] = highPoint;
        // The stroke between the curves, the upper one above the lower.
        const bool highAbove = highCode == GrfOutCode::kAbove || (highCode == 0 && highRow < lowRow);
        if (lowCode == 0 && highAbove)
            c_.Pixels().DrawLineFrom(column, lowRow, column, highCode == 0 ? highRow : c_.PixTop,
                                     item.LineStyle);
        else if (lowCode == GrfOutCode::kBelow && highCode == 0)
            c_.Pixels().DrawLineFrom(column, c_.PixBottom, column, highRow, item.LineStyle);
    }
    return 0;
}

}  // namespace tl

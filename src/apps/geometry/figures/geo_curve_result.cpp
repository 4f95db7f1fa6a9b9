#include "apps/geometry/figures/geo_curve_result.h"

#include <cstdlib>
#include <new>

#include "algebra/kernel/expr_node.h"
#include "algebra/text/expr_ref.h"
#include "algebra/text/txt_tree_copy.h"
#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_parametric_figure.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_point_list_figure.h"
#include "apps/geometry/figures/geo_polar_figure.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "apps/geometry/figures/os_ref_object.h"
#include "plot/geo_affine.h"
#include "plot/geo_line_eq.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

constexpr int kPointPen = 2;

bool Tiny(const BcdValue& v) {
    return PlotIsTiny(v);
}

BcdValue Half(const BcdValue& v) {
    return v * PlotVal(kPlotHalf);
}

// Element (r, c) of a matrix node, 0-based; null outside it.
const ExprNode* ElementAt(const ExprNode* matrix, int r, int c) {
    if (matrix == nullptr || matrix->kind != kExprMatrix) return nullptr;
    const ExprNode* row = GeoExprArg(matrix, r);
    if (row == nullptr || row->kind != kExprMatrix) return nullptr;
    return GeoExprArg(row, c);
}

BcdValue ValueOf(const ExprNode* element) {
    if (element == nullptr) return PlotUndefined();
    return BcdValue(ExprRef::ExprRefFromTree(element).ToBcd());
}

GeoFigure* NewLine(const BcdValue& a, const BcdValue& b, const BcdValue& c) {
    auto* line = new (std::nothrow) GeoLine;
    if (line != nullptr) line->SetLine(a, b, c);
    return line;
}

GeoFigure* LineFigure(const BcdValue (&v)[6]) {
    for (int i = 0; i < 3; ++i)
        if (!GeoIsUsable(v[i])) return nullptr;
    GeoLineEq line = GeoLineEq::FromValues(BcdPoint(v[0], v[1]), v[2]);
    line.Normalize();
    return NewLine(line.a, line.b, line.c);
}

GeoFigure* ConicFigure(const BcdValue (&v)[6]) {
    for (const BcdValue& x : v)
        if (!GeoIsUsable(x)) return nullptr;
    const BcdValue& a = v[0];
    const BcdValue& c = v[1];
    const BcdValue& b = v[2];
    BcdValue d = v[3];
    BcdValue e = v[4];
    BcdValue f = v[5];
    if (Tiny(a) && Tiny(c) && Tiny(b)) {
        const BcdValue n = d * d + e * e;
        if (!Tiny(n)) {
            const BcdValue k = BcdValReciprocal(BcdValSqrtSafe(n));
            d = d * k;
            e = e * k;
            f = f * k;
        }
        return NewLine(d, e, f);
    }
    if (Tiny(b) && Tiny(a - c)) {
        if (Tiny(a)) return nullptr;
        d = d / a;
        e = e / a;
        f = f / a;
        const BcdValue cx = BcdValNegate(Half(d));
        const BcdValue cy = BcdValNegate(Half(e));
        const BcdValue r2 = cx * cx + cy * cy - f;
        if (!(r2 > PlotVal(kPlotTiny))) return nullptr;
        return new (std::nothrow) GeoCircle(cx, cy, BcdValSqrtSafe(r2));
    }
    const GeoAffine frame = GeoAffine::FromCoefficientsChecked(a, c, Half(b), Half(d), Half(e), f);
    if (frame.kind == kGeoConicInvalid) return nullptr;
    return new (std::nothrow) GeoEllipse(frame);
}

// A figure whose expression gives no usable evaluator is no figure.
GeoFigure* Checked(GeoCurveFigure* figure) {
    if (figure == nullptr || figure->HasValidExpression()) return figure;
    OsRefHandle dropped(figure);
    return nullptr;
}

GeoPoint* NewPoint(const BcdValue& x, const BcdValue& y) {
    auto* p = new (std::nothrow) GeoPoint(x, y);
    if (p != nullptr)
        p->SetFlagsB(static_cast<std::uint16_t>((p->FlagsB() & ~kGeoBPenMask) |
                                                (kPointPen << kGeoBPenShift)));
    return p;
}

GeoSegment* NewSegment(GeoFigure* from, GeoFigure* to) {
    auto* s = new (std::nothrow) GeoSegment;
    if (s == nullptr) return nullptr;
    s->SetEnds(from, to);
    BcdPoint p;
    BcdPoint q;
    from->GetPoint(p);
    to->GetPoint(q);
    // The line through both ends, its normal turned from the direction.
    GeoLineEq line = GeoLineEq::FromNormalAndPoint(BcdPoint(BcdValNegate(q.y - p.y), q.x - p.x), p);
    line.Normalize();
    s->SetLine(line.a, line.b, line.c);
    return s;
}

// The store's answer for a new figure: the stored equal one, else the figure.
GeoFigure* Stored(GeoSheetServices& store, GeoFigure* figure) {
    GeoFigure* equal = store.Add(figure);
    if (equal == nullptr) return figure;
    OsRefHandle dropped(figure);
    return equal;
}

}  // namespace

const ExprNode* GeoExprArg(const ExprNode* node, int i) {
    if (!CasHasArgs(node) || i < 0 || i >= node->argc) return nullptr;
    if (i == 0) return node->args.first;
    const ArgCell* cell = node->args.rest;
    for (int k = 1; k < i && cell != nullptr; ++k) cell = cell->next;
    return cell != nullptr ? cell->node : nullptr;
}

bool GeoIsUsable(const BcdValue& v) {
    return v.BcdValIsBelowTenMillion();
}

void GeoSetCasEvaluate(GeoCasEvaluateFn evaluate) {
    GeoFiguresGlobals().casEvaluate = evaluate;
}
GeoCasEvaluateFn GeoGetCasEvaluate() {
    return GeoFiguresGlobals().casEvaluate;
}

GeoCurveResult GeoCurveResult::FromExpression(const MbString& text, int flagA, int flagB) {
    const ExprRef expression = ExprRef::ExprRefFromMbString(text, 0);
    const ExprNode* tree = expression.GetTree();
    GeoCasEvaluateFn evaluate = GeoGetCasEvaluate();
    if (tree == nullptr || evaluate == nullptr) return GeoCurveResult();
    return evaluate(tree, flagA, flagB);
}

void GeoCurveResult::Free() {
    int held = 0;
    switch (kind) {
        case kGeoResultParametric:
            held = 2;
            break;
        case kGeoResultFunction:
        case kGeoResultPolar:
        case kGeoResultPolygon:
        case kGeoResultPointList:
            held = 1;
            break;
        default:
            break;
    }
    for (int i = 0; i < held; ++i) {
        if (trees[i] != nullptr) CasFreeTreeWith(trees[i], std::free);
        trees[i] = nullptr;
    }
}

GeoFigure* GeoCurveResult::MakeFigure() const {
    switch (kind) {
        case kGeoResultLine:
            return LineFigure(reals);
        case kGeoResultConic:
            return ConicFigure(reals);
        case kGeoResultFunction:
            return trees[0] != nullptr ? Checked(new (std::nothrow) GeoFunctionFigure(trees[0]))
                                       : nullptr;
        case kGeoResultPolar:
            if (trees[0] == nullptr) return nullptr;
            return Checked(new (std::nothrow)
                               GeoPolarFigure(trees[0], BcdValue(), PlotVal(kPlotTwoPi)));
        case kGeoResultParametric:
            if (trees[0] == nullptr || trees[1] == nullptr) return nullptr;
            return Checked(new (std::nothrow) GeoParametricFigure(trees[0], trees[1], BcdValue(),
                                                                  BcdValue::BcdValFromInt(1)));
        case kGeoResultPoint:
            if (!GeoIsUsable(reals[0]) || !GeoIsUsable(reals[1])) return nullptr;
            return NewPoint(reals[0], reals[1]);
        default:
            return nullptr;
    }
}

std::int32_t GeoCurveResult::PointCount() const {
    const ExprNode* m = trees[0];
    if (m == nullptr || m->kind != kExprMatrix) return 0;
    if (kind == kGeoResultPointList) return m->argc;
    if (kind != kGeoResultPolygon) return 0;
    const ExprNode* first = GeoExprArg(m, 0);
    return first != nullptr && first->kind == kExprMatrix ? first->argc : 0;
}

GeoCurveResult GeoCurveResult::PointAt(std::int32_t i) const {
    GeoCurveResult point;
    if (i < 0 || i >= PointCount()) return point;
    const bool rows = kind == kGeoResultPointList;
    point.kind = kGeoResultPoint;
    point.reals[0] = ValueOf(rows ? ElementAt(trees[0], i, 0) : ElementAt(trees[0], 0, i));
    point.reals[1] = ValueOf(rows ? ElementAt(trees[0], i, 1) : ElementAt(trees[0], 1, i));
    return point;
}

bool GeoCurveResult::AllPointsUsable() const {
    const std::int32_t n = PointCount();
    if (n <= 0) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        const GeoCurveResult p = PointAt(i);
        if (p.kind == kGeoResultNone || !GeoIsUsable(p.reals[0]) || !GeoIsUsable(p.reals[1]))
            return false;
    }
    return true;
}

bool GeoCurveResult::AddFigures(GeoSheetServices& store) const {
    if (kind == kGeoResultPolygon) {
        if (!AllPointsUsable()) return false;
        const std::int32_t n = PointCount();
        GeoFigure* first = nullptr;
        GeoFigure* previous = nullptr;
        for (std::int32_t i = 0; i < n; ++i) {
            const GeoCurveResult p = PointAt(i);
            GeoFigure* point = NewPoint(p.reals[0], p.reals[1]);
            if (point == nullptr) return true;
            point = Stored(store, point);
            if (previous != nullptr) {
                if (GeoFigure* side = NewSegment(previous, point)) Stored(store, side);
            } else {
                first = point;
            }
            previous = point;
        }
        if (GeoFigure* closing = NewSegment(previous, first)) Stored(store, closing);
        return true;
    }
    if (kind == kGeoResultPointList) {
        const std::int32_t n = PointCount();
        auto* list = new (std::nothrow) GeoPointListFigure(n);
        if (list == nullptr) return false;
        GeoFigure* stored = store.Add(list);
        if (stored != nullptr) {
            OsRefHandle dropped(list);
            return true;
        }
        for (std::int32_t i = 0; i < n; ++i) {
            const GeoCurveResult p = PointAt(i);
            const BcdValue x = GeoIsUsable(p.reals[0]) ? p.reals[0] : BcdValue();
            const BcdValue y = GeoIsUsable(p.reals[1]) ? p.reals[1] : BcdValue();
            list->AddPoint(x, y);
        }
        return true;
    }
    GeoFigure* figure = MakeFigure();
    if (figure == nullptr) return false;
    Stored(store, figure);
    return true;
}

}  // namespace tl

#include "apps/diffeq/deq_graph_figures.h"

#include "algebra/kernel/expr_node.h"
#include "apps/diffeq/deq_state.h"
#include "apps/geometry/figures/geo_figure.h"
#include "numbers/bcd_value.h"

namespace tl {

namespace {

// Both ends are numbers, finite or infinite.
bool RangeIsNumeric(const GeoFigure& figure) {
    const DeqGraphQueries& q = DeqGraphQueriesInUse();
    RealRange range;
    if (q.range == nullptr || !q.range(figure, range)) return false;
    return !range.lo.BcdValIsNonNumber() && !range.hi.BcdValIsNonNumber();
}

bool ExpressionValid(const GeoFigure& figure, int k) {
    const DeqGraphQueries& q = DeqGraphQueriesInUse();
    return q.expressionValid != nullptr && q.expressionValid(figure, k);
}

bool TextEmpty(const GeoFigure& figure, int k) {
    const DeqGraphQueries& q = DeqGraphQueriesInUse();
    return q.textEmpty == nullptr || q.textEmpty(figure, k);
}

}  // namespace

bool DeqIsGraphType(int code) {
    return code == kDeqGraphFunction || code == kDeqGraphPolar || code == kDeqGraphParametric;
}

void DeqRegisterGraphQueries(const DeqGraphQueries& queries) {
    DeqGraphQueries& in = DeqGlobals().graphQueries;
    if (queries.range != nullptr) in.range = queries.range;
    if (queries.expressionValid != nullptr) in.expressionValid = queries.expressionValid;
    if (queries.textEmpty != nullptr) in.textEmpty = queries.textEmpty;
}

const DeqGraphQueries& DeqGraphQueriesInUse() {
    return DeqGlobals().graphQueries;
}

bool DeqIsGraphFigureValid(const GeoFigure* figure) {
    if (figure == nullptr) return false;
    switch (figure->TypeCode()) {
        case kDeqGraphFunction:
            return ExpressionValid(*figure, 0);
        case kDeqGraphPolar:
            return RangeIsNumeric(*figure) && ExpressionValid(*figure, 0);
        case kDeqGraphParametric:
            return RangeIsNumeric(*figure) && ExpressionValid(*figure, 0) &&
                   ExpressionValid(*figure, 1);
        default:
            return false;
    }
}

bool DeqIsGraphFigureEmpty(const GeoFigure* figure) {
    if (figure == nullptr) return true;
    switch (figure->TypeCode()) {
        case kDeqGraphFunction:
        case kDeqGraphPolar:
            return TextEmpty(*figure, 0);
        case kDeqGraphParametric:
            return TextEmpty(*figure, 0) && TextEmpty(*figure, 1);
        default:
            return true;
    }
}

int DeqRoundToInt(const BcdReal& v) {
    const BcdValue value(v);
    const BcdValue half = BcdValue::BcdValFromInt(1) / 2;
    const BcdValue shifted = value > 0 ? value + half : value - half;
    return BcdValue(shifted).BcdValToIntSaturated();
}

int DeqDirectionSector(int angleDegrees) {
    int angle = angleDegrees;
    if (angle < 0) angle += 360;
    const int sector = (angle + 22) / 45;
    return sector >= 0 && sector <= 8 ? sector : -1;
}

ExprRef DeqAbsHandle(const ExprRef& handle) {
    return handle.ApplyFunction(kExprAbs);
}

}  // namespace tl

// GeoCurveResult: what the algebra makes of an expression typed into
// Geometry (a line, a second-degree curve, a function, polar or parametric
// curve, a point, a polygon or a list of points), and the figures made from
// it. Converters answer no figure rather than an error.
#pragma once

#include <cstdint>

#include "base/mb_string.h"
#include "numbers/bcd_value.h"

namespace tl {

class GeoFigure;
class GeoSheetServices;
struct ExprNode;

inline constexpr std::int32_t kGeoResultNone = 0;
inline constexpr std::int32_t kGeoResultLine = 1;
inline constexpr std::int32_t kGeoResultConic = 3;
inline constexpr std::int32_t kGeoResultFunction = 4;
inline constexpr std::int32_t kGeoResultPolar = 5;
inline constexpr std::int32_t kGeoResultParametric = 6;
inline constexpr std::int32_t kGeoResultPoint = 7;
inline constexpr std::int32_t kGeoResultPolygon = 9;
inline constexpr std::int32_t kGeoResultPointList = 10;

struct GeoCurveResult {
    std::int32_t kind = kGeoResultNone;
    // Kind 1: a, b, c of a x + b y + c = 0. Kind 3: A, C, B, D, E, F of
    // A x^2 + C y^2 + B x y + D x + E y + F = 0. Kind 7: x, y.
    BcdValue reals[6];
    // Kinds 4, 5: f; kind 6: x(t), y(t); kinds 9 and 10: the matrix of the
    // points (columns of a 2 x n matrix for 9, rows of an n x 2 one for 10).
    // C heap; owned by the record, freed by Free.
    ExprNode* trees[2] = {};

    // The text parsed and handed to the algebra's classification; kind 0
    // when it does not parse or the classification is not available.
    static GeoCurveResult FromExpression(const MbString& text, int flagA, int flagB);
    // Frees the trees the kind holds.
    void Free();

    // A new figure for kinds 1, 3, 4, 5, 6 and 7, or null.
    GeoFigure* MakeFigure() const;
    // Polygon: its points and closing segments when every point is usable;
    // point list: one point-list figure; other kinds: MakeFigure's figure.
    // True when something was added.
    bool AddFigures(GeoSheetServices& store) const;
    // Kind 9: a non-empty list whose every point has usable coordinates.
    bool AllPointsUsable() const;

    // The points of kinds 9 and 10 (0 for other kinds); point i as a kind-7
    // record (kind 0 when i is out of range).
    std::int32_t PointCount() const;
    GeoCurveResult PointAt(std::int32_t i) const;
};

// Finite and below 1e7 in absolute value.
bool GeoIsUsable(const BcdValue& v);

// The algebra's classification of a curve expression (a copy of the tree is
// the callee's to make); the library that holds it registers it. Until then
// every expression classifies as kind 0.
// Argument i (0-based) of an algebra node, or null.
const ExprNode* GeoExprArg(const ExprNode* node, int i);

using GeoCasEvaluateFn = GeoCurveResult (*)(const ExprNode* tree, int flagA, int flagB);
void GeoSetCasEvaluate(GeoCasEvaluateFn evaluate);
GeoCasEvaluateFn GeoGetCasEvaluate();

}  // namespace tl

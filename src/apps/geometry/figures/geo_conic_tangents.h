// Tangents of a conic through its dual curve: the tangent lines (a, b, c) of
// a conic with matrix Q are the lines with l^T Q* l = 0, Q* the inverse of Q.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_affine.h"
#include "plot/geo_conic_matrix.h"
#include "plot/geo_line_eq.h"

namespace tl {

// The conic's matrix from its frame and the dual matrix; false when the
// frame has no curve or the conic is degenerate.
bool GeoConicTangentPrepare(const GeoAffine& frame, GeoConicMatrix& conic, GeoConicMatrix& dual);

// The tangents through p: up to two lines with unit normals, their count in
// count; false when the system is singular.
bool GeoConicTangentsFromPoint(const GeoConicMatrix& dual, const BcdPoint& p, GeoLineEq (&out)[2],
                               int& count);

// The constants c of the tangents a*x + b*y + c = 0 with the given normal: up
// to two, their count in count; false when the normal is null.
bool GeoConicTangentsWithNormal(const GeoConicMatrix& dual, const BcdValue& a, const BcdValue& b,
                                BcdValue (&out)[2], int& count);

}  // namespace tl

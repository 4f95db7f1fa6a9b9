// The type codes of the figure classes. A stored sheet tags every figure with
// its code, so the values never change; the codes between them (9, 12, 14,
// 16, 26, 30, 35, 45, 47, 52) are not assigned.
#pragma once

namespace tl {

namespace GeoType {
constexpr int kArc = 1;
constexpr int kEllipse = 2;
constexpr int kEllipseByPoints = 3;
constexpr int kCircle = 4;
constexpr int kCircleByPoints = 5;
constexpr int kLine = 6;
constexpr int kPoint = 7;
constexpr int kRegion = 8;
constexpr int kSegment = 10;
constexpr int kRay = 11;
constexpr int kVector = 13;
constexpr int kExpression = 15;
constexpr int kFunction = 17;
constexpr int kPointList = 18;
constexpr int kPolar = 19;
constexpr int kParametric = 20;
constexpr int kTransform = 21;
constexpr int kTranslation = 22;
constexpr int kReflection = 23;
constexpr int kRotation = 24;
constexpr int kDilation = 25;
// A point bound to a curve or figure.
constexpr int kPointOn = 27;
// Two circle-like figures, or one and a straight figure, held touching.
constexpr int kCircleTangency = 28;
constexpr int kHeldLength = 29;
constexpr int kEqualLengthAtPoint = 31;
constexpr int kEqualLength = 32;
constexpr int kHeldAngle = 33;
constexpr int kHeldDirection = 34;
// A held area, circumference or radius.
constexpr int kHeldSize = 36;
constexpr int kCircleCentre = 37;
constexpr int kEllipseCentre = 38;
constexpr int kEllipseAxisPoint = 39;
// A mapped figure and its image bound to their transformation.
constexpr int kImageLink = 40;
// A transformation bound to the figure that defines it.
constexpr int kTransformSource = 41;
constexpr int kPerpendicularBisector = 42;
constexpr int kAngleBisector = 43;
constexpr int kMidpoint = 44;
// A point bound to one of the three-reference figures above and kTangent.
constexpr int kGroupPoint = 46;
// The components of a vector held between its two points.
constexpr int kHeldComponents = 48;
constexpr int kHeldOnCurve = 49;
// The two intersection points of a line and a curve, or of two curves.
constexpr int kIntersectionPair = 50;
constexpr int kTangent = 51;
constexpr int kCurveParameter = 53;
constexpr int kRegularPolygon = 54;
constexpr int kPolygonCentre = 55;
constexpr int kPolygonVertex = 56;
constexpr int kMeasure = 57;
constexpr int kText = 58;
constexpr int kMathText = 59;
// A focus or defining point of a focal conic.
constexpr int kFocalPoint = 60;
constexpr int kEllipseArc = 61;
constexpr int kDirectrix = 62;
// A straight figure held tangent to a conic.
constexpr int kConicTangency = 63;
// Beyond the factory's range, so no figure of this library carries it; the
// measurement picker and the tangent command still count it among curves.
constexpr int kOutsideCurve = 64;

// The curves a point is held on by a parameter rather than by its nearest
// place: ellipses, function, point-list, polar and parametric curves and
// elliptic arcs.
constexpr bool IsParameterCurve(int type) {
    return type == kEllipse || type == kEllipseByPoints || type == kFunction || type == kPointList ||
           type == kPolar || type == kParametric || type == kEllipseArc;
}

// Every curve a point can travel along: those, circles and circular arcs.
constexpr bool IsCurve(int type) {
    return type == kArc || type == kCircle || type == kCircleByPoints || IsParameterCurve(type);
}
}  // namespace GeoType

}  // namespace tl

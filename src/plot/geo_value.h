// The tagged value a geometry figure carries as its position: a kind and
// three reals whose meaning follows the kind.
//
//   circle   centre x, centre y, radius
//   line     normal x, normal y, constant (a*x + b*y + c = 0)
//   point    x, y, 0
//   vector   x, y, 0
//   triple   three reals with no geometric reading
//
// A plain value; figures copy, compare, transform and store it.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"

namespace tl {

class DataInStream;
class DataOutStream;
struct GeoMatrix3;

inline constexpr std::int32_t kGeoValueCircle = 5;
inline constexpr std::int32_t kGeoValueLine = 6;
inline constexpr std::int32_t kGeoValuePoint = 7;
inline constexpr std::int32_t kGeoValueVector = 13;
inline constexpr std::int32_t kGeoValueTriple = 14;

// The word that follows the bit group and padding of a stored value.
inline constexpr std::uint32_t kGeoValueMarker = 0xD03696B0;

struct GeoValue {
    std::int32_t kind = kGeoValueCircle;
    BcdValue a;
    BcdValue b;
    BcdValue c = BcdValue::BcdValFromInt(1);

    // A figure's default: the unit circle about the origin.
    GeoValue() = default;

    GeoValue& Assign(const GeoValue& other);
    GeoValue& ResetFrom(const GeoValue& other);
    void SetPoint(const BcdPoint& p);
    void SetVector(const BcdPoint& v);
    void SetLine(const BcdValue& na, const BcdValue& nb, const BcdValue& nc);
    void SetCircle(const BcdValue& x, const BcdValue& y, const BcdValue& r);
    void SetTriple(const BcdValue& p, const BcdValue& q, const BcdValue& r);
    // a and b only; kind and c stay.
    void SetXY(const BcdValue& x, const BcdValue& y);
    // Figures call this after changing a value in place; nothing listens yet.
    void Changed() {}

    // Circles move their centre and scale their radius by the length factor;
    // lines map as lines, points as points, vectors without the translation;
    // a triple stays as it is.
    void Transform(const GeoMatrix3& t);
    // The kinds must match; then the components that the kind uses. Equals
    // compares exactly, NearlyEquals within 1e-10. A kind outside the five is
    // never equal.
    bool Equals(const GeoValue& other) const;
    bool NearlyEquals(const GeoValue& other) const;

    void Write(DataOutStream& out) const;
    // A wrong marker or an unknown kind is refused with the stream's error;
    // on any error the value stays as it was.
    void Read(DataInStream& in);
};

}  // namespace tl

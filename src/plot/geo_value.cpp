#include "plot/geo_value.h"

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "plot/geo_line_eq.h"
#include "plot/geo_matrix3.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

bool KnownKind(std::int32_t kind) {
    return kind == kGeoValueCircle || kind == kGeoValueLine || kind == kGeoValuePoint ||
           kind == kGeoValueVector || kind == kGeoValueTriple;
}

bool Exact(const BcdValue& x, const BcdValue& y) {
    return x == y;
}

bool Near(const BcdValue& x, const BcdValue& y) {
    return BcdValAbs(x - y) < PlotVal(kPlotTiny);
}

// Circles and lines compare the constant first; points and vectors only x and
// y; a triple all three.
template <class Same>
bool Compare(const GeoValue& v, const GeoValue& w, Same same) {
    if (v.kind != w.kind) return false;
    switch (v.kind) {
        case kGeoValueCircle:
        case kGeoValueLine:
        case kGeoValueTriple:
            return same(v.c, w.c) && same(v.a, w.a) && same(v.b, w.b);
        case kGeoValuePoint:
        case kGeoValueVector:
            return same(v.a, w.a) && same(v.b, w.b);
        default:
            return false;
    }
}

}  // namespace

GeoValue& GeoValue::Assign(const GeoValue& other) {
    if (&other != this) *this = other;
    return *this;
}

GeoValue& GeoValue::ResetFrom(const GeoValue& other) {
    const GeoValue copy = other;
    a = b = c = BcdValue();
    *this = copy;
    return *this;
}

void GeoValue::SetPoint(const BcdPoint& p) {
    a = p.x;
    b = p.y;
    c = BcdValue();
    kind = kGeoValuePoint;
}

void GeoValue::SetVector(const BcdPoint& v) {
    SetPoint(v);
    kind = kGeoValueVector;
}

void GeoValue::SetLine(const BcdValue& na, const BcdValue& nb, const BcdValue& nc) {
    a = na;
    b = nb;
    c = nc;
    kind = kGeoValueLine;
}

void GeoValue::SetCircle(const BcdValue& x, const BcdValue& y, const BcdValue& r) {
    SetLine(x, y, r);
    kind = kGeoValueCircle;
}

void GeoValue::SetTriple(const BcdValue& p, const BcdValue& q, const BcdValue& r) {
    SetLine(p, q, r);
    kind = kGeoValueTriple;
}

void GeoValue::SetXY(const BcdValue& x, const BcdValue& y) {
    a = x;
    b = y;
}

void GeoValue::Transform(const GeoMatrix3& t) {
    switch (kind) {
        case kGeoValueCircle: {
            const BcdPoint centre = t.MapPoint(BcdPoint(a, b));
            SetXY(centre.x, centre.y);
            c = PlotMul(c, t.scale);
            break;
        }
        case kGeoValueLine: {
            const GeoLineEq line = t.MapLine(GeoLineEq(a, b, c));
            SetLine(line.a, line.b, line.c);
            break;
        }
        case kGeoValuePoint:
            SetPoint(t.MapPoint(BcdPoint(a, b)));
            break;
        case kGeoValueVector:
            SetVector(t.MapVector(BcdPoint(a, b)));
            break;
        default:
            break;
    }
}

bool GeoValue::Equals(const GeoValue& other) const {
    return Compare(*this, other, Exact);
}

bool GeoValue::NearlyEquals(const GeoValue& other) const {
    return Compare(*this, other, Near);
}

void GeoValue::Write(DataOutStream& out) const {
    BitWriter& bits = out.Bits();
    bits.SetBlockSize(1);
    bits.Put(0, 1);
    bits.Put(1, 1);
    bits.Flush();
    for (int i = 0; i < 3; ++i) out.WriteByte(0);
    out.WriteU32(kGeoValueMarker);
    out.WriteU32(static_cast<std::uint32_t>(kind));
    a.WriteTo(out);
    b.WriteTo(out);
    c.WriteTo(out);
}

void GeoValue::Read(DataInStream& in) {
    BitReader& bits = in.Bits();
    bits.SetBlockSize(1);
    bits.Get(1);
    bits.Get(1);
    bits.Reset();
    for (int i = 0; i < 3; ++i) in.ReadByte();
    const std::uint32_t marker = in.ReadU32();
    GeoValue read;
    read.kind = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return;
    // Outside data: anything but a value this program writes is a damaged
    // record, refused before its reals are taken.
    if (marker != kGeoValueMarker || !KnownKind(read.kind)) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    read.a.ReadFrom(in);
    read.b.ReadFrom(in);
    read.c.ReadFrom(in);
    if (in.HasError()) return;
    *this = read;
}

}  // namespace tl

#include "apps/geometry/figures/geo_region.h"

#include <algorithm>
#include <new>

#include "apps/geometry/figures/geo_construction.h"
#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_stream_version.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "plot/geo_distance.h"
#include "plot/plot_constants.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

// Points an arc side is drawn with; the measures use the coarse count.
constexpr int kCoarseSamples = 12;
constexpr int kFineSamples = 48;

void WriteFigureList(DataOutStream& out, const FigureList& list) {
    out.WriteU32(static_cast<std::uint32_t>(list.Count()));
    for (int i = 0; i < list.Size(); ++i) {
        GeoFigure* f = list.At(i);
        if (f == nullptr || f->IsDeleted()) continue;
        if (out.HasError()) return;
        out.WriteObject(f);
    }
}

// A stream holds at most so many objects; a longer list is damaged data.
void ReadFigureList(DataInStream& in, FigureList& list) {
    const std::uint32_t count = in.ReadU32();
    if (in.HasError()) return;
    if (count > DataInStream::kMaxObjectIndex) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    list.Clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        OsRefHandle held;
        GeoReadFigureRef(in, held);
        if (in.HasError()) return;
        if (!held.IsSet()) {
            in.LatchError(kStreamErrUnknownData);
            return;
        }
        list.Append(static_cast<GeoFigure*>(held.Get()));
    }
}

BcdPoint PositionOf(const GeoFigure* f) {
    BcdPoint p;
    if (f != nullptr) f->GetPoint(p);
    return p;
}

bool Marked(const GeoFigure* f) { return f != nullptr && (f->FlagsA() & kGeoADeleteMark) != 0; }

bool Ready(const GeoFigure* f) { return f != nullptr && f->IsVisible() && GeoIsValid(f); }

// The arc's sweep, counter-clockwise from its start to its end.
bool Sweep(const GeoArc& arc, BcdValue& from, BcdValue& sweep, BcdPoint& centre, BcdValue& r) {
    BcdValue to;
    if (!arc.Angles(from, to)) return false;
    sweep = BcdValSub(to, from);
    arc.GetCircle(centre.x, centre.y, r);
    return true;
}

// count + 1 points from the arc's start to its end.
std::vector<BcdPoint> Polyline(const GeoArc& arc, int count) {
    std::vector<BcdPoint> points;
    BcdValue from;
    BcdValue sweep;
    BcdPoint centre;
    BcdValue r;
    if (!Sweep(arc, from, sweep, centre, r)) return points;
    for (int i = 0; i <= count; ++i) {
        const BcdValue angle = BcdValAdd(from, BcdValDivByInt(BcdValMulInt(sweep, i), count));
        points.emplace_back(BcdValAdd(centre.x, BcdValMul(r, BcdValCos(angle))),
                            BcdValAdd(centre.y, BcdValMul(r, BcdValSin(angle))));
    }
    // The ends are the points themselves, not their rounded images.
    points.front() = PositionOf(arc.StartPoint());
    points.back() = PositionOf(arc.EndPoint());
    return points;
}

// Appends the points, the first left out when it repeats the last one held.
void AppendRun(std::vector<BcdPoint>& out, const std::vector<BcdPoint>& run) {
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (i == 0 && !out.empty() && BcdPointEqual(out.back(), run[0])) continue;
        out.push_back(run[i]);
    }
}

// The ends of a side: a segment's or vector's ends, an arc's start and end.
bool EndsOf(const GeoFigure* side, GeoFigure*& a, GeoFigure*& b) {
    if (auto* arc = dynamic_cast<const GeoArc*>(side);
        arc != nullptr && side->TypeCode() == GeoType::kArc) {
        a = arc->StartPoint();
        b = arc->EndPoint();
    } else if (auto* ended = dynamic_cast<const GeoEndedLine*>(side)) {
        a = ended->EndA();
        b = ended->EndB();
    } else {
        return false;
    }
    return a != nullptr && b != nullptr;
}

GeoFigure* SharedEnd(const GeoFigure* s, const GeoFigure* t) {
    GeoFigure* a = nullptr;
    GeoFigure* b = nullptr;
    GeoFigure* c = nullptr;
    GeoFigure* d = nullptr;
    if (!EndsOf(s, a, b) || !EndsOf(t, c, d)) return nullptr;
    if (a == c || a == d) return a;
    if (b == c || b == d) return b;
    return nullptr;
}

}  // namespace

BcdValue GeoArcSegmentArea(const GeoArc& arc) {
    BcdValue from;
    BcdValue sweep;
    BcdPoint centre;
    BcdValue r;
    if (!Sweep(arc, from, sweep, centre, r)) return BcdValue();
    const BcdValue lens = BcdValSub(sweep, BcdValSin(sweep));
    return PlotMul(PlotMul(BcdValMul(r, r), lens), PlotVal(kPlotHalf));
}

BcdValue GeoArcLength(const GeoArc& arc) {
    BcdValue from;
    BcdValue sweep;
    BcdPoint centre;
    BcdValue r;
    if (!Sweep(arc, from, sweep, centre, r)) return BcdValue();
    return BcdValMul(r, sweep);
}

// --- the record ------------------------------------------------------------------------

void GeoRegion::Write(DataOutStream& out) {
    GeoFigure::Write(out);
    if (out.HasError()) return;
    WriteFigureList(out, vertices_);
    if (out.HasError()) return;
    WriteFigureList(out, arcs_);
}

void GeoRegion::Read(DataInStream& in) {
    GeoFigure::Read(in);
    if (in.HasError()) return;
    ReadFigureList(in, vertices_);
    if (in.HasError()) return;
    if (GeoStreamVersion(in) >= 3) ReadFigureList(in, arcs_);
    if (in.HasError()) return;
    SettleArcsOnly();
}

void GeoRegion::SettleArcsOnly() {
    const std::vector<GeoFigure*> v = VertexList();
    arcsOnly_ = v.size() == 2 && ArcList().size() == 2 && FindArcSide(v[1], v[0]) == nullptr ? 1 : 0;
}

std::vector<GeoFigure*> GeoRegion::VertexList() const {
    std::vector<GeoFigure*> out;
    for (int i = 0; i < vertices_.Size(); ++i)
        if (GeoFigure* f = vertices_.At(i)) out.push_back(f);
    return out;
}

std::vector<GeoArc*> GeoRegion::ArcList() const {
    std::vector<GeoArc*> out;
    for (int i = 0; i < arcs_.Size(); ++i)
        if (auto* arc = dynamic_cast<GeoArc*>(arcs_.At(i))) out.push_back(arc);
    return out;
}

// --- the figure's operations ------------------------------------------------------------

void GeoRegion::InheritDeletion() {
    const std::vector<GeoFigure*> v = VertexList();
    for (GeoFigure* f : v) f->InheritDeletion();
    for (std::size_t i = 0; i < v.size(); ++i) {
        GeoFigure* next = v[(i + 1) % v.size()];
        bool gone = Marked(v[i]);
        if (!gone && v.size() > 1) {
            auto* point = dynamic_cast<GeoPoint*>(v[i]);
            GeoFigure* side = FindArcSide(v[i], next);
            if (side == nullptr && point != nullptr) side = point->FigureThrough(next);
            gone = Marked(side);
        }
        if (gone) {
            flagsA_ |= kGeoADeleteMark;
            return;
        }
    }
}

void GeoRegion::InheritSelection() {
    for (GeoFigure* f : VertexList())
        if (f->IsSelected() == 0 && (f->FlagsB() & kGeoBInherited) == 0) return;
    flagsB_ |= kGeoBInherited;
}

void GeoRegion::CancelParentDeletion() {
    if ((flagsA_ & kGeoADeleteMark) != 0) return;
    for (GeoFigure* f : VertexList()) {
        f->SetFlagsA(static_cast<std::uint16_t>(f->FlagsA() & ~kGeoADeleteRequest));
        f->CancelParentDeletion();
    }
}

GeoFigure* GeoRegion::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    auto* copy = new GeoRegion;
    for (GeoFigure* f : VertexList())
        if (GeoFigure* c = f->CopyInto(list)) copy->vertices_.Append(c);
    for (GeoArc* arc : ArcList())
        if (GeoFigure* c = arc->CopyInto(list)) copy->arcs_.Append(c);
    copy->arcsOnly_ = arcsOnly_;
    return AdoptCopy(copy, list);
}

bool GeoRegion::MakeConstruction(GeoConstruction** out, bool create) {
    if (out != nullptr) *out = nullptr;
    if (WeightSum() != 0) return false;
    if (create && out != nullptr) *out = new (std::nothrow) FreeConstruction(this);
    return true;
}

bool GeoRegion::GetBoundingBox(ViewBox& out, int flag) const { return vertices_.GetBoundingBox(out, flag); }

void GeoRegion::Draw(PlotCanvas& canvas) {
    if (!VerticesReady()) return;
    const std::vector<BcdPoint> outline = Outline(2, true);
    canvas.FillPolygon(outline);
}

// --- sides and outline ----------------------------------------------------------------------

GeoArc* GeoRegion::FindArcSide(const GeoFigure* a, const GeoFigure* b) const {
    const bool eitherWay = VertexList().size() > 2;
    for (GeoArc* arc : ArcList()) {
        if (arc->StartPoint() == a && arc->EndPoint() == b) return arc;
        if (eitherWay && arc->StartPoint() == b && arc->EndPoint() == a) return arc;
    }
    return nullptr;
}

std::vector<BcdPoint> GeoRegion::Outline(int mode, bool fine) const {
    std::vector<BcdPoint> out;
    const int samples = fine ? kFineSamples : kCoarseSamples;
    if (arcsOnly_ != 0) {
        bool first = true;
        for (GeoArc* arc : ArcList()) {
            std::vector<BcdPoint> run = Polyline(*arc, samples);
            if (!first) std::reverse(run.begin(), run.end());
            first = false;
            AppendRun(out, run);
        }
        if (!out.empty() && !BcdPointEqual(out.back(), out.front())) out.push_back(out.front());
        return out;
    }
    const std::vector<GeoFigure*> v = VertexList();
    for (std::size_t i = 0; i < v.size(); ++i) {
        GeoFigure* a = v[i];
        GeoFigure* c = v[(i + 1) % v.size()];
        out.push_back(PositionOf(a));
        GeoArc* arc = mode == 0 ? nullptr : FindArcSide(a, c);
        if (arc == nullptr) continue;
        if (mode == 1) {
            std::vector<BcdPoint> run = Polyline(*arc, 2);
            if (run.size() == 3) out.push_back(run[1]);
            continue;
        }
        std::vector<BcdPoint> run = Polyline(*arc, samples);
        if (arc->StartPoint() != a) std::reverse(run.begin(), run.end());
        // Its ends are the two vertices, held once each.
        for (std::size_t k = 1; k + 1 < run.size(); ++k) out.push_back(run[k]);
    }
    if (!out.empty()) out.push_back(out.front());
    return out;
}

bool GeoRegion::IsSelfCrossing() const {
    const std::vector<BcdPoint> outline = Outline(2, false);
    if (outline.size() < 4) return false;
    const std::size_t edges = outline.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        for (std::size_t j = i + 2; j < edges; ++j) {
            if (i == 0 && j == edges - 1) continue;
            if (GeoSegmentsMeet(outline[i], outline[i + 1], outline[j], outline[j + 1]) != kGeoSegmentsApart)
                return true;
        }
    }
    return false;
}

bool GeoRegion::HasSameVertices(const GeoRegion& other) const {
    if (vertices_.Size() != other.vertices_.Size()) return false;
    for (GeoFigure* f : VertexList())
        if (!other.vertices_.Contains(f)) return false;
    return true;
}

// --- measures ---------------------------------------------------------------------------------

bool GeoRegion::VerticesReady() const {
    for (GeoFigure* f : VertexList())
        if (!Ready(f)) return false;
    return true;
}

BcdValue GeoRegion::Area() const {
    if (!VerticesReady()) return BcdValue();
    BcdValue total;
    if (arcsOnly_ != 0) {
        for (GeoArc* arc : ArcList()) {
            const BcdValue s = GeoArcSegmentArea(*arc);
            total = BcdValIsZero(total) ? BcdValAdd(total, s) : BcdValSub(total, s);
        }
        return BcdValAbs(total);
    }
    const std::vector<GeoFigure*> v = VertexList();
    for (std::size_t i = 0; i < v.size(); ++i) {
        GeoFigure* a = v[i];
        GeoFigure* c = v[(i + 1) % v.size()];
        const BcdPoint pa = PositionOf(a);
        const BcdPoint pc = PositionOf(c);
        const BcdValue width = BcdValSub(pc.x, pa.x);
        total = BcdValAdd(total, PlotMul(PlotMul(width, PlotVal(kPlotHalf)), BcdValAdd(pc.y, pa.y)));
        if (GeoArc* arc = FindArcSide(a, c)) {
            const BcdValue s = GeoArcSegmentArea(*arc);
            total = arc->StartPoint() == a ? BcdValSub(total, s) : BcdValAdd(total, s);
        }
    }
    return BcdValAbs(total);
}

BcdValue GeoRegion::Perimeter() const {
    BcdValue total;
    if (arcsOnly_ != 0) {
        for (GeoArc* arc : ArcList()) total = BcdValAdd(total, GeoArcLength(*arc));
        return total;
    }
    const std::vector<GeoFigure*> v = VertexList();
    for (std::size_t i = 0; i < v.size(); ++i) {
        GeoFigure* a = v[i];
        GeoFigure* c = v[(i + 1) % v.size()];
        if (!Ready(a) || !Ready(c)) continue;
        if (GeoArc* arc = FindArcSide(a, c)) {
            total = BcdValAdd(total, GeoArcLength(*arc));
        } else {
            total = BcdValAdd(total, GeoPointDistance(PositionOf(a), PositionOf(c)));
        }
    }
    return total;
}

// --- made from the selection --------------------------------------------------------------------

GeoRegion* GeoRegion::FromSelectedPoints(const FigureList& list) {
    std::vector<GeoFigure*> points;
    for (GeoFigure* f : list.Visible()) {
        if (f->IsSelected() == 0) continue;
        if (f->TypeCode() != GeoType::kPoint) return nullptr;
        points.push_back(f);
    }
    if (points.size() < 3) return nullptr;
    auto joined = [](GeoFigure* p, GeoFigure* q) {
        auto* point = dynamic_cast<GeoPoint*>(p);
        return point != nullptr && point->FigureThrough(q) != nullptr;
    };
    if (points.size() >= 4) {
        for (std::size_t i = 1; i < points.size(); ++i) {
            std::size_t k = i;
            while (k < points.size() && !joined(points[i - 1], points[k])) ++k;
            if (k == points.size()) return nullptr;
            std::swap(points[i], points[k]);
        }
        if (!joined(points.back(), points.front())) return nullptr;
    }
    auto* region = new GeoRegion;
    for (GeoFigure* p : points) region->vertices_.Append(p);
    for (GeoFigure* f : list.Visible()) {
        auto* arc = dynamic_cast<GeoArc*>(f);
        if (arc == nullptr || f->TypeCode() != GeoType::kArc) continue;
        for (std::size_t i = 0; i < points.size(); ++i) {
            GeoFigure* a = points[i];
            GeoFigure* c = points[(i + 1) % points.size()];
            if ((arc->StartPoint() == a && arc->EndPoint() == c) || (arc->StartPoint() == c && arc->EndPoint() == a)) {
                region->arcs_.Append(arc);
                break;
            }
        }
    }
    region->SettleArcsOnly();
    return region;
}

GeoRegion* GeoRegion::FromSelectedSides(const FigureList& list) {
    std::vector<GeoFigure*> sides;
    std::vector<GeoFigure*> points;
    int arcs = 0;
    for (GeoFigure* f : list.Visible()) {
        if (f->IsSelected() == 0) continue;
        switch (f->TypeCode()) {
            case GeoType::kArc:
                ++arcs;
                sides.push_back(f);
                break;
            case GeoType::kSegment:
            case GeoType::kVector:
                sides.push_back(f);
                break;
            case GeoType::kPoint:
                points.push_back(f);
                break;
            case GeoType::kEqualLengthAtPoint:
            case GeoType::kEqualLength:
                break;
            default:
                if (f->IsVisible()) return nullptr;
                break;
        }
    }
    const std::size_t j = sides.size();
    if (j < 2 || (j < 3 && arcs == 0)) return nullptr;
    std::size_t selectedEnds = 0;
    for (GeoFigure* s : sides) {
        GeoFigure* a = nullptr;
        GeoFigure* b = nullptr;
        if (!EndsOf(s, a, b)) return nullptr;
        selectedEnds += static_cast<std::size_t>(a->IsSelected() != 0) + static_cast<std::size_t>(b->IsSelected() != 0);
    }
    if (selectedEnds != 2 * points.size()) return nullptr;
    std::vector<GeoFigure*> vertices;
    if (j == 2) {
        GeoFigure* a = nullptr;
        GeoFigure* b = nullptr;
        GeoFigure* c = nullptr;
        GeoFigure* d = nullptr;
        EndsOf(sides[0], a, b);
        EndsOf(sides[1], c, d);
        if (!((a == c && b == d) || (a == d && b == c))) return nullptr;
        vertices = {a, b};
    } else {
        for (std::size_t i = 1; i < j; ++i) {
            std::size_t k = i;
            while (k < j && SharedEnd(sides[i - 1], sides[k]) == nullptr) ++k;
            if (k == j) return nullptr;
            std::swap(sides[i], sides[k]);
        }
        GeoFigure* start = SharedEnd(sides[j - 1], sides[0]);
        if (start == nullptr) return nullptr;
        vertices.push_back(start);
        for (std::size_t i = 0; i + 1 < j; ++i) vertices.push_back(SharedEnd(sides[i], sides[i + 1]));
    }
    auto* region = new GeoRegion;
    for (GeoFigure* v : vertices) region->vertices_.Append(v);
    for (GeoFigure* s : sides)
        if (s->TypeCode() == GeoType::kArc) region->arcs_.Append(s);
    region->SettleArcsOnly();
    return region;
}

GeoRegion* GeoFindPolygon(const FigureList& list) {
    if (GeoRegion* region = GeoRegion::FromSelectedSides(list)) return region;
    return GeoRegion::FromSelectedPoints(list);
}

}  // namespace tl

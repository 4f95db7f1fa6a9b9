// Measurements of points, polygons and the selection's totals (kinds 7, 6
// and 21).
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_measure_values.h"
#include "apps/geometry/figures/geo_region.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"

namespace tl {

namespace {

void AreaCaption(MbString& out, GeoProp property) {
    if (property == GeoProp::Area)
        out = GeoMeasureMessage(kGeoMsgArea);
    else if (property == GeoProp::Perimeter)
        out = GeoMeasureMessage(kGeoMsgPerimeter);
    else
        out = MbString();
}

// The area or perimeter of one closed figure of a selection, when it counts.
bool ClosedMeasure(const GeoFigure* f, GeoProp property, BcdValue& out) {
    if (!GeoIsDefined(f) || f->IsSelected() == 0) return false;
    if (const auto* region = dynamic_cast<const GeoRegion*>(f);
        region != nullptr && f->TypeCode() == GeoType::kRegion) {
        out = property == GeoProp::Area ? region->Area() : region->Perimeter();
        return true;
    }
    const int code = f->TypeCode();
    if ((code != GeoType::kEllipseByPoints && code != GeoType::kCircleByPoints &&
         code != GeoType::kEllipseArc) ||
        (f->FlagsC() & kGeoCAreaShown) == 0)
        return false;
    if (const auto* e = dynamic_cast<const GeoEllipse*>(f); e != nullptr)
        return property == GeoProp::Area ? e->Area(out) : e->Perimeter(out);
    if (const auto* c = dynamic_cast<const GeoCircle*>(f); c != nullptr) {
        out = property == GeoProp::Area ? c->Area() : c->Perimeter();
        return true;
    }
    return false;
}

}  // namespace

// --- kind 7 -------------------------------------------------------------------

void GeoMeasurePoint::PairValue(BcdPoint& out, GeoProp property) {
    out = BcdPoint();
    if (property != GeoProp::Name && GeoIsDefined(Figure())) out = GeoPositionOf(Figure());
}

void GeoMeasurePoint::ValueText(MbString& out, GeoProp property) {
    out = MbString();
    const GeoFigure* f = Figure();
    if (!GeoIsDefined(f)) return;
    if (property == GeoProp::Name) {
        out = f->GetLabel();
        return;
    }
    out = GeoMeasurePairText(GeoPositionOf(f), '[', ']');
}

bool GeoMeasurePoint::Apply(GeoSheetServices& store, const MbString& text) {
    auto* f = dynamic_cast<GeoShapeFigure*>(Figure());
    if (Property() == GeoProp::Name) return ApplyName(text, false);
    if (f == nullptr || Property() != GeoProp::Coordinates) return GenericApply(store, text);
    // Fixed coordinates stay until they are unfixed.
    if ((f->FlagsC() & kGeoCFixed) != 0) return false;
    BcdPoint p;
    if (!GeoParsePair(text, p)) return false;
    const BcdPoint old = GeoPositionOf(f);
    f->SetPosition(p.x, p.y);
    f->SetFlagsC(static_cast<std::uint16_t>((f->FlagsC() & ~kGeoCFixed2) | kGeoCFixed));
    store.MarkChanged();
    if (store.Rebuild() != 0) {
        f->SetPosition(old.x, old.y);
        f->SetFlagsC(static_cast<std::uint16_t>(f->FlagsC() & ~kGeoCFixed));
        store.MarkChanged();
        SetFixedFlag(false);
        return false;
    }
    SetFixedFlag(true);
    return true;
}

void GeoMeasurePoint::Unfix(GeoSheetServices& store) {
    (void)store;
    GeoFigure* f = Figure();
    if (f != nullptr && Property() != GeoProp::Name)
        f->SetFlagsC(static_cast<std::uint16_t>(f->FlagsC() & ~kGeoCFixed));
    SetFixedFlag(false);
}

bool GeoMeasurePoint::IsFixed(GeoSheetServices& store) {
    (void)store;
    const GeoFigure* f = Figure();
    const bool fixed = f != nullptr && Property() != GeoProp::Name && (f->FlagsC() & kGeoCFixed) != 0;
    SetFixedFlag(fixed);
    return fixed;
}

// --- kind 6 -------------------------------------------------------------------

void GeoMeasurePolygon::Value(BcdValue& out, GeoProp property) {
    out = BcdValue();
    const auto* region = dynamic_cast<const GeoRegion*>(Figure());
    if (region == nullptr || !GeoIsDefined(region)) return;
    if (property == GeoProp::Area) out = region->Area();
    if (property == GeoProp::Perimeter) out = region->Perimeter();
}

void GeoMeasurePolygon::ValueText(MbString& out, GeoProp property) {
    out = MbString();
    const auto* region = dynamic_cast<const GeoRegion*>(Figure());
    if (region == nullptr || !GeoIsDefined(region)) return;
    if (property != GeoProp::Area && property != GeoProp::Perimeter) return;
    BcdValue v;
    Value(v, property);
    // A polygon whose edges cross has no proper area: the value is marked.
    if (region->IsSelfCrossing()) out = MbString("**");
    out.Append(GeoMeasureNumberText(v));
}

bool GeoMeasurePolygon::IsOperandDeleted() const {
    GeoFigure* f = Figure();
    if (f == nullptr) return false;
    const std::uint16_t before = f->FlagsA();
    f->InheritDeletion();
    const bool marked = (f->FlagsA() & kGeoADeleteMark) != 0;
    f->SetFlagsA(static_cast<std::uint16_t>((f->FlagsA() & ~kGeoADeleteMark) | (before & kGeoADeleteMark)));
    return marked;
}

void GeoMeasurePolygon::ExpressionBox(RefHandle& box) {
    const auto* region = dynamic_cast<const GeoRegion*>(Figure());
    if (region == nullptr) {
        GeoMeasurement::ExpressionBox(box);
        return;
    }
    std::vector<GeoFigure*> vertices;
    for (int i = 0; i < region->Vertices().Size(); ++i)
        if (GeoFigure* v = region->Vertices().At(i)) vertices.push_back(v);
    // The list closes on its first vertex.
    if (vertices.size() > 1 && vertices.front() == vertices.back()) vertices.pop_back();
    if (vertices.empty()) {
        GeoMeasurement::ExpressionBox(box);
        return;
    }
    const int n = static_cast<int>(vertices.size());
    std::vector<RefHandle> cells(static_cast<std::size_t>(2 * n));
    for (int i = 0; i < n; ++i) {
        const BcdPoint p = GeoPositionOf(vertices[static_cast<std::size_t>(i)]);
        cells[static_cast<std::size_t>(i)] = RefHandle(MthTextBox::FromString(p.x.BcdValToMbString(4)));
        cells[static_cast<std::size_t>(n + i)] = RefHandle(MthTextBox::FromString(p.y.BcdValToMbString(4)));
    }
    box = RefHandle(new MthBracketBox(RefHandle(MthGridBox::InitEmpty(std::move(cells), 2, n))));
}

GeoFigure* GeoMeasurePolygon::FindStoredPolygon(const FigureList& list) const {
    const auto* region = dynamic_cast<const GeoRegion*>(Figure());
    if (region == nullptr) return nullptr;
    for (GeoFigure* f : list.Visible()) {
        const auto* other = dynamic_cast<const GeoRegion*>(f);
        if (other != nullptr && f->TypeCode() == GeoType::kRegion &&
            other->HasSameVertices(*region))
            return f;
    }
    return nullptr;
}

void GeoMeasurePolygon::Caption(MbString& out, GeoProp property) { AreaCaption(out, property); }

// --- kind 21 ------------------------------------------------------------------

void GeoMeasureSelection::Value(BcdValue& out, GeoProp property) {
    out = BcdValue();
    if (selection_ == nullptr || (property != GeoProp::Area && property != GeoProp::Perimeter)) return;
    for (GeoFigure* f : selection_->Visible()) {
        BcdValue v;
        if (ClosedMeasure(f, property, v)) out = out + v;
    }
}

void GeoMeasureSelection::ValueText(MbString& out, GeoProp property) {
    out = MbString();
    if (property != GeoProp::Area && property != GeoProp::Perimeter) return;
    BcdValue v;
    Value(v, property);
    out = GeoMeasureNumberText(v);
}

void GeoMeasureSelection::Caption(MbString& out, GeoProp property) { AreaCaption(out, property); }

}  // namespace tl

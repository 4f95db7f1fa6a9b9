// What the stylus tools ask of the Geometry window: pen points made world
// points, the figure or crossing under the pen, its name in the status line,
// and the figures made from pen positions.
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_tool_services.h"
#include "apps/geometry/geo_window.h"
#include "plot/views/graph_view.h"

namespace tl {

namespace {

GuiPoint ViewPixel(const GraphView& view, std::uint32_t packed) {
    GuiPoint p = GuiPoint::FromPacked(packed);
    const GuiRect& c = view.Client();
    p.x = static_cast<std::int16_t>(p.x + c.left);
    p.y = static_cast<std::int16_t>(p.y + c.top);
    return p;
}

}  // namespace

BcdPoint GeoToolServices::PixelToWorld(std::uint32_t packed) const {
    PlotCanvas* canvas = window_.View()->Canvas();
    if (canvas == nullptr) return BcdPoint();
    return canvas->PixelToWorld(ViewPixel(*window_.View(), packed));
}

std::uint32_t GeoToolServices::WorldToPixel(const BcdPoint& p) const {
    PlotCanvas* canvas = window_.View()->Canvas();
    if (canvas == nullptr) return 0;
    GuiPoint at = canvas->WorldToPixel(p);
    const GuiRect& c = window_.View()->Client();
    at.x = static_cast<std::int16_t>(at.x - c.left);
    at.y = static_cast<std::int16_t>(at.y - c.top);
    return at.Packed();
}

BcdValue GeoToolServices::WorldTolerance() const {
    PlotCanvas* canvas = window_.View()->Canvas();
    if (canvas == nullptr) return BcdValue();
    return BcdValue::BcdValFromInt(hitTolerance_) / canvas->XScale();
}

BcdValue GeoToolServices::WorldPrecision() const {
    PlotCanvas* canvas = window_.View()->Canvas();
    if (canvas == nullptr) return BcdValue();
    return BcdValue::BcdValFromInt(1) / (canvas->XScale() * 2);
}

GeoPenRecord GeoToolServices::PenAt(std::uint32_t packed) const {
    GeoPenRecord pen;
    const BcdPoint p = PixelToWorld(packed);
    pen.x = p.x;
    pen.y = p.y;
    pen.tolerance = WorldTolerance();
    pen.precision = WorldPrecision();
    return pen;
}

void GeoToolServices::SetHighlight(GeoFigure* figure, bool on) {
    if (figure == nullptr) return;
    const std::uint16_t b = figure->FlagsB();
    figure->SetFlagsB(on ? static_cast<std::uint16_t>(b | kGeoBAlwaysMarks)
                         : static_cast<std::uint16_t>(b & ~kGeoBAlwaysMarks));
}

bool GeoToolServices::PickFigure(std::uint32_t packed, bool select, GeoFigure** out) {
    GeoFigure* first = window_.Doc().PickAt(PenAt(packed));
    if (out != nullptr) *out = first;
    if (first != hover_) {
        ClearSnapHighlight();
        hover_ = first;
        hoverSecond_ = nullptr;
        hoverKind_ = first != nullptr ? 1 : 0;
        if (first != nullptr && first->IsSelected() == 0) {
            hoverMarked_ = (first->FlagsB() & kGeoBAlwaysMarks) != 0;
            SetHighlight(first, true);
        }
    }
    const bool wasSelected = first != nullptr && first->IsSelected() != 0;
    if (select) {
        if (first != nullptr) {
            window_.Doc().SetSelected(first, true);
        } else {
            window_.DeselectAll();
        }
        window_.Measure().RefreshSelection();
        window_.Redraw();
    }
    return wasSelected;
}

void GeoToolServices::ClearSnapHighlight() {
    bool changed = false;
    if (hover_ != nullptr && !hoverMarked_) {
        SetHighlight(hover_, false);
        changed = true;
    }
    if (hoverSecond_ != nullptr && !hoverSecondMarked_) {
        SetHighlight(hoverSecond_, false);
        changed = true;
    }
    hoverMarked_ = hoverSecondMarked_ = true;
    if (changed) window_.Redraw();
}

void GeoToolServices::ClearSnapTargets() {
    ClearSnapHighlight();
    hover_ = hoverSecond_ = nullptr;
    hoverKind_ = 0;
}

void GeoToolServices::TrackSnapTarget(std::uint32_t packed) {
    GeoFigure* first = nullptr;
    GeoFigure* second = nullptr;
    const int kind = window_.Doc().PickPair(PenAt(packed), first, second);
    if (first == hover_ && second == hoverSecond_ && kind == hoverKind_) return;
    ClearSnapHighlight();
    hover_ = first;
    hoverSecond_ = second;
    hoverKind_ = kind;
    hoverMarked_ = first != nullptr && (first->FlagsB() & kGeoBAlwaysMarks) != 0;
    hoverSecondMarked_ = second != nullptr && (second->FlagsB() & kGeoBAlwaysMarks) != 0;
    SetHighlight(first, true);
    SetHighlight(second, true);
    if (first != nullptr) window_.Redraw();
}

void GeoToolServices::ShowPenStatus(std::uint32_t packed) {
    if (hoverSecond_ != nullptr) {
        window_.ShowPrompt(1196);
        return;
    }
    if (hover_ != nullptr) {
        MbString text = GeoMessage(1195);
        MbString name;
        hover_->GetSnapText(name);
        text.AppendCStr(" ");
        text.Append(name);
        window_.ShowPromptText(text);
        return;
    }
    const GeoPenRecord pen = PenAt(packed);
    const BcdPoint at = window_.Doc().SnapToGrid(pen.x, pen.y, pen.precision);
    MbString text("(");
    text.Append(at.x.BcdToMbString());
    text.AppendCStr(",");
    text.Append(at.y.BcdToMbString());
    text.AppendCStr(")");
    window_.ShowPromptText(text);
}

GeoFigure* GeoToolServices::PlacePoint(std::uint32_t packed, bool refresh) {
    GeoDocument& doc = window_.Doc();
    GeoFigure* point = doc.DrawPoint(PenAt(packed));
    ClearSnapTargets();
    if (refresh) window_.Refresh();
    return point;
}

GeoFigure* GeoToolServices::AddTwoPointFigure(std::uint32_t first, std::uint32_t second, int type) {
    GeoDocument& doc = window_.Doc();
    const GeoPenRecord a = PenAt(first);
    const GeoPenRecord b = PenAt(second);
    GeoFigure* made = nullptr;
    switch (type) {
        case GeoType::kLine:
            made = doc.DrawLine(a, b);
            break;
        case GeoType::kRay:
            made = doc.DrawRay(a, b);
            break;
        case GeoType::kVector:
            made = doc.DrawVector(a, b);
            break;
        default:
            made = doc.DrawSegment(a, b);
            break;
    }
    ClearSnapTargets();
    window_.Refresh();
    return made;
}

GeoFigure* GeoToolServices::AddCircle(std::uint32_t centre, std::uint32_t on) {
    GeoFigure* made = window_.Doc().DrawCircle(PenAt(centre), PenAt(on));
    ClearSnapTargets();
    window_.Refresh();
    return made;
}

GeoFigure* GeoToolServices::AddArc(std::uint32_t centre, std::uint32_t start, std::uint32_t end) {
    GeoFigure* made = window_.Doc().DrawArc(PenAt(centre), PenAt(start), PenAt(end));
    ClearSnapTargets();
    window_.Refresh();
    return made;
}

GeoFigure* GeoToolServices::AddEllipseByAxes(std::uint32_t centre, std::uint32_t first, std::uint32_t second) {
    GeoFigure* made = window_.Doc().DrawAxisEllipse(PenAt(centre), PenAt(first), PenAt(second));
    ClearSnapTargets();
    window_.Refresh();
    return made;
}

GeoFigure* GeoToolServices::AddConicByPoints(std::uint32_t a, std::uint32_t b, std::uint32_t c, int variant) {
    GeoDocument& doc = window_.Doc();
    GeoFigure* made = variant == 2 ? doc.DrawFocalConicFromLine(PenAt(a), PenAt(b), PenAt(c))
                                   : doc.DrawFocalConic(PenAt(a), PenAt(b), PenAt(c), variant);
    ClearSnapTargets();
    window_.Refresh();
    return made;
}

GuiRect GeoToolServices::SelectionScreenRect() const {
    ViewBox box;
    PlotCanvas* canvas = window_.View()->Canvas();
    if (canvas == nullptr || !window_.Doc().Store().List1().GetBoundingBox(box, true, 0)) return window_.View()->Frame();
    GuiRect r = canvas->BoxToPixelRect(box);
    const GuiRect& c = window_.Client();
    r = GuiRect(static_cast<std::int16_t>(r.left - c.left), static_cast<std::int16_t>(r.top - c.top),
                static_cast<std::int16_t>(r.right - c.left), static_cast<std::int16_t>(r.bottom - c.top));
    if (static_cast<std::uint16_t>(r.right - r.left - 1) > 32765) {
        r.left = static_cast<std::int16_t>(r.left - 3);
        r.right = static_cast<std::int16_t>(r.right + 3);
    }
    if (static_cast<std::uint16_t>(r.bottom - r.top - 1) > 32765) {
        r.top = static_cast<std::int16_t>(r.top - 3);
        r.bottom = static_cast<std::int16_t>(r.bottom + 3);
    }
    return r;
}

void GeoToolServices::DragFigures(std::uint32_t from, std::uint32_t to) {
    ClearSnapTargets();
    window_.Doc().MoveSelection(PixelToWorld(from), PixelToWorld(to), WorldPrecision());
    window_.AfterEdit();
}

void GeoToolServices::MoveSelectionBy(std::uint32_t from, std::uint32_t to) { DragFigures(from, to); }

void GeoToolServices::ShowMoveVector(std::uint32_t from, std::uint32_t to) {
    const BcdPoint a = PixelToWorld(from);
    const BcdPoint b = PixelToWorld(to);
    const BcdPoint d = window_.Doc().SnapToGrid(b.x - a.x, b.y - a.y, WorldPrecision());
    MbString text("(");
    text.Append(d.x.BcdToMbString());
    text.AppendCStr(",");
    text.Append(d.y.BcdToMbString());
    text.AppendCStr(")");
    window_.ShowPromptText(text);
}

}  // namespace tl

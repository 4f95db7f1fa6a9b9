// What the stylus tools ask of the Geometry window: pen points made world
// points, the figure or crossing under the pen, its name in the status line,
// and the figures made from pen positions.
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_type_codes.h"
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

BcdPoint GeoWindow::PixelToWorld(std::uint32_t packed) const {
    PlotCanvas* canvas = view_->Canvas();
    if (canvas == nullptr) return BcdPoint();
    return canvas->PixelToWorld(ViewPixel(*view_, packed));
}

std::uint32_t GeoWindow::WorldToPixel(const BcdPoint& p) const {
    PlotCanvas* canvas = view_->Canvas();
    if (canvas == nullptr) return 0;
    GuiPoint at = canvas->WorldToPixel(p);
    const GuiRect& c = view_->Client();
    at.x = static_cast<std::int16_t>(at.x - c.left);
    at.y = static_cast<std::int16_t>(at.y - c.top);
    return at.Packed();
}

BcdValue GeoWindow::WorldTolerance() const {
    PlotCanvas* canvas = view_->Canvas();
    if (canvas == nullptr) return BcdValue();
    return BcdValue::BcdValFromInt(hitTolerance_) / canvas->XScale();
}

BcdValue GeoWindow::WorldPrecision() const {
    PlotCanvas* canvas = view_->Canvas();
    if (canvas == nullptr) return BcdValue();
    return BcdValue::BcdValFromInt(1) / (canvas->XScale() * 2);
}

GeoPenRecord GeoWindow::PenAt(std::uint32_t packed) const {
    GeoPenRecord pen;
    const BcdPoint p = PixelToWorld(packed);
    pen.x = p.x;
    pen.y = p.y;
    pen.tolerance = WorldTolerance();
    pen.precision = WorldPrecision();
    return pen;
}

void GeoWindow::SetHighlight(GeoFigure* figure, bool on) {
    if (figure == nullptr) return;
    const std::uint16_t b = figure->FlagsB();
    figure->SetFlagsB(on ? static_cast<std::uint16_t>(b | kGeoBAlwaysMarks)
                         : static_cast<std::uint16_t>(b & ~kGeoBAlwaysMarks));
}

bool GeoWindow::PickFigure(std::uint32_t packed, bool select, GeoFigure** out) {
    GeoFigure* first = Doc().PickAt(PenAt(packed));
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
            Doc().SetSelected(first, true);
        } else {
            DeselectAll();
        }
        RefreshSelection();
        Redraw();
    }
    return wasSelected;
}

void GeoWindow::ClearSnapHighlight() {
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
    if (changed) Redraw();
}

void GeoWindow::ClearSnapTargets() {
    ClearSnapHighlight();
    hover_ = hoverSecond_ = nullptr;
    hoverKind_ = 0;
}

void GeoWindow::TrackSnapTarget(std::uint32_t packed) {
    GeoFigure* first = nullptr;
    GeoFigure* second = nullptr;
    const int kind = Doc().PickPair(PenAt(packed), first, second);
    if (first == hover_ && second == hoverSecond_ && kind == hoverKind_) return;
    ClearSnapHighlight();
    hover_ = first;
    hoverSecond_ = second;
    hoverKind_ = kind;
    hoverMarked_ = first != nullptr && (first->FlagsB() & kGeoBAlwaysMarks) != 0;
    hoverSecondMarked_ = second != nullptr && (second->FlagsB() & kGeoBAlwaysMarks) != 0;
    SetHighlight(first, true);
    SetHighlight(second, true);
    if (first != nullptr) Redraw();
}

void GeoWindow::ShowPenStatus(std::uint32_t packed) {
    if (hoverSecond_ != nullptr) {
        ShowPrompt(1196);
        return;
    }
    if (hover_ != nullptr) {
        MbString text = GeoMessage(1195);
        MbString name;
        hover_->GetSnapText(name);
        text.AppendCStr(" ");
        text.Append(name);
        ShowPromptText(text);
        return;
    }
    const GeoPenRecord pen = PenAt(packed);
    const BcdPoint at = Doc().SnapToGrid(pen.x, pen.y, pen.precision);
    MbString text("(");
    text.Append(at.x.BcdToMbString());
    text.AppendCStr(",");
    text.Append(at.y.BcdToMbString());
    text.AppendCStr(")");
    ShowPromptText(text);
}

GeoFigure* GeoWindow::PlacePoint(std::uint32_t packed, bool refresh) {
    GeoDocument& doc = Doc();
    GeoFigure* point = doc.DrawPoint(PenAt(packed));
    ClearSnapTargets();
    if (refresh) Refresh();
    return point;
}

GeoFigure* GeoWindow::AddTwoPointFigure(std::uint32_t first, std::uint32_t second, int type) {
    GeoDocument& doc = Doc();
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
    Refresh();
    return made;
}

GeoFigure* GeoWindow::AddCircle(std::uint32_t centre, std::uint32_t on) {
    GeoFigure* made = Doc().DrawCircle(PenAt(centre), PenAt(on));
    ClearSnapTargets();
    Refresh();
    return made;
}

GeoFigure* GeoWindow::AddArc(std::uint32_t centre, std::uint32_t start, std::uint32_t end) {
    GeoFigure* made = Doc().DrawArc(PenAt(centre), PenAt(start), PenAt(end));
    ClearSnapTargets();
    Refresh();
    return made;
}

GeoFigure* GeoWindow::AddEllipseByAxes(std::uint32_t centre, std::uint32_t first, std::uint32_t second) {
    GeoFigure* made = Doc().DrawAxisEllipse(PenAt(centre), PenAt(first), PenAt(second));
    ClearSnapTargets();
    Refresh();
    return made;
}

GeoFigure* GeoWindow::AddConicByPoints(std::uint32_t a, std::uint32_t b, std::uint32_t c, int variant) {
    GeoDocument& doc = Doc();
    GeoFigure* made = variant == 2 ? doc.DrawFocalConicFromLine(PenAt(a), PenAt(b), PenAt(c))
                                   : doc.DrawFocalConic(PenAt(a), PenAt(b), PenAt(c), variant);
    ClearSnapTargets();
    Refresh();
    return made;
}

GuiRect GeoWindow::SelectionScreenRect() const {
    ViewBox box;
    PlotCanvas* canvas = view_->Canvas();
    if (canvas == nullptr || !Doc().Store().List1().GetBoundingBox(box, true, 0)) return view_->Frame();
    GuiRect r = canvas->BoxToPixelRect(box);
    const GuiRect& c = Client();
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

}  // namespace tl

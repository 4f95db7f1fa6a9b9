#include "apps/geometry/geo_shapes.h"

#include <algorithm>

#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_linked_figures.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "numbers/bcd_constants.h"
#include "plot/geo_matrix3.h"
#include "plot/views/graph_view.h"

namespace tl {

namespace {

BcdValue I(int n) { return BcdValue::BcdValFromInt(n); }

// Points that the pen may pick and snap to.
constexpr std::uint16_t kGeoAPickable = 0x0080;

struct ShapeRow {
    std::uint16_t command;
    bool square;
    std::vector<BcdPoint> vertices;
    // Pairs of sides of equal length.
    std::vector<std::pair<int, int>> equal;
    // Sides held at an angle: (side, side, right angle or parallel).
    std::vector<std::pair<int, int>> parallel;
    std::vector<std::pair<int, int>> right;
    bool replaceCorners;
};

std::vector<ShapeRow> ShapeRows() {
    const BcdValue h = BcdValue::BcdValFromInt(866025) / 100000;  // 8.66025
    auto P = [](const BcdValue& x, const BcdValue& y) { return BcdPoint(x, y); };
    return {
        {GeoCmd::kTriangle, false, {P(I(0), I(0)), P(I(7), I(10)), P(I(10), I(0))}, {}, {}, {}, false},
        {GeoCmd::kIsoscelesTriangle, false, {P(I(0), I(0)), P(I(5), I(10)), P(I(10), I(0))}, {{0, 1}}, {}, {}, false},
        {GeoCmd::kEquilateralTriangle, true, {P(I(0), I(0)), P(I(5), h), P(I(10), I(0))}, {{0, 1}, {1, 2}}, {}, {}, false},
        {GeoCmd::kTrapezoid, false, {P(I(0), I(0)), P(I(2), I(10)), P(I(7), I(10)), P(I(10), I(0))}, {}, {{1, 3}}, {}, false},
        {GeoCmd::kKite, false, {P(I(5), I(10)), P(I(10), I(7)), P(I(5), I(0)), P(I(0), I(7))}, {{0, 3}, {1, 2}}, {}, {}, false},
        {GeoCmd::kParallelogram, false, {P(I(0), I(0)), P(I(2), I(10)), P(I(10), I(10)), P(I(8), I(0))}, {{0, 2}, {1, 3}}, {}, {}, false},
        {GeoCmd::kRectangle, false, {P(I(0), I(0)), P(I(0), I(10)), P(I(10), I(10)), P(I(10), I(0))}, {{0, 2}, {1, 3}}, {}, {{0, 3}}, true},
        {GeoCmd::kRhombus, false, {P(I(0), I(5)), P(I(5), I(10)), P(I(10), I(5)), P(I(5), I(0))}, {{0, 1}, {1, 2}, {2, 3}}, {}, {}, false},
        {GeoCmd::kSquare, true, {P(I(0), I(0)), P(I(0), I(10)), P(I(10), I(10)), P(I(10), I(0))}, {{0, 1}, {1, 2}, {2, 3}}, {}, {{0, 1}}, true},
    };
}

class GeoTableShape : public GeoShapeTemplate {
public:
    explicit GeoTableShape(ShapeRow row) : GeoShapeTemplate(static_cast<int>(row.vertices.size())), row_(std::move(row)) {}
    bool KeepsSquare() const override { return row_.square; }
    void FillVertices(std::vector<BcdPoint>& points) const override { points = row_.vertices; }
    void Commit(GeoDocument& document, const ViewBox& box) override {
        CommitCommon(document, box);
        GeoFigureStore& store = document.Store();
        if (row_.replaceCorners) {
            // Exactly axis-aligned, whatever the snapping did.
            BcdPoint v0, v2;
            vertices_[0]->GetPoint(v0);
            vertices_[2]->GetPoint(v2);
            static_cast<GeoShapeFigure*>(vertices_[1])->SetPosition(v0.x, v2.y);
            static_cast<GeoShapeFigure*>(vertices_[3])->SetPosition(v2.x, v0.y);
        }
        for (const auto& [a, b] : row_.equal) store.MakeMark(sides_[a], sides_[b]);
        for (const auto& [a, b] : row_.parallel) store.Insert(new GeoDependent33(sides_[a], sides_[b], BcdValue()));
        BcdReal half;
        BcdMakeHalfPi(half);
        for (const auto& [a, b] : row_.right) store.Insert(new GeoDependent33(sides_[a], sides_[b], BcdValue(half)));
    }

private:
    ShapeRow row_;
};

}  // namespace

ViewBox GeoShapeTemplate::FrameBox(const ViewBox& box, bool square) {
    ViewBox frame = box;
    if (!square) return frame;
    const BcdValue w = box.xmax - box.xmin;
    const BcdValue h = box.ymax - box.ymin;
    const BcdValue half = I(1) / 2;
    if (w < h) {
        frame.ymin = box.ymin + (h - w) * half;
        frame.ymax = box.ymax - (h - w) * half;
    } else {
        frame.xmin = box.xmin + (w - h) * half;
        frame.xmax = box.xmax - (w - h) * half;
    }
    return frame;
}

BcdPoint GeoShapeTemplate::MapFrame(const ViewBox& frame, const BcdPoint& p) {
    return BcdPoint(frame.xmin + (frame.xmax - frame.xmin) * p.x / 10, frame.ymin + (frame.ymax - frame.ymin) * p.y / 10);
}

void GeoShapeTemplate::CommitCommon(GeoDocument& document, const ViewBox& box) {
    std::vector<BcdPoint> points;
    FillVertices(points);
    const ViewBox frame = FrameBox(box, KeepsSquare());
    const BcdValue width = box.xmax - box.xmin;
    const BcdValue tolerance = width / 100;
    const bool snap = document.IntegerGrid() && document.GridSpacing() < width / 4;
    vertices_.clear();
    sides_.clear();
    for (const BcdPoint& p : points) {
        BcdPoint at = MapFrame(frame, p);
        if (snap) at = document.SnapToGrid(at.x, at.y, tolerance);
        vertices_.push_back(document.NewLabelledPoint(at.x, at.y, 1, true));
    }
    const int n = static_cast<int>(vertices_.size());
    for (int i = 0; i < n; ++i) {
        auto* side = static_cast<GeoSegment*>(document.NewSegment(vertices_[i], vertices_[(i + 1) % n]));
        sides_.push_back(side);
        document.Store().Add(side);
    }
}

void GeoRegularPolygonShape::Commit(GeoDocument& document, const ViewBox& box) {
    const int n = count_;
    vertices_.clear();
    sides_.clear();
    if (n < 3) return;
    GeoFigureStore& store = document.Store();
    const BcdPoint centreAt = MapFrame(box, BcdPoint(I(5), I(5)));
    BcdPoint at = MapFrame(box, BcdPoint(I(5), I(9)));
    GeoFigure* centre = document.NewPointAt(centreAt.x, centreAt.y);
    // Not a point the pen picks or snaps to.
    centre->SetFlagsA(static_cast<std::uint16_t>(centre->FlagsA() & ~kGeoAPickable));
    store.Add(centre);
    GeoFigure* first = document.NewLabelledPoint(at.x, at.y, 1, true);
    vertices_.push_back(first);
    GeoFigure* circle = document.NewCircle(centre, first);
    circle->SetFlagsB(static_cast<std::uint16_t>(circle->FlagsB() & ~kGeoBVisible));
    store.Add(circle);
    auto* polygon = new GeoRegularPolygon(centre, first, n);
    store.Add(polygon);
    store.Insert(new GeoDependent56(first, polygon, 0));
    store.Insert(new GeoDependent55(centre, polygon));
    BcdReal twoPi;
    BcdMakeTwoPi(twoPi);
    const GeoMatrix3 step = GeoMatrix3::RotationAbout(BcdValue() - BcdValue(twoPi) / n, centreAt);
    GeoFigure* previous = first;
    for (int i = 1; i < n; ++i) {
        at = step.MapPoint(at);
        GeoFigure* vertex = document.NewLabelledPoint(at.x, at.y, 1, true);
        auto* side = static_cast<GeoSegment*>(document.NewSegment(previous, vertex));
        sides_.push_back(side);
        store.Add(side);
        store.Insert(new GeoDependent56(vertex, polygon, i));
        vertices_.push_back(vertex);
        previous = vertex;
    }
    auto* closing = static_cast<GeoSegment*>(document.NewSegment(previous, first));
    sides_.push_back(closing);
    store.Add(closing);
}

std::unique_ptr<GeoShapeTemplate> GeoMakeShapeTemplate(std::uint16_t command) {
    for (ShapeRow& row : ShapeRows())
        if (row.command == command) return std::make_unique<GeoTableShape>(std::move(row));
    return nullptr;
}

void GeoShapeTool::PenUp(const GuiEvent& event) {
    if (!Dragging()) return;
    End(event);
    if (!shape_) return;
    int left = std::min(Start().x, Current().x), right = std::max(Start().x, Current().x);
    int top = std::min(Start().y, Current().y), bottom = std::max(Start().y, Current().y);
    if (right - left < 5 || bottom - top < 5) {
        // A tap: the view less a margin.
        const GuiRect& c = window_->View()->Client();
        left = 10;
        top = 10;
        right = c.right - c.left - 10;
        bottom = c.bottom - c.top - 10;
    }
    const auto packed = [](int x, int y) {
        return GuiPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}.Packed();
    };
    const BcdPoint a = window_->Services().PixelToWorld(packed(left, bottom));
    const BcdPoint b = window_->Services().PixelToWorld(packed(right, top));
    ViewBox box(a.x, a.y, b.x, b.y);
    window_->PrepareDocument();
    shape_->Commit(window_->Doc(), box);
    window_->Doc().Store().Rebuild();
    window_->Refresh();
    window_->RestoreCurrentTool();
}

}  // namespace tl

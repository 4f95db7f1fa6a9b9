// Special shapes: the frame a template is mapped into, grid snapping of the
// vertices, and the relations that keep the shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_shapes.h"
#include "numbers/bcd_fallback.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }
double D(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }

BcdPoint Pos(const GeoFigure* f) {
    BcdPoint p;
    f->GetPoint(p);
    return p;
}

int CountOfType(GeoDocument& doc, int code) {
    int n = 0;
    for (GeoFigure* f : doc.Store().List1().Visible())
        if (f->TypeCode() == code) ++n;
    return n;
}

// In a box twice as wide as high, the square shapes get a centred square.
TEST(GeoShapes, SquareShapesTakeACentredSquareOfAWideBox) {
    const ViewBox box(N(0), N(0), N(8), N(4));
    for (std::uint16_t command : {2110, 2130, 2108, 2132}) {
        auto shape = GeoMakeShapeTemplate(command);
        ASSERT_NE(shape, nullptr);
        const ViewBox frame = GeoShapeTemplate::FrameBox(box, shape->KeepsSquare());
        const bool square = command == 2110 || command == 2130;
        EXPECT_EQ(shape->KeepsSquare(), square) << command;
        EXPECT_NEAR(D(frame.xmin), square ? 2 : 0, 1e-12) << command;
        EXPECT_NEAR(D(frame.xmax), square ? 6 : 8, 1e-12) << command;
        EXPECT_NEAR(D(frame.ymin), 0, 1e-12);
        EXPECT_NEAR(D(frame.ymax), 4, 1e-12);
    }
    EXPECT_EQ(GeoMakeShapeTemplate(2119), nullptr);
}

// With the grid on, the vertices snap only when the box is wider than four
// grid steps; the rectangle's corners are exact either way.
TEST(GeoShapes, GridSnappingAndExactRectangleCorners) {
    struct Case {
        int width;
        bool snapped;
    } cases[] = {{5, true}, {3, false}};
    for (const Case& c : cases) {
        GeoDocument doc;
        doc.Reset();
        doc.SetIntegerGrid(true);
        doc.BeginOperation();
        // Corners a little off the grid.
        const BcdValue off = N(1) / 100;
        const ViewBox box(off, off, N(c.width) + off, N(c.width) - off);
        auto shape = GeoMakeShapeTemplate(2108);
        shape->Commit(doc, box);
        ASSERT_EQ(shape->Vertices().size(), 4u);
        const BcdPoint v0 = Pos(shape->Vertices()[0]);
        const BcdPoint v1 = Pos(shape->Vertices()[1]);
        const BcdPoint v2 = Pos(shape->Vertices()[2]);
        const BcdPoint v3 = Pos(shape->Vertices()[3]);
        EXPECT_EQ(std::fabs(D(v0.x) - std::round(D(v0.x))) < 1e-12, c.snapped) << c.width;
        EXPECT_TRUE(BcdValIsTiny(v1.x - v0.x) && BcdValIsTiny(v1.y - v2.y));
        EXPECT_TRUE(BcdValIsTiny(v3.x - v2.x) && BcdValIsTiny(v3.y - v0.y));
        EXPECT_EQ(CountOfType(doc, 10), 4);
        EXPECT_EQ(CountOfType(doc, 33), 1) << "the right angle";
    }
}

TEST(GeoShapes, ARhombusKeepsItsSidesEqualWhenAVertexIsDragged) {
    GeoDocument doc;
    doc.BeginOperation();
    auto shape = GeoMakeShapeTemplate(2109);
    shape->Commit(doc, ViewBox(N(0), N(0), N(10), N(10)));
    ASSERT_EQ(doc.Store().Rebuild(), 0);
    doc.BeginOperation();
    doc.DragPoint(shape->Vertices()[1], BcdPoint(N(0), N(2)), N(1) / 100);
    double lengths[4];
    for (int i = 0; i < 4; ++i) {
        const BcdPoint a = Pos(shape->Vertices()[i]);
        const BcdPoint b = Pos(shape->Vertices()[(i + 1) % 4]);
        lengths[i] = std::hypot(D(a.x - b.x), D(a.y - b.y));
    }
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(lengths[i], lengths[0], 1e-6) << i;
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST(GeoShapes, AnNgonOfTwentyMakesItsWholeConstruction) {
    GeoDocument doc;
    doc.BeginOperation();
    GeoRegularPolygonShape shape(20);
    shape.Commit(doc, ViewBox(N(0), N(0), N(10), N(10)));
    EXPECT_EQ(shape.Vertices().size(), 20u);
    EXPECT_EQ(CountOfType(doc, 7), 21) << "the vertices and the hidden centre";
    EXPECT_EQ(CountOfType(doc, 10), 20);
    EXPECT_EQ(CountOfType(doc, 56), 20);
    EXPECT_EQ(CountOfType(doc, 55), 1);
    EXPECT_EQ(CountOfType(doc, 54), 1);
    ASSERT_EQ(CountOfType(doc, 5), 1);
    std::vector<int> indices;
    for (GeoFigure* f : doc.Store().List1().Visible()) {
        if (f->TypeCode() == 5) EXPECT_FALSE(f->IsVisible()) << "the circle is not drawn";
        if (auto* r = dynamic_cast<GeoDependent56*>(f)) indices.push_back(r->Value());
    }
    std::sort(indices.begin(), indices.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(indices[static_cast<std::size_t>(i)], i);
    for (GeoFigure* v : shape.Vertices()) {
        const BcdPoint p = Pos(v);
        EXPECT_NEAR(std::hypot(D(p.x) - 5, D(p.y) - 5), 4, 1e-9);
    }
    ASSERT_EQ(doc.Store().Rebuild(), 0);
    GeoRegularPolygonShape none(2);
    none.Commit(doc, ViewBox(N(0), N(0), N(10), N(10)));
    EXPECT_TRUE(none.Vertices().empty());
}

}  // namespace
}  // namespace tl

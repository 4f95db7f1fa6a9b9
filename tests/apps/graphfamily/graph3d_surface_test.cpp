// The 3D surface: view-window checks, scaling to 16-bit coordinates, the
// projection's fixed points, wrapping of the view angles, the mesh of a
// function with undefined parts and the clipped lines of the wire-frame.
#include <gtest/gtest.h>

#include <vector>

#include "../graph/graph_fixture.h"
#include "apps/graphfamily/graph3d_surface.h"
#include "base/gui_bitmap.h"
#include "numbers/bcd_real.h"

namespace tl {
namespace {

using Graph3DSurfaceTest = GraphFixture;

Graph3DView DefaultView() {
    static const char* kDefaults[14] = {"-3", "3", "25", "-3", "3", "25", "-3",
                                        "3",  "20", "70", "-3", "3", "-3", "3"};
    Graph3DView v;
    for (int i = 0; i < 14; ++i) v.values[i] = GrfReal(kDefaults[i]);
    return v;
}

TEST_F(Graph3DSurfaceTest, ViewWindowChecksGiveTheirCodes) {
    struct Case {
        int index;
        const char* value;
        int code;
    };
    const Case cases[] = {
        {G3View::kXGrid, "1", 84},   {G3View::kXGrid, "101", 84}, {G3View::kYGrid, "100", 0},
        {G3View::kXGrid, "2", 0},    {G3View::kXMin, "3", 81},    {G3View::kZMax, "-4", 81},
        {G3View::kPhi, "361", 48},   {G3View::kPhi, "-1", 48},    {G3View::kTheta, "-180", 48},
        {G3View::kTheta, "360", 0},  {G3View::kTheta, "-179.6", 0},
    };
    for (const Case& c : cases) {
        Graph3DView v = DefaultView();
        v.values[c.index] = Real(c.value);
        EXPECT_EQ(Graph3DCheckView(v), c.code) << c.index << " = " << c.value;
    }
    Graph3DView v = DefaultView();
    BcdSetUndefined(v.values[G3View::kYMax]);
    EXPECT_EQ(Graph3DCheckView(v), 48);
    v = DefaultView();
    v.values[G3View::kTheta] = Real("-179.6");
    ASSERT_EQ(Graph3DCheckView(v), 0);
    EXPECT_EQ(v.theta, -180 + 0);  // rounded half away from zero: -180
    EXPECT_EQ(v.xCount, 25);
}

TEST_F(Graph3DSurfaceTest, CoordinatesFitSixteenBitsOnly) {
    Graph3DAxis a;
    a.Set(Real("-3"), Real("3"));
    std::int16_t n = 0;
    ASSERT_TRUE(a.ToInt(Real("3"), n));
    EXPECT_EQ(n, 2048);
    ASSERT_TRUE(a.ToInt(Real("-3"), n));
    EXPECT_EQ(n, -2048);
    // 32767 units fit; 32768 does not.
    ASSERT_TRUE(a.ToInt(Real("47.99853515625"), n));
    EXPECT_EQ(n, 32767);
    EXPECT_FALSE(a.ToInt(Real("48"), n));
    ASSERT_TRUE(a.ToInt(Real("-48"), n));
    EXPECT_EQ(n, -32768);
    EXPECT_FALSE(a.ToInt(Real("-48.0015"), n));
    BcdReal undefined;
    BcdSetUndefined(undefined);
    EXPECT_FALSE(a.ToInt(undefined, n));
}

TEST_F(Graph3DSurfaceTest, ProjectionPresetsShowTheirAxes) {
    const Graph3DScreen screen = Graph3DScreen::For(160, 240);
    EXPECT_EQ(screen.originX, 78);
    EXPECT_EQ(screen.originY, 88);
    EXPECT_EQ(screen.clipLeft, 1);
    EXPECT_EQ(screen.clipRight, 155);
    EXPECT_EQ(screen.clipTop, 0);
    EXPECT_EQ(screen.clipBottom, 176);
    auto project = [&](int theta, int phi, int x, int y, int z) {
        Graph3DMeshPoint p;
        p.x = std::int16_t(x);
        p.y = std::int16_t(y);
        p.z = std::int16_t(z);
        Graph3DProject(p, Graph3DMakeCoefficients(theta, phi), 32, screen);
        return std::pair<int, int>(p.sx, p.sy);
    };
    EXPECT_EQ(project(20, 70, 0, 0, 0), std::make_pair(78, 88));
    // View-x: y to the right, z upward.
    EXPECT_EQ(project(0, 90, 0, 2048, 0), std::make_pair(78 + 64, 88));
    EXPECT_EQ(project(0, 90, 0, 0, 2048), std::make_pair(78, 88 - 64));
    EXPECT_EQ(project(0, 90, 2048, 0, 0), std::make_pair(78, 88));
    // View-z: x to the right, y upward.
    EXPECT_EQ(project(-90, 0, 2048, 0, 0), std::make_pair(78 + 64, 88));
    EXPECT_EQ(project(-90, 0, 0, 2048, 0), std::make_pair(78, 88 - 64));
    EXPECT_EQ(project(-90, 0, 0, 0, 2048), std::make_pair(78, 88));
    // A smaller divisor is a bigger picture.
    Graph3DMeshPoint p;
    p.y = 2048;
    Graph3DProject(p, Graph3DMakeCoefficients(0, 90), 4, screen);
    EXPECT_EQ(p.sx, 78 + 512);
}

TEST_F(Graph3DSurfaceTest, AnglesWrapIntoTheirRanges) {
    EXPECT_EQ(Graph3DWrapTheta(180), 180);
    EXPECT_EQ(Graph3DWrapTheta(190), -170);
    EXPECT_EQ(Graph3DWrapTheta(-180), 180);
    EXPECT_EQ(Graph3DWrapTheta(-170), -170);
    EXPECT_EQ(Graph3DWrapTheta(360), 0);
    EXPECT_EQ(Graph3DWrapPhi(360), 0);
    EXPECT_EQ(Graph3DWrapPhi(-10), 350);
    EXPECT_EQ(Graph3DWrapPhi(359), 359);
    for (int a = -1000; a <= 1000; a += 7) {
        const int t = Graph3DWrapTheta(a), f = Graph3DWrapPhi(a);
        EXPECT_TRUE(t > -180 && t <= 180) << a;
        EXPECT_TRUE(f >= 0 && f < 360) << a;
        EXPECT_EQ((t - a) % 360, 0) << a;
        EXPECT_EQ((f - a) % 360, 0) << a;
    }
}

TEST_F(Graph3DSurfaceTest, MeshOfTheSaddleHasEveryPointOnItsGrid) {
    Graph3DView v = DefaultView();
    ASSERT_EQ(Graph3DCheckView(v), 0);
    Graph3DFunction f;
    f.text = Tokens("x^2-y^2");
    Graph3DMesh mesh;
    std::vector<int> progress;
    ASSERT_EQ(Graph3DComputeMesh(mesh, v, f, [&](int p) { progress.push_back(p); }), 0);
    ASSERT_EQ(mesh.points.size(), 625u);
    EXPECT_EQ(progress.size(), 25u);
    EXPECT_EQ(progress.back(), 96);
    // z = x^2 - y^2 within -3..3 only where |x^2 - y^2| <= 3.
    int valid = 0;
    for (int i = 0; i < 25; ++i)
        for (int j = 0; j < 25; ++j) {
            const double x = -3 + 0.25 * i, y = -3 + 0.25 * j, z = x * x - y * y;
            const Graph3DMeshPoint& p = mesh.At(i, j);
            EXPECT_EQ(p.invalid == 0, z >= -3 && z <= 3) << i << "," << j;
            if (p.invalid) continue;
            ++valid;
            EXPECT_EQ(p.x, int(x / 6 * 4096));
            EXPECT_EQ(p.y, int(y / 6 * 4096));
            EXPECT_NEAR(p.z, z / 6 * 4096, 1.0);
        }
    EXPECT_GT(valid, 300);
    // The point (x, y) = (-3, -2.5) lies exactly on zmax (9 - 6.25 = 2.75: no);
    // (0, 0) is z = 0 at the origin.
    EXPECT_EQ(mesh.At(12, 12).z, 0);
}

TEST_F(Graph3DSurfaceTest, UndefinedPartsAndTheEdgeOfTheZRange) {
    Graph3DView v = DefaultView();
    ASSERT_EQ(Graph3DCheckView(v), 0);
    Graph3DFunction f;
    f.text = Tokens("x^0.5");  // a square root
    Graph3DMesh mesh;
    ASSERT_EQ(Graph3DComputeMesh(mesh, v, f, nullptr), 0);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(mesh.At(i, 3).invalid != 0, i < 12) << i;
    // z = x + 2.75: x = 0.25 gives exactly 3 (drawn), x = 0.5 gives 3.25.
    f.text = Tokens("x+2.75");
    ASSERT_EQ(Graph3DComputeMesh(mesh, v, f, nullptr), 0);
    EXPECT_EQ(mesh.At(13, 0).invalid, 0);
    EXPECT_EQ(mesh.At(13, 0).z, 2048);
    EXPECT_NE(mesh.At(14, 0).invalid, 0);
    // Just above zmax.
    v.values[G3View::kZMax] = Real("2.9999999");
    ASSERT_EQ(Graph3DComputeMesh(mesh, v, f, nullptr), 0);
    EXPECT_NE(mesh.At(13, 0).invalid, 0);
    EXPECT_EQ(mesh.At(12, 0).invalid, 0);
}

TEST_F(Graph3DSurfaceTest, ParametricSurfacesRunOverSAndT) {
    Graph3DView v = DefaultView();
    v.values[G3View::kXGrid] = Real("5");
    v.values[G3View::kYGrid] = Real("3");
    // The t range given backwards is taken in increasing order.
    v.values[G3View::kSMin] = Real("-2");
    v.values[G3View::kSMax] = Real("2");
    v.values[G3View::kTMin] = Real("1");
    v.values[G3View::kTMax] = Real("-1");
    ASSERT_EQ(Graph3DCheckView(v), 0);
    Graph3DFunction f;
    f.kind = kGraph3DParamType;
    f.text = Tokens("s");
    f.yst = Tokens("2t");
    f.zst = Tokens("s*t");
    Graph3DMesh mesh;
    ASSERT_EQ(Graph3DComputeMesh(mesh, v, f, nullptr), 0);
    ASSERT_EQ(mesh.points.size(), 15u);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j) {
            const double s = -2 + i, t = -1 + j;
            const Graph3DMeshPoint& p = mesh.At(i, j);
            ASSERT_EQ(p.invalid, 0) << i << "," << j;
            EXPECT_EQ(p.x, int(s / 6 * 4096));
            EXPECT_EQ(p.y, int(2 * t / 6 * 4096));
            EXPECT_EQ(p.z, int(s * t / 6 * 4096));
        }
    // y = 2t leaves the y range when |t| > 1.5.
    v.values[G3View::kTMin] = Real("-2");
    v.values[G3View::kTMax] = Real("2");
    ASSERT_EQ(Graph3DComputeMesh(mesh, v, f, nullptr), 0);
    EXPECT_NE(mesh.At(2, 0).invalid, 0);
    EXPECT_EQ(mesh.At(2, 1).invalid, 0);
    BcdReal out;
    ASSERT_EQ(Graph3DEvalAt(f, out, Real("3"), Real("0.5"), 3), 0);
    EXPECT_EQ(Text(out), "1.5");
    ASSERT_EQ(Graph3DEvalAt(f, out, Real("3"), Real("0.5"), 2), 0);
    EXPECT_EQ(Text(out), "1");
}

TEST_F(Graph3DSurfaceTest, ATextThatCannotBeCompiledEndsWithItsError) {
    Graph3DView v = DefaultView();
    ASSERT_EQ(Graph3DCheckView(v), 0);
    Graph3DFunction f;
    f.text = Tokens("{1,2}+x");
    Graph3DMesh mesh;
    EXPECT_NE(Graph3DComputeMesh(mesh, v, f, nullptr), 0);
}

TEST_F(Graph3DSurfaceTest, LinesStayInsideTheClipAndSkipFarEnds) {
    const Graph3DScreen screen = Graph3DScreen::For(160, 240);
    std::vector<std::uint8_t> data(20 * 177, 0);
    GuiBitmap b;
    b.width = 156;
    b.height = 177;
    b.data = data.data();
    b.flags = GuiBitmap::kNotOwned;
    auto count = [&] {
        int n = 0;
        for (std::uint8_t byte : data) n += __builtin_popcount(byte);
        return n;
    };
    auto pixel = [&](int x, int y) { return (data[std::size_t(y * 20 + x / 8)] >> (7 - x % 8)) & 1; };
    Graph3DLine(b, screen, 0, 10, 10, 10, 20);
    EXPECT_EQ(count(), 10);  // column 0 is outside
    EXPECT_EQ(pixel(0, 10), 0);
    EXPECT_EQ(pixel(10, 10), 1);
    std::fill(data.begin(), data.end(), 0);
    Graph3DLine(b, screen, 10, 10, 200, 10, 20);  // 45 px past the right edge
    EXPECT_EQ(count(), 0);
    Graph3DLine(b, screen, 150, 170, 170, 190, 20);  // within 20 px: clipped
    EXPECT_EQ(count(), 6);
    std::fill(data.begin(), data.end(), 0);
    Graph3DLine(b, screen, 5, 5, 8, 20, 20);  // steep: one pixel per row
    EXPECT_EQ(count(), 16);
}

}  // namespace
}  // namespace tl

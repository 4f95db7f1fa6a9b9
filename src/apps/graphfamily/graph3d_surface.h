// The 3D graph's surface: the view window checked and turned into integer
// ranges, the function sampled on a grid into a mesh of small integer
// coordinates, the projection with the two view angles (Q15 coefficients,
// 32-bit integer arithmetic) and the wire-frame drawn into the one-bit graph
// picture with clipped lines, the box or axes and their labels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "numbers/bcd_types.h"

namespace tl {

struct GuiBitmap;

// Indexes into the 14 view-window reals.
namespace G3View {
constexpr int kXMin = 0, kXMax = 1, kXGrid = 2, kYMin = 3, kYMax = 4, kYGrid = 5, kZMin = 6,
              kZMax = 7, kTheta = 8, kPhi = 9, kSMin = 10, kSMax = 11, kTMin = 12, kTMax = 13;
}  // namespace G3View

inline constexpr int kGraph3DParamType = 3124;
inline constexpr int kGraph3DMinGrid = 2;
inline constexpr int kGraph3DMaxGrid = 100;
// Every axis's view range spans -kGraph3DHalfSpan to kGraph3DHalfSpan.
inline constexpr int kGraph3DHalfSpan = 2048;

struct Graph3DMeshPoint {
    std::int16_t x = 0, y = 0, z = 0;
    std::int16_t sx = 0, sy = 0;  // screen position, filled by each drawing
    std::uint16_t invalid = 1;
};

// One axis's scaling: the integer coordinate of v is (v - centre) / unit.
struct Graph3DAxis {
    BcdReal min{}, max{}, centre{}, unit{};
    void Set(const BcdReal& lo, const BcdReal& hi);
    // False when the value is not finite or its coordinate leaves a signed
    // 16-bit integer (-32768 to 32767).
    bool ToInt(const BcdReal& v, std::int16_t& out) const;
    // Finite and within min..max.
    bool Contains(const BcdReal& v) const;
};

// The Q15 coefficients of the view angles (whole degrees).
struct Graph3DCoefficients {
    std::int32_t S = 0, C = 0, s = 0, c = 0, Cc = 0, Cs = 0;
};
Graph3DCoefficients Graph3DMakeCoefficients(int theta, int phi);

// Screen geometry of a W x H screen: the origin of the projection and the
// clipping rectangle of the graph picture.
struct Graph3DScreen {
    int originX = 78, originY = 88;
    int clipLeft = 1, clipTop = 0, clipRight = 155, clipBottom = 176;
    static Graph3DScreen For(int width, int height);
};

// Fills the point's screen x and y.
void Graph3DProject(Graph3DMeshPoint& p, const Graph3DCoefficients& k, int zoom,
                    const Graph3DScreen& screen);

// Wraps into (-180, 180] and into 0..359, for any whole number.
int Graph3DWrapTheta(int theta);
int Graph3DWrapPhi(int phi);

// The checked view window: error 0, 48, 81 or 84 (or a conversion code).
struct Graph3DView {
    BcdReal values[14]{};
    int xCount = 25, yCount = 25;
    int theta = 20, phi = 70;
};
int Graph3DCheckView(Graph3DView& view);

// What the mesh is evaluated from: kind 0 (z = f(x, y), the text in token
// form) or 3124 (x, y and z of s and t).
struct Graph3DFunction {
    int kind = 0;
    std::string text, yst, zst;
    bool Loaded() const { return !text.empty(); }
};

// The compiled function, evaluated per point on the fast numeric path with
// the full algebra behind it.
class Graph3DEvaluator {
public:
    Graph3DEvaluator() = default;
    ~Graph3DEvaluator();
    Graph3DEvaluator(const Graph3DEvaluator&) = delete;
    Graph3DEvaluator& operator=(const Graph3DEvaluator&) = delete;

    // 0, or the compile error of the first text that fails.
    int Compile(const Graph3DFunction& function);
    void Release();
    // Component 0: z of (x, y); 1, 2, 3: Xst, Yst, Zst of (s, t). The value
    // or Undefined for a math error; 0 or the code of any other error (1 for
    // a break).
    int Eval(int component, const BcdReal& a, const BcdReal& b, BcdReal& out);
    // Sets the first variable once for a grid row.
    void SetRow(const BcdReal& a);
    // The component at the row's first value and b.
    int EvalInRow(int component, const BcdReal& b, BcdReal& out);

private:
    int EvalFull(int component, const BcdReal& a, const BcdReal& b, BcdReal& out);
    std::uint8_t* stored_[3] = {};
    void* trees_[3] = {};
    int kind_ = 0;
    BcdReal row_{};
};

// One component of the function at (a, b), compiled for the call: 0 z of
// (x, y); 1, 2, 3 the Xst, Yst, Zst texts of (s, t). 0 or the error code.
int Graph3DEvalAt(const Graph3DFunction& function, BcdReal& out, const BcdReal& a,
                  const BcdReal& b, int component);

// Maps a result: TRUE 1, FALSE 0, math errors to Undefined (0 back), any
// other error's code back.
int Graph3DCheckResult(BcdReal& value);

struct Graph3DMesh {
    int xCount = 0, yCount = 0;
    int kind = 0;
    std::vector<Graph3DMeshPoint> points;
    Graph3DAxis ax, ay, az;          // the x, y, z view ranges
    BcdReal gridMin[2]{}, step[2]{};  // the grid (x, y or s, t)
    // Box corners: minimum and maximum of each axis, scaled.
    std::int16_t lo[3] = {-kGraph3DHalfSpan, -kGraph3DHalfSpan, -kGraph3DHalfSpan};
    std::int16_t hi[3] = {kGraph3DHalfSpan, kGraph3DHalfSpan, kGraph3DHalfSpan};
    Graph3DMeshPoint& At(int i, int j) { return points[std::size_t(i * yCount + j)]; }
    const Graph3DMeshPoint& At(int i, int j) const { return points[std::size_t(i * yCount + j)]; }
};

// Sets up the ranges and the grid of a checked view (no evaluation).
void Graph3DSetupMesh(Graph3DMesh& mesh, const Graph3DView& view, int kind);

// Samples the function: 0 or an error code. The progress callback gets the
// percentage at the start of each grid row (may be empty).
int Graph3DComputeMesh(Graph3DMesh& mesh, const Graph3DView& view, const Graph3DFunction& function,
                       const std::function<void(int)>& progress);

// Settings of a drawing.
struct Graph3DDrawing {
    int theta = 20, phi = 70, zoom = 32;
    int axes = 0;        // setup flag 28: 0 none, 1 axes, 2 box
    bool labels = false;  // setup flag 29
};

// Clipped line stepped along its longer axis; nothing when either end lies
// more than `margin` pixels outside the rectangle (a negative margin: no
// such rule).
void Graph3DLine(GuiBitmap& bitmap, const Graph3DScreen& screen, int x0, int y0, int x1, int y1,
                 int margin);
void Graph3DSetPixel(GuiBitmap& bitmap, const Graph3DScreen& screen, int x, int y);

// Projects every point and draws the wire-frame, then the box or the axes
// and their labels, into the picture (which the caller has cleared). The
// label positions come back in labelAt (x, y pairs for x, y, z).
void Graph3DDraw(GuiBitmap& bitmap, Graph3DMesh& mesh, const Graph3DDrawing& drawing,
                     const Graph3DScreen& screen, int labelAt[6]);

}  // namespace tl

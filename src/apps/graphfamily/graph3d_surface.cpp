#include "apps/graphfamily/graph3d_surface.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_eval_at.h"
#include "algebra/text/cas_graph_fn.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/txt_eval_tree.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_tree_copy.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "base/gui_bitmap.h"
#include "base/host_services.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "os/os_busy.h"

namespace tl {

namespace {

constexpr int kInvalidView = 48;
constexpr int kOutOfRange = 84;
constexpr int kMinAboveMax = 81;
constexpr int kQ15 = 32768;

// The names of the grid variables: x and y, or the parameters s and t (the
// parameter keys type these letters).
constexpr const char* kXName = "x";
constexpr const char* kYName = "y";
constexpr const char* kSName = "s";
constexpr const char* kTName = "t";

int ErrorCode(const BcdReal& v) {
    return BcdClassify(v) == kBcdClassError ? BcdGetErrorCode(v) : 0;
}

}  // namespace

// ---- scaling ----

void Graph3DAxis::Set(const BcdReal& lo, const BcdReal& hi) {
    min = lo;
    max = hi;
    const BcdReal range = num::Sub(hi, lo);
    unit = num::Div(range, GrfRealInt(2 * kGraph3DHalfSpan));
    centre = num::Div(num::Add(lo, hi), GrfRealInt(2));
}

bool Graph3DAxis::ToInt(const BcdReal& v, std::int16_t& out) const {
    if (!GrfIsFinite(v)) return false;
    const BcdReal scaled = num::Div(num::Sub(v, centre), unit);
    std::int32_t n = 0;
    if (BcdToIntChecked(scaled, n) != 0) return false;
    // A signed 16-bit coordinate: 32768 does not fit.
    if (n < -32768 || n > 32767) return false;
    out = std::int16_t(n);
    return true;
}

bool Graph3DAxis::Contains(const BcdReal& v) const {
    return GrfIsFinite(v) && !GrfLess(v, min) && !GrfGreater(v, max);
}

// ---- projection ----

Graph3DCoefficients Graph3DMakeCoefficients(int theta, int phi) {
    const double rad = std::numbers::pi / 180.0;
    auto q15 = [](double v) { return std::int32_t(v * kQ15); };  // truncated
    Graph3DCoefficients k;
    k.S = q15(std::sin(phi * rad));
    k.C = q15(std::cos(phi * rad));
    k.s = q15(std::sin(theta * rad));
    k.c = q15(std::cos(theta * rad));
    k.Cc = k.C * k.c / kQ15;
    k.Cs = k.C * k.s / kQ15;
    return k;
}

Graph3DScreen Graph3DScreen::For(int width, int height) {
    Graph3DScreen s;
    s.originX = (width - 4) / 2;
    s.originY = (height - 63) / 2;
    s.clipLeft = (width - 5) - 2 * ((width - 5) / 2);
    s.clipRight = width - 5;
    s.clipTop = height % 2;
    s.clipBottom = height - 64;
    return s;
}

void Graph3DProject(Graph3DMeshPoint& p, const Graph3DCoefficients& k, int zoom,
                    const Graph3DScreen& screen) {
    // Coordinates are 16-bit and the coefficients at most 2^15, so every
    // product and sum stays inside 32 bits.
    const std::int32_t d = std::int32_t(zoom) * kQ15;
    const std::int32_t px = (k.c * p.y - k.s * p.x) / d;
    const std::int32_t py = (k.S * p.z - k.Cc * p.x - k.Cs * p.y) / d;
    p.sx = std::int16_t(px + screen.originX);
    p.sy = std::int16_t(screen.originY - py);
}

int Graph3DWrapTheta(int theta) {
    theta %= 360;
    if (theta <= -180) theta += 360;
    if (theta > 180) theta -= 360;
    return theta;
}

int Graph3DWrapPhi(int phi) {
    phi %= 360;
    if (phi < 0) phi += 360;
    return phi;
}

// ---- the view window ----

int Graph3DCheckView(Graph3DView& view) {
    BcdReal* v = view.values;
    for (int i = 0; i < 10; ++i) {
        if (!GrfIsFinite(v[i])) return kInvalidView;
        if (BcdGetExponent(v[i]) >= 998) return kOutOfRange;
    }
    for (int lo : {G3View::kXMin, G3View::kYMin, G3View::kZMin})
        if (!GrfLess(v[lo], v[lo + 1])) return kMinAboveMax;
    std::int32_t grids[2] = {};
    for (int g = 0; g < 2; ++g) {
        BcdReal r = v[g == 0 ? G3View::kXGrid : G3View::kYGrid];
        if (const int code = BcdRoundInt(r)) return code;
        if (const int code = BcdToIntChecked(r, grids[g])) return code;
    }
    const BcdReal& phi = v[G3View::kPhi];
    const BcdReal& theta = v[G3View::kTheta];
    if (GrfLess(phi, GrfRealInt(0)) || GrfGreater(phi, GrfRealInt(360))) return kInvalidView;
    if (!GrfGreater(theta, GrfRealInt(-180)) || GrfGreater(theta, GrfRealInt(360)))
        return kInvalidView;
    std::int32_t angles[2] = {};
    for (int a = 0; a < 2; ++a) {
        BcdReal r = a == 0 ? theta : phi;
        if (const int code = BcdRoundInt(r)) return code;
        if (const int code = BcdToIntChecked(r, angles[a])) return code;
    }
    for (std::int32_t g : grids)
        if (g < kGraph3DMinGrid || g > kGraph3DMaxGrid) return kOutOfRange;
    view.xCount = grids[0];
    view.yCount = grids[1];
    view.theta = angles[0];
    view.phi = angles[1];
    return 0;
}

// ---- evaluation ----

int Graph3DCheckResult(BcdReal& value) {
    GrfBoolToNumber(value);
    const int code = ErrorCode(value);
    if (code == 0) return 0;
    if (GrfMapMathErrorToUndefined(code, value)) return 0;
    return code;
}

Graph3DEvaluator::~Graph3DEvaluator() {
    Release();
}

void Graph3DEvaluator::Release() {
    for (int i = 0; i < 3; ++i) {
        if (trees_[i]) CasFreeTreeWith(static_cast<ExprNode*>(trees_[i]), std::free);
        trees_[i] = nullptr;
        std::free(stored_[i]);
        stored_[i] = nullptr;
    }
}

int Graph3DEvaluator::Compile(const Graph3DFunction& function) {
    Release();
    kind_ = function.kind;
    const std::string* texts[3] = {&function.text, &function.yst, &function.zst};
    const int count = kind_ == kGraph3DParamType ? 3 : 1;
    for (int i = 0; i < count; ++i) {
        int code = 0;
        stored_[i] = CasEvalTextToStored(texts[i]->c_str(), std::malloc, &code);
        if (code != 0 || !stored_[i]) {
            Release();
            return code != 0 ? code : 2;
        }
        // A copy of the tree outside the algebra memory for the fast path;
        // without one every point takes the full algebra.
        ExprNode* tree = nullptr;
        const std::uint8_t* block = stored_[i];
        CasAppCall([&] {
            return CasRunFrame({}, [&] {
                tree = CasCopyTreeWith(CasReadStoredExpr(block, CasStoredLength(block)), std::malloc,
                                       std::free);
                return 0;
            });
        });
        trees_[i] = tree;
    }
    return 0;
}

int Graph3DEvaluator::EvalFull(int component, const BcdReal& a, const BcdReal& b, BcdReal& out) {
    const int index = component == 0 ? 0 : component - 1;
    const bool param = kind_ == kGraph3DParamType;
    out = a;
    const int code = CasEvalAtXYForApp(stored_[index], param ? kSName : kXName,
                                       param ? kTName : kYName, &out, &b, 0);
    if (code != 0) {
        if (GrfMapMathErrorToUndefined(code, out)) return 0;
        return code;
    }
    return Graph3DCheckResult(out);
}

void Graph3DEvaluator::SetRow(const BcdReal& a) {
    row_ = a;
    BcdEvalClearVars();
    const bool param = kind_ == kGraph3DParamType;
    BcdEvalSetVar(0, param ? kSName : kXName, a);
}

int Graph3DEvaluator::EvalInRow(int component, const BcdReal& b, BcdReal& out) {
    const int index = component == 0 ? 0 : component - 1;
    const bool param = kind_ == kGraph3DParamType;
    if (trees_[index]) {
        BcdEvalSetVar(1, param ? kTName : kYName, b);
        out = BcdEvalTree(static_cast<const ExprNode*>(trees_[index]));
        const int code = ErrorCode(out);
        if (code == kEvalBreak) return kCasBreak;
        // Exact zeros are checked by the full algebra, which can tell a
        // cancelled term from a true zero.
        if (code != kEvalCannot && !GrfIsZero(out)) return Graph3DCheckResult(out);
    }
    return EvalFull(component, row_, b, out);
}

int Graph3DEvaluator::Eval(int component, const BcdReal& a, const BcdReal& b, BcdReal& out) {
    SetRow(a);
    return EvalInRow(component, b, out);
}

int Graph3DEvalAt(const Graph3DFunction& function, BcdReal& out, const BcdReal& a,
                  const BcdReal& b, int component) {
    Graph3DEvaluator eval;
    if (const int code = eval.Compile(function)) return code;
    return eval.Eval(component, a, b, out);
}

// ---- the mesh ----

void Graph3DSetupMesh(Graph3DMesh& mesh, const Graph3DView& view, int kind) {
    const BcdReal* v = view.values;
    mesh.kind = kind;
    mesh.xCount = view.xCount;
    mesh.yCount = view.yCount;
    mesh.points.assign(std::size_t(view.xCount) * std::size_t(view.yCount), Graph3DMeshPoint{});
    mesh.ax.Set(v[G3View::kXMin], v[G3View::kXMax]);
    mesh.ay.Set(v[G3View::kYMin], v[G3View::kYMax]);
    mesh.az.Set(v[G3View::kZMin], v[G3View::kZMax]);
    const int counts[2] = {view.xCount, view.yCount};
    for (int g = 0; g < 2; ++g) {
        BcdReal lo, hi;
        if (kind == kGraph3DParamType) {
            lo = v[g == 0 ? G3View::kSMin : G3View::kTMin];
            hi = v[g == 0 ? G3View::kSMax : G3View::kTMax];
            if (GrfGreater(lo, hi)) std::swap(lo, hi);
        } else {
            lo = v[g == 0 ? G3View::kXMin : G3View::kYMin];
            hi = v[g == 0 ? G3View::kXMax : G3View::kYMax];
        }
        mesh.gridMin[g] = lo;
        mesh.step[g] = num::Div(num::Sub(hi, lo), GrfRealInt(counts[g] - 1));
    }
    for (int a = 0; a < 3; ++a) {
        const Graph3DAxis& axis = a == 0 ? mesh.ax : a == 1 ? mesh.ay : mesh.az;
        if (!axis.ToInt(axis.min, mesh.lo[a])) mesh.lo[a] = -kGraph3DHalfSpan;
        if (!axis.ToInt(axis.max, mesh.hi[a])) mesh.hi[a] = kGraph3DHalfSpan;
    }
}

int Graph3DComputeMesh(Graph3DMesh& mesh, const Graph3DView& view, const Graph3DFunction& function,
                       const std::function<void(int)>& progress) {
    const bool param = function.kind == kGraph3DParamType;
    Graph3DSetupMesh(mesh, view, param ? kGraph3DParamType : 0);
    OsBusyBegin();
    Graph3DEvaluator eval;
    // A trial at the first corner: only a math error may go on.
    {
        BcdReal trial{};
        int code = 0;
        if (const int compiled = eval.Compile(function)) return compiled;
        code = eval.Eval(param ? 1 : 0, mesh.gridMin[0], mesh.gridMin[1], trial);
        if (code != 0) return code;
    }
    for (int i = 0; i < mesh.xCount; ++i) {
        const BcdReal a = num::Add(num::Mul(GrfRealInt(i), mesh.step[0]), mesh.gridMin[0]);
        if (progress) progress(i * 100 / mesh.xCount);
        std::int16_t ix = 0;
        const bool xOk = param || mesh.ax.ToInt(a, ix);
        eval.SetRow(a);
        for (int j = 0; j < mesh.yCount; ++j) {
            const BcdReal b = num::Add(num::Mul(GrfRealInt(j), mesh.step[1]), mesh.gridMin[1]);
            Graph3DMeshPoint& p = mesh.At(i, j);
            p.invalid = 1;
            if (HostPollBreak() != 0) return kCasBreak;
            BcdReal values[3];
            bool ok = true;
            const std::uint8_t busy = OsSwapBusyByte(1);
            for (int c = param ? 1 : 0; c <= (param ? 3 : 0); ++c) {
                BcdReal& out = values[param ? c - 1 : 2];
                const int code = eval.EvalInRow(c, b, out);
                if (code != 0) {
                    OsSetBusyByte(busy);
                    return code;
                }
            }
            OsSetBusyByte(busy);
            if (!param) {
                values[0] = a;
                values[1] = b;
                p.x = ix;
                ok = xOk && mesh.ay.ToInt(b, p.y);
            } else {
                ok = mesh.ax.Contains(values[0]) && mesh.ay.Contains(values[1]) &&
                     mesh.ax.ToInt(values[0], p.x) && mesh.ay.ToInt(values[1], p.y);
            }
            ok = ok && mesh.az.Contains(values[2]) && mesh.az.ToInt(values[2], p.z);
            p.invalid = ok ? 0 : 1;
        }
    }
    return 0;
}

// ---- drawing ----

void Graph3DSetPixel(GuiBitmap& bitmap, const Graph3DScreen& screen, int x, int y) {
    if (x < screen.clipLeft || x > screen.clipRight || y < screen.clipTop || y > screen.clipBottom)
        return;
    if (!bitmap.data || x >= bitmap.width || y >= bitmap.height) return;
    const int rowBytes = (bitmap.width + 7) / 8;
    bitmap.data[y * rowBytes + x / 8] |= std::uint8_t(0x80 >> (x % 8));
}

void Graph3DLine(GuiBitmap& bitmap, const Graph3DScreen& screen, int x0, int y0, int x1, int y1,
                 int margin) {
    if (margin >= 0) {
        auto far = [&](int x, int y) {
            return x < screen.clipLeft - margin || x > screen.clipRight + margin ||
                   y < screen.clipTop - margin || y > screen.clipBottom + margin;
        };
        if (far(x0, y0) || far(x1, y1)) return;
    }
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    int x = x0, y = y0;
    if (dx >= dy) {
        int err = dx / 2;
        for (int n = 0; n <= dx; ++n) {
            Graph3DSetPixel(bitmap, screen, x, y);
            x += sx;
            err -= dy;
            if (err < 0) {
                y += sy;
                err += dx;
            }
        }
    } else {
        int err = dy / 2;
        for (int n = 0; n <= dy; ++n) {
            Graph3DSetPixel(bitmap, screen, x, y);
            y += sy;
            err -= dx;
            if (err < 0) {
                x += sx;
                err += dy;
            }
        }
    }
}

namespace {

constexpr int kLineMargin = 20;

Graph3DMeshPoint Corner(std::int16_t x, std::int16_t y, std::int16_t z,
                        const Graph3DCoefficients& k, int zoom, const Graph3DScreen& screen) {
    Graph3DMeshPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    p.invalid = 0;
    Graph3DProject(p, k, zoom, screen);
    return p;
}

}  // namespace

void Graph3DDraw(GuiBitmap& bitmap, Graph3DMesh& mesh, const Graph3DDrawing& drawing,
                     const Graph3DScreen& screen, int labelAt[6]) {
    const Graph3DCoefficients k = Graph3DMakeCoefficients(drawing.theta, drawing.phi);
    const int zoom = drawing.zoom;
    for (int i = 0; i < mesh.xCount; ++i) {
        for (int j = 0; j < mesh.yCount; ++j) {
            Graph3DMeshPoint& p = mesh.At(i, j);
            Graph3DProject(p, k, zoom, screen);
            if (p.invalid) continue;
            Graph3DSetPixel(bitmap, screen, p.sx, p.sy);
            if (j > 0) {
                const Graph3DMeshPoint& q = mesh.At(i, j - 1);
                if (!q.invalid) Graph3DLine(bitmap, screen, q.sx, q.sy, p.sx, p.sy, kLineMargin);
            }
            if (i > 0) {
                const Graph3DMeshPoint& q = mesh.At(i - 1, j);
                if (!q.invalid) Graph3DLine(bitmap, screen, q.sx, q.sy, p.sx, p.sy, kLineMargin);
            }
        }
    }
    const std::int16_t* lo = mesh.lo;
    const std::int16_t* hi = mesh.hi;
    Graph3DMeshPoint ends[3];
    if (drawing.axes == 2) {
        Graph3DMeshPoint c[8];
        for (int n = 0; n < 8; ++n)
            c[n] = Corner(n & 1 ? hi[0] : lo[0], n & 2 ? hi[1] : lo[1], n & 4 ? hi[2] : lo[2], k,
                          zoom, screen);
        for (int n = 0; n < 8; ++n)
            for (int bit : {1, 2, 4})
                if (!(n & bit)) Graph3DLine(bitmap, screen, c[n].sx, c[n].sy, c[n | bit].sx,
                                            c[n | bit].sy, -1);
        ends[0] = c[1];
        ends[1] = c[2];
        ends[2] = c[4];
    } else {
        const Graph3DMeshPoint origin = Corner(0, 0, 0, k, zoom, screen);
        ends[0] = Corner(hi[0], 0, 0, k, zoom, screen);
        ends[1] = Corner(0, hi[1], 0, k, zoom, screen);
        ends[2] = Corner(0, 0, hi[2], k, zoom, screen);
        if (drawing.axes == 1)
            for (const Graph3DMeshPoint& e : ends)
                Graph3DLine(bitmap, screen, origin.sx, origin.sy, e.sx, e.sy, -1);
    }
    for (int a = 0; a < 3; ++a) {
        labelAt[2 * a] = ends[a].sx;
        labelAt[2 * a + 1] = ends[a].sy;
    }
}

}  // namespace tl

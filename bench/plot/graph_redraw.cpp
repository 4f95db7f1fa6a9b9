// Redrawing a graph where a user waits for it: y = sin(x), y = 1/x and
// y = sqrt(x) on [-10, 10] x [-10, 10] into a 141 x 141 window of the
// 160 x 240 screen, each in turn through the plot object's Redraw (window
// cleared, curve walk, canvas mapping, clipping and filling the curve's pixel
// cache), and the three redrawn from their caches alone. Each reports its time as a ratio to a
// plain double loop that evaluates the same functions at the parameters the walk visited, recorded
// once (time_vs_double), with that number of evaluations. A redraw is meant to fit a 50 ms frame in
// the release build; the cached one a small part of that.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../host/paired_timing.h"
#include "gui/gui_container.h"
#include "gui/gui_object.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"
#include "plot/views/geo_curve_sample_cache.h"
#include "plot/views/plot_canvas.h"
#include "plot/views/plot_curves.h"

namespace tl {
namespace {

enum class Shape { kSin, kRecip, kSqrt };

// The function on decimal reals; it records its parameters while asked to.
class Recorded : public RealFunction {
public:
    explicit Recorded(Shape shape) : shape_(shape) {}
    BcdValue Eval(const BcdValue& x) const override {
        if (record) visited->push_back(std::atof(x.BcdValToMbString(15).Text()));
        switch (shape_) {
            case Shape::kSin:
                return BcdValSinRad(x);
            case Shape::kRecip:
                return BcdValReciprocal(x);
            case Shape::kSqrt:
                return BcdValSqrtSafe(x);
        }
        return x;
    }
    RealFunction* Clone() const override { return new Recorded(shape_); }

    bool record = false;
    std::vector<double>* visited = nullptr;

private:
    Shape shape_;
};

double Plain(Shape shape, double x) {
    switch (shape) {
        case Shape::kSin:
            return std::sin(x);
        case Shape::kRecip:
            return 1 / x;
        case Shape::kSqrt:
            return x < 0 ? NAN : std::sqrt(x);
    }
    return x;
}

// A graph that keeps its drawing in its cache, as the figures of a drawing do.
class CachedGraph : public FunctionGraphCurve {
public:
    explicit CachedGraph(Recorded* f) : FunctionGraphCurve(f), f_(f) {}
    void DrawCurve(PlotCanvas& canvas) override {
        cache.Invalidate();
        DrawCurveWithCache(canvas, &cache);
    }
    Recorded& Function() { return *f_; }

    GeoCurveSampleCache cache;

private:
    Recorded* f_;
};

struct Scene {
    Scene() : screen(nullptr, GuiRect(0, 0, 159, 239)), root(GuiRect(0, 0, 159, 239), 0, 0) {
        HandheldResetAll();
        GuiSetScreen(&screen);
        root.AddStatus(GuiStatus::kShown | GuiStatus::kHasViewports);
        window = new GuiContainer(GuiRect(10, 30, 150, 170), 0);
        root.Add(window, false);
        const BcdValue ten = BcdValue::BcdValFromInt(10);
        canvas = std::make_unique<PlotCanvas>(
            window, ViewBox(BcdValNegate(ten), BcdValNegate(ten), ten, ten), 0);
        for (Shape s : {Shape::kSin, Shape::kRecip, Shape::kSqrt}) {
            shapes.push_back(s);
            curves.push_back(std::make_unique<CachedGraph>(new Recorded(s)));
            visited.emplace_back();
        }
    }
    ~Scene() {
        canvas.reset();
        HandheldResetAll();
    }

    // In one drawing sequence, as the view's pass runs it.
    void Redraw() {
        screen.BeginDraw(window);
        for (auto& c : curves) c->Redraw(*canvas);
        screen.EndDraw();
    }
    void RedrawFromCaches() {
        screen.BeginDraw(window);
        screen.Invalidate(window->Client());
        for (auto& c : curves) c->cache.Draw(*canvas);
        screen.EndDraw();
    }
    // One redraw with the parameters recorded; their number.
    long Record() {
        long n = 0;
        for (std::size_t i = 0; i < curves.size(); ++i) {
            curves[i]->Function().visited = &visited[i];
            curves[i]->Function().record = true;
        }
        Redraw();
        for (std::size_t i = 0; i < curves.size(); ++i) {
            curves[i]->Function().record = false;
            n += long(visited[i].size());
        }
        return n;
    }
    double PlainLoop() const {
        double sum = 0;
        for (std::size_t i = 0; i < shapes.size(); ++i)
            for (double x : visited[i]) sum += Plain(shapes[i], x);
        return sum;
    }

    GuiScreen screen;
    GuiObject root;
    GuiContainer* window = nullptr;
    std::unique_ptr<PlotCanvas> canvas;
    std::vector<Shape> shapes;
    std::vector<std::unique_ptr<CachedGraph>> curves;
    std::vector<std::vector<double>> visited;
};

void BM_GraphRedrawFull(benchmark::State& state) {
    BcdBackendScope handheld;
    Scene scene;
    const long n = scene.Record();
    bench::MeasurePaired(
        state, "time_vs_double", [&] { scene.Redraw(); },
        [&] { benchmark::DoNotOptimize(scene.PlainLoop()); });
    state.counters["evaluations"] = double(n);
}
BENCHMARK(BM_GraphRedrawFull)->Unit(benchmark::kMillisecond);

void BM_GraphRedrawFromCache(benchmark::State& state) {
    BcdBackendScope handheld;
    Scene scene;
    const long n = scene.Record();
    int points = 0;
    for (auto& c : scene.curves) points += c->cache.PointCount();
    bench::MeasurePaired(
        state, "time_vs_double", [&] { scene.RedrawFromCaches(); },
        [&] { benchmark::DoNotOptimize(scene.PlainLoop()); });
    state.counters["evaluations"] = double(n);
    state.counters["cached_points"] = double(points);
}
BENCHMARK(BM_GraphRedrawFromCache)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl

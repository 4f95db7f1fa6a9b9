// 3D Graph where a user feels its speed. A rotation step projects and draws
// an existing mesh (no evaluation) for 25 x 25 and 100 x 100 points; the
// animation gives each step a 50 ms frame (frame_ms reports the step, which
// must stay well inside it). The mesh of z = sin(x) cos(y) on 100 x 100
// points (10,000 evaluations with their break polls) is reported beside a
// plain double loop over the same points (vs_double).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "../../host/paired_timing.h"
#include "../graph/graph_bench_handheld.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graphfamily/graph3d_surface.h"
#include "base/gui_bitmap.h"

namespace {

using namespace tl;

Graph3DView View(int grid) {
    const std::string g = std::to_string(grid);
    const char* texts[14] = {"-3", "3", g.c_str(), "-3", "3", g.c_str(), "-3",
                             "3",  "20", "70",     "-3", "3", "-3",     "3"};
    Graph3DView v;
    for (int i = 0; i < 14; ++i) v.values[i] = GrfReal(texts[i]);
    Graph3DCheckView(v);
    return v;
}

void BM_RotationStep(benchmark::State& state) {
    bench::BenchHandheld handheld;
    const int grid = int(state.range(0));
    Graph3DView view = View(grid);
    Graph3DFunction f;
    f.text = bench::Tokens("x^2-y^2");
    Graph3DMesh mesh;
    if (const int code = Graph3DComputeMesh(mesh, view, f, nullptr)) {
        state.SkipWithError(("the mesh fails: " + std::to_string(code)).c_str());
        return;
    }
    const Graph3DScreen screen = Graph3DScreen::For(160, 240);
    std::vector<std::uint8_t> bits(20 * 177);
    GuiBitmap b;
    b.width = 156;
    b.height = 177;
    b.data = bits.data();
    b.flags = GuiBitmap::kNotOwned;
    Graph3DDrawing d;
    d.axes = 2;
    int labels[6];
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::fill(bits.begin(), bits.end(), 0);
        d.theta = Graph3DWrapTheta(d.theta + 10);
        Graph3DDraw(b, mesh, d, screen, labels);
        benchmark::DoNotOptimize(bits.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frame_ms"] = 1000 * seconds / double(state.iterations());
    state.counters["of_50ms_frame"] = (1000 * seconds / double(state.iterations())) / 50.0;
}
BENCHMARK(BM_RotationStep)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_MeshSinCosVsDouble(benchmark::State& state) {
    bench::BenchHandheld handheld;
    Graph3DView view = View(100);
    Graph3DFunction f;
    f.text = bench::Tokens("sin(x)*cos(y)");
    Graph3DMesh mesh;
    int failed = 0;
    double sink = 0;
    bench::MeasurePaired(
        state, "vs_double",
        [&] {
            if (const int code = Graph3DComputeMesh(mesh, view, f, nullptr); code && !failed)
                failed = code;
        },
        [&] {
            for (int i = 0; i < 100; ++i)
                for (int j = 0; j < 100; ++j) {
                    const double x = -3 + 6.0 / 99 * i, y = -3 + 6.0 / 99 * j;
                    sink += std::sin(x) * std::cos(y);
                }
            benchmark::DoNotOptimize(sink);
        });
    if (failed) state.SkipWithError(("the mesh fails: " + std::to_string(failed)).c_str());
}
BENCHMARK(BM_MeshSinCosVsDouble)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

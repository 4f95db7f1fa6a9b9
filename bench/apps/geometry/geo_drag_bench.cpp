// One step of dragging a point of a Geometry sheet: the point moved
// (SetPosition), made the free figure (MakeFree) and the sheet rebuilt
// (Rebuild: a new plan, then every construction run), on a point with 50 and
// 200 dependent lines: half held at a distance from the point, half held
// parallel to those. Reported per step (ms_per_step; one tick of the sheet is
// 55 ms) and as a ratio to the floor (vs_direct): the same dependents
// recomputed one by one in a fixed order by constructions made once. The
// second form adds a rotated and a reflected copy of the point and its lines
// (their images follow every step); its budget is the 55 ms tick.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "../../host/paired_timing.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_line_solvers.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_transform_figure.h"
#include "apps/geometry/geo_figure_store.h"

namespace {

using namespace tl;

BcdValue N(int n) {
    return BcdValue::BcdValFromInt(n);
}

struct DragSheet {
    GeoFigureStore store;
    GeoPoint* point = nullptr;
    std::vector<GeoLine*> lines;
    std::vector<GeoDependentFigure*> relations;
    bool imagesMissing = false;

    explicit DragSheet(int dependents, bool images = false) {
        point = new GeoPoint(N(0), N(0));
        store.Add(point);
        for (int i = 0; i < dependents / 2; ++i) {
            // Normals all round the point, at growing distances.
            auto* near = new GeoLine;
            near->SetLine(N(i % 7 - 3), N(i % 5 + 1), N(-(i + 1)));
            store.Add(near);
            auto* held = new GeoDependent29(point, near, N(i + 1));
            store.Add(held);
            auto* far = new GeoLine;
            far->SetLine(N(i % 7 - 3), N(i % 5 + 1), N(-(i + 3)));
            store.Add(far);
            auto* parallel = new GeoDependent29(far, near, N(2));
            store.Add(parallel);
            lines.push_back(near);
            lines.push_back(far);
            relations.push_back(held);
            relations.push_back(parallel);
        }
        if (images) {
            auto* turn = new GeoRotation(BcdPoint(N(1), N(1)), N(1));
            store.Insert(turn);
            auto* mirror = new GeoReflection(GeoLineEq(N(1), N(0), N(-2)));
            store.Insert(mirror);
            for (GeoFigure* t : {static_cast<GeoFigure*>(turn), static_cast<GeoFigure*>(mirror)}) {
                if (store.ImageOf(t, point, nullptr) == nullptr) imagesMissing = true;
                for (GeoLine* line : lines)
                    if (store.ImageOf(t, line, nullptr) == nullptr) imagesMissing = true;
            }
        }
        store.BeginOperation();
        store.Rebuild();
    }
};

void BM_DragStep(benchmark::State& state) {
    DragSheet sheet(static_cast<int>(state.range(0)));
    // The floor: the same constructions, made and bound once.
    ConstructionList direct;
    for (std::size_t i = sheet.lines.size(); i-- > 0;) {
        if (i % 2 == 0) {
            direct.Add(new LineAtDistance(sheet.lines[i], sheet.relations[i]));
        } else {
            direct.Add(new LineParallelAtDistance(sheet.lines[i], sheet.relations[i]));
        }
    }
    direct.BindAll();
    int step = 0;
    int failed = 0;
    double seconds = 0;
    int steps = 0;
    bench::MeasurePaired(
        state, "vs_direct",
        [&] {
            const auto start = std::chrono::steady_clock::now();
            ++step;
            sheet.point->SetPosition(N(step % 10), N(step % 7));
            sheet.store.MakeFree(sheet.point);
            if (sheet.store.Rebuild() != 0) failed = 1;
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++steps;
        },
        [&] {
            sheet.point->SetPosition(N(step % 9), N(step % 5));
            for (GeoConstruction* c = direct.First(); c != nullptr; c = direct.Next())
                c->Recompute();
        });
    if (steps > 0) state.counters["ms_per_step"] = 1000 * seconds / steps;
    state.counters["plan"] = sheet.store.Plan().Count();
    if (failed) state.SkipWithError("the sheet could not be planned");
}
BENCHMARK(BM_DragStep)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// The same drag with a rotated and a reflected copy of the sheet.
void BM_DragStepWithImages(benchmark::State& state) {
    DragSheet sheet(static_cast<int>(state.range(0)), true);
    if (sheet.imagesMissing) {
        state.SkipWithError("an image could not be made");
        return;
    }
    int step = 0;
    int failed = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ++step;
        sheet.point->SetPosition(N(step % 10), N(step % 7));
        sheet.store.MakeFree(sheet.point);
        if (sheet.store.Rebuild() != 0) failed = 1;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ms = step > 0 ? 1000 * seconds / step : 0;
    state.counters["ms_per_step"] = ms;
    state.counters["within_tick"] = ms < 55 ? 1 : 0;
    state.counters["plan"] = sheet.store.Plan().Count();
    if (failed) state.SkipWithError("the sheet could not be planned");
}
BENCHMARK(BM_DragStepWithImages)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

// Redrawing a Geometry sheet while the pen drags one of its points: 200
// figures (100 named points, 60 segments and 40 circles through them) drawn
// by the window's figure plot (view cleared, every figure and its name, then
// the axes and the selection marks) into the 160 x 240 frame buffer, the
// dragged point moved a pixel's width before each redraw (the sheet is not
// recomputed: geo_drag_bench times that). The floor is a plain fill of the
// same frame buffer; vs_fill is the ratio measured in the same run, and the
// time per iteration what a person waits for (a frame is 16 ms).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "../../host/paired_timing.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_figure_plot.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/geo_document.h"
#include "gui/gui_container.h"
#include "gui/gui_object.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "numbers/bcd_backend.h"
#include "plot/views/plot_canvas.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

struct Sheet {
    Sheet() : screen(nullptr, GuiRect(0, 0, 159, 239)), root(GuiRect(0, 0, 159, 239), 0, 0) {
        GuiSetScreen(&screen);
        root.AddStatus(GuiStatus::kShown | GuiStatus::kHasViewports);
        view = new GuiContainer(GuiRect(0, 31, 159, 226), 0);
        root.Add(view, false);
        doc.BeginOperation();
        // Ten by ten points on [-9, 9]; segments join neighbours along the
        // rows, circles go about every other point through its neighbour.
        GeoFigure* grid[10][10] = {};
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j) {
                grid[i][j] = doc.NewLabelledPoint(N(2 * i - 9), N(2 * j - 9), 1, true);
            }
        int segments = 0, circles = 0;
        for (int j = 0; j < 10 && segments < 60; ++j)
            for (int i = 0; i + 1 < 10 && segments < 60; ++i, ++segments)
                doc.Store().Add(doc.NewSegment(grid[i][j], grid[i + 1][j]));
        for (int j = 0; j < 10 && circles < 40; j += 2)
            for (int i = 0; i + 1 < 10 && circles < 40; i += 1, ++circles)
                doc.Store().Add(doc.NewCircle(grid[i][j], grid[i][j + 1]));
        doc.Store().Rebuild();
        dragged = static_cast<GeoPoint*>(grid[4][4]);
        plot = std::make_unique<GeoFigurePlot>(&doc.Store().List1());
        plot->SetFlags(PlotFlag::kAxes);
        canvas = std::make_unique<PlotCanvas>(view, ViewBox(N(-10), N(-10), N(10), N(10)), 1);
        step = N(20) / 160;
    }
    ~Sheet() {
        canvas.reset();
        GuiSetScreen(nullptr);
    }
    void Redraw() {
        dragged->MoveBy(step, BcdValue());
        step = BcdValNegate(step);
        screen.BeginDraw(view);
        plot->Redraw(*canvas);
        plot->DrawAxes(*canvas);
        screen.EndDraw();
    }
    void Fill() {
        const GuiRaster r = screen.FrameBuffer().Raster();
        for (int y = 0; y < r.height; ++y) std::memset(r.rows[y], fillByte, static_cast<std::size_t>(r.stride));
        fillByte = static_cast<std::uint8_t>(~fillByte);
    }

    GuiScreen screen;
    GuiObject root;
    GuiContainer* view = nullptr;
    GeoDocument doc;
    GeoPoint* dragged = nullptr;
    std::unique_ptr<GeoFigurePlot> plot;
    std::unique_ptr<PlotCanvas> canvas;
    BcdValue step;
    std::uint8_t fillByte = 0;
};

void BM_GeoRedrawDuringDrag(benchmark::State& state) {
    BcdBackendScope handheld;
    Sheet sheet;
    int figures = 0;
    for (GeoFigure* f : sheet.doc.Store().List1().Visible()) figures += f->IsDependent() == 0 ? 1 : 0;
    state.counters["figures"] = double(figures);
    bench::MeasurePaired(state, "vs_fill", [&] { sheet.Redraw(); }, [&] { sheet.Fill(); });
}
BENCHMARK(BM_GeoRedrawDuringDrag)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl

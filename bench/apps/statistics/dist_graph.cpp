// The distribution graphs of the wizard's graph button, each within the
// 100 ms redraw budget:
// - a Poisson density at x = 600, the largest lists a density graph makes
//   (N = 1000): the probability text evaluated for each integer and written
//   into DistX and DistY, beside 1000 direct engine calls (PoissonPD) as the
//   floor (vs_engine);
// - a ChiCD graph with its area shaded: the density's normaliser evaluated
//   as an integral, the curve and the shade plotted into a full-height graph
//   view, beside the engine's density at the same 2 x 155 columns and one
//   ChiCD (vs_engine).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../host/paired_timing.h"
#include "../graph/graph_bench_handheld.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/statistics/stat_dist_graph.h"
#include "apps/statistics/stat_dist_graph_continuous.h"
#include "apps/statistics/stat_dist_graph_discrete.h"
#include "apps/statistics/stat_input_page.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "stats/stat_bcd.h"
#include "stats/stat_chi_poisson.h"

namespace {

using namespace tl;

// A result page of fixed caption-value pairs.
class ValuesPage : public StatWizardPage {
public:
    explicit ValuesPage(std::vector<std::pair<std::string, std::string>> values)
        : StatWizardPage(GuiRect(0, 0, 159, 150)), values_(std::move(values)) {
        std::uint16_t id = 1;
        for (const auto& [caption, text] : values_)
            fields_.push_back(std::make_unique<StatValueField>(
                GuiRect(77, 0, 145, 11), caption.c_str(), text.c_str(), id++, false, false));
    }
    StatWizardField* FieldAt(int row) const override {
        return row >= 0 && row < int(fields_.size()) ? fields_[std::size_t(row)].get() : nullptr;
    }

private:
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::unique_ptr<StatValueField>> fields_;
};

BcdReal Real(const char* text) {
    BcdReal out{};
    BcdFromText(text, out);
    return out;
}

// Nothing is shown: the view is kept, the window services do nothing.
void QuietServices() {
    StatDistGraphServices& s = StatDistGraphGlobals();
    s.readouts = [](const std::string&, const BcdReal&, const std::string&, const BcdReal&, int) {
        return 0;
    };
    s.readouts2 = [](const std::string&, const BcdReal&, int) { return 0; };
    s.showDistLists = [](const std::string&, const std::string&) { return 0; };
    s.signalGraphWindow = [](int, bool) {};
    s.segment = [](const BcdReal&, const BcdReal&, const BcdReal&, const BcdReal&) { return 0; };
}

void BM_PoissonDensityThousandBarsVsEngine(benchmark::State& state) {
    bench::BenchHandheld handheld;
    QuietServices();
    ValuesPage page({{"x", "600"}, {"\xED\x71", "600"}, {"prob", "0.016"}});
    int bars = 0;
    double sink = 0;
    bench::MeasurePaired(
        state, "vs_engine",
        [&] {
            auto g = StatDistGraphFactory(StatDistFamily::kPoisson, 2, nullptr, &page);
            g->Show();
            bars = static_cast<StatDiscreteDistGraph*>(g.get())->count;
        },
        [&] {
            for (int i = 0; i < 1000; ++i) {
                StatDiscreteArgs a{};
                BcdFromInt(i, a.x);
                a.parameter = Real("600");
                StatPoissonPD(a);
                sink += a.result.b[1];
            }
            benchmark::DoNotOptimize(sink);
        });
    if (bars != 1000) state.SkipWithError("the density graph did not make 1000 list elements");
    StatResetDistGraphServices();
}
BENCHMARK(BM_PoissonDensityThousandBarsVsEngine)->Unit(benchmark::kMillisecond);

void BM_ChiCdCurveAndShadeVsEngine(benchmark::State& state) {
    bench::BenchHandheld handheld;
    QuietServices();
    bench::BenchWindow window;
    auto view = std::make_unique<GraphSubView>(GuiRect(2, 30, 157, 206), true, &window);
    window.view = view.get();
    GraphController c(&window);
    StatDistGraphServices& s = StatDistGraphGlobals();
    int failed = 0;
    // The view variables written, and the controller's view made from them.
    s.writeView = [&](const GrfViewBlock& block) {
        GrfWriteViewVariables(block);
        return c.PrepareView(c.View, true);
    };
    s.plot = [&](const std::string& formula) {
        GraphItem item(GrfGraphTypeToItemFlags(3123), bench::Tokens(formula).c_str(), 1, 0);
        const int code = c.Sweeps().PlotFunctionOfX(item, 0);
        if (code && !failed) failed = code;
        return code;
    };
    s.shade = [&](const std::string& relation, const BcdReal& lower, const BcdReal& upper) {
        GraphItem item(0xA008u, bench::Tokens(relation).c_str(), 0, lower, upper);
        const int code = c.Sweeps().PlotShadeType(item);
        if (code && !failed) failed = code;
        return code;
    };
    ValuesPage page({{"prob", "0.5"}, {"Lower", "1"}, {"Upper", "4"}, {"df", "3"}});
    c.Format = GrfFormat::kConnect;
    c.DrawFlags = GrfDrawFlag::kLayerOnly;
    double sink = 0;
    const BcdReal eighth = Real("8");
    bench::MeasurePaired(
        state, "vs_engine",
        [&] {
            view->ClearLayers();
            StatDistGraphFactory(StatDistFamily::kChi, 3, nullptr, &page)->Show();
        },
        [&] {
            for (int i = 0; i < 2 * 155; ++i) {
                StatChiArgs a{};
                BcdFromInt(i % 155 + 1, a.x);
                StatBcdDiv(a.x, eighth);
                a.df = Real("3");
                StatChiPD(a);
                sink += a.density.b[1];
            }
            StatChiArgs a{};
            a.lower = Real("1");
            a.upper = Real("4");
            a.df = Real("3");
            StatChiCD(a);
            sink += a.probability.b[1];
            benchmark::DoNotOptimize(sink);
        });
    if (failed) state.SkipWithError(("a plot fails: " + std::to_string(failed)).c_str());
    // The curve and the shade are on the layer.
    const GuiBitmap* layer = view->GraphLayer();
    int ink = 0;
    for (int i = 0; layer && i < layer->height * ((layer->width + 7) / 8); ++i)
        ink += __builtin_popcount(layer->data[i]);
    state.counters["ink"] = ink;
    if (ink < 500) state.SkipWithError("the graph was not drawn");
    StatResetDistGraphServices();
}
BENCHMARK(BM_ChiCdCurveAndShadeVsEngine)->Unit(benchmark::kMillisecond);

}  // namespace

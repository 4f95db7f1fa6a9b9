// Each curve class drawn by a graph view in the test window on the 160 x 240
// screen: every drawn pixel lies within one pixel of the curve as an
// independent double-precision mapping puts it (tools/gen_curve_pixels.py,
// its table in tests/data/plot/curve_pixels.txt), and the screen with axes
// matches its golden. A scripted key sequence on the 1/x view ends in a
// golden of its own.
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/setup_flags.h"
#include "gui/gui_message_queue.h"
#include "numeric_fixture.h"
#include "plot/views/graph_view.h"
#include "plot/views/plot_curves.h"
#include "plot_screen_fixture.h"

namespace tl {
namespace {

using test::D;
using test::Formula;
using test::Named;
using test::Num;

// One curve of the table: the canvas mapping the oracle used, and the
// pixels of the curve by column.
struct OracleCurve {
    double xscale = 0, yscale = 0, originX = 0, originY = 0;
    GuiRect rect;
    std::map<int, std::set<int>> rows;  // column -> rows

    // Some oracle pixel within one pixel each way.
    bool Near(int x, int y) const {
        for (int cx = x - 1; cx <= x + 1; ++cx) {
            const auto it = rows.find(cx);
            if (it == rows.end()) continue;
            const auto r = it->second.lower_bound(y - 1);
            if (r != it->second.end() && *r <= y + 1) return true;
        }
        return false;
    }
};

std::map<std::string, OracleCurve> ReadOracle() {
    std::map<std::string, OracleCurve> curves;
    OracleCurve* current = nullptr;
    for (const auto& w : test::ReadTable("curve_pixels.txt")) {
        if (w[0] == "curve" && w.size() == 10) {
            current = &curves[w[1]];
            current->xscale = std::atof(w[2].c_str());
            current->yscale = std::atof(w[3].c_str());
            current->originX = std::atof(w[4].c_str());
            current->originY = std::atof(w[5].c_str());
            current->rect = GuiRect(static_cast<std::int16_t>(std::atoi(w[6].c_str())),
                                    static_cast<std::int16_t>(std::atoi(w[7].c_str())),
                                    static_cast<std::int16_t>(std::atoi(w[8].c_str())),
                                    static_cast<std::int16_t>(std::atoi(w[9].c_str())));
        } else if (w[0] == "col" && current) {
            auto& rows = current->rows[std::atoi(w[1].c_str())];
            for (std::size_t i = 2; i < w.size(); ++i) rows.insert(std::atoi(w[i].c_str()));
        }
    }
    return curves;
}

double Value(const BcdValue& v) {
    return std::atof(D(v).c_str());
}

class CurveGoldensTest : public test::PlotScreenTest {
protected:
    CurveGoldensTest() {
        OsSetFlags3839Field(2, 1);  // radians
        host = MakeHost();
        view = Make<GraphView>(host, GuiRect(0, 0, 10, 10), 0, std::uint32_t(0));
    }

    // The view takes the curve, fills the host and draws it without axes.
    void Show(PlotAxes* curve, const char* lo = nullptr, const char* hi = nullptr) {
        plot = curve;
        if (lo) {
            plot->SetXRange(RealRange(Num(lo), Num(hi)));
            plot->SetYRange(RealRange(Num(lo), Num(hi)));
        }
        view->SetAxes(plot);
        GuiMessage m;
        m.type = GuiMsg::kParentResized;
        view->Message(m);
        plot->SetFlags(static_cast<std::uint16_t>(plot->Flags() & ~PlotFlag::kAxes));
        view->InvalidateAndRedraw();
    }
    // The view's drawn pixels against the oracle's curve of that name.
    void ExpectOnOracle(const std::string& name) {
        static const auto oracle = ReadOracle();
        const auto it = oracle.find(name);
        ASSERT_NE(it, oracle.end()) << name;
        const OracleCurve& o = it->second;
        const PlotCanvas& canvas = *view->Canvas();
        ASSERT_EQ(canvas.TargetRect(), o.rect) << name;
        EXPECT_NEAR(Value(canvas.XScale()), o.xscale, 1e-9 * o.xscale) << name;
        EXPECT_NEAR(Value(canvas.YScale()), o.yscale, 1e-9 * o.yscale) << name;
        EXPECT_NEAR(Value(canvas.Origin().x), o.originX, 1e-9) << name;
        EXPECT_NEAR(Value(canvas.Origin().y), o.originY, 1e-9) << name;
        int drawn = 0;
        for (int y = o.rect.top; y <= o.rect.bottom; ++y) {
            for (int x = o.rect.left; x <= o.rect.right; ++x) {
                if (!GuiRasterGetPixel(Raster(), x, y)) continue;
                ++drawn;
                EXPECT_TRUE(o.Near(x, y)) << name << " pixel " << x << "," << y;
            }
        }
        EXPECT_GT(drawn, 20) << name;
    }
    // With axes, against the golden.
    void ExpectGolden(const char* golden) {
        plot->SetFlags(static_cast<std::uint16_t>(plot->Flags() | PlotFlag::kAxes));
        view->InvalidateAndRedraw();
        EXPECT_TRUE(test::MatchesGolden(Raster(), golden, "plot"));
    }
    static FunctionGraphCurve* Graph(const char* name) {
        return new FunctionGraphCurve(new Formula(Named(name)));
    }

    test::PlotHostWindow* host = nullptr;
    GraphView* view = nullptr;
    PlotAxes* plot = nullptr;
};

TEST_F(CurveGoldensTest, FunctionGraphsLieOnTheirCurves) {
    for (const char* name : {"sin", "recip", "sqrt"}) {
        Show(Graph(name));
        ExpectOnOracle(name);
        ExpectGolden((std::string("curve_") + name).c_str());
    }
}

TEST_F(CurveGoldensTest, NothingJoinsTheBranchesOfTheReciprocal) {
    Show(Graph("recip"));
    const PlotCanvas& canvas = *view->Canvas();
    // Between the pixels of (-0.3, -2) and (0.3, 2): where a line joining
    // the branches would pass, and 1/x is not.
    const GuiPoint a = canvas.WorldToPixel(test::Pt("-0.3", "2"));
    const GuiPoint b = canvas.WorldToPixel(test::Pt("0.3", "-2"));
    for (int y = a.y; y <= b.y; ++y)
        for (int x = a.x; x <= b.x; ++x)
            EXPECT_EQ(GuiRasterGetPixel(Raster(), x, y), 0) << x << "," << y;
}

TEST_F(CurveGoldensTest, TheParametricCircleIsRoundOnSquareScaling) {
    Show(new ParametricCurve(new Formula(Named("cos")), new Formula(Named("sin")), BcdValue(),
                             PlotVal(kPlotTwoPi)),
         "-1.5", "1.5");
    ExpectOnOracle("circle");
    ExpectGolden("curve_circle");
}

TEST_F(CurveGoldensTest, ThePolarRoseHasItsFourPetals) {
    Show(new PolarCurve(new Formula([](const BcdValue& t) { return BcdValSinRad(t * 2); }),
                        BcdValue(), PlotVal(kPlotTwoPi)),
         "-1.5", "1.5");
    ExpectOnOracle("rose");
    ExpectGolden("curve_rose");
}

TEST_F(CurveGoldensTest, ASampledDataCurveJoinsItsSamples) {
    auto grid = std::make_unique<RealGridSequence>(0, BcdValue(), BcdValue::BcdValFromInt(1));
    auto xs = std::make_unique<RealArraySequence>();
    auto ys = std::make_unique<RealArraySequence>();
    xs->Samples().Grow(21);
    ys->Samples().Grow(21);
    auto* curve = new SampledDataCurve(std::move(grid), std::move(xs), std::move(ys));
    for (int i = -10; i <= 10; ++i)
        ASSERT_EQ(curve->AppendSample(BcdValue::BcdValFromInt(i), BcdValue::BcdValFromInt(i * i)),
                  1);
    curve->SetYRange(RealRange(Num("-10"), Num("110")));
    Show(curve);
    ExpectOnOracle("data");
    ExpectGolden("curve_data");
}

TEST_F(CurveGoldensTest, ZoomPanAndEqualsOnTheReciprocalEndOnTheFittedWindow) {
    Show(Graph("recip"));
    plot->SetFlags(static_cast<std::uint16_t>(plot->Flags() | PlotFlag::kAxes));
    view->CreatePanTool();
    GuiSetFocus(view);
    std::vector<std::string> windows;
    auto note = [&] {
        const RealRange x = plot->CopyXRange(), y = plot->CopyYRange();
        windows.push_back(D(x.lo) + " " + D(x.hi) + " " + D(y.lo) + " " + D(y.hi));
    };
    script.Key('+').Then(note).Key(609).Then(note).Key('=').Then(note);
    script.Run(*pm);
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows[0], D("-5") + " " + D("5") + " " + D("-5") + " " + D("5"));
    EXPECT_EQ(windows[2], D("-13") + " " + D("13") + " " + D("-13") + " " + D("13"));
    EXPECT_TRUE(test::MatchesGolden(Raster(), "curve_recip_keys", "plot"));
}

}  // namespace
}  // namespace tl

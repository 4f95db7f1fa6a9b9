// The plot tests that draw: the toolkit with its event loop and a real
// 160 x 240 screen, a main memory, the number texts registered and the handheld's decimal
// routines selected, a host window to draw in, and a plot object for the
// graph view: the line y = x/2, drawn with the canvas alone.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/base_state.h"
#include "base/mcs_store.h"
#include "gui/gui_container.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_registration.h"
#include "os/os_busy.h"
#include "plot/plot_state.h"
#include "plot/views/plot_axes.h"
#include "plot/views/plot_canvas.h"
#include "plot_fixture.h"
#include "support/gui_loop_fixture.h"
#include "support/gui_pixels.h"
#include "support/pbm_golden.h"

namespace tl::test {

// The window the tests draw in; it keeps what its children send it.
class PlotHostWindow : public GuiContainer {
public:
    using GuiContainer::GuiContainer;

    uint16_t Message(GuiMessage& m) override {
        received.emplace_back(m.type, m.data);
        return GuiContainer::Message(m);
    }
    int Count(uint16_t type) const {
        int n = 0;
        for (const auto& r : received) n += r.first == type ? 1 : 0;
        return n;
    }

    std::vector<std::pair<uint16_t, uint16_t>> received;  // type, data
};

// y = x/2 over the x range; its extent is its domain and the line's values
// there, unless a test gives it an extent of its own.
class HalfLinePlot : public PlotAxes {
public:
    BcdValue EvalY(const BcdValue& t) const override { return t / 2; }
    void GetExtent(RealRange& x, RealRange& y) override {
        if (useFixedExtent) {
            x = fixedX;
            y = fixedY;
            return;
        }
        x = GetDomain();
        y = RealRange(EvalY(x.lo), EvalY(x.hi));
    }
    void DrawCurve(PlotCanvas& canvas) override {
        ++curveDrawings;
        const ViewBox b = canvas.GetViewBox();
        canvas.DrawSegment(
            BcdSegment(BcdPoint(b.xmin, EvalY(b.xmin)), BcdPoint(b.xmax, EvalY(b.xmax))));
    }
    std::uint8_t DrawTraceMark(PlotCanvas&, int what) override {
        traceWhat = what;
        return 0;
    }
    int HitTest(const ViewBox&) override { return 1; }
    PlotAxes* Clone() const override {
        auto* copy = new HalfLinePlot;
        copy->CopyFrom(*this);
        return copy;
    }
    void SnapTrace() override {}

    bool useFixedExtent = false;
    RealRange fixedX, fixedY;
    int curveDrawings = 0;
    int traceWhat = -1;
};

class PlotScreenTest : public GuiLoopFixture {
protected:
    // The host window's frame: 141 x 141 pixels, so the default window of
    // [-10, 10] shows 7 pixels a unit.
    static constexpr GuiRect kHostFrame{10, 30, 150, 170};

    PlotScreenTest() {
        // The toolkit fixture resets the handheld on the way in and out. A
        // main memory: the graph view resets "Answer" when it gets the focus.
        McsInit();
        BcdRegisterServices();
        BcdSetBackend(kBcdBackendHandheld);
        // The busy indicator that long drawing starts, as the OS fills it at
        // start-up: the screen goldens show it where the program does.
        BaseGlobals().os.busyBegin = OsBusyBegin;
        BaseGlobals().os.busyEnd = OsBusyEnd;
        BaseGlobals().os.busyCount = OsGetBusyCount;
    }

    // A shown window on the presentation manager, in front of the others.
    PlotHostWindow* MakeHost(const GuiRect& frame = kHostFrame, uint16_t style = 0) {
        return Make<PlotHostWindow>(pm, frame, style);
    }
    // Runs the drawing inside a sequence over the whole screen.
    template <typename Draw>
    void DrawOnScreen(Draw draw) {
        BeginWholeScreen();
        draw();
        screen->EndDraw();
    }
};

}  // namespace tl::test

// A Geometry animation through the real program: a point driven around a
// circle, run once with the 55 ms ticks scripted. The session checks after
// every event that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"

namespace tl {
namespace {

class GeometryAnimationEndToEnd : public test::HandheldSession {
protected:
    static GeoWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GeoWindow*>(app->WindowOfType(GeoWindow::kWindowType)) : nullptr;
    }
    static GeoDependent53* Driven() {
        GeoWindow* w = Window();
        if (w == nullptr || w->Doc().Animation().Count() == 0) return nullptr;
        return dynamic_cast<GeoDependent53*>(w->Doc().Animation().At(0));
    }
    // Where the animated point stands, in thousandths of a turn.
    static int Turn() {
        GeoDependent53* r = Driven();
        return r != nullptr ? (r->Current() * BcdValue::BcdValFromInt(1000)).BcdValToIntSaturated() : -1;
    }
    void Open() {
        for (int i = 0; i < OsApp::kGeometry; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] { ASSERT_NE(Window(), nullptr); });
    }
};

// Two steps a run: the start, then the end at the first step, and the run
// is over at the second. A step comes every 9 ticks and never sooner.
TEST_F(GeometryAnimationEndToEnd, APointRunsOnceAroundItsCircle) {
    Open();
    TapMenu({"Draw", "Circle"});
    Tap(80, 80);
    Tap(110, 80);
    TapMenu({"Draw", "Point"});
    Tap(40, 150);
    TapMenu({"Edit", "Select All"});
    TapMenu({"Edit", "Animate", "Add Animation"});
    Then([] {
        ASSERT_NE(Driven(), nullptr);
        EXPECT_EQ(Window()->PromptText(), "Animation added");
        Window()->Doc().Animation().SetSteps(3);
    });
    TapMenu({"Edit", "Animate", "Go (once)"});
    Then([] {
        EXPECT_TRUE(Window()->AnimationRunning());
        EXPECT_EQ(Turn(), 0);
    });
    ExpectScreen("geometry_animation_start");
    Tick(8);
    Then([] { EXPECT_EQ(Turn(), 0) << "no step before the ninth tick"; });
    Tick();
    Then([] { EXPECT_EQ(Turn(), 500); });
    ExpectScreen("geometry_animation_half");
    Tick(9);
    Then([] {
        EXPECT_EQ(Turn(), 1000);
        EXPECT_TRUE(Window()->AnimationRunning());
    });
    Tick(9);
    Then([] {
        EXPECT_FALSE(Window()->AnimationRunning());
        EXPECT_EQ(Turn(), 1000) << "the run ends where its last step stood";
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl

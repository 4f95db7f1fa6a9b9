// The graph status bar: its fields from the settings, the taps that switch
// the angle unit and the calculation mode, the hint mode, and the graph
// window showing the pen's coordinates in it.
#include <gtest/gtest.h>

#include <string>

#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window.h"
#include "base/setup_flags.h"
#include "graph_app_fixture.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"

namespace tl {
namespace {

class GraphStatusBarTest : public GraphAppFixture {
protected:
    static void RunLoop() {
        if (GuiMessageQueue* q = GuiGetMessageQueue()) GuiRunModalLoop(q);
    }
    static void PushPen(std::uint16_t type, int x, int y) {
        GuiMessage m;
        m.type = type;
        m.SetWord0(GuiPackPoint(std::int16_t(x), std::int16_t(y)));
        GuiGetMessageQueue()->Push(m);
        RunLoop();
    }
    static void Tap(GraphStatusBar& bar, std::uint16_t field) {
        GuiMessage m;
        m.type = GuiSignalType(field, 8);
        m.target = &bar;
        bar.Message(m);
    }
    static std::string Field(const GraphStatusBar& bar, std::uint16_t id) {
        return bar.FieldText(id);
    }
    static int FieldCount(const GraphStatusBar& bar) {
        int n = 0;
        for (GuiObject* c = bar.FirstChild(); c; c = c->NextSibling()) ++n;
        return n;
    }
};

TEST_F(GraphStatusBarTest, TapsCycleTheAngleUnitAndSwitchTheCalculationMode) {
    SetAngle(0);
    OsSetSetupFlag(kFlagComplex, 1);
    GraphStatusBar bar;
    EXPECT_EQ(Field(bar, 2), "Deg");
    EXPECT_EQ(Field(bar, 3), "Real");
    std::string seen;
    for (int i = 0; i < 3; ++i) {
        Tap(bar, 2);
        seen += Field(bar, 2) + " ";
    }
    EXPECT_EQ(seen, "Gra Rad Deg ");
    EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), 0);
    Tap(bar, 3);
    EXPECT_EQ(Field(bar, 3), "Cplx");
    EXPECT_EQ(OsGetSetupFlag(kFlagComplex), 2);
    Tap(bar, 3);
    EXPECT_EQ(Field(bar, 3), "Real");
}

TEST_F(GraphStatusBarTest, TheStatisticsVariantShowsAutoWhileFlag24IsClear) {
    OsSetSetupFlag(24, 0);
    GraphStatusBar bar(true);
    EXPECT_EQ(Field(bar, 4), "Auto");
    EXPECT_EQ(Field(bar, 3), "");
    OsSetSetupFlag(24, 1);
    bar.UpdateSettings();
    EXPECT_EQ(Field(bar, 4), "");
    Tap(bar, 3);  // no mode field to tap
    EXPECT_EQ(OsGetSetupFlag(kFlagComplex), 1);
}

TEST_F(GraphStatusBarTest, HintModeKeepsOneWideFieldUntilRefresh) {
    GraphStatusBar bar;
    bar.ShowShadeHint(true);  // not in hint mode: nothing
    EXPECT_EQ(Field(bar, 5), "");
    bar.EnterHintMode();
    EXPECT_EQ(bar.Mode(), 2580);
    EXPECT_EQ(FieldCount(bar), 1);
    bar.ShowShadeHint(false);
    EXPECT_EQ(Field(bar, 5), "");
    bar.ShowShadeHint(true);
    EXPECT_EQ(Field(bar, 5), "{low,upper}|L<x<R");
    bar.UpdateSettings();  // the settings do not come back by themselves
    EXPECT_EQ(FieldCount(bar), 1);
    Tap(bar, 2);
    EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), 1);
    bar.Refresh();
    EXPECT_EQ(bar.Mode(), 0);
    EXPECT_EQ(Field(bar, 2), "Rad");
    EXPECT_EQ(Field(bar, 3), "Real");
    EXPECT_EQ(Field(bar, 5), "");
}

TEST_F(GraphStatusBarTest, CoordinatesOfThePenClampedIntoTheGraph) {
    SetViewVar(0, "-7.7");
    SetViewVar(1, "7.7");
    auto* w = new GraphWindow(OsFullAppRect(), app);
    app->AddWindow(w, false);
    RunLoop();
    GraphStatusBar bar;
    const GuiRect f = w->SubView()->Frame();
    const std::uint32_t left = GuiPackPoint(f.left, std::int16_t((f.top + f.bottom) / 2));
    bar.ShowCoordinates(left, w->Controller());
    EXPECT_EQ(Field(bar, 5), "");  // only in hint mode
    bar.EnterHintMode();
    bar.ShowCoordinates(left, w->Controller());
    const std::string text = Field(bar, 5);
    // x is xmin as the view was fitted to whole dots.
    EXPECT_EQ(text.substr(0, 4), "(-7.") << text;
    EXPECT_NE(text.find(','), std::string::npos) << text;
    EXPECT_EQ(text.back(), ')') << text;
    // A point left of the graph reads as its left edge.
    bar.ShowCoordinates(GuiPackPoint(std::int16_t(f.left - 30), std::int16_t((f.top + f.bottom) / 2)),
                        w->Controller());
    EXPECT_EQ(Field(bar, 5), text);
}

}  // namespace
}  // namespace tl

// The 3D graph window on the headless host: plotting the editor's selected
// surface and its checks, zoom steps, the view presets, the rotation
// animation on the virtual clock, angle wrapping under keys and drags, the
// axes cycle, Clear All, and the trace and z-Cal against independent values.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "../graph/graph_app_fixture.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "apps/graphfamily/graph3d_rows.h"
#include "apps/graphfamily/graph3d_window.h"
#include "base/mcs_store.h"
#include "base/os_clip_data.h"
#include "gui/gui_formula_line.h"
#include "numbers/bcd_real.h"
#include "os/os_window_factory.h"

namespace tl {
namespace {

class Graph3DWindowTest : public GraphAppFixture {
protected:
    Graph3DWindowTest() {
        SetAngle(0);
        Graph3DResetViewWindow();
        BcdReal v[kGrf3DViewValues];
        Graph3DDefaultView(v, 0);
        GrfWrite3DViewVariables(v);
    }
    // Row n holds the typed function, selected.
    void Surface(int n, const std::string& typed, bool selected = true) {
        const std::uint32_t word = 3123u | (selected ? 0x01000000u : 0u);
        ASSERT_EQ(Graph3DStoreText(Graph3DRowVarName(n, 3123), typed, word, nullptr), 0);
    }
    Graph3DWindow* Open() {
        auto* w = new Graph3DWindow(OsFullAppRect(), app);
        app->AddWindow(w, false);
        return w;
    }
    static void Command(Graph3DWindow* w, int command) { w->RunCommand(command); }
    static void Key(Graph3DWindow* w, std::uint16_t key) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.SetKeyCode(key);
        m.target = w;
        w->HandleKey(m);
    }
    static void SetView(int index, const char* value) {
        BcdReal v[kGrf3DViewValues];
        GrfRead3DViewVariables(v);
        v[index] = Real(value);
        GrfWrite3DViewVariables(v);
    }
    static double Stored(std::uint16_t code) {
        BcdReal r{};
        GrfReadCodeNumber(code, &r);
        return std::stod(Text(r));
    }
    int Plot(Graph3DWindow* w, int request) {
        int result = -1;
        script.Then([&] { result = w->Plot(request); });
        script.Run(*pm);
        return result;
    }
    int PlotExpectingBox(Graph3DWindow* w, int request) {
        int result = -1;
        script.Then([&] { result = w->Plot(request); });
        AnswerBox();
        script.Run(*pm);
        return result;
    }
};

TEST_F(Graph3DWindowTest, DrawsTheSelectedSurfaceOfTheCurrentSheet) {
    Surface(1, "x^2-y^2", false);
    Surface(2, "x+y");
    Graph3DWindow* w = Open();
    ASSERT_EQ(Plot(w, 3101), 0);
    ASSERT_NE(w->Mesh(), nullptr);
    EXPECT_EQ(w->Mesh()->points.size(), 625u);
    EXPECT_EQ(w->DisplayText(), "z2=x+y");
    EXPECT_STREQ(w->FormulaLine()->Text(), "z2=x+y");
    EXPECT_EQ(w->Theta(), 20);
    EXPECT_EQ(w->Phi(), 70);
    // Another sheet has nothing selected: Draw shows "No Item(s) Checked".
    GrfSetGraph3DSetting0(1);
    EXPECT_EQ(PlotExpectingBox(w, 3101), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("No Item"), std::string::npos) << boxes[0];
    EXPECT_FALSE(w->Loaded());
    EXPECT_EQ(w->Mesh(), nullptr);
}

TEST_F(Graph3DWindowTest, ViewWindowErrorsLeaveTheWindowEmpty) {
    Surface(1, "x*y");
    Graph3DWindow* w = Open();
    struct Case {
        int index;
        const char* value;
        const char* text;
    };
    const Case cases[] = {
        {G3View::kXGrid, "1", "out of range"},
        {G3View::kYGrid, "101", "out of range"},
        {G3View::kXMin, "4", "larger than minimum"},
        {G3View::kPhi, "400", "Invalid View Window"},
    };
    for (const Case& c : cases) {
        BcdReal keep[kGrf3DViewValues];
        GrfRead3DViewVariables(keep);
        SetView(c.index, c.value);
        boxes.clear();
        EXPECT_EQ(PlotExpectingBox(w, 3101), 1) << c.value;
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.text), std::string::npos) << boxes[0];
        EXPECT_FALSE(w->Loaded());
        GrfWrite3DViewVariables(keep);
    }
    // An uncompilable text ends the plot with its error.
    Surface(1, "{1,2}+x");
    boxes.clear();
    EXPECT_EQ(PlotExpectingBox(w, 3101), 1);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(w->Mesh(), nullptr);
}

TEST_F(Graph3DWindowTest, ZoomStepsByTwoWithinFourToSixtyTwo) {
    Surface(1, "x^2-y^2");
    Graph3DWindow* w = Open();
    ASSERT_EQ(Plot(w, 3101), 0);
    for (int i = 0; i < 7; ++i) Key(w, '+');
    EXPECT_EQ(w->Zoom(), 18);
    for (int i = 0; i < 20; ++i) Command(w, 3037);
    EXPECT_EQ(w->Zoom(), 4);
    for (int i = 0; i < 40; ++i) Key(w, '-');
    EXPECT_EQ(w->Zoom(), 62);
    // Draw starts again from 32; ReDraw keeps the zoom.
    ASSERT_EQ(Plot(w, 3014), 0);
    EXPECT_EQ(w->Zoom(), 62);
    ASSERT_EQ(Plot(w, 3101), 0);
    EXPECT_EQ(w->Zoom(), 32);
}

TEST_F(Graph3DWindowTest, ViewPresetsAndViewInitStoreTheAngles) {
    Surface(1, "x^2-y^2");
    Graph3DWindow* w = Open();
    ASSERT_EQ(Plot(w, 3101), 0);
    const struct {
        std::uint16_t key;
        int theta, phi;
    } presets[] = {{'x', 0, 90}, {'y', 90, 90}, {'z', -90, 0}, {0xEDB8, 0, 90}};
    for (const auto& p : presets) {
        Key(w, p.key);
        EXPECT_EQ(w->Theta(), p.theta) << p.key;
        EXPECT_EQ(w->Phi(), p.phi) << p.key;
        EXPECT_EQ(Stored(0xE418), p.theta);
        EXPECT_EQ(Stored(0xE419), p.phi);
    }
    Key(w, '+');
    Command(w, 3045);
    EXPECT_EQ(w->Theta(), 20);
    EXPECT_EQ(w->Phi(), 70);
    EXPECT_EQ(w->Zoom(), 32);
    EXPECT_EQ(Stored(0xE418), 20);
}

TEST_F(Graph3DWindowTest, AnimationRunsOnTheVirtualClockAndStopsAtABreak) {
    Surface(1, "x^2-y^2");
    Graph3DWindow* w = Open();
    ASSERT_EQ(Plot(w, 3101), 0);
    const std::uint32_t start = host.TickCount();
    const std::size_t sleeps = host.SleepCount();
    Command(w, 3056);  // theta + 10 every 50 ms for 30 s
    EXPECT_EQ(host.TickCount() - start, 30000u);
    EXPECT_EQ(host.SleepCount() - sleeps, 600u);
    // 599 steps of 10 from 20.
    EXPECT_EQ(w->Theta(), Graph3DWrapTheta(20 + 5990));
    EXPECT_EQ(Stored(0xE418), w->Theta());
    // A break answered at the fifth poll: four steps.
    const int theta = w->Theta();
    const std::size_t polls = host.PollCount();
    host.QueueBreaks({0, 0, 0, 0, 1});
    Command(w, 3055);
    EXPECT_EQ(w->Theta(), Graph3DWrapTheta(theta - 40));
    EXPECT_EQ(host.PollCount() - polls, 5u);
    const int phi = w->Phi();
    host.QueueBreaks({0, 0, 1});
    Command(w, 3057);
    EXPECT_EQ(w->Phi(), Graph3DWrapPhi(phi - 20));
}

TEST_F(Graph3DWindowTest, AnglesStayInTheirRangesUnderKeysAndDrags) {
    Surface(1, "x^2-y^2");
    Graph3DWindow* w = Open();
    ASSERT_EQ(Plot(w, 3101), 0);
    std::mt19937 random(7);
    for (int n = 0; n < 400; ++n) {
        const int what = int(random() % 6);
        if (what < 4) {
            Key(w, std::uint16_t(606 + what));
        } else {
            w->DragStart(78, 88);
            w->DragTo(78 + int(random() % 301) - 150, 88 + int(random() % 301) - 150);
        }
        ASSERT_TRUE(w->Theta() > -180 && w->Theta() <= 180) << w->Theta();
        ASSERT_TRUE(w->Phi() >= 0 && w->Phi() < 360) << w->Phi();
    }
    // A drag that ends on 180 keeps it (no turn into -180); moves under two
    // pixels are ignored.
    w->DragStart(50, 50);
    const int theta = w->Theta();
    w->DragTo(51, 51);
    EXPECT_EQ(w->Theta(), theta);
    Key(w, 'x');  // theta 0
    w->DragStart(100, 50);
    w->DragTo(280, 50);
    EXPECT_EQ(w->Theta(), 180);
    // Keys: up and down turn phi, left and right theta.
    Key(w, 606);
    EXPECT_EQ(w->Phi(), 100);
    Key(w, 609);
    EXPECT_EQ(w->Theta(), 170);
    Key(w, 608);
    Key(w, 608);
    EXPECT_EQ(w->Theta(), -170);
}

TEST_F(Graph3DWindowTest, EqualsCyclesTheAxesWithoutMarkingMemoryChanged) {
    Surface(1, "x^2-y^2");
    Graph3DWindow* w = Open();
    ASSERT_EQ(Plot(w, 3101), 0);
    OsSetSetupFlag(28, 0);
    OsSetSetupFlag(29, 0);
    std::uint8_t before[16];
    McsGetChangeBits(before);
    const int expected[][2] = {{1, 0}, {1, 1}, {2, 0}, {0, 0}, {1, 0}};
    for (const auto& e : expected) {
        Key(w, '=');
        EXPECT_EQ(OsGetSetupFlag(28), e[0]);
        EXPECT_EQ(OsGetSetupFlag(29), e[1]);
    }
    std::uint8_t after[16];
    McsGetChangeBits(after);
    EXPECT_EQ(std::memcmp(before, after, 16), 0);
}

TEST_F(Graph3DWindowTest, ClearAllRestoresTheParameterRangesByTheAngleUnit) {
    Surface(1, "x^2-y^2");
    Graph3DWindow* w = Open();
    ASSERT_EQ(Plot(w, 3101), 0);
    SetView(G3View::kXMax, "9");
    for (const auto& [unit, bound] : {std::pair{0, 180}, std::pair{2, 200}}) {
        SetAngle(unit);
        w->ClearAll();
        EXPECT_FALSE(w->Loaded());
        const char* formula = w->FormulaLine()->Text();
        EXPECT_STREQ(formula ? formula : "", "");
        EXPECT_EQ(Stored(0xE4D7), -bound);
        EXPECT_EQ(Stored(0xE4D8), bound);
        EXPECT_EQ(Stored(0xE4D9), -bound);
        EXPECT_EQ(Stored(0xE4DA), bound);
        EXPECT_EQ(Stored(0xE411), 3);
    }
}

TEST_F(Graph3DWindowTest, TraceStartsAtTheGridCentreAndMovesByKeys) {
    Surface(1, "x^2-y^2+x*y");
    Graph3DWindow* w = Open();
    ASSERT_EQ(Plot(w, 3101), 0);
    Command(w, 3008);
    EXPECT_EQ(w->Mode(), GrfMode::kTrace);
    EXPECT_EQ(w->Trace().i, 12);
    EXPECT_EQ(w->Trace().j, 12);
    EXPECT_EQ(Stored(0xE430), 0);
    EXPECT_EQ(Stored(0xE431), 0);
    EXPECT_EQ(Stored(0xE432), 0);
    EXPECT_TRUE(w->CursorShown());
    ASSERT_NE(w->Readout(0), nullptr);
    for (std::uint16_t k : {609, 609, 606}) Key(w, k);  // i + 2, j + 1
    const double x = 0.5, y = 0.25;
    EXPECT_DOUBLE_EQ(Stored(0xE430), x);
    EXPECT_DOUBLE_EQ(Stored(0xE431), y);
    EXPECT_NEAR(Stored(0xE432), x * x - y * y + x * y, 1e-12);
    // Held to the grid.
    for (int n = 0; n < 30; ++n) Key(w, 607);
    EXPECT_EQ(w->Trace().j, 0);
    EXPECT_DOUBLE_EQ(Stored(0xE431), -3);
    Key(w, 27);
    EXPECT_EQ(w->Mode(), GrfMode::kIdle);
    EXPECT_FALSE(w->CursorShown());
    EXPECT_EQ(w->Readout(0), nullptr);
}

TEST_F(Graph3DWindowTest, TraceToValuesOutsideTheRangeHidesTheCursor) {
    Surface(1, "x*y");
    Graph3DWindow* w = Open();
    ASSERT_EQ(Plot(w, 3101), 0);
    ASSERT_EQ(w->TraceTo(Real("1.1"), Real("-0.7")), 0);
    EXPECT_EQ(w->Trace().i, 16);  // (1.1 + 3) / 0.25 = 16.4
    EXPECT_EQ(w->Trace().j, 9);   // (-0.7 + 3) / 0.25 = 9.2
    EXPECT_NEAR(Stored(0xE432), 1.1 * -0.7, 1e-12);
    EXPECT_TRUE(w->CursorShown());
    ASSERT_EQ(w->TraceTo(Real("5"), Real("1")), 0);
    EXPECT_EQ(w->Trace().i, 24);
    EXPECT_EQ(w->Trace().j, 16);
    EXPECT_DOUBLE_EQ(Stored(0xE432), 5);
    EXPECT_TRUE(w->Trace().outside);
    EXPECT_FALSE(w->CursorShown());
    ASSERT_EQ(w->TraceTo(Real("-4"), Real("0")), 0);
    EXPECT_EQ(w->Trace().i, 0);
    EXPECT_FALSE(w->CursorShown());
}

TEST_F(Graph3DWindowTest, ZCalAndTypedTraceKeysAskForValues) {
    Surface(1, "x*y+1");
    Graph3DWindow* w = Open();
    ASSERT_EQ(Plot(w, 3101), 0);
    auto answer = [this](const char* first, const char* second) {
        script.Then([this, first, second] {
            GrfInputDialog* d = nullptr;
            for (GuiObject* c = pm->FirstChild(); c && !d; c = c->NextSibling())
                d = dynamic_cast<GrfInputDialog*>(c);
            ASSERT_NE(d, nullptr) << "no Enter Value dialog";
            if (first) d->Row(GrfInputDialog::kFirstId)->SetText(first);
            d->Row(GrfInputDialog::kSecondId)->SetText(second);
            PushPress(d->Find(GuiButtonId::kOk, true));
        });
        script.Ticks(2);
    };
    script.Then([w] { Command(w, 3068); });
    answer("2", "0.5");
    script.Run(*pm);
    EXPECT_EQ(w->Mode(), GrfMode::kZCal);
    EXPECT_DOUBLE_EQ(Stored(0xE430), 2);
    EXPECT_DOUBLE_EQ(Stored(0xE432), 2);
    EXPECT_EQ(w->Trace().i, 20);
    EXPECT_EQ(w->Trace().j, 14);
    // In the trace a digit opens the dialog with it as the first input.
    Key(w, 27);
    Command(w, 3008);
    script.Then([w] { Key(w, '1'); });
    answer(nullptr, "-1");
    script.Run(*pm);
    EXPECT_DOUBLE_EQ(Stored(0xE430), 1);
    EXPECT_DOUBLE_EQ(Stored(0xE431), -1);
    EXPECT_DOUBLE_EQ(Stored(0xE432), 0);
}

TEST_F(Graph3DWindowTest, ATypedFunctionIsRedrawnInsteadOfTheSelection) {
    Surface(1, "x^2-y^2");
    Graph3DWindow* w = Open();
    ASSERT_EQ(Plot(w, 3101), 0);
    ASSERT_EQ(w->PlotTypedText("z=x+y", false), 0);
    EXPECT_EQ(w->DisplayText(), "z=x+y");
    ASSERT_EQ(Plot(w, 3014), 0);
    EXPECT_EQ(w->DisplayText(), "z=x+y");
    // A relation is solved for z first.
    ASSERT_EQ(w->PlotTypedText("z-x=0", true), 0);
    ASSERT_NE(w->Mesh(), nullptr);
    EXPECT_EQ(w->Mesh()->At(12, 3).z, 0);
    EXPECT_EQ(w->Mesh()->At(16, 3).z, w->Mesh()->At(16, 20).z);
    // Draw takes the editor's row again.
    ASSERT_EQ(Plot(w, 3101), 0);
    EXPECT_EQ(w->DisplayText(), "z1=x^2-y^2");
}

// A field elsewhere that holds the focus and hands over what is dragged.
class DraggedFrom : public GuiObject {
public:
    explicit DraggedFrom(const char* text) : GuiObject(GuiRect(0, 0, 10, 10), 77, 0), text_(text) {}
    std::uint16_t Message(GuiMessage& m) override {
        if (m.type == GuiMsg::kDraggedClip) {
            *static_cast<std::unique_ptr<OsClipData>*>(m.Pointer0()) =
                OsClipText::OsClipTextFromString(MbString(text_));
            return 0;
        }
        return GuiObject::Message(m);
    }

private:
    const char* text_;
};

TEST_F(Graph3DWindowTest, APenUpDropsTheDraggedExpressionAsTheNewSurface) {
    Surface(1, "x^2-y^2");
    Graph3DWindow* w = Open();
    ASSERT_EQ(Plot(w, 3101), 0);
    w->RunCommand(3052);  // View-x, stored: the drop's plot reads it
    auto* source = new DraggedFrom("x*y");
    pm->Add(source, false);
    pm->MoveFocusTo(source);
    GuiMessage up;
    up.type = GuiMsg::kPenUp;
    up.target = w;
    up.SetWord0(GuiPackPoint(80, 200));
    w->Message(up);
    EXPECT_EQ(w->DisplayText(), "z=x\xEE\x92y");
    ASSERT_NE(w->Mesh(), nullptr);
    EXPECT_EQ(w->Mesh()->At(16, 20).z, int(1.0 * 2 / 6 * 4096));
    EXPECT_EQ(w->Theta(), 0);
    EXPECT_EQ(Graph3DSharedAngles().phi, 90);
    bool focused = false;
    for (GuiObject* p = pm->GetFocusObject(); p; p = p->Parent()) focused = focused || p == w;
    EXPECT_TRUE(focused);
}

TEST_F(Graph3DWindowTest, TheWindowFactoryOpensItForDraw) {
    Surface(1, "x^2-y^2");
    script.Then([] { OsOpenWindowOfType(3101, 0, 1); });
    script.Run(*pm);
    auto* w = dynamic_cast<Graph3DWindow*>(app->WindowOfType(207));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Loaded());
}

}  // namespace
}  // namespace tl

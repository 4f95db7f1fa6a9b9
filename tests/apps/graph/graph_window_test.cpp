// The graph window: its layout and resizing, menus and their enabling,
// leaving a mode, trace with tangent, normal and inverse, and the sketch
// tools under the pen and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/controller/grf_stat_data.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/dialogs/grf_points_dialog.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "apps/graph/shared/editor/grf_editor_dialogs.h"
#include "apps/graph/shared/table/table_window.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window.h"
#include "graph_app_fixture.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_widget_paint.h"
#include "os/os_messages.h"
#include "os/os_window_factory.h"
#include "support/gui_tool_picture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

constexpr std::uint16_t kEsc = 27;
constexpr std::uint16_t kExe = 13;
constexpr std::uint16_t kRight = 609;
constexpr std::uint16_t kLeft = 608;

class GraphWindowTest : public GraphAppFixture {
protected:
    GraphWindowTest() {
        OsSetSetupFlag(14, 1);  // coordinates shown
    }
    GraphWindow* Open() {
        auto* w = new GraphWindow(OsFullAppRect(), app);
        app->AddWindow(w, false);
        return w;
    }
    // The graph editor's rows, as the editor would answer them.
    void Rows(std::vector<std::string> formulas, int type = GrfGraphType::kY) {
        GrfGlobals().editor.readSheetRow = [formulas, type](int row, GrfSheetRow& out) {
            if (row < 1 || row > int(formulas.size())) return 0;
            out.typeCommand = type;
            out.text = Tokens(formulas[std::size_t(row - 1)]);
            out.selected = true;
            return 1;
        };
    }
    static std::uint16_t Command(GraphWindow* w, int command, std::uint32_t value = 0) {
        GuiMessage m;
        m.type = GuiSignalType(std::uint16_t(command), 8);
        m.data = std::uint16_t(command);
        m.target = w;
        m.SetWord0(value);
        return w->Message(m);
    }
    static void Key(GraphWindow* w, std::uint16_t key) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.SetKeyCode(key);
        m.target = w->SubView();
        w->SubView()->Message(m);
    }
    static void Pen(GraphWindow* w, std::uint16_t type, int x, int y) {
        GuiMessage m;
        m.type = type;
        m.SetWord0(GuiPackPoint(std::int16_t(x), std::int16_t(y)));
        m.target = w->SubView();
        w->SubView()->Message(m);
    }
    static void Drag(GraphWindow* w, int x0, int y0, int x1, int y1) {
        Pen(w, GuiMsg::kPenDown, x0, y0);
        Pen(w, GuiMsg::kPenMove, x1, y1);
        Pen(w, GuiMsg::kPenUp, x1, y1);
    }
    static std::string Formula(GraphWindow* w) {
        const char* t = w->FormulaLine()->Text();
        return t ? t : "";
    }
    static double Number(std::uint16_t code) {
        BcdReal r{};
        GrfReadCodeNumber(code, &r);
        return std::stod(Text(r));
    }
    void Golden(const char* name) {
        GuiRepaint(pm);
        EXPECT_TRUE(test::MatchesGolden(Raster(), name, "graph")) << name;
    }
    static bool Enabled(GraphWindow* w, int id) {
        GuiMenuItem* item = w->MenuBar()->FindItemByText(OsGetMessage(id));
        EXPECT_NE(item, nullptr) << id;
        return item && item->IsEnabled();
    }
};

TEST_F(GraphWindowTest, FullHeightFromTheWindowHeight) {
    EXPECT_TRUE(GraphWindow::IsFullHeight((240 - 50) / 2 + 33, 240));
    EXPECT_FALSE(GraphWindow::IsFullHeight((240 - 50) / 2 + 32, 240));
    GraphWindow* w = Open();
    EXPECT_TRUE(w->FullHeight());
    w->Resize(OsUpperHalfRect());
    EXPECT_FALSE(w->FullHeight());
}

TEST_F(GraphWindowTest, LayoutGivesTheFormulaLineTheBottom) {
    GraphWindow* w = Open();
    const GuiRect& f = w->Frame();
    const GuiRect& line = w->FormulaLine()->Frame();
    EXPECT_EQ(line.left, f.left);
    EXPECT_EQ(line.right, f.right);
    EXPECT_EQ(line.bottom, f.bottom);
    EXPECT_EQ(w->SubView()->Frame().bottom, w->Client().bottom - GraphWindow::kFormulaLineHeight);
    EXPECT_EQ(w->Controller().Owner, w);
    EXPECT_EQ(w->WindowVariant(), 204);
}

TEST_F(GraphWindowTest, ResizeKeepsTheLayersOnlyBetweenFullAndHalf) {
    // Old window: the lower half (top 132, bottom 227) or the upper half.
    struct Case {
        const char* what;
        GuiRect from;
        GuiRect to;
        bool kept;
    };
    const GuiRect upper(1, 33, 158, 128);
    const GuiRect lower(1, 132, 158, 227);
    auto grown = [](GuiRect r, int top, int bottom) {
        r.top = std::int16_t(r.top + top);
        r.bottom = std::int16_t(r.bottom + bottom);
        return r;
    };
    const Case cases[] = {
        {"down by 99", upper, grown(upper, 0, 99), true},
        {"down by 100", upper, grown(upper, 0, 100), true},
        {"down by 101", upper, grown(upper, 0, 101), true},
        {"shrinks up by 99", grown(upper, 0, 100), grown(upper, 0, 1), true},
        {"shrinks up by 101", grown(upper, 0, 101), upper, true},
        {"up by 100", lower, grown(lower, -100, 0), true},
        {"up by 101", lower, grown(lower, -101, 0), true},
        {"shrinks down by 99", grown(lower, -99, 0), lower, true},
        {"bottom up while 100 taller", lower, grown(lower, -110, -10), false},
        {"one pixel taller", upper, grown(upper, 0, 1), false},
        {"narrower", upper, GuiRect(1, 33, 150, 128), false},
        {"moved", upper, grown(upper, 5, 5), true},
    };
    for (const Case& c : cases) {
        GraphWindow* w = Open();
        w->Resize(c.from);
        GuiBitmap* before = w->SubView()->GraphLayer();
        GuiGetMessageQueue()->PurgeTarget(w->SubView());
        w->Resize(c.to);
        bool redraw = false;
        GuiGetMessageQueue()->PurgeMatching([&](const GuiMessage& m) {
            redraw = redraw || m.type == GuiSignalType(GraphSubView::kReDrawCommand, 8);
            return false;
        });
        EXPECT_EQ(w->SubView()->GraphLayer() == before, c.kept) << c.what;
        EXPECT_EQ(redraw, !c.kept) << c.what;
        app->RemoveWindow(w);
    }
}

int Entries(const GuiMenuEntry* bar, int id) {
    for (const GuiMenuEntry* e = bar; !e->IsTerminator(); ++e) {
        if (e->messageId == id) {
            int n = 0;
            for (const GuiMenuEntry* s = e->submenu; !s->IsTerminator(); ++s) ++n;
            return n;
        }
        if (e->submenu)
            if (const int n = Entries(e->submenu, id)) return n;
    }
    return 0;
}

TEST_F(GraphWindowTest, MenusWithoutSymbolicModeLoseTheirItems) {
    EXPECT_EQ(Entries(GrfGraphWindowMenus(false), 682), 17);
    EXPECT_EQ(Entries(GrfGraphWindowMenus(false), 706), 13);
    EXPECT_EQ(Entries(GrfGraphWindowMenus(true), 682), 7);
    EXPECT_EQ(Entries(GrfGraphWindowMenus(true), 706), 10);
    CasSetNoSymbolicMode(1);
    GraphWindow* w = Open();
    EXPECT_EQ(w->MenuDescription(), GrfGraphWindowMenus(true));
    EXPECT_EQ(w->MenuBar()->FindItemByText(OsGetMessage(681)), nullptr);  // Square
    EXPECT_NE(w->MenuBar()->FindItemByText(OsGetMessage(679)), nullptr);  // Previous
    CasSetNoSymbolicMode(0);
    // The first item shown is the first of the display order.
    const GuiMenuEntry* bar = GrfGraphWindowMenus(false);
    int n = 0;
    while (!bar[n].IsTerminator()) ++n;
    EXPECT_EQ(bar[n - 1].messageId, 41);
}

TEST_F(GraphWindowTest, ToolBarHasItsTwelveIconsEachWholeOnItsButton) {
    int count = 0;
    const std::uint16_t* commands = GrfGraphToolCommands(count);
    ASSERT_EQ(count, 12);
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(test::FitsToolButtonFace(GrfGraphToolIcon(commands[i]))) << commands[i];
    for (const std::uint16_t command : {3109, 3110, 3097})
        EXPECT_TRUE(test::FitsToolButtonFace(GrfTableToolIcon(command))) << command;
}

TEST_F(GraphWindowTest, MenuItemsFollowTheItemsAndTheView) {
    GraphWindow* w = Open();
    EXPECT_FALSE(Enabled(w, 674));  // Trace without items
    EXPECT_FALSE(Enabled(w, 114));  // Zoom Auto
    Rows({"x+1"});
    Command(w, 3097);
    EXPECT_TRUE(Enabled(w, 674));
    EXPECT_TRUE(Enabled(w, 697));   // Inverse of a graph in x
    EXPECT_TRUE(Enabled(w, 711));   // Root
    EXPECT_FALSE(Enabled(w, 707));  // Intersect needs two
    EXPECT_TRUE(Enabled(w, 680));   // Round
    GrfSetViewXLog(1);
    w->UpdateMenuStates();
    EXPECT_FALSE(Enabled(w, 680));
    EXPECT_FALSE(Enabled(w, 698));  // Line
    EXPECT_FALSE(Enabled(w, 681));  // Square with one log axis
    GrfSetViewXLog(0);
    GrfSetViewWindowSetting0(1);
    w->UpdateMenuStates();
    EXPECT_FALSE(Enabled(w, 674));
    EXPECT_FALSE(Enabled(w, 711));
    EXPECT_TRUE(Enabled(w, 114));
}

TEST_F(GraphWindowTest, EndModeRemovesOnlyTrailingTemporaryItems) {
    struct Case {
        int items;
        int after;
    };
    for (const Case& c : {Case{30, 30}, Case{31, 30}, Case{32, 30}}) {
        GraphWindow* w = Open();
        GraphController& g = w->Controller();
        while (g.ItemCount < c.items)
            g.AddItem(std::make_unique<GraphItem>(0x100u, Tokens("x").c_str(), 0, 0));
        w->SetMode(GrfMode::kPlotWait);
        w->EndMode(false);
        EXPECT_EQ(g.ItemCount, c.after) << c.items;
        // Idle: nothing is removed.
        g.AddItem(std::make_unique<GraphItem>(0x100u, Tokens("x").c_str(), 0, 0));
        w->EndMode(false);
        EXPECT_EQ(g.ItemCount, c.after + 1);
        app->RemoveWindow(w);
    }
}

TEST_F(GraphWindowTest, EndingIdleClearsTheFormulaLineText) {
    GraphWindow* w = Open();
    w->FormulaLine()->SetText("y=x");
    EXPECT_EQ(w->EndMode(false), 0);
    EXPECT_EQ(Formula(w), "");
}

TEST_F(GraphWindowTest, ReadoutsAndSketchLabel) {
    GraphWindow* w = Open();
    w->Controller().Format = GrfReadFormatBits();
    w->ShowSketchLabel("Line");
    ASSERT_NE(w->ReadoutBox(4), nullptr);
    EXPECT_TRUE(w->SketchLabelShown());
    EXPECT_EQ(w->ReadoutBox(4)->Frame().left, w->SubView()->Frame().left);
    w->ShowReadouts(Real("1.5"), Real("2"), "X=", "Y=");
    EXPECT_EQ(w->Mode(), GrfMode::kReadout);
    EXPECT_EQ(std::string(w->ReadoutBox(1)->GetText()), "X=1.5");
    EXPECT_EQ(std::string(w->ReadoutBox(2)->GetText()), "Y=2");
    EXPECT_EQ(w->ReadoutBox(1)->Frame().bottom, w->SubView()->Frame().bottom);
    w->EndMode(false);
    EXPECT_EQ(w->ReadoutBox(1), nullptr);
    EXPECT_FALSE(w->SketchLabelShown());
}

TEST_F(GraphWindowTest, FactoryOpensTheWindowForItsRequests) {
    OsAppView* w = OsOpenWindowOfType(204, 0, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TypeCode(), 204);
    EXPECT_NE(dynamic_cast<GraphWindow*>(w), nullptr);
}

// ---- trace ----

TEST_F(GraphWindowTest, TraceRootRunMatchesGoldens) {
    Rows({"x^2-2"});
    GraphWindow* w = Open();
    ASSERT_EQ(Command(w, 3097), 0);
    Golden("graph_window_plot");
    Command(w, 3008);
    EXPECT_EQ(w->Mode(), GrfMode::kTrace);
    // The trace starts in the middle column: x = 0.
    EXPECT_DOUBLE_EQ(Number(GrfSysVar::kXc), 0);
    for (int i = 0; i < 3; ++i) Key(w, kRight);
    EXPECT_DOUBLE_EQ(Number(GrfSysVar::kXc), 0.3);
    EXPECT_DOUBLE_EQ(Number(GrfSysVar::kYc), -1.91);
    EXPECT_EQ(std::string(w->ReadoutBox(1)->GetText()).rfind("xc=", 0), 0u);
    Golden("graph_window_trace");
    Command(w, 3060);
    EXPECT_EQ(w->Mode(), GrfMode::kResult);
    EXPECT_NEAR(Number(GrfSysVar::kXc), -1.414213562, 1e-9);
    Golden("graph_window_root");
    Key(w, kRight);
    EXPECT_NEAR(Number(GrfSysVar::kXc), 1.414213562, 1e-9);
    EXPECT_NEAR(Number(GrfSysVar::kYc), 0, 1e-9);
    Golden("graph_window_root_next");
    Key(w, kEsc);
    EXPECT_EQ(w->Mode(), GrfMode::kIdle);
}

TEST_F(GraphWindowTest, TraceScrollsAtTheRightEdgeOnlyWithFunctionsOfX) {
    Rows({"x"});
    GraphWindow* w = Open();
    Command(w, 3097);
    Command(w, 3008);
    GraphController& g = w->Controller();
    while (g.Session->PixX < g.PixRight) Key(w, kRight);
    const double before = std::stod(ViewVar(kGrfXMin));
    Key(w, kRight);
    EXPECT_NEAR(std::stod(ViewVar(kGrfXMin)) - before, 0.8, 1e-9);
    EXPECT_EQ(g.Session->PixX, g.PixRight - 7);
    EXPECT_NEAR(Number(GrfSysVar::kXc), 7.8, 1e-9);

    // With a parametric graph present the cursor stops at the edge.
    Rows({"x"});
    g.ClearItemCache();
    Command(w, 3097);
    g.AddItem(std::make_unique<GraphItem>(0x401u, Tokens("T").c_str(), Tokens("T").c_str(), 0, 0));
    Command(w, 3008);
    while (g.Session->PixX < g.PixRight) Key(w, kRight);
    const std::string xmin = ViewVar(kGrfXMin);
    Key(w, kRight);
    EXPECT_EQ(ViewVar(kGrfXMin), xmin);
    EXPECT_EQ(g.Session->PixX, g.PixRight);
}

TEST_F(GraphWindowTest, NormalAtAHorizontalTangentIsVertical) {
    OsSetSetupFlag(kFlagSketchLine, 1);
    Rows({"x^2"});
    GraphWindow* w = Open();
    Command(w, 3097);
    Command(w, 3023);
    EXPECT_EQ(w->Mode(), GrfMode::kTrace);
    Key(w, kExe);
    EXPECT_EQ(Formula(w), "x=0");
}

TEST_F(GraphWindowTest, TangentWithLabelShowsItsEquationOnTheSecondExe) {
    OsSetSetupFlag(kFlagSketchLine, 2);
    Rows({"x^2"});
    GraphWindow* w = Open();
    Command(w, 3097);
    Command(w, 3022);
    for (int i = 0; i < 3; ++i) Key(w, kRight);
    const int items = w->Controller().ItemCount;
    Key(w, kExe);
    EXPECT_EQ(w->Controller().ItemCount, items + 1);  // the line is drawn
    EXPECT_EQ(Formula(w), "");
    // The cursor keys wait while the line waits for EXE.
    Key(w, kRight);
    EXPECT_EQ(w->Controller().Session->X.exp, w->Controller().PixelToWorldX(w->Controller().Session->PixX).exp);
    Key(w, kExe);
    EXPECT_EQ(Formula(w).rfind("y=", 0), 0u);
    EXPECT_NE(Formula(w).find("0.6"), std::string::npos) << Formula(w);
}

TEST_F(GraphWindowTest, InverseExchangesTheVariables) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"x+1", "y+1"}, Case{"x+xy", "y+xy"}, Case{"max(x,2)", "max(y,2)"},
                          Case{"y-x_1", "x-x_1"}, Case{"x\xEE\x92" "y", "y\xEE\x92" "x"}})
        EXPECT_EQ(GrfExchangeXY(c.in), c.out) << c.in;
    OsSetSetupFlag(kFlagSketchLine, 1);
    Rows({"x+1"});
    GraphWindow* w = Open();
    Command(w, 3097);
    Command(w, 3024);
    EXPECT_EQ(Formula(w), "x=y+1");
    EXPECT_EQ(w->Mode(), GrfMode::kIdle);
    EXPECT_NE(w->Controller().Items[w->Controller().ItemCount - 1]->Flags & 0x200u, 0u);
}

// ---- modes ----

TEST_F(GraphWindowTest, LineWithLabelWaitsForExe) {
    OsSetSetupFlag(kFlagSketchLine, 2);
    GraphWindow* w = Open();
    const GuiRect v = w->SubView()->Frame();
    Command(w, 3019);
    EXPECT_EQ(w->Mode(), GrfMode::kLineWait);
    // First point, then the drag to the second.
    Pen(w, GuiMsg::kPenDown, v.left + 40, v.top + 40);
    Pen(w, GuiMsg::kPenUp, v.left + 40, v.top + 40);
    EXPECT_EQ(w->Mode(), GrfMode::kLineFirst);
    Drag(w, v.left + 40, v.top + 40, v.left + 80, v.top + 60);
    EXPECT_EQ(w->Mode(), GrfMode::kLineExe);
    EXPECT_EQ(std::string(w->ReadoutBox(4)->GetText()), "Line");
    Key(w, kExe);
    EXPECT_EQ(Formula(w).rfind("y=", 0), 0u) << Formula(w);
    EXPECT_EQ(w->Mode(), GrfMode::kIdle);
    // A vertical line gives "x=".
    Command(w, 3019);
    Pen(w, GuiMsg::kPenDown, v.left + 50, v.top + 40);
    Pen(w, GuiMsg::kPenUp, v.left + 50, v.top + 40);
    Drag(w, v.left + 50, v.top + 40, v.left + 50, v.top + 70);
    Key(w, kExe);
    EXPECT_EQ(Formula(w).rfind("x=", 0), 0u) << Formula(w);
}

TEST_F(GraphWindowTest, ReleaseOutsideKeepsTheMode) {
    GraphWindow* w = Open();
    const GuiRect v = w->SubView()->Frame();
    Command(w, 3015);
    Pen(w, GuiMsg::kPenDown, v.left + 30, v.top + 30);
    Pen(w, GuiMsg::kPenUp, v.right + 20, v.top + 30);
    EXPECT_EQ(w->Mode(), GrfMode::kPlotDown);
    GuiBitmap* layer = w->SubView()->GraphLayer();
    auto bits = [&] {
        int n = 0;
        for (int i = 0; i < int(GuiBitmapDataBytes(*layer)); ++i)
            n += __builtin_popcount(layer->data[i]);
        return n;
    };
    const int before = bits();
    Pen(w, GuiMsg::kPenUp, v.left + 30, v.top + 30);
    EXPECT_EQ(w->Mode(), GrfMode::kIdle);
    // Plot draws a single pixel.
    EXPECT_EQ(bits(), before + 1);
}

TEST_F(GraphWindowTest, PanKeysOnlyWhenIdle) {
    GraphWindow* w = Open();
    const std::string xmin = ViewVar(kGrfXMin);
    Command(w, 3019);
    Key(w, kLeft);
    EXPECT_EQ(ViewVar(kGrfXMin), xmin);
    EXPECT_EQ(w->Mode(), GrfMode::kLineWait);
    Key(w, kEsc);
    Key(w, kLeft);
    EXPECT_NEAR(std::stod(ViewVar(kGrfXMin)), std::stod(xmin) - 1.2, 1e-9);
    EXPECT_EQ(w->Mode(), GrfMode::kIdle);
}

TEST_F(GraphWindowTest, TypedKeysOpenTheValueEntry) {
    GraphWindow* w = Open();
    // "=" opens nothing.
    Command(w, 3025);
    Key(w, '=');
    int posted = 0;
    GuiGetMessageQueue()->PurgeMatching([&](const GuiMessage& m) {
        posted += m.type == GuiSignalType(3031, 8);
        return false;
    });
    EXPECT_EQ(posted, 0);
    // "3" opens the circle dialog with 3 in x; OK with an empty radius is
    // ignored, and a radius of 0 is error 16.
    Key(w, '3');
    script.Then([&] {
        GrfPointsEntryDialog* d = nullptr;
        for (GuiObject* c = pm->FirstChild(); c && !d; c = c->NextSibling())
            d = dynamic_cast<GrfPointsEntryDialog*>(c);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(std::string(d->Row(0)->Text()), "3");
        d->Row(1)->SetText("0");
        PushPress(d->Find(1002, true));
    });
    script.Then([&] {
        GrfPointsEntryDialog* d = nullptr;
        for (GuiObject* c = pm->FirstChild(); c && !d; c = c->NextSibling())
            d = dynamic_cast<GrfPointsEntryDialog*>(c);
        ASSERT_NE(d, nullptr) << "an empty radius keeps the dialog";
        d->Row(2)->SetText("0");
        PushPress(d->Find(1002, true));
    });
    AnswerBox();
    script.Run(*pm);
    EXPECT_EQ(w->Mode(), GrfMode::kIdle);
    EXPECT_TRUE(script.UsedUp());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], OsGetMessage(OsErrorMessageId(16)));
}

TEST_F(GraphWindowTest, TypedDistanceShowsD) {
    for (const int flag : {0, 2}) {
        OsSetSetupFlag(kFlagSketchLine, std::uint8_t(flag));
        GraphWindow* w = Open();
        EXPECT_EQ(w->SketchDistanceAt(Real("0"), Real("0"), Real("3"), Real("4")), 0);
        EXPECT_EQ(Formula(w), "D=5") << flag;
        EXPECT_EQ(w->SketchDistanceAt(Real("0"), Real("0"), Real("30"), Real("4")), 16);
        app->RemoveWindow(w);
    }
}

TEST_F(GraphWindowTest, LineEquationOfEqualXDoesNotDivide) {
    GraphWindow* w = Open();
    w->ShowLineEquation(Real("2"), Real("1"), Real("2"), Real("5"));
    EXPECT_EQ(Formula(w), "x=2");
    w->ShowLineEquation(Real("0"), Real("1"), Real("1"), Real("3"));
    EXPECT_EQ(Formula(w), "y=2*x+1");
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// ---- Modify and Dynamic Graph ----

TEST_F(GraphWindowTest, ModifyStepsTheSelectedNumber) {
    Rows({"2x+1"});
    GraphWindow* w = Open();
    Command(w, 3097);
    GrfWriteCodeNumber(0xE428, Real("5"));  // GconWStep
    // The Modify bar comes first: a step of -1 there is stored as 1.
    AnswerModifyBar("-1");
    Command(w, 3007);
    ASSERT_EQ(modifyBars.size(), 1u);
    EXPECT_EQ(modifyBars[0], GuiRect(5, 0, 154, 66));  // 150 x 67 at the top
    EXPECT_DOUBLE_EQ(Number(0xE428), 1);
    ASSERT_EQ(w->Mode(), GrfMode::kModify);
    EXPECT_EQ(std::string(w->ReadoutBox(4)->GetText()), "Modify");
    GuiFormulaLine* line = w->FormulaLine();
    ASSERT_EQ(Formula(w), "2\xEE\x92x+1");
    line->SelectRange(0, 1);
    Key(w, kRight);
    EXPECT_EQ(Formula(w), "3\xEE\x92x+1");
    EXPECT_EQ(line->SelectionStart(), 0);
    EXPECT_EQ(line->SelectionEnd(), 1);
    EXPECT_EQ(w->Mode(), GrfMode::kModify);
    // Without a selection the whole text steps.
    line->SetText("x");
    Key(w, kRight);
    EXPECT_EQ(Formula(w), "x+1");
    // Leaving puts the saved picture back and drops it.
    Key(w, kEsc);
    EXPECT_EQ(w->Mode(), GrfMode::kIdle);
    EXPECT_NE(McsFindVar("@APLWORK", "grp_mdfy", nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(GraphWindowTest, ModifyWithAFullItemListIsRefused) {
    Rows({"x"});
    GraphWindow* w = Open();
    Command(w, 3097);
    GraphController& g = w->Controller();
    while (g.ItemCount < GraphController::kMaxItems)
        g.AddItem(std::make_unique<GraphItem>(0x100u, Tokens("x").c_str(), 0, 0));
    std::vector<GraphItem*> before(g.Items, g.Items + g.ItemCount);
    script.Then([w] { Command(w, 3007); });
    AnswerModifyBar(nullptr);
    AnswerBox();
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], OsGetMessage(OsErrorMessageId(4)));
    EXPECT_EQ(std::vector<GraphItem*>(g.Items, g.Items + g.ItemCount), before);
    EXPECT_EQ(g.Items[31]->Kind, before[31]->Kind);
    EXPECT_NE(McsFindVar("@APLWORK", "grp_mdfy", nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(GraphWindowTest, DynamicGraphTurnsTheStepAndWrapsByHand) {
    Rows({"A*x"});
    GrfSetModifyName(0, "A");
    GrfSetModifyName(1, "B");
    GrfSetGraph2DSetting1(0);
    GrfWriteCodeNumber(0xE426, Real("1"));
    GrfWriteCodeNumber(0xE427, Real("5"));
    GrfWriteCodeNumber(0xE428, Real("-1"));
    GrfWriteCodeNumber(0xE429, Real("0"));
    GrfWriteCodeNumber(0xE42A, Real("1"));
    GrfWriteCodeNumber(0xE42B, Real("1"));
    GraphWindow* w = Open();
    // The Dynamic Graph dialog comes first: OK as it stands.
    bool asked = false;
    script.Then([this, &asked] {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* d = dynamic_cast<DynamicGraphDialog*>(c)) {
                asked = true;
                GuiMessage ok;
                ok.type = GuiSignalType(GuiButtonId::kOk, 8);
                ok.target = d;
                ok.data = GuiButtonId::kOk;
                GuiGetMessageQueue()->Push(ok);
            }
    });
    Command(w, 3089);
    EXPECT_TRUE(asked);
    ASSERT_EQ(w->Mode(), GrfMode::kDynamic);
    EXPECT_DOUBLE_EQ(Number(0xE428), 1);
    GraphController& g = w->Controller();
    EXPECT_EQ(Text(g.Session->X), "1");
    for (int i = 0; i < 4; ++i) Key(w, kRight);
    EXPECT_EQ(Text(g.Session->X), "5");
    Key(w, kRight);
    EXPECT_EQ(Text(g.Session->X), "1");
    Key(w, kLeft);
    EXPECT_EQ(Text(g.Session->X), "5");
    EXPECT_EQ(std::string(w->ReadoutBox(1)->GetText()), "A=5");
}

TEST_F(GraphWindowTest, TangentWithoutADerivativeCannotBeSolved) {
    OsSetSetupFlag(kFlagSketchLine, 1);
    Rows({"abs(x)"});
    GraphWindow* w = Open();
    Command(w, 3097);
    Command(w, 3022);
    const int items = w->Controller().ItemCount;
    script.Then([w] { Key(w, kExe); });
    AnswerBox();
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], OsGetMessage(OsErrorMessageId(27)));
    EXPECT_EQ(w->Controller().ItemCount, items);
    // One step away the tangent follows the line (its slope numeric).
    Key(w, kRight);
    Key(w, kExe);
    EXPECT_EQ(Formula(w).rfind("y=0.99999", 0), 0u) << Formula(w);
}

TEST_F(GraphWindowTest, AListInAnotherVariableIsDrawnInIt) {
    // "y=" rows of a list in y: x = y and x = 2y.
    Rows({"{1,2}*y"});
    GraphWindow* w = Open();
    EXPECT_EQ(Command(w, 3097), 0);
    GraphController& g = w->Controller();
    ASSERT_EQ(g.ItemCount, 1);
    EXPECT_EQ(g.Items[0]->Flags & 0xFFFFu, 0x2108u);
    // The point (2, 1) of x = 2y is set.
    int column = 0, row = 0;
    EXPECT_EQ(g.WorldXToPixel(column, Real("2")) | g.WorldYToPixel(row, Real("1")), 0);
    const GuiBitmap* layer = w->SubView()->GraphLayer();
    const int rowBytes = (layer->width + 7) / 8;
    EXPECT_NE(layer->data[row * rowBytes + column / 8] & (0x80 >> (column % 8)), 0);
}

TEST_F(GraphWindowTest, IntegralBoundsChosenWithTheTraceCursor) {
    Rows({"x"});
    GraphWindow* w = Open();
    Command(w, 3097);
    Command(w, 3069);
    ASSERT_EQ(w->Mode(), GrfMode::kTrace);
    GraphController& g = w->Controller();
    ASSERT_NE(g.Session, nullptr);
    EXPECT_EQ(g.Session->Command, 3070);
    EXPECT_EQ(std::string(w->ReadoutBox(4)->GetText()), OsGetMessage(747));
    for (int i = 0; i < 10; ++i) Key(w, kRight);
    Key(w, kExe);
    EXPECT_EQ(g.Session->Command, 3071);
    EXPECT_EQ(Text(g.Session->LastX), "1");
    EXPECT_EQ(g.Session->PixX2, g.Session->PixX);
    for (int i = 0; i < 10; ++i) Key(w, kRight);
    // The upper bound ends the choice: the shading and the value follow
    // (or the box of an algebra that cannot answer yet).
    script.Then([w] { Key(w, kExe); });
    script.Then([this] {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (c->TypeCode() == GuiType::kMessageWindow) {
                GuiObject* ok = c->Find(GuiButtonId::kOk, true);
                if (ok) PushPress(ok);
            }
    });
    script.Run(*pm);
    EXPECT_NE(w->Mode(), GrfMode::kTrace);
    // The bounds in the read-out boxes, each label with its one "=".
    ASSERT_NE(w->ReadoutBox(1), nullptr);
    ASSERT_NE(w->ReadoutBox(2), nullptr);
    EXPECT_EQ(std::string(w->ReadoutBox(1)->GetText()), "Lower=1");
    EXPECT_EQ(std::string(w->ReadoutBox(2)->GetText()), "Upper=2");
}

TEST_F(GraphWindowTest, PointTraceStaysAtItsEndsAndParameterTraceSteps) {
    GraphWindow* w = Open();
    GraphController& g = w->Controller();
    auto data = std::make_unique<StatPlotData>();
    data->Type = 1;
    data->Name = "list1";
    data->X = {Real("-1"), Real("0"), Real("1")};
    data->Y = {Real("4"), Real("5"), Real("6")};
    data->XCount = 1;
    data->YCount = 1;
    g.AddItem(std::make_unique<GraphItem>(std::move(data)));
    Command(w, 3008);
    ASSERT_EQ(w->Mode(), GrfMode::kTrace);
    Key(w, kLeft);
    EXPECT_EQ(g.Session->SubItem, 1);
    EXPECT_EQ(Text(g.Session->X), "-1");
    for (int i = 0; i < 4; ++i) Key(w, kRight);
    EXPECT_EQ(g.Session->SubItem, 3);
    EXPECT_EQ(Text(g.Session->Y), "6");
    Key(w, kEsc);

    // A parametric graph steps by its t step.
    g.ClearItemCache();
    g.AddItem(std::make_unique<GraphItem>(0x401u, Tokens("t").c_str(), Tokens("t^2").c_str(), 0, 0));
    Command(w, 3008);
    ASSERT_EQ(w->Mode(), GrfMode::kTrace);
    EXPECT_EQ(Text(g.Session->T), ViewVar(kGrfTMin));
    Key(w, kRight);
    Key(w, kRight);
    EXPECT_EQ(g.Session->PixX2, 2);
    EXPECT_EQ(Text(g.Session->X), Text(g.Session->T));
    Key(w, kLeft);
    EXPECT_EQ(g.Session->PixX2, 1);
}

TEST_F(GraphWindowTest, WebTraceAlternatesItsMoves) {
    GraphWindow* w = Open();
    GraphController& g = w->Controller();
    g.Format = GrfReadFormatBits();
    // a(n+1) = a(n)/2 + 1 from a0 = 0 (missing: 0).
    g.AddItem(std::make_unique<GraphItem>(GraphItem::SequenceTableTag{}, "\x61\xEC\xFE/2+1", 1,
                                          3136, 1, false, true, true));
    Command(w, 3008);
    ASSERT_EQ(w->Mode(), GrfMode::kTrace);
    EXPECT_EQ(Text(g.Session->X), "0");
    EXPECT_EQ(Text(g.Session->Y), "0");
    const char* expected[][2] = {{"0", "1"}, {"1", "1"}, {"1", "1.5"}, {"1.5", "1.5"}};
    for (const auto& e : expected) {
        Key(w, kExe);
        EXPECT_EQ(Text(g.Session->X), e[0]);
        EXPECT_EQ(Text(g.Session->Y), e[1]);
    }
    EXPECT_EQ(GrfGlobals().webSteps, 4);
    EXPECT_EQ(std::string(w->ReadoutBox(2)->GetText()), "yc=1.5");
    Key(w, '5');  // any other key starts the count again
    EXPECT_EQ(GrfGlobals().webSteps, 0);
    Key(w, kEsc);
    EXPECT_EQ(w->Mode(), GrfMode::kIdle);
}

}  // namespace
}  // namespace tl

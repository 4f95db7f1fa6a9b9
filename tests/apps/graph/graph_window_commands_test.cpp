// The graph window's commands and window messages, its entry points for
// programs and statistics, and the sequence and statistics graph windows.
#include <array>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/controller/grf_stat_data.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "apps/graph/shared/editor/grf_editor_dialogs.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graph/shared/window/graph_window_variants.h"
#include "apps/graph/shared/window/grf_program_entry.h"
#include "base/mb_string.h"
#include "base/mcs_vars.h"
#include "base/os_clip_data.h"
#include "graph_app_fixture.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_picture.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_widget_paint.h"
#include "os/os_input_dialog.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_window_factory.h"
#include "support/pbm_golden.h"

namespace tl {

bool GuiPictureFromVariable(GuiPicture& picture, const char* name, const char* folder);

namespace {


class GraphCommandsTest : public GraphAppFixture {
protected:
    GraphCommandsTest() { OsSetSetupFlag(14, 1); }

    // The window of the request through the factory, as the applications
    // open it.
    GraphWindow* Open(int request = 204) {
        auto* w = dynamic_cast<GraphWindow*>(OsOpenWindowOfType(std::int16_t(request), 0, 1));
        EXPECT_NE(w, nullptr) << request;
        if (GuiMessageQueue* q = GuiGetMessageQueue()) q->PurgeMatching([](const GuiMessage&) {
            return true;
        });
        return w;
    }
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
    static void FollowUp(GraphWindow* w, std::uint16_t code) {
        GuiMessage m;
        m.type = OsMsg::kAfterLoop;
        m.data = code;
        m.target = w;
        w->Message(m);
    }
    // The signals queued for the window, taken out of the queue.
    static std::vector<int> Posted(GraphWindow* w) {
        std::vector<int> out;
        GuiGetMessageQueue()->PurgeMatching([&](const GuiMessage& m) {
            if (m.target == w && m.type >= GuiMsg::kFirstSignal && (m.type & 0xF) == 8)
                out.push_back((m.type - GuiMsg::kFirstSignal) / 16);
            return m.target == w;
        });
        return out;
    }
    static double Width() {
        return std::stod(ViewVar(kGrfXMax)) - std::stod(ViewVar(kGrfXMin));
    }
    static bool LayerPixel(GraphWindow* w, int column, int row) {
        const GuiBitmap* b = w->SubView()->GraphLayer();
        const int rowBytes = (b->width + 7) / 8;
        return (b->data[row * rowBytes + column / 8] & (0x80 >> (column % 8))) != 0;
    }
    static int LayerCount(GraphWindow* w) {
        const GuiBitmap* b = w->SubView()->GraphLayer();
        int n = 0;
        for (int i = 0; i < b->height * ((b->width + 7) / 8); ++i)
            n += __builtin_popcount(b->data[i]);
        return n;
    }
    // A statistics library that loads one scatter graph and counts loads.
    void ScatterStatistics() {
        GrfGlobals().stats.loadGraphColumns = [this](std::array<StatPlotData, 10>& out,
                                                     bool selection, int& error, bool) {
            out = {};
            out[0].Type = 1;
            out[0].X = {Real("1"), Real("2"), Real("3")};
            out[0].Y = {Real("1"), Real("2"), Real("1")};
            loads.push_back(selection);
            error = 0;
            return true;
        };
    }

    // The sequence editor's one selected sequence, a(n).
    static void OneSequence() {
        GrfGlobals().sequences.readSettingForCommand = [](int sequence, std::string& text,
                                                          bool& selected, int) {
            if (sequence != 1) return 0;
            text = "\x61\xEC\xFE";
            selected = true;
            return 1;
        };
    }

    std::vector<bool> loads;
};

// ---- commands and messages ----

TEST_F(GraphCommandsTest, ZoomKeysOnlyWithoutAMode) {
    GraphWindow* w = Open();
    struct Case {
        std::uint16_t key;
        int command;
    };
    for (const Case& c : {Case{'+', 3037}, Case{'-', 3038}, Case{'=', 3039}}) {
        Key(w, c.key);
        EXPECT_EQ(Posted(w), std::vector<int>{c.command}) << char(c.key);
    }
    // In a sketch mode the key is the mode's (typed input opens the entry).
    Command(w, 3025);
    Key(w, '+');
    EXPECT_EQ(Posted(w), std::vector<int>{3031});
}

TEST_F(GraphCommandsTest, ZoomInAndOutByTheFactors) {
    GraphWindow* w = Open();
    struct Case {
        const char* factor;
        int command;
        double ratio;
    };
    const Case cases[] = {{"2", 3037, 0.5}, {"-2", 3037, 2.0}, {"-2", 3038, 0.5}, {"2", 3038, 2.0}};
    for (const Case& c : cases) {
        GrfWriteCodeNumber(0xE424, Real(c.factor));
        GrfWriteCodeNumber(0xE425, Real(c.factor));
        const double before = Width();
        Command(w, c.command);
        EXPECT_NEAR(Width() / before, c.ratio, 1e-9) << c.factor << " " << c.command;
    }
}

TEST_F(GraphCommandsTest, AxesKeyRunsNumberOnOffThenTurnsTheGrid) {
    GraphWindow* w = Open();
    OsSetSetupFlag(16, 1);
    OsSetSetupFlag(15, 0);
    const int axes[] = {0, 2, 1, 0, 2};
    const int grid[] = {0, 1, 1, 1, 0};
    for (int i = 0; i < 5; ++i) {
        Key(w, 'x');
        EXPECT_EQ(OsGetSetupFlag(16), axes[i]) << i;
        EXPECT_EQ(OsGetSetupFlag(15), grid[i]) << i;
    }
}

TEST_F(GraphCommandsTest, ClsWithPendingStatisticsReloadsThem) {
    ScatterStatistics();
    Rows({"x"});
    GraphWindow* w = Open();
    std::array<StatPlotData, 10> records{};
    records[0].Type = 1;
    records[0].X = {Real("1")};
    records[0].Y = {Real("1")};
    ASSERT_EQ(w->PlotStatRecords(3091, records), 0);
    EXPECT_EQ(w->PendingPlot(), 3092);
    Command(w, GraphWindow::kClsCommand);
    EXPECT_EQ(loads, std::vector<bool>{false});
    ASSERT_EQ(w->Controller().ItemCount, 1);
    EXPECT_EQ(w->Controller().Items[0]->Kind, GrfItemKind::kStatistics);
    EXPECT_EQ(w->Controller().Items[0]->StatData->PointCount(), 3);
}

// A histogram bar's point is its left edge: the trace reads that x and
// stands on the bar's middle; a scatter point stands on its own x.
TEST_F(GraphCommandsTest, TraceStandsOnTheMiddleOfAHistogramBar) {
    ScatterStatistics();
    const struct {
        int type;
        const char* column;
    } cases[] = {{4, "3.5"}, {1, "3"}};
    for (const auto& k : cases) {
        GraphWindow* w = Open();
        std::array<StatPlotData, 10> records{};
        records[0].Type = k.type;
        records[0].Width = Real("0.5");
        records[0].X = {Real("3"), Real("4")};
        records[0].Y = {Real("0.25"), Real("0.5")};
        ASSERT_EQ(w->PlotStatRecords(3091, records), 0);
        Command(w, 3008);
        ASSERT_EQ(w->Mode(), GrfMode::kTrace) << k.type;
        GraphController& c = w->Controller();
        ASSERT_NE(c.Session, nullptr);
        EXPECT_EQ(Text(c.Session->X), "3") << k.type;
        int column = 0;
        c.WorldXToPixel(column, Real(k.column));
        EXPECT_EQ(c.Session->PixX, column) << k.type;
    }
}

TEST_F(GraphCommandsTest, FollowUpsKeepOrDropTheTableGraph) {
    GraphWindow* w = Open();
    for (const std::uint16_t code : {1905, 1904}) {
        w->SetPendingPlot(3109);
        FollowUp(w, code);
        EXPECT_EQ(Posted(w), std::vector<int>{GraphWindow::kReDrawCommand}) << code;
        EXPECT_EQ(w->PendingPlot(), code == 1905 ? 3109 : 0) << code;
    }
    // The graph data changed: only a graph from a table or sequence goes.
    w->SetPendingPlot(3097);
    FollowUp(w, 1914);
    EXPECT_EQ(w->PendingPlot(), 3097);
    w->SetPendingPlot(3185);
    FollowUp(w, 1914);
    EXPECT_EQ(w->PendingPlot(), 0);
}

TEST_F(GraphCommandsTest, DrawShadeKeepsTheRelationInTheFirstFreeRow) {
    struct Case {
        int used;
        int stored;
    };
    for (const Case c : {Case{3, 4}, Case{100, 0}}) {
        std::vector<int> written;
        GrfEditorServices& editor = GrfGlobals().editor;
        editor.readSheetRow = [c](int row, GrfSheetRow& out) {
            if (row > c.used) return 0;
            out.typeCommand = GrfGraphType::kY;
            out.text = "x";
            return 1;
        };
        editor.writeSheetRow = [&](int row, const GrfSheetRow& r) {
            EXPECT_EQ(r.typeCommand, GrfGraphType::kShade);
            EXPECT_EQ(r.lineStyle, 2);
            EXPECT_TRUE(r.selected);
            written.push_back(row);
            return 0;
        };
        int shown = 0;
        editor.drawShadeDialog = [&](GrfShadeEntry& e) {
            if (shown++) return 1003;
            e.relation = "{-1,1}";  // between y = -1 and y = 1
            e.pattern = 2;
            return 1002;
        };
        GraphWindow* w = Open();
        boxes.clear();
        script.Then([w] { Command(w, 3197); });
        script.Run(*pm);
        EXPECT_TRUE(boxes.empty()) << boxes[0];
        EXPECT_EQ(written, c.stored ? std::vector<int>{c.stored} : std::vector<int>{}) << c.used;
        // Drawn either way.
        EXPECT_EQ(w->PendingPlot(), 3097) << c.used;
        EXPECT_GT(LayerCount(w), 2000) << c.used;
        app->RemoveWindow(w);
    }
}

// Draw Shade and Built-In open the graph editor's own dialogs: what is typed
// there is shaded or drawn, with no box.
TEST_F(GraphCommandsTest, EditorDialogsAreTheEditorsOwn) {
    GraphWindow* w = Open();
    const int before = LayerCount(w);
    boxes.clear();
    script.Then([w] { Command(w, 3197); });
    script.Then([this] {
        DrawShadeDialog* d = nullptr;
        for (GuiObject* c = pm->FirstChild(); c && !d; c = c->NextSibling())
            d = dynamic_cast<DrawShadeDialog*>(c);
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < 4; ++i) d->Field(i)->SetText(std::array{"-1", "1", "-2", "2"}[i]);
        PushPress(d->Find(1002, true));
    });
    script.Run(*pm);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_EQ(w->PendingPlot(), 3097);
    EXPECT_GT(LayerCount(w), before + 1000);

    script.Then([w] { Command(w, 3143); });  // a.x+b
    script.Then([this] {
        BuiltInFunctionDialog* d = nullptr;
        for (GuiObject* c = pm->FirstChild(); c && !d; c = c->NextSibling())
            d = dynamic_cast<BuiltInFunctionDialog*>(c);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->Count(), 2);
        d->Field(0)->SetText("2");
        d->Field(1)->SetText("1");
        PushPress(d->Find(1002, true));
    });
    script.Run(*pm);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_GE(w->Controller().ItemCount, 1);
}

TEST_F(GraphCommandsTest, SketchTextDrawsWhereThePenLifts) {
    GraphWindow* w = Open();
    script.Then([w] { Command(w, 3021); });
    script.Then([this] {
        OsInputDialog* d = nullptr;
        for (GuiObject* c = pm->FirstChild(); c && !d; c = c->NextSibling())
            d = dynamic_cast<OsInputDialog*>(c);
        ASSERT_NE(d, nullptr);
        d->EditLine()->SetText("AB");
        PushPress(d->Find(1002, true));
    });
    script.Run(*pm);
    ASSERT_EQ(w->Mode(), GrfMode::kTextWait);
    EXPECT_EQ(w->SketchText(), "AB");
    const int before = LayerCount(w);
    const GuiRect& v = w->SubView()->Frame();
    for (const std::uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenMove, GuiMsg::kPenUp}) {
        GuiMessage m;
        m.type = type;
        m.SetWord0(GuiPackPoint(std::int16_t(v.left + 40), std::int16_t(v.top + 40)));
        m.target = w->SubView();
        w->SubView()->Message(m);
    }
    EXPECT_EQ(w->Mode(), GrfMode::kIdle);
    EXPECT_GT(LayerCount(w), before + 5);
    // Its bottom row sits at the pen, nothing lies below it.
    bool below = false;
    for (int x = 38; x < 60; ++x) below = below || LayerPixel(w, x, 42);
    EXPECT_FALSE(below);
}

// A field that holds the key focus and hands over what was dragged out of it.
class DragSource : public GuiObject {
public:
    explicit DragSource(std::string text) : GuiObject(GuiRect(0, 0, 10, 10), 77, 0), text_(std::move(text)) {}
    std::uint16_t Message(GuiMessage& m) override {
        if (m.type == GuiMsg::kDraggedClip) {
            ++asked;
            *static_cast<std::unique_ptr<OsClipData>*>(m.Pointer0()) =
                OsClipText::OsClipTextFromString(MbString(text_.c_str()));
            return 0;
        }
        return GuiObject::Message(m);
    }
    int asked = 0;

private:
    std::string text_;
};

TEST_F(GraphCommandsTest, APenDropFromAnotherFieldPlotsItsText) {
    GraphWindow* w = Open();
    auto* source = new DragSource(Tokens("x^2"));
    pm->Add(source, false);
    pm->MoveFocusTo(source);
    GuiMessage lose;
    lose.type = GuiMsg::kLoseFocus;
    lose.target = w;
    w->Message(lose);
    ASSERT_TRUE(w->GraphNotFocused());
    const int before = LayerCount(w);
    GuiMessage up;
    up.type = GuiMsg::kPenUp;
    const GuiRect& v = w->SubView()->Frame();
    up.SetWord0(GuiPackPoint(std::int16_t(v.left + 20), std::int16_t(v.top + 20)));
    up.target = w;
    w->Message(up);
    EXPECT_EQ(source->asked, 1);
    EXPECT_GT(LayerCount(w), before + 20);
    EXPECT_EQ(GrfGetViewWindowSetting0(), 0);
    // Focused, the pen is the window's own again.
    GuiMessage gain;
    gain.type = GuiMsg::kGainFocus;
    gain.target = w;
    w->Message(gain);
    w->Message(up);
    EXPECT_EQ(source->asked, 1);
}

TEST_F(GraphCommandsTest, LinkFollowsTheSummaryTablesRow) {
    Rows({"x^2"});
    GraphWindow* w = Open();
    Command(w, 3097);
    Command(w, 3011);
    ASSERT_EQ(w->Mode(), GrfMode::kTrace);
    GraphController& c = w->Controller();
    auto send = [w](const GrfTableLink& link) {
        GuiMessage m;
        m.type = kGrfTableLinkMessage;
        m.SetPointer0(new GrfTableLink(link));  // the window's to free
        m.target = w;
        w->Message(m);
    };
    GrfTableLink link;
    link.senderType = 218;
    link.value = Real("1.5");
    send(link);
    ASSERT_NE(c.Session, nullptr);
    EXPECT_EQ(Text(c.Session->X), "1.5");
    EXPECT_EQ(Text(c.Session->Y), "2.25");
    // The plain table's rows do not move a graph in x.
    link.senderType = 205;
    link.value = Real("2");
    send(link);
    EXPECT_EQ(Text(c.Session->X), "1.5");
    link.senderType = 218;
    link.value = Real("-3");
    send(link);
    EXPECT_EQ(Text(c.Session->Y), "9");
    link.cancel = true;
    send(link);
    EXPECT_EQ(w->Mode(), GrfMode::kIdle);
}

// The table beside the graph posts its link; a window with no graph window
// beside it posts nothing.
TEST_F(GraphCommandsTest, TableLinkIsPostedToTheGraphWindowBesideTheTable) {
    struct SummaryTable : OsAppView {
        explicit SummaryTable(OsApplication* a) : OsAppView(OsLowerHalfRect(), nullptr, nullptr, a) {
            type_ = 218;
        }
    };
    Rows({"x^2"});
    GraphWindow* w = Open();
    Command(w, 3097);
    Command(w, 3011);
    ASSERT_EQ(w->Mode(), GrfMode::kTrace);
    auto* table = new SummaryTable(app);
    app->AddLowerWindow(table, false);
    ASSERT_EQ(app->OtherWindow(table), w);
    GrfTableLink link;
    link.value = Real("-1.5");
    link.senderType = 205;  // the sender's own type stands
    EXPECT_TRUE(GrfTableLinkToGraph(*table, link));
    EXPECT_FALSE(GrfTableLinkToGraph(*w, link));
    script.Ticks(2);
    script.Run(*pm);
    GraphController& c = w->Controller();
    ASSERT_NE(c.Session, nullptr);
    EXPECT_EQ(Text(c.Session->X), "-1.5");
    EXPECT_EQ(Text(c.Session->Y), "2.25");
    link.cancel = true;
    EXPECT_TRUE(GrfTableLinkToGraph(*table, link));
    script.Ticks(2);
    script.Run(*pm);
    EXPECT_EQ(w->Mode(), GrfMode::kIdle);
}

// ---- entry points ----

TEST_F(GraphCommandsTest, CircleAndLineAreSkippedOnLogAxes) {
    GrfSetViewXLog(1);
    EXPECT_EQ(GrfCmdCircle(Real("0"), Real("0"), Real("1")), 0);
    EXPECT_EQ(GrfDrawSegmentCommand(Real("0"), Real("0"), Real("1"), Real("1")), 0);
    EXPECT_EQ(app->ActiveWindow(), nullptr);
    GrfSetViewXLog(0);
    EXPECT_EQ(GrfCmdCircle(Real("0"), Real("0"), Real("-2")), 0);
    ASSERT_NE(app->ActiveWindow(), nullptr);
    EXPECT_EQ(app->ActiveWindow()->TypeCode(), 204);
}

TEST_F(GraphCommandsTest, PixelRowsCountFromOne) {
    ASSERT_EQ(GrfCmdPxlOn(10, 1), 0);
    GraphWindow* w = GrfGraphWindowForProgram();
    ASSERT_NE(w, nullptr);
    const int row = w->FullHeight() ? 0 : GraphSubView::HalfLayoutOffset();
    EXPECT_TRUE(LayerPixel(w, 10, row));
    const int before = LayerCount(w);
    EXPECT_EQ(GrfCmdPxlOn(10, 0), 0);
    EXPECT_EQ(LayerCount(w), before);
    EXPECT_EQ(GrfCmdPxlChg(10, 1), 0);
    EXPECT_FALSE(LayerPixel(w, 10, row));
    EXPECT_EQ(GrfCmdText(0, 500, "A"), 8);
}

TEST_F(GraphCommandsTest, ItemCommandsCheckTheRow) {
    Rows({"r=2"}, GrfGraphType::kR);
    EXPECT_EQ(GrfCmdInverse(1), 32);
    EXPECT_EQ(GrfCmdInverse(2), 16);
    Rows({"x^2"});
    EXPECT_EQ(GrfCmdTangent(1, Real("99")), 16);
    EXPECT_EQ(GrfCmdNormal(1, Real("-99")), 16);
    EXPECT_EQ(GrfCmdTangent(1, Real("1")), 0);
}

TEST_F(GraphCommandsTest, ProgramPlotStoresXcAndYcWithoutCoordinates) {
    OsSetSetupFlag(14, 0);
    ASSERT_EQ(GrfCmdPlot(Real("1.5"), Real("-2")), 0);
    BcdReal x{}, y{};
    ASSERT_EQ(GrfReadCodeNumber(GrfSysVar::kXc, &x), 0);
    ASSERT_EQ(GrfReadCodeNumber(GrfSysVar::kYc, &y), 0);
    EXPECT_EQ(Text(x), "1.5");
    EXPECT_EQ(Text(y), "-2");
    GraphWindow* w = GrfGraphWindowForProgram();
    EXPECT_EQ(w->ReadoutBox(1), nullptr);
}

TEST_F(GraphCommandsTest, DrawGraphTextIsGoneAfterReDraw) {
    Rows({"x"});
    ASSERT_EQ(GrfShowGraphAndPlot(Tokens("x^2").c_str()), 0);
    GraphWindow* w = GrfGraphWindowForProgram();
    const int drawn = LayerCount(w);
    EXPECT_EQ(w->Controller().ItemCount, 0);
    Command(w, GraphWindow::kReDrawCommand);
    EXPECT_EQ(w->Controller().ItemCount, 0);
    EXPECT_LT(LayerCount(w), drawn);
    ASSERT_EQ(GrfShowGraphAndPlot(nullptr), 0);
    EXPECT_EQ(w->PendingPlot(), 3097);
    EXPECT_EQ(w->Controller().ItemCount, 1);
}

TEST_F(GraphCommandsTest, StoredPictureReadsBackThroughThePictureReader) {
    GrfCmdCircle(Real("0"), Real("0"), Real("3"));
    GraphWindow* w = GrfGraphWindowForProgram();
    const GuiBitmap& layer = *w->SubView()->GraphLayer();
    ASSERT_EQ(GrfStorePicture("main", "pic1", w), 0);
    const std::vector<std::uint8_t> bytes = VarBytes("main", "pic1");
    const std::size_t rows = std::size_t(layer.height) * ((layer.width + 7u) / 8u);
    ASSERT_EQ(bytes.size(), 16 + ((rows + 3) & ~std::size_t(3)));
    EXPECT_EQ(bytes[2] | bytes[3] << 8, layer.width);
    EXPECT_EQ(bytes[4] | bytes[5] << 8, layer.height);
    for (int i = 12; i < 16; ++i) EXPECT_EQ(bytes[std::size_t(i)], 0) << "no pointer stored";
    GuiPicture picture;
    ASSERT_TRUE(GuiPictureFromVariable(picture, "pic1", "main"));
    ASSERT_NE(picture.Bitmap(), nullptr);
    const GuiBitmap& read = *picture.Bitmap();
    ASSERT_EQ(read.width, layer.width);
    ASSERT_EQ(read.height, layer.height);
    EXPECT_TRUE(std::equal(read.data, read.data + rows, layer.data));
    // Recalled over a cleared layer it gives the same pixels.
    const int count = LayerCount(w);
    w->SubView()->ClearLayers();
    EXPECT_EQ(GrfRecallPicture("main", "pic1", w), 0);
    EXPECT_EQ(LayerCount(w), count);
    McsStoreVar("main", "notpic", 1, 0, nullptr);
    EXPECT_EQ(GrfRecallPicture("main", "notpic", w), 32);
}

TEST_F(GraphCommandsTest, SettingChangesRepostOnlyTheirPendingGraph) {
    GraphWindow* w = Open();
    struct Case {
        int pending;
        bool table;
        std::vector<int> posted;
    };
    const Case cases[] = {{3109, true, {3109}},  {3110, true, {3110}}, {3185, true, {}},
                          {3185, false, {3185}}, {3135, false, {3135}}, {3097, false, {}},
                          {0, true, {}}};
    for (const Case& c : cases) {
        w->SetPendingPlot(std::uint16_t(c.pending));
        if (c.table)
            GrfRepostTableGraphCommand();
        else
            GrfRepostSequenceGraphCommand();
        EXPECT_EQ(Posted(w), c.posted) << c.pending << " " << c.table;
    }
}

TEST_F(GraphCommandsTest, StatisticsReadoutsAndViewWindowsThroughTheEntryPoints) {
    ASSERT_EQ(GrfOpenWindowAndDraw("a=", Real("2"), "b=", Real("3"), 204), 0);
    auto* w = dynamic_cast<GraphWindow*>(app->ActiveWindow());
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->ReadoutBox(2), nullptr);
    EXPECT_EQ(std::string(w->ReadoutBox(1)->GetText()), "a=2");
    EXPECT_EQ(std::string(w->ReadoutBox(2)->GetText()), "b=3");
    ASSERT_EQ(GrfOpenWindowAndShowValueUpper("r=", Real("0.5"), 204), 0);
    EXPECT_EQ(std::string(w->ReadoutBox(3)->GetText()), "r=0.5");
    EXPECT_EQ(w->Mode(), GrfMode::kReadout);
    // A view window stored, changed and recalled.
    SetViewVar(kGrfXMin, "-3");
    GrfSetViewXLog(1);
    ASSERT_EQ(GrfStoreViewWindow("main", "vw1"), 0);
    SetViewVar(kGrfXMin, "-9");
    GrfSetViewXLog(0);
    ASSERT_EQ(GrfRecallViewWindow("main", "vw1"), 0);
    EXPECT_EQ(ViewVar(kGrfXMin), "-3");
    EXPECT_EQ(GrfGetViewXLog(), 1);
    EXPECT_EQ(GrfRecallViewWindow("main", "none"), 32);
}

TEST_F(GraphCommandsTest, TwoListGraphRestoresItsSettings) {
    std::vector<std::pair<int, int>> switched;
    GrfStatServices& stats = GrfGlobals().stats;
    stats.setGraphOn = [&](int graph, int on) {
        switched.emplace_back(graph, on);
        return 0;
    };
    stats.loadListPair = [](const std::string& x, const std::string& y, StatPlotData& out) {
        EXPECT_EQ(x, "list1");
        EXPECT_EQ(y, "list2");
        out.Type = 4;
        out.X = {Real("1"), Real("2")};
        out.Y = {Real("2"), Real("4")};
        return true;
    };
    OsSetSetupFlag(24, 0);
    ASSERT_EQ(GrfShowTwoListStatGraph("list1", "list2"), 0);
    EXPECT_EQ(switched, (std::vector<std::pair<int, int>>{{2, 1}, {2, 0}}));
    EXPECT_EQ(OsGetSetupFlag(24), 0);
    auto* w = dynamic_cast<GraphWindowVariant3002*>(GrfGraphWindowForProgram());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->HasKeptSet());
    // Cls draws the kept set again, not the lists.
    w->Controller().ClearItemCache();
    Command(w, 3207);
    EXPECT_EQ(w->Controller().ItemCount, 1);
}

// ---- the sequence and statistics graph windows ----

TEST_F(GraphCommandsTest, VariantsOpenByTheirRequests) {
    GraphWindow* seq = Open(3000);
    EXPECT_NE(dynamic_cast<GraphWindowVariant3000*>(seq), nullptr);
    EXPECT_EQ(seq->WindowVariant(), 3000);
    GraphWindow* stat = Open(3002);
    EXPECT_NE(dynamic_cast<GraphWindowVariant3002*>(stat), nullptr);
    EXPECT_EQ(stat->WindowVariant(), 3002);
    // The program commands reuse the statistics window.
    EXPECT_EQ(GrfGraphWindowForProgram(), Open(3002));
}

TEST_F(GraphCommandsTest, StatisticsClsGoesThroughTheSelection) {
    ScatterStatistics();
    GraphWindow* w = Open(3002);
    Command(w, GraphWindow::kClsCommand);
    ASSERT_EQ(Posted(w), std::vector<int>{3207});
    Command(w, 3207);
    EXPECT_EQ(loads, std::vector<bool>{true});
    EXPECT_EQ(w->PendingPlot(), 3092);
    EXPECT_EQ(w->Controller().ItemCount, 1);
}

TEST_F(GraphCommandsTest, StatisticsWindowWithoutStatisticsSaysSo) {
    // The statistics services as they are before the application fills them.
    GrfGlobals().stats = GrfStatServices{};
    GraphWindow* w = Open(3002);
    script.Then([w] { Command(w, 3207); });
    AnswerBox();
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], OsGetMessage(OsErrorMessageId(50)));
    EXPECT_EQ(w->Controller().ItemCount, 0);
}

TEST_F(GraphCommandsTest, LinearRegRunsItsKindBySetupFlag51) {
    std::vector<int> kinds;
    GrfGlobals().stats.runCalculation = [&](int kind) { kinds.push_back(kind); };
    ScatterStatistics();
    GraphWindow* w = Open(3002);
    for (const int flag : {0, 1}) {
        OsSetSetupFlag(51, std::uint8_t(flag));
        Command(w, 1311);
    }
    Command(w, 1301);
    Command(w, 1313);
    EXPECT_EQ(kinds, (std::vector<int>{3, 14, 13, 1}));
    EXPECT_EQ(loads.size(), 4u);
}

TEST_F(GraphCommandsTest, AutoStaysDisabledInTheStatisticsWindow) {
    ScatterStatistics();
    GraphWindow* w = Open(3002);
    Command(w, 3207);
    ASSERT_GT(w->Controller().ItemCount, 0);
    w->UpdateMenuStates();
    GuiMenuItem* autoItem = w->MenuBar()->FindItemByText(OsGetMessage(114));
    ASSERT_NE(autoItem, nullptr);
    EXPECT_FALSE(autoItem->IsEnabled());
    GraphWindow* plain = Open(204);
    plain->Controller().AddItem(std::make_unique<GraphItem>(0x100u, Tokens("x").c_str(), 0, 0));
    plain->UpdateMenuStates();
    EXPECT_TRUE(plain->MenuBar()->FindItemByText(OsGetMessage(114))->IsEnabled());
}

TEST_F(GraphCommandsTest, SequenceSumStaysPendingForCls) {
    OneSequence();
    Matrix("\xE4\x47", {{"1", "10", "10", "5", "5"}, {"2", "20", "30", "6", "11"}});
    OsSetSetupFlag(7, 1);
    GraphWindow* w = Open(3000);
    script.Then([w] { Command(w, 3112); });
    // "Type": the second choice, the sum.
    script.Then([this] {
        GuiObject* d = nullptr;
        for (GuiObject* c = pm->FirstChild(); c && !d; c = c->NextSibling())
            if (c->Find(1281, true)) d = c;
        ASSERT_NE(d, nullptr);
        static_cast<GuiRadioButton*>(d->Find(1281, true))->Select(true);
        PushPress(d->Find(1002, true));
    });
    script.Run(*pm);
    EXPECT_EQ(w->PendingPlot(), 3185);
    GraphController& c = w->Controller();
    ASSERT_EQ(c.ItemCount, 1);
    EXPECT_EQ(c.Items[0]->ReadoutClass, 8);  // the sum's
    // Cls draws the sum again without asking.
    c.ClearItemCache();
    Command(w, GraphWindow::kClsCommand);
    ASSERT_EQ(c.ItemCount, 1);
    EXPECT_EQ(c.Items[0]->ReadoutClass, 8);
    EXPECT_EQ(w->PendingPlot(), 3185);
}

// What the user sees of both windows: the sequence window with a plotted
// sequence, the statistics window with a scatter graph.
TEST_F(GraphCommandsTest, SequenceWindowGolden) {
    OneSequence();
    Matrix("\xE4\x47", {{"1", "1", "1", "0", "0"},
                         {"2", "2", "3", "0", "0"},
                         {"3", "3", "6", "0", "0"},
                         {"4", "2", "8", "0", "0"}});
    GraphWindow* seq = Open(3000);
    Command(seq, 3135);
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "sequence_graph_window", "graph"));
}

TEST_F(GraphCommandsTest, StatisticsWindowGolden) {
    ScatterStatistics();
    GraphWindow* stat = Open(3002);
    Command(stat, 3207);
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "stat_graph_window", "graph"));
}

}  // namespace
}  // namespace tl

// The graph view on a host window under the presentation manager: keys and
// pen go in through the event loop; the window, the redraws, the messages
// to the host and the screen are checked.
#include <memory>
#include <string>
#include <vector>

#include "base/setup_state.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_raster.h"
#include "plot/views/graph_tools.h"
#include "plot/views/graph_view.h"
#include "plot_screen_fixture.h"

namespace tl {
namespace {

using test::D;
using test::HalfLinePlot;
using test::Num;

std::string R(const RealRange& r) {
    return "[" + D(r.lo) + ", " + D(r.hi) + "]";
}
std::string R(const char* lo, const char* hi) {
    return R(RealRange(Num(lo), Num(hi)));
}

class GraphViewTest : public test::PlotScreenTest {
protected:
    // 141 x 141 pixels at the screen's corner, so that pixel edges divide
    // evenly: 7 pixels a unit on [-10, 10], 10 on [-7, 7].
    static constexpr GuiRect kFrame{0, 0, 140, 140};

    GraphViewTest() {
        host = MakeHost(kFrame);
        view = Make<GraphView>(host, GuiRect(5, 5, 40, 40), 0, std::uint32_t(77));
    }

    // The view gets the line y = x/2 and fills its host, as owners do.
    HalfLinePlot* Attach() {
        plot = new HalfLinePlot;
        view->SetAxes(plot);
        SendToView(GuiMsg::kParentResized);
        return plot;
    }
    void SendToView(std::uint16_t type, std::uint16_t data = 0) {
        GuiMessage m;
        m.type = type;
        m.data = data;
        m.SetWord0(data);
        view->Message(m);
    }
    void SetWindow(const char* lo, const char* hi) {
        plot->SetXRange(RealRange(Num(lo), Num(hi)));
        plot->SetYRange(RealRange(Num(lo), Num(hi)));
    }
    void Show() { view->InvalidateAndRedraw(); }
    // A framed host in the middle of the screen in place of the plain one,
    // drawn with its view.
    void Reframe() {
        delete host;
        host = MakeHost(GuiRect(9, 29, 151, 171), GuiBorder::kThin);
        view = Make<GraphView>(host, GuiRect(0, 0, 10, 10), 0, std::uint32_t(0));
        Attach();
        view->CreatePanTool();
        screen->Invalidate(host->Frame());
        host->Draw();
    }
    // The keys and pen strokes scripted so far, through the event loop.
    void Run() {
        GuiSetFocus(view);
        script.Run(*pm);
    }
    std::string Window() const { return R(plot->CopyXRange()) + " x " + R(plot->CopyYRange()); }
    static std::string Window(const char* xlo, const char* xhi, const char* ylo, const char* yhi) {
        return R(xlo, xhi) + " x " + R(ylo, yhi);
    }

    test::PlotHostWindow* host = nullptr;
    GraphView* view = nullptr;
    HalfLinePlot* plot = nullptr;
};

TEST_F(GraphViewTest, ANewViewShowsTenEachWayWithTheZoomBoxToolAndAxesModeZero) {
    const ViewBox box = view->Canvas()->GetViewBox();
    EXPECT_EQ(R(box.GetXRange()) + " x " + R(box.GetYRange()), Window("-10", "10", "-10", "10"));
    EXPECT_EQ(view->Canvas()->Target(), view);
    GuiToolRef tool;
    view->PeekTool(tool);
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->Kind(), kGraphZoomBoxToolKind);
    EXPECT_EQ(view->AxesMode(), 0);
    EXPECT_EQ(view->Tag(), 77u);
    EXPECT_TRUE(view->RedrawPending());
    EXPECT_EQ(R(view->SavedDomain()), R("0", "1"));

    Attach();
    EXPECT_EQ(plot->Flags(), PlotFlag::kAxes);  // the mode is not applied yet
    EXPECT_EQ(R(view->SavedDomain()), R("-10", "10"));
    EXPECT_EQ(view->Frame(), host->Client());
    view->CreatePanTool();
    view->PeekTool(tool);
    EXPECT_EQ(tool->Kind(), kGraphPanToolKind);
    EXPECT_EQ(tool->GetOwner(), view);
}

TEST_F(GraphViewTest, PlusAndMinusHalveAndDoubleTheWindowAndRedraw) {
    Attach();
    view->CreatePanTool();
    Show();
    const int drawn = plot->curveDrawings;
    std::vector<std::string> windows;
    auto note = [&] { windows.push_back(Window()); };
    script.Key('+').Then(note).Key('-').Then(note).Key('-').Then(note);
    Run();
    EXPECT_EQ(windows, (std::vector<std::string>{Window("-5", "5", "-5", "5"),
                                                 Window("-10", "10", "-10", "10"),
                                                 Window("-20", "20", "-20", "20")}));
    EXPECT_EQ(plot->curveDrawings, drawn + 3);
    EXPECT_EQ(D(plot->XTickSpacing()), D("5"));
    // Every pass told the host; the loop delivered them as they came.
    EXPECT_GE(host->Count(GraphViewMsg::kDrawn), 3);
    EXPECT_EQ(host->Count(GraphViewMsg::kViewChanged), 0);
}

TEST_F(GraphViewTest, ZoomOutStopsAtAHundredThousandEachRangeByItself) {
    Attach();
    view->CreatePanTool();
    plot->SetXRange(RealRange(Num("-60000"), Num("60000")));
    script.Key('-');
    Run();
    EXPECT_EQ(Window(), Window("-100000", "100000", "-20", "20"));
}

TEST_F(GraphViewTest, ZoomInIsRefusedForTooThinOrTooDistantHeightsAndNarrowsWideXOnly) {
    Attach();
    view->CreatePanTool();
    Show();
    struct Case {
        const char *ylo, *yhi;
    };
    // [0, 20] has an end at 0; a height of 7.5e-5 is below 1e-4; [1e12, 1e12 + 2]
    // lies twelve decades from its height.
    const Case refused[] = {{"-10", "30"}, {"1", "1.00015"}, {"1000000000000", "1000000000004"}};
    for (const Case& k : refused) {
        plot->SetXRange(RealRange(Num("-10"), Num("10")));
        plot->SetYRange(RealRange(Num(k.ylo), Num(k.yhi)));
        const std::string before = Window();
        const int drawn = plot->curveDrawings;
        view->Zoom(-1);
        EXPECT_EQ(Window(), before) << k.ylo;
        EXPECT_EQ(plot->curveDrawings, drawn);
    }
    // An x range narrower than 1e-4 after halving is held at that width.
    plot->SetXRange(RealRange(Num("0"), Num("0.00015")));
    plot->SetYRange(RealRange(Num("-10"), Num("10")));
    view->Zoom(-1);
    EXPECT_EQ(Window(), Window("0.000025", "0.000125", "-5", "5"));
}

TEST_F(GraphViewTest, SetViewBoxRefusesBoxesOutsideItsLimitsAndFollowsTheCanvasShape) {
    Attach();
    Show();
    const std::string before = Window();
    const int drawn = plot->curveDrawings;
    view->SetViewBox(ViewBox(Num("0"), Num("0"), Num("0.00004"), Num("1")));
    view->SetViewBox(ViewBox(Num("0"), Num("0"), Num("2000000"), Num("1")));
    view->SetViewBox(ViewBox(Num("0"), Num("0"), Num("1"), Num("0.00005")));
    EXPECT_EQ(Window(), before);
    EXPECT_EQ(plot->curveDrawings, drawn);

    // Accepted: x as given, y reshaped to the canvas's square.
    view->SetViewBox(ViewBox(Num("-2"), Num("-1"), Num("2"), Num("1")));
    EXPECT_EQ(Window(), Window("-2", "2", "-2", "2"));
    EXPECT_EQ(plot->curveDrawings, drawn + 1);
}

TEST_F(GraphViewTest, TheAxesKeyCyclesFourModesWithTwoAndThreeAlike) {
    Attach();
    view->CreatePanTool();
    plot->SetFlags(PlotFlag::kAxes | PlotFlag::kGridLines | PlotFlag::kGridDots);
    Show();
    const int drawn = plot->curveDrawings;
    std::vector<std::string> seen;
    auto note = [&] {
        seen.push_back(std::to_string(view->AxesMode()) + ":" + std::to_string(plot->Flags()));
    };
    for (int i = 0; i < 4; ++i) script.Key('x').Then(note);
    Run();
    // Bits 0, 1 and 3 by the mode; the grid dots stay the owner's.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:5", "2:13", "3:13", "0:4"}));
    // The redraw flag is left alone, yet the kept picture is never put back:
    // every pass draws the curve again.
    EXPECT_EQ(plot->curveDrawings, drawn + 4);
}

TEST_F(GraphViewTest, CursorKeysPanByTwentyPixels) {
    Attach();
    view->CreatePanTool();
    SetWindow("-7", "7");  // 10 pixels a unit
    Show();
    std::vector<std::string> windows;
    auto note = [&] { windows.push_back(Window()); };
    script.Key(609).Then(note).Key(608).Then(note).Key(606).Then(note).Key(607).Then(note);
    Run();
    EXPECT_EQ(windows, (std::vector<std::string>{
                           Window("-5", "9", "-7", "7"), Window("-7", "7", "-7", "7"),
                           Window("-7", "7", "-5", "9"), Window("-7", "7", "-7", "7")}));
}

TEST_F(GraphViewTest, EscapeBackspaceAndDeleteGoToTheHostAtOnce) {
    Attach();
    view->CreatePanTool();
    script.Key(27).Key(8).Key(600);
    Run();
    std::vector<std::uint16_t> keys;
    for (const auto& [type, data] : host->received)
        if (type == GuiMsg::kKey) keys.push_back(data);
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{27, 8, 8}));
}

TEST_F(GraphViewTest, TheEqualsKeyRestoresTheDomainAndFitsTheCurveGrowingOnly) {
    Attach();
    view->CreatePanTool();
    Show();
    script.Key('+').Key('=');
    Run();
    // The curve over [-10, 10] padded: [-13, 13] x [-6.5, 6.5], then grown to
    // the canvas's square.
    EXPECT_EQ(Window(), Window("-13", "13", "-13", "13"));
}

TEST_F(GraphViewTest, AZoomBoxUnderThreePixelsIsIgnoredAndALargerOneZoomsAndTellsTheHost) {
    Attach();
    SetWindow("-7", "7");
    Show();
    script.PenDown(20, 20).PenMove(22, 60).PenUp(22, 60);
    script.Then([&] { EXPECT_EQ(Window(), Window("-7", "7", "-7", "7")); });
    // Pixels 20..50 across and 20..23 down: x [-5, -2]; y follows the square.
    script.PenDown(20, 20).PenMove(50, 23).PenUp(50, 23);
    Run();
    EXPECT_EQ(R(plot->CopyXRange()), R("-5", "-2"));
    EXPECT_EQ(D(plot->CopyYRange().hi - plot->CopyYRange().lo), D("3"));
    EXPECT_EQ(host->Count(GraphViewMsg::kViewChanged), 1);
}

TEST_F(GraphViewTest, PlusDuringARubberBandEndsItWithoutZooming) {
    Attach();
    Show();
    const test::PbmImage before = test::PbmFromRaster(Raster());
    bool draggingAfter = true;
    test::PbmImage during, after;
    script.PenDown(20, 20).PenMove(60, 70).Then([&] { during = test::PbmFromRaster(Raster()); });
    // The presentation manager holds keys back while the pen is down, so the
    // key goes to the view itself, as a key reaching it mid-drag would.
    GuiMessage plus;
    plus.type = GuiMsg::kKey;
    plus.SetKeyCode('+');
    plus.target = view;
    script.Post(plus).Then([&] {
        GuiToolRef current;
        view->PeekTool(current);
        const auto* tool = dynamic_cast<GraphZoomBoxTool*>(current.Get());
        draggingAfter = tool && tool->Dragging();
        after = test::PbmFromRaster(Raster());
    });
    script.PenUp(60, 70);
    Run();
    EXPECT_FALSE(during == before);  // the band was shown
    EXPECT_FALSE(draggingAfter);
    EXPECT_EQ(after, before);  // and taken away again
    EXPECT_EQ(Window(), Window("-10", "10", "-10", "10"));
    EXPECT_EQ(host->Count(GraphViewMsg::kViewChanged), 0);
}

TEST_F(GraphViewTest, ThePanToolFollowsThePenOnceItHasMovedTwoPixels) {
    Attach();
    view->CreatePanTool();
    SetWindow("-7", "7");
    Show();
    std::vector<std::string> windows;
    auto note = [&] { windows.push_back(Window()); };
    script.PenDown(70, 70).PenMove(71, 71).Then(note);  // one pixel each way: nothing
    script.PenMove(72, 71).Then(note);                  // (2, 1) from the start: pans
    script.PenMove(73, 72).Then(note);                  // (1, 1) from there: nothing
    script.PenUp(73, 72).PenMove(90, 90).Then(note);    // after the pen is up: nothing
    Run();
    EXPECT_EQ(windows,
              (std::vector<std::string>{
                  Window("-7", "7", "-7", "7"), Window("-7.2", "6.8", "-6.9", "7.1"),
                  Window("-7.2", "6.8", "-6.9", "7.1"), Window("-7.2", "6.8", "-6.9", "7.1")}));
    EXPECT_EQ(host->Count(GraphViewMsg::kViewChanged), 1);

    // A copy keeps the owner, the last point and the panning state.
    GraphPanTool pan(view);
    pan.PenDown(GuiEvent{GuiEventType::kPenDown, 0, GuiPackPoint(3, 4)});
    GuiToolRef copy(pan.Clone());
    auto* c = static_cast<GraphPanTool*>(copy.Get());
    EXPECT_EQ(c->GetOwner(), view);
    EXPECT_EQ(c->Last(), (GuiPoint{3, 4}));
    EXPECT_TRUE(c->Panning());
}

TEST_F(GraphViewTest, OneZoomInAfterSwitchingToAxesWithNumbersMatchesTheGolden) {
    Reframe();
    script.Key('x').Key('x').Key('+');
    Run();
    EXPECT_EQ(view->AxesMode(), 2);
    EXPECT_EQ(plot->Flags(), PlotFlag::kAxes | PlotFlag::kNumbers);
    EXPECT_EQ(D(plot->XTickSpacing()), D("2"));
    EXPECT_TRUE(test::MatchesGolden(Raster(), "graph_view_zoomed_numbers", "plot"));
}

TEST_F(GraphViewTest, GridLinesDotsAndNumbersTheOwnerAsksForMatchTheGolden) {
    Reframe();
    plot->SetFlags(PlotFlag::kAxes | PlotFlag::kGridLines | PlotFlag::kGridDots |
                   PlotFlag::kNumbers);
    SetWindow("-6", "6");
    Show();
    EXPECT_TRUE(test::MatchesGolden(Raster(), "graph_view_grid", "plot"));
}

TEST_F(GraphViewTest, WithoutAPlotObjectEveryWindowOperationAndToolDoesNothing) {
    const GuiRect frame = view->Frame();
    view->Zoom(-1);
    view->Zoom(1);
    view->SetViewBox(ViewBox(Num("-1"), Num("-1"), Num("1"), Num("1")));
    view->MatchAspect(1);
    view->PanByPixels(GuiPoint{20, 0});
    view->ZoomToPixelRect(GuiRect(10, 10, 50, 50));
    view->RefreshAxes();
    view->ApplyAxesMode();
    view->FitToParent(host->Client());
    SendToView(GuiMsg::kParentResized);
    EXPECT_EQ(view->Frame(), frame);
    script.Key('+').Key('=').Key(609).Key('x');
    script.PenDown(10, 10).PenMove(30, 30).PenUp(30, 30);
    Run();
    view->CreatePanTool();
    script.PenDown(10, 10).PenMove(30, 30).PenUp(30, 30);
    Run();
    Show();
    EXPECT_EQ(host->Count(GraphViewMsg::kViewChanged), 0);
    EXPECT_EQ(view->Axes(), nullptr);
    EXPECT_EQ(R(view->Canvas()->GetViewBox().GetXRange()), R("-10", "10"));
}

TEST_F(GraphViewTest, TheFocusResetsTheAnswerAndEnterLeaveAndDropGoToTheTool) {
    static std::vector<std::string> stored;
    stored.clear();
    auto* const saved = OsSetupGlobals().setAnswerText;
    OsSetupGlobals().setAnswerText = [](const char* text) {
        stored.emplace_back(text);
        return 0;
    };
    Attach();
    SendToView(GuiMsg::kGainFocus);
    OsSetupGlobals().setAnswerText = saved;
    EXPECT_EQ(stored, (std::vector<std::string>{"0"}));

    struct LogTool : GuiTool {
        explicit LogTool(std::vector<std::string>* log) : log(log) {}
        GuiTool* Clone() const override { return new LogTool(log); }
        void PenDownDirect(uintptr_t a) override { log->push_back("enter " + std::to_string(a)); }
        void PenUpDirect(uintptr_t) override { log->push_back("leave"); }
        void Hook(uintptr_t a) override { log->push_back("drop " + std::to_string(a)); }
        std::vector<std::string>* log;
    };
    std::vector<std::string> log;
    view->SetPendingTool(new LogTool(&log));
    GuiMessage enter;
    enter.type = GuiMsg::kPointerEnter;
    enter.SetWord0(GuiPackPoint(12, 3));
    EXPECT_EQ(view->Message(enter), 0);
    SendToView(GuiMsg::kPointerLeave);
    SendToView(GuiMsg::kDraggedClip, 5);  // commits the pending tool first
    EXPECT_EQ(log, (std::vector<std::string>{"drop 5"}));
    EXPECT_EQ(view->Message(enter), 0);
    SendToView(GuiMsg::kPointerLeave);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "drop 5", "enter " + std::to_string(GuiPackPoint(12, 3)), "leave"}));

    // The drop carries the asker's answer slot: all of the pointer arrives.
    log.clear();
    const uintptr_t wide = (uintptr_t(0x7f12) << 32) | 0x345678u;
    GuiMessage drop;
    drop.type = GuiMsg::kDraggedClip;
    drop.SetPointer0(reinterpret_cast<const void*>(wide));
    EXPECT_EQ(view->Message(drop), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"drop " + std::to_string(wide)}));
}

TEST_F(GraphViewTest, AResizedHostIsFilledAndItsCanvasRefitted) {
    Attach();
    SetWindow("-7", "7");
    Show();
    EXPECT_FALSE(view->RedrawPending());
    host->Resize(GuiRect(0, 0, 70, 140));  // sends 23 to the view
    EXPECT_EQ(view->Frame(), GuiRect(0, 0, 70, 140));
    EXPECT_TRUE(view->RedrawPending());
    // The canvas keeps the window; x keeps its range at the new scale.
    EXPECT_EQ(D(view->Canvas()->XScale()), D("5"));
    EXPECT_EQ(Window(), Window("-7", "7", "-7", "7"));
}

TEST_F(GraphViewTest, APassKeepsAPictureOnlyWhenTheViewIsUncoveredAndMergesItsNotice) {
    Attach();
    view->InvalidateAndRedraw();
    view->InvalidateAndRedraw();
    int queued = 0;
    for (const GuiMessage* m = queue->Head(); m; m = m->link)
        queued += m->type == GraphViewMsg::kDrawn ? 1 : 0;
    EXPECT_EQ(queued, 1);
    EXPECT_TRUE(view->SaveCapture());
    EXPECT_FALSE(view->RestoreCapture());   // never marked valid
    MakeHost(GuiRect(100, 100, 150, 150));  // in front, over the view
    EXPECT_FALSE(view->SaveCapture());
}

}  // namespace
}  // namespace tl

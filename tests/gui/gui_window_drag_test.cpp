// Moving and resizing windows by their frame: the edge bands, the limits of a
// resize, the drag through the event loop and its dotted outline.
#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_probes.h"
#include "gui/gui_window.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

// A draggable window (thick border: client 5 pixels inside) whose drag edges
// and kind a test may set.
struct DragWindow : ProbeWindow {
    explicit DragWindow(const GuiRect& frame, uint8_t kind = GuiType::kWindow)
        : ProbeWindow(frame, GuiWindow::kStyleDraggable) {
        type_ = kind;
    }
    void SetDragEdges(uint8_t edges) { dragEdges_ = edges; }
};

const GuiRect kFrame(20, 20, 119, 99);  // client (25, 25)-(114, 94)

GuiMessage StartDrag(GuiObject* window, uint8_t edges, int x, int y) {
    GuiMessage m;
    m.type = GuiMsg::kStartFrameDrag;
    m.target = window;
    m.data = edges;
    m.SetWord0(GuiPackPoint(int16_t(x), int16_t(y)));
    return m;
}

using GuiWindowDrag = GuiLoopFixture;

TEST_F(GuiWindowDrag, EdgeBandsAreSixPixelsWide) {
    DragWindow w(kFrame);
    struct Case {
        int x, y;
        uint8_t edges;
    };
    for (const Case& c : {Case{20, 50, 4}, Case{25, 50, 4}, Case{26, 50, 0}, Case{114, 50, 8},
                          Case{60, 22, 1}, Case{60, 97, 2}, Case{22, 22, 5}, Case{117, 97, 10},
                          Case{60, 60, 0}})
        EXPECT_EQ(w.EdgeHitTest(GuiPackPoint(int16_t(c.x), int16_t(c.y))), c.edges)
            << c.x << "," << c.y;
    GuiWindow fixed(kFrame, 0);
    EXPECT_EQ(fixed.EdgeHitTest(GuiPackPoint(20, 20)), 0);
}

TEST_F(GuiWindowDrag, AResizeStopsAtTheWindowsLimitsAndAMoveIsNeverLimited) {
    struct Case {
        uint8_t kind;
        uint8_t edges;
        GuiRect dragged;
        GuiRect limited;
    };
    // A plain window keeps 13 of its 100 columns (its client width less 3 may
    // go) and 10 of its 80 rows (its client height may go); other kinds keep 49
    // columns.
    const Case cases[] = {
        {150, 4, GuiRect(115, 20, 119, 99), GuiRect(107, 20, 119, 99)},
        {150, 8, GuiRect(20, 20, 22, 99), GuiRect(20, 20, 32, 99)},
        {150, 1, GuiRect(20, 95, 119, 99), GuiRect(20, 90, 119, 99)},
        {150, 2, GuiRect(20, 20, 119, 24), GuiRect(20, 20, 119, 29)},
        {150, 5, GuiRect(115, 95, 119, 99), GuiRect(107, 90, 119, 99)},
        {150, 4, GuiRect(50, 20, 119, 99), GuiRect(50, 20, 119, 99)},
        {150, 128, GuiRect(115, 95, 119, 99), GuiRect(115, 95, 119, 99)},
        {151, 8, GuiRect(20, 20, 22, 99), GuiRect(20, 20, 68, 99)},
    };
    for (const Case& c : cases) {
        DragWindow w(kFrame, c.kind);
        w.SetDragEdges(c.edges);
        GuiRect r = c.dragged;
        w.LimitDragFrame(r);
        EXPECT_TRUE(r.Equals(c.limited)) << int(c.kind) << " edges " << int(c.edges) << ": "
                                         << r.left << "," << r.top << "," << r.right << ","
                                         << r.bottom;
    }
}

TEST_F(GuiWindowDrag, DraggingTheLeftEdgeThroughTheLoopStopsAtTheLimit) {
    auto* app = Make<Probe>(root.get(), "app", GuiRect(0, 0, 159, 239));
    auto* w = Make<DragWindow>(app, kFrame);
    script.Post(StartDrag(w, GuiDragEdge::kLeft, 20, 50)).PenMove(150, 50).PenUp(150, 50);
    script.Run(*pm);
    EXPECT_TRUE(w->Frame().Equals(GuiRect(107, 20, 119, 99)));
    EXPECT_EQ(w->DragEdges(), 0);
    EXPECT_EQ(pm->ModalCount(), 0);
    EXPECT_FALSE(app->Got(GuiMsg::kPenMove));
}

TEST_F(GuiWindowDrag, AMoveDragShiftsTheWholeFrameInsideTheParentsClient) {
    auto* w = Make<DragWindow>(root.get(), kFrame);
    script.Post(StartDrag(w, GuiDragEdge::kMove, 50, 50)).PenMove(60, 70).PenUp(300, 70);
    script.Run(*pm);
    // The pen is kept inside the root's client: x 300 counts as 159.
    EXPECT_TRUE(w->Frame().Equals(GuiRect(129, 40, 228, 119)));
    EXPECT_TRUE(w->Got(GuiMsg::kResize));
}

TEST_F(GuiWindowDrag, TheOutlineDrawnTwiceLeavesTheScreenAsItWas) {
    auto* w = Make<DragWindow>(root.get(), kFrame);
    GuiMessage redraw;
    redraw.type = GuiMsg::kRedraw;
    redraw.target = pm;
    pm->Message(redraw);
    const test::PbmImage before = test::PbmFromRaster(Raster());
    GuiMessage start = StartDrag(w, GuiDragEdge::kRight | GuiDragEdge::kBottom, 119, 99);
    w->Message(start);
    GuiMessage move;
    move.type = GuiMsg::kPenMove;
    move.SetWord0(GuiPackPoint(139, 129));
    w->Message(move);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "window_drag_outline"));
    w->DrawDragOutline(true);
    EXPECT_EQ(test::PbmFromRaster(Raster()), before);
    // Erasing again changes nothing.
    w->DrawDragOutline(true);
    EXPECT_EQ(test::PbmFromRaster(Raster()), before);
}

}  // namespace
}  // namespace tl

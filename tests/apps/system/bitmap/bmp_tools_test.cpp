// The drawing tools: two-tap placement and handles, snapping, squares,
// circles, ellipses, the eraser, polygons, the selection and text tools.
#include <gtest/gtest.h>

#include <cstring>

#include "bmp_fixture.h"

namespace tl {
namespace {

using test::BmpCanvasFixture;
using namespace BmpCmd;

class BmpToolsTest : public BmpCanvasFixture {
protected:
    BmpTool* Tool() { return canvas->CurrentTool(); }
    int X(std::uint32_t p) { return GuiPackedX(p); }
    int Y(std::uint32_t p) { return GuiPackedY(p); }
};

TEST_F(BmpToolsTest, LineTapsPlaceStartThenEndThenCommitAndStartAgain) {
    Use(kLine);
    Tap(5, 5);
    EXPECT_EQ(Tool()->PointCount(), 1);
    EXPECT_FALSE(Ink(5, 5));  // a preview only: the picture is untouched
    Tap(25, 5);
    EXPECT_EQ(Tool()->PointCount(), 2);
    EXPECT_TRUE(Tool()->HasShape());
    EXPECT_FALSE(Ink(15, 5));
    Tap(15, 20);  // away from both handles: commit, then a new start
    EXPECT_TRUE(Ink(15, 5));
    EXPECT_EQ(Tool()->PointCount(), 1);
    EXPECT_EQ(X(Tool()->StartPoint()), 15);
}

TEST_F(BmpToolsTest, HandlesMoveOnePointAndTheStartAloneMovesToTheTap) {
    Use(kLine);
    Tap(5, 5);
    Tap(8, 7);  // within 4 pixels of the only point: the start moves there
    EXPECT_EQ(Tool()->PointCount(), 1);
    EXPECT_EQ(X(Tool()->StartPoint()), 8);
    Tap(30, 20);
    Drag(31, 21, 35, 25);  // grab the end within 4 pixels
    EXPECT_EQ(X(Tool()->EndPoint()), 35);
    EXPECT_EQ(Y(Tool()->EndPoint()), 25);
    EXPECT_EQ(X(Tool()->StartPoint()), 8);
    Drag(9, 6, 2, 2);  // grab the start
    EXPECT_EQ(X(Tool()->StartPoint()), 2);
    EXPECT_EQ(X(Tool()->EndPoint()), 35);
}

TEST_F(BmpToolsTest, SnappedLineGoesDiagonalOrStraight) {
    struct Case {
        int dx, dy, ex, ey;
    };
    for (const Case c : {Case{5, 10, 10, 10}, Case{4, 10, 0, 10}, Case{10, 3, 10, 0}, Case{-6, 5, -5, 5}}) {
        Use(kSnapLine);
        Tap(10, 10);
        Tap(10 + c.dx, 10 + c.dy);
        EXPECT_EQ(X(Tool()->EndPoint()) - 10, c.ex) << c.dx << "," << c.dy;
        EXPECT_EQ(Y(Tool()->EndPoint()) - 10, c.ey) << c.dx << "," << c.dy;
    }
}

TEST_F(BmpToolsTest, SquareKeepsTheShorterSide) {
    Use(kSquare);
    Tap(10, 10);
    Tap(17, 7);
    EXPECT_EQ(X(Tool()->EndPoint()), 13);
    EXPECT_EQ(Y(Tool()->EndPoint()), 7);
}

TEST_F(BmpToolsTest, CircleRadiusAndEllipseBounds) {
    Use(kCircle);
    Tap(0, 0);
    Tap(10, 10);
    Drag(10, 10, 3, 4);  // the end point dragged within the start's reach
    auto* circle = dynamic_cast<BmpCircleTool*>(Tool());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Radius(), 6);  // sqrt(4 * 4 + 5 * 5) = 6.4
    EXPECT_EQ(circle->Bounds(), GuiRect(-6, -6, 6, 6));
    Use(kEllipse);
    Tap(0, 0);
    Tap(10, 5);
    EXPECT_EQ(Tool()->Bounds(), GuiRect(0, 0, 10, 6));
    Use(kEllipse);
    Tap(0, 0);
    Tap(10, 4);
    EXPECT_EQ(Tool()->Bounds(), GuiRect(0, 0, 10, 4));
}

TEST_F(BmpToolsTest, EraserClearsTwiceThePenWidth) {
    Fill(GuiRect(0, 0, kWidth - 1, kHeight - 1));
    canvas->SetWidth(2269);
    Use(kEraser);
    Tap(20, 15);
    EXPECT_EQ(InkCount(GuiRect(0, 0, kWidth - 1, kHeight - 1)), kWidth * kHeight - 36);
    EXPECT_EQ(InkCount(GuiRect(17, 12, 22, 17)), 0);
}

TEST_F(BmpToolsTest, PencilStrokeIsOneUndoStep) {
    Use(kPencil);
    Drag(2, 2, 20, 2);
    EXPECT_EQ(InkCount(GuiRect(2, 2, 20, 2)), 19);
    Drag(2, 8, 20, 8);
    canvas->UndoRecord()->Run();
    EXPECT_EQ(InkCount(GuiRect(2, 8, 20, 8)), 0);
    EXPECT_EQ(InkCount(GuiRect(2, 2, 20, 2)), 19);
}

TEST_F(BmpToolsTest, PolygonClosedOnItsFirstPointCommits) {
    canvas->SetFill(2284);
    Use(kPolygon);
    Tap(5, 5);
    Tap(5, 5);  // the only point: grabbed, not closed
    auto* polygon = dynamic_cast<BmpPolygonTool*>(Tool());
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Points().size(), 1u);
    Tap(30, 5);
    Tap(30, 25);
    EXPECT_FALSE(Ink(17, 5));
    Tap(6, 6);  // back on the first point
    EXPECT_TRUE(polygon->Points().empty());
    EXPECT_TRUE(Ink(17, 5));
    EXPECT_TRUE(Ink(30, 15));
    EXPECT_TRUE(Ink(17, 15));  // the closing edge from (30,25) to (5,5)
    EXPECT_EQ(canvas->Scratch(), nullptr);
}

TEST_F(BmpToolsTest, MovedSelectionLeavesWhiteAndUndoRestores) {
    Fill(GuiRect(5, 5, 8, 8));
    const auto before = Bytes();
    Use(kSelect);
    Drag(4, 4, 9, 9);
    ASSERT_NE(canvas->FloatingPicture(), nullptr);
    EXPECT_EQ(InkCount(GuiRect(4, 4, 9, 9)), 0);  // lifted out
    Drag(6, 6, 16, 6);
    Tap(35, 25);  // outside: stamped
    EXPECT_EQ(canvas->FloatingPicture(), nullptr);
    EXPECT_EQ(InkCount(GuiRect(5, 5, 8, 8)), 0);
    EXPECT_EQ(InkCount(GuiRect(15, 5, 18, 8)), 16);
    canvas->UndoRecord()->Run();
    EXPECT_EQ(Bytes(), before);
}

TEST_F(BmpToolsTest, TransparentMoveKeepsWhatIsUnderTheWhitePixels) {
    Fill(GuiRect(5, 5, 5, 5));
    Fill(GuiRect(20, 5, 22, 7));
    canvas->SetCanvasMode(4);
    Use(kSelect);
    Drag(4, 4, 7, 7);
    Drag(5, 5, 20, 5);  // the block's top-left corner moves to (19,4)
    Tap(35, 25);
    EXPECT_EQ(InkCount(GuiRect(20, 5, 22, 7)), 9);
}

TEST_F(BmpToolsTest, OnePixelRubberBandSelectsNothing) {
    Fill(GuiRect(5, 5, 8, 8));
    Use(kSelect);
    Drag(5, 3, 5, 12);
    EXPECT_EQ(canvas->FloatingPicture(), nullptr);
    EXPECT_EQ(InkCount(GuiRect(5, 5, 8, 8)), 16);
}

TEST_F(BmpToolsTest, SelectAllThenArrowsMoveThePictureAndKey8DeletesIt) {
    Fill(GuiRect(0, 0, 0, 0));
    canvas->SelectAll();
    GuiPlacedPicture* f = canvas->FloatingPicture();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Rect(), GuiRect(0, 0, kWidth - 1, kHeight - 1));
    KeyCode(609);
    KeyCode(607);
    EXPECT_EQ(f->Rect().left, 1);
    EXPECT_EQ(f->Rect().top, 1);
    canvas->FinishTool();
    EXPECT_TRUE(Ink(1, 1));
    EXPECT_FALSE(Ink(0, 0));
    canvas->SelectAll();
    KeyCode(8);
    EXPECT_EQ(canvas->FloatingPicture(), nullptr);
    canvas->FinishTool();
    EXPECT_EQ(InkCount(GuiRect(0, 0, kWidth - 1, kHeight - 1)), 0);
}

TEST_F(BmpToolsTest, FlipAndRotateWorkOnTheFloatingPicture) {
    Fill(GuiRect(0, 0, 0, 0));
    canvas->SelectAll();
    canvas->Rotate180();
    canvas->FinishTool();
    EXPECT_TRUE(Ink(kWidth - 1, kHeight - 1));
    EXPECT_FALSE(Ink(0, 0));
}

TEST_F(BmpToolsTest, TextDraggedByItsFrameIsStampedWhereDropped) {
    // The first question is answered "abc"; the one after the stamping tap
    // is cancelled.
    static int asked;
    asked = 0;
    BmpAskText() = [](char* buffer, int) -> std::uint16_t {
        std::strcpy(buffer, "abc");
        return ++asked == 1 ? 1002 : 1021;
    };
    Use(kText);
    Tap(5, 5);
    auto* text = dynamic_cast<BmpTextTool*>(Tool());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->Text().Text(), "abc");
    const GuiRect placed = text->Bounds();
    EXPECT_EQ(InkCount(GuiRect(0, 0, kWidth - 1, kHeight - 1)), 0);
    Drag(placed.left + 4, placed.top + 4, placed.left + 14, placed.top + 9);
    Tap(38, 28);  // outside the frame: stamped
    EXPECT_EQ(text->Text().ByteLength(), 0);
    EXPECT_EQ(asked, 2);
    const GuiRect moved(std::int16_t(placed.left + 10), std::int16_t(placed.top + 5),
                        std::int16_t(placed.right + 10), std::int16_t(placed.bottom + 5));
    EXPECT_GT(InkCount(moved), 5);
    EXPECT_EQ(InkCount(GuiRect(0, 0, std::int16_t(moved.left - 1), kHeight - 1)), 0);
}

TEST_F(BmpToolsTest, TextDialogEndedWithEscPlacesNothing) {
    BmpAskText() = [](char* buffer, int) -> std::uint16_t {
        std::strcpy(buffer, "abc");
        return 1021;
    };
    Use(kText);
    Tap(5, 5);
    EXPECT_EQ(static_cast<BmpTextTool*>(Tool())->Text().ByteLength(), 0);
}

TEST_F(BmpToolsTest, HandDragsTheCanvasButKeepsTheClientCovered) {
    canvas->SetZoom(3);  // 160 x 120: wider than nothing, taller than nothing
    Use(kHand);
    const GuiRect before = canvas->Frame();
    Drag(10, 10, 5, 10);  // left by 20 screen pixels
    EXPECT_EQ(canvas->Frame().left, std::max<int>(before.left - 20, window->Client().right - before.Width() + 1));
    Drag(1, 1, 30, 30);  // right and down: not past the client's top-left
    EXPECT_LE(canvas->Frame().left, window->Client().left);
    EXPECT_LE(canvas->Frame().top, window->Client().top);
}

}  // namespace
}  // namespace tl

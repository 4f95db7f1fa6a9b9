// An object's own drawing helpers on the real screen.
#include <gtest/gtest.h>

#include <string>

#include "gui/gui_frame_buffer.h"
#include "support/gui_pixels.h"
#include "support/gui_screen_fixture.h"

namespace tl {
namespace {

using test::IsExactlyBlock;
using test::PixelList;
using test::SetPixels;

constexpr int kNoOutline = -1;

// Every pixel of the screen: inside the rectangle the outline colour on its
// edge (the fill colour there too with kNoOutline) and the fill colour within,
// the background elsewhere. Returns the first mismatch, or "" when all match.
std::string MismatchAgainst(const GuiRaster& r, const GuiRect& rect, int outline, int fill,
                            int background) {
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            int want = background;
            if (rect.ContainsXY(x, y)) {
                const bool edge =
                    x == rect.left || x == rect.right || y == rect.top || y == rect.bottom;
                want = edge && outline != kNoOutline ? outline : fill;
            }
            if (GuiRasterGetPixel(r, x, y) != want)
                return std::to_string(x) + "," + std::to_string(y);
        }
    return "";
}

class GuiObjectDraw : public GuiScreenFixture {
protected:
    // A shown plain child of the root with its client set from the border style.
    GuiObject* AddObject(const GuiRect& frame, uint16_t style) {
        auto* o = new GuiObject(frame, 0, style);
        o->InitClient();
        root->Add(o, false);
        return o;
    }
    void Paper() { screen->FrameBuffer().Fill(0x00); }
    void Ink() { screen->FrameBuffer().Fill(0xFF); }
};

TEST_F(GuiObjectDraw, BorderPaintsTheWholeClientInColourByteZero) {
    GuiObject* o = AddObject(GuiRect(10, 10, 29, 24), GuiBorder::kThin);
    ASSERT_EQ(o->Client(), GuiRect(11, 11, 28, 23));
    BeginWholeScreen();
    Ink();
    o->DrawBorder();  // colour byte 0 starts as paper
    EXPECT_EQ(MismatchAgainst(Raster(), o->Client(), 0, 0, 1), "");
    Paper();
    o->SetColor(0, 1);
    o->DrawBorder();
    EXPECT_TRUE(IsExactlyBlock(Raster(), 11, 11, 28, 23));
    screen->EndDraw();
}

TEST_F(GuiObjectDraw, FrameRectFollowsTheBorderStyle) {
    const GuiRect frame(40, 50, 59, 61);
    struct Case {
        uint16_t style;
        uint8_t colour;
        int background;
        int outline;  // kNoOutline: the fill reaches the edge
        int fill;     // the background when nothing is drawn
    } cases[] = {
        {1, 1, 0, kNoOutline, 1},  {1, 0, 1, kNoOutline, 0},  {0x41, 1, 0, kNoOutline, 1},
        {2, 0, 0, 1, 0},           {2, 0, 1, 1, 0},           {2, 1, 0, 1, 1},
        {0, 1, 0, kNoOutline, 0},  {16, 1, 0, kNoOutline, 0}, {3, 1, 0, kNoOutline, 0},
        {16, 0, 1, kNoOutline, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " colour " << int(c.colour));
        GuiObject* o = AddObject(frame, c.style);
        BeginWholeScreen();
        c.background ? Ink() : Paper();
        o->DrawFrameRect(c.colour);
        EXPECT_EQ(MismatchAgainst(Raster(), frame, c.outline, c.fill, c.background), "");
        screen->EndDraw();
        GuiDestroyObject(nullptr, o);
    }
}

TEST_F(GuiObjectDraw, RelativeDrawingShiftsEveryPointByTheClientOrigin) {
    // A thick border puts the client origin at (25, 35), away from the frame's.
    GuiObject* o = AddObject(GuiRect(20, 30, 79, 89), GuiBorder::kThick);
    ASSERT_EQ(o->Client(), GuiRect(25, 35, 74, 84));
    const GuiPen ink{1, 0, 0};
    const GuiPen solid{1, 1, GuiPen::kFilled};
    BeginWholeScreen();

    o->DrawRectRelative(GuiRect(2, 3, 6, 4), solid, 0, kGuiModeCopy);
    EXPECT_TRUE(IsExactlyBlock(Raster(), 27, 38, 31, 39));

    Paper();
    o->DrawLineRelative(1, 2, 4, 5, ink, 1, kGuiModeCopy);
    EXPECT_EQ(SetPixels(Raster()), (PixelList{{26, 37}, {27, 38}, {28, 39}, {29, 40}}));

    Paper();
    o->DrawLineRelative(9, 7, 3, 7, ink, 1, kGuiModeCopy);
    o->DrawLineRelative(2, 11, 2, 9, ink, 1, kGuiModeCopy);
    PixelList want;
    for (int x = 28; x <= 34; ++x) want.emplace_back(x, 42);
    for (int y = 44; y <= 46; ++y) want.emplace_back(27, y);
    EXPECT_EQ(SetPixels(Raster()), want);

    // The mode passes through: inverting the same line again clears it.
    o->DrawLineRelative(9, 7, 3, 7, ink, 1, kGuiModeInvert);
    EXPECT_EQ(test::CountSet(Raster()), 3);
    screen->EndDraw();
}

TEST_F(GuiObjectDraw, CoveredHiddenAndOverhangingPartsDrawNothing) {
    const GuiPen solid{1, 1, GuiPen::kFilled};
    GuiObject* parent = AddObject(GuiRect(0, 100, 99, 199), GuiBorder::kThin);
    auto* child = new GuiObject(GuiRect(80, 110, 119, 129), 0, 0);
    parent->Add(child, false);
    GuiObject* covered = AddObject(GuiRect(10, 10, 49, 29), 0);
    covered->SetColor(0, 1);
    AddWindow(root.get(), GuiRect(30, 0, 159, 59));
    auto* detached = new GuiObject(GuiRect(0, 0, 159, 239), 0, 2);
    detached->InitClient();
    detached->SetColor(0, 1);

    BeginWholeScreen();
    // Only the part left of the window in front shows.
    covered->DrawBorder();
    EXPECT_TRUE(IsExactlyBlock(Raster(), 10, 10, 29, 29));
    // The child is cut at its parent's client edge.
    Paper();
    child->DrawRectRelative(GuiRect(0, 0, 39, 19), solid, 0, kGuiModeCopy);
    EXPECT_TRUE(IsExactlyBlock(Raster(), 80, 110, 98, 129));
    // Hidden or never shown: nothing.
    Paper();
    child->RemoveStatus(GuiStatus::kShown);
    child->DrawRectRelative(GuiRect(0, 0, 39, 19), solid, 0, kGuiModeCopy);
    child->DrawLineRelative(0, 0, 10, 10, solid, 1, kGuiModeCopy);
    detached->DrawBorder();
    detached->DrawFrameRect(1);
    EXPECT_EQ(test::CountSet(Raster()), 0);
    screen->EndDraw();
    delete detached;
}

// A widget as its author writes it: only its own drawing, a thin frame with
// a paper inside and an ink line two pixels into the client.
class Gauge : public GuiObject {
public:
    explicit Gauge(const GuiRect& frame) : GuiObject(frame, 0, GuiBorder::kThin) { InitClient(); }
    void DrawSelf(GuiScreen&) override {
        DrawFrameRect(0);
        const int x = Client().left + 2;
        GuiGetScreen()->DrawLine(this, x, Client().top, x, Client().bottom, GuiPen{1, 0, 0}, 1,
                                 kGuiModeCopy);
    }
};

TEST_F(GuiObjectDraw, AWidgetDrawsItselfAndTheBaseDrawsItsChildrenOverIt) {
    auto* outer = new Gauge(GuiRect(10, 10, 49, 49));
    root->Add(outer, false);
    auto* inner = new Gauge(GuiRect(12, 20, 21, 29));
    outer->Add(inner, false);
    GuiPostRedraw(outer);
    GuiRunModalLoop(queue.get());

    GuiFrameBuffer model(160, 240);
    const GuiRaster m = model.Raster();
    for (const GuiRect& f : {outer->Frame(), inner->Frame()}) {
        for (int y = f.top; y <= f.bottom; ++y)
            for (int x = f.left; x <= f.right; ++x) {
                const bool edge = x == f.left || x == f.right || y == f.top || y == f.bottom;
                GuiRasterPutPixel(m, x, y, edge || x == f.left + 3, kGuiModeCopy);
            }
    }
    EXPECT_EQ(SetPixels(Raster()), SetPixels(m));
    EXPECT_EQ(screenHost.Blits().size(), 1u);

    // Hidden, or with no screen installed, nothing is drawn.
    root->Remove(outer, false);
    Paper();
    outer->Draw();
    GuiSetScreen(nullptr);
    root->Add(outer, true);
    GuiSetScreen(screen.get());
    EXPECT_EQ(test::CountSet(Raster()), 0);
}

}  // namespace
}  // namespace tl

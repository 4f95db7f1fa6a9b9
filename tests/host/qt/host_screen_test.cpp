#include "host/qt/host_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <optional>

#include "desktop_fixture.h"
#include "gui/gui_pen.h"
#include "host/qt/calculator_window.h"
#include "host/qt/skin_images.h"
#include "host/qt/skin_painter.h"
#include "host/qt/tallimor_document.h"

namespace tl {
namespace {

// A bare LCD view: the rectangle it shows, at a zoom, into a back buffer.
class RecordingView final : public HostLcdTarget {
public:
    RecordingView(GuiRect rect, int zoom) : rect_(rect), zoom_(zoom) {
        back_ = QImage((rect.right - rect.left + 1) * zoom, (rect.bottom - rect.top + 1) * zoom,
                       QImage::Format_RGB32);
        back_.fill(Qt::white);
    }
    GuiRect LcdRect() const override { return rect_; }
    int Zoom() const override { return zoom_; }
    QImage& BackBuffer() override { return back_; }
    void UpdateLcdArea(const QRect& area) override { updates.push_back(area); }
    std::vector<QRect> updates;

private:
    GuiRect rect_;
    int zoom_;
    QImage back_;
};

class HostScreenTest : public test::DesktopFixture {
protected:
    HostScreenTest() : screen(GuiRect(0, 0, 1919, 1087)) {
        GuiSetScreen(&screen);
        document.emplace();
    }
    ~HostScreenTest() override {
        document.reset();
        GuiSetScreen(nullptr);
    }

    void DrawPixel(int x, int y) {
        screen.BeginDraw(nullptr);
        screen.PutPixel(x, y, 1, 0);
        screen.Invalidate(GuiRect(int16_t(x), int16_t(y), int16_t(x), int16_t(y)));
        screen.EndDraw();
    }

    HostScreen screen;
    // The views show the document's handheld.
    std::optional<CQTallimorDocument> document;
};

TEST_F(HostScreenTest, TheFrameBufferCoversTheDesktopAndStartsWhite) {
    EXPECT_EQ(screen.Width(), 1920);
    EXPECT_EQ(screen.Height(), 1088);
    EXPECT_EQ(screen.XOffset(), 0);
    EXPECT_EQ(screen.YOffset(), 0);
    EXPECT_EQ(screen.GetPixel(159, 239), 0);
}

// The upper right one: the lower right corner holds the status indicator.
TEST_F(HostScreenTest, TheCornerPixelIsAThreeByThreeBlockAtZoomThree) {
    CQCalculatorWindow window(3);
    screen.AddView(window.View());
    DrawPixel(159, 0);
    const QImage shot = window.View()->grab().toImage();
    const QPoint lcd = window.View()->LcdArea().topLeft();
    EXPECT_EQ(lcd, QPoint(150, 168));
    for (int y = 0; y <= 3; ++y)
        for (int x = 476; x <= 480; ++x) {
            if (x >= 480) continue;  // outside the LCD area: the skin
            const bool inBlock = x >= 477 && y <= 2;
            EXPECT_EQ(shot.pixel(lcd + QPoint(x, y)), inBlock ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                << x << "," << y;
        }
    screen.RemoveView(window.View());
}

TEST_F(HostScreenTest, OneBlitUpdatesEveryViewItMeets) {
    RecordingView whole(GuiRect(0, 0, 159, 239), 1), zoomed(GuiRect(0, 0, 159, 239), 2);
    RecordingView keyboard(GuiRect(0, 160, 159, 239), 2);
    screen.AddView(&whole);
    screen.AddView(&zoomed);
    screen.AddView(&keyboard);
    DrawPixel(10, 20);
    ASSERT_EQ(whole.updates.size(), 1u);
    ASSERT_EQ(zoomed.updates.size(), 1u);
    EXPECT_EQ(whole.updates[0], QRect(10, 20, 1, 1));
    EXPECT_EQ(zoomed.updates[0], QRect(20, 40, 2, 2));
    EXPECT_EQ(zoomed.BackBuffer().pixel(21, 41), qRgb(0, 0, 0));
    // The keyboard view shows rows 160 on: not touched until drawing meets them.
    EXPECT_TRUE(keyboard.updates.empty());
    DrawPixel(5, 170);
    ASSERT_EQ(keyboard.updates.size(), 1u);
    EXPECT_EQ(keyboard.updates[0], QRect(10, 20, 2, 2));
    EXPECT_EQ(keyboard.BackBuffer().pixel(10, 20), qRgb(0, 0, 0));
}

TEST_F(HostScreenTest, WithoutADocumentNoViewIsDrawn) {
    RecordingView view(GuiRect(0, 0, 159, 239), 1);
    screen.AddView(&view);
    document.reset();
    DrawPixel(10, 20);
    EXPECT_TRUE(view.updates.empty());
    EXPECT_EQ(view.BackBuffer().pixel(10, 20), qRgb(255, 255, 255));
    screen.RemoveView(&view);
}

TEST_F(HostScreenTest, ACaptureIsFramedAndScaled) {
    DrawPixel(0, 0);
    const QImage image = HostLcdToImage(screen, 160, 240, 2, true);
    EXPECT_EQ(image.size(), QSize(324, 484));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));      // the frame
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));  // the margin
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));        // pixel (0, 0)
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(4, 4), qRgb(255, 255, 255));
    EXPECT_EQ(HostLcdToImage(screen, 160, 240, 1, false).size(), QSize(160, 240));
}

TEST_F(HostScreenTest, TheCaptureCommandPutsTheLcdOnTheClipboard) {
    RecordingView view(GuiRect(0, 0, 159, 239), 2);
    screen.AddView(&view);
    HostCaptureScreen();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(324, 484));
}

TEST(HostRegion, CoversWhatIsNotGreenAtTheZoom) {
    QImage green(40, 30, QImage::Format_RGB32);
    green.fill(kSkinTransparent);
    EXPECT_TRUE(HostRegionFromBitmap(green, kSkinTransparent, kSkinTolerance, 2).isEmpty());
    // Near green is green too.
    green.setPixel(5, 5, qRgb(16, 255, 16));
    EXPECT_TRUE(HostRegionFromBitmap(green, kSkinTransparent, kSkinTolerance, 1).isEmpty());
    green.setPixel(5, 5, qRgb(17, 255, 0));
    green.setPixel(6, 5, qRgb(0, 0, 0));
    const QRegion r = HostRegionFromBitmap(green, kSkinTransparent, kSkinTolerance, 3);
    EXPECT_EQ(r.boundingRect(), QRect(15, 15, 6, 3));
}

TEST(HostSkins, HaveTheirSizesAndAGreenOutside) {
    const struct {
        int id, w, h;
    } skins[] = {{132, 265, 600}, {166, 396, 576}, {252, 260, 256}};
    for (const auto& s : skins) {
        const QImage image = HostPaintSkin(s.id);
        EXPECT_EQ(image.size(), QSize(s.w, s.h)) << s.id;
    }
    const QImage skin = HostPaintSkin(132);
    EXPECT_EQ(skin.pixel(0, 0), kSkinTransparent);
    EXPECT_EQ(skin.pixel(264, 599), kSkinTransparent);
    // The window shape leaves the corners out and holds the LCD.
    const QRegion region = HostRegionFromBitmap(skin, kSkinTransparent, kSkinTolerance, 1);
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_TRUE(region.contains(QPoint(100, 100)));
    EXPECT_TRUE(HostPaintSkin(1).isNull());
}

// The skins baked at build time are what the painter paints now: a change to
// the painter or the tables that the bake missed shows here.
TEST(HostSkins, ShownImagesAreThePaintedOnes) {
    EXPECT_FALSE(HostBakedSkins().empty());
    for (int id : {kSkinCalculatorId, kSkinZoomLcdId, kSkinPressedId}) {
        const QImage painted = HostPaintSkin(id);
        const QImage shown = HostSkinImage(id);
        ASSERT_EQ(shown.size(), painted.size()) << id;
        EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) == painted) << id;
    }
}

}  // namespace
}  // namespace tl

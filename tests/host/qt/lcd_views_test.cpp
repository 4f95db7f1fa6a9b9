// The calculator window and the zoomed LCD window: zoom, placement and the
// other settings they keep, their menus, the captures and midnight mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>

#include "base/gui_point.h"
#include "base/host_bridge.h"
#include "frames_fixture.h"
#include "gui/gui_presentation_manager.h"
#include "documents/host_state.h"
#include "host/qt/calculator_window.h"
#include "host/qt/frame_geometry.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_menus.h"
#include "host/qt/zoom_lcd_frame.h"

namespace tl {
namespace {

class LcdViewsTest : public test::FramesFixture {
protected:
    // A desktop large enough for every zoom of every window.
    LcdViewsTest() { HostGlobals().workAreas = {{0, 0, 4096, 4096}}; }

    // A main calculator window after its view's first update.
    static std::unique_ptr<CQCalculatorWindow> OpenCalculator() {
        auto frame = std::make_unique<CQCalculatorWindow>();
        HostSetMainFrame(frame.get());
        frame->LoadHostFrame();
        return frame;
    }
    static void DeleteClosedWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

const QSize kSkin(kSkinCalculatorWidth, kSkinCalculatorHeight);

TEST_F(LcdViewsTest, CalculatorZoomIsStoredAndComesBack) {
    {
        auto frame = OpenCalculator();
        EXPECT_EQ(frame->size(), kSkin);
        ASSERT_TRUE(frame->OnCommand(HostCmd::kZoom1 + 1));
        EXPECT_EQ(Setting("Zoom", "CalculatorZoom"), 2);
        EXPECT_EQ(frame->size(), kSkin * 2);
        EXPECT_EQ(frame->View()->LcdArea(), QRect(100, 112, 320, 480));
        // The same zoom again: the frame stays as it is.
        frame->resize(kSkin * 2);
        ASSERT_TRUE(frame->OnCommand(HostCmd::kZoom1 + 1));
        EXPECT_EQ(frame->size(), kSkin * 2);
        HostCommandUi two, three;
        frame->UpdateCommand(HostCmd::kZoom1 + 1, two);
        frame->UpdateCommand(HostCmd::kZoom1 + 2, three);
        EXPECT_TRUE(two.checked);
        EXPECT_FALSE(three.checked);
    }
    auto again = OpenCalculator();
    EXPECT_EQ(again->View()->Zoom(), 2);
    EXPECT_EQ(again->size(), kSkin * 2);
    EXPECT_EQ(again->mask(), again->View()->Skin().WindowRegion());
    EXPECT_GT(again->mask().boundingRect().width(), kSkin.width());
}

TEST_F(LcdViewsTest, ZoomsThatDoNotFitTheScreenAreGreyed) {
    auto frame = OpenCalculator();
    for (const HostRect area : {HostRect{0, 0, 1280, 1024}, HostRect{0, 0, 4000, 4000}}) {
        HostGlobals().workAreas = {area};
        for (int zoom = 1; zoom <= 4; ++zoom) {
            HostCommandUi ui;
            frame->UpdateCommand(HostCmd::kZoom1 + std::uint32_t(zoom - 1), ui);
            const QSize size = kSkin * zoom;
            const bool fits = size.width() <= Width(area) && size.height() <= Height(area);
            EXPECT_EQ(ui.enabled, fits || zoom == 1) << zoom << " on " << Width(area);
        }
    }
    // A 1280 by 1024 screen takes the handheld-shaped window at x1 only.
    HostGlobals().workAreas = {HostRect{0, 0, 1280, 1024}};
    HostCommandUi two;
    frame->UpdateCommand(HostCmd::kZoom1 + 1, two);
    EXPECT_FALSE(two.enabled);
    HostGlobals().workAreas.clear();
}

TEST_F(LcdViewsTest, StoredZoomIsKeptWithinOneToFour) {
    for (auto [stored, zoom] : {std::pair{0, 1}, {-5, 1}, {3, 3}, {7, 4}}) {
        Store("Zoom", "CalculatorZoom", stored);
        auto frame = OpenCalculator();
        EXPECT_EQ(frame->View()->Zoom(), zoom) << stored;
        EXPECT_EQ(frame->size(), kSkin * zoom) << stored;
    }
}

TEST_F(LcdViewsTest, AlwaysOnTopAndMinimizeActOnTheMainWindow) {
    auto frame = OpenCalculator();
    frame->OnCommand(HostCmd::kAlwaysOnTop);
    EXPECT_EQ(Setting("App", "AlwaysOnTop"), 1);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowStaysOnTopHint);
    HostCommandUi ui;
    frame->UpdateCommand(HostCmd::kAlwaysOnTop, ui);
    EXPECT_TRUE(ui.checked);
    frame->OnCommand(HostCmd::kAlwaysOnTop);
    EXPECT_EQ(Setting("App", "AlwaysOnTop"), 0);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowStaysOnTopHint);
    // From the zoomed LCD window's menu too.
    frame->show();
    frame->OpenZoomLcdWindow();
    HostGlobals().zoomLcdFrame->OnCommand(HostCmd::kMinimize);
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_FALSE(HostGlobals().zoomLcdFrame->isMinimized());
    // A new frame takes the stored setting.
    Store("App", "AlwaysOnTop", 1);
    EXPECT_TRUE(OpenCalculator()->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(LcdViewsTest, PositionIsStoredAndKeptOnTheScreen) {
    {
        auto frame = OpenCalculator();
        frame->move(40, 30);
    }
    EXPECT_EQ(Setting("Calculator", "CalculatorX"), 40);
    EXPECT_EQ(Setting("Calculator", "CalculatorY"), 30);
    EXPECT_EQ(OpenCalculator()->pos(), QPoint(40, 30));
    // Stored far right of every screen: back with its right edge inside.
    Store("Calculator", "CalculatorX", 30000);
    const HostRect area =
        HostNearestWorkArea({30000, 30, 30000 + kSkin.width(), 630}, HostScreenWorkAreas());
    EXPECT_EQ(OpenCalculator()->x(), area.right - 10 - kSkin.width());
}

TEST_F(LcdViewsTest, ZoomedLcdWindowRemembersWhetherItWasOpen) {
    auto frame = OpenCalculator();
    HostCommandUi ui;
    frame->UpdateCommand(HostCmd::kLcdWindow, ui);
    EXPECT_TRUE(ui.enabled);
    ASSERT_TRUE(frame->OnCommand(HostCmd::kLcdWindow));
    CZoomLcdFrame* zoomed = HostGlobals().zoomLcdFrame;
    ASSERT_NE(zoomed, nullptr);
    EXPECT_TRUE(zoomed->isVisible());
    frame->UpdateCommand(HostCmd::kLcdWindow, ui);
    EXPECT_FALSE(ui.enabled);
    zoomed->move(70, 80);
    // Closed by hand, then the program ends. It is gone before its deferred
    // deletion, which a handheld waiting in a nested loop may put off.
    zoomed->close();
    EXPECT_EQ(HostGlobals().zoomLcdFrame, nullptr);
    EXPECT_EQ(Setting("Calculator", "lcdOpen"), 0);
    frame->UpdateCommand(HostCmd::kLcdWindow, ui);
    EXPECT_TRUE(ui.enabled);
    DeleteClosedWindows();
    HostSetRunning(0);
    frame.reset();
    EXPECT_EQ(Setting("Calculator", "lcdOpen"), 0);

    // Open when the program ends: open again at the next start, where it was.
    HostSetRunning(1);
    frame = OpenCalculator();
    EXPECT_EQ(HostGlobals().zoomLcdFrame, nullptr);
    frame->OnCommand(HostCmd::kLcdWindow);
    HostSetRunning(0);
    frame.reset();
    EXPECT_EQ(Setting("Calculator", "lcdOpen"), 1);
    HostSetRunning(1);
    frame = OpenCalculator();
    ASSERT_NE(HostGlobals().zoomLcdFrame, nullptr);
    EXPECT_EQ(HostGlobals().zoomLcdFrame->pos(), QPoint(70, 80));
    EXPECT_EQ(frame->LcdViews().size(), 2u);
}

TEST_F(LcdViewsTest, WindowsOffTheScreensComeBack) {
    auto frame = OpenCalculator();
    frame->OpenZoomLcdWindow();
    CZoomLcdFrame* zoomed = HostGlobals().zoomLcdFrame;
    frame->move(-3000, 40);
    zoomed->move(50, 9000);
    HostRefitWindows();
    const HostRect area = HostScreenWorkAreas().front();
    EXPECT_EQ(frame->pos(), QPoint(area.left + 10, 40));
    EXPECT_EQ(zoomed->frameGeometry().bottom() + 1, area.bottom - 10);
    EXPECT_EQ(zoomed->x(), 50);
}

TEST_F(LcdViewsTest, ZoomedLcdKeepsItsOriginAndHasNoShape) {
    auto frame = OpenCalculator();
    frame->OpenZoomLcdWindow();
    CZoomLcdFrame* zoomed = HostGlobals().zoomLcdFrame;
    CQZoomLCDView* view = zoomed->View();
    EXPECT_EQ(view->LcdArea(), QRect(38, 23, 320, 480));
    EXPECT_EQ(zoomed->size(), QSize(396, 576));
    EXPECT_TRUE(zoomed->mask().isEmpty());
    // The skin is drawn at zoom 2: its shape is at half the zoom.
    const QSize shape = view->Skin().WindowRegion().boundingRect().size();
    EXPECT_LE(shape.width(), 396);
    EXPECT_GT(shape.width(), 396 / 2);
    view->SetZoom(1);
    EXPECT_EQ(zoomed->size(), QSize(198, 288));
    view->SetZoom(2);
    EXPECT_EQ(view->LcdArea(), QRect(38, 23, 320, 480));
    view->SetZoom(4);
    EXPECT_EQ(view->LcdArea(), QRect(76, 46, 640, 960));
    EXPECT_EQ(zoomed->size(), QSize(792, 1152));
    EXPECT_EQ(view->Skin().WindowRegion().boundingRect().size(), shape * 2);
    EXPECT_TRUE(zoomed->mask().isEmpty());
}

// A left-button mouse event at a global point, as the window system sends it.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint global) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, widget->mapFromGlobal(QPointF(global)), QPointF(global), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(LcdViewsTest, DraggingTheSkinMovesTheWindow) {
    auto frame = OpenCalculator();
    frame->show();
    frame->move(100, 50);
    CQCalculatorView* view = frame->View();
    // The top of the skin, outside the LCD and every key.
    const QPoint skin(20, 20);
    ASSERT_FALSE(view->LcdArea().contains(skin));
    ASSERT_EQ(view->childAt(skin), nullptr);
    const QPoint start = view->mapToGlobal(skin);

    SendMouse(view, QEvent::MouseButtonPress, start);
    EXPECT_EQ(QWidget::mouseGrabber(), view);
    SendMouse(view, QEvent::MouseMove, start + QPoint(30, 40));
    EXPECT_EQ(frame->pos(), QPoint(130, 90));
    SendMouse(view, QEvent::MouseMove, start + QPoint(-20, 25));
    SendMouse(view, QEvent::MouseButtonRelease, start + QPoint(-20, 25));
    EXPECT_EQ(frame->pos(), QPoint(80, 75));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    SendMouse(view, QEvent::MouseMove, start + QPoint(200, 200));
    EXPECT_EQ(frame->pos(), QPoint(80, 75));

    // A press on the LCD is the pen's: the window stays.
    const QPoint lcd = view->mapToGlobal(view->LcdArea().center());
    SendMouse(view, QEvent::MouseButtonPress, lcd);
    SendMouse(view, QEvent::MouseMove, lcd + QPoint(30, 40));
    SendMouse(view, QEvent::MouseButtonRelease, lcd + QPoint(30, 40));
    EXPECT_EQ(frame->pos(), QPoint(80, 75));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    // The zoomed LCD window, which the calculator window owns, is repainted
    // after a drag when the two overlap, and only then.
    frame->OpenZoomLcdWindow();
    CZoomLcdFrame* zoomed = HostGlobals().zoomLcdFrame;
    PaintCounter counter;
    zoomed->View()->installEventFilter(&counter);
    for (const QPoint at : {frame->pos() + QPoint(50, 50), QPoint(3000, 3000)}) {
        zoomed->move(at);
        QApplication::processEvents();
        counter.paints = 0;
        const QPoint from = view->mapToGlobal(skin);
        SendMouse(view, QEvent::MouseButtonPress, from);
        SendMouse(view, QEvent::MouseButtonRelease, from + QPoint(5, 5));
        QApplication::processEvents();
        EXPECT_EQ(counter.paints > 0, at != QPoint(3000, 3000)) << at.x();
    }
    zoomed->View()->removeEventFilter(&counter);
}

TEST_F(LcdViewsTest, ThePenOnTheLcdBecomesTheHandheldsPenWithTheZoomTakenOut) {
    HostBridgeGlobals().handheldActive = 1;
    auto frame = OpenCalculator();
    frame->show();
    CQCalculatorView* view = frame->View();
    view->SetZoom(2);
    Drain();
    const auto at = [view](int x, int y) {
        return view->mapToGlobal(view->LcdArea().topLeft() + QPoint(x, y) * 2 + QPoint(1, 1));
    };
    struct Pen {
        std::uint16_t type;
        int x, y;
        bool operator==(const Pen&) const = default;
    };
    const auto pens = [this] {
        std::vector<Pen> out;
        for (const GuiMessage& m : Drain())
            out.push_back({m.type, GuiPackedX(m.Word0()), GuiPackedY(m.Word0())});
        return out;
    };

    SendMouse(view, QEvent::MouseButtonPress, at(10, 20));
    EXPECT_EQ(QWidget::mouseGrabber(), view);
    EXPECT_EQ(HostIsPenDown(), 1);
    // A drag past the LCD's corner, within the drag-out margin, stays on its
    // edge, and so does a release further out.
    SendMouse(view, QEvent::MouseMove, at(30, 40));
    SendMouse(view, QEvent::MouseMove, at(165, 243));
    SendMouse(view, QEvent::MouseButtonRelease, at(200, 300));
    EXPECT_EQ(pens(), (std::vector<Pen>{{10, 10, 20}, {9, 30, 40}, {9, 159, 239}, {11, 159, 239}}));
    EXPECT_EQ(HostIsPenDown(), 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    // The 11 x 9 box at the lower right corner has its own pen down.
    SendMouse(view, QEvent::MouseButtonPress, at(149, 231));
    SendMouse(view, QEvent::MouseButtonRelease, at(149, 231));
    SendMouse(view, QEvent::MouseButtonPress, at(148, 231));
    SendMouse(view, QEvent::MouseButtonRelease, at(148, 231));
    EXPECT_EQ(pens(),
              (std::vector<Pen>{{48, 149, 231}, {11, 149, 231}, {10, 148, 231}, {11, 148, 231}}));

    // Nothing reaches a handheld that does not take input.
    HostBridgeGlobals().handheldActive = 0;
    SendMouse(view, QEvent::MouseButtonPress, at(10, 20));
    SendMouse(view, QEvent::MouseButtonRelease, at(10, 20));
    EXPECT_TRUE(pens().empty());
}

class LcdCaptureTest : public LcdViewsTest {
protected:
    LcdCaptureTest() : screen(GuiRect(0, 0, 159, 239)) { GuiSetScreen(&screen); }
    ~LcdCaptureTest() override { GuiSetScreen(nullptr); }
    void SetPixel(int x, int y) { screen.FrameBuffer().Row(y)[x >> 3] |= uint8_t(0x80 >> (x & 7)); }
    static QImage Clipboard() { return QApplication::clipboard()->image(); }
    HostScreen screen;
};

TEST_F(LcdCaptureTest, CurrentPanelIsTheActiveWindowOrTheWholeScreen) {
    auto frame = OpenCalculator();
    frame->View()->SetZoom(2);
    SetPixel(0, 0);
    SetPixel(0, 120);
    GuiPresentationManager pm(GuiRect(0, 0, 159, 239));
    frame->OnCommand(HostCmd::kCapturePanel);
    EXPECT_EQ(Clipboard().size(), QSize(324, 484));
    // Main's two halves: only the active one is copied.
    auto* top = new GuiObject(GuiRect(0, 0, 159, 119), 1, 0);
    auto* bottom = new GuiObject(GuiRect(0, 120, 159, 239), 2, 0);
    pm.Add(top, false);
    pm.Add(bottom, false);
    ASSERT_EQ(pm.FirstChild(), bottom);
    frame->OnCommand(HostCmd::kCapturePanel);
    const QImage half = Clipboard();
    ASSERT_EQ(half.size(), QSize(324, 244));
    EXPECT_EQ(half.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(half.pixel(4, 2), qRgb(255, 255, 255));
}

TEST_F(LcdCaptureTest, CaptureScreenUsesTheFirstViewsZoom) {
    // The run's screen has the calculator's view when the zoomed window opens.
    auto frame = OpenCalculator();
    screen.AddView(frame->View());
    frame->OpenZoomLcdWindow();
    ASSERT_EQ(screen.Views().size(), 2u);
    HostGlobals().zoomLcdFrame->OnCommand(HostCmd::kCaptureScreen);
    EXPECT_EQ(Clipboard().size(), QSize(164, 244));
    frame->View()->SetZoom(3);
    HostGlobals().zoomLcdFrame->OnCommand(HostCmd::kCaptureScreen);
    EXPECT_EQ(Clipboard().size(), QSize(484, 724));
}

TEST_F(LcdCaptureTest, MidnightModeInvertsBothWindows) {
    auto frame = OpenCalculator();
    frame->OpenZoomLcdWindow();
    CQZoomLCDView* zoomed = HostGlobals().zoomLcdFrame->View();
    SetPixel(1, 0);
    const QPoint calcLcd = frame->View()->LcdArea().topLeft();
    const QPoint zoomLcd = zoomed->LcdArea().topLeft();
    const QPoint skin(5, 300);
    const QImage calcBefore = frame->View()->grab().toImage();
    const QImage zoomBefore = zoomed->grab().toImage();
    EXPECT_EQ(calcBefore.pixel(calcLcd), qRgb(255, 255, 255));
    EXPECT_EQ(calcBefore.pixel(calcLcd + QPoint(1, 0)), qRgb(0, 0, 0));

    frame->OnCommand(HostCmd::kMidnightMode);
    EXPECT_EQ(Setting("Calculator", "IsMidnightMode"), 1);
    const QImage calcAfter = frame->View()->grab().toImage();
    const QImage zoomAfter = zoomed->grab().toImage();
    for (QPoint p : {calcLcd, calcLcd + QPoint(1, 0), skin})
        EXPECT_EQ(calcAfter.pixel(p), calcBefore.pixel(p) ^ 0x00FFFFFF) << p.x() << "," << p.y();
    for (QPoint p : {zoomLcd, zoomLcd + QPoint(2, 0), QPoint(10, 10)})
        EXPECT_EQ(zoomAfter.pixel(p), zoomBefore.pixel(p) ^ 0x00FFFFFF) << p.x() << "," << p.y();

    // The mode comes back with the next calculator window; toggled off again.
    frame.reset();
    HostSetMidnightMode(false);
    frame = OpenCalculator();
    EXPECT_TRUE(HostMidnightMode());
    frame->OnCommand(HostCmd::kMidnightMode);
    EXPECT_EQ(Setting("Calculator", "IsMidnightMode"), 0);
    EXPECT_EQ(frame->View()->grab().toImage().pixel(calcLcd), qRgb(255, 255, 255));
}

TEST_F(LcdViewsTest, MenusAskTheFrame) {
    HostBridgeGlobals().handheldActive = 1;
    auto frame = OpenCalculator();
    frame->View()->SetZoom(3);
    std::unique_ptr<QMenu> menu(frame->LoadContextMenu());
    std::map<std::uint32_t, QAction*> actions;
    for (QAction* group : menu->actions()) {
        ASSERT_NE(group->menu(), nullptr);
        emit group->menu()->aboutToShow();
        for (QAction* a : group->menu()->actions()) actions[a->data().toUInt()] = a;
    }
    EXPECT_TRUE(actions.at(HostCmd::kZoom1 + 2)->isChecked());
    EXPECT_FALSE(actions.at(HostCmd::kZoom1)->isChecked());
    EXPECT_TRUE(actions.at(HostCmd::kLcdWindow)->isEnabled());
    EXPECT_TRUE(actions.at(HostCmd::kExit)->isEnabled());
    // Every frame opens the palettes.
    EXPECT_TRUE(actions.at(32884)->isEnabled());
    // An item that a key reaches too shows that key.
    EXPECT_TRUE(actions.at(32821)->text().endsWith("\tF8")) << actions.at(32821)->text().toStdString();
    EXPECT_EQ(actions.at(32841)->text(), "&New...");
    // The document's commands need a document.
    EXPECT_FALSE(actions.at(32841)->isEnabled());
    actions.at(HostCmd::kLcdWindow)->trigger();
    EXPECT_NE(HostGlobals().zoomLcdFrame, nullptr);
    // The zoomed window's own menu has no frame-only items.
    for (const HostMenuItem& item : HostMenuItems(kMenuZoomLcd)) {
        EXPECT_NE(item.id, HostCmd::kLcdWindow);
        EXPECT_NE(item.id, 32841u);
    }
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// The zoom is clamped so that the window fits the work area it stands in,
// and the window is moved back inside it.
TEST_F(LcdViewsTest, ZoomNeverMakesAWindowLargerThanTheScreen) {
    HostGlobals().workAreas = {{0, 0, 1280, 1024}};
    auto frame = OpenCalculator();
    frame->move(900, 500);
    struct Case {
        int asked, zoom;
    };
    // The skin is 265 x 600: only zoom 1 fits 1024 rows.
    for (const Case c : {Case{4, 1}, Case{2, 1}, Case{1, 1}}) {
        frame->View()->SetZoom(c.asked);
        EXPECT_EQ(frame->View()->Zoom(), c.zoom) << c.asked;
        const QRect f = frame->frameGeometry();
        EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(f)) << c.asked;
    }
    // 1500 rows take zoom 2 (1200 rows) but not 3 (1800).
    HostGlobals().workAreas = {{0, 0, 1920, 1500}};
    frame->View()->SetZoom(4);
    EXPECT_EQ(frame->View()->Zoom(), 2);
    EXPECT_TRUE(QRect(0, 0, 1920, 1500).contains(frame->frameGeometry()));
}

}  // namespace
}  // namespace tl

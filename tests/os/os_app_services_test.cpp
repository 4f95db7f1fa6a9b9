// The application base's free forwarders: drawing on the toolkit screen, the
// focus clip flush, taps clamped into a rectangle, the math context and the
// keyboard window exchange.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/ref_counted.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_window.h"
#include "os_app_fixture.h"

namespace tl {
namespace {

class AppServicesTest : public OsAppFixture {};

TEST_F(AppServicesTest, DrawingForwardersReachTheScreen) {
    OsBeginDraw(app);
    EXPECT_EQ(screen->NestingCount(), 1);
    OsInvalidate(GuiRect(0, 0, 159, 239));
    screen->HorizontalLineRaw(0, 159, 0, 0, 240, kGuiModeCopy);
    OsDrawRectWrap(app, GuiRect(10, 40, 19, 49), GuiPen{1, 1, 0}, 1, kGuiModeCopy);
    screen->EndDraw();
    EXPECT_EQ(screen->NestingCount(), 0);
    for (int y = 39; y <= 50; ++y) {
        for (int x = 9; x <= 20; ++x) {
            const bool edge = (x == 10 || x == 19) && y >= 40 && y <= 49;
            const bool rim = (y == 40 || y == 49) && x >= 10 && x <= 19;
            EXPECT_EQ(GuiRasterGetPixel(Raster(), x, y), edge || rim ? 1 : 0) << x << "," << y;
        }
    }
}

// A clip object that reports its end.
class TrackedClip : public OsClipData {
public:
    explicit TrackedClip(bool* gone) : gone_(gone) {}
    ~TrackedClip() override { *gone_ = true; }

private:
    bool* gone_;
};

// Answers the dragged-content request with a tracked clip object.
struct ClipOwner : GuiObject {
    ClipOwner(bool* gone) : GuiObject(GuiRect(0, 0, 9, 9), 0, 0), gone(gone) {}
    uint16_t Message(GuiMessage& m) override {
        if (m.type == GuiMsg::kDraggedClip) {
            ++asked;
            if (auto* slot = GuiDraggedClipSlot(m)) *slot = std::make_unique<TrackedClip>(gone);
            return 0;
        }
        return GuiObject::Message(m);
    }
    bool* gone;
    int asked = 0;
};

TEST_F(AppServicesTest, FlushingTheFocusClipAsksTheKeyOwnerAndDeletesTheAnswer) {
    bool gone = false;
    auto* owner = new ClipOwner(&gone);
    pm->GuiObject::Add(owner, false);
    pm->SetKeyOwner(owner);
    ASSERT_EQ(pm->KeyOwner(), owner);
    OsFlushFocusClip();
    EXPECT_EQ(owner->asked, 1);
    EXPECT_TRUE(gone);
}

// Records where pen-down messages land.
struct PenProbe : GuiObject {
    using GuiObject::GuiObject;
    uint16_t Message(GuiMessage& m) override {
        if (m.type == GuiMsg::kPenDown) downs.push_back(m.Point());
        return GuiObject::Message(m);
    }
    std::vector<uint32_t> downs;
};

TEST_F(AppServicesTest, ATapInARectangleIsClampedIntoItAndTheScreen) {
    auto* probe = new PenProbe(GuiRect(150, 40, 159, 49), 0, 0);
    probe->AddStatus(GuiStatus::kTakesPen | GuiStatus::kKeepFocusOnPen);
    app->GuiObject::Add(probe, false);
    const struct {
        GuiRect rect;
        uint32_t point;
        uint32_t landed;
    } cases[] = {
        {GuiRect(150, 40, 159, 49), GuiPackPoint(100, 10), GuiPackPoint(150, 40)},
        {GuiRect(150, 40, 159, 49), GuiPackPoint(155, 45), GuiPackPoint(155, 45)},
        // Past the screen's right edge: the screen's last column.
        {GuiRect(150, 40, 400, 49), GuiPackPoint(300, 60), GuiPackPoint(159, 49)},
    };
    for (const auto& c : cases) {
        probe->downs.clear();
        OsTapInRect(c.rect, c.point, false);
        ASSERT_EQ(probe->downs.size(), 1u);
        EXPECT_EQ(probe->downs[0], c.landed)
            << GuiPackedX(probe->downs[0]) << "," << GuiPackedY(probe->downs[0]);
    }
}

TEST_F(AppServicesTest, TheMathContextIsTheSharedNullObject) {
    ASSERT_NE(RefHandle::NullObject(), nullptr);
    EXPECT_EQ(OsGetMathContext(), RefHandle::NullObject());
}

// A keyboard window that reports its end.
class TrackedWindow : public GuiWindow {
public:
    explicit TrackedWindow(bool* gone) : GuiWindow(OsLowerHalfRect(), 1), gone_(gone) {}
    ~TrackedWindow() override { *gone_ = true; }

private:
    bool* gone_;
};

TEST_F(AppServicesTest, TheKeyboardTakesANewWindowAndTheOldOneGoes) {
    UseFakeKeyboard();
    app->AddWindow(NewView(), false);
    bool firstGone = false, secondGone = false;
    auto* first = new TrackedWindow(&firstGone);
    OsKeyboardSetWindowWrap(first);
    EXPECT_EQ(OsKeyboardWindow(), first);
    OsKeyboardShow();
    ASSERT_EQ(first->Parent(), pm);
    auto* second = new TrackedWindow(&secondGone);
    OsKeyboardSetWindowWrap(second);
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
    EXPECT_EQ(OsKeyboardWindow(), second);
    EXPECT_EQ(OsGlobals().keyboardLocked, 0);
}

}  // namespace
}  // namespace tl

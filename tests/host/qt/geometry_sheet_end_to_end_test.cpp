// The Geometry sheet's life through the real program: a close whose save
// fails for want of memory is reported and keeps the sheet; File > Open
// closes Edit Animations of the sheet that goes; New puts the measurement
// bar back in place of the animation bar; paging the tool bar to the bar
// with nothing selected asks for a selection. The session checks after every
// event that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <string>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/geo_animation_edit_window.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_window.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "plot/views/graph_view.h"

namespace tl {
namespace {

class GeometrySheetEndToEnd : public test::HandheldSession {
protected:
    static GeoWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GeoWindow*>(app->WindowOfType(GeoWindow::kWindowType)) : nullptr;
    }
    static GeoAnimationEditWindow* EditAnimations() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GeoAnimationEditWindow*>(app->WindowOfType(GeoAnimationEditWindow::kWindowType))
                   : nullptr;
    }
    static int CountOfType(int code) {
        int n = 0;
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (f->TypeCode() == code) ++n;
        return n;
    }
    static bool SheetStored() { return McsFindVar("system", "GSave", nullptr, nullptr, nullptr, nullptr) == 0; }
    // The OK button of the box or dialog on top of the presentation, if one
    // is shown.
    static GuiObject* ShownButton(std::uint16_t id) {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        GuiObject* found = nullptr;
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o->IsShown() && o != OsCurrentApplication())
                if (GuiObject* button = o->Find(id, true)) found = button;
        return found;
    }
    static GuiObject* ShownOk() { return ShownButton(GuiButtonId::kOk); }
    void Open() {
        for (int i = 0; i < OsApp::kGeometry; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] { ASSERT_NE(Window(), nullptr); });
    }
    // A circle and a point set going round it.
    void AnimatedPoint() {
        TapMenu({"Draw", "Circle"});
        Tap(80, 80);
        Tap(110, 80);
        TapMenu({"Draw", "Point"});
        Tap(40, 150);
        TapMenu({"Edit", "Select All"});
        TapMenu({"Edit", "Animate", "Add Animation"});
        Then([] { ASSERT_EQ(Window()->Doc().Animation().Count(), 1); });
    }
};

// Main memory full: leaving Geometry for Main cannot write "GSave". The user
// is told, Cancel keeps Geometry open with its sheet, and once memory is freed
// the next close stores the sheet.
TEST_F(GeometrySheetEndToEnd, AFailedSaveOnClosingIsShownAndKeepsTheSheet) {
    Open();
    TapMenu({"Draw", "Line Segment"});
    Tap(40, 80);
    Tap(110, 140);
    Then([] {
        ASSERT_EQ(CountOfType(10), 1);
        const std::uint32_t free = McsGetDataArea(nullptr);
        ASSERT_GT(free, 64u);
        ASSERT_EQ(McsStoreVar("main", "big", 4, free - 40, nullptr), 0);
    });
    Click(HostCmd::kMain);
    Then([] {
        ASSERT_NE(ShownOk(), nullptr) << "the failed save is reported";
        EXPECT_FALSE(SheetStored());
    });
    ExpectScreen("geometry_close_save_failed");
    TapOn([] { return ShownButton(GuiButtonId::kCancel); });
    Then([] {
        EXPECT_EQ(ShownOk(), nullptr);
        ASSERT_NE(Window(), nullptr) << "Cancel stays in Geometry";
        EXPECT_EQ(CountOfType(10), 1);
        ASSERT_EQ(McsDeleteVar("main", "big"), 0);
    });
    Click(HostCmd::kMain);
    Then([] {
        EXPECT_EQ(Window(), nullptr);
        EXPECT_TRUE(SheetStored());
    });
    ASSERT_TRUE(Run());
}

// Edit Animations beside the sheet belongs to that sheet: opening another
// sheet closes it.
TEST_F(GeometrySheetEndToEnd, OpenClosesEditAnimationsOfTheOldSheet) {
    Open();
    TapMenu({"Draw", "Line Segment"});
    Tap(40, 80);
    Tap(110, 140);
    TapMenu({"File", "Save"});
    Type("tri");
    Tap(45, 118);
    Then([] { ASSERT_EQ(McsFindVar("main", "tri", nullptr, nullptr, nullptr, nullptr), 0); });
    AnimatedPoint();
    TapMenu({"Edit", "Animate", "Edit Animations"});
    Then([] { ASSERT_NE(EditAnimations(), nullptr); });
    TapOn([] { return static_cast<GuiObject*>(Window()->View()); });
    TapMenu({"File", "Open"});
    Tap(40, 56);
    Tap(45, 217);
    // The sheet holds figures: Clear All is confirmed first.
    TapOn([] { return ShownOk(); });
    Then([] {
        EXPECT_EQ(EditAnimations(), nullptr);
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(CountOfType(10), 1);
        EXPECT_EQ(Window()->Doc().Animation().Count(), 0);
    });
    ExpectScreen("geometry_open_closes_edit_animations");
    ASSERT_TRUE(Run());
}

// New closes Edit Animations as Open does: the sheet fills the screen again,
// as a new sheet does.
TEST_F(GeometrySheetEndToEnd, NewClosesEditAnimationsOfTheOldSheet) {
    Open();
    TapMenu({"Draw", "Line Segment"});
    Tap(40, 80);
    Tap(110, 140);
    TapMenu({"Edit", "Animate", "Edit Animations"});
    Then([] { ASSERT_NE(EditAnimations(), nullptr); });
    TapOn([] { return static_cast<GuiObject*>(Window()->View()); });
    TapMenu({"File", "New"});
    TapOn([] { return ShownOk(); });
    Then([] {
        EXPECT_EQ(EditAnimations(), nullptr);
        EXPECT_EQ(Window()->Doc().Store().Count(), 0);
    });
    ExpectScreen("geometry_new_sheet");
    ASSERT_TRUE(Run());
}

// New with the animation bar shown: the new sheet has no animation, and
// the measurement bar is back.
TEST_F(GeometrySheetEndToEnd, NewPutsTheMeasurementBarBack) {
    Open();
    AnimatedPoint();
    TapMenu({"View", "Animation UI"});
    Then([] { ASSERT_TRUE(Window()->AnimationBar().AnimationBarShown()); });
    TapMenu({"File", "New"});
    TapOn([] { return ShownOk(); });
    Then([] {
        EXPECT_EQ(Window()->Doc().Store().Count(), 0);
        EXPECT_FALSE(Window()->AnimationBar().AnimationBarShown());
        ASSERT_NE(Window()->Measure().ValueBox(), nullptr);
        EXPECT_NE(Window()->Measure().ValueBox()->Parent(), nullptr);
    });
    ExpectScreen("geometry_new_after_animation_bar");
    ASSERT_TRUE(Run());
}

// The page with the measurement bar, shown with nothing selected, asks for
// a selection.
TEST_F(GeometrySheetEndToEnd, PagingToTheBarWithNothingSelectedAsksForASelection) {
    Open();
    TapMenu({"Draw", "Point"});
    Tap(60, 100);
    TapMenu({"View", "Select"});
    Tap(120, 180);
    Then([] { EXPECT_EQ(Window()->Measure().CurrentMeasurement(), nullptr); });
    Tap(153, 23);
    Then([] { EXPECT_EQ(Window()->PromptText(), "Select an item"); });
    ASSERT_TRUE(Run());
}

// The regular n-gon asks for its number of sides: 2 is refused and the
// question stays; 20 is taken, and a tap on the sheet makes the polygon.
TEST_F(GeometrySheetEndToEnd, TheNGonPromptRefusesTwoAndTakesTwenty) {
    Open();
    TapMenu({"Draw", "Special Shape", "Regular n-gon"});
    Then([] { ASSERT_NE(ShownOk(), nullptr); });
    Key(Qt::Key_End);
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Backspace);
    Type("2");
    Key(Qt::Key_Return);
    ExpectScreen("geometry_ngon_two_refused");
    Key(Qt::Key_Return);
    Then([] { ASSERT_NE(ShownOk(), nullptr) << "the question stays"; });
    Key(Qt::Key_End);
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Backspace);
    Type("20");
    TapOn([] { return ShownOk(); });
    Then([] { EXPECT_EQ(ShownOk(), nullptr); });
    Tap(80, 120);
    Then([] { EXPECT_EQ(CountOfType(7), 21) << "twenty corners and the centre"; });
    ExpectScreen("geometry_ngon_twenty");
    ASSERT_TRUE(Run());
}

// With the integer grid on, pasted copies land one unit right and one down.
TEST_F(GeometrySheetEndToEnd, PasteWithTheIntegerGridMovesTheCopiesByOneAndMinusOne) {
    Open();
    TapMenu({"View", "Integer Grid"});
    Then([] { ASSERT_TRUE(Window()->Doc().IntegerGrid()); });
    TapMenu({"Draw", "Point"});
    Tap(60, 100);
    TapMenu({"Edit", "Select All"});
    TapMenu({"Edit", "Copy"});
    TapMenu({"Edit", "Paste"});
    Then([] {
        // The original is A, its copy B.
        BcdPoint a, b;
        int n = 0;
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (f->TypeCode() == 7) {
                f->GetPoint(std::string(f->LabelText()) == "A" ? a : b);
                ++n;
            }
        ASSERT_EQ(n, 2);
        EXPECT_TRUE(BcdValIsTiny(b.x - a.x - BcdValue::BcdValFromInt(1)));
        EXPECT_TRUE(BcdValIsTiny(b.y - a.y + BcdValue::BcdValFromInt(1)));
    });
    ExpectScreen("geometry_paste_on_grid");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl

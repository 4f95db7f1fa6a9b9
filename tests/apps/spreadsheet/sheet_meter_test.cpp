// A long recalculation shows the progress meter over the application's
// bottom bar while it walks, and ends it on every path.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_memory.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_format_commands.h"
#include "base/mcs_store.h"
#include "gui/gui_bottom_bar.h"
#include "os/dialogs/kit/gui_progress.h"
#include "os/os_application.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

// Records at each break poll whether the meter is shown; answers a break
// at the poll given (0: never).
class MeterWatchingHost : public HeadlessHost {
public:
    int PollBreak() override {
        ++polls;
        if (GuiProgressMeter()) ++shown;
        return polls == breakAt ? 1 : 0;
    }
    int polls = 0;
    int shown = 0;
    int breakAt = 0;
};

class SheetMeterTest : public GuiLoopFixture {
protected:
    SheetMeterTest() {
        HandheldRegisterAll();
        EXPECT_EQ(McsInit(), 0);
        CasTextBufferOpen();
        auto* app = new OsApplication(GuiRect(0, 0, 159, 239), 0);
        pm->Add(app, false);
        app->AddDecoration(new GuiBottomBar(), false);
        HostSetCurrent(&watcher);
        for (int r = 1; r <= 12; ++r) doc.SetCellText(std::to_string(r), r, 1, 2);
    }
    ~SheetMeterTest() override {
        HostSetCurrent(&host);
        CasTextBufferClose();
        while (GuiObject* child = pm->FirstChild()) delete child;
    }
    MeterWatchingHost watcher;
    SheetDocument doc;
};

TEST_F(SheetMeterTest, TheMeterShowsDuringTheWalkAndIsGoneAfterwards) {
    SheetRecalcAll(&doc);
    EXPECT_GT(watcher.shown, 0);
    EXPECT_EQ(GuiProgressMeter(), nullptr);
}

TEST_F(SheetMeterTest, ABrokenWalkEndsTheMeterToo) {
    SheetRecalcAll(&doc);  // everything settled: later polls are the walk's own
    watcher.polls = 0;
    watcher.shown = 0;
    watcher.breakAt = 3;
    SheetRecalcAll(&doc);
    EXPECT_TRUE(doc.RecalcInterrupted());
    EXPECT_EQ(watcher.shown, 3);
    EXPECT_EQ(GuiProgressMeter(), nullptr);
}

TEST_F(SheetMeterTest, ABreakStopsARangeCommandAndMarksTheSheetForAFullPass) {
    SheetRecalcAll(&doc);
    watcher.polls = 0;
    watcher.breakAt = 3;
    SetFontCommand font(doc, 28);
    font.Run(SheetRange::Make(1, 1, 12, 1));
    EXPECT_TRUE(font.Stopped());
    EXPECT_TRUE(doc.RecalcInterrupted());
    EXPECT_EQ(doc.CellAt(3, 1)->Font(), 28);
    EXPECT_EQ(doc.CellAt(3, 1)->CalcState(), kSheetCalcDirty);
    EXPECT_EQ(doc.CellAt(4, 1)->Font(), 27);
}

}  // namespace
}  // namespace tl

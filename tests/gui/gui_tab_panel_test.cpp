// The spinner stepping a field or passing its presses on, and the tab panel:
// selecting tabs by pen, keys and its spinner, its pages and their ownership.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_probes.h"
#include "gui/gui_spinner.h"
#include "gui/gui_tab_panel.h"
#include "gui/gui_widget_paint.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

constexpr uint16_t kEnabled = GuiButtonStyle::kEnabled;

int CentreX(const GuiObject* o) {
    return (o->Frame().left + o->Frame().right) / 2;
}
int CentreY(const GuiObject* o) {
    return (o->Frame().top + o->Frame().bottom) / 2;
}

class SpinnerTest : public GuiLoopFixture {
protected:
    SpinnerTest() { dialog = Make<Recorder<GuiWindow>>(pm, GuiRect(0, 0, 159, 239), uint16_t{0}); }

    int Signals(unsigned n) const { return dialog->Count(GuiSignalType(kId, n)); }
    void Press(const GuiObject* button) {
        script.Tap(CentreX(button), CentreY(button));
        script.Run(*pm);
    }

    static constexpr uint16_t kId = 5;
    Recorder<GuiWindow>* dialog = nullptr;
};

TEST_F(SpinnerTest, ABoundSpinnerStepsTheFieldWithinItsRangeAndSignals) {
    struct Case {
        const char* shown;
        int16_t step;
        int16_t width;
        bool up;
        const char* after;
    };
    const Case cases[] = {
        {"0", 1, 0, false, "0"},          // held at the minimum, still signalling
        {"6", 1, 3, true, "007"},         // padded to the width
        {"abc", 1, 0, true, "1"},         // no digits read as 0
        {"  -12x", 5, 0, true, "0"},      // blanks and a sign, raised to the minimum
        {"9998", 5, 0, true, "9999"},     // lowered to the maximum
        {"42", 10, 6, false, "000032"},
        {"99999999999", 1, 0, false, "9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        dialog->received.clear();
        auto* field = new GuiEditLine(GuiRect(10, 10, 60, 21), c.shown, 1, 0x100, -1, true);
        dialog->Add(field, false);
        GuiSpinner* spinner = GuiSpinner::GuiSpinnerBound(
            GuiRect(62, 10, 71, 25), field, 0, 9999, c.step, kId, kEnabled | GuiSpinner::kStacked);
        spinner->SetWidth(c.width);
        dialog->Add(spinner, false);
        EXPECT_TRUE(field->OwnsCopy());
        Press(c.up ? spinner->UpButton() : spinner->DownButton());
        EXPECT_STREQ(field->Text(), c.after);
        EXPECT_EQ(Signals(GuiSpinner::kUpSignal), c.up ? 1 : 0);
        EXPECT_EQ(Signals(GuiSpinner::kDownSignal), c.up ? 0 : 1);
        delete spinner;
        delete field;
    }
}

TEST_F(SpinnerTest, APlainPairOnlySignalsAndItsButtonsFollowTheStyle) {
    auto* stacked = new GuiSpinner(GuiRect(100, 10, 109, 25), kId, kEnabled | GuiSpinner::kStacked);
    dialog->Add(stacked, false);
    EXPECT_EQ(stacked->UpButton()->Frame(), GuiRect(100, 10, 109, 18));
    EXPECT_EQ(stacked->DownButton()->Frame(), GuiRect(100, 19, 109, 25));
    EXPECT_EQ(stacked->UpButton()->Id(), GuiSpinnerButton::kUp);
    Press(stacked->UpButton());
    Press(stacked->DownButton());
    Press(stacked->DownButton());
    EXPECT_EQ(Signals(GuiSpinner::kUpSignal), 1);
    EXPECT_EQ(Signals(GuiSpinner::kDownSignal), 2);
    EXPECT_EQ(stacked->Holder(), nullptr);
    delete stacked;

    dialog->received.clear();
    auto* side = new GuiSpinner(GuiRect(100, 40, 124, 52), kId, kEnabled);
    dialog->Add(side, false);
    // Down at the left, up beside it from its right column on, each 13 wide.
    EXPECT_EQ(side->DownButton()->Frame(), GuiRect(100, 40, 112, 52));
    EXPECT_EQ(side->UpButton()->Frame(), GuiRect(112, 40, 124, 52));
    EXPECT_EQ(side->DownButton()->Id(), GuiSpinnerButton::kLeft);
    Press(side->DownButton());
    EXPECT_EQ(Signals(GuiSpinner::kDownSignal), 1);
    EXPECT_EQ(Signals(GuiSpinner::kUpSignal), 0);
}

// ---- the tab panel ----

class TabPanelTest : public SpinnerTest {
protected:
    // A text panel of the tabs at (10, 20) with a recorded page per tab.
    GuiTabPanel* MakePanel(std::vector<const char*> tabs, int width = 140,
                           bool* deleted = nullptr) {
        auto* panel = new GuiTabPanel(GuiRect(10, 20, int16_t(10 + width - 1), 139),
                                      GuiTabPanelStyle::kTextTabs, int(tabs.size()), 6);
        panel->SetId(kId);
        for (size_t i = 0; i < tabs.size(); ++i) {
            panel->SetTabText(int(i), tabs[i]);
            auto* page = new Probe("page", GuiRect(0, 0, 9, 9));
            if (deleted) page->deleted = &deleted[i];
            panel->SetPage(int(i), page);
        }
        return panel;
    }

    std::vector<int> TabSignals() const {
        std::vector<int> out;
        for (const GuiMessage& m : dialog->received)
            if (m.type == GuiSignalType(kId, 8)) out.push_back(int(m.Word0()));
        return out;
    }

    void TapTab(GuiTabPanel* panel, int index) {
        const int x = panel->Frame().left + (index - panel->FirstVisibleTab()) * panel->TabWidth() +
                      panel->TabWidth() / 2;
        script.Tap(x, panel->Frame().top + 3);
        script.Run(*pm);
    }
};

TEST_F(TabPanelTest, FittingTabsHaveNoSpinnerAndTheArrowsStopAtTheEnds) {
    GuiTabPanel* panel = MakePanel({"Main", "Graph", "Font"});
    dialog->Add(panel, false);
    EXPECT_EQ(panel->Spinner(), nullptr);
    EXPECT_GE(panel->VisibleTabs(), 3);
    EXPECT_EQ(panel->PageAt(0)->Parent(), panel);
    EXPECT_EQ(panel->PageAt(0)->Frame(), panel->PageArea());
    EXPECT_EQ(panel->PageArea().top, panel->Frame().top + panel->TabHeight() + 4);
    GuiSetFocus(panel->PageAt(0));
    script.Key(608).Key(609).Key(609).Key(609).Key(609);
    script.Run(*pm);
    EXPECT_EQ(panel->CurrentTab(), 2);
    EXPECT_EQ(TabSignals(), (std::vector<int>{1, 2}));
    // Only the current page is a child.
    EXPECT_EQ(panel->PageAt(0)->Parent(), nullptr);
    EXPECT_EQ(panel->PageAt(2)->Parent(), panel);
    script.Key(608).Key(608).Key(608);
    script.Run(*pm);
    EXPECT_EQ(panel->CurrentTab(), 0);

    dialog->received.clear();
    TapTab(panel, 1);
    EXPECT_EQ(panel->CurrentTab(), 1);
    panel->SelectTab(1);
    panel->SelectTab(7);
    script.Run(*pm);
    EXPECT_EQ(TabSignals(), std::vector<int>{1});
}

TEST_F(TabPanelTest, TabsThatDoNotFitGetASpinnerThatScrollsThem) {
    GuiTabPanel* panel = MakePanel({"One", "Two", "Three", "Four", "Five", "Six"});
    dialog->Add(panel, false);
    GuiSpinner* spinner = panel->Spinner();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->Frame(), GuiRect(int16_t(panel->Frame().right - 24),
                                        int16_t(panel->Frame().top + panel->TabHeight() - 11),
                                        panel->Frame().right,
                                        int16_t(panel->Frame().top + panel->TabHeight() + 1)));
    const int visible = panel->VisibleTabs();
    ASSERT_LT(visible, 6);
    EXPECT_EQ(visible, (panel->PageArea().Width() - 28) / panel->TabWidth());

    // Selecting a hidden tab scrolls it into view, just before the spinner.
    panel->SelectTab(5);
    EXPECT_EQ(panel->FirstVisibleTab(),
              5 - (spinner->Frame().left - panel->Frame().left) / panel->TabWidth() + 1);
    EXPECT_LE(panel->FirstVisibleTab() + visible, 6);
    EXPECT_GT(panel->FirstVisibleTab() + visible, 5);
    panel->SelectTab(0);
    EXPECT_EQ(panel->FirstVisibleTab(), 0);

    // The spinner's presses (its id is a Close button's) scroll and never close.
    Press(spinner->UpButton());
    EXPECT_EQ(panel->FirstVisibleTab(), 1);
    EXPECT_EQ(panel->CurrentTab(), 1);
    Press(spinner->DownButton());
    Press(spinner->DownButton());
    EXPECT_EQ(panel->FirstVisibleTab(), 0);
    EXPECT_EQ(panel->CurrentTab(), 0);
    EXPECT_EQ(panel->Parent(), dialog);
    EXPECT_EQ(dialog->Parent(), pm);
    for (int i = 0; i < 8; ++i) Press(spinner->UpButton());
    EXPECT_EQ(panel->FirstVisibleTab() + visible, 6);
    EXPECT_EQ(panel->Parent(), dialog);
}

TEST_F(TabPanelTest, PagesAreDetachedOrReplacedAndAPageStoredTwiceIsDeletedOnce) {
    bool deleted[3] = {false, false, false};
    GuiTabPanel* panel = MakePanel({"A", "B", "C"}, 140, deleted);
    dialog->Add(panel, false);
    GuiObject* first = panel->GetPage(0);
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(panel->PageAt(0), nullptr);
    EXPECT_EQ(panel->GetPage(0), nullptr);
    delete first;
    EXPECT_TRUE(deleted[0]);

    // A replaced page is deleted; a new page for the current tab is shown.
    panel->SetPage(1, nullptr);
    EXPECT_TRUE(deleted[1]);
    auto* shown = new Probe("shown", GuiRect(0, 0, 9, 9));
    panel->SetPage(0, shown);
    EXPECT_EQ(shown->Parent(), panel);
    EXPECT_EQ(shown->Frame(), panel->PageArea());

    // A page that goes away by itself is forgotten.
    delete shown;
    EXPECT_EQ(panel->PageAt(0), nullptr);

    // The same page under two tabs.
    panel->SetPage(1, panel->PageAt(2));
    EXPECT_FALSE(deleted[2]);
    delete panel;
    EXPECT_TRUE(deleted[2]);
}

TEST_F(TabPanelTest, PanelsWithAndWithoutSpinnerLookAsTheGoldens) {
    GuiTabPanel* fits = MakePanel({"Main", "Graph", "Font"});
    dialog->Add(fits, false);
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "tab_panel"));
    delete fits;

    GuiTabPanel* scrolls = MakePanel({"One", "Two", "Three", "Four", "Five", "Six"});
    dialog->Add(scrolls, false);
    scrolls->SelectTab(4);
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "tab_panel_spinner"));
}

}  // namespace
}  // namespace tl

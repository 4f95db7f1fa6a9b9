// Prompts and the bottom bar: the prompt's frames, pen and focus look; the
// bar's fields, placement along its window, font change and size grip; and
// what decorated dialogs and status lines look like.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "gui/gui_bar_window.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_button.h"
#include "gui/gui_decorated_window.h"
#include "gui/gui_font_table.h"
#include "gui/gui_probes.h"
#include "gui/gui_prompt.h"
#include "gui/gui_raster.h"
#include "gui/gui_widget_paint.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

using PromptProbe = Recorder<GuiPrompt>;

// A font of blank glyphs 12 rows high, one column wide.
constexpr std::array<uint8_t, 12 * 12> kTallBits{};
constexpr GuiFont kTallFont = {0, 12, 0, 12, 12, 0x20, 0x7E, 0, nullptr, 1, nullptr,
                               kTallBits.data()};

class PromptTest : public GuiLoopFixture {};

TEST_F(PromptTest, SizedAndAtFramesFitTheFontAndTheBorder) {
    const GuiFont* font = GuiGetFont(GuiPrompt::kDefaultFont);
    const int rows = GuiFontTextHeight(font, "A");
    const int width = GuiFontTextWidth(font, "Ab");
    struct Case {
        GuiPrompt* prompt;
        GuiRect frame;
    };
    const Case cases[] = {
        {GuiPrompt::GuiPromptSized(10, 20, 50, "Ab", 1, 0, nullptr),
         GuiRect(10, 20, 60, int16_t(19 + rows))},
        {GuiPrompt::GuiPromptSized(10, 20, 50, "Ab", 1, GuiBorder::kThin, font),
         GuiRect(10, 20, 60, int16_t(21 + rows))},
        {GuiPrompt::GuiPromptAt(10, 20, "Ab", 1, GuiBorder::kThick, nullptr),
         GuiRect(10, 20, int16_t(12 + width), int16_t(29 + rows))},
        {GuiPrompt::GuiPromptAt(10, 20, "Ab", 1, GuiBorder::kPlainFrame, nullptr),
         GuiRect(10, 20, int16_t(12 + width), int16_t(19 + rows))},
        {GuiPrompt::GuiPromptAt(10, 20, nullptr, 1, 0, nullptr), GuiRect(10, 20, 10, 20)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.prompt->Frame(), c.frame);
        EXPECT_EQ(c.prompt->Font(), font);
        delete c.prompt;
    }
}

TEST_F(PromptTest, OnlyASelectablePromptTakesThePen) {
    auto* window = Make<Recorder<GuiWindow>>(pm, GuiRect(0, 0, 159, 239), uint16_t{0});
    auto* caption = new PromptProbe(GuiRect(10, 10, 60, 20), "Name", 1, 1);
    auto* choice = new PromptProbe(GuiRect(10, 30, 60, 40), "Pick", 2,
                                   GuiPromptStyle::kSelectable | 1);
    window->Add(caption, false);
    window->Add(choice, false);
    script.Tap(30, 15).Tap(30, 35);
    script.Run(*pm);
    EXPECT_FALSE(caption->Got(GuiMsg::kPenDown));
    // The caption's pen went to the window under it.
    const auto firstDown = std::find_if(window->received.begin(), window->received.end(),
                                        [](const GuiMessage& m) { return m.type == GuiMsg::kPenDown; });
    ASSERT_NE(firstDown, window->received.end());
    EXPECT_EQ(firstDown->Point(), GuiPackPoint(30, 15));
    EXPECT_TRUE(choice->Got(GuiMsg::kPenDown));
    EXPECT_TRUE(choice->HasStatus(GuiStatus::kWindow));
    EXPECT_FALSE(caption->HasStatus(GuiStatus::kCanFocus));
}

TEST_F(PromptTest, AFocusedPromptShowsItsTextInvertedUnlessTransparent) {
    auto* window = Make<GuiWindow>(pm, GuiRect(0, 0, 159, 239), uint16_t{0});
    auto* prompt = new GuiPrompt(GuiRect(20, 20, 80, 32), "Focus", 1, GuiBorder::kPlainFrame);
    window->Add(prompt, false);
    GuiRepaint(window);
    const test::PbmImage before = test::PbmFromRaster(Raster());
    const size_t blits = screenHost.Blits().size();
    GuiMessage gain;
    gain.type = GuiMsg::kGainFocus;
    gain.target = prompt;
    prompt->Message(gain);
    EXPECT_GT(screenHost.Blits().size(), blits);
    const test::PbmImage after = test::PbmFromRaster(Raster());
    int inverted = 0;
    for (int y = 20; y <= 32; ++y)
        for (int x = 20; x <= 80; ++x) inverted += before.Pixel(x, y) != after.Pixel(x, y);
    EXPECT_EQ(inverted, 61 * 13);
    EXPECT_EQ(after.Pixel(19, 19), before.Pixel(19, 19));

    auto* quiet = new GuiPrompt(GuiRect(20, 40, 80, 52), "Quiet", 2,
                                GuiPromptStyle::kTransparent | GuiBorder::kPlainFrame);
    window->Add(quiet, false);
    GuiRepaint(window);
    const size_t quietBlits = screenHost.Blits().size();
    gain.target = quiet;
    quiet->Message(gain);
    GuiMessage lose;
    lose.type = GuiMsg::kLoseFocus;
    lose.target = quiet;
    quiet->Message(lose);
    EXPECT_EQ(screenHost.Blits().size(), quietBlits);
}

// ---- bottom bar ----

class BottomBarTest : public GuiLoopFixture {
protected:
    // A window with a bottom bar (not yet shown) holding fields of widths 40
    // and 30; style 0x10 makes it resizable, so the bar shows a size grip.
    GuiBottomBar* MakeBar(uint16_t windowStyle) {
        window = new GuiBarWindow(GuiRect(10, 40, 149, 199), windowStyle);
        auto* bar = new GuiBottomBar();
        bar->AddField(40, 1, "Deg");
        bar->AddField(30, 2, "Real");
        window->AddDecoration(bar, false);
        return bar;
    }

    GuiBarWindow* window = nullptr;
};

TEST_F(BottomBarTest, FieldsGoSideBySideAndTheLastReachesTheEnd) {
    GuiBottomBar bar;
    const int h = GuiFontHeight(GuiBottomBar::kDefaultFont);
    EXPECT_EQ(bar.Frame(), GuiRect(0, 0, 100, int16_t(h)));
    GuiPrompt* first = bar.AddField(40, 1, "Deg");
    GuiPrompt* second = bar.AddField(30, 2, "Real");
    EXPECT_EQ(first->Frame(), GuiRect(0, 1, 39, int16_t(h)));
    EXPECT_EQ(second->Frame(), GuiRect(42, 1, 71, int16_t(h)));
    EXPECT_EQ(bar.LastField(), second);
    EXPECT_EQ(bar.FindField(2), second);
    EXPECT_EQ(bar.FindField(3), nullptr);
    EXPECT_EQ(first->GetStyle(), GuiBottomBar::kFieldStyle);

    struct Case {
        uint16_t windowStyle;
        int inset;        // of the bar from the window's frame
        int clientInset;  // of the window's client from its frame
        bool grip;
    };
    for (const Case c : {Case{GuiBorder::kThin, 2, 1, false}, Case{GuiBorder::kPlainFrame, 0, 0, false},
                         Case{GuiWindow::kStyleDraggable, 3, 5, true}}) {
        GuiBottomBar* b = MakeBar(c.windowStyle);
        pm->Add(window, false);
        const int right = 149 - c.inset - GuiBottomBar::kRightSpace;
        const int bottom = 199 - c.inset;
        EXPECT_EQ(b->Frame(), GuiRect(int16_t(10 + c.inset), int16_t(bottom - h), int16_t(right),
                                      int16_t(bottom)))
            << c.windowStyle;
        EXPECT_EQ(b->HasSizeGrip(), c.grip);
        EXPECT_EQ(b->Client().right, c.grip ? right - 11 : right);
        EXPECT_EQ(b->LastField()->Frame().right, c.grip ? right - 12 : right - 1);
        EXPECT_EQ(b->FindField(1)->Frame().left, 10 + c.inset);
        // The window's client gives the bar its rows.
        EXPECT_EQ(window->Client().bottom, 199 - c.clientInset - b->Frame().Height());
        delete window;
    }
}

TEST_F(BottomBarTest, SettingAFieldsTextRedrawsItAndAnUnknownIdDoesNothing) {
    GuiBottomBar* bar = MakeBar(GuiWindow::kStyleDraggable);
    pm->Add(window, false);
    GuiRepaint(window);
    const test::PbmImage before = test::PbmFromRaster(Raster());
    const size_t blits = screenHost.Blits().size();
    bar->SetFieldText(7, "None");
    EXPECT_EQ(screenHost.Blits().size(), blits);
    EXPECT_STREQ(bar->FindField(1)->Text(), "Deg");
    EXPECT_STREQ(bar->FindField(2)->Text(), "Real");

    bar->SetFieldText(2, "Cplx");
    EXPECT_STREQ(bar->FindField(2)->Text(), "Cplx");
    EXPECT_GT(screenHost.Blits().size(), blits);
    EXPECT_NE(test::PbmFromRaster(Raster()), before);
    // What a fresh drawing shows.
    const test::PbmImage updated = test::PbmFromRaster(Raster());
    GuiRepaint(window);
    EXPECT_EQ(test::PbmFromRaster(Raster()), updated);
}

TEST_F(BottomBarTest, ANewFontKeepsTheBottomAndMovesTheWindowsClientArea) {
    GuiBottomBar* bar = MakeBar(GuiBorder::kThin);
    pm->Add(window, false);
    const GuiRect frame = bar->Frame();
    const int clientBottom = window->Client().bottom;
    const int grow = kTallFont.height - GuiFontHeight(GuiBottomBar::kDefaultFont);
    bar->SetFont(nullptr);
    EXPECT_EQ(bar->Frame(), frame);
    bar->SetFont(&kTallFont);
    EXPECT_EQ(bar->Frame().bottom, frame.bottom);
    EXPECT_EQ(bar->Frame().top, frame.bottom - kTallFont.height);
    EXPECT_EQ(window->Client().bottom, clientBottom - grow);
    for (int id : {1, 2}) {
        const GuiPrompt* field = bar->FindField(uint16_t(id));
        EXPECT_EQ(field->Font(), &kTallFont);
        EXPECT_EQ(field->Frame().top, bar->Frame().top + 2);
        EXPECT_EQ(field->Frame().bottom, bar->Frame().bottom - 1);
    }
}

// ---- what a person sees ----

TEST_F(BottomBarTest, ADecoratedDialogAndAStatusLineLookAsTheGoldens) {
    auto* dialog = new GuiDecoratedWindow(GuiRect(20, 50, 139, 139), "Settings", nullptr,
                                          uint16_t{GuiBorder::kThin});
    dialog->Add(GuiPrompt::GuiPromptAt(28, 74, "Angle:", 0, 0, nullptr), false);
    dialog->Add(
        GuiTextButton::GuiTextButtonAt(30, 118, "OK", GuiButtonId::kOk, GuiButtonStyle::kEnabled),
        false);
    dialog->Add(GuiTextButton::GuiTextButtonAt(70, 118, "Cancel", GuiButtonId::kCancel,
                                               GuiButtonStyle::kEnabled),
                false);
    pm->Add(dialog, false);
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "decorated_dialog"));
    delete dialog;

    MakeBar(GuiWindow::kStyleDraggable);
    pm->Add(window, false);
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "bottom_bar_grip"));
}

}  // namespace
}  // namespace tl

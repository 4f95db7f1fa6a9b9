// Push buttons, radio buttons and check boxes from the pen and the keys, and
// the looks of their faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_font_table.h"
#include "gui/gui_probes.h"
#include "gui/gui_toggle_button.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

constexpr uint16_t kEnabled = GuiButtonStyle::kEnabled;

class GuiButtons : public GuiLoopFixture {
protected:
    GuiButtons() { dialog = Make<Probe>(root.get(), "dialog", GuiRect(0, 0, 159, 239)); }

    template <typename T>
    T* Adopt(T* button) {
        dialog->GuiObject::Add(button, false);
        return button;
    }
    int Signals(uint16_t id, unsigned n) const { return dialog->Count(GuiSignalType(id, n)); }

    Probe* dialog = nullptr;
};

TEST_F(GuiButtons, ATapPostsSignalEightOnlyWithAnIdAndAShownParent) {
    struct Case {
        uint16_t id;
        bool hideParent;
        int signals;
    };
    for (const Case c : {Case{7, false, 1}, Case{0, false, 0}, Case{7, true, 0}}) {
        SCOPED_TRACE(c.id);
        auto* holder = Make<Probe>(dialog, "holder", GuiRect(0, 0, 159, 239));
        auto* b = new GuiButton(GuiRect(10, 10, 40, 30), c.id, kEnabled);
        holder->GuiObject::Add(b, false);
        if (c.hideParent) holder->RemoveStatus(GuiStatus::kShown);
        script.Tap(20, 20);
        script.Run(*pm);
        EXPECT_EQ(holder->Count(GuiSignalType(c.id, 8)), c.signals);
        EXPECT_FALSE(b->IsPressed());
        EXPECT_EQ(pm->ModalCount(), 0);
        delete holder;
    }
}

TEST_F(GuiButtons, ReleasingOutsidePostsNothingButSlidingBackInPostsOnRelease) {
    auto* b = Adopt(new GuiButton(GuiRect(10, 10, 40, 30), 7, kEnabled));
    bool pressedOutside = true;
    script.PenDown(20, 20).PenMove(80, 80).Then([&] { pressedOutside = b->IsPressed(); });
    script.PenUp(80, 80);
    script.Run(*pm);
    EXPECT_FALSE(pressedOutside);
    EXPECT_EQ(Signals(7, 8), 0);

    script.PenDown(20, 20).PenMove(80, 80).PenMove(25, 25).PenUp(25, 25);
    script.Run(*pm);
    EXPECT_EQ(Signals(7, 8), 1);
    EXPECT_EQ(pm->ModalCount(), 0);
}

TEST_F(GuiButtons, AHeldAutoRepeatButtonRepeatsAfterEighteenTicksThenEveryNine) {
    Adopt(new GuiButton(GuiRect(10, 10, 40, 30), 7, kEnabled | GuiButtonStyle::kAutoRepeat));
    std::vector<int> seen;
    auto note = [&] { seen.push_back(Signals(7, 8)); };
    script.PenDown(20, 20).Ticks(17).Then(note).Ticks(1).Then(note).Ticks(8).Then(note);
    script.Ticks(1).Then(note).PenUp(20, 20).Ticks(30);
    script.Run(*pm);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(Signals(7, 8), 3);
}

TEST_F(GuiButtons, SignalOnDownPostsAtPenDownAndNotAgainOnRelease) {
    Adopt(new GuiButton(GuiRect(10, 10, 40, 30), 7, kEnabled | GuiButtonStyle::kSignalOnDown));
    int atDown = -1;
    script.PenDown(20, 20).Then([&] { atDown = Signals(7, 8); }).PenUp(20, 20);
    script.Run(*pm);
    EXPECT_EQ(atDown, 1);
    EXPECT_EQ(Signals(7, 8), 1);
}

TEST_F(GuiButtons, EnablingIsOneStyleChangeAndADisabledButtonIgnoresThePen) {
    auto* b = Adopt(new GuiButton(GuiRect(10, 10, 40, 30), 7, 0));
    EXPECT_FALSE(b->HasStatus(GuiStatus::kTakesPen));
    EXPECT_FALSE(b->HasStatus(GuiStatus::kCanFocus));
    script.Tap(20, 20);
    script.Run(*pm);
    EXPECT_EQ(Signals(7, 8), 0);
    b->Enable();
    EXPECT_TRUE(b->HasStatus(GuiStatus::kTakesPen));
    script.Tap(20, 20);
    script.Run(*pm);
    EXPECT_EQ(Signals(7, 8), 1);
}

TEST_F(GuiButtons, TitleButtonSignalsOnPenDownOnly) {
    auto* b = Adopt(new GuiTitleButton(GuiRect(10, 10, 20, 20), nullptr, 7));
    script.Tap(15, 15);
    script.Run(*pm);
    EXPECT_EQ(Signals(7, 8), 1);
    EXPECT_FALSE(b->IsPressed());
}

TEST_F(GuiButtons, TextButtonSizes) {
    const int h = GuiFontTextHeight(GuiGetFont(GuiTextButton::kFont), "OK");
    struct Case {
        int width;
        int expected;
    };
    for (const Case c : {Case{200, 147}, Case{3, 6}, Case{50, 50}}) {
        std::unique_ptr<GuiTextButton> b(
            GuiTextButton::GuiTextButtonSized(5, 6, c.width, "OK", 1, kEnabled));
        EXPECT_EQ(b->Frame().Width(), c.expected);
        EXPECT_EQ(b->Frame().bottom, 6 + h + 3);
    }
    std::unique_ptr<GuiTextButton> at(GuiTextButton::GuiTextButtonAt(5, 6, "OK", 1, kEnabled));
    EXPECT_EQ(at->Frame().Width(), GuiTextWidth("OK", GuiTextButton::kFont) + 5);
    std::unique_ptr<GuiTextButton> empty(
        GuiTextButton::GuiTextButtonAt(5, 6, nullptr, 1, kEnabled));
    EXPECT_TRUE(empty->Frame().Equals(GuiRect(5, 6, 8, 9)));
}

// A radio button is as high as its font or glyph + 4, a check box 12 rows;
// both as wide as the glyph, a gap and the text; without a text a 4 x 4 spot.
TEST_F(GuiButtons, RadioButtonAndCheckBoxFrames) {
    const int radioRows = std::max<int>(GuiFontHeight(GuiRadioButton::kFont), 7) + 4;
    const int16_t radioRight = int16_t(5 + GuiTextWidth("Yes", GuiRadioButton::kFont) + 11);
    const int16_t boxRight = int16_t(5 + GuiTextWidth("Box", GuiCheckBox::kFont) + 12);
    struct Case {
        GuiObject* button;
        GuiRect frame;
    } const cases[] = {
        {GuiRadioButton::GuiRadioButtonAt(5, 6, "Yes", 1, kEnabled),
         GuiRect(5, 6, radioRight, int16_t(6 + radioRows))},
        {GuiRadioButton::GuiRadioButtonAt(5, 6, "", 1, kEnabled),
         GuiRect(5, 6, 12, int16_t(6 + radioRows))},
        {GuiCheckBox::GuiCheckBoxAt(5, 6, "Box", 1, kEnabled), GuiRect(5, 6, boxRight, 17)},
        {GuiCheckBox::GuiCheckBoxAt(5, 6, nullptr, 1, kEnabled), GuiRect(5, 6, 8, 9)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.button->Frame().Equals(c.frame));
        delete c.button;
    }
}

TEST_F(GuiButtons, SettingATextButtonsTextInvalidatesButDoesNotRedraw) {
    auto* b = Adopt(GuiTextButton::GuiTextButtonAt(10, 10, "Old", 1, kEnabled));
    GuiMessage redraw;
    redraw.type = GuiMsg::kRedraw;
    b->Message(redraw);
    const test::PbmImage before = test::PbmFromRaster(Raster());
    b->SetText("Newer text");
    EXPECT_EQ(test::PbmFromRaster(Raster()), before);
    EXPECT_TRUE(screen->InvalidRect().ContainsRect(b->Client()));
    EXPECT_STREQ(b->Text(), "Newer text");
}

TEST_F(GuiButtons, SelectingARadioButtonDeselectsEveryRadioButtonOfTheParent) {
    auto* a = Adopt(GuiRadioButton::GuiRadioButtonAt(10, 10, "A", 1, kEnabled));
    auto* b = Adopt(GuiRadioButton::GuiRadioButtonAt(10, 30, "B", 2, kEnabled));
    auto* other = Adopt(GuiRadioButton::GuiRadioButtonAt(10, 100, "Other group", 3, kEnabled));
    auto* box = Adopt(GuiCheckBox::GuiCheckBoxAt(10, 60, "Box", 4, kEnabled));
    box->SetChecked(true);
    other->Select(true);
    a->Select(true);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(other->IsSelected());
    EXPECT_TRUE(box->IsChecked());
    // A tap on b: it selects itself, a is deselected.
    const GuiRect f = b->Frame();
    script.Tap(f.left + 2, f.top + 2);
    script.Run(*pm);
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    EXPECT_EQ(Signals(2, 11), 1);
    // Signal 12 is held back by the default mask.
    EXPECT_EQ(Signals(1, 12), 0);
    // Selecting it again does nothing.
    b->Select(true);
    script.Run(*pm);
    EXPECT_EQ(Signals(2, 11), 1);
}

TEST_F(GuiButtons, ExeTogglesAnEnabledCheckBoxAndADisabledOneIgnoresPenAndExe) {
    auto* on = Adopt(GuiCheckBox::GuiCheckBoxAt(10, 10, "On", 1, kEnabled));
    auto* off = Adopt(GuiCheckBox::GuiCheckBoxAt(10, 40, "Off", 2, 0));
    GuiMessage exe;
    exe.type = GuiMsg::kKey;
    exe.SetKeyCode(13);
    on->Message(exe);
    off->Message(exe);
    const GuiRect f = off->Frame();
    script.Tap(f.left + 2, f.top + 2);
    script.Run(*pm);
    EXPECT_TRUE(on->IsChecked());
    EXPECT_FALSE(off->IsChecked());
    EXPECT_EQ(Signals(1, 9), 1);
    EXPECT_EQ(Signals(2, 9), 0);
    on->Message(exe);
    script.Run(*pm);
    EXPECT_FALSE(on->IsChecked());
    EXPECT_EQ(Signals(1, 10), 1);
}

TEST_F(GuiButtons, ACheckBoxReleasedOutsideStaysAsItWas) {
    auto* box = Adopt(GuiCheckBox::GuiCheckBoxAt(10, 10, "Box", 1, kEnabled));
    script.PenDown(12, 12).PenMove(100, 100).PenUp(100, 100);
    script.Run(*pm);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(pm->ModalCount(), 0);
}

// Rows of a picture: an arrow pointing right in a 8 x 6 box.
constexpr uint8_t kPictureRows[] = {0xFF, 0x81, 0x9D, 0x9D, 0x81, 0xFF};

TEST_F(GuiButtons, ButtonFacesMatchTheGolden) {
    GuiBitmap picture;
    picture.flags = GuiBitmap::kNotOwned;
    picture.width = 8;
    picture.height = 6;
    picture.data = const_cast<uint8_t*>(kPictureRows);

    Adopt(GuiTextButton::GuiTextButtonAt(4, 4, "Normal", 1, kEnabled));
    Adopt(GuiTextButton::GuiTextButtonAt(4, 24, "Pressed", 2, kEnabled | GuiButtonStyle::kPressed));
    Adopt(GuiTextButton::GuiTextButtonAt(4, 44, "Disabled", 3, 0));
    Adopt(GuiTextButton::GuiTextButtonSized(4, 64, 60, "Left", 4,
                                            kEnabled | GuiButtonStyle::kTextLeft));
    Adopt(GuiTextButton::GuiTextButtonSized(70, 64, 60, "Right", 5,
                                            kEnabled | GuiButtonStyle::kTextRight));
    Adopt(GuiTextButton::GuiTextButtonAt(70, 4, "Flat", 6, kEnabled | GuiButtonStyle::kBorderless));
    Adopt(new GuiButton(GuiRect(70, 24, 90, 34), 7, kEnabled));

    auto* radioOn = Adopt(GuiRadioButton::GuiRadioButtonAt(4, 84, "Radio on", 10, kEnabled));
    radioOn->Select(true);
    Adopt(GuiRadioButton::GuiRadioButtonAt(4, 100, "Radio off", 11, kEnabled));
    Adopt(GuiRadioButton::GuiRadioButtonAt(80, 100, "Dim", 12, 0));
    auto* checked = Adopt(GuiCheckBox::GuiCheckBoxAt(4, 116, "Checked", 13, kEnabled));
    checked->SetChecked(true);
    Adopt(GuiCheckBox::GuiCheckBoxAt(80, 116, "Dim", 14, 0));

    Adopt(new GuiBitmapButton(4, 140, &picture, 20, kEnabled, false));
    auto* inverted = Adopt(new GuiBitmapButton(24, 140, &picture, 21, kEnabled, true));
    inverted->SetLatched(true);
    auto* framedPressed = Adopt(new GuiBitmapButton(44, 140, &picture, 22, kEnabled, false));
    framedPressed->SetPressedLook(true);
    Adopt(new GuiBitmapButton(GuiRect(0, 160, 13, 173), &picture, 23, kEnabled,
                              GuiType::kToolBarButton, false));
    auto* toolPressed = Adopt(new GuiBitmapButton(GuiRect(14, 160, 27, 173), &picture, 24,
                                                  kEnabled, GuiType::kToolBarButton, false));
    toolPressed->SetLatched(true);

    GuiMessage redraw;
    redraw.type = GuiMsg::kRedraw;
    pm->Message(redraw);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "button_faces"));
}

}  // namespace
}  // namespace tl

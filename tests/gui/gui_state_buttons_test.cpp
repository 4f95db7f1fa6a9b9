// Choice, toggle and picture buttons under the pen, and the text copy they
// keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_choice_button.h"
#include "gui/gui_font_table.h"
#include "gui/gui_glyphs.h"
#include "gui/gui_picture_button.h"
#include "gui/gui_probes.h"
#include "gui/gui_text_bytes.h"
#include "gui/gui_toggle_button.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

constexpr uint16_t kEnabled = GuiButtonStyle::kEnabled;

const GuiBitmap& First() {
    return GuiCheckBoxGlyph(true, true);
}
const GuiBitmap& Second() {
    return GuiCircleGlyph(true, true);
}
const GuiBitmap& Third() {
    return GuiSubmenuArrowGlyph();
}

class GuiStateButtons : public GuiLoopFixture {
protected:
    GuiStateButtons() {
        dialog = Make<Probe>(root.get(), "dialog", GuiRect(0, 0, 159, 239));
        table = {{&First(), 10}, {&Second(), 20}, {&Third(), 30}, {nullptr, 0}};
    }
    template <typename T>
    T* Adopt(T* button) {
        dialog->GuiObject::Add(button, false);
        return button;
    }
    // The ids of the signal n that the dialog received, in order.
    std::vector<uint16_t> SignalIds(unsigned n) const {
        std::vector<uint16_t> ids;
        for (const GuiMessage& m : dialog->received) {
            uint16_t id = 0, k = 0;
            if (GuiDecodeSignal(m.type, &id, &k) && k == n) ids.push_back(id);
        }
        return ids;
    }

    Probe* dialog = nullptr;
    std::vector<GuiChoice> table;
};

TEST_F(GuiStateButtons, EachPressShowsTheNextChoiceAndSignalsItsValue) {
    auto* b = Adopt(new GuiChoiceButton(GuiRect(10, 10, 30, 30), table.data(), kEnabled));
    EXPECT_EQ(b->Id(), 10);
    EXPECT_EQ(b->Bitmap(), &First());
    script.Tap(20, 20).Tap(20, 20).Tap(20, 20);
    script.Run(*pm);
    // The third press is on the last choice: it shows the first again.
    EXPECT_EQ(SignalIds(8), (std::vector<uint16_t>{20, 30, 10}));
    EXPECT_EQ(b->Index(), 0);
    EXPECT_EQ(b->Bitmap(), &First());

    b->SetCycling(false);
    script.Tap(20, 20);
    script.Run(*pm);
    EXPECT_EQ(SignalIds(8).back(), 10);
    EXPECT_EQ(b->Index(), 0);
}

TEST_F(GuiStateButtons, ChoicesAreSelectedByIndexOrValueAndATableChangeKeepsTheValue) {
    auto* b = Adopt(new GuiChoiceButton(GuiRect(10, 10, 30, 30), table.data(), kEnabled));
    b->SelectValue(30);
    EXPECT_EQ(b->Index(), 2);
    EXPECT_EQ(b->Id(), 30);
    for (int bad : {-1, 3, 300}) b->SelectIndex(bad);
    b->SelectValue(99);
    EXPECT_EQ(b->Index(), 2);
    EXPECT_EQ(b->IndexOfValue(20), 1);
    EXPECT_EQ(b->IndexOfValue(99), -1);

    const std::vector<GuiChoice> keeps = {{&Third(), 30}, {&First(), 40}, {nullptr, 0}};
    EXPECT_EQ(b->SetChoices(keeps.data()), 0);
    EXPECT_EQ(b->Index(), 0);
    EXPECT_EQ(b->Id(), 30);
    const std::vector<GuiChoice> lacks = {{&Second(), 50}, {&First(), 60}, {nullptr, 0}};
    EXPECT_EQ(b->SetChoices(lacks.data()), 1);
    EXPECT_EQ(b->Index(), 0);
    EXPECT_EQ(b->Id(), 50);
    EXPECT_EQ(b->Bitmap(), &Second());

    // An empty table has nothing to show or step to.
    const GuiChoice empty[] = {{nullptr, 0}};
    EXPECT_EQ(b->SetChoices(empty), 1);
    b->Next();
    EXPECT_EQ(b->Bitmap(), nullptr);
}

TEST_F(GuiStateButtons, AToggleButtonLatchesOnTheFirstPressAndLetsGoOnTheSecond) {
    auto* b = Adopt(new GuiToggleButton(GuiRect(10, 10, 30, 30), &First(), 7, kEnabled));
    bool latchedBetween = false;
    script.Tap(20, 20).Then([&] { latchedBetween = b->IsLatched() && b->IsPressed(); });
    script.Tap(20, 20);
    script.Run(*pm);
    EXPECT_TRUE(latchedBetween);
    EXPECT_FALSE(b->IsLatched());
    std::vector<uint16_t> states;
    for (uint16_t t : dialog->Types({GuiSignalType(7, 9), GuiSignalType(7, 10)}))
        states.push_back(uint16_t(t & 0x0F));
    EXPECT_EQ(states, (std::vector<uint16_t>{9, 10}));
}

TEST_F(GuiStateButtons, APictureButtonKeepsItsOwnCaptionAndIsDrawnOnlyWithSomethingToShow) {
    char caption[] = "OK";
    auto* b = Adopt(new GuiPictureButton(GuiRect(10, 10, 40, 24), caption, 5, kEnabled));
    caption[0] = 'X';
    EXPECT_STREQ(b->Caption(), "OK");
    EXPECT_STREQ(b->Text(), "OK");
    EXPECT_EQ(b->Holder().GetFont(), GuiGetFont(GuiPictureButton::kFont));
    EXPECT_FALSE(b->HasStatus(GuiStatus::kCanFocus));
    EXPECT_TRUE(b->HasStatus(GuiStatus::kTopmost));
    EXPECT_FALSE(b->GetStyle() & GuiButtonStyle::kInvisible);

    auto* empty = Adopt(new GuiPictureButton(GuiRect(50, 10, 70, 24), nullptr, 6, kEnabled));
    EXPECT_TRUE(empty->GetStyle() & GuiButtonStyle::kInvisible);
    empty->SetPicture(&Second());
    EXPECT_FALSE(empty->GetStyle() & GuiButtonStyle::kInvisible);
    empty->SetPicture(nullptr);
    EXPECT_TRUE(empty->GetStyle() & GuiButtonStyle::kInvisible);
    b->SetText(nullptr);
    EXPECT_TRUE(b->GetStyle() & GuiButtonStyle::kInvisible);
    b->SetText("Go");
    EXPECT_STREQ(b->Text(), "Go");

    // Caption, picture, a pressed picture, and a button with nothing to show.
    auto* picture = Adopt(new GuiPictureButton(GuiRect(10, 40, 40, 54), "Hidden", 7, kEnabled));
    picture->SetPicture(&Third());
    auto* pressed = Adopt(new GuiPictureButton(GuiRect(50, 40, 80, 54), nullptr, 8, kEnabled));
    pressed->SetPicture(&First());
    pressed->SetStyle(uint16_t(pressed->GetStyle() | GuiButtonStyle::kPressed));
    BeginWholeScreen();
    dialog->Draw();
    screen->EndDraw();
    EXPECT_TRUE(test::MatchesGolden(Raster(), "picture_buttons"));
}

TEST(GuiStrDup, CopiesUpToSixteenBitsOfLength) {
    EXPECT_EQ(GuiStrDup(nullptr), nullptr);
    const char* text =
        "\xEC\x41"
        "bc";
    const auto copy = GuiStrDup(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), text);
    EXPECT_STREQ(copy.get(), text);
    const std::string longText(70000, 'a');
    const auto cut = GuiStrDup(longText.c_str());
    EXPECT_EQ(std::string(cut.get()).size(), 0xFFFFu);
}

}  // namespace
}  // namespace tl

// The slider: values snapped to the range and step, the thumb's place, and a
// drag that signals every value it passes and none twice.
#include "gui/gui_slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_probes.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

constexpr uint16_t kSliderId = 2015;
// A client from x 20 to 64: 45 columns, so the thumb's middle travels 40.
const GuiRect kFrame(20, 100, 64, 110);

class GuiSliders : public GuiLoopFixture {
protected:
    GuiSliders() { holder = Make<Probe>(root.get(), "holder", GuiRect(0, 0, 159, 239)); }
    GuiSlider* Slider(int32_t minimum, int32_t maximum, int32_t value, int32_t step = 1) {
        auto* slider = new GuiSlider(kFrame, kSliderId, minimum, maximum, value, step);
        holder->GuiObject::Add(slider, false);
        return slider;
    }
    int Signals() const {
        int n = 0;
        for (const GuiMessage& m : holder->received)
            if (m.type == GuiSignalType(kSliderId, 8)) ++n;
        return n;
    }
    Probe* holder = nullptr;
};

TEST_F(GuiSliders, ValuesAreClampedAndSnappedToTheStep) {
    GuiSlider* s = Slider(0, 10, 4, 3);
    struct Case {
        int32_t asked;
        int32_t shown;
    };
    for (const Case c : {Case{4, 3}, Case{5, 6}, Case{-7, 0}, Case{99, 9}, Case{9, 9}, Case{8, 9}}) {
        s->SetValue(c.asked, false);
        EXPECT_EQ(s->Value(), c.shown) << c.asked;
    }
    // A narrower range takes the value with it; an inverted one is empty.
    s->SetRange(0, 4, false);
    EXPECT_EQ(s->Value(), 3);
    s->SetRange(5, 2, false);
    EXPECT_EQ(s->Maximum(), 5);
    EXPECT_EQ(s->Value(), 5);
    EXPECT_EQ(s->ValueAt(kFrame.right), 5);
}

TEST_F(GuiSliders, TheThumbStandsForTheValueAtBothEndsAndBetween) {
    GuiSlider* s = Slider(0, 4, 0);
    ASSERT_EQ(s->Client().Width(), 45);
    EXPECT_EQ(s->ThumbRect(), GuiRect(20, s->Client().top, 24, s->Client().bottom));
    s->SetValue(4, false);
    EXPECT_EQ(s->ThumbRect().right, 64);
    s->SetValue(2, false);
    EXPECT_EQ(s->ThumbRect().left, 40);
    // The pen at a thumb's middle gives that thumb's value.
    for (int32_t v = 0; v <= 4; ++v) {
        s->SetValue(v, false);
        const GuiRect t = s->ThumbRect();
        EXPECT_EQ(s->ValueAt((t.left + t.right) / 2), v);
    }
    EXPECT_EQ(s->ValueAt(0), 0);
    EXPECT_EQ(s->ValueAt(159), 4);
}

TEST_F(GuiSliders, ADragSignalsEachNewValueAndEndsAtPenUp) {
    GuiSlider* s = Slider(0, 4, 0);
    // Down on the first position (no change), across to the third and on
    // within it, then outside the slider to the end, and up.
    script.PenDown(22, 105).PenMove(42, 105).PenMove(43, 105).PenMove(150, 20).PenUp(150, 20);
    script.Then([&] { EXPECT_FALSE(s->IsDragging()); });
    script.Run(*pm);
    EXPECT_EQ(s->Value(), 4);
    EXPECT_EQ(Signals(), 2);
    // After the release a tap elsewhere is not the slider's.
    script.Tap(22, 150);
    script.Run(*pm);
    EXPECT_EQ(s->Value(), 4);
    EXPECT_EQ(Signals(), 2);
}

}  // namespace
}  // namespace tl

// The dragged expression a graph-family window takes on a pen drop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/graph/shared/window/grf_dropped_text.h"
#include "base/mb_string.h"
#include "base/os_clip_data.h"
#include "graph_app_fixture.h"

namespace tl {
namespace {

// A field that holds the focus and hands over a text, or nothing.
class DraggedFrom : public GuiObject {
public:
    explicit DraggedFrom(const char* text) : GuiObject(GuiRect(0, 0, 10, 10), 77, 0), text_(text) {}
    std::uint16_t Message(GuiMessage& m) override {
        if (m.type == GuiMsg::kDraggedClip) {
            ++asked;
            askedBy = m.source;
            if (text_) *static_cast<std::unique_ptr<OsClipData>*>(m.Pointer0()) =
                           OsClipText::OsClipTextFromString(MbString(text_));
            return 0;
        }
        return GuiObject::Message(m);
    }
    int asked = 0;
    GuiObject* askedBy = nullptr;

private:
    const char* text_;
};

class DroppedTextTest : public GraphAppFixture {};

TEST_F(DroppedTextTest, TheFocusedFieldHandsOverItsText) {
    StandInView* window = View(205);
    auto* source = new DraggedFrom("sin(x)+x^2");
    pm->Add(source, false);
    pm->MoveFocusTo(source);
    std::string text = "old";
    ASSERT_EQ(GrfTakeDroppedText(text, window), 1);
    EXPECT_EQ(source->asked, 1);
    EXPECT_EQ(source->askedBy, window);
    EXPECT_EQ(text, "sin(x)+x^2");
}

TEST_F(DroppedTextTest, NothingHeldOrTheWindowsOwnFocusTakesNothing) {
    StandInView* window = View(205);
    auto* empty = new DraggedFrom(nullptr);
    pm->Add(empty, false);
    pm->MoveFocusTo(empty);
    std::string text = "kept";
    EXPECT_EQ(GrfTakeDroppedText(text, window), 0);
    EXPECT_EQ(empty->asked, 1);
    EXPECT_EQ(text, "kept");
    // A drag inside the window itself is not a drop from elsewhere.
    auto* inner = new DraggedFrom("x");
    window->GuiObject::Add(inner, false);
    pm->MoveFocusTo(inner);
    EXPECT_EQ(GrfTakeDroppedText(text, window), 0);
    EXPECT_EQ(inner->asked, 0);
    EXPECT_EQ(text, "kept");
}

// A text the tokenizer refuses comes as it was: the caller reports it.
TEST_F(DroppedTextTest, AnUntokenizableTextIsKeptAsItCame) {
    StandInView* window = View(205);
    auto* source = new DraggedFrom("3+*");
    pm->Add(source, false);
    pm->MoveFocusTo(source);
    std::string text;
    ASSERT_EQ(GrfTakeDroppedText(text, window), 1);
    EXPECT_FALSE(text.empty());
}

}  // namespace
}  // namespace tl

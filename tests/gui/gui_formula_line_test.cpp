// The formula line: its layout on every resize, its copy and paste buttons
// (repeating while held) and its look.
#include <gtest/gtest.h>

#include <string>

#include "gui/gui_formula_line.h"
#include "gui/gui_window.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

constexpr uint16_t kStyle = 0x2102;

class FormulaLineTest : public GuiLoopFixture {
protected:
    FormulaLineTest() {
        window = new GuiWindow(GuiRect(0, 0, 159, 239), GuiBorder::kPlainFrame);
        pm->Add(window, false);
        line = Make<GuiFormulaLine>(window, GuiRect(0, 223, 159, 239), "", uint16_t(2600), kStyle,
                                    3072);
    }
    std::string Text() const { return line->Text() ? line->Text() : ""; }
    void Run() {
        script.Run(*pm);
        ASSERT_TRUE(script.UsedUp());
    }
    static int MidX(const GuiObject* o) { return (o->Frame().left + o->Frame().right) / 2; }
    static int MidY(const GuiObject* o) { return (o->Frame().top + o->Frame().bottom) / 2; }

    GuiWindow* window = nullptr;
    GuiFormulaLine* line = nullptr;
};

TEST_F(FormulaLineTest, ResizingKeepsOneRowWithTheButtonsAtTheRightEnd) {
    // Shown, it is laid out at once.
    EXPECT_EQ(line->Frame(), GuiRect(0, 223, 159, 239));
    EXPECT_EQ(line->CopyButton()->Frame(), GuiRect(148, 223, 159, 231));
    EXPECT_EQ(line->CopyButton()->TypeCode(), GuiType::kToolBarButton);
    EXPECT_FALSE(line->CopyButton()->HasStatus(GuiStatus::kCanFocus));

    struct Case {
        GuiRect asked, frame, copy, paste, client;
    };
    const Case cases[] = {
        {GuiRect(0, 100, 159, 130), GuiRect(0, 100, 159, 116), GuiRect(148, 100, 159, 108),
         GuiRect(148, 108, 159, 116), GuiRect(6, 103, 142, 113)},
        // Narrower: the buttons follow the right end, the text shrinks with it.
        {GuiRect(0, 100, 119, 116), GuiRect(0, 100, 119, 116), GuiRect(108, 100, 119, 108),
         GuiRect(108, 108, 119, 116), GuiRect(6, 103, 102, 113)},
        // Moved down by 20: the same size.
        {GuiRect(0, 120, 119, 136), GuiRect(0, 120, 119, 136), GuiRect(108, 120, 119, 128),
         GuiRect(108, 128, 119, 136), GuiRect(6, 123, 102, 133)},
    };
    for (const Case& c : cases) {
        line->Resize(c.asked);
        EXPECT_EQ(line->Frame(), c.frame);
        EXPECT_EQ(line->CopyButton()->Frame(), c.copy);
        EXPECT_EQ(line->PasteButton()->Frame(), c.paste);
        EXPECT_EQ(line->Client(), c.client);
        EXPECT_EQ(line->CursorPoint().x, c.client.left + 1);
    }
}

TEST_F(FormulaLineTest, TheUpperButtonCopiesTheLowerPastesAndRepeatsWhileHeld) {
    line->SetText("abcd");
    pm->SetKeyOwner(line);
    line->SelectRange(1, 3);
    GuiBitmapButton* copy = line->CopyButton();
    GuiBitmapButton* paste = line->PasteButton();
    script.Tap(MidX(copy), MidY(copy));
    Run();
    MbString clip;
    pm->GetClipboardText(clip);
    EXPECT_EQ(std::string(clip.Text()), "bc");
    EXPECT_EQ(Text(), "abcd");

    script.Key(603).Tap(MidX(paste), MidY(paste));
    Run();
    EXPECT_EQ(Text(), "abcdbc");
    EXPECT_EQ(line->Cursor(), 6);
    // Held: a paste after 18 ticks, another 9 later, and one at the release.
    script.PenDown(MidX(paste), MidY(paste)).Ticks(17);
    script.Then([this] { EXPECT_EQ(Text(), "abcdbc"); });
    script.Ticks(1).Then([this] { EXPECT_EQ(Text(), "abcdbcbc"); });
    script.Ticks(9).Then([this] { EXPECT_EQ(Text(), "abcdbcbcbc"); });
    script.PenUp(MidX(paste), MidY(paste));
    Run();
    EXPECT_EQ(Text(), "abcdbcbcbcbc");
}

TEST_F(FormulaLineTest, ALineWithItsButtonsLooksAsDrawn) {
    line->Resize(GuiRect(0, 100, 159, 116));
    line->SetText("x^2+1");
    GuiPostRedraw(pm);
    GuiRunModalLoop(queue.get());
    EXPECT_TRUE(test::MatchesGolden(Raster(), "formula_line"));
}

}  // namespace
}  // namespace tl

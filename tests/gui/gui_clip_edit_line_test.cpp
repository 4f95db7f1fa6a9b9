// The edit line with copy and paste buttons: its one-row layout once shown,
// its two arrow pictures, and the presses that copy and paste without taking
// the focus from the field.
#include "gui/gui_clip_edit_line.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/gui_window.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

class ClipEditLineTest : public GuiLoopFixture {
protected:
    ClipEditLineTest() {
        window = new GuiWindow(GuiRect(0, 0, 159, 239), GuiBorder::kPlainFrame);
        pm->Add(window, false);
    }
    GuiClipEditLine* Show(const GuiRect& frame) {
        auto* line = new GuiClipEditLine(frame, "", 40, 0x2102, 100);
        window->GuiObject::Add(line, false);
        return line;
    }
    GuiWindow* window = nullptr;
};

TEST_F(ClipEditLineTest, OnceShownTheLineIsSeventeenRowsWithTheButtonsAtItsRight) {
    struct Case {
        GuiRect made;
    } const cases[] = {{GuiRect(0, 200, 159, 211)}, {GuiRect(0, 200, 159, 230)}};
    for (const Case& c : cases) {
        GuiClipEditLine* line = Show(c.made);
        EXPECT_EQ(line->Frame(), GuiRect(0, 200, 159, 216));
        EXPECT_EQ(line->CopyButton()->Frame(), GuiRect(148, 200, 159, 208));
        EXPECT_EQ(line->PasteButton()->Frame(), GuiRect(148, 208, 159, 216));
        EXPECT_EQ(line->Client(), GuiRect(6, 203, 142, 213));
        window->GuiObject::Remove(line, false);
        delete line;
    }
}

TEST_F(ClipEditLineTest, TheArrowPicturesAreTenByTenSevenRows) {
    const std::uint8_t up[] = {0x00, 0x04, 0x0E, 0x1F, 0x04, 0x3C, 0x00};
    const std::uint8_t down[] = {0x00, 0x3C, 0x04, 0x1F, 0x0E, 0x04, 0x00};
    const GuiBitmap& copy = GuiClipCopyPicture();
    const GuiBitmap& paste = GuiClipPastePicture();
    ASSERT_EQ(copy.width, 10);
    ASSERT_EQ(copy.height, 7);
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(copy.data[2 * row], up[row]) << row;
        EXPECT_EQ(copy.data[2 * row + 1], 0) << row;
        EXPECT_EQ(paste.data[2 * row], down[row]) << row;
    }
}

TEST_F(ClipEditLineTest, ButtonPressesCopyAndPasteAndLeaveTheFocusInTheField) {
    GuiClipEditLine* line = Show(GuiRect(0, 100, 159, 116));
    line->SetText("abcd");
    pm->SetKeyOwner(line);
    line->SelectRange(0, 2);
    const GuiRect& c = line->CopyButton()->Frame();
    script.Tap((c.left + c.right) / 2, (c.top + c.bottom) / 2);
    script.Run(*pm);
    MbString clip;
    pm->GetClipboardText(clip);
    EXPECT_EQ(std::string(clip.Text()), "ab");
    EXPECT_EQ(pm->KeyOwner(), line);
    const GuiRect& p = line->PasteButton()->Frame();
    script.Key(603).Tap((p.left + p.right) / 2, (p.top + p.bottom) / 2);
    script.Run(*pm);
    EXPECT_EQ(std::string(line->Text()), "abcdab");
    EXPECT_EQ(pm->KeyOwner(), line);
}

TEST_F(ClipEditLineTest, WithoutItsButtonsTheLineStillLaysOutAndDraws) {
    GuiClipEditLine* line = Show(GuiRect(0, 100, 159, 116));
    delete line->CopyButton();
    delete line->PasteButton();
    EXPECT_EQ(line->CopyButton(), nullptr);
    EXPECT_EQ(line->PasteButton(), nullptr);
    line->Resize(GuiRect(0, 50, 99, 60));
    line->Layout();
    EXPECT_EQ(line->Frame(), GuiRect(0, 50, 99, 66));
    EXPECT_EQ(line->Client(), GuiRect(6, 53, 82, 63));
    GuiPostRedraw(pm);
    GuiRunModalLoop(queue.get());
}

}  // namespace
}  // namespace tl

// Edit boxes and line fields on screen: the editor following the box, the
// scroll arrows coming and going with the content, and the alignments.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/os_clip_data.h"
#include "field_fixture.h"
#include "mathdisplay/mth_edit_box.h"

namespace tl {
namespace {

using MthEditBoxTest = test::FieldFixture;

// 60 pixels wide: ten characters of the fake font do not fit.
constexpr GuiRect kRow(10, 20, 69, 31);

TEST_F(MthEditBoxTest, ArrowsFollowTheCaretAcrossTheContent) {
    MthLineField* field = NewField(kRow, MthAlign::kLeft);
    Focus(field);
    MthEditor* editor = field->GetEditor();
    ASSERT_TRUE(editor->Editing().TypeText(MbString("abc")));
    Drain();
    EXPECT_EQ(field->LeftArrow(), nullptr);
    EXPECT_EQ(field->RightArrow(), nullptr);
    EXPECT_EQ(editor->Frame().left, field->VisibleLeft());

    // Typing on past the right edge keeps the caret in view.
    ASSERT_TRUE(editor->Editing().TypeText(MbString("defghijklmnop")));
    Drain();
    EXPECT_TRUE(field->Client().ContainsRect(editor->Caret().CursorRect()));
    ASSERT_NE(field->LeftArrow(), nullptr);
    EXPECT_EQ(field->RightArrow(), nullptr);
    EXPECT_LT(editor->Frame().left, field->VisibleLeft());
    // The arrow takes its room from the client area.
    EXPECT_EQ(field->Client().left, field->LeftArrow()->Frame().right + 2);

    // Back at the start the hidden end is on the right.
    editor->Caret().SetCursorHome();
    Drain();
    EXPECT_TRUE(field->Client().ContainsRect(editor->Caret().CursorRect()));
    EXPECT_EQ(field->LeftArrow(), nullptr);
    ASSERT_NE(field->RightArrow(), nullptr);
    EXPECT_EQ(editor->Frame().left, field->VisibleLeft());
    EXPECT_EQ(field->Client().right, field->RightArrow()->Frame().left - 2);
}

TEST_F(MthEditBoxTest, RightAlignedResultKeepsItsEndAtTheRightEdge) {
    MthLineField* result = NewField(kRow, MthAlign::kRight, true);
    MthEditor* editor = result->GetEditor();
    for (const char* text : {"12", "12345", "7"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(editor->SetText(MbString(text), false));
        Drain();
        EXPECT_EQ(editor->Frame().right, result->VisibleRight());
        EXPECT_EQ(result->LeftArrow(), nullptr);
        EXPECT_EQ(result->RightArrow(), nullptr);
    }
    // Too long to fit: the start shows, the right arrow tells of the rest.
    ASSERT_TRUE(editor->SetText(MbString("123456789012345"), false));
    Drain();
    EXPECT_NE(result->RightArrow(), nullptr);
    EXPECT_GE(editor->Frame().left, result->VisibleLeft());
}

TEST_F(MthEditBoxTest, BoxHeightFollowsTheEditorAndTheOwnerHearsOnce) {
    MthLineField* field = NewField(kRow, MthAlign::kLeft);
    MthEditor* editor = field->GetEditor();
    Drain();
    // A taller content: the box grows with its editor, and the owner gets
    // one queued notice however often the editor changed size.
    RefHandle tall(new test::TestStructBox({test::TextRun("a"), test::TextRun("b")}));
    GuiMessage stale;
    stale.type = MthEditorMsg::kResized;
    stale.target = owner;
    stale.source = editor;
    GuiGetMessageQueue()->Push(stale);
    ASSERT_TRUE(editor->SetExpression(tall, false));
    ASSERT_TRUE(editor->SetText(MbString("x"), false));
    int notices = 0;
    for (const GuiMessage* m = GuiGetMessageQueue()->Head(); m; m = m->link)
        if (m->type == MthEditorMsg::kResized && m->target == owner) ++notices;
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(field->Client().top, editor->Frame().top);
    EXPECT_EQ(field->Client().bottom, editor->Frame().bottom);
}

// What the host shows: every blit so far laid over a blank screen.
std::vector<uint8_t> Shown(const GuiHeadlessScreenHost& host) {
    std::vector<uint8_t> picture(160 * 240, 0);
    for (const auto& b : host.Blits()) {
        std::size_t i = 0;
        for (int y = b.source.top; y <= b.source.bottom; ++y)
            for (int x = b.source.left; x <= b.source.right; ++x, ++i)
                if (x >= 0 && y >= 0 && x < 160 && y < 240)
                    picture[static_cast<std::size_t>(y) * 160 + x] = b.pixels[i];
    }
    return picture;
}

TEST_F(MthEditBoxTest, PastedTextIsOnTheScreenAtOnce) {
    MthLineField* field = NewField(kRow, MthAlign::kLeft);
    Focus(field);
    MthEditor* editor = field->GetEditor();
    ASSERT_TRUE(owner->IsShown() && field->IsShown() && editor->IsShown());
    // A whole first picture, so that only the paste's blits can leave it stale.
    BeginWholeScreen();
    pm->Draw();
    screen->EndDraw();

    pm->SetClipboard(std::make_unique<OsClipText>("ab"), false);
    GuiMessage paste;
    paste.type = GuiMsg::kPaste;
    paste.target = editor;
    ASSERT_EQ(editor->Message(paste), 1);
    Drain();
    ASSERT_EQ(Text(field), "ab");
    const std::vector<uint8_t> afterPaste = Shown(screenHost);

    BeginWholeScreen();
    pm->Draw();
    screen->EndDraw();
    const std::vector<uint8_t> redrawn = Shown(screenHost);
    for (int y = kRow.top; y <= kRow.bottom; ++y)
        for (int x = kRow.left; x <= kRow.right; ++x)
            ASSERT_EQ(afterPaste[static_cast<std::size_t>(y) * 160 + x],
                      redrawn[static_cast<std::size_t>(y) * 160 + x])
                << "at " << x << "," << y;
}

}  // namespace
}  // namespace tl

// The math editor under a fake owner window on the headless host:
// the key map: moving, selecting, EXE, escape and the answer prefix.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "gui/gui_caret.h"
#include "gui/gui_container.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_services.h"
#include "mathdisplay/mth_text_box.h"
#include "mth_fixture.h"

namespace tl {
namespace {

using test::MthEditorTest;
using test::Owner;
using test::TestStructBox;
using test::Text;
using test::TextRun;

TEST_F(MthEditorTest, AnswerPrefixOnAnOperatorInAnEmptyLine) {
    struct Case {
        int echo;  // -1: the setting is missing
        const char* text;
        uint16_t key;
        bool shift;
        uint32_t word;
        const char* expected;
    };
    const uint32_t other = 0x87u << 16, minus = uint32_t('-') << 16;
    const Case cases[] = {
        {-1, "", '+', false, uint32_t('+') << 16, "ans+"},
        {1, "", '^', false, uint32_t('^') << 16, "ans^"},
        {1, "x", '+', false, uint32_t('+') << 16, "x+"},
        {0, "", '+', false, uint32_t('+') << 16, "+"},
        {1, "", 'a', false, uint32_t('a') << 16, "a"},
        {1, "", '-', false, minus, "ans-"},
        {1, "", '-', false, 0, "ans-"},
        {1, "", '-', false, other, "-"},
        {1, "", '-', true, 1 | other, "ans-"},
        {1, "", '-', true, 1 | minus, "-"},
    };
    for (const Case& c : cases) {
        if (c.echo >= 0)
            MthEditorHooks().echoAns = [v = c.echo] { return v; };
        else
            MthEditorHooks().echoAns = nullptr;
        MthEditor* e = Focused(c.text, int(std::string(c.text).size()));
        e->SetFlags2(e->Flags2() | MthEditorFlag2::kAnswerPrefix);
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.target = e;
        m.data = c.key;
        m.SetWord0(c.word | (c.shift ? 1u : 0u));
        EXPECT_EQ(e->Message(m), 1);
        EXPECT_EQ(Text(*e), c.expected) << c.text << " key " << c.key << " word " << c.word;
    }
    MthEditorHooks().echoAns = nullptr;
}

TEST_F(MthEditorTest, ShiftKeysSelectAndSelectAllJumps) {
    MthEditor* e = Focused("abcd", 1);
    Key(e, 609, true);
    ASSERT_TRUE(e->SelectionShown());
    EXPECT_EQ(e->Selection().From(), 1);
    EXPECT_EQ(e->Selection().To(), 2);
    Key(e, 609, true);
    EXPECT_EQ(e->Selection().To(), 3);
    Key(e, 608, true);
    EXPECT_EQ(e->Selection().To(), 2);

    MthEditor* f = Focused("abcd", 3);
    Key(f, 606, true);  // Shift+up is the start key
    EXPECT_EQ(f->Cursor().Offset(), 0);
    EXPECT_FALSE(f->SelectionShown());

    for (const auto& [key, offset] : {std::pair<uint16_t, int>{608, 0}, {609, 4}}) {
        MthEditor* g = Focused("abcd", 2);
        g->Caret().SelectAll();
        Key(g, key);
        EXPECT_EQ(Text(*g), "abcd");
        EXPECT_FALSE(g->SelectionShown());
        EXPECT_EQ(g->Cursor().Offset(), offset);
        EXPECT_TRUE(g->CaretShown());
    }
}

TEST_F(MthEditorTest, ExeTypesALineBreakOrSignalsTheOwner) {
    MthEditor* row = Focused("ab", 2, 1);
    row->SetStyle(0);
    EXPECT_EQ(Key(row, 13), 1);
    EXPECT_EQ(row->Root()->Length(), 3);
    EXPECT_EQ(std::string(row->GetText(false).Text()).back(), '\r');

    MthEditor* entry = Focused("ab", 2);
    owner->AddStatus(GuiStatus::kShown);
    GuiGetMessageQueue()->PurgeTarget(owner);
    EXPECT_EQ(Key(entry, 13), 1);
    EXPECT_EQ(Text(*entry), "ab");
    const std::vector<uint16_t> queued = Queued();
    EXPECT_NE(std::find(queued.begin(), queued.end(), uint16_t(128 + 7 * 16 + 8)), queued.end());
}

TEST_F(MthEditorTest, EscapeReturnsToTheAnchorOnlyWithASelection) {
    MthEditor* e = Focused("abcd", 3);
    EXPECT_EQ(Key(e, 27), 0);
    e->Caret().SetAnchor(MthCursorPos(e->GetContent(), 1));
    ASSERT_TRUE(e->SelectionShown());
    EXPECT_EQ(Key(e, 27), 1);
    EXPECT_FALSE(e->SelectionShown());
    EXPECT_TRUE(e->CaretShown());
    EXPECT_EQ(e->Cursor().Offset(), 1);
    EXPECT_EQ(Text(*e), "abcd");
}

TEST_F(MthEditorTest, KeysAtTheEdgesReachTheOwner) {
    MthEditor* e = Focused("ab", 0);
    owner->keys.clear();
    Key(e, 606);
    Key(e, 608);
    EXPECT_EQ(e->Cursor().Offset(), 0);
    Key(e, 609);
    Key(e, 609);
    EXPECT_EQ(e->Cursor().Offset(), 2);
    Key(e, 609);
    EXPECT_EQ(owner->keys, (std::vector<uint16_t>{606, 608, 609}));
}

TEST_F(MthEditorTest, TheVisibleAreaQueryAnswersTheCaretInThePayload) {
    // The window command handler asks with the payload words and reads them
    // back; nothing travels as a pointer.
    MthEditor* e = Focused("abcd", 2);
    GuiMessage ask;
    ask.type = 61;
    ask.target = e;
    ask.SetPayloadRect(e->Client());
    EXPECT_EQ(e->Message(ask), 1);
    EXPECT_EQ(ask.PayloadRect(), e->Caret().CursorRect());
}

}  // namespace
}  // namespace tl

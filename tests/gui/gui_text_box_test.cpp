// The text box: line breaking and wrapping, the line table around the lines
// in use, cutting and appending within the maximum, paging and scrolling,
// and its drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_probes.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_text_box.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

constexpr uint16_t kOwn = GuiTextBoxStyle::kOwnText;

// Counts the lines it draws.
class CountingBox : public GuiTextBox {
public:
    using GuiTextBox::GuiTextBox;
    void DrawLine(int line, int x, int y, bool erase) override {
        drawn.push_back(line);
        GuiTextBox::DrawLine(line, x, y, erase);
    }
    std::vector<int> drawn;
};

class GuiTextBoxes : public GuiLoopFixture {
protected:
    // A hidden box (not in the tree) for layout checks; its wrap width is w.
    std::unique_ptr<GuiTextBox> Loose(const char* text, uint16_t style, int w = 100,
                                      uint16_t max = GuiTextBox::kMaxLength) {
        return std::make_unique<GuiTextBox>(GuiRect(0, 0, int16_t(w + 4), 99), 0, style, text, max);
    }
    int Width(const char* text) const {
        return GuiFontTextWidth(GuiGetFont(GuiTextBox::kFont), text);
    }
    static std::string Line(GuiTextBox& box, int line) {
        int length = -1;
        const char* start = box.LineText(line, &length);
        return start ? std::string(start, size_t(length)) : std::string("<none>");
    }
    static std::string Lines(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += (i ? "\nL" : "L") + std::to_string(i);
        return text;
    }
};

TEST_F(GuiTextBoxes, LineBreaksCountAsTheBoxShowsThem) {
    struct Case {
        const char* text;
        int lines;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {nullptr, 1, {"<none>"}},
        {"", 1, {"<none>"}},
        {"abc\r\n", 2, {"abc", ""}},
        {"abc\n", 1, {"abc"}},
        {"abc\r", 2, {"abc", ""}},
        {"a\n\nb", 3, {"a", "", "b"}},
        // The byte after a lead byte is never a line break.
        {"\xEC\n\xED\rx", 1, {"\xEC\n\xED\rx"}},
        {"\xEC\n\n", 1, {"\xEC\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        auto box = Loose(c.text, 0);
        EXPECT_EQ(box->LineCount(), c.lines);
        GuiScrollInfo v;
        box->VerticalScrollRange(v);
        EXPECT_EQ(v.maximum, std::max(c.lines, 1));
        for (size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(Line(*box, int(i)), c.shown[i]);
        EXPECT_EQ(Line(*box, int(c.shown.size())), "<none>");
    }
}

TEST_F(GuiTextBoxes, WrappingBreaksAfterABlankOrBeforeTheCharacterThatReachesTheWidth) {
    struct Case {
        const char* text;
        uint16_t style;
        const char* widthOf;  // the wrap width is this text's width
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"aaa bbb ccc", GuiTextBoxStyle::kWordWrap, "aaa bbb c", {"aaa bbb ", "ccc"}},
        {"abcdef", GuiTextBoxStyle::kWordWrap, "abcd", {"abc", "def"}},
        {"aaa bbb ccc", GuiTextBoxStyle::kWrapAnywhere, "aaa bbb c", {"aaa bbb ", "ccc"}},
        {"aaa bbb ccc", GuiTextBoxStyle::kWrapAnywhere, "aaa b", {"aaa ", "bbb ", "ccc"}},
        {"aa,bb", GuiTextBoxStyle::kWordWrap, "aa,b", {"aa,", "bb"}},
        // A comma is a break only from the next character on.
        {"aaa,bb", GuiTextBoxStyle::kWordWrap, "aaa,", {"aaa", ",bb"}},
        {"aaa bbb ccc", 0, "a", {"aaa bbb ccc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.widthOf);
        auto box = Loose(c.text, c.style, Width(c.widthOf));
        ASSERT_EQ(box->LineCount(), int(c.lines.size()));
        for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(Line(*box, int(i)), c.lines[i]);
    }
}

TEST_F(GuiTextBoxes, ACharacterWiderThanTheLineStaysOnItsOwnLine) {
    auto box = Loose("abc", GuiTextBoxStyle::kWrapAnywhere, 1);
    EXPECT_EQ(box->LineCount(), 3);
    EXPECT_EQ(Line(*box, 2), "c");
}

TEST_F(GuiTextBoxes, ATextPastTheMaximumIsCutBeforeASplitCharacter) {
    const std::string text = "abcdefghi\xEC\x41";  // 11 bytes, the 10th a lead byte
    auto box = Loose(text.c_str(), 0, 100, 10);
    EXPECT_EQ(std::string(box->Text()), "abcdefghi");
    box->SetText("0123456789XYZ");
    EXPECT_EQ(std::string(box->Text()), "0123456789");
    // The caller's text is cut in a copy, never in place.
    auto shared = Loose(text.c_str(), 0, 100, 11);
    EXPECT_EQ(shared->Text(), text.c_str());
    EXPECT_EQ(GuiTextBox(GuiRect(0, 0, 9, 9), 0, 0, nullptr, 0xFFFF).MaxLength(), 0xF000);
}

TEST_F(GuiTextBoxes, AppendingDropsWholeCharactersFromTheFrontAndShowsTheLastPage) {
    struct Case {
        const char* before;
        const char* added;
        const char* after;
    };
    const Case cases[] = {
        // Two characters go: 2 bytes are needed, 3 dropped ("\101" is an A).
        {"\xEC\101bcdefgh", "xyz", "cdefghxyz"},
        {"abc", "de", "abcde"},                 // room enough
        {"abc", "0123456789AB", "23456789AB"},  // the old text goes, then the front of the new
        {nullptr, "\xEC\10123456789AB", "3456789AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        auto box = Loose(c.before, 0, 100, 10);
        box->Append(c.added, false);
        EXPECT_EQ(std::string(box->Text()), c.after);
    }

    auto* log = Make<GuiTextBox>(root.get(), GuiRect(0, 0, 99, 49), uint16_t{1}, uint16_t{kOwn},
                                 Lines(40).c_str(), uint16_t{200});
    const int perPage = log->LinesPerPage();
    ASSERT_GT(perPage, 1);
    log->Append("\nnew", true);
    EXPECT_LE(std::strlen(log->Text()), 200u);
    EXPECT_EQ(Line(*log, log->LineCount() - 1), "new");
    EXPECT_EQ(log->FirstLine(), log->LineCount() - perPage);
}

TEST_F(GuiTextBoxes, AThreeHundredLineTextIsCountedAndAnyLineFound) {
    const std::string text = Lines(300);
    auto box = Loose(text.c_str(), 0);
    EXPECT_EQ(box->LineCount(), 300);
    EXPECT_EQ(box->TableLast() - box->TableFirst(), GuiTextBox::kTableLines - 1);
    for (int line : {0, 99, 100, 150, 299, 250, 3, 174, 175}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Line(*box, line), "L" + std::to_string(line));
        EXPECT_EQ(box->LineStart(line),
                  text.find("L" + std::to_string(line) + (line < 299 ? "\n" : "")));
    }
    EXPECT_EQ(box->LineStart(300), GuiTextBox::kNoLine);
    EXPECT_EQ(box->SkipLines(299), text.c_str() + text.rfind("L299"));
    EXPECT_EQ(box->SkipLines(300), nullptr);
    // Far down, the table still counts the whole text.
    box->SetTopLine(200);
    EXPECT_EQ(box->LineCount(), 300);
    EXPECT_EQ(box->TableFirst(), 175);
}

TEST_F(GuiTextBoxes, ANewFontLaysTheLinesOutAgain) {
    const GuiFont* wide = GuiGetFont(GuiFontId::kRegular);
    const GuiFont* narrow = GuiGetFont(GuiFontId::kSmall);
    const char* text = "aaa bbb ccc ddd eee fff ggg hhh";
    ASSERT_LT(GuiFontTextWidth(narrow, text), GuiFontTextWidth(wide, text));
    auto box = Loose(text, GuiTextBoxStyle::kWordWrap, GuiFontTextWidth(narrow, text) + 1);
    box->SetFont(wide);
    const int wideLines = box->LineCount();
    box->SetFont(narrow);
    EXPECT_GT(wideLines, 1);
    EXPECT_EQ(box->LineCount(), 1);
    EXPECT_EQ(box->LineHeight(), GuiFontTextHeight(narrow, "A"));
}

TEST_F(GuiTextBoxes, ABarThatNarrowsTheBoxWrapsTheLinesAgain) {
    const char* text = "aaa bbb ccc ddd";
    auto box = Loose(text, GuiTextBoxStyle::kWordWrap | kOwn, Width(text) + 1);
    ASSERT_EQ(box->LineCount(), 1);
    box->SetScrollMode(GuiScrollMode::kVertical);
    ASSERT_NE(box->VerticalBar(), nullptr);
    EXPECT_GT(box->LineCount(), 1);
    EXPECT_EQ(box->LineText(box->LineCount()), nullptr);
}

TEST_F(GuiTextBoxes, ANewTextThatChangesTheBarsTwiceIsLaidOutAtTheFinalWidth) {
    auto* box =
        Make<GuiTextBox>(root.get(), GuiRect(2, 2, 30, 40), uint16_t{1},
                         uint16_t(GuiTextBoxStyle::kWrapAnywhere | kOwn), nullptr, uint16_t{64});
    box->SetScrollMode(GuiScrollMode::kAuto);
    for (const char* text : {"r five\nsgh", "ab", "r five\nsgh"}) {
        SCOPED_TRACE(text);
        box->SetText(text);
        EXPECT_EQ(box->LineText(box->LineCount()), nullptr);
        EXPECT_NE(box->LineText(box->LineCount() - 1), nullptr);
    }
}

TEST_F(GuiTextBoxes, PageKeysAndTheArrowsMoveTheFirstLineWithinTheText) {
    auto* box = Make<GuiTextBox>(root.get(), GuiRect(0, 0, 99, 59), uint16_t{1},
                                 uint16_t(GuiTextBoxStyle::kTakesInput | kOwn), Lines(30).c_str(),
                                 uint16_t{GuiTextBox::kMaxLength});
    box->SetScrollMode(GuiScrollMode::kAutoVertical);
    ASSERT_NE(box->VerticalBar(), nullptr);
    GuiSetFocus(box);
    const int page = box->LinesPerPage();
    std::vector<int> seen;
    auto note = [&] { seen.push_back(box->FirstLine()); };
    script.Key(605).Then(note).Key(605).Then(note).Key(604).Then(note);
    for (int i = 0; i < 4; ++i) script.Key(605);
    script.Then(note);
    for (int i = 0; i < 5; ++i) script.Key(604);
    script.Then(note);
    script.Run(*pm);
    EXPECT_EQ(seen, (std::vector<int>{page, 2 * page, page, 30 - page, 0}));

    EXPECT_EQ(box->ScrollUp(), 0);
    EXPECT_EQ(box->ScrollDown(), 1);
    EXPECT_EQ(box->FirstLine(), 1);
    EXPECT_EQ(box->ScrollUp(), 1);
    EXPECT_EQ(box->FirstLine(), 0);
    box->ScrollToEnd();
    EXPECT_EQ(box->FirstLine(), 30 - page);
    EXPECT_EQ(box->ScrollDown(), 0);
}

TEST_F(GuiTextBoxes, AScrollWithinAPageMovesPixelsAndDrawsOnlyTheNewLines) {
    for (int to : {3, 1, 6, 0}) {
        SCOPED_TRACE(to);
        auto* box = Make<CountingBox>(root.get(), GuiRect(10, 10, 109, 89), uint16_t{1},
                                      uint16_t(GuiBorder::kThin | kOwn), Lines(30).c_str(),
                                      uint16_t{GuiTextBox::kMaxLength});
        box->SetHighlightedLine(4);
        box->SetTopLine(2);
        const int from = box->FirstLine();
        box->drawn.clear();
        GuiMessage scroll;
        scroll.type = GuiMsg::kScrollVertical;
        scroll.SetWord0(uint16_t(to));
        box->Message(scroll);
        EXPECT_EQ(box->FirstLine(), to);
        EXPECT_EQ(int(box->drawn.size()), std::abs(to - from));
        const test::PbmImage scrolled = test::PbmFromRaster(Raster());
        box->InvalidateClient();
        box->Draw();
        EXPECT_EQ(test::PbmFromRaster(Raster()), scrolled);
        delete box;
    }
}

TEST_F(GuiTextBoxes, AScrollMessagePastEitherEndStopsAtThatEnd) {
    auto* box = Make<GuiTextBox>(root.get(), GuiRect(10, 10, 89, 49), uint16_t{1},
                                 uint16_t(GuiBorder::kThin | kOwn), Lines(7).c_str(),
                                 uint16_t{GuiTextBox::kMaxLength});
    for (const auto& [asked, shown] : {std::pair{13, 7 - box->LinesPerPage()}, std::pair{-3, 0}}) {
        GuiMessage scroll;
        scroll.type = GuiMsg::kScrollVertical;
        scroll.SetWord0(uint16_t(asked));
        box->Message(scroll);
        EXPECT_EQ(box->FirstLine(), shown) << asked;
    }
}

TEST_F(GuiTextBoxes, AHorizontalScrollMovesTheLinesByPixelsAndKeepsTheShift) {
    auto* box = Make<GuiTextBox>(
        root.get(), GuiRect(10, 10, 89, 69), uint16_t{1}, uint16_t(GuiBorder::kThin | kOwn),
        "a line much longer than the box is wide\nshort", uint16_t{GuiTextBox::kMaxLength});
    box->SetScrollMode(GuiScrollMode::kAutoHorizontal);
    ASSERT_NE(box->HorizontalBar(), nullptr);
    GuiScrollInfo h;
    box->HorizontalScrollRange(h);
    EXPECT_EQ(h.maximum, box->WidestLine() + 13);
    EXPECT_EQ(h.visible, box->Client().Width() - 4);
    EXPECT_EQ(h.step, (box->Client().Width() + 15) / 16);
    for (int offset : {20, 5}) {
        GuiMessage scroll;
        scroll.type = GuiMsg::kScrollHorizontal;
        scroll.SetWord0(uint16_t(offset));
        box->Message(scroll);
        const test::PbmImage scrolled = test::PbmFromRaster(Raster());
        box->InvalidateClient();
        box->Draw();
        EXPECT_EQ(test::PbmFromRaster(Raster()), scrolled);
    }
    EXPECT_EQ(box->HorizontalOffset(), 5);
    EXPECT_EQ(box->HorizontalShift(), -5);
}

TEST_F(GuiTextBoxes, AWrappedCentredBoxWithAHighlightedLine) {
    auto* box = Make<GuiTextBox>(
        root.get(), GuiRect(20, 20, 139, 79), uint16_t{1},
        uint16_t(GuiBorder::kThin | GuiTextBoxStyle::kWordWrap | GuiTextBoxStyle::kAlignCentre),
        "The quick brown fox jumps over the lazy dog, then rests.\r\nShort\r\n\r\nA centred "
        "line-breaking test of a text box with many words",
        uint16_t{GuiTextBox::kMaxLength});
    box->SetScrollMode(GuiScrollMode::kAutoVertical);
    box->SetHighlightedLine(1);
    GuiMessage redraw;
    redraw.type = GuiMsg::kRedraw;
    pm->Message(redraw);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "text_box_wrapped"));
}

}  // namespace
}  // namespace tl

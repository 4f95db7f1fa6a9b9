// The conversion dialog run modally with scripted keys and menu choices.
#include "apps/statistics/stat_hex_dec_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "base/setup_flags.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_message.h"
#include "gui/gui_toggle_button.h"
#include "stat_app_fixture.h"

namespace tl {
namespace {

class StatHexDecDialogTest : public StatAppFixture {
protected:
    void Type(const std::string& text) {
        for (unsigned char c : text) script.Key(c);
    }
    void Choose(StatHexDecDialog* d, std::uint16_t id) {
        script.Then([d, id] {
            GuiMessage m;
            m.type = GuiSignalType(id, 8);
            d->Message(m);
        });
    }
    static std::string Text(GuiEditLine* line) { return line->Text() ? line->Text() : ""; }
};

TEST_F(StatHexDecDialogTest, EnterConvertsAndTheMenusReformat) {
    auto* d = new StatHexDecDialog();
    Type("65535");
    script.Key(13);
    script.Then([d] {
        EXPECT_EQ(Text(d->DecimalLine()), "65535");
        EXPECT_EQ(Text(d->HexLine()), "0FFFF");
    });
    Choose(d, 308);  // 8Fig
    Choose(d, 203);  // 4Space
    script.Then([d] {
        EXPECT_EQ(d->DigitCount(), 308);
        EXPECT_EQ(Text(d->HexLine()), "0000 FFFF");
    });
    // The whole input was selected: typing replaces it.
    Type("-1");
    script.Key(13);
    script.Then([d] { EXPECT_EQ(Text(d->HexLine()), "FFFF FFFF"); });
    Choose(d, 200);
    Choose(d, 304);
    script.Then([d] { EXPECT_EQ(Text(d->HexLine()), "FFFF"); });
    Type("10^13");
    script.Key(13);
    script.Then([d] { EXPECT_EQ(Text(d->HexLine()), "Overflow"); });
    script.Key(27);
    EXPECT_NE(script.RunModal(*d), 0);
}

TEST_F(StatHexDecDialogTest, AComplexInputShowsError17AndEmptiesTheOutputs) {
    OsSetSetupFlag(kFlagComplex, 1);
    auto* d = new StatHexDecDialog();
    Type("255");
    script.Key(13);
    Type("1+2");
    script.Key(0xEE01);  // the imaginary unit
    script.Then([d] { EXPECT_EQ(Text(d->HexLine()), "0FF"); });
    script.Key(13);
    AnswerBox();
    script.Then([d] {
        EXPECT_EQ(Text(d->DecimalLine()), "");
        EXPECT_EQ(Text(d->HexLine()), "");
    });
    script.Key(27);
    script.RunModal(*d);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Non-Real"), std::string::npos) << boxes[0];
}

TEST_F(StatHexDecDialogTest, TheLetterButtonTypesHOrDByTheRadioChoice) {
    auto* d = new StatHexDecDialog();
    script.Then([d] { PushPress(d->LetterButton()); });
    script.Then([d] {
        EXPECT_EQ(Text(d->Input()), "h");
        EXPECT_EQ(std::string(d->LetterButton()->Text()), "h");
        static_cast<GuiRadioButton*>(d->Find(StatHexDecDialog::kHexId, true))->Select(true);
    });
    script.Then([d] { EXPECT_EQ(std::string(d->LetterButton()->Text()), "d"); });
    script.Key(27);
    script.RunModal(*d);
}

TEST(StatHexDecAccessWord, MatchesWithoutLetterCaseOnly) {
    EXPECT_TRUE(StatIsHexDecAccessWord("DOVRA3"));
    EXPECT_TRUE(StatIsHexDecAccessWord("dovra3"));
    EXPECT_TRUE(StatIsHexDecAccessWord("DoVrA3"));
    EXPECT_FALSE(StatIsHexDecAccessWord("DOVRA"));
    EXPECT_FALSE(StatIsHexDecAccessWord("DOVRA33"));
    EXPECT_FALSE(StatIsHexDecAccessWord(""));
    EXPECT_FALSE(StatIsHexDecAccessWord(nullptr));
}

}  // namespace
}  // namespace tl

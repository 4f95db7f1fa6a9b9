#include "algebra/text/cas_line_convert.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/text/cas_command_line.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "recording_box_maker.h"
#include "service_fixture.h"

namespace tl::test {
namespace {

// Also notes the kernel words that the conversion sets around its work, as
// they are while a text run is made.
class WatchingMaker : public RecordingMaker {
public:
    RefHandle Text(const MbString& text) override {
        plainSeen.push_back(CasPlainNumberText());
        decimalSeen.push_back(CasGetDecimalMode());
        return RecordingMaker::Text(text);
    }
    std::vector<int> plainSeen;
    std::vector<int> decimalSeen;
};

std::vector<int> gShown;
std::uint16_t gAnswer = 0;
std::uint16_t RecordErrorBox(int code, bool) {
    gShown.push_back(code);
    return gAnswer;
}

class LineConvertTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        CasSetMathBoxMaker(&maker);
        gShown.clear();
        gAnswer = 0;
        BaseGlobals().os.errorBox = RecordErrorBox;
    }
    void TearDown() override {
        CasSetMathBoxMaker(nullptr);
        EXPECT_EQ(RecordedBox::alive, 0);
        EXPECT_EQ(CasPlainNumberText(), 0);
        ServiceTest::TearDown();
    }

    struct Converted {
        std::string boxes;
        int code = -1;
        int errorPos = -1;
    };
    Converted Convert(const std::string& line, int show = 0, int plain = 0, int fresh = 1) {
        Converted c;
        RefHandle out;
        RefHandle& returned =
            CasEvalLineToMathBox(out, MbString(Bytes(line).c_str()),
                                 static_cast<std::uint8_t>(plain), static_cast<std::uint8_t>(show),
                                 static_cast<std::uint8_t>(fresh), &c.errorPos, &c.code);
        EXPECT_EQ(&returned, &out);
        c.boxes = Of(out);
        return c;
    }

    WatchingMaker maker;
};

TEST_F(LineConvertTest, DefineLinesKeepTheirPrefixInFrontOfTheBoxes) {
    const Converted plain = Convert("f(x)=x^2");
    ASSERT_EQ(plain.code, 0);
    const std::string defined = "Insert('Define '," + plain.boxes + ")";
    struct Case {
        const char* line;
        std::string boxes;
    };
    const Case cases[] = {
        {"Define f(x)=x^2", defined},
        {"DEFINE f(x)=x^2", defined},
        // Handed on after the seventh byte, so from the second blank.
        {"define  f(x)=x^2", defined},
        // No blank after the word: a name of its own.
        {"definex+1", Convert("definex+1").boxes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Converted got = Convert(c.line);
        EXPECT_EQ(got.code, 0);
        EXPECT_EQ(got.boxes, c.boxes);
    }
    EXPECT_EQ(Convert("definex+1").boxes.rfind("Insert", 0), std::string::npos);
}

TEST_F(LineConvertTest, EmptyLinesAndErrorTextsAreShownUnconverted) {
    struct Case {
        const char* line;
        const char* boxes;
        int code;
    };
    const Case cases[] = {
        {"", "''", 1},
        {"ERROR: Overflow", "'ERROR: Overflow'", 1},
        // Would parse, but begins with the prefix.
        {"ERROR+1", "'ERROR+1'", 1},
        // Four characters are no prefix: converted as a name.
        {"ERRO", "'ERRO'", 0},
        // The prefix is case-sensitive; a syntax error shows the line.
        {"error+", "'error+'", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Converted got = Convert(c.line);
        EXPECT_EQ(got.boxes, c.boxes);
        EXPECT_EQ(got.code, c.code);
    }
    EXPECT_TRUE(gShown.empty());
}

TEST_F(LineConvertTest, TheErrorPrefixIsTheMessageOfTheCurrentLanguage) {
    BaseGlobals().os.getMessage = [](std::uint16_t id) -> const char* {
        return id == 341 ? "FEHLER:" : nullptr;
    };
    EXPECT_EQ(Convert("FEHLE").code, 1);
    EXPECT_EQ(Convert("FEHL").code, 0);
    EXPECT_EQ(Convert("ERROR+").code, 2);
}

TEST_F(LineConvertTest, FailuresShowTheLineOrTheErrorAsAsked) {
    // Without showing: the line exactly as given, although the command-line
    // service clears the first byte of the text it fails on.
    const Converted quiet = Convert("1+");
    EXPECT_EQ(quiet.code, 2);
    EXPECT_EQ(quiet.boxes, "'1+'");
    EXPECT_TRUE(gShown.empty());

    const Converted shown = Convert("1+", 1);
    EXPECT_EQ(shown.code, 2);
    EXPECT_EQ(shown.boxes, "_");
    EXPECT_EQ(gShown, std::vector<int>{2});

    // Overflow, memory and non-real failures show their error text too.
    const std::string huge(700, '9');
    EXPECT_EQ(Convert(huge).boxes, "'" + huge + "'");
    const Converted overflow = Convert(huge, 1);
    EXPECT_EQ(overflow.code, 15);
    EXPECT_EQ(overflow.boxes, "'ERROR:Overflow'");
    EXPECT_EQ(gShown, (std::vector<int>{2, 15}));

    // The box's answer 1000 settles the failure, and then no text is shown.
    gAnswer = 1000;
    for (const std::string& line : {std::string("1+"), huge}) {
        const Converted settled = Convert(line, 1);
        EXPECT_EQ(settled.code, 0);
        EXPECT_EQ(settled.boxes, "_");
    }
}

TEST_F(LineConvertTest, AParseFailureAfterAStatementReportsItsCode) {
    std::vector<char> line{'1', '+', '2', '\0'};
    ExprNode* result = nullptr;
    std::int32_t position = 0;
    ASSERT_EQ(
        CasEvalCommandLine(line.data(), &result, CasCAllocator(), kCasLineStatement, &position, 1),
        0);
    CasFreeTreeWith(result, CasCAllocator().release);
    ASSERT_EQ(CasGetStatementMark(), 1);
    // The service answers 0 with an error node; the conversion reports 2.
    const Converted got = Convert("1+", 0, 0, 0);
    EXPECT_EQ(got.code, 2);
    EXPECT_EQ(got.boxes, "'1+'");
}

TEST_F(LineConvertTest, PlainNumbersHoldOnlyForTheConversion) {
    ASSERT_EQ(Convert("ab", 0, 1).code, 0);
    EXPECT_EQ(maker.plainSeen, std::vector<int>{1});
    EXPECT_EQ(CasPlainNumberText(), 0);
}

TEST_F(LineConvertTest, WithoutAMakerThereIsNoBox) {
    CasSetMathBoxMaker(nullptr);
    for (const char* line : {"x+1", "Define f(x)=x", "", "1+"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Convert(line).boxes, "_");
    }
}

TEST_F(LineConvertTest, ExactConversionSwitchesDecimalsOffUnnoticed) {
    for (int decimal : {1, 0}) {
        SCOPED_TRACE(decimal);
        OsSetSetupFlag(4, static_cast<std::uint8_t>(decimal));
        std::uint8_t before[16];
        McsGetChangeBits(before);
        maker.decimalSeen.clear();
        RefHandle out;
        int code = -1;
        CasEvalLineExact(out, MbString("ab"), 0, 0, 1, nullptr, &code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(Of(out), "'ab'");
        EXPECT_EQ(maker.decimalSeen, std::vector<int>{0});
        EXPECT_EQ(OsGetSetupFlag(4), decimal);
        std::uint8_t after[16];
        McsGetChangeBits(after);
        EXPECT_EQ(std::memcmp(before, after, 16), 0);
    }
}

TEST_F(LineConvertTest, EvalMbStringGivesACheckedTreeOrNull) {
    EXPECT_EQ(CasEvalMbString(MbString(""), 0), nullptr);
    EXPECT_EQ(CasEvalMbString(MbString("ERROR:x"), 0), nullptr);
    EXPECT_EQ(CasEvalMbString(MbString("1+"), 0), nullptr);
    ExprNode* tree = CasEvalMbString(MbString("x+1"), 1);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Write(tree), "plus(x,1)");
    EXPECT_EQ(CasPlainNumberText(), 0);
    CasFreeTreeWith(tree, std::free);
}

TEST_F(LineConvertTest, EvalToMbStringReplacesTheLineByItsDisplayText) {
    struct Case {
        const char* line;
        int converted;
        const char* after;
    };
    const Case cases[] = {
        {"", 0, ""},
        {"ERROR: Overflow", 0, "ERROR: Overflow"},
        {"1+", 0, "1+"},
        // Parsed, not evaluated: the display text keeps what the user wrote.
        {"(x) + 1", 1, "x+1"},
        {"1/2+1/3", 1, "1/2+1/3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MbString line(c.line);
        EXPECT_EQ(CasEvalToMbString(line), c.converted);
        EXPECT_STREQ(line.Text(), c.after);
    }
}

TEST_F(LineConvertTest, ServiceEntriesAndTheirDefaults) {
    EXPECT_EQ(CasGetServices().text.evalLineToMathBox, &CasEvalLineToMathBox);
    EXPECT_EQ(CasGetServices().text.evalToMbString, &CasEvalToMbString);

    const CasTextServices defaults = CasDefaultServices().text;
    RefHandle out;
    int code = -1;
    int position = -1;
    defaults.evalLineToMathBox(out, MbString("x"), 0, 0, 1, &position, &code);
    EXPECT_FALSE(out.IsSet());
    EXPECT_EQ(code, 1);
    EXPECT_EQ(position, 0);
    MbString line("x+1");
    EXPECT_EQ(defaults.evalToMbString(line), 0);
    EXPECT_STREQ(line.Text(), "x+1");
}

}  // namespace
}  // namespace tl::test

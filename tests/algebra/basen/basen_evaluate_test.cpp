// Whole Base-N lines: precedence, signs, the word rules, bases and letters,
// baseConvert, ans, the error level, and the generated table of one-operator
// lines in every base.
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "algebra/kernel/big_int_support.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/basen/basen_digits.h"
#include "algebra/basen/basen_evaluate.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

struct Outcome {
    int code;
    std::string text;
};

Outcome Evaluate(const std::string& line, int base) {
    char out[kBcdBaseNOutputBytes];
    std::memset(out, '#', sizeof out);
    const int code = BcdBaseNEvaluate(line.c_str(), out, base);
    return {code, out};
}

struct LineCase {
    const char* line;
    int base;
    int code;
    const char* text;
};

class BaseNTest : public test::KernelTest {
protected:
    static void Check(const LineCase& c) {
        const Outcome got = Evaluate(c.line, c.base);
        EXPECT_EQ(got.code, c.code) << c.line << " in base " << c.base;
        EXPECT_EQ(got.text, c.text) << c.line << " in base " << c.base;
    }
};

TEST_F(BaseNTest, DecimalPrecedenceSignsAndWords) {
    const LineCase cases[] = {
        {"2+3*4", 10, 0, "14d"},
        {"2^3^2", 10, 0, "64d"},
        {"-2^2", 10, 0, "-4d"},
        {"6/2(3)", 10, 0, "1d"},
        {"6/2*3", 10, 0, "9d"},
        {"2(3)^2", 10, 0, "18d"},
        {"2^3(2)", 10, 0, "16d"},
        {"(2+3", 10, 0, "5d"},
        {"4*(2+3", 10, 0, "20d"},
        {"2(3)(4)", 10, 0, "24d"},
        {"--5", 10, 0, "5d"},
        {"-+-5", 10, 0, "5d"},
        {"5--3", 10, 0, "8d"},
        {"2*-3^2", 10, 0, "-18d"},
        {"\xEE\x32"
         "7/2",
         10, 0, "-3d"},
        {"7\xEE\x10"
         "3\xEE\x15"
         "2",
         10, 0, "10d"},
        {"2^-1", 10, 0, "0d"},
        {"5 and 3", 10, 0, "1d"},
        {"5 or 3 and 1", 10, 0, "5d"},
        {"6 xor 3 and 1", 10, 0, "7d"},
        {"1+2 and 3", 10, 0, "3d"},
        {"-1 and 255", 10, 0, "255d"},
        {"not(5)+1", 10, 0, "-5d"},
        {"2147483647+1", 10, 28, ""},
        {"2147483647+1-1", 10, 0, "2147483647d"},
        {"-2147483648", 10, 0, "-2147483648d"},
        {"-2147483648/-1", 10, 28, ""},
        {"3000000000 and 1", 10, 2, ""},
        {"5/0", 10, 0, "Undefined"},
        {"0^0", 10, 0, "Undefined"},
        {"7/-2", 10, 0, "-3d"},
        {"99999999999999999999999999/99999999999999999999999", 10, 0, "1000d"},
    };
    for (const LineCase& c : cases) Check(c);
}

TEST_F(BaseNTest, BasesLettersAndConversions) {
    const LineCase cases[] = {
        {"FFFFFFFF", 16, 0, "FFFFFFFFh"},
        {"FFFFFFFF+1", 16, 0, "0h"},
        {"FFFFFFFF/2", 16, 0, "0h"},  // -1 / 2
        {"-FFFFFFFF", 16, 0, "1h"},
        {"FFFFFFFF*3", 16, 0, "FFFFFFFDh"},
        {"100000000", 16, 28, ""},
        {"not(0)", 16, 0, "FFFFFFFFh"},
        {"ff*10", 16, 0, "FF0h"},
        {"7FFFFFFF+1", 16, 28, ""},
        {"11111111111111111111111111111111", 2, 0, "11111111111111111111111111111111b"},
        {"37777777777", 8, 0, "37777777777o"},
        {"-1", 8, 0, "37777777777o"},
        {"FFh+1", 10, 0, "256d"},
        {"101b", 10, 0, "5d"},
        {"17o", 10, 0, "15d"},
        {"10d", 16, 0, "Ah"},
        {"1D", 16, 0, "1h"},  // a final D marks a decimal number
        {"1Dh", 16, 0, "1Dh"},
        {"12", 2, 2, ""},
        {"5h3", 10, 2, ""},
        {"baseConvert(FF,16,2)", 10, 0, "11111111"},
        {"baseConvert(FFFFFFFF,16,10)", 2, 0, "-1"},
        {"BASECONVERT(777,8,16)", 10, 0, "1FF"},
        {"baseConvert(FF,17,2)", 10, 2, ""},
        {"baseConvert(FF,16,17)", 10, 2, ""},
        {"baseConvert(FF,8,2)", 10, 2, ""},
        {"baseConvert(FF,16)", 10, 2, ""},
        {"baseConvert(100000000,16,2)", 10, 28, ""},
        {"1", 3, 2, ""},
    };
    for (const LineCase& c : cases) Check(c);
}

TEST_F(BaseNTest, MalformedLinesAreSyntaxErrors) {
    for (const char* line : {"and 5", "OR 1", "xor3", "(2)3", "5+", "", "()", ")", "2)",
                             "*5", "5**2", "5,3", "not 5", "2 \xEE\x32 3", "1 x 2",
                             "baseConvert FF", "\xEE\x77"}) {
        EXPECT_EQ(Evaluate(line, 10).code, 2) << line;
        EXPECT_EQ(Evaluate(line, 10).text, "") << line;
    }
}

class BaseNAnswerTest : public BaseNTest {
protected:
    static inline const char* answer = nullptr;
    static inline int answerCode = 0;

    void SetUp() override {
        BaseNTest::SetUp();
        answer = nullptr;
        answerCode = 0;
        CasServices services{};
        services.readAnswerText = [](char* buffer) {
            if (answer) std::strcpy(buffer, answer);
            return answer ? answerCode : -1;
        };
        CasSetServices(services);
    }
};

TEST_F(BaseNAnswerTest, AnsStandsForTheAnswerTextAsAGroup) {
    answer = "14d";
    Check({"3ans", 10, 0, "42d"});
    Check({"ans ans", 10, 0, "196d"});
    Check({"2^3ans", 10, 0, "112d"});
    Check({"3ans^2", 10, 0, "588d"});
    Check({"(1)ans", 16, 0, "Eh"});
    Check({"ans3", 10, 2, ""});
    answer = "2+3";  // read in the current base, grouped
    Check({"2*ans", 10, 0, "10d"});
    answer = "FF";
    Check({"ans+1", 16, 0, "100h"});
    Check({"ans+1", 10, 2, ""});
}

TEST_F(BaseNAnswerTest, AnAnswerThatCannotBeReadFailsTheLine) {
    Check({"ans+1", 10, 2, ""});  // no Answer variable
    answer = "(1+ans)";           // an Answer naming itself
    Check({"ans", 10, 2, ""});
    answer = "1";
    answerCode = 4;  // too long to read
    Check({"ans", 10, 4, ""});
}

TEST_F(BaseNTest, KernelFailuresUnwindToTheOutermostLevel) {
    CasServices services{};
    services.readAnswerText = [](char*) -> int { CasRaise(7); };
    CasSetServices(services);

    // Alone: the kernel memory is reset and the code returned.
    EXPECT_EQ(Evaluate("1+ans", 10).code, 7);
    EXPECT_EQ(CasErrorDepth(), 0);

    // Inside another computation the failure goes on to its level.
    std::string text = "untouched";
    EXPECT_EQ(CasWithErrorLevel([&] { text = Evaluate("1+ans", 10).text; }), 7);
    EXPECT_EQ(text, "untouched");
}

TEST_F(BaseNTest, InsideAnotherComputationItsMemoryIsLeftAsItWas) {
    CasMemoryReset();
    int liveBefore = -1, liveAfter = -2;
    Outcome outcome;
    EXPECT_EQ(CasWithErrorLevel([&] {
                  BigInt* held = CasBigFromLong(77);  // the outer computation's
                  liveBefore = test::LiveKernelBlocks();
                  outcome = Evaluate("(1+2)*3 and 255", 10);
                  liveAfter = test::LiveKernelBlocks();
                  EXPECT_EQ(CasBigToInt32(held), 77);
              }),
              0);
    EXPECT_EQ(outcome.text, "9d");
    EXPECT_EQ(liveAfter, liveBefore);
}

TEST_F(BaseNTest, LinesLongerThanTheWorkAreasAreRefused) {
    // 3071 characters fit their area; with one ")" to append they do not.
    std::string ones;
    for (int i = 0; i < 1535; ++i) ones += "1+";
    ones += "1";
    ASSERT_EQ(ones.size(), 3071u);
    EXPECT_EQ(Evaluate(ones, 10).text, "1536d");
    EXPECT_EQ(Evaluate("(" + ones, 10).code, 4);  // 3072 characters
    const std::string open = "1+(" + ones.substr(3);
    ASSERT_EQ(open.size(), 3071u);
    EXPECT_EQ(Evaluate(open, 10).code, 4);  // fits, but not with its ")"
    // The rewritten text outgrows its area: every -1 becomes (-1).
    std::string negatives;
    while (negatives.size() < 2000) negatives += "-1*";
    negatives += "1";
    EXPECT_EQ(Evaluate(negatives, 10).code, 4);
}

TEST_F(BaseNTest, AgreesWithTheGeneratedTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/basen_cases.txt");
    ASSERT_TRUE(in) << "missing tests/data/basen_cases.txt";
    std::string row;
    int cases = 0, failures = 0;
    while (std::getline(in, row)) {
        std::istringstream fields(row);
        std::string base, line, code, text;
        std::getline(fields, base, '\t');
        std::getline(fields, line, '\t');
        std::getline(fields, code, '\t');
        std::getline(fields, text, '\t');
        ++cases;
        const Outcome got = Evaluate(line, std::stoi(base));
        if ((got.code != std::stoi(code) || got.text != text) && ++failures <= 20)
            ADD_FAILURE() << row << "\n  got " << got.code << " " << got.text;
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GE(cases, 1000);
}

}  // namespace
}  // namespace tl

// Parsed arithmetic evaluated by the kernel against exact values from Python's
// fractions (tests/data/parse_oracle_cases.txt, made by
// tools/gen_parse_oracle_cases.py).
#include <fstream>
#include <string>

#include "algebra/kernel/cas_evaluate.h"
#include "parse_fixture.h"

namespace tl::test {
namespace {

class ParseOracleTest : public ParseTest {};

std::string ParseAndEvaluate(const std::string& text) {
    std::string result;
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    const int raised = CasWithErrorLevel([&] {
        TxtSetParseMode(kTxtParseEvaluate);
        std::int32_t position = 0;
        int code = 0;
        ExprNode* tree = CasParse(buffer.data(), &position, &code);
        ASSERT_EQ(code, 0) << text;
        ExprNode* value = CasEvaluate(tree);
        result = Write(value);
        CasFreeTree(value);
    });
    EXPECT_EQ(raised, 0) << text;
    return result;
}

// "n" stays, "n/d" becomes the notation's rat(n,d).
std::string Notation122(const std::string& value) {
    const auto slash = value.find('/');
    if (slash == std::string::npos) return value;
    return "rat(" + value.substr(0, slash) + "," + value.substr(slash + 1) + ")";
}

TEST_F(ParseOracleTest, ArithmeticAgreesWithExactFractions) {
    std::ifstream in(TL_TEST_DATA_DIR "/parse_oracle_cases.txt");
    ASSERT_TRUE(in) << "tests/data/parse_oracle_cases.txt";
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string text = line.substr(0, tab);
        EXPECT_EQ(ParseAndEvaluate(text), Notation122(line.substr(tab + 1))) << text;
        ++cases;
    }
    EXPECT_EQ(cases, 400);
}

TEST_F(ParseOracleTest, TypedFractionsAddUpExactly) {
    EXPECT_EQ(ParseAndEvaluate("1/3+1/6"), "rat(1,2)");
    EXPECT_EQ(ParseAndEvaluate("1.5/3"), "0.5");
}

}  // namespace
}  // namespace tl::test

// The text-in, text-out helper of the tests, run here over a stand-in parser
// that reads the tree notation, until the expression parser is registered.
#include <gtest/gtest.h>

#include <stdexcept>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_services.h"
#include "support/parse_text.h"
#include "support/tree_text.h"
#include "text_fixture.h"

namespace tl {
namespace {

int parsedMode = -1;

ExprNode* ParseNotation(int mode, int* status) {
    parsedMode = mode;
    try {
        *status = 0;
        return test::Build(CasTextBuffer());
    } catch (const std::invalid_argument&) {
        *status = 2;
        return nullptr;
    }
}

class ParseTextTest : public test::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        CasSetTextServices({.parseExpr = [](int* status) { return ParseNotation(0, status); },
                            .parseStructure = [](int* status) { return ParseNotation(1, status); }});
    }
};

TEST_F(ParseTextTest, ParsesInTheGivenModeAndWritesBack) {
    test::ExpectParseText("plus(x,times(2,y))", test::kParseStructure, "x+2\xEE\x92y");
    EXPECT_EQ(parsedMode, 1);
    test::ExpectParseText("div(a,plus(b,c))", test::kParseExpr, "a/(b+c)");
    EXPECT_EQ(parsedMode, 0);
}

TEST_F(ParseTextTest, FailuresAreReportedAsText) {
    EXPECT_EQ(test::ParseAndWrite("k3(x)", test::kParseExpr), "parse error 2");
    EXPECT_EQ(test::ParseAndWrite("1+", test::kParseExpr), "token error 2");
}

}  // namespace
}  // namespace tl

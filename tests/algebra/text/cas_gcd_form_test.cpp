// The form of typed gcd and lcm results of polynomials: integer coefficients
// (the operands' denominators cleared, their integer content kept) and the
// gcd's leading coefficient positive in the first variable the operands
// share, in the order z, y, x of the names.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "support/expect_eval.h"

namespace tl::test {
namespace {

class GcdFormTest : public DisplayTest {};

TEST_F(GcdFormTest, TypedResults) {
    const std::pair<const char*, const char*> cases[] = {
        {"gcd(x^2/2-1/2,x+1)", "x+1"},
        {"gcd(x^2/4-1/4,(x+1)^2/2)", "x+1"},
        {"gcd(x/2,x/3)", "x"},
        // The integer content stays; numbers keep their rational gcd.
        {"gcd(6x^2,4x)", "2\xEE\x92x"},
        {"gcd(1.5,3)", "3/2"},
        // Read in y, the first common variable: its coefficient 5 is positive.
        {"gcd(3x^2-21x*y+30y^2,x^2-6x*y-x+5y^2+5y)", "-x+5\xEE\x92y"},
        {"lcm(x/2,x/3)", "x"},
        {"lcm(6x^2,4x)", "12\xEE\x92x^2"},
        {"lcm(4,6)", "12"},
        {"lcm(x^2-1,x-1)", "x^2-1"},
    };
    for (const auto& [typed, shown] : cases) ExpectEval(typed, shown);
}

struct TableCase {
    std::string a, b, gcd, lcm;
};

std::vector<TableCase> ReadTable() {
    std::ifstream in(TL_TEST_DATA_DIR "/gcd_normal_cases.txt");
    std::vector<TableCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        for (std::size_t at = 0;;) {
            const std::size_t end = line.find(" ; ", at);
            fields.push_back(line.substr(at, end - at));
            if (end == std::string::npos) break;
            at = end + 3;
        }
        if (fields.size() == 4) cases.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return cases;
}

// gcd exactly as the table has it; lcm up to its sign, which follows the
// operands'.
TEST_F(GcdFormTest, SympyTableOfPolynomialsInTwoAndThreeVariables) {
    const std::vector<TableCase> cases = ReadTable();
    ASSERT_GT(cases.size(), 80u);
    for (const TableCase& c : cases) {
        const std::string args = "(" + c.a + "," + c.b + ")";
        EXPECT_EQ(EvalText("expand(gcd" + args + "-(" + c.gcd + "))"), "0")
            << "gcd" << args << " = " << EvalText("gcd" + args) << ", expected " << c.gcd;
        const std::string lcm = "lcm" + args;
        EXPECT_TRUE(EvalText("expand(" + lcm + "-(" + c.lcm + "))") == "0" ||
                    EvalText("expand(" + lcm + "+(" + c.lcm + "))") == "0")
            << lcm << " = " << EvalText(lcm) << ", expected " << c.lcm;
    }
}

}  // namespace
}  // namespace tl::test

// The grammar's precedence and associativity, and the scanner's tokens, seen
// through the trees the parser builds.
#include "parse_fixture.h"

namespace tl::test {
namespace {

class ParseGrammarTest : public ParseTest {};

struct Case {
    const char* text;  // token form in the {XXXX} notation
    const char* tree;
};



TEST_F(ParseGrammarTest, PrecedenceAndAssociativity) {
    const Case cases[] = {
        {"-2^2", "times(-1,pow(2,2))"},
        {"-a*b", "times(-1,a,b)"},
        {"a*-b", "times(a,-1,b)"},
        {"2^3^4", "pow(2,pow(3,4))"},
        {"2!^2", "pow(factorial(2),2)"},
        {"-2!", "times(-1,factorial(2))"},
        {"a|b=c", "subst(with(local(a,b),eq(b,c)),b)"},
        {"a=b{E004}c", "and(eq(a,b),c)"},
        {"a{E005}b{E004}c", "or(a,and(b,c))"},
        {"a{E006}b{E005}c", "or(xor(a,b),c)"},
        {"a=b=c", "err(2)"},
        {"1+2*3", "plus(1,times(2,3))"},
        {"(1+2)*3", "times(plus(1,2),3)"},
        {"a{E009}b", "store(a,b)"},
        {"a+b{E009}c", "store(plus(a,b),c)"},
        {"2{E00B}3{E00B}4", "k247(k247(2,3),4)"},
        {"{E00B}a^2", "k247(pow(a,2))"},
    };
    for (const Case& c : cases) EXPECT_EQ(Tree(kTxtParseEvaluate, c.text), c.tree) << c.text;
}

TEST_F(ParseGrammarTest, PrimesOfNames) {
    const Case cases[] = {
        {"x'", "k93(x)"},
        {"f''", "k94(f)"},
        {"f'''", "k95(f)"},
        {"f''(x)", "call(k94(f),list(x))"},
        {"f'(x,y)", "call(k93(f),list(x,y))"},
        {"2'", "err(2)"},
        {"(a+b)'", "err(2)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Tree(kTxtParseEvaluate, c.text), c.tree) << c.text;
}

// Numbers: digits make integers; a point or an exponent makes a decimal whose
// whole values become integers again.
TEST_F(ParseGrammarTest, NumberTokens) {
    const Case cases[] = {
        {"12", "12"},
        {"1.5", "1.5"},
        {".5", "0.5"},
        {"1.5{E404}3", "1500"},
        {"1.5{E404}-3", "0.0015"},
        {"2.", "2"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const Case& c : cases) EXPECT_EQ(Tree(kTxtParseEvaluate, c.text), c.tree) << c.text;
}

}  // namespace
}  // namespace tl::test

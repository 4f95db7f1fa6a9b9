#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_modes.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::Bytes;
using test::Notation;
using test::Tokenize;
using TokenizeTest = test::TextTest;

// Plain text in, token form out (both in the {hex} notation; the end byte is
// not part of the output length).
TEST_F(TokenizeTest, TokenForm) {
    struct Case {
        const char* text;
        const char* tokens;
    } cases[] = {
        // assignments and statement marks
        {"a:=b+1", "b+1{02E009}a"},
        {"a:=f(x", "f(x){02E009}a"},
        {"1:2", "1{01}:2"},
        // implicit multiplication
        {"2x", "2*x"},
        {"2sin(x)", "2*{E04C}(x)"},
        {"x y", "x y"},
        {"2 x", "2 *x"},
        {"(a)(b)", "(a)*(b)"},
        {"2(3)", "2*(3)"},
        {"[[1]][[2]]", "[[1]]*[[2]]"},
        {"[[1][2]]", "[[1],[2]]"},
        {"[1,2](3)", "[1,2]*(3)"},
        {"2{EE04}", "2*{E402}"},
        {"{EE04}2", "{E402}*2"},
        {"x!y", "x!*y"},
        {"2#a", "2*#a"},
        {"xmax(2)", "{E41B}*(2)"},
        {"a{ECFE}E{ECF0}(2)", "{E4D4}(2)"},
        {"{EDA1}{EDA2}", "a*b"},
        {"{EDA1}b", "a*b"},
        {"2{EE03}5", "2{E404}5"},
        // closing parentheses
        {"(1+2", "(1+2)"},
        {"sin(x", "{E04C}(x)"},
        // names, numbers and symbols
        {"XT3+zst12", "xt3+Zst12"},
        {"1.5{EE03}{ECEB}3", "1.5{E404}{ECEB}3"},
        {"{EE03}+-12", "{E404}+-12"},
        {"exp(1)", "{E403}^(1)"},
        {"x{EE92}y{EE15}z{EE10}w", "x*y/z*w"},
        {"{E520}{EE13}1", "{E520}{E001}1"},
        {"ABS(x)", "{E020}(x)"},
        {"abs((2,3))", "{E020}((2,3))"},
        {"a and b", "a {E004} b"},
        {"'a:b", "'a{01}:b"},  // the command line goes on behind ":"
        {"\"a\\\"b:=c\"", "\"a\\\"b:=c\""},
        {"f()", "f()"},
        {"rand()", "{E0AD}()"},
        {"Return", "{E825}"},
        {"Plot Scatter,1", "{E82C} {E879},1"},
        {"main\\x", "main\\x"},
        {"#a", "#a"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const test::Tokenized r = Tokenize(Bytes(c.text));
        EXPECT_EQ(r.code, 0) << c.text << " at " << r.position;
        EXPECT_EQ(Notation(r.tokens), Notation(Bytes(c.tokens))) << c.text;
    }
}

TEST_F(TokenizeTest, ClosingFillsAndEndByte) {
    char out[kTxtLineBytes];
    int length = 0, position = 0;
    ASSERT_EQ(TxtToTokens("(1+2", out, &length, &position), 0);
    EXPECT_EQ(std::string(out, 6), std::string("(1+2)\0", 6));
    EXPECT_EQ(length, 5);
}

// Each failure with the byte position of the failing token.
TEST_F(TokenizeTest, ErrorsAndPositions) {
    struct Case {
        const char* text;
        int code;
        int position;
    } cases[] = {
        {"sin x", 8, 0},
        {"sin (x)", 8, 0},
        {"()+1", 2, 1},
        {"3*()", 2, 3},
        {"f ()", 2, 3},
        {"2*/3", 2, 2},
        {"1+", 2, 2},
        {"*2", 2, 0},
        {":", 2, 0},
        {"1+:2", 2, 2},
        {"x:=", 2, 0},
        {"\\x", 2, 0},
        {"Cls:Cls", 2, 4},
        {"1\r2", 2, 1},
        {"Scatter", 2, 0},
        {"[1,2", 36, 4},
        {"(1]", 36, 2},
        {"1)", 36, 1},
        {"abs(1,2)", 45, 7},
        {"abs(1,2", 45, 7},
        {"If", 41, 0},
        {"For", 41, 0},
        {"\"abc", 40, 0},
        {"1+\"ab\rc\"", 40, 2},
        {"system\\x", 109, 6},
        {"main \\x", 38, 5},
        {"abc\\xmax", 109, 4},
        {"abc\\y1", 109, 4},
        {"abc\\sin", 35, 4},
        {"xmax\\a", 35, 4},
        {"#sin", 35, 1},
        {"select(1)", 35, 0},
        {"1{EE03}", 34, 1},
        {"1{EE03}+a", 34, 1},
        {"a{E012}b", 37, 0},
        {"x{E41B}", 37, 0},  // a code is no delimiter: it continues the name
        {"1+\"a{E012}\"", 37, 2},
        {"'{F0AA}", 37, 0},
        {"{E0E9}(1)", 37, 0},  // a function code that no row carries
        {"{E8DB}", 37, 0},     // a command code that no row carries
        {"ab{EE}", 37, 0},     // a lead byte cut off by the end
        {"abcdefghi", 39, 0},
        {"a{EDA1}", 0, 0},  // a then the symbol: a name and a letter symbol
        {"1a-", 2, 3},
    };
    for (const Case& c : cases) {
        const test::Tokenized r = Tokenize(Bytes(c.text));
        EXPECT_EQ(r.code, c.code) << c.text;
        EXPECT_EQ(r.position, c.position) << c.text;
    }
}

TEST_F(TokenizeTest, StatementMarkIsRefusedInACallContext) {
    CasSetCallContext(1);
    const test::Tokenized r = Tokenize("1:2");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.position, 1);
}

TEST_F(TokenizeTest, AtMostThreeHundredOpenBracketsAndCalls) {
    EXPECT_EQ(Tokenize(std::string(300, '(').append("1")).code, 0);
    const test::Tokenized brackets = Tokenize(std::string(301, '('));
    EXPECT_EQ(brackets.code, 7);
    EXPECT_EQ(brackets.position, 300);
    std::string calls;
    for (int i = 0; i < 301; ++i) calls += "abs(";
    const test::Tokenized frames = Tokenize(calls);
    EXPECT_EQ(frames.code, 7);
    EXPECT_EQ(frames.position, 1200);
}

// "2a " becomes "2*a ": 3 source bytes, 4 output bytes.
TEST_F(TokenizeTest, OutputFillsTheLineAndNotMore) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "2a ";
    const std::string fits = text + std::string(11359, '1');  // 15359 bytes and the end byte
    const test::Tokenized ok = Tokenize(fits);
    EXPECT_EQ(ok.code, 0);
    EXPECT_EQ(ok.tokens.size(), 15359u);
    const test::Tokenized over = Tokenize(fits + "1");
    EXPECT_EQ(over.code, 110);
    EXPECT_EQ(over.position, static_cast<int>(fits.size()) + 1);  // the end byte no longer fits
}

TEST_F(TokenizeTest, PreparedTextMustFitTheLine) {
    EXPECT_EQ(Tokenize(std::string(15360, '1')).code, 110);
    // Each unclosed "(" of a right side grows the text by one ")".
    const std::string open(7679, '(');
    EXPECT_EQ(Tokenize("a:=" + open).code, 110);
}

}  // namespace
}  // namespace tl

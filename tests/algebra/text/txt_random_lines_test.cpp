// Lines of random bytes, weighted toward the characters the tokenizer treats
// specially, run through every entry (under the sanitizers in the dev build).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "algebra/text/txt_detokenize.h"
#include "algebra/text/txt_prepare.h"
#include "text_fixture.h"

namespace tl {
namespace {

using RandomLinesTest = test::TextTest;

std::string RandomLine(std::mt19937& rng) {
    static const std::string pieces[] = {
        "(",        ")",        "[",        "]",        "{",        "}",        ",",
        ":",        ":=",       "\"",       "\\",       "'",        "#",        " ",
        "\r",       "*",        "/",        "^",        "+",        "-",        "1",
        "2.5",      "x",        "y1",       "sin",      "If",       "For",      "To",
        "Goto",     "Scatter",  "abs",      "exp",      "system",   "\xEE\x03", "\xEE\x0F",
        "\xEE\x92", "\xEC\xEB", "\xED\xA1", "\xE4\x1B", "\xE0\x4C", "\xEE\x13", "\xFF",
        "\xEC",     "\xE8\xDB",
    };
    std::uniform_int_distribution<int> length(0, 40),
        pick(0, static_cast<int>(std::size(pieces)) - 1), raw(1, 255), mode(0, 3);
    std::string line;
    for (int n = length(rng); n > 0; --n)
        line += mode(rng) == 0 ? std::string(1, static_cast<char>(raw(rng))) : pieces[pick(rng)];
    return line;
}

TEST_F(RandomLinesTest, TokenizeAndTurnBack) {
    std::mt19937 rng(27);
    static char tokens[kTxtLineBytes], text[kTxtLineBytes];
    int passed = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string line = RandomLine(rng);
        int length = 0, position = 0;
        const int code = TxtToTokens(line.c_str(), tokens, &length, &position);
        ASSERT_GE(position, 0);
        ASSERT_LT(length, kTxtLineBytes);
        if (code != 0) continue;
        ++passed;
        int textLength = 0;
        ASSERT_EQ(TxtTokensToText(tokens, text, &textLength), 0);
        // What came back from a token form tokenizes again.
        int again = 0;
        TxtToTokens(text, tokens, &again, &position);
    }
    EXPECT_GT(passed, 100);
}

TEST_F(RandomLinesTest, ProgramStatements) {
    std::mt19937 rng(2027);
    static char out[kTxtLineBytes];
    for (int i = 0; i < 2000; ++i) {
        const std::string line = RandomLine(rng) + "\xFF";
        static char prepared[kTxtLineBytes];
        ASSERT_EQ(TxtPrepareStatements(line.c_str(), prepared, kTxtLineBytes), 0);
        const char* source = prepared;
        TxtCompileContext context;
        int position = 0;
        for (int statement = 0; statement < 200; ++statement) {
            char* o = out;
            int length = 0;
            bool ended = false;
            if (TxtTokenizeLoop(source, o, length, position, kTxtProgram, ended, &context) || ended)
                break;
            ASSERT_LE(source, prepared + std::strlen(prepared));
        }
    }
}

}  // namespace
}  // namespace tl

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/text/cmd_token.h"
#include "algebra/text/txt_detokenize.h"
#include "algebra/text/txt_token_table.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::Bytes;
using test::Notation;
using DetokenizeTest = test::TextTest;

struct Text {
    int code;
    std::string text;
};

Text ToText(const std::string& tokens) {
    static char out[kTxtLineBytes];
    int length = -1;
    Text r;
    r.code = TxtTokensToText(tokens.c_str(), out, &length);
    r.text.assign(out, static_cast<std::size_t>(length));
    EXPECT_EQ(out[length], '\0');
    return r;
}

TEST_F(DetokenizeTest, CodesNamesAndControlBytes) {
    struct Case {
        const char* tokens;
        const char* text;
    } cases[] = {
        {"2*x", "2{EE92}x"},
        {"1{01}:b+1{02E009}a", "1:b+1{EE0F}a"},
        {"{E04C}(x)", "sin(x)"},
        {"{E403}^2", "{EE02}^2"},
        {"{E8DB}+{E520}", "{EE93}+{EE93}"},  // codes without a row
        {"a{7F}{F8}{1F}b{FF}", "ab{FF}"},
        {"{EC41}{EE01}", "{EC41}{EE01}"},
        {"ab{EC}", "ab"},  // a lead byte cut off by the end
    };
    for (const Case& c : cases) {
        const Text r = ToText(Bytes(c.tokens));
        EXPECT_EQ(r.code, 0) << c.tokens;
        EXPECT_EQ(Notation(r.text), Notation(Bytes(c.text))) << c.tokens;
    }
}

TEST_F(DetokenizeTest, TextMustFitTheLine) {
    EXPECT_EQ(ToText(std::string(15359, 'a')).code, 0);
    const Text over = ToText(std::string(15360, 'a'));
    EXPECT_EQ(over.code, 110);
    EXPECT_EQ(over.text.size(), 15359u);
    EXPECT_EQ(ToText(std::string(7679, '*').append("a")).code, 0);
    EXPECT_EQ(ToText(std::string(7680, '*')).code, 110);  // the last sign would end at 15360
}

// A line that uses the row's word as its kind allows: functions with the
// fewest arguments they take, commands with theirs, parameter words inside a
// command, operators between operands.
std::string LineFor(const CmdToken& row) {
    const std::string name = row.name;
    const int group = TxtTokenGroup(row.code);
    auto fewest = [&](int from) {
        for (int n = from; n < 100; ++n)
            if (TxtCheckArgCount(n, row.argSpec) == 0) return n;
        return -1;
    };
    if (group == kTxtGroupFunction)
        return name + "(" + std::string(static_cast<std::size_t>(fewest(1) - 1), ',');
    if (group == kTxtGroupCommand && row.wordClass == 1) return "Plot " + name + ",1";
    if (group == kTxtGroupCommand) {
        const int n = fewest(0);
        std::string line = name;
        for (int i = 0; i < n; ++i) line += i == 0 ? " 1" : ",1";
        return line;
    }
    if (row.code == kTxtCodeExponent) return "2" + name + "5";  // only inside a number
    if (group == kTxtGroupOperator) {
        if (row.code == 0xE007 || row.code == 0xE008) return "a" + name;
        return "a " + name + " b";
    }
    return name;
}

// Every row's name tokenizes to its code, and the code turns back into the
// name; functions come back with their closing parenthesis.
TEST_F(DetokenizeTest, RoundTripOverTheWholeTable) {
    int checked = 0;
    for (int r = 0; r < kCmdTokenCount; ++r) {
        const CmdToken& row = kCmdTokenTable[r];
        const bool controlCommand = row.code >= 0xE810 && row.code <= 0xE824;
        const bool notTyped = row.code == 0xE0AB || row.code == 0xE0B0 || row.code == 0xE0B1;
        if (controlCommand || notTyped || row.code == 0xE0C6) continue;
        const std::string line = LineFor(row);
        const test::Tokenized t = test::Tokenize(line);
        ASSERT_EQ(t.code, 0) << Notation(line) << " at " << t.position;
        char code[2];
        TxtWriteTokenCode(code, row.code);
        EXPECT_NE(t.tokens.find(std::string(code, 2)), std::string::npos) << Notation(line);
        const std::string expected =
            TxtTokenGroup(row.code) == kTxtGroupFunction ? line + ")" : line;
        EXPECT_EQ(Notation(ToText(t.tokens).text), Notation(expected));
        ++checked;
    }
    EXPECT_EQ(checked, kCmdTokenCount - 21 - 3 - 1);  // control commands, select, move, cursor, exp
    // exp is written as e^, and comes back so.
    EXPECT_EQ(Notation(ToText(test::Tokenize("exp(1").tokens).text), Notation(Bytes("{EE02}^(1)")));
}

}  // namespace
}  // namespace tl

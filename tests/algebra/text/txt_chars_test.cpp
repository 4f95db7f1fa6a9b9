#include <gtest/gtest.h>

#include <string>

#include "algebra/text/txt_chars.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::Bytes;

TEST(TxtChars, ClassesOfCharacters) {
    struct Case {
        const char* ch;
        bool delimiter, letterSymbol, letterChar, highPage, valid, reservedLead;
    } cases[] = {
        {"a", false, false, false, false, true, false},
        {"_", false, false, false, false, true, false},
        {"(", true, false, false, false, true, false},
        {"`", true, false, false, false, true, false},
        {"{FF}", true, false, false, false, false, false},
        {"{ECA1}", true, true, true, false, true, false},  // capital A symbol
        {"{EDBA}", true, true, true, false, true, false},  // small z symbol
        {"{EC41}", false, false, true, false, true, false},
        {"{EDEB}", false, false, true, true, false, false},
        {"{ECEB}", false, false, false, true, true, false},  // the negative sign
        {"{EE28}", true, true, true, false, true, false},
        {"{EE0C}", false, false, false, false, true, false},
        {"{EE13}", true, false, false, false, true, false},
        {"{EE92}", true, false, false, false, true, false},
        {"{EE4A}", true, false, false, false, false, false},
        {"{E41B}", false, false, false, false, false, true},
        {"{F012}", false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        const std::string s = Bytes(c.ch);
        EXPECT_EQ(TxtIsDelimiter(s.c_str()), c.delimiter) << c.ch;
        EXPECT_EQ(TxtIsLetterSymbol(s.c_str()), c.letterSymbol) << c.ch;
        EXPECT_EQ(TxtIsLetterChar(s.c_str()), c.letterChar) << c.ch;
        EXPECT_EQ(TxtIsHighPageChar(s.c_str()), c.highPage) << c.ch;
        EXPECT_EQ(TxtIsValidChar(s.c_str()), c.valid) << c.ch;
        EXPECT_EQ(TxtIsReservedLead(s.c_str()), c.reservedLead) << c.ch;
    }
}

TEST(TxtChars, WalkingNeverPassesTheEnd) {
    const std::string s = Bytes("a{EC41}b{EE}");
    EXPECT_EQ(TxtCountChars(s.c_str(), s.c_str() + s.size()), 4);
    EXPECT_EQ(TxtNextChar(s.c_str() + 4), s.c_str() + 5);  // a lead byte before the NUL
}

TEST(TxtChars, SymbolsToPlainLetters) {
    struct Case {
        const char* symbol;
        const char* plain;
    } cases[] = {{"{ECA1}", "A"},      {"{ECBA}", "Z"}, {"{EDA1}", "a"}, {"{EDBA}", "z"},
                 {"{EE7A}", "{EE7A}"}, {"{EC41}", ""},  {"x", ""}};
    for (const Case& c : cases) {
        char out[3] = {};
        const int n = TxtSymbolToAscii(Bytes(c.symbol).c_str(), out);
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), Bytes(c.plain)) << c.symbol;
    }
}

TEST(TxtChars, NameRule) {
    struct Case {
        const char* name;
        int result;
        bool symbol;
    } cases[] = {
        {"x", 0, false},          {"abc_12", 0, false},   {"abcdefgh", 0, false},
        {"abcdefghi", 39, false}, {"", 38, false},        {"1a", 38, false},
        {"_a", 38, false},        {"a-b", 38, false},     {"{EDA1}", 0, true},
        {"a{EDA1}", 38, false},   {"{EDA1}a", 38, false}, {"{EC41}1", 0, false},
        {"a{ECEB}", 0, false},    {"{ECEB}a", 38, false}, {"{EE28}", 0, true},
        {"{EC}", 38, false},
    };
    for (const Case& c : cases) {
        const std::string s = Bytes(c.name);
        bool symbol = !c.symbol;
        EXPECT_EQ(TxtCheckNameChars(s.c_str(), static_cast<int>(s.size()), &symbol), c.result)
            << c.name;
        EXPECT_EQ(symbol, c.symbol) << c.name;
    }
}

TEST(TxtChars, VarNameRefusesReservedWords) {
    bool symbol = true;
    EXPECT_EQ(TxtCheckVarName("sin", &symbol), 35);
    EXPECT_EQ(TxtCheckVarName("y1", &symbol), 35);
    EXPECT_EQ(TxtCheckVarName(Bytes("{E41B}").c_str(), &symbol), 35);
    EXPECT_EQ(TxtCheckVarName("sine", &symbol), 0);
    EXPECT_FALSE(symbol);
    EXPECT_EQ(TxtCheckVarName("longname1", &symbol), 39);
}

TEST(TxtChars, TwoByteCheckAndSearch) {
    EXPECT_EQ(TxtCheckTwoByteChars(Bytes("ab{EDA1}").c_str(), 3), 0);  // only its lead is counted
    EXPECT_EQ(TxtCheckTwoByteChars(Bytes("ab{EDA1}").c_str(), 4), 38);
    EXPECT_EQ(TxtCheckTwoByteChars(Bytes("{EC41}{EC42}").c_str(), 4), 0);

    int offset = -1;
    EXPECT_TRUE(TxtFindChar(Bytes("ab{E403}^2").c_str(), 0xE0C6, &offset));  // exp as e^
    EXPECT_EQ(offset, 2);
    EXPECT_TRUE(TxtFindChar(Bytes("{EC3A}:").c_str(), ':', &offset));  // not the second byte
    EXPECT_EQ(offset, 2);
    EXPECT_FALSE(TxtFindChar("abc", 0xEE92, &offset));
}

TEST(TxtChars, NameLetter) {
    EXPECT_TRUE(TxtIsNameLetter("Main"));
    EXPECT_TRUE(TxtIsNameLetter(Bytes("{ED41}").c_str()));
    EXPECT_FALSE(TxtIsNameLetter("@APL"));
    EXPECT_FALSE(TxtIsNameLetter("1"));
}

}  // namespace
}  // namespace tl

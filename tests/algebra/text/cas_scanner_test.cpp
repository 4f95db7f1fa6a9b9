// The input routine and the scanner: supplied brackets and the final ";",
// backslashes inside strings per parse mode, token numbers and the error
// position as the count of bytes consumed.
#include <cstring>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/cas_scanner.h"
#include "parse_fixture.h"

namespace tl::test {
namespace {

class ScannerTest : public ParseTest {
protected:
    // Every byte the input routine hands over for `notation` in `mode`, up to
    // and including the first -1.
    std::vector<int> InputBytes(int mode, std::string_view notation) {
        text_ = Bytes(notation);
        TxtSetParseMode(mode);
        CasLexReset(text_.c_str());
        std::vector<int> out;
        for (int c = 0; c >= 0 && out.size() < 100;) out.push_back(c = CasLexGetChar());
        return out;
    }
    // The token numbers of `notation` (scanned in `mode`) up to the end.
    std::vector<int> Tokens(int mode, std::string_view notation) {
        text_ = Bytes(notation);
        TxtSetParseMode(mode);
        CasParseRun& r = TxtGlobals().parse;
        CasLexReset(text_.c_str());
        CasScannerReset();
        r.tokenText = static_cast<char*>(CasAlloc(kCasTokenBufferBytes));
        r.putBack = static_cast<std::uint16_t*>(CasAlloc(kCasTokenBufferBytes * 2));
        std::vector<int> out;
        values_.clear();
        CasParseValue value{};
        for (int t = -1; t != 0 && out.size() < 100;) {
            out.push_back(t = CasScanToken(&value));
            values_.push_back(value);
        }
        CasFree(r.putBack);
        CasFree(r.tokenText);
        return out;
    }

    std::string text_;
    std::vector<CasParseValue> values_;
};

TEST_F(ScannerTest, InputRoutineClosesBracketsAndEndsOnce) {
    EXPECT_EQ(InputBytes(0, "{E04C}(x"), (std::vector<int>{0xE0, 0x4C, '(', 'x', 3, ';', -1}));
    EXPECT_EQ(InputBytes(0, "((1"), (std::vector<int>{'(', '(', '1', 3, 3, ';', -1}));
    // Brackets inside strings and second bytes of two-byte codes do not count,
    // and bytes 01 and 02 end the text like 00.
    EXPECT_EQ(InputBytes(0, "\"(\"{E028}"), (std::vector<int>{'"', '(', '"', 0xE0, 0x28, ';', -1}));
    EXPECT_EQ(InputBytes(0, "({01}5"), (std::vector<int>{'(', 3, ';', -1}));
    EXPECT_EQ(InputBytes(0, "{E001}2"), (std::vector<int>{0xE0, 0x01, '2', ';', -1}));
}

TEST_F(ScannerTest, BackslashInStringsDependsOnMode) {
    const char* text = "\"a\\\"b\"";  // "a\"b"
    EXPECT_EQ(InputBytes(kTxtParseEvaluate, text), (std::vector<int>{'"', 'a', '"', 'b', '"', ';', -1}));
    EXPECT_EQ(TxtGlobals().parse.consumed, 6);
    EXPECT_EQ(InputBytes(kTxtParseStructure, text), (std::vector<int>{'"', 'a', '"', 'b', '"', ';', -1}));
    EXPECT_EQ(InputBytes(kTxtParseCommandLine, text),
              (std::vector<int>{'"', 'a', '\\', '"', 'b', '"', ';', -1}));
    // In mode 2 the escaped quote stays inside one string token.
    EXPECT_EQ(Tokens(kTxtParseCommandLine, text), (std::vector<int>{kCasTokString, ';', 0}));
    EXPECT_EQ(Write(values_[0].node), "\"a\\\\\\\"b\"");
}

TEST_F(ScannerTest, TokenNumbers) {
    EXPECT_EQ(Tokens(0, "1.5{E404}3"), (std::vector<int>{kCasTokInteger, ';', 0}));
    EXPECT_EQ(Write(values_[0].node), "1500");
    EXPECT_EQ(Tokens(0, "1.5 .5 12"),
              (std::vector<int>{kCasTokReal, kCasTokReal, kCasTokInteger, ';', 0}));
    EXPECT_EQ(Tokens(0, "x'!%|{E009}{E004}{E005}{E006}{E001}{E002}{E003}{E007}{E008}{E00A}{E00B}"),
              (std::vector<int>{kCasTokName, kCasTokPrime, kCasTokFactorial, kCasTokPercent,
                                kCasTokBar, kCasTokStore, kCasTokAnd, kCasTokOr, kCasTokXor,
                                kCasTokE001, kCasTokE002, kCasTokE003, kCasTokE007, kCasTokE008,
                                kCasTokE00A, kCasTokE00B, ';', 0}));
    EXPECT_EQ(Tokens(0, "{E401}{E402}{E403}{E405}{E408}"),
              (std::vector<int>{kCasTokConstant, kCasTokConstant, kCasTokConstant,
                                kCasTokConstant, kCasTokConstant, ';', 0}));
    EXPECT_EQ(Write(values_[4].node), "err(201)");
    // A function code carries its two bytes; a name its text.
    EXPECT_EQ(Tokens(0, "{E04C}(abc_1{EC41})"),
              (std::vector<int>{kCasTokFunction, '(', kCasTokName, ')', ';', 0}));
    EXPECT_EQ(std::string(values_[0].text), "\xE0\x4C");
    EXPECT_EQ(std::string(values_[2].text), "abc_1\xEC\x41");
    // A name code of its own starts a name.
    EXPECT_EQ(Tokens(0, "{E404}x"), (std::vector<int>{kCasTokName, ';', 0}));
}

TEST_F(ScannerTest, TokenOfTheBufferSizeRaisesMemory) {
    const std::string longest(15359, 'a');
    const std::string tooLong(15360, 'a');
    std::vector<int> tokens;
    EXPECT_EQ(CasWithErrorLevel([&] { tokens = Tokens(0, longest); }), 0);
    EXPECT_EQ(tokens, (std::vector<int>{kCasTokName, ';', 0}));
    EXPECT_EQ(CasWithErrorLevel([&] { tokens = Tokens(0, tooLong); }), 4);
}

TEST_F(ScannerTest, ErrorPositionIsTheByteCountConsumed) {
    struct Case {
        const char* text;
        int code, position;
    };
    const Case cases[] = {
        {"1+", 2, 2},
        {"1+2", 0, 0},
        {"1$2", 2, 2},
        {"12+$", 2, 4},
        {"{E810}1", 2, 1},       // a command code reaches the illegal-byte rule
        {"\"abc", 2, 4},         // no closing quote: the quote is illegal
        {"(1))", 2, 4},
        {".{FF}2]", 2, 2},       // a lone point is skipped, not read again
        {"", 2, 0},  // the supplied ";" alone
    };
    for (const Case& c : cases) {
        const ParseOutcome out = Run(kTxtParseEvaluate, c.text);
        EXPECT_EQ(out.code, c.code) << c.text;
        EXPECT_EQ(out.position, c.position) << c.text;
        if (c.code) {
            EXPECT_EQ(out.tree, "null") << c.text;
        }
    }
    // The first error stays: 1$2$ reports the first dollar.
    EXPECT_EQ(Run(kTxtParseEvaluate, "1$2$").position, 2);
}

TEST_F(ScannerTest, MissingClosersAreSupplied) {
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{E04C}(x"), "sin(x)");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "((1"), "1");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{7B}1,[2"), "list(1,mat(mat(2)))");
}

}  // namespace
}  // namespace tl::test

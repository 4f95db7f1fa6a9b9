// Arguments and variable references: splitting, parsing by reference mode,
// indirection through strings, stores into each kind of reference and the
// type names GetType reports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "apps/program/prg_args.h"
#include "apps/program/prg_stat_args.h"
#include "apps/program/prg_state.h"
#include "apps/program/prg_value.h"
#include "apps/program/prg_var_ref.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "program_fixture.h"

namespace tl {
namespace {

using test::ProgramTest;
using test::Tokens;

class ArgsTest : public ProgramTest {
protected:
    // A cursor over the token form of the text, with its end byte.
    PrgCursor Over(std::string_view typed) {
        text_ = Tokens(typed);
        text_ += '\0';
        PrgCursor c;
        c.base = reinterpret_cast<const std::uint8_t*>(text_.data());
        c.size = static_cast<std::uint32_t>(text_.size());
        return c;
    }
    // The arguments' texts as PrgParseRawArg splits them.
    std::vector<std::string> Split(std::string_view typed) {
        PrgCursor c = Over(typed);
        std::vector<std::string> args;
        for (;;) {
            std::string arg;
            std::uint8_t flags = 0;
            PrgParseRawArg(c, &arg, &flags);
            args.push_back(arg);
            if (flags & kPrgArgLast) return args;
            if (!PrgNextArg(c)) return args;
        }
    }
    int Parse(std::string_view typed, PrgVarRef& ref, int mode = kPrgRefAny, bool hash = true) {
        std::string t = Tokens(typed);
        if (t.empty()) t = typed;  // what the tokenizer refuses, as compiled text may hold it
        return PrgParseVarRef(t.data(), static_cast<std::uint32_t>(t.size()), ref, mode, hash);
    }

    std::string text_;
};

TEST_F(ArgsTest, CommasSplitArgumentsOnlyOutsideBracketsAndStrings) {
    EXPECT_EQ(Split("a,(b,c)"), (std::vector<std::string>{"a", "(b,c)"}));
    EXPECT_EQ(Split("\"x,y\""), (std::vector<std::string>{"\"x,y\""}));
    EXPECT_EQ(Split("[1,2],{3,4}, 5 "), (std::vector<std::string>{"[1,2]", "{3,4}", "5"}));
    EXPECT_EQ(Split("\"a\\\",b\",c"), (std::vector<std::string>{"\"a\\\",b\"", "c"}));
}

TEST_F(ArgsTest, ArgumentFlagsTellPresenceAndTheLastOne) {
    PrgCursor c = Over("1,,2");
    PrgValue v;
    std::uint8_t flags = 0xFF;
    ASSERT_EQ(PrgParseArg(c, v, &flags, kPrgEvalNumber), 0);
    EXPECT_EQ(flags, kPrgArgPresent);
    EXPECT_EQ(v.kind, kPrgKindReal);
    PrgNextArg(c);
    ASSERT_EQ(PrgParseArg(c, v, &flags, kPrgEvalNumber), 0);
    EXPECT_EQ(flags, 0);  // empty, more follow
    PrgNextArg(c);
    ASSERT_EQ(PrgParseArg(c, v, &flags, kPrgEvalStored), 0);
    EXPECT_EQ(flags, kPrgArgPresent | kPrgArgLast);
    EXPECT_EQ(v.kind, kPrgKindExpr);  // a number as a stored expression in mode 0
    PrgCursor none = Over("");
    int on = -1;
    EXPECT_EQ(PrgParseOnOffArg(none, &flags, &on), 0);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(flags, kPrgArgLast);
    PrgCursor word = Over("x");
    EXPECT_EQ(PrgParseOnOffArg(word, &flags, &on), 2);
}

TEST_F(ArgsTest, ANumberArgumentTakesOnlyAReal) {
    OsSetSetupFlag(kFlagComplex, 2);  // 3+i is a number, not an error
    struct Case {
        const char* typed;
        int status;
    };
    for (const Case& k : {Case{"1+2", 0}, Case{"\"3\"", 32}, Case{"{3}", 32}, Case{"3+\xEE\x01", 32},
                          Case{",3", 2}}) {
        PrgCursor c = Over(k.typed);
        BcdReal out{};
        BcdFromInt(7, out);
        std::uint8_t flags = 0;
        EXPECT_EQ(PrgParseNumberArg(c, out, &flags), k.status) << k.typed;
        BcdReal expected{};
        BcdFromInt(k.status == 0 ? 3 : 7, expected);
        // A refused argument leaves the value as it was.
        EXPECT_EQ(BcdEqualTest(out, expected), kBcdEqual) << k.typed;
    }
}

TEST_F(ArgsTest, ReferencesByKindAndMode) {
    struct Case {
        const char* typed;
        int mode;
        int code;
        int kind;
        const char* folder;
        const char* name;
        std::uint32_t index1, index2;
    };
    const Case cases[] = {
        {"abc", kPrgRefAny, 0, kPrgRefPlain, "", "abc", 0, 0},
        {"A\\b", kPrgRefAny, 0, kPrgRefPlain, "A", "b", 0, 0},
        {"L[2]", kPrgRefAny, 0, kPrgRefListElement, "", "L", 2, 0},
        {"M[2,3]", kPrgRefAny, 0, kPrgRefMatrixElement, "", "M", 2, 3},
        {"xmin", kPrgRefAny, 0, kPrgRefSystem, "", "\xE4\x1A", 0, 0},
        {"list1[4]", kPrgRefAny, 0, kPrgRefSystemList, "", "\xE4\x5D", 4, 0},
        {"y1", kPrgRefAny, 0, kPrgRefShortName, "", "y1", 0, 0},
        {"{a,b}", kPrgRefAny, 0, kPrgRefLiteral, "", "", 0, 0},
        {"M[1,2,3]", kPrgRefAny, 8, 0, nullptr, nullptr, 0, 0},
        {"L[0]", kPrgRefAny, 16, 0, nullptr, nullptr, 0, 0},
        {"L[1.5]", kPrgRefAny, 16, 0, nullptr, nullptr, 0, 0},
        {"L[2]x", kPrgRefAny, 2, 0, nullptr, nullptr, 0, 0},
        {"A\\B\\c", kPrgRefAny, 38, 0, nullptr, nullptr, 0, 0},
        {"A\\b", kPrgRefAnyNoFolder, 109, 0, nullptr, nullptr, 0, 0},
        {"L[1]", kPrgRefProgram, 38, 0, nullptr, nullptr, 0, 0},
        {"xmin", kPrgRefStore, 35, 0, nullptr, nullptr, 0, 0},
        {"L[1]", kPrgRefPlainName, 38, 0, nullptr, nullptr, 0, 0},
        {"abcdefghi", kPrgRefAny, 39, 0, nullptr, nullptr, 0, 0},
        {"A", kPrgRefFolder, 0, kPrgRefPlain, "A", "", 0, 0},
        {"#s", kPrgRefAny, 38, 0, nullptr, nullptr, 0, 0},  // indirection not allowed here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PrgVarRef ref;
        const bool hash = std::strcmp(c.typed, "#s") != 0;
        ASSERT_EQ(Parse(c.typed, ref, c.mode, hash), c.code);
        if (c.code) continue;
        EXPECT_EQ(ref.kind, c.kind);
        EXPECT_STREQ(ref.folder, c.folder);
        EXPECT_STREQ(ref.name, c.name);
        EXPECT_EQ(ref.index1, c.index1);
        EXPECT_EQ(ref.index2, c.index2);
    }
}

TEST_F(ArgsTest, TheSystemFolderIsNeverNamedNorAFolderForASystemName) {
    // The tokenizer refuses both; compiled text from elsewhere may hold them.
    PrgVarRef ref;
    for (const std::string& text : {std::string("system\\x"), std::string("A\\\xE4\x1A")})
        EXPECT_EQ(PrgParseVarRef(text.data(), static_cast<std::uint32_t>(text.size()), ref,
                                 kPrgRefAny, true),
                  109)
            << text;
}

TEST_F(ArgsTest, IndirectionReadsTheNameFromAString) {
    int index = 0;
    ASSERT_EQ(McsCreateFolder("A", &index), 0);
    // The string's text is A, a backslash and b.
    EXPECT_EQ(Line("\"A\\\\b\"->s"), "\"A\\b\"");
    PrgVarRef ref;
    ASSERT_EQ(Parse("#s", ref), 0);
    EXPECT_STREQ(ref.folder, "A");
    EXPECT_STREQ(ref.name, "b");
    EXPECT_EQ(ref.kind, kPrgRefPlain);
    // Only a string names a variable.
    EXPECT_EQ(Line("3->n"), "3");
    EXPECT_EQ(Parse("#n", ref), 32);
    EXPECT_EQ(Parse("#missing", ref), 65);
    // A store through it lands in folder A.
    EXPECT_EQ(Line("7->#s"), "7");
    EXPECT_EQ(Line("A\\b"), "7");
}

TEST_F(ArgsTest, StoresByReferenceKind) {
    const auto store = [](const char* folder, const char* name, std::uint8_t kind, int n) {
        PrgVarRef ref;
        std::strcpy(ref.folder, folder);
        std::memcpy(ref.name, name, std::strlen(name));
        ref.kind = kind;
        PrgValue v;
        v.kind = kPrgKindReal;
        BcdFromInt(n, v.number.re);
        return PrgStoreToVarRef(v, ref);
    };
    // A real into a system variable goes to "system" and counts as a change.
    EXPECT_EQ(store("", "\xE4\x1A", kPrgRefSystem, -5), 0);
    EXPECT_TRUE(PrgGetSystemChanged());
    EXPECT_EQ(Line("xmin"), "-5");
    // Graph-function names are not stored into; a written folder must exist.
    EXPECT_EQ(store("", "y1", kPrgRefShortName, 1), 47);
    EXPECT_EQ(store("Q", "a", kPrgRefPlain, 1), 111);
    // A matrix element.
    EXPECT_EQ(Line("[[1,2][3,4]]->M"), "[[1,2],[3,4]]");
    EXPECT_EQ(Line("9->M[2,1]"), "[[1,2],[9,4]]");
    EXPECT_EQ(Line("9->M[3,1]"), "#16");
    EXPECT_EQ(Line("\"s\"->M[1,1]"), "#32");
}

TEST_F(ArgsTest, TypeNamesAsGetTypeReportsThem) {
    ASSERT_EQ(Line("1.5->r"), "3/2");
    ASSERT_EQ(Line("\"t\"->s"), "\"t\"");
    ASSERT_EQ(Line("{1}->l"), "{1}");
    ASSERT_EQ(Line("x+1->e"), "x+1");
    ASSERT_EQ(Compile("p", "", "1"), 0);
    const std::uint8_t text[16] = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0};
    ASSERT_EQ(McsStoreVar("main", "t", 71, sizeof text, text), 0);
    ASSERT_EQ(Line("Define f(x)=x"), "Done");
    const struct {
        const char* name;
        const char* type;
    } cases[] = {{"r", "NUM"}, {"s", "STR"}, {"l", "LIST"}, {"e", "EXPR"}, {"p", "PRGM"},
                 {"t", "TEXT"}, {"f", "FUNC"}, {"none", "NONE"}};
    for (const auto& c : cases) {
        char out[5];
        EXPECT_EQ(PrgVarTypeName("main", c.name, out), 0);
        EXPECT_STREQ(out, c.type) << c.name;
    }
    // An unassigned local reads as NONE; a program without source as EXE.
    char level[9] = {};
    ASSERT_EQ(OsPushLocalFolder(level, nullptr, nullptr), 0);
    ASSERT_EQ(OsDeclareLocalVar("u", nullptr, nullptr), 0);
    char out[5];
    EXPECT_EQ(PrgVarTypeName(level, "u", out), 0);
    EXPECT_STREQ(out, "NONE");
    const std::uint8_t exe[16] = {0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0xFF, 0, 0};
    ASSERT_EQ(McsStoreVar("main", "x", 71, sizeof exe, exe), 0);
    EXPECT_EQ(PrgVarTypeName("main", "x", out), 0);
    EXPECT_STREQ(out, "EXE");
}

TEST_F(ArgsTest, SystemNameClassesAndWritableTokens) {
    EXPECT_EQ(PrgSystemVarClass(0xE42F), 10);
    EXPECT_EQ(PrgSystemVarClass(0xE430), 6);
    EXPECT_EQ(PrgSystemVarClass(0xE436), 3);
    EXPECT_EQ(PrgSystemVarClass(0xE45D), 9);
    EXPECT_EQ(PrgSystemVarClass(0xE463), 7);
    EXPECT_EQ(PrgSystemVarClass(0xE41A), 0);
    EXPECT_EQ(PrgCheckSystemVarToken(0xE41A), 0);
    EXPECT_EQ(PrgCheckSystemVarToken(0xE430), 47);
    EXPECT_EQ(PrgCheckSystemVarToken(0xE4D8), 0);
    EXPECT_EQ(PrgClassifySystemName("\xE4\x37"), 1);
    EXPECT_EQ(PrgClassifySystemName("\xE4\x60"), 2);
    EXPECT_EQ(PrgClassifySystemName("y3"), 1);
    EXPECT_EQ(PrgClassifySystemName("abc"), 0);
}

TEST_F(ArgsTest, WordsOfTestDirectionsAndTails) {
    const auto dir = [](const char* t) { return PrgParseTestDirection(t, std::strlen(t)); };
    EXPECT_EQ(dir("\">\""), -1);
    EXPECT_EQ(dir("\"\xEE\x11\""), 0);
    EXPECT_EQ(dir(" \"<\" "), 1);
    EXPECT_EQ(dir("\"=\""), 2);
    const auto tail = [](const char* t) { return PrgParseTailWord(t, std::strlen(t)); };
    EXPECT_EQ(tail("\"l\""), -1);
    EXPECT_EQ(tail("\"C\""), 0);
    EXPECT_EQ(tail("\"r\""), 1);
    EXPECT_EQ(tail("\"x\""), 2);
    char text[] = "ab\xEE\x11" "cd";
    EXPECT_FALSE(PrgTruncateText(text, 5));  // keeps 3 bytes: the two-byte character stays whole
    EXPECT_STREQ(text, "ab");
    std::int32_t n = 0;
    BcdReal v{};
    BcdFromInt(3, v);
    EXPECT_EQ(PrgToPositiveInt(v, &n), 0);
    EXPECT_EQ(n, 3);
    BcdFromInt(0, v);
    EXPECT_EQ(PrgToPositiveInt(v, &n), 16);
}

// Numbers become stored expressions and stored numbers numbers again; other
// kinds are refused.
TEST_F(ArgsTest, ConvertingAValueBetweenNumberAndStoredForm) {
    PrgValue v;
    v.kind = kPrgKindComplex;
    BcdFromInt(3, v.number.re);
    BcdFromInt(-2, v.number.im);
    ASSERT_EQ(PrgConvertValue(v), 0);
    EXPECT_EQ(v.kind, kPrgKindExpr);
    EXPECT_GE(v.stored.size(), 4u);
    ASSERT_EQ(PrgConvertValue(v), 0);
    EXPECT_EQ(v.kind, kPrgKindComplex);
    BcdReal three{}, minusTwo{};
    BcdFromInt(3, three);
    BcdFromInt(-2, minusTwo);
    EXPECT_EQ(BcdEqualTest(v.number.re, three), kBcdEqual);
    EXPECT_EQ(BcdEqualTest(v.number.im, minusTwo), kBcdEqual);

    v = PrgValue{};
    v.kind = kPrgKindReal;
    v.number.re = three;
    ASSERT_EQ(PrgConvertValue(v), 0);
    ASSERT_EQ(PrgConvertValue(v), 0);
    EXPECT_EQ(v.kind, kPrgKindReal);
    EXPECT_EQ(BcdEqualTest(v.number.re, three), kBcdEqual);

    PrgValue text;
    text.kind = kPrgKindString;
    EXPECT_EQ(PrgConvertValue(text), 32);
}

TEST_F(ArgsTest, ListCountsByReference) {
    ASSERT_EQ(Line("{4,5,6}->l"), "{4,5,6}");
    ASSERT_EQ(Line("{1,2}->list2"), "{1,2}");
    struct Case {
        const char* typed;
        int status;
        int count;
    };
    for (const Case c : {Case{"l", 0, 3}, Case{"main\\l", 0, 3}, Case{"list2", 0, 2}}) {
        PrgVarRef ref;
        ASSERT_EQ(Parse(c.typed, ref), 0) << c.typed;
        int count = -1;
        EXPECT_EQ(PrgListCount(ref, &count), c.status) << c.typed;
        EXPECT_EQ(count, c.count) << c.typed;
    }
    PrgVarRef missing;
    ASSERT_EQ(Parse("nol", missing), 0);
    int count = -1;
    EXPECT_NE(PrgListCount(missing, &count), 0);
}

// --- the statistics argument family -------------------------------------------

TEST_F(ArgsTest, AFrequencyIsTheNumberOneOrAListCopiedIntoTheTarget) {
    OsSetSetupFlag(kFlagComplex, 2);  // 1+i is a number, not an error
    ASSERT_EQ(Line("{2,3}->w"), "{2,3}");
    struct Case {
        const char* typed;
        bool allowDefault;
        int status;
        bool isOne;
    };
    const Case cases[] = {
        {"", true, 0, true},        {"", false, 2, false},
        {"1", true, 0, true},       {"3-2", false, 0, true},
        {"2", true, 16, false},     {"1+\xEE\x01", true, 16, false},
        {"q", true, 43, false},     {"x+1", true, 43, false},
        {"\"s\"", true, 32, false},
        {"w", true, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        McsDeleteVar("main", "f");
        PrgCursor c = Over(k.typed);
        std::uint8_t flags = 0;
        bool isOne = !k.isOne;
        EXPECT_EQ(PrgParseFreqArg(c, &flags, k.allowDefault, "main", "f", &isOne), k.status);
        if (k.status == 0) EXPECT_EQ(isOne, k.isOne);
    }
    // The list named last was copied into the target.
    EXPECT_EQ(Line("main\\f"), "{2,3}");
}

TEST_F(ArgsTest, RunsOfNumbersStopAtTheLastArgument) {
    OsSetSetupFlag(kFlagComplex, 2);
    struct Case {
        const char* typed;
        int n;
        unsigned infinities;
        int status;
        int read;  // values read before the status
    };
    const Case cases[] = {
        {"1,2,3", 3, 0, 0, 3},
        {"1,2", 3, 0, 0, 2},            // the third keeps the caller's value
        {"1,2,3,4", 3, 0, 45, 3},
        {"1,2,3,4,5,6", 5, 0, 8, 5},
        {"1,\xEE\x05", 2, 0b10, 0, 2},  // infinity allowed in the second place
        {"\xEE\x05,1", 2, 0b10, 43, 0},
        {"1,,3", 3, 0, 2, 1},
        {"1,2+\xEE\x01", 2, 0, 16, 1},
        {"1,\"s\"", 2, 0, 43, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        BcdReal values[5];
        for (BcdReal& v : values) BcdFromInt(7, v);
        PrgCursor c = Over(k.typed);
        EXPECT_EQ(PrgParseNumberArgs(c, k.n, values, k.infinities), k.status);
        for (int i = 0; i < 5; ++i) {
            BcdReal seven{};
            BcdFromInt(7, seven);
            const bool kept = BcdEqualTest(values[i], seven) == kBcdEqual;
            EXPECT_EQ(kept, i >= k.read) << "value " << i;
        }
    }
}

TEST_F(ArgsTest, StatisticsVariablesReadAsRealsWithTheirType) {
    std::uint8_t real[12];
    BcdReal value{};
    BcdFromInt(-4, value);
    PrgRealToBytes(value, real);
    ASSERT_EQ(McsStoreVar("main", "a", 1, sizeof real, real), 0);
    ASSERT_EQ(Line("5/2->b"), "5/2");
    ASSERT_EQ(Line("x+1->c"), "x+1");
    ASSERT_EQ(Line("\"t\"->d"), "\"t\"");
    struct Case {
        const char* name;
        int status;
        std::uint8_t type;
        int numerator, denominator;  // the value read
    };
    const Case cases[] = {
        {"a", 0, 1, -4, 1}, {"b", 0, 18, 5, 2}, {"c", 43, 18, 0, 0},
        {"d", 43, 5, 0, 0}, {"none", 14, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BcdReal out{};
        std::uint8_t type = 0;
        EXPECT_EQ(PrgReadStatVar("main", k.name, &out, &type), k.status);
        if (k.status == 14) continue;
        EXPECT_EQ(type, k.type);
        if (k.status != 0) continue;
        BcdReal want{}, denominator{};
        BcdFromInt(k.numerator, want);
        BcdFromInt(k.denominator, denominator);
        BcdDiv(want, denominator);
        EXPECT_EQ(BcdEqualTest(out, want), kBcdEqual);
    }
}

TEST_F(ArgsTest, StatisticsListsAreCopiedOnlyWhenAsked) {
    ASSERT_EQ(Line("{7,8,9}->src"), "{7,8,9}");
    EXPECT_EQ(PrgCopyStatList("main", "src", "main", "dst", false), 0);
    EXPECT_NE(McsFindVar("main", "dst", nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(PrgCopyStatList("main", "src", "main", "dst", true), 0);
    EXPECT_EQ(Line("dst"), "{7,8,9}");
    EXPECT_NE(PrgCopyStatList("main", "gone", "main", "dst2", true), 0);
}

}  // namespace
}  // namespace tl

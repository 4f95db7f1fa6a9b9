#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "algebra/text/cmd_token.h"
#include "algebra/text/txt_short_name.h"
#include "algebra/text/txt_token_table.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::Bytes;

int Hash(const std::string& s) {
    return TxtTokenHash(s.data(), static_cast<int>(s.size()));
}
std::uint16_t Find(const std::string& s, int* record = nullptr) {
    return TxtFindToken(s.data(), static_cast<int>(s.size()), record);
}

TEST(CmdTokenHash, KnownValues) {
    EXPECT_EQ(Hash("sin"), 554);
    EXPECT_EQ(Hash("If"), 343);
    EXPECT_EQ(Hash("x"), 294);
    EXPECT_EQ(Hash("ClearSheet"), 634);
    EXPECT_EQ(Hash("+"), 497);  // the remainder is negative and taken by its absolute value
    EXPECT_EQ(Hash(""), 0);
    // Case and the capital form of a two-byte letter do not change the hash.
    EXPECT_EQ(Hash("SIN"), 554);
    EXPECT_EQ(Hash(Bytes("angle{EC6E}")), Hash(Bytes("angle{ED6E}")));
}

TEST(CmdTokenLookup, NamesCodesAndGraphFunctionNames) {
    struct Case {
        const char* text;
        std::uint16_t code;
    } cases[] = {
        {"ABS", 0xE020},     {"Abs", 0xE020},
        {"abs", 0xE020},     {"sin{EDFC}", 0xE04D},
        {"sin{ECFC}", 0},    {"angle{EC6E}", 0xE418},
        {"{EC78}x", 0xE478}, {"{ED78}x", 0xE478},  // EC/ED 01-DF: one letter
        {"si", 0},           {"sinx", 0},          // a prefix or a longer text is no match
        {"{E520}", 0xE520},                        // a code written directly, with or without a row
        {"{E41B}", 0xE41B},  {"AB", 0},
        {"y1", 1},           {"Y100", 1},
        {"xt3", 1},          {"zst12", 1},
        {"r7", 1},           {"x99", 1},
        {"Yst5", 1},         {"y0", 0},
        {"y01", 0},          {"y101", 0},
        {"y1000", 0},        {"xst", 0},
        {"zt1", 0},          {"zst100", 0},
        {"{E0B4}", 0xE0B4},  {"{EE13}", 0xE001},
        {"and", 0xE004},     {"xmax", 0xE41B},
    };
    for (const Case& c : cases) EXPECT_EQ(Find(Bytes(c.text)), c.code) << c.text;
    EXPECT_EQ(TxtLookupToken("ClearSheet"), 0xE859);
}

TEST(CmdTokenLookup, RecordIsWrittenOnlyForARowFoundByName) {
    int record = -7;
    EXPECT_EQ(Find(Bytes("{E520}"), &record), 0xE520);
    EXPECT_EQ(record, -7);
    EXPECT_EQ(Find("y3", &record), 1);
    EXPECT_EQ(record, -7);
    EXPECT_EQ(Find("Scatter", &record), 0xE879);
    EXPECT_EQ(TxtTokenRecord(record).code, 0xE879);
    EXPECT_EQ(TxtTokenRecord(record).wordClass, 1);
}

// Every name is found from the home slot of its hash, at its own record, and
// the walks stay short on average.
TEST(CmdTokenTable, EveryNameIsReachableAndWalksAreShort) {
    std::set<std::uint16_t> codes;
    long compares = 0;
    for (int r = 0; r < kCmdTokenCount; ++r) {
        const CmdToken& row = kCmdTokenTable[r];
        const int length = static_cast<int>(std::strlen(row.name));
        int found = -1;
        ASSERT_EQ(TxtFindToken(row.name, length, &found), row.code) << test::Notation(row.name);
        EXPECT_EQ(found, r);
        for (int at = TxtTokenHash(row.name, length);; at = kCmdTokenTable[at].chainNext) {
            ASSERT_LT(at, kCmdTokenCount);
            ++compares;
            if (at == r) break;
        }
        codes.insert(row.code);
    }
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(kCmdTokenCount));
    EXPECT_LT(static_cast<double>(compares) / kCmdTokenCount, 3.0);
    const CmdToken& end = kCmdTokenTable[kCmdTokenCount];
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(end.name, nullptr);
    EXPECT_EQ(end.chainNext, 0);
}

TEST(CmdTokenTable, GroupsHoldTheirRows) {
    int perGroup[9] = {};
    int parameterWords = 0;
    for (int r = 0; r < kCmdTokenCount; ++r) {
        const CmdToken& row = kCmdTokenTable[r];
        ++perGroup[TxtTokenGroup(row.code)];
        if (row.wordClass == 1) {
            ++parameterWords;
            EXPECT_EQ(TxtTokenGroup(row.code), kTxtGroupCommand);
        }
    }
    EXPECT_EQ(perGroup[kTxtGroupOperator], 9);
    EXPECT_EQ(perGroup[kTxtGroupFunction], 227);
    EXPECT_EQ(perGroup[kTxtGroupConstant], 11);
    EXPECT_EQ(perGroup[kTxtGroupSystemVar], 213);
    EXPECT_EQ(perGroup[kTxtGroupCommand], 283);
    EXPECT_EQ(parameterWords, 35);
}

TEST(CmdTokenGroup, Ranges) {
    struct Case {
        std::uint16_t code;
        int group;
    } cases[] = {{0, 0},      {0xE001, 1}, {0xE009, 1}, {0xE00A, 8}, {0xE020, 2},
                 {0xE3FF, 2}, {0xE400, 8}, {0xE401, 3}, {0xE40B, 3}, {0xE40C, 8},
                 {0xE410, 4}, {0xE7FF, 4}, {0xE801, 5}, {0xE80A, 5}, {0xE80B, 8},
                 {0xE810, 6}, {0xEBFF, 6}, {1, 7},      {0xEC00, 8}, {0x0041, 8}};
    for (const auto& c : cases) EXPECT_EQ(TxtTokenGroup(c.code), c.group) << std::hex << c.code;
}

TEST(CmdTokenName, ByCodeAndWritingCodes) {
    char name[kTxtTokenNameBytes];
    EXPECT_TRUE(TxtTokenName(0xE0C6, name));
    EXPECT_STREQ(name, "exp");
    EXPECT_TRUE(TxtTokenName(0xE04D, name));
    EXPECT_EQ(std::string(name), Bytes("sin{EDFC}"));
    EXPECT_FALSE(TxtTokenName(0xE8DB, name));
    EXPECT_STREQ(name, "Unknown");

    char out[4] = {};
    EXPECT_EQ(TxtWriteTokenCode(out, 0xE0C6), 3);
    EXPECT_EQ(std::string(out, 3), Bytes("{E403}^"));
    EXPECT_EQ(TxtWriteTokenCode(out, 0xE41B), 2);
    EXPECT_EQ(std::string(out, 2), Bytes("{E41B}"));
    EXPECT_EQ(TxtReadCharCode(out), 0xE41B);
}

TEST(CmdTokenArgCount, ListsAndRanges) {
    const TxtArgSpec list1245{1, 2, 4, 5}, open0{0, 0, 0, 1}, list01{0, 1, 0, 0}, list1{1, 0, 0, 0},
        range14{1, 4, 0, 1}, none{0, 0, 0, 0};
    struct Case {
        const TxtArgSpec* rule;
        int count;
        int result;
    } cases[] = {
        {&list1245, 1, 0},  {&list1245, 2, 0},  {&list1245, 4, 0},  {&list1245, 5, 0},
        {&list1245, 0, 45}, {&list1245, 3, 45}, {&list1245, 6, 45}, {&open0, 0, 0},
        {&open0, 99, 0},    {&open0, 100, 45},  {&list01, 0, 0},    {&list01, 1, 0},
        {&list01, 2, 45},   {&list1, 0, 45},    {&list1, 1, 0},     {&range14, 0, 45},
        {&range14, 1, 0},   {&range14, 4, 0},   {&range14, 5, 45},  {&none, 0, 0},
        {&none, 1, 45},
    };
    for (const Case& c : cases) EXPECT_EQ(TxtCheckArgCount(c.count, *c.rule), c.result) << c.count;
}

TEST(CmdTokenSystemVarName, CanonicalForms) {
    struct Case {
        const char* name;
        bool result;
        const char* canonical;
    } cases[] = {
        {"xmax", true, "{E41B}"},    {"y3", true, "y3"},         {"Y3", true, "Y3"},
        {"{E405}", false, "{E405}"},  // a code written directly below E40A
        {"{E40A}", true, "{E40A}"},  {"{E7FF}", true, "{E7FF}"}, {"abcdefghij", false, "abcdefgh"},
        {"sin", false, "sin"},
    };
    for (const Case& c : cases) {
        char canonical[9];
        EXPECT_EQ(TxtIsSystemVarName(Bytes(c.name).c_str(), canonical), c.result) << c.name;
        EXPECT_EQ(std::string(canonical), Bytes(c.canonical)) << c.name;
    }
}

TEST(CmdTokenShortName, VariablesAndNormalForm) {
    const char* vars = nullptr;
    EXPECT_TRUE(TxtMatchShortName("y12", 3, &vars));
    EXPECT_STREQ(vars, "x");
    EXPECT_STREQ(TxtShortNameOf("x2"), "y");
    EXPECT_STREQ(TxtShortNameOf("r2"), "\xED\x6E");
    EXPECT_STREQ(TxtShortNameOf("YT100"), "t");
    EXPECT_STREQ(TxtShortNameOf("zst3"), "s,t");
    EXPECT_STREQ(TxtShortNameOf("z3"), "x,y");
    EXPECT_EQ(TxtShortNameOf("w3"), nullptr);
    EXPECT_FALSE(TxtMatchShortName("y1000", 5, &vars));
    EXPECT_EQ(vars, nullptr);

    char out[8] = "unused";
    EXPECT_TRUE(TxtNormalizeShortName("XT3", out, 3));
    EXPECT_STREQ(out, "xt3");
    EXPECT_TRUE(TxtNormalizeShortName("zst12", out, 5));
    EXPECT_STREQ(out, "Zst12");
    EXPECT_FALSE(TxtNormalizeShortName("sin", out, 3));
    EXPECT_STREQ(out, "Zst12");
}

}  // namespace
}  // namespace tl

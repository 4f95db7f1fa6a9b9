#include <gtest/gtest.h>

#include <set>
#include <string>

#include "algebra/kernel/cas_kind_catalogue.h"

namespace tl {
namespace {

TEST(CasKindCatalogueTest, FunctionNamesOfKinds) {
    const struct {
        int kind;
        const char* name;
    } cases[] = {
        {12, "unknown"},  // product, sum and power have no name
        {13, "unknown"},    {14, "unknown"},       {7, "unknown"},  // below 8
        {255, "unknown"},                                           // above 244
        {0, "unknown"},     {8, "\xEE\x04"},       {24, "sin\xED\xFC"}, {175, "Q\xEC\xF1"},
        {176, "Q\xEC\xF3"}, {110, "\xEE\x78list"}, {58, "collect"},     {83, "No Solution"},
        {220, "done"},      {236, "\xEE\x0F"},     {244, "impDiff"},    {245, "unknown"},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string(CasFunctionName(c.kind)), c.name) << c.kind;
}

TEST(CasKindCatalogueTest, FunctionNamesAreLookedUpIgnoringCase) {
    const struct {
        const char* text;
        int kind;
    } cases[] = {
        {"SIN", 21},
        {"sin", 21},
        {"toFrac", 203},
        {"TOFRAC", 203},
        {"swap", 143},
        {"collect", 57},
        {"lu", 162},
        {"No Solution", 83},
        {"diff", 34},
        {"\xEE\x53", 35},
        {"\xEE\x78LIST", 110},
        {"si", 0},
        {"sine", 0},
        {"", 0},
        {"x", 0},
        {"ans", 0},
        {"TRUE", 0},
        {"Undefined", 0},  // reserved, not function names
        {"\xEE\x04", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CasLookupFunctionName(c.text), c.kind) << c.text;
    EXPECT_EQ(CasLookupFunctionName(nullptr), 0);
}

TEST(CasKindCatalogueTest, ReservedNamesAreComparedExactly) {
    const struct {
        const char* text;
        int kind;
    } cases[] = {
        {"ans", 43},       {"\xEE\x01", 10}, {"\xEE\x05", 11}, {"\xEE\x04", 8}, {"\xEE\x02", 9},
        {"Undefined", 85}, {"Identity", 82}, {"FALSE", 211},   {"TRUE", 212},   {"done", 220},
        {"true", 0},       {"ANS", 0},       {"sin", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CasLookupReservedName(c.text), c.kind) << c.text;
}

// Every name of the catalogue is found: the function names through the group
// of their first character, the ten reserved ones through their own table.
TEST(CasKindCatalogueTest, EveryCatalogueNameIsFound) {
    int functionNames = 0;
    std::set<std::string> seen;
    for (int kind = 1; kind <= 255; ++kind) {
        const char* name = CasKindInfoOf(kind).name;
        if (!name) continue;
        if (const int reserved = CasLookupReservedName(name)) {
            EXPECT_EQ(reserved, kind) << name;
            continue;
        }
        // A name the catalogue gives twice ("collect") answers its first kind.
        if (!seen.insert(name).second) continue;
        ++functionNames;
        EXPECT_EQ(CasLookupFunctionName(name), kind) << name;
    }
    EXPECT_EQ(functionNames, 169);
    // The table holds those names and "diff" once more, at the very end.
    ASSERT_EQ(CasFunctionNameCount(), 170);
    EXPECT_STREQ(CasFunctionNameTable()[169].name, "diff");
    EXPECT_EQ(CasFunctionNameTable()[169].kind, 34);
}

TEST(CasKindCatalogueTest, TheTableIsGroupedByFirstLetter) {
    const std::string order = "acdefghijlmnpqrstuv";
    std::size_t group = 0;
    for (int i = 0; i < CasFunctionNameCount() - 1; ++i) {
        const char c = CasFunctionNameTable()[i].name[0];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        const std::size_t g =
            order.find(lower) == std::string::npos ? order.size() : order.find(lower);
        EXPECT_GE(g, group) << CasFunctionNameTable()[i].name;
        group = g;
    }
    EXPECT_EQ(group, order.size());  // the names of two-byte signs come last
}

TEST(CasKindCatalogueTest, KeywordSearchesStayInTheirRange) {
    const CasNamePair table[] = {{"one", 1}, {"Two", 2}, {"two", 3}};
    EXPECT_EQ(CasLookupKeyword(0, 3, table, "two"), 3);
    EXPECT_EQ(CasLookupKeywordNoCase(0, 3, table, "TWO"), 2);
    EXPECT_EQ(CasLookupKeywordNoCase(2, 3, table, "TWO"), 3);
    EXPECT_EQ(CasLookupKeyword(1, 3, table, "one"), 0);
    EXPECT_EQ(CasLookupKeyword(0, 3, table, "on"), 0);
}

}  // namespace
}  // namespace tl

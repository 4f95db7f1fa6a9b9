// The catalog's pages: the built-in lists, their decorations, the letter a
// page starts at, the library functions merged into the all list, and the
// order of user names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/text/txt_catalog.h"
#include "algebra/text/txt_catalog_order.h"
#include "base/headless_host.h"
#include "base/mcs_vars.h"
#include "base/os_busy_guard.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::Bytes;
using test::Notation;

constexpr std::uint8_t kFunctionType = 72;

struct Page {
    int count = 0;
    int position = 0;
    std::vector<std::string> rows;  // the seven rows as written
};

Page Show(int type, int position, std::uint16_t letter = 0, const char* library = nullptr,
          const char* folders = nullptr) {
    char buffer[kTxtCatalogPageBytes];
    std::memset(buffer, 0x5A, sizeof buffer);  // every byte must be written
    Page p;
    p.position = position;
    p.count = TxtCatalogPage(buffer, library, folders, type, letter, &p.position);
    for (int r = 0; r < kTxtCatalogPageRows; ++r) {
        const char* row = buffer + r * kTxtCatalogRowBytes;
        EXPECT_EQ(row[kTxtCatalogRowBytes - 1], '\0');
        EXPECT_EQ(
            std::string(row + std::strlen(row), row + kTxtCatalogRowBytes),
            std::string(static_cast<std::size_t>(kTxtCatalogRowBytes) - std::strlen(row), '\0'));
        p.rows.emplace_back(row);
    }
    return p;
}

// Every row of a list, page by page.
std::vector<std::string> WholeList(int type, const char* library = nullptr) {
    std::vector<std::string> rows;
    const int count = Show(type, 0, 0, library).count;
    for (int position = 0; position < count; position += kTxtCatalogPageRows) {
        const Page p = Show(type, position, 0, library);
        for (int r = 0; r < kTxtCatalogPageRows && position + r < count; ++r)
            rows.push_back(p.rows[static_cast<std::size_t>(r)]);
    }
    return rows;
}

// A block of 9-byte name rows ended by an empty row, as TxtCatalogUserNames
// builds it.
std::string NameRows(const std::vector<std::string>& names) {
    std::string block;
    for (const std::string& n : names) {
        std::string row = n;
        row.resize(kTxtCatalogNameBytes, '\0');
        block += row;
    }
    return block + std::string(kTxtCatalogNameBytes, '\0');
}

using CatalogTest = test::TextTest;

TEST_F(CatalogTest, FunctionsPageStartsWithAbsAndCountsTheList) {
    const Page p = Show(kTxtPageFunctions, 0);
    EXPECT_EQ(p.count, 214);
    EXPECT_EQ(p.rows, (std::vector<std::string>{"abs(", "absExpand(", "amortBal(", "amortInt(",
                                                "amortPrn(", "amortSumInt(", "amortSumPrn("}));
    EXPECT_EQ(p.position, 0);
}

TEST_F(CatalogTest, EachPageTypeCountsItsListAndUnknownTypesStayEmpty) {
    const struct {
        int type;
        int count;
    } cases[] = {{kTxtPageFunctions, 214},
                 {kTxtPageSystemVars, 194},
                 {kTxtPageCommands, 307},
                 {kTxtPageUser, 0},
                 {kTxtPageAll, 715},
                 {5, 0},
                 {-1, 0}};
    for (const auto& c : cases) {
        const Page p = Show(c.type, 0);
        EXPECT_EQ(p.count, c.count) << "type " << c.type;
        if (c.count == 0) {
            EXPECT_EQ(p.rows, std::vector<std::string>(kTxtCatalogPageRows)) << "type " << c.type;
        }
    }
}

TEST_F(CatalogTest, CommandsAreDecoratedByTheirStyle) {
    const std::vector<std::string> commands = WholeList(kTxtPageCommands);
    ASSERT_EQ(commands.size(), 307u);
    EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 7),
              (std::vector<std::string>{"abExpR", "abExpReg ", " and ", "BinomialCD ",
                                        "BinomialPD ", "Box", "Break"}));
    for (const char* row : {"For ", "LogP ", " To ", " xor ", "Else", "+", ":=", "'", "\""})
        EXPECT_NE(std::find(commands.begin(), commands.end(), row), commands.end()) << row;
    EXPECT_EQ(commands.back(), Bytes("{EE05}"));
}

TEST_F(CatalogTest, AllListKeepsEachEntrysStyleWhileItsOwnPagesDecorateAlike) {
    const std::vector<std::string> all = WholeList(kTxtPageAll);
    ASSERT_EQ(all.size(), 715u);
    // On its own page every function takes "(", and system variables stand alone.
    const std::vector<std::string> functions = WholeList(kTxtPageFunctions);
    for (const char* name : {"cmpdFV", "convEff", "abs"})
        EXPECT_NE(std::find(functions.begin(), functions.end(), std::string(name) + "("),
                  functions.end())
            << name;
    for (const char* row : {"cmpdFV", "cmpdPV", "convEff ", "convNom ", "abs(", " and ", "ans"})
        EXPECT_NE(std::find(all.begin(), all.end(), row), all.end()) << row;
    // The lists interleave in the all list's order.
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 7),
              (std::vector<std::string>{Bytes("a{ECF0}"), Bytes("a{ECF1}"), Bytes("a{ECF2}"),
                                        "abExpR", "abExpReg ", "abs(", "absExpand("}));
    EXPECT_EQ(all.back(), Bytes("{EE78}list("));
}

TEST_F(CatalogTest, LetterSetsThePositionToTheFirstEntryAtOrAfterIt) {
    const struct {
        int type;
        std::uint16_t letter;
        int position;  // -1: no entry passes; -2: any position
        std::string first;
    } cases[] = {
        {kTxtPageAll, 'E', -2, Bytes("{EE03}")},  // the exponent sign counts as E
        {kTxtPageAll, 'I', -2, Bytes("{EE01}")},
        {kTxtPageSystemVars, '*', -2, Bytes("{ED6E}c")},
        {kTxtPageSystemVars, 'Q', -2, Bytes("Q{ECF1}Stat")},
        {kTxtPageFunctions, 'A', 0, "abs("},
        {kTxtPageFunctions, 'Y', -2, Bytes("{EE0B}(")},  // nothing starts with Y
        {kTxtPageFunctions, 'a', -1, ""},                // a small letter is no letter value
        {kTxtPageUser, 'A', -1, ""},
    };
    for (const auto& c : cases) {
        const Page p = Show(c.type, 5, c.letter);
        const Page full = Show(c.type, 0);
        EXPECT_EQ(p.count, full.count);
        EXPECT_EQ(Notation(p.rows[0]), Notation(c.first)) << "type " << c.type << " " << c.letter;
        if (c.position == -1) {
            EXPECT_EQ(p.position, -1);
            EXPECT_EQ(p.rows, std::vector<std::string>(kTxtCatalogPageRows));
        } else {
            if (c.position >= 0) {
                EXPECT_EQ(p.position, c.position);
            }
            // The page is the one that the position alone shows.
            EXPECT_EQ(Show(c.type, p.position).rows, p.rows);
        }
    }
    // The exponent sign and e^ come before the other E entries.
    EXPECT_EQ(Show(kTxtPageAll, 0, 'E').rows,
              (std::vector<std::string>{Bytes("{EE03}"), Bytes("{EE02}^("), "eCoef", "eigVc(",
                                        "eigVl(", "eliminate(", "Else"}));
}

TEST_F(CatalogTest, PageWritesOnlyTheEntriesThatRemain) {
    const Page p = Show(kTxtPageFunctions, 210);
    EXPECT_EQ(p.count, 214);
    EXPECT_EQ(p.rows[3], Bytes("{EE78}list("));
    EXPECT_EQ(p.rows[4], "");
    EXPECT_EQ(Show(kTxtPageFunctions, 214).rows, std::vector<std::string>(kTxtCatalogPageRows));
}

TEST_F(CatalogTest, LibraryFunctionsMergeIntoTheAllList) {
    const std::string library = NameRows({"abc", "b1", "zc"});
    const std::vector<std::string> all = WholeList(kTxtPageAll, library.c_str());
    ASSERT_EQ(all.size(), 718u);
    // A letter sorts before a two-byte character, so abc leads the a's.
    EXPECT_EQ(all[0], "abc(");
    EXPECT_EQ(all[1], Bytes("a{ECF0}"));
    // A name equal to a built-in entry comes right after it, and both move on.
    const auto zc = std::find(all.begin(), all.end(), "zc");
    ASSERT_NE(zc, all.end());
    EXPECT_EQ(*(zc + 1), "zc(");
    EXPECT_EQ(*(zc + 2), "ZFactor ");
    // b1 follows every entry starting with a and stands before b with a subscript.
    const auto b1 = std::find(all.begin(), all.end(), "b1(");
    ASSERT_NE(b1, all.end());
    EXPECT_EQ(*(b1 - 1), "augment(");
    EXPECT_EQ(*(b1 + 1), Bytes("b{ECF0}"));
    // The letter filter applies to library names too.
    const Page p = Show(kTxtPageAll, 0, 'B', library.c_str());
    EXPECT_EQ(p.rows[0], "b1(");
    EXPECT_EQ(p.position, b1 - all.begin());
}

TEST_F(CatalogTest, UserPageListsLibraryNamesThenFolderFunctions) {
    const std::string library = NameRows({"lib1", "lib2"});
    std::string folders;
    for (const char* text : {"f", "other\\g"}) {
        std::string row = text;
        row.resize(kTxtCatalogRowBytes, '\0');
        folders += row;
    }
    folders += std::string(kTxtCatalogRowBytes, '\0');
    const Page p = Show(kTxtPageUser, 0, 0, library.c_str(), folders.c_str());
    EXPECT_EQ(p.count, 4);
    EXPECT_EQ(p.rows, (std::vector<std::string>{"lib1(", "lib2(", "f(", "other\\g(", "", "", ""}));
    // Folder functions belong to page type 3 alone.
    EXPECT_EQ(Show(kTxtPageAll, 0, 0, library.c_str(), folders.c_str()).count, 717);
}

TEST_F(CatalogTest, CompareOrdersLettersCaseInsensitivelyCapitalsFirst) {
    const struct {
        std::string p, q;
        int sign;
    } cases[] = {
        {"Bx", "bx", -1},
        {"bx", "Bx", 1},
        {"ab", "abc", -1},  // a prefix first
        {"abc", "abc", 0},
        {"aC", "ab", 1},                        // case-insensitive before the tie-break
        {"z", Bytes("{EC41}"), -1},             // a one-byte letter before a two-byte one
        {"a1", "ab", 1},                        // a letter before a non-letter
        {Bytes("a{ECF0}"), "a1", 1},            // one-byte before two-byte, non-letters too
        {Bytes("{EC42}"), Bytes("{ED41}"), 1},  // two-byte letters: second byte first
        {Bytes("{EC41}"), Bytes("{ED41}"), -1},
        {Bytes("{EE10}"), Bytes("{ED20}"), 1},  // non-letters: lead byte first
        {"+", "-", -1},
    };
    for (const auto& c : cases) {
        const int r = TxtCatalogCompare(c.p.c_str(), c.q.c_str());
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << Notation(c.p) << " vs " << Notation(c.q);
    }
    // A lead byte right before the end is compared alone.
    EXPECT_LT(TxtCatalogCompare("a", "a\xEC"), 0);
}

TEST_F(CatalogTest, MergeComparePlacesTheMarkedTextsByClass) {
    const struct {
        std::string entry, name;
        int sign;
    } cases[] = {
        {Bytes("{EE03}"), "dz", 1},
        {Bytes("{EE03}"), "Else", -1},
        {Bytes("{EE02}^"), "E1", 1},
        {Bytes("{EE02}^"), "e", -1},
        {Bytes("{EE01}"), "i", -1},
        {"+", "zz", 1},
        {"+", "/", -1},
        {Bytes("{EE05}"), "#", 1},
        {"abc", "abd", -1},
    };
    for (const auto& c : cases) {
        const int r = TxtCatalogMergeCompare(c.entry.c_str(), c.name.c_str());
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << Notation(c.entry) << " vs " << Notation(c.name);
    }
}

TEST_F(CatalogTest, LetterFilterAnswers) {
    const struct {
        std::string text;
        std::uint16_t letter;
        int result;
    } cases[] = {
        {"abs", 'A', 0},    {"Box", 'B', 0}, {"box", 'A', 100},  {"abs", 'B', -100},
        {"Zz", 'Y', 100},   {"+", 'Z', 100}, {"abs", '*', -100}, {"+", '*', 0},
        {"abs", 'a', -100}, {"", 0, 0},      {"abs", 0, -100},   {Bytes("{EE02}^"), 'E', 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TxtCatalogLetterFilter(c.text.c_str(), c.letter), c.result)
            << Notation(c.text) << " " << c.letter;
}

class CatalogLibraryTest : public test::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        ASSERT_EQ(McsInit(), 0);
        HostSetCurrent(&host);
    }
    void TearDown() override {
        HostResetCurrent();
        TextTest::TearDown();
    }
    HeadlessHost host;
};

TEST_F(CatalogLibraryTest, UserNamesAreTheLibraryFunctionsSorted) {
    const std::uint8_t body[4] = {};
    for (const std::string& name : {std::string("bx"), Bytes("{EC41}a"), std::string("Bx"),
                                    std::string("longname"), std::string("a")})
        ASSERT_EQ(McsStoreVar("library", name.c_str(), kFunctionType, 4, body), 0);
    ASSERT_EQ(McsStoreVar("library", "notfunc", 12, 4, body), 0);
    ASSERT_EQ(McsStoreVar("main", "elsewhr", kFunctionType, 4, body), 0);

    char* block = TxtCatalogUserNames();
    ASSERT_NE(block, nullptr);
    std::vector<std::string> names;
    for (const char* row = block; *row; row += kTxtCatalogNameBytes) names.emplace_back(row);
    TxtCatalogFree(block);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "Bx", "bx", "longname", Bytes("{EC41}a")}));
    EXPECT_EQ(host.PollCount(), 10u);  // one poll for each of the 5 * 4 / 2 comparisons
}

TEST_F(CatalogLibraryTest, SortPollsOncePerComparisonUnderTheBusyState) {
    std::string rows;
    std::vector<std::string> names;
    for (int i = 0; i < kTxtCatalogMaxNames; ++i) {
        std::string name = {static_cast<char>('a' + (i * 7) % 26), static_cast<char>('A' + i % 26),
                            static_cast<char>('0' + i % 10)};
        names.push_back(name);
        name.resize(kTxtCatalogNameBytes, '\0');
        rows += name;
    }
    host.QueueBreaks({1, 1, 1});  // a break does not stop the sort
    ASSERT_EQ(OsGetBusyState(), 0);
    TxtCatalogSort(rows.data(), kTxtCatalogMaxNames);
    EXPECT_EQ(host.PollCount(), 300u * 299u / 2u);
    EXPECT_EQ(OsGetBusyState(), 0);

    std::vector<std::string> sorted;
    for (int i = 0; i < kTxtCatalogMaxNames; ++i)
        sorted.emplace_back(rows.c_str() + i * kTxtCatalogNameBytes);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return TxtCatalogCompare(a.c_str(), b.c_str()) < 0;
    }));
    std::sort(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, names);
}

TEST_F(CatalogLibraryTest, NoLibraryFunctionsGiveAnEmptyBlock) {
    char* block = TxtCatalogUserNames();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], '\0');
    EXPECT_EQ(Show(kTxtPageAll, 0, 0, block).count, 715);
    TxtCatalogFree(block);
}

}  // namespace
}  // namespace tl

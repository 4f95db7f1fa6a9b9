#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CasBoundNamesTest = test::KernelTest;

std::string EntryText(int i) {
    return CasGlobals().work.bound[i].text;
}

// "ans" and "xmin" stand for the reserved system variable names.
int ReservedForTest(const char* name, char stored[9]) {
    std::strncpy(stored, name, 8);
    stored[8] = 0;
    return std::strcmp(name, "ans") == 0 || std::strcmp(name, "xmin") == 0;
}

TEST_F(CasBoundNamesTest, CountsBindingsAndMovesLaterEntriesUpOnRemoval) {
    for (const char* name : {"x", "y", "z"}) ASSERT_EQ(CasBindName(name), 0);
    ASSERT_EQ(CasBindName("x"), 0);

    EXPECT_EQ(CasUnbindName("x"), 0);
    EXPECT_EQ(CasNameIsBound("x"), 1);
    EXPECT_EQ(CasUnbindName("x"), 1);
    EXPECT_EQ(CasNameIsBound("x"), 0);
    EXPECT_EQ(EntryText(0), "y");
    EXPECT_EQ(EntryText(1), "z");
    EXPECT_EQ(EntryText(2), "");
    EXPECT_EQ(CasUnbindName("x"), 0);  // no longer bound
    EXPECT_EQ(CasUnbindName("w"), 0);  // never bound
    EXPECT_EQ(CasNameIsBound("y") + CasNameIsBound("z"), 2);
}

TEST_F(CasBoundNamesTest, FullTableAndCountOverflowGiveInsufficientMemory) {
    for (int i = 0; i < kCasBoundNameCount; ++i)
        ASSERT_EQ(CasBindName(("n" + std::to_string(i)).c_str()), 0) << i;
    EXPECT_EQ(CasBindName("extra"), kCasInsufficientMemory);
    EXPECT_EQ(CasBindName("n51"), 0);  // a bound name still counts up
    EXPECT_EQ(CasNameIsBound("extra"), 0);

    CasClearWorkState();
    for (int i = 0; i < 255; ++i) ASSERT_EQ(CasBindName("t"), 0);
    EXPECT_EQ(CasBindName("t"), kCasInsufficientMemory);
    EXPECT_EQ(CasGlobals().work.bound[0].count, 255);
}

TEST_F(CasBoundNamesTest, EntriesHoldTheLongestFolderQualifiedName) {
    const std::string longest = "abcdefghijk$lmnopqrstuv";  // 11 + 1 + 11
    ASSERT_EQ(CasBindName(longest.c_str()), 0);
    ASSERT_EQ(CasBindName("y"), 0);
    EXPECT_EQ(EntryText(0), longest);
    EXPECT_EQ(EntryText(1), "y");
    EXPECT_EQ(CasNameIsBound(longest.c_str()), 1);
    EXPECT_EQ(CasNameIsBound(longest.substr(0, 19).c_str()), 0);
    // A text no entry can hold is refused rather than cut.
    EXPECT_EQ(CasBindName((longest + "w").c_str()), kCasInsufficientMemory);
    EXPECT_EQ(CasBindName(""), kCasInsufficientMemory);
}

TEST_F(CasBoundNamesTest, NameNodesBindUnlessReserved) {
    CasSetTextServices({.isSystemVarName = ReservedForTest});
    ExprNode* x = Build("x");
    ExprNode* sum = Build("plus(x,1)");
    EXPECT_EQ(CasBindNameNode(sum), nullptr);  // not a name: nothing bound
    EXPECT_EQ(CasBindNameNode(x), nullptr);
    EXPECT_EQ(CasNameIsFree(x), 0);
    EXPECT_EQ(CasUnbindNameNode(sum), 0);
    EXPECT_EQ(CasUnbindNameNode(x), 1);
    EXPECT_EQ(CasNameIsFree(x), 1);

    ExprNode* reserved = Build("xmin");
    ExprNode* error = CasBindNameNode(reserved);
    EXPECT_EQ(Write(error), "err(35)");
    EXPECT_EQ(CasNameIsBound("xmin"), 0);
    CasFreeTree(error);

    // An eight-byte name leaf carries no terminator.
    ExprNode* eight = CasNewName("abcdefgh");
    EXPECT_EQ(CasBindNameNode(eight), nullptr);
    EXPECT_EQ(CasNameIsBound("abcdefgh"), 1);
    CasUnbindAndFree(eight);
    EXPECT_EQ(CasNameIsBound("abcdefgh"), 0);

    CasFreeTree(x);
    CasFreeTree(sum);
    CasFreeTree(reserved);
}

TEST_F(CasBoundNamesTest, LetterCacheAndWorkStateAreClearedTogether) {
    CasSetLetterMissing('a');
    CasSetLetterMissing('Z');
    CasSetLetterMissing('1');  // not a letter: never cached
    EXPECT_EQ(CasLetterMissing('a'), 1);
    EXPECT_EQ(CasLetterMissing('Z'), 1);
    EXPECT_EQ(CasLetterMissing('A'), 0);
    EXPECT_EQ(CasLetterMissing('z'), 0);
    EXPECT_EQ(CasLetterMissing('1'), 0);
    ASSERT_EQ(CasBindName("x"), 0);

    CasClearWorkState();
    EXPECT_EQ(CasLetterMissing('a'), 0);
    EXPECT_EQ(CasNameIsBound("x"), 0);
}

TEST_F(CasBoundNamesTest, LocalBindingBindsItsNamesAndGivesTheBody) {
    CasSetTextServices({.isSystemVarName = ReservedForTest});
    struct Case {
        const char* in;
        const char* out;
        const char* bound;  // names bound afterwards
    };
    const Case cases[] = {
        {"local(list(x,y),list(x,y,3))", "list(x,y)", "xy"},
        {"local(x,x)", "x", "x"},
        {"local(2,plus(x,1))", "2", ""},  // not a name: nothing bound
        {"local(x,list(y,xmin))", "err(35)", "y"},
        {"local(x,xmin)", "err(35)", ""},
    };
    for (const Case& c : cases) {
        CasClearWorkState();
        ExprNode* r = nullptr;
        ASSERT_EQ(CasWithErrorLevel([&] { r = CasEvaluate(Build(c.in)); }), 0) << c.in;
        EXPECT_EQ(Write(r), c.out) << c.in;
        std::string bound;
        for (const char* name : {"x", "y"})
            if (CasNameIsBound(name)) bound += name;
        EXPECT_EQ(bound, c.bound) << c.in;
        CasFreeTree(r);
    }
}

}  // namespace
}  // namespace tl

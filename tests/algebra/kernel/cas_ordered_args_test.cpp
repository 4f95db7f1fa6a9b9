#include <gtest/gtest.h>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_ordered_args.h"
#include "kernel_usage.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::Write;

using CasOrderedArgsTest = test::KernelTest;

TEST_F(CasOrderedArgsTest, MembershipAndCommonElements) {
    const ExprNode* list = Build("list(1,2,4,x)");
    EXPECT_EQ(CasArgsContain(list, Build("2")), 1);
    EXPECT_EQ(CasArgsContain(list, Build("x")), 1);
    EXPECT_EQ(CasArgsContain(list, Build("3")), 0);
    EXPECT_EQ(CasArgsContain(list, Build("2.0")), 0);
    EXPECT_EQ(CasArgsContain(Build("list()"), Build("2")), 0);
    // The search ends at the first greater element: an unsorted list hides what follows it.
    EXPECT_EQ(CasArgsContain(Build("list(5,1)"), Build("1")), 0);

    EXPECT_EQ(Write(CasCommonArg(Build("list(1,3,5)"), Build("list(2,3,5)"))), "3");
    EXPECT_EQ(CasCommonArg(Build("list(1,3)"), Build("list(2,4)")), nullptr);

    EXPECT_EQ(Write(CasIntersectArgs(Build("list(1,3,5,x)"), Build("list(3,4,5,x)"))),
              "list(3,5,x)");
    EXPECT_EQ(Write(CasIntersectArgs(Build("list(1,3)"), Build("list(2,4)"))), "list()");
    EXPECT_EQ(Write(CasIntersectArgs(Build("list()"), Build("list(2,4)"))), "list()");
    EXPECT_EQ(Write(CasIntersectArgs(Build("list(1)"), Build("k7()"))), "list()");

    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    CasFreeTree(CasIntersectArgs(Build("list(1,3,5)"), Build("list(3,4,5)")));
    CasFreeTree(CasIntersectArgs(Build("list()"), Build("list(3)")));
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasOrderedArgsTest, KeepingArgumentsUpToABound) {
    const struct {
        const char* list;
        const char* bound;
        const char* kept;
    } cases[] = {
        {"list(1,2,5,7)", "5", "list(1,2,5)"}, {"list(1,2,5,7)", "6", "list(1,2,5)"},
        {"list(1,2)", "9", "list(1,2)"},       {"list(3,4)", "1", "list()"},
        {"list(3,4)", "3", "list(3)"},
    };
    for (const auto& c : cases) {
        CasMemoryReset();
        const test::KernelUsage before = CurrentKernelUsage();
        ExprNode* kept = CasKeepArgsUpTo(Build(c.list), Build(c.bound));
        EXPECT_EQ(Write(kept), c.kept) << c.list << " up to " << c.bound;
        int length = kept->args.first ? 1 : 0;
        for (const ArgCell* cell = kept->args.rest; cell; cell = cell->next) ++length;
        EXPECT_EQ(kept->argc, length);
        CasFreeTree(kept);
        EXPECT_EQ(CurrentKernelUsage(), before) << c.list << " up to " << c.bound;
    }
}

TEST_F(CasOrderedArgsTest, MergingInsertsInOrderAndFreesDuplicates) {
    const struct {
        const char* list;
        const char* x;
        const char* merged;
    } cases[] = {
        {"list(1,3)", "2", "list(1,2,3)"},
        {"list(1,3)", "0", "list(0,1,3)"},
        {"list(1,3)", "4", "list(1,3,4)"},
        {"list(1,3)", "3", "list(1,3)"},
        {"list()", "x", "list(x)"},
        {"list(1,x)", "y", "list(1,y,x)"},
        // An equation is a duplicate of a weak inequality with the same two sides.
        {"list(le(x,1))", "eq(x,1)", "list(le(x,1))"},
        {"list(ge(x,1))", "eq(x,1)", "list(ge(x,1))"},
        {"list(lt(x,1))", "eq(x,1)", "list(eq(x,1),lt(x,1))"},
        // Solutions of one name: real right sides before complex ones, then by
        // the term order.
        {"list(eq(x,1))", "eq(x,cplx(0,1))", "list(eq(x,1),eq(x,cplx(0,1)))"},
        {"list(eq(x,cplx(0,1)))", "eq(x,5)", "list(eq(x,5),eq(x,cplx(0,1)))"},
        {"list(eq(x,1),eq(x,cplx(0,1)))", "eq(x,2)", "list(eq(x,1),eq(x,2),eq(x,cplx(0,1)))"},
        {"list(eq(x,1),eq(x,cplx(0,1)))", "eq(x,1)", "list(eq(x,1),eq(x,cplx(0,1)))"},
    };
    for (const auto& c : cases) {
        ExprNode* list = CasMergeSortedArgs(Build(c.list), Build(c.x));
        EXPECT_EQ(Write(list), c.merged) << c.list << " with " << c.x;
        EXPECT_EQ(list->argc, Build(c.merged)->argc);
    }

    CasMemoryReset();
    ExprNode* list = Build("list(1,3,x)");
    const test::KernelUsage before = CurrentKernelUsage();
    list = CasMergeSortedArgs(list, Build("3"));
    list = CasMergeSortedArgs(list, Build("x"));
    EXPECT_EQ(Write(list), "list(1,3,x)");
    EXPECT_EQ(CurrentKernelUsage(), before);
}

}  // namespace
}  // namespace tl

#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "kernel_usage.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::Write;

using CasArgsTest = test::KernelTest;

// The argument count must always match the list.
int ListLength(const ExprNode* node) {
    int n = node->args.first ? 1 : 0;
    for (const ArgCell* c = node->args.rest; c; c = c->next) ++n;
    return n;
}

std::string Checked(const ExprNode* node) {
    EXPECT_EQ(node->argc, ListLength(node)) << Write(node);
    return Write(node);
}

TEST_F(CasArgsTest, IndexingPastTheEndGivesTheNodeItself) {
    ExprNode* node = Build("list(a,b,c)");
    EXPECT_EQ(Write(CasNthArg(node, 0)), "a");
    EXPECT_EQ(Write(CasNthArg(node, 2)), "c");
    EXPECT_EQ(CasNthArg(node, 3), node);
    EXPECT_EQ(CasNthArg(node, -1), node);
    EXPECT_EQ(CasSixthArg(node), node);
    EXPECT_EQ(Write(CasSixthArg(Build("list(0,1,2,3,4,5,6)"))), "5");
    ExprNode* integer = Build("123456789");  // argc mirrors the length: still no arguments
    EXPECT_EQ(CasNthArg(integer, 1), integer);

    CasSetNthArg(node, 1, Build("y"));
    CasSetNthArg(node, 3, Build("z"));  // past the end: nothing
    EXPECT_EQ(Checked(node), "list(a,y,c)");
    EXPECT_EQ(Write(CasLastArg(node)), "c");
    EXPECT_EQ(Write(CasLastArgOrNull(node)->node), "c");
}

TEST_F(CasArgsTest, AOneArgumentNodeHasItsFirstAsLastAndEmptiesWhenPopped) {
    ExprNode* node = Build("sin(x)");
    ExprNode* x = node->args.first;
    EXPECT_EQ(CasLastArg(node), x);
    EXPECT_EQ(CasLastArgOrNull(node), nullptr);
    EXPECT_EQ(CasPopLastArg(node), x);
    EXPECT_EQ(node->argc, 0);
    EXPECT_EQ(node->args.first, nullptr);
    EXPECT_EQ(CasLastArg(node), nullptr);
}

TEST_F(CasArgsTest, EditingKeepsTheCountAndTheOrder) {
    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    ExprNode* node = Build("list()");
    CasAppendArg(node, Build("b"));
    EXPECT_EQ(Checked(node), "list(b)");
    CasPrependArg(node, Build("a"));
    CasAppendArg(node, Build("d"));
    EXPECT_EQ(Checked(node), "list(a,b,d)");
    CasInsertArgAfter(node, node->args.rest, Build("c"));
    CasInsertArgAfter(node, nullptr, Build("a2"));
    EXPECT_EQ(Checked(node), "list(a,a2,b,c,d)");

    EXPECT_EQ(CasCellBefore(node, CasLastArgOrNull(node))->node, CasNthArg(node, 3));
    EXPECT_EQ(CasCellBefore(node, node->args.rest), nullptr);

    CasFreeTree(CasPopFirstArg(node));
    EXPECT_EQ(Checked(node), "list(a2,b,c,d)");
    CasFreeTree(CasPopLastArg(node));
    EXPECT_EQ(Checked(node), "list(a2,b,c)");
    CasFreeTree(CasRemoveArgAt(node, node->args.rest));
    EXPECT_EQ(Checked(node), "list(a2,c)");
    CasFreeTree(CasRemoveArgAt(node, nullptr));
    EXPECT_EQ(Checked(node), "list(c)");
    CasAppendArg(node, Build("e"));
    CasAppendArg(node, Build("f"));
    EXPECT_EQ(Write(CasRemoveArgCell(node, node->args.rest)->node), "f");
    EXPECT_EQ(Checked(node), "list(c,f)");
    EXPECT_EQ(CasDropFirstArg(node), nullptr);
    EXPECT_EQ(Checked(node), "list(f)");
    CasFreeTree(node);
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasArgsTest, IterationVisitsAndReplacesEveryArgument) {
    ExprNode* node = Build("list(1,2,3)");
    ExprNode* a = nullptr;
    std::string seen;
    ArgCell* at = nullptr;
    for (ArgCell* next = CasArgFirst(node, &a);; next = CasArgNext(next, &a)) {
        seen += Write(a);
        CasArgSet(node, at, Build(("n" + Write(a)).c_str()));
        CasFreeTree(a);
        if (!next) break;
        at = next;
    }
    EXPECT_EQ(seen, "123");
    EXPECT_EQ(Checked(node), "list(n1,n2,n3)");
    node->argc = 7;
    CasRecountArgs(node);
    EXPECT_EQ(node->argc, 3);
}

TEST_F(CasArgsTest, CopiesAndConcatenationsOfArgumentLists) {
    ExprNode* node = Build("plus(a,b,c)");
    EXPECT_EQ(Checked(CasCopyFirstArgs(node, 2)), "list(a,b)");
    EXPECT_EQ(Checked(CasCopyFirstArgs(node, 9)), "list(a,b,c)");
    EXPECT_EQ(Checked(CasCopyFirstArgs(node, 0)), "list()");
    EXPECT_EQ(Write(node), "plus(a,b,c)");

    EXPECT_EQ(Checked(CasConcatArgs(Build("list(a)"), Build("plus(b,c)"))), "list(a,b,c)");
    EXPECT_EQ(Checked(CasConcatArgs(Build("list()"), Build("plus(b,c)"))), "plus(b,c)");
    EXPECT_EQ(Checked(CasConcatArgs(Build("list(a,b)"), Build("list()"))), "list(a,b)");

    ExprNode* shell = CasShellWithoutFirst(Build("plus(x,2,y)"));
    EXPECT_EQ(Checked(shell), "plus(2,y)");
    EXPECT_EQ(shell->flags, kExprFlagNumeric);
}

TEST_F(CasArgsTest, FlatteningSplicesNestedNodesOfTheSameKind) {
    const struct {
        const char* text;
        const char* flat;
    } cases[] = {
        {"plus(plus(a,b),c,plus(plus(d),e),plus())", "plus(a,b,c,d,e)"},
        {"plus(plus(),plus(plus()),a)", "plus(a)"},
        {"times(a,plus(b,c),times(d))", "times(a,plus(b,c),d)"},
        {"plus(plus())", "plus()"},
        {"list(list(1,2),list(3))", "list(1,2,3)"},
    };
    for (const auto& c : cases) {
        ExprNode* node = Build(c.text);
        CasFlattenSameKind(node);
        EXPECT_EQ(Checked(node), c.flat) << c.text;
        node = Build(c.text);
        CasFlattenAssoc(node);
        EXPECT_EQ(Checked(node), c.flat) << c.text;
    }
    ExprNode* power = Build("pow(pow(x,2),3)");
    CasFlattenAssoc(power);  // powers do not associate
    EXPECT_EQ(Checked(power), "pow(pow(x,2),3)");

    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    ExprNode* node = Build(cases[0].text);
    CasFlattenAssoc(node);
    CasFreeTree(node);
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasArgsTest, UniqueAppendsAndUnionsDropDuplicates) {
    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    ExprNode* node = Build("list(x,1)");
    CasAppendArgUnique(node, Build("1"));
    CasAppendArgUnique(node, Build("2"));
    EXPECT_EQ(Checked(node), "list(x,1,2)");
    node = CasUnionArgs(node, Build("list(2,y,x,3)"));
    EXPECT_EQ(Checked(node), "list(x,1,2,y,3)");
    CasFreeTree(node);
    EXPECT_EQ(CurrentKernelUsage(), before);

    EXPECT_EQ(Checked(CasUnionArgs(Build("err()"), Build("err(43)"))), "err(43)");
    EXPECT_EQ(Checked(CasUnionArgs(Build("err(43)"), Build("err()"))), "err(43)");
}

TEST_F(CasArgsTest, ListsCountOnlyOutsideCalls) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"plus(x,list(1))", 1}, {"plus(x,sin(mat(mat(1))))", 1},
        {"plus(x,list())", 1},  {"plus(x,call(f,list(1)))", 0},
        {"plus(x,y)", 0},       {"list()", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CasArgsHaveListOutsideCall(Build(c.text)), c.expected) << c.text;
}

}  // namespace
}  // namespace tl

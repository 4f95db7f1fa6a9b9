#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "kernel_usage.h"
#include "support/bcd_build.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::Write;

using CasNodeTest = test::KernelTest;

// Calls visit on every node of both trees in step.
template <typename Visit>
void WalkPair(const ExprNode* a, const ExprNode* b, Visit visit) {
    visit(a, b);
    if (!CasHasArgs(a)) return;
    WalkPair(a->args.first, b->args.first, visit);
    for (const ArgCell *p = a->args.rest, *q = b->args.rest; p && q; p = p->next, q = q->next)
        WalkPair(p->node, q->node, visit);
}

TEST_F(CasNodeTest, CopyTreeKeepsAssumptionsEmptyStringsAndEveryFlagBit) {
    ExprNode* tree = Build("list(x@5,\"\",k230(y@2,\"ab\",-7,2.5),TRUE())");
    std::uint8_t flags = 0x10;
    WalkPair(tree, tree, [&](const ExprNode* n, const ExprNode*) {
        const_cast<ExprNode*>(n)->flags = flags;
        flags = static_cast<std::uint8_t>(flags * 3 + 0x27);
    });
    const ExprNode* copy = CasCopyTree(tree);
    EXPECT_EQ(Write(copy), "list(x@5,\"\",k230(y@2,\"ab\",-7,2.5),TRUE())");
    WalkPair(tree, copy, [](const ExprNode* a, const ExprNode* b) {
        EXPECT_NE(a, b);
        EXPECT_EQ(a->flags, b->flags) << Write(a);
        EXPECT_EQ(a->argc, b->argc) << Write(a);
    });
    EXPECT_EQ(copy->args.rest->node->text, nullptr);
    EXPECT_EQ(CasCopyTree(nullptr), nullptr);
}

// Random trees of every leaf form and of argument lists grown every way.
class RandomTrees {
public:
    explicit RandomTrees(unsigned seed) : rng_(seed) {}

    ExprNode* Tree(int depth) {
        const int pick = Below(depth > 0 ? 10 : 6);
        switch (pick) {
            case 0:
                return CasIntegerFromLong(static_cast<std::int32_t>(rng_()));
            case 1:
                return CasIntegerFromText(std::string(1 + Below(60), '7').c_str());
            case 2:
                return CasBcdToNode(test::Real(Below(2) != 0, "123456789", Below(40) - 20));
            case 3: {
                ExprNode* n = CasNewName(
                    std::string(1 + Below(8), static_cast<char>('a' + Below(26))).c_str());
                n->name.assume = static_cast<std::uint8_t>(Below(8));
                return n;
            }
            case 4:
                return CasNewString(Below(3) == 0 ? "" : "text");
            case 5: {
                static const int kBare[] = {kExprNoResult, kExprFalse, kExprTrue};
                return CasNewLeaf(kBare[Below(3)], 0);
            }
            default: {
                ExprNode* node = CasNewLeaf(5 + Below(251), 0);
                if (CasOwnsNoChildren(node->kind)) return node;
                const int count = Below(5);
                for (int i = 0; i < count; ++i) {
                    ExprNode* a = Tree(depth - 1);
                    switch (Below(3)) {
                        case 0:
                            CasAppendArg(node, a);
                            break;
                        case 1:
                            CasPrependArg(node, a);
                            break;
                        default:
                            CasInsertArgAfter(node, CasLastArgOrNull(node), a);
                            break;
                    }
                }
                return node;
            }
        }
    }

private:
    int Below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    std::mt19937 rng_;
};

TEST_F(CasNodeTest, BuildingCopyingAndFreeingRandomTreesLeavesTheMemoryAsItWas) {
    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    RandomTrees random(20240611);
    std::vector<ExprNode*> trees;
    // Enough nodes to run the node pool dry, so heap-held nodes are freed too.
    for (int i = 0; i < 400; ++i) {
        ExprNode* tree = random.Tree(4);
        ExprNode* copy = CasCopyTree(tree);
        ASSERT_EQ(Write(copy), Write(tree));
        trees.push_back(tree);
        trees.push_back(copy);
    }
    EXPECT_EQ(CurrentKernelUsage().nodeCells, static_cast<std::size_t>(kCasNodeCellCount));
    EXPECT_GT(CurrentKernelUsage().heapBytes, before.heapBytes);
    for (ExprNode* tree : trees) CasFreeTree(tree);
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasNodeTest, UnquotedStringsLoseTheirQuotes) {
    const struct {
        const char* text;
        const char* value;  // null: the empty text, held as a null payload
    } cases[] = {
        {"\"ab\"", "ab"}, {"ab", "ab"},   {"\"\"", nullptr},
        {"\"", nullptr},  // a lone quote: nothing left to drop
        {"\"a", nullptr}, {"a\"", "a\""}, {"", nullptr},
    };
    for (const auto& c : cases) {
        const ExprNode* s = CasNewStringUnquoted(c.text);
        ASSERT_EQ(s->kind, kExprString);
        EXPECT_EQ(s->flags, kExprFlagEvaluated);
        if (c.value)
            EXPECT_STREQ(s->text, c.value) << c.text;
        else
            EXPECT_EQ(s->text, nullptr) << c.text;
    }
    EXPECT_EQ(CasNewStringUnquoted(nullptr), nullptr);
    EXPECT_EQ(CasNewString(nullptr), nullptr);
    EXPECT_EQ(CasNewTextNode(nullptr), nullptr);
    const ExprNode* text = CasNewTextNode("\"A\\b\"");
    EXPECT_EQ(Write(text), "text(\"A\\\\b\")");
    EXPECT_EQ(text->flags, kExprFlagEvaluated);
}

TEST_F(CasNodeTest, NamesKeepAtMostEightBytes) {
    EXPECT_EQ(Write(CasNewName("abcdefghij")), "abcdefgh");
    EXPECT_EQ(Write(CasNewName("")), "''");
    EXPECT_EQ(Write(CasNewEmptyName()), "''");
    EXPECT_EQ(Write(CasNameX()), "x");
    EXPECT_EQ(Write(CasNameY()), "y");
    EXPECT_EQ(Write(CasNewNameChar(0xEC41)), "'\\xECA'");
    ExprNode* name = CasNewName("ab");
    EXPECT_EQ(name->flags, 0);
    EXPECT_EQ(name->name.assume, 0);
    char copy[kExprNameBytes];
    CasCopyName8(CasNewName("abcdefgh")->name.text, copy);
    EXPECT_EQ(std::memcmp(copy, "abcdefgh", kExprNameBytes), 0);
}

TEST_F(CasNodeTest, ConstructorsSetTheNumericBitAsTheySay) {
    const struct {
        ExprNode* node;
        int flags;
    } cases[] = {
        {CasNewNode1(16, Build("2")), kExprFlagNumeric},
        {CasNewNode1(16, Build("x")), 0},
        {CasNewNode1Raw(16, Build("2")), 0},
        {CasNewNode1Numeric(16, Build("x")), kExprFlagNumeric},
        {CasNewNode2(13, Build("1"), Build("2")), 0},
        {CasNewNode2Flags(13, Build("1"), Build("2.5")), kExprFlagNumeric},
        {CasNewNode2Flags(13, Build("1"), Build("x")), 0},
        {CasNewNode2Numeric(13, Build("x"), Build("y")), kExprFlagNumeric},
    };
    for (const auto& c : cases) EXPECT_EQ(c.node->flags, c.flags) << Write(c.node);
    EXPECT_EQ(Write(cases[4].node), "plus(1,2)");
}

TEST_F(CasNodeTest, ASecondArgumentMakesALeafOfTwoWhole) {
    // argc is the caller's: the attach writes only the cell chain.
    ExprNode* node = CasNewLeaf(13, 2);
    node->args.first = Build("x");
    EXPECT_EQ(CasAttachSecondArg(node, Build("y")), node);
    EXPECT_EQ(node->argc, 2);
    ASSERT_NE(node->args.rest, nullptr);
    EXPECT_EQ(node->args.rest->next, nullptr);
    EXPECT_EQ(Write(node), "plus(x,y)");
    CasFreeTree(node);
}

TEST_F(CasNodeTest, TheNumericBitFollowsTheArguments) {
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {
        {"plus(1,2.5,rat(1,2))", true},
        {"plus(1,x)", false},
        {"sin(2)", true},
        {"sin(x)", false},
        {"k97(1)", false},
        {"list()", false},
    };
    for (const auto& c : cases) {
        ExprNode* tree = Build(c.text);
        tree->flags ^= kExprFlagNumeric;  // wrong on purpose
        CasNodeNumericFlag(tree);
        EXPECT_EQ((tree->flags & kExprFlagNumeric) != 0, c.numeric) << c.text;
    }
    ExprNode* name = Build("x");
    name->flags = kExprFlagNumeric;
    EXPECT_EQ(CasNodeNumericFlag(name)->flags, kExprFlagNumeric);  // leaves are left alone
}

TEST_F(CasNodeTest, ShellsAndDetachedArgumentsChangeOwnersWithoutCopies) {
    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();

    ExprNode* node = Build("plus(x,y,z)");
    ExprNode* x = node->args.first;
    ArgCell* chain = CasDetachArgs(node);
    EXPECT_EQ(chain->node, x);
    EXPECT_EQ(Write(chain->next->next->node), "z");
    CasFreeArgList(chain);

    node = Build("sin(x)");
    x = node->args.first;
    EXPECT_EQ(CasTakeFirstArgAndFree(node), x);
    CasFreeTree(x);

    node = Build("plus(x,y)");
    x = node->args.first;
    ExprNode* y = node->args.rest->node;
    CasFreeShell(node);
    CasFreeTree(x);
    CasFreeTree(y);

    ExprNode* original = Build("plus(x,y)");
    original->flags = 0xA5;
    ExprNode* copy = CasCopyShell(original);
    EXPECT_EQ(copy->argc, 2);
    EXPECT_EQ(copy->flags, 0xA5);
    EXPECT_EQ(copy->args.first, nullptr);
    EXPECT_EQ(CasCopyShell(nullptr), nullptr);
    CasFree(copy);
    CasFreeTree(original);

    EXPECT_EQ(CasStrDup(""), nullptr);
    EXPECT_EQ(CasStrDup(nullptr), nullptr);
    char* dup = CasStrDup("abc");
    EXPECT_STREQ(dup, "abc");
    CasFree(dup);
    CasFreeTree(nullptr);
    EXPECT_EQ(CurrentKernelUsage(), before);
}

}  // namespace
}  // namespace tl

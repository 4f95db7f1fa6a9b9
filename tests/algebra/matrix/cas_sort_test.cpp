// sortA and sortD, their keys and co-sorts, and the argument-list edits the
// co-sorts and the rest of the algebra rest on.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/matrix/cas_list_edit.h"
#include "algebra/matrix/cas_sort.h"
#include "matrix_fixture.h"
#include "numbers/bcd_backend.h"

namespace tl::test {
namespace {

using SortTest = MatrixTest;

ExprNode* Eval(ExprNode* t) {
    return CasEvaluate(t);
}

TEST_F(SortTest, SortsStablyWithTheInfinitiesAtTheEnds) {
    ExpectTable({
        {"sortA({})", "{}"},
        {"sortA({5})", "{5}"},
        {"sortA({3,1,2})", "{1,2,3}"},
        {"sortD({3,1,2})", "{3,2,1}"},
        {"sortA({2,-<EE05>,<EE05>})", "{-<EE05>,2,<EE05>}"},
        {"sortD({2,-<EE05>,<EE05>})", "{<EE05>,2,-<EE05>}"},
        {"sortA({<EE04>,3,22/7})", "{3,<EE04>,22/7}"},
        {"sortA({x,1})", "ERROR:Domain"},
        {"sortA({{1},2})", "ERROR:Wrong Argument Type"},
        {"sortA({1,x=2})", "ERROR:Wrong Argument Type"},
        {"sortA({1,\"a\"})", "ERROR:Wrong Argument Type"},
        {"sortA(5)", "ERROR:Wrong Argument Type"},
        {"sortA({1,2+3<EE01>})", "ERROR:Non-Real in Calc"},
        {"sortA({1,1/0})", "Undefined"},
    });
    // Equal values keep their order; the written trees tell 1 from 1.0.
    EXPECT_EQ(OnTree("k111(list(1,1.0,0.5))", Eval), "list(0.5,1,1.0)");
    EXPECT_EQ(OnTree("k112(list(1,2.0,2,1.0))", Eval), "list(2.0,2,1,1.0)");
    EXPECT_EQ(OnTree("k111(list(3,inf(1),2,inf(1),inf(-1),inf(-1)))", Eval),
              "list(inf(-1),inf(-1),2,3,inf(1),inf(1))");
}

TEST_F(SortTest, ComplexElementsAreOutsideTheDomainInComplexMode) {
    CasSetComplexMode(2);
    ExpectEval(Hex("sortA({1,2+3<EE01>})"), "ERROR:Domain");
}

TEST_F(SortTest, TheFirstElementIsChosenExactlyTheRestByKeys) {
    // 1 and 1 + 10^-20 have the same key: only the least is told apart.
    EXPECT_EQ(OnTree("k111(list(plus(1,rat(1,100000000000000000000)),1))", Eval),
              "list(1,rat(100000000000000000001,100000000000000000000))");
    EXPECT_EQ(OnTree("k112(list(1,plus(1,rat(1,100000000000000000000))))", Eval),
              "list(rat(100000000000000000001,100000000000000000000),1)");
}

TEST_F(SortTest, KeysFailAsUndefinedOrDomainAndRestoreTheBackEnd) {
    struct Case {
        const char* list;
        const char* keys;
    };
    const Case cases[] = {
        {"list(1,rat(1,2),inf(1))", "list(1.0,0.5,inf(1))"},
        {"list(1,inf(0))", "Undefined()"},
        {"list(1,err(201))", "Undefined()"},
        {"list(y,1)", "err(16)"},
        {"list(cplx(1,1))", "err(16)"},
    };
    for (const Case& c : cases) {
        const int before = BcdSetBackend(0);
        std::string out;
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* list = Build(c.list);
                      ExprNode* keys = CasSortKeys(list);
                      out = Write(keys);
                      if (keys->kind == kExprList) CasFreeTree(list);
                      CasFreeTree(keys);
                  }),
                  0);
        EXPECT_EQ(BcdSetBackend(before), 0) << c.list;
        EXPECT_EQ(out, c.keys) << c.list;
    }
}

TEST_F(SortTest, CoSortByKeysCarriesTheThirdListAndLeavesItOnFailure) {
    std::string first;
    std::string third;
    auto run = [&](const char* a, const char* b) {
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* x = Build(a);
                      ExprNode* y = Build(b);
                      CasCoSortByKeys(&x, y);
                      first = Write(x);
                      third = Write(y);
                      CasFreeTree(x);
                      CasFreeTree(y);
                  }),
                  0);
    };
    run("list(3,1,2,1.0,inf(-1))", "list(a,b,c,d,e)");
    EXPECT_EQ(first, "list(inf(-1),1,1.0,2,3)");
    EXPECT_EQ(third, "list(e,b,d,c,a)");
    run("list(3,x)", "list(a,b)");
    EXPECT_EQ(first, "err(16)");
    EXPECT_EQ(third, "list(a,b)");
}

int g_polls = 0;

TEST_F(SortTest, TheBreakKeyStopsALongSort) {
    std::string list = "k111(list(";
    for (int i = 300; i > 0; --i) list += std::to_string(i) + (i > 1 ? "," : "))");
    const CasServices saved = CasGetServices();
    CasServices services = saved;
    // The key is pressed once the evaluation has started sorting.
    services.pollBreak = [] { return ++g_polls > 50 ? static_cast<int>(kCasBreak) : 0; };
    CasSetServices(services);
    g_polls = 0;
    EXPECT_EQ(OnTree(list.c_str(), Eval), "raised 1");
    EXPECT_GT(g_polls, 50);
    CasSetServices(saved);
}

TEST_F(SortTest, ArgumentEditsByPosition) {
    auto edit = [](const char* tree, auto fn) {
        std::string out;
        CasWithErrorLevel([&] {
            ExprNode* n = Build(tree);
            fn(n);
            out = Write(n) + "/" + std::to_string(n->argc);
            CasFreeTree(n);
        });
        return out;
    };
    EXPECT_EQ(edit("list(a,b,c)", [](ExprNode* n) { CasSetArg(n, Build("z"), 0); }), "list(z,b,c)/3");
    EXPECT_EQ(edit("list(a,b,c)", [](ExprNode* n) { CasSetArg(n, Build("z"), 2); }), "list(a,b,z)/3");
    EXPECT_EQ(edit("list(a,b,c)", [](ExprNode* n) { CasDropLastArg(n); }), "list(a,b)/2");
    EXPECT_EQ(edit("list(a)", [](ExprNode* n) { CasDropLastArg(n); }), "list()/0");
    EXPECT_EQ(edit("list(a,b,c)", [](ExprNode* n) { CasDeleteArgAt(n, 0); }), "list(b,c)/2");
    EXPECT_EQ(edit("list(a,b,c)", [](ExprNode* n) { CasDeleteArgAt(n, 1); }), "list(a,c)/2");
    EXPECT_EQ(edit("list(a,b,c)", [](ExprNode* n) { CasDeleteArgAt(n, 2); }), "list(a,b)/2");
    EXPECT_EQ(edit("list(a,b)", [](ExprNode* n) { CasInsertArgAt(n, Build("z"), 0); }), "list(z,a,b)/3");
    EXPECT_EQ(edit("list(a,b)", [](ExprNode* n) { CasInsertArgAt(n, Build("z"), 1); }), "list(a,z,b)/3");
    EXPECT_EQ(edit("list(a,b)", [](ExprNode* n) { CasInsertArgAt(n, Build("z"), 2); }), "list(a,b,z)/3");
    EXPECT_EQ(edit("list()", [](ExprNode* n) { CasInsertArgAt(n, Build("z"), 0); }), "list(z)/1");
}

}  // namespace
}  // namespace tl::test

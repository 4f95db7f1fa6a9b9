#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_element.h"
#include "algebra/kernel/cas_fetch.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_variables.h"
#include "base/mcs_list.h"
#include "base/os_var_services.h"
#include "variables_fixture.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

class CasFetchTest : public test::VariablesTest {
protected:
    // Takes the node over; its result written, or "raised N".
    static std::string Run(ExprNode* (*fn)(ExprNode*), std::string_view tree) {
        ExprNode* in = Build(tree);
        ExprNode* r = nullptr;
        if (const int code = CasWithErrorLevel([&] { r = fn(in); }))
            return "raised " + std::to_string(code);
        std::string out = Write(r);
        CasFreeTree(r);
        return out;
    }

    static ExprNode* Assign(ExprNode* node) { return CasFnElement(node, 1); }
};

TEST_F(CasFetchTest, NamesTakeStoredValuesUnlessBoundOrSelfReferring) {
    ASSERT_EQ(StoreExpr("main", "x", "5"), 0);
    EXPECT_EQ(Eval("plus(x,1)"), "6");

    ASSERT_EQ(CasBindName("x"), 0);
    EXPECT_EQ(Eval("x"), "x");
    CasClearWorkState();

    // A value that mentions its own name comes back as stored, unevaluated.
    ASSERT_EQ(StoreExpr("main", "x", "plus(x,1)"), 0);
    ExprNode* slot = Build("x");
    ASSERT_EQ(CasWithErrorLevel([&] { EXPECT_EQ(CasFetchVariable(&slot), 1); }), 0);
    EXPECT_EQ(Write(slot), "plus(x,1)");
    EXPECT_EQ(slot->flags & kExprFlagEvaluated, 0);
    CasFreeTree(slot);
    EXPECT_EQ(CasNameIsBound("x"), 0);
}

TEST_F(CasFetchTest, UndefinedNamesStaySymbolsOrRaiseWhenSymbolicWorkIsBlocked) {
    ExprNode* y = Build("y");
    ASSERT_EQ(CasWithErrorLevel([&] { y = CasEvalName(y); }), 0);
    EXPECT_EQ(Write(y), "y");
    EXPECT_NE(y->flags & kExprFlagEvaluated, 0);
    CasFreeTree(y);

    CasSetNoSymbolicMode(1);
    EXPECT_EQ(Eval("yy"), "raised 65");
    CasBeginAppCall();
    EXPECT_EQ(Eval("yy"), "yy");
}

TEST_F(CasFetchTest, OneLetterNamesFoundMissingAreNotLookedUpAgain) {
    EXPECT_EQ(Eval("a"), "a");
    EXPECT_EQ(Eval("ab"), "ab");
    ASSERT_EQ(StoreExpr("main", "a", "5"), 0);
    ASSERT_EQ(StoreExpr("main", "ab", "7"), 0);
    EXPECT_EQ(Eval("a"), "a");
    EXPECT_EQ(Eval("ab"), "7");
    CasClearWorkState();
    EXPECT_EQ(Eval("a"), "5");
}

TEST_F(CasFetchTest, UnreadableVariablesBecomeErrors) {
    const std::uint8_t body[4] = {};
    ASSERT_EQ(McsStoreVar("main", "p", kCasVarTypeProgram, 4, body), 0);
    ASSERT_EQ(McsStoreVar("main", "b", 4, 4, body), 0);
    EXPECT_EQ(Eval("p"), "err(8)");
    EXPECT_EQ(Eval("b"), "err(58)");
    // A stored null tree is no value, alone or as a list element.
    const CasTextServices& text = CasGetServices().text;
    std::vector<std::uint8_t> none(text.storedSize(nullptr));
    ExprNode* null = nullptr;
    ASSERT_NE(text.writeStoredExpr(&null, none.data(), none.size()), nullptr);
    const auto size = static_cast<std::uint32_t>(none.size());
    ASSERT_EQ(McsStoreVar("main", "n", kCasVarTypeExpr, size, none.data()), 0);
    EXPECT_EQ(Eval("n"), "err(8)");
    char f[9] = "main", l[9] = "l";
    ASSERT_EQ(OsCreateList(f, l, size, 1, kMcsKindStoredExpr), 0);
    ASSERT_EQ(OsSetListElement("main", "l", size, 0, kMcsKindStoredExpr, none.data()), 0);
    EXPECT_EQ(Eval("l"), "list(err(201))");

    // Without a stored-expression reader nothing is made up.
    ASSERT_EQ(StoreExpr("main", "v", "5"), 0);
    CasResetServices();
    EXPECT_EQ(Eval("v"), "err(8)");
}

TEST_F(CasFetchTest, StoredValuesArePreparedBeforeEvaluation) {
    const struct {
        const char* stored;
        const char* value;
    } cases[] = {
        {"0.5", "rat(1,2)"},
        {"i", "cplx(0,1)"},
        {"hold(4)", "4"},
        {"times(-1,inf(1))", "inf(-1)"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(StoreExpr("main", "v", c.stored), 0);
        EXPECT_EQ(Eval("v"), c.value) << c.stored;
    }
    // Outside radians the trigonometric arguments are converted first.
    CasSetAngleMode(kCasAngleDegree);
    ASSERT_EQ(StoreExpr("main", "v", "sin(30)"), 0);
    EXPECT_EQ(Eval("v"), "sin(times(rat(1,6),pi))");
}

TEST_F(CasFetchTest, LocalValueKeepsItsPreparedFormWhenTheResultStillNamesIt) {
    ASSERT_EQ(StoreExpr("main", "y", "plus(x,1)"), 0);
    ASSERT_EQ(StoreExpr("main", "x", "y"), 0);
    EXPECT_EQ(Eval("x"), "plus(1,x)");

    char folder[9] = {};
    ASSERT_EQ(OsPushLocalFolder(folder, nullptr, nullptr), 0);
    ASSERT_EQ(StoreExpr(folder, "x", "y"), 0);
    EXPECT_EQ(Eval("x"), "y");
}

TEST_F(CasFetchTest, AnsReadsParsesAndEvaluatesTheAnswerText) {
    EXPECT_EQ(Eval("ans()"), "0");
    const struct {
        std::string text;
        const char* value;
    } cases[] = {
        {"5", "5"},
        {"plus(2,3)", "5"},
        {"plus(ans,1)", "err(33)"},
        {"plus(", "err(2)"},
        {std::string(kCasTextBufferSize + 1, '1'), "err(4)"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(CasSetAnswerText(c.text.c_str()), 0);
        EXPECT_EQ(Eval("ans()"), c.value) << c.text.substr(0, 20);
    }
    // An answer holding a command that binds its own variable tells the
    // computation so.
    ASSERT_EQ(CasBinderSwitch(), 0);
    ASSERT_EQ(CasSetAnswerText("seq(k,k,1,3)"), 0);
    EXPECT_EQ(Eval("ans()"), "seq(k,k,1,3)");
    EXPECT_EQ(CasBinderSwitch(), 1);

    ASSERT_EQ(CasSetAnswerText("7"), 0);
    EXPECT_EQ(Eval("ans"), "7");
    EXPECT_EQ(Eval("times(ans,2)"), "14");
    CasSetTextServices({.textToTokens = [](const char*, char*, int*, int*) { return 38; }});
    EXPECT_EQ(Eval("ans()"), "err(38)");
}

TEST_F(CasFetchTest, ElementAccess) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"element(list(1,2,3),2)", "2"},
        {"element(list(1,2,3),2.0)", "2"},
        {"element(list(1,2,3),4)", "err(16)"},
        {"element(list(1,2,3),0)", "err(16)"},
        {"element(list(1,2,3),z)", "err(16)"},
        {"element(list(1,2,3),list(1))", "err(43)"},
        {"element(list(1,2,3),40000)", "raised 4"},
        {"element(mat(mat(1,2),mat(3,4)),2,1)", "3"},
        {"element(mat(mat(1,2),mat(3,4)),2,3)", "err(16)"},
        {"element(mat(mat(1,2),mat(3,4)),2,0)", "err(16)"},
        {"element(mat(mat(1,2),mat(3,4)),2)", "err(45)"},
        {"element(list(1,2,3),1,1)", "err(45)"},
        {"element(5,1)", "err(43)"},
        {"element(and(and(a,b),c),1)", "a"},
        {"element(and(and(a,b),c),3)", "c"},
        {"element(and(and(a,b),c),4)", "err(16)"},
        {"element(or(a,b),1,1)", "err(45)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.in), c.out) << c.in;

    // Inside the arguments of sum, product and seq an index that is not yet
    // a number leaves the node for later.
    CasGlobals().modes.inIterArgs = true;
    EXPECT_EQ(Run(CasEvalElement, "element(list(1,2,3),z)"), "element(list(1,2,3),z)");
}

TEST_F(CasFetchTest, ElementAssignmentChangesFetchedContainersOnly) {
    ASSERT_EQ(StoreExpr("main", "L", "list(1,2,3)"), 0);
    ASSERT_EQ(StoreExpr("main", "M", "mat(mat(1,2),mat(3,4))"), 0);
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"element(L,4,9)", "list(1,2,3,9)"},
        {"element(L,2,9)", "list(1,9,3)"},
        {"element(L,5,9)", "err(16)"},
        {"element(list(1,2,3),4,9)", "err(43)"},
        {"element(M,1,2,0)", "mat(mat(1,0),mat(3,4))"},
        {"element(M,2,0,mat(5,6))", "mat(mat(1,2),mat(5,6))"},
        {"element(M,3,1,0)", "err(16)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(Assign, c.in), c.out) << c.in;
}

TEST_F(CasFetchTest, UnusedLetterSkipsBoundAndUsedNames) {
    ExprNode* letter = nullptr;
    ExprNode* tree = Build("plus(x,A,B)");
    letter = CasUnusedLetter(tree);
    EXPECT_EQ(Write(letter), "C");
    EXPECT_EQ(CasNameIsBound("C"), 1);
    CasFreeTree(letter);
    CasFreeTree(tree);

    std::string all = "list(";
    for (char c = 'A'; c <= 'Z'; ++c) all += std::string(c == 'A' ? "" : ",") + c;
    tree = Build(all + ")");
    std::string got;
    for (int k = 0; k < 5; ++k) {
        letter = CasUnusedLetter(tree);
        got += Write(letter);
        CasFreeTree(letter);
    }
    EXPECT_EQ(got, "abcdf");
    CasFreeTree(tree);
}

TEST_F(CasFetchTest, SubstitutionListReleasesBindingsAndSubstitutesValues) {
    ASSERT_EQ(StoreExpr("main", "x", "5"), 0);
    ASSERT_EQ(StoreExpr("main", "y", "2"), 0);
    ASSERT_EQ(CasBindName("x"), 0);
    EXPECT_EQ(Eval("subst(times(x,z),x)"), "times(5,z)");
    EXPECT_EQ(CasNameIsBound("x"), 0);

    // A binding that outlives the release keeps the name.
    ASSERT_EQ(CasBindName("x"), 0);
    ASSERT_EQ(CasBindName("x"), 0);
    EXPECT_EQ(Eval("subst(x,x)"), "x");
    EXPECT_EQ(CasNameIsBound("x"), 1);
    CasClearWorkState();

    ASSERT_EQ(CasBindName("x"), 0);
    ASSERT_EQ(CasBindName("y"), 0);
    EXPECT_EQ(Eval("subst(times(x,y),list(x,y))"), "10");
}

TEST_F(CasFetchTest, StoresTreesUnderPlainAndQualifiedNames) {
    ExprNode* name = Build("w");
    EXPECT_EQ(CasStoreTreeVar(Build("times(z,3)"), name), 0);
    EXPECT_EQ(Eval("w"), "times(3,z)");
    ASSERT_EQ(McsLockVar("main", "w"), 0);
    EXPECT_EQ(CasStoreTreeVar(Build("1"), name), kCasNotWritten);

    ExprNode* tree = Build("2");
    EXPECT_EQ(CasStoreTreeVarIn(tree, name, "library"), 0);
    ExprNode* qualified = CasNewTextNode("library\\q");
    EXPECT_EQ(CasStoreTreeVar(Build("4"), qualified), 0);
    std::uint8_t type = 0;
    EXPECT_EQ(McsFindVar("library", "w", &type, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(McsFindVar("library", "q", &type, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(type, kCasVarTypeExpr);
    for (ExprNode* n : {name, tree, qualified}) CasFreeTree(n);
}

TEST_F(CasFetchTest, QualifiedNameTexts) {
    const struct {
        ExprNode* node;
        const char* joined;
        const char* folder;
        const char* name;
    } cases[] = {
        {Build("abc"), "abc", "", "abc"},
        {CasNewTextNode("main\\abc"), "main$abc", "main", "abc"},
        {CasNewTextNode("folderabcdefg\\nameabcdefgh"), "folderabcde$nameabcdefg", "folderabcde",
         "nameabcdefg"},
        {Build("5"), "", "", ""},
    };
    for (const auto& c : cases) {
        char joined[kCasBoundNameBytes], folder[kCasNamePartBytes], name[kCasNamePartBytes];
        CasQualifiedNameText(c.node, joined, folder, name);
        EXPECT_STREQ(joined, c.joined);
        EXPECT_STREQ(folder, c.folder);
        EXPECT_STREQ(name, c.name);
        CasFreeTree(c.node);
    }
}

TEST_F(CasFetchTest, ContainerTests) {
    const struct {
        const char* tree;
        int nested, mixed, strings;
    } cases[] = {
        {"list(1,2)", 0, 0, 0},
        {"list(1,\"a\")", 0, 0, 1},
        {"list(1,list(2))", 1, 0, 0},
        {"list(mat(mat(1)))", 1, 1, 0},
        {"mat(mat(1,list(2)))", 1, 1, 1},
        {"mat(mat(1,2))", 0, 0, 0},
        {"plus(x,list(mat(mat(1))))", 0, 1, 0},
    };
    for (const auto& c : cases) {
        ExprNode* t = Build(c.tree);
        EXPECT_EQ(CasHasNestedContainer(t), c.nested) << c.tree;
        EXPECT_EQ(CasHasMixedContainers(t), c.mixed) << c.tree;
        EXPECT_EQ(CasHasStringArg(t), c.strings) << c.tree;
        CasFreeTree(t);
    }
}

TEST_F(CasFetchTest, ClearedTreesAreEvaluatedAgain) {
    ASSERT_EQ(StoreExpr("main", "x", "5"), 0);
    ExprNode* t = nullptr;
    ASSERT_EQ(CasBindName("x"), 0);
    ASSERT_EQ(CasWithErrorLevel([&] { t = CasEvaluate(Build("plus(x,1)")); }), 0);
    CasClearWorkState();
    ASSERT_EQ(CasWithErrorLevel([&] { t = CasEvaluate(t); }), 0);
    EXPECT_NE(Write(t), "6");  // still marked evaluated
    ASSERT_EQ(CasWithErrorLevel([&] { t = CasEvaluate(CasClearEvaluated(t)); }), 0);
    EXPECT_EQ(Write(t), "6");
    CasFreeTree(t);
}

}  // namespace
}  // namespace tl

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_call.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "base/os_var_services.h"
#include "variables_fixture.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

// A user's variable as the variable services describe it.
struct Callee {
    std::string name;
    int status;  // 0 found, else the lookup's status
    std::uint8_t mode;
    std::string params;
    std::string body;  // prefix tree text, read by the parser double
};

// What the parser double saw when it read a body.
struct ParseSeen {
    int localDepth;
    bool xInLocal;
};

struct Doubles {
    std::vector<Callee> callees;
    std::vector<std::string> lookups;  // folder/name as asked
    std::vector<ParseSeen> parses;
    std::vector<std::string> edited;
    std::vector<std::string> runs;  // folder/name, then the stored arguments read back
    int runOutcome = 0;
    std::string runResult = "42";
};

Doubles* g_doubles = nullptr;

class CasCallTest : public test::VariablesTest {
protected:
    void SetUp() override {
        VariablesTest::SetUp();
        g_doubles = &doubles_;
        CasSetTextServices({.parseExpr = ParseBody, .getTextVarMode = Lookup});
        CasSetProgramServices({.runFromExpression = Run, .openTextEditor = Edit});
    }
    void TearDown() override {
        g_doubles = nullptr;
        VariablesTest::TearDown();
    }

    // A variable of that name in "main", so that the folder is found.
    static void InMain(const char* name) {
        const std::vector<std::uint8_t> bytes = RealBytes(BcdReal{});
        ASSERT_EQ(McsStoreVar("main", name, 1, 12, bytes.data()), 0);
    }

    void Define(const std::string& name, const std::string& params, const std::string& body) {
        doubles_.callees.push_back({name, 0, kCasCallModeFunction, params, body});
    }

    // The parser double, which also notes the local level it parses in.
    static ExprNode* ParseBody(int* status) {
        const char* text = CasTextBuffer();
        if (std::strcmp(text, "!raise") == 0) CasRaise(kCasDomain);
        char folder[9] = {};
        int level = 0;
        const bool open = OsGetLocalFolderName(folder, &level) == 0;
        g_doubles->parses.push_back({OsGetLocalDepth(), open && OsVarExists(folder, "x") == 1});
        return ParseBuffer(status);
    }

    static int Lookup(const char* folder, const char* name, const char** params, const char** body,
                      std::uint8_t* mode) {
        g_doubles->lookups.push_back(std::string(folder) + "/" + name);
        for (const Callee& c : g_doubles->callees) {
            if (c.name != name) continue;
            if (c.status) return c.status;
            *params = c.params.c_str();
            *body = c.body.c_str();
            *mode = c.mode;
            return 0;
        }
        return 48;
    }

    static void Edit(const char* folder, const char* name) {
        g_doubles->edited.push_back(std::string(folder) + "/" + name);
    }

    // The program double reads its arguments back from the buffer and leaves
    // its result there.
    static int Run(const char* folder, const char* name, std::uint8_t* buffer) {
        const CasTextServices& text = CasGetServices().text;
        ExprNode* args = text.readStoredExpr(buffer, kCasProgramBufferBytes);
        g_doubles->runs.push_back(std::string(folder) + "/" + name + " " + Write(args));
        CasFreeTree(args);
        if (g_doubles->runOutcome) return g_doubles->runOutcome;
        ExprNode* result = Build(g_doubles->runResult);
        const bool ok = text.writeStoredExpr(&result, buffer, kCasProgramBufferBytes) != nullptr;
        CasFreeTree(result);
        return ok ? 0 : 4;
    }

    // Nothing of a call may outlive it: local levels, the bound name, the
    // nesting word.
    static void ExpectCallStateGone(const char* name) {
        EXPECT_EQ(OsGetLocalDepth(), 0);
        EXPECT_EQ(CasNameIsBound(name), 0);
        EXPECT_EQ(CasGetCallNestLevel(), -1);
    }

    Doubles doubles_;
};

TEST_F(CasCallTest, UserFunctionGivesItsBodyAtTheArguments) {
    Define("f", "x", "plus(pow(x,2),1)");
    EXPECT_EQ(Eval("call(f,list(3))"), "10");
    ExpectCallStateGone("f");
    // A symbolic argument gives what the substituted body evaluates to.
    EXPECT_EQ(Eval("call(f,list(plus(a,1)))"), Eval("plus(pow(plus(a,1),2),1)"));
    EXPECT_EQ(Eval("call(f,list(x))"), Eval("plus(pow(x,2),1)"));
    ExpectCallStateGone("f");
    // The argument was in the local folder while the body was read, except
    // when it holds the parameter's own name.
    ASSERT_EQ(doubles_.parses.size(), 3u);
    EXPECT_EQ(doubles_.parses[0].localDepth, 1);
    EXPECT_TRUE(doubles_.parses[0].xInLocal);
    EXPECT_TRUE(doubles_.parses[1].xInLocal);
    EXPECT_FALSE(doubles_.parses[2].xInLocal);
}

TEST_F(CasCallTest, QualifiedNamesAreLookedUpInTheirFolder) {
    Define("f", "x", "plus(call(text(\"work\\\\f\"),list(x)),x)");
    const std::string r = Eval("call(text(\"work\\\\f\"),list(2))");
    EXPECT_EQ(doubles_.lookups.front(), "work/f");
    // The qualified name is the one bound while the body is evaluated.
    EXPECT_NE(r.find("call(text(\"work\\\\f\"),list(2))"), std::string::npos) << r;
    ExpectCallStateGone("work$f");
}

TEST_F(CasCallTest, ArgumentsGoInAsHeldCopies) {
    // Swapped arguments: substituting y for x must not then be taken for the
    // parameter y.
    Define("p", "x,y", "minus(x,times(2,y))");
    EXPECT_EQ(Eval("call(p,list(y,x))"), Eval("minus(y,times(2,x))"));
    EXPECT_EQ(Eval("call(p,list(5,1))"), "3");
    ExpectCallStateGone("p");
}

TEST_F(CasCallTest, CallsInsideABodyAreExpanded) {
    Define("f", "x", "plus(pow(x,2),1)");
    Define("k", "x", "times(2,call(f,list(plus(x,1))))");
    Define("m", "t", "call(k,list(call(f,list(t))))");
    EXPECT_EQ(Eval("call(k,list(2))"), "20");
    EXPECT_EQ(Eval("call(m,list(1))"), "20");  // k(f(1)) = k(2)
    EXPECT_EQ(Eval("call(k,list(a))"), Eval("times(2,plus(pow(plus(a,1),2),1))"));
    ExpectCallStateGone("k");
    ExpectCallStateGone("f");
}

TEST_F(CasCallTest, RecursionStaysAnUnevaluatedCall) {
    Define("g", "n", "plus(n,call(g,list(minus(n,1))))");
    const std::string r = Eval("call(g,list(5))");
    EXPECT_NE(r.find("call(g,list(4))"), std::string::npos) << r;
    EXPECT_EQ(r.find("err"), std::string::npos) << r;
    ExpectCallStateGone("g");
    // A bare use of the function's own name is a reference to itself.
    Define("h", "x", "plus(h,x)");
    EXPECT_EQ(Eval("call(h,list(1))"), "err(75)");
    ExpectCallStateGone("h");
}

TEST_F(CasCallTest, FailuresLeaveNoLocalLevelBehind) {
    Define("f", "x", "plus(pow(x,2),1)");
    Define("bad", "x", "plus(x,");
    Define("raises", "x", "!raise");
    Define("inner", "x", "plus(x,k230(x))");
    Define("lu", "x", "plus(LU(x,a,b),1)");
    CasSetKindHandler(230, [](ExprNode* node) -> ExprNode* {
        CasFreeTree(node);
        CasRaise(kCasOverflow);
        return nullptr;
    });
    const struct {
        const char* call;
        const char* expected;
        const char* name;
    } cases[] = {
        {"call(f,list(1,2))", "err(45)", "f"},
        {"call(f,list())", "err(45)", "f"},
        {"call(bad,list(1))", "err(2)", "bad"},           // the parser's code
        {"call(raises,list(1))", "raised 16", "raises"},  // a raise while the level is open
        {"call(inner,list(1))", "raised 15", "inner"},    // a raise in the evaluation
        {"call(lu,list(1))", "err(2)", "lu"},             // LU below the top
        {"call(f,list(err(16)))", "err(16)", "f"},        // the arguments' error
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Eval(c.call), c.expected) << c.call;
        ExpectCallStateGone(c.name);
    }
    // The local levels were really used: the next call opens level 1 again.
    doubles_.parses.clear();
    EXPECT_EQ(Eval("call(f,list(2))"), "5");
    ASSERT_EQ(doubles_.parses.size(), 1u);
    EXPECT_EQ(doubles_.parses[0].localDepth, 1);
}

TEST_F(CasCallTest, BodiesAreTakenInTheCallsModes) {
    // Decimals in a body are made exact unless the computation approximates.
    Define("half", "x", "times(0.5,x)");
    EXPECT_EQ(Eval("call(half,list(3))"), "rat(3,2)");
    // Every local level in use: the call fails and leaves them as they were.
    Define("f", "x", "plus(pow(x,2),1)");
    char folder[9];
    for (int i = 0; i < kOsMaxLocalLevels; ++i)
        ASSERT_EQ(OsPushLocalFolder(folder, nullptr, nullptr), 0);
    EXPECT_EQ(Eval("call(f,list(3))"), "err(6)");
    EXPECT_EQ(OsGetLocalDepth(), kOsMaxLocalLevels);
    EXPECT_EQ(CasNameIsBound("f"), 0);
    EXPECT_EQ(CasGetCallNestLevel(), -1);
}

TEST_F(CasCallTest, ApplicationCalls) {
    Define("f", "x", "plus(pow(x,2),1)");
    Define("w", "x", "with(x,gt(x,0))");
    CasBeginAppCall();
    // Arguments holding a name: a body holding a with node keeps the call.
    EXPECT_EQ(Eval("call(w,list(a))"), "call(w,list(a))");
    EXPECT_EQ(Eval("call(f,list(a))"), Eval("plus(pow(a,2),1)"));
    // Arguments without a name are called as outside an application.
    EXPECT_EQ(Eval("call(w,list(2))"), Eval("with(2,gt(2,0))"));
    CasEndAppCall();
    ExpectCallStateGone("f");
    ExpectCallStateGone("w");
}

TEST_F(CasCallTest, ANumericCallGetsTheBodyAtItsArgumentUnevaluated) {
    Define("f", "x", "plus(pow(x,2),1)");
    ExprNode* r = nullptr;
    ASSERT_EQ(CasWithErrorLevel([&] {
                  r = CasCallUserFunction("", "f", Build("call(f,list(2))"), Build("list(2)"), "f",
                                          1);
              }),
              0);
    EXPECT_EQ(Write(r), "plus(pow(2,2),1)");
    EXPECT_NE(r->flags & kExprFlagEvaluated, 0);
    CasFreeTree(r);
    ExpectCallStateGone("f");
}

TEST_F(CasCallTest, CalleesThatAreNoFunctions) {
    InMain("note");
    doubles_.callees.push_back({"note", 0, kCasCallModeText, "", ""});
    doubles_.callees.push_back({"wrong", kCasCallLookupWrongType, 0, "", ""});
    doubles_.callees.push_back({"broken", 4, 0, "", ""});
    EXPECT_EQ(Eval("call(note,list(1))"), "err(106)");
    EXPECT_EQ(doubles_.edited, std::vector<std::string>{"main/note"});
    EXPECT_EQ(Eval("call(wrong,list(1))"), "err(68)");
    // Nothing to call: the call stays, its arguments evaluated.
    EXPECT_EQ(Eval("call(broken,list(plus(1,1)))"), "call(broken,list(2))");
    EXPECT_EQ(Eval("call(nothing,list(plus(1,1)))"), "call(nothing,list(2))");
    // Only names can be called.
    EXPECT_EQ(Eval("call(3,list(1))"), "err(43)");
    EXPECT_EQ(Eval("call(plus(a,b),list(1))"), "err(43)");
}

TEST_F(CasCallTest, ProgramsRunOnlyFromTheGuardedConversion) {
    InMain("prog");
    doubles_.callees.push_back({"prog", 0, 1, "", ""});
    EXPECT_EQ(Eval("call(prog,list(plus(1,2),x))"), "raised 43");
    EXPECT_TRUE(doubles_.runs.empty());

    CasSetProgramCall(1);
    ASSERT_EQ(CasBindName("q"), 0);
    doubles_.runResult = "plus(y,7)";
    EXPECT_EQ(Eval("call(prog,list(plus(1,2),x))"), "plus(y,7)");
    ASSERT_EQ(doubles_.runs.size(), 1u);
    EXPECT_EQ(doubles_.runs[0], "main/prog list(3,x)");
    EXPECT_EQ(CasVarTouched(), 1);
    // The caller's bound names are back after the run.
    EXPECT_EQ(CasNameIsBound("q"), 1);

    doubles_.runOutcome = 50;
    EXPECT_EQ(Eval("call(prog,list(1))"), "raised 50");
}

TEST_F(CasCallTest, RebuildChecksFunctionNodesAndHoistsErrors) {
    CasSetTextServices({.buildFunctionNode = [](ExprNode* node) {
        // The builder double refuses abs with two arguments.
        if (node->kind == 16 && node->argc != 1) return CasFreeAndError(node, kCasArgumentCount);
        return node;
    }});
    ExprNode* t = CasRebuildFunctionNodes(Build("plus(x,abs(1,2))"));
    EXPECT_EQ(Write(t), "err(45)");
    CasFreeTree(t);
    t = CasRebuildFunctionNodes(Build("plus(x,abs(y))"));
    EXPECT_EQ(Write(t), "plus(x,abs(y))");
    CasFreeTree(t);
}

}  // namespace
}  // namespace tl

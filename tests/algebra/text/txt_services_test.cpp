#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_services.h"
#include "base/base_state.h"
#include "base/mcs_stored_expr_swap.h"
#include "base/mcs_status.h"
#include "base/os_var_hooks.h"
#include "base/os_var_services.h"
#include "numbers/bcd_text_hooks.h"
#include "support/tree_text.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::Bytes;
using ServicesTest = test::TextTest;

TEST_F(ServicesTest, KernelTokenizerFailsUntilRegistered) {
    char out[kTxtLineBytes];
    int length = -1, position = -1;
    CasResetServices();
    EXPECT_EQ(CasGetServices().text.textToTokens("1+2", out, &length, &position), 2);
    EXPECT_EQ(length, 0);
    TxtRegisterServices();
    EXPECT_EQ(CasGetServices().text.textToTokens("2x", out, &length, &position), 0);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(length)), "2*x");
    EXPECT_EQ(CasGetServices().text.textToTokens("sin x", out, &length, &position), 8);
}

TEST_F(ServicesTest, KernelWritesAndOrdersTreesOnceRegistered) {
    char out[kTxtLineBytes];
    CasResetServices();
    EXPECT_EQ(CasGetServices().text.treeToText(test::Build("plus(x,1)"), out), out);
    EXPECT_EQ(test::Write(CasGetServices().text.sortForDisplayLevel1(test::Build("times(x,2)"))),
              "times(x,2)");
    EXPECT_EQ(test::Write(CasGetServices().text.prepareForOutput(test::Build("pow(x,-1)"), 1)),
              "pow(x,-1)");
    TxtRegisterServices();
    EXPECT_EQ(test::Write(CasGetServices().text.prepareForOutput(test::Build("pow(x,-1)"), 1)),
              "div(1,x)");
    char* end = CasGetServices().text.treeToText(test::Build("plus(x,1)"), out);
    EXPECT_EQ(std::string(out, end), "x+1");
    EXPECT_EQ(test::Write(CasGetServices().text.sortForDisplayLevel1(test::Build("times(x,2)"))),
              "times(2,x)");
}

TEST_F(ServicesTest, RegistrationKeepsOtherLayersEntries) {
    static bool reloaded = false;
    OsVarHooks hooks = OsGetVarHooks();
    hooks.reloadSetupFlags = [] { reloaded = true; };
    OsSetVarHooks(hooks);
    TxtRegisterServices();
    OsGetVarHooks().reloadSetupFlags();
    EXPECT_TRUE(reloaded);
}

// The token name rules hold for main-memory variable names.
TEST_F(ServicesTest, NameRulesAreInForceForVariables) {
    struct Case {
        const char* name;
        int result;
        const char* after;
    } cases[] = {
        {"sin", 35, "sin"},   {"y1", 35, "y1"},
        {"ans1", 0, "ans1"},  {"{EDA1}", 0, "a"},
        {"{ECA1}", 0, "A"},   {"a{EDA1}", 38, "a{EDA1}"},
        {"1abc", 38, "1abc"}, {"abcdefghi", 39, "abcdefghi"},
    };
    for (const Case& c : cases) {
        char name[16] = {};
        const std::string n = Bytes(c.name);
        std::memcpy(name, n.data(), n.size());
        EXPECT_EQ(OsCheckVarName(name), c.result) << c.name;
        EXPECT_EQ(std::string(name), Bytes(c.after)) << c.name;
    }
    char folder[9] = {}, name[9] = "xmax";
    EXPECT_EQ(OsResolveStoreFolder(folder, name), kMcsOk);
    EXPECT_STREQ(folder, "system");
    EXPECT_EQ(std::string(name), Bytes("{E41B}"));

    char stored[9];
    EXPECT_EQ(CasGetServices().text.isSystemVarName("y3", stored), 1);
    bool symbol = false;
    EXPECT_EQ(CasGetServices().text.checkVarName("If", &symbol), 35);
    EXPECT_EQ(OsGetVarHooks().isNameLetter("@x"), 0);
    EXPECT_EQ(OsGetVarHooks().checkTwoByteChars(Bytes("ab{EDA1}").c_str(), 4), 38);
}

TEST_F(ServicesTest, NumberTextsGoThroughTheTokenizer) {
    char out[16];
    ASSERT_EQ(BcdGetTextHooks().toTokens(Bytes("-1.5{EE03}{ECEB}3").c_str(), out, sizeof out), 0);
    EXPECT_EQ(std::string(out), Bytes("-1.5{E404}{ECEB}3"));
    EXPECT_EQ(BcdGetTextHooks().toTokens("123456789", out, 9), 110);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// The stored-expression entries of the kernel's table and the main memory's
// converter of expression variables are filled by the registration.
TEST_F(ServicesTest, StoredExpressionServicesAreRegistered) {
    const std::uint8_t pc[] = {12, 0, 1, 1, 0, 1, 1, 5, 0, 0, 0, 0};  // -5
    CasResetServices();
    BaseResetAll();
    std::uint8_t block[sizeof pc];
    std::memcpy(block, pc, sizeof pc);
    EXPECT_EQ(McsSwapStoredExpr(block, sizeof block, 0), 0);
    EXPECT_EQ(std::memcmp(block, pc, sizeof pc), 0);  // the default leaves it
    EXPECT_EQ(CasGetServices().text.storedSize(nullptr), 0u);

    TxtRegisterServices();
    ASSERT_EQ(McsSwapStoredExpr(block, sizeof block, 0), 0);
    EXPECT_EQ(block[1], 12);     // the length word big-endian
    EXPECT_EQ(block[5], 0x80);  // the sign in bit 7
    ASSERT_EQ(McsSwapStoredExpr(block, sizeof block, 1), 0);
    EXPECT_EQ(std::memcmp(block, pc, sizeof pc), 0);

    const CasTextServices& text = CasGetServices().text;
    ExprNode* tree = text.readStoredExpr(pc, sizeof pc);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(text.storedSize(tree), sizeof pc);
    std::uint8_t out[sizeof pc] = {};
    EXPECT_EQ(text.writeStoredExpr(&tree, out, sizeof out), out);
    EXPECT_EQ(std::memcmp(out, pc, sizeof pc), 0);
}

// The parser fills the kernel's parse entries, the rebuilding of function
// nodes, and the position word that every raise clears.
TEST_F(ServicesTest, ParserServicesAreRegistered) {
    int status = 0;
    CasResetServices();
    EXPECT_EQ(CasGetServices().text.parseExpr(&status), nullptr);
    EXPECT_EQ(status, 2);
    TxtRegisterServices();
    CasTextBufferOpen();
    std::strcpy(CasTextBuffer(), "x-y");
    const CasTextServices& text = CasGetServices().text;
    EXPECT_EQ(test::Write(text.parseExpr(&status)), "plus(x,times(-1,y))");
    EXPECT_EQ(status, 0);
    std::strcpy(CasTextBuffer(), "x-y");
    EXPECT_EQ(test::Write(text.parseStructure(&status)), "minus(x,y)");
    std::strcpy(CasTextBuffer(), "x-");
    EXPECT_EQ(text.parseExpr(&status), nullptr);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(test::Write(text.buildFunctionNode(test::Build("sin(1,2)"))), "err(45)");
    EXPECT_EQ(test::Write(text.buildFunctionNode(test::Build("taylor(f,x,3)"))),
              "subst(taylor(local(f,x),x,3,0),x)");

    TxtGlobals().parse.consumed = 7;
    EXPECT_EQ(CasWithErrorLevel([] { CasRaise(4); }), 4);
    EXPECT_EQ(TxtGlobals().parse.consumed, 0);
    CasTextBufferClose();
}

}  // namespace
}  // namespace tl

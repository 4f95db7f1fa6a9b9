#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_variables.h"
#include "base/mcs_list.h"
#include "base/os_var_services.h"
#include "numbers/bcd_real.h"
#include "support/bcd_build.h"
#include "variables_fixture.h"

namespace tl {
namespace {

using test::Real;
using test::Write;

class CasVariablesTest : public test::VariablesTest {
protected:
    // The variable resolved and read back as a tree: its text, or "code N".
    static std::string Resolve(const char* name, const char* folder = nullptr,
                               int* local = nullptr) {
        int code = -1, isLocal = -1;
        std::size_t size = 0;
        std::uint8_t* block = nullptr;
        if (const int raised = CasWithErrorLevel(
                [&] { block = CasResolveVariable(name, folder, &code, &isLocal, &size); }))
            return "raised " + std::to_string(raised);
        if (local) *local = isLocal;
        if (!block) return "code " + std::to_string(code);
        EXPECT_EQ(code, 0);
        ExprNode* t = CasGetServices().text.readStoredExpr(block, size);
        CasFree(block);
        std::string out = Write(t);
        CasFreeTree(t);
        return out;
    }

    static void StoreReal(const char* folder, const char* name, const BcdReal& r) {
        const std::vector<std::uint8_t> b = RealBytes(r);
        ASSERT_EQ(McsStoreVar(folder, name, kCasVarTypeReal, 12, b.data()), 0);
    }

    static BcdReal ErrorValue(int code) {
        BcdReal r{};
        BcdMakeError(code, r);
        return r;
    }
};

TEST_F(CasVariablesTest, ConvertsRealsByTheirClass) {
    BcdReal t{}, f{}, inf{}, undef{};
    BcdMakeTrue(t);
    BcdMakeFalse(f);
    BcdMakeNegInf(inf);
    BcdSetUndefined(undef);
    const struct {
        BcdReal value;
        const char* expected;
    } cases[] = {
        {Real(true, "25", 0), "-2.5"},
        {t, "err(246)"},
        {f, "err(247)"},
        {inf, "inf(-1)"},
        {undef, "err(201)"},
        {ErrorValue(0), "code 1"},
        {ErrorValue(31), "code 1"},
        {ErrorValue(3), "code 33"},
        {ErrorValue(16), "code 16"},
    };
    for (const auto& c : cases) {
        StoreReal("main", "v", c.value);
        EXPECT_EQ(Resolve("v"), c.expected);
    }
}

TEST_F(CasVariablesTest, ConvertsComplexStringListAndMatrixVariables) {
    std::vector<std::uint8_t> z = RealBytes(Real(false, "15", 0));
    const std::vector<std::uint8_t> im = RealBytes(Real(true, "2", 0));
    z.insert(z.end(), im.begin(), im.end());
    ASSERT_EQ(McsStoreVar("main", "z", kCasVarTypeComplex, 24, z.data()), 0);
    EXPECT_EQ(Resolve("z"), "cplx(1.5,-2.0)");

    const char text[8] = "abc";
    ASSERT_EQ(McsStoreVar("main", "s", kCasVarTypeString, 8,
                          reinterpret_cast<const std::uint8_t*>(text)),
              0);
    EXPECT_EQ(Resolve("s"), "\"abc\"");

    // A list may hold a string; a matrix holds Undefined in its place.
    const std::vector<std::uint8_t> one = RealBytes(Real(false, "1", 0));
    const std::uint8_t word[8] = {'h', 'i'};
    char f[9] = "main", l[9] = "l", m[9] = "m";
    ASSERT_EQ(OsCreateList(f, l, 12, 2, kMcsKindReal), 0);
    ASSERT_EQ(OsSetListElement("main", "l", 12, 0, kMcsKindReal, one.data()), 0);
    ASSERT_EQ(OsSetListElement("main", "l", 8, 1, kMcsKindString, word), 0);
    EXPECT_EQ(Resolve("l"), "list(1.0,\"hi\")");

    // Main memory never makes a string matrix element; one comes only from a
    // foreign image, made here by changing the last element word's kind.
    ASSERT_EQ(OsCreateMatrix(f, m, 12, 2, 2, kMcsKindReal), 0);
    ASSERT_EQ(OsSetMatrixElement("main", "m", 12, 0, 0, kMcsKindReal, one.data()), 0);
    McsAddr data = 0;
    std::uint32_t size = 0;
    ASSERT_EQ(McsFindVar("main", "m", nullptr, nullptr, &data, &size), 0);
    McsPtr(data, size)[4 + 4 * 3 + 3] = kMcsMaskString;
    EXPECT_EQ(Resolve("m"), "mat(mat(1.0,0.0),mat(0.0,err(201)))");

    // A list element holding an engine error drops the whole list.
    const std::vector<std::uint8_t> bad = RealBytes(ErrorValue(16));
    ASSERT_EQ(OsSetListElement("main", "l", 12, 1, kMcsKindReal, bad.data()), 0);
    EXPECT_EQ(Resolve("l"), "code 16");
}

TEST_F(CasVariablesTest, ExpressionsAreCopiedAndOtherTypesGiveTheirCodes) {
    ASSERT_EQ(StoreExpr("main", "e", "plus(x,1)"), 0);
    EXPECT_EQ(Resolve("e"), "plus(x,1)");
    const std::uint8_t body[4] = {};
    ASSERT_EQ(McsStoreVar("main", "p", kCasVarTypeProgram, 4, body), 0);
    ASSERT_EQ(McsStoreVar("main", "f", kCasVarTypeFunction, 4, body), 0);
    ASSERT_EQ(McsStoreVar("main", "b", 4, 4, body), 0);
    EXPECT_EQ(Resolve("p"), "code 8");
    EXPECT_EQ(Resolve("f"), "code 8");
    EXPECT_EQ(Resolve("b"), "code 58");
}

TEST_F(CasVariablesTest, SearchesLocalLevelThenCurrentFolderThenLibrary) {
    ASSERT_EQ(StoreExpr("library", "v", "3"), 0);
    EXPECT_EQ(Resolve("v"), "3");
    ASSERT_EQ(StoreExpr("main", "v", "2"), 0);
    int local = -1;
    EXPECT_EQ(Resolve("v", nullptr, &local), "2");
    EXPECT_EQ(local, 0);

    char folder[9] = {};
    ASSERT_EQ(OsPushLocalFolder(folder, nullptr, nullptr), 0);
    ASSERT_EQ(StoreExpr(folder, "v", "1"), 0);
    EXPECT_EQ(Resolve("v", nullptr, &local), "1");
    EXPECT_EQ(local, 1);
    EXPECT_EQ(Resolve("v", "library"), "3");
}

TEST_F(CasVariablesTest, UndefinedNamesStaySymbolsUnlessSymbolicWorkIsBlocked) {
    EXPECT_EQ(Resolve("nothere"), "code 1");
    CasSetNoSymbolicMode(1);
    EXPECT_EQ(Resolve("nothere"), "raised 65");
    CasBeginAppCall();
    EXPECT_EQ(Resolve("nothere"), "code 1");
    CasEndAppCall();
    CasSetCallContext(1);
    EXPECT_EQ(Resolve("nothere"), "code 1");
}

TEST_F(CasVariablesTest, MissingSystemVariablesAndKeptSequenceTerms) {
    const char* term = "\xE4\x36";  // the a sequence's term n
    EXPECT_EQ(Resolve(term), "code 33");
    CasSetKeepSequenceVars(1);
    EXPECT_EQ(Resolve(term), "code 1");
}

TEST_F(CasVariablesTest, WritesExpressionVariablesAndMapsFailures) {
    const std::vector<std::uint8_t> bytes = Stored("plus(y,2)");
    const auto size = static_cast<std::uint32_t>(bytes.size());
    ASSERT_EQ(CasWriteVariable(bytes.data(), "main", "w", size), 0);
    EXPECT_EQ(Resolve("w"), "plus(y,2)");
    ASSERT_EQ(McsLockVar("main", "w"), 0);
    EXPECT_EQ(CasWriteVariable(bytes.data(), "main", "w", size), kCasNotWritten);
    EXPECT_EQ(CasWriteVariable(bytes.data(), "nofolder", "w", size), kCasInsufficientMemory);

    // Written where the name resolves: an open local level that declares it,
    // else the current folder.
    char folder[9] = {};
    ASSERT_EQ(OsPushLocalFolder(folder, nullptr, nullptr), 0);
    ASSERT_EQ(OsDeclareLocalVar("u", nullptr, nullptr), 0);
    ASSERT_EQ(CasWriteVariableResolved(bytes.data(), "u", size), 0);
    ASSERT_EQ(CasWriteVariableResolved(bytes.data(), "k", size), 0);
    std::uint8_t type = 0;
    EXPECT_EQ(McsFindVar(folder, "u", &type, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(type, kCasVarTypeExpr);
    EXPECT_EQ(McsFindVar("main", "k", nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(CasVariablesTest, AnswerTextSizesAndLimits) {
    std::uint32_t size = 0;
    for (const auto& [text, stored] : {std::pair{"abcde", 8u}, std::pair{"abcd", 8u},
                                       std::pair{"abc", 4u}}) {
        ASSERT_EQ(CasSetAnswerText(text), 0);
        ASSERT_EQ(McsFindVar("@APLWORK", "Answer", nullptr, nullptr, nullptr, &size), 0);
        EXPECT_EQ(size, stored) << text;
    }

    // The buffer holds the longest text and its terminator; a guard byte
    // behind it stays untouched.
    std::vector<char> buffer(kCasTextBufferSize + 2, '#');
    const std::string longest(kCasTextBufferSize, 'x');
    ASSERT_EQ(CasSetAnswerText(longest.c_str()), 0);
    ASSERT_EQ(CasReadAnswerText(buffer.data()), 0);
    EXPECT_EQ(std::string(buffer.data()), longest);
    EXPECT_EQ(buffer[kCasTextBufferSize + 1], '#');

    ASSERT_EQ(CasSetAnswerText((longest + "x").c_str()), 0);
    EXPECT_EQ(CasReadAnswerText(buffer.data()), kCasInsufficientMemory);
    ASSERT_EQ(McsDeleteVar("@APLWORK", "Answer"), 0);
    EXPECT_EQ(CasReadAnswerText(buffer.data()), -1);
}

}  // namespace
}  // namespace tl

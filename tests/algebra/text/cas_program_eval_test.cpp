#include "algebra/text/cas_program_eval.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_heap.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "service_fixture.h"

namespace tl::test {
namespace {

class ProgramEvalTest : public ServiceTest {
protected:
    struct Line {
        int result = -1;
        int code = -1;
        BcdComplex value{};
        std::vector<std::uint8_t> buffer;
    };

    static Line EvalLine(const std::string& typed, int approximate,
                         int capacity = kCasLineBufferBytes) {
        const std::string tokens = Tokens(typed);
        Line line;
        line.buffer.assign(static_cast<std::size_t>(std::max(capacity, kCasLineBufferBytes)), 0);
        line.result =
            CasEvalLineForProgram(tokens.c_str(), static_cast<int>(tokens.size()), &line.value,
                                  line.buffer.data(), &line.code, approximate, capacity);
        return line;
    }

    // The stored expression read back, in the test notation, with the flags
    // of its root.
    static std::string Read(const std::uint8_t* stored) {
        std::string text;
        const int raised = CasWithErrorLevel([&] {
            ExprNode* tree = CasReadStoredExpr(stored, CasStoredLength(stored));
            text = Write(tree);
            CasFreeTree(tree);
        });
        return raised ? "raised " + std::to_string(raised) : text;
    }

    static std::string VarText(const char* name) {
        const char* text = CasVarToTextSafe("main", name);
        return text ? text : "(none)";
    }

    static int VarType(const char* name) {
        std::uint8_t type = 0;
        McsAddr record{}, data{};
        std::uint32_t size = 0;
        return McsFindVar("main", name, &type, &record, &data, &size) == 0 ? type : -1;
    }

    // Algebra memory of twice the usual size, and a block that takes more
    // than half of it: a second one fits only after the memory was emptied,
    // while the rest still holds a large computation.
    static void GrowMemory() {
        CasSetHeapSize(8);
        CasHeapDestroy();
        CasMemoryReset();
    }
    static constexpr std::size_t kLargeBlock = 250000;
    static void HoldLargeBlock() { CasAlloc(kLargeBlock); }
    static bool LargeBlockFits() {
        return CasWithErrorLevel([] { CasFree(CasAlloc(kLargeBlock)); }) == 0;
    }

    // A list of ones; about 10 bytes of stored form each, so 1600 of them are
    // past 15360 but within a larger buffer.
    static std::string BigList(int count = 1600) {
        std::string text = "{1";
        for (int i = 1; i < count; ++i) text += ",1";
        return text + "}";
    }

    static BcdReal Real(int numerator, int denominator) {
        BcdReal a{}, b{};
        BcdFromInt(numerator, a);
        BcdFromInt(denominator, b);
        BcdDiv(a, b);
        return a;
    }
};

TEST_F(ProgramEvalTest, HalfIsANumberWithTheApproximateFlagAndAStoredRationalWithout) {
    const Line approximated = EvalLine("1/2", 1);
    EXPECT_EQ(approximated.result, kCasLineNumber);
    EXPECT_EQ(approximated.code, 0);
    BcdReal half = Real(1, 2);
    EXPECT_EQ(BcdEqualTest(half, approximated.value.re), 1);
    EXPECT_EQ(BcdIsZeroTest(const_cast<BcdReal&>(approximated.value.im)), 1);

    ASSERT_EQ(OsGetSetupFlag(kFlagDecimal), 0);  // standard results
    const Line exact = EvalLine("1/2", 0);
    EXPECT_EQ(exact.result, kCasLineStored);
    EXPECT_EQ(Read(exact.buffer.data()), "rat(1,2)");
}

TEST_F(ProgramEvalTest, NumbersAndOtherResults) {
    struct Case {
        const char* typed;
        int approximate;
        int result;
        const char* stored;  // for stored results
    };
    const Case cases[] = {
        {"2.5", 1, kCasLineNumber, ""},
        {"2.5", 0, kCasLineStored, "rat(5,2)"},  // standard results are exact
        {"1<2", 1, kCasLineNumber, ""},          // TRUE stands for a number
        {"1<2", 0, kCasLineStored, "TRUE()"},
        {"x+x", 0, kCasLineStored, "times(2,x)"},
        {"{1,2}", 0, kCasLineStored, "list(1,2)"},
    };
    for (const Case& c : cases) {
        const Line line = EvalLine(c.typed, c.approximate);
        EXPECT_EQ(line.result, c.result) << c.typed;
        EXPECT_EQ(line.code, 0) << c.typed;
        if (c.result == kCasLineStored) {
            EXPECT_EQ(Read(line.buffer.data()), c.stored) << c.typed;
        }
    }
}

// A line holding apply evaluates only its apply parts, once, and keeps the
// rest as entered.
TEST_F(ProgramEvalTest, ApplyPartsAloneAreEvaluated) {
    const Line line = EvalLine("x+apply(apply(2+3))", 0);
    ASSERT_EQ(line.result, kCasLineStored) << line.code;
    EXPECT_EQ(Read(line.buffer.data()), "plus(x,5)");
    EXPECT_EQ(CasGetDisplayHeld(), 1);
    CasEndCall();
    ASSERT_EQ(OsSetSetupFlag(kFlagDecimal, 1), 0);
    const Line fraction = EvalLine("apply(toFrac(0.5))", 0);
    ASSERT_EQ(fraction.result, kCasLineStored) << fraction.code;
    EXPECT_EQ(Read(fraction.buffer.data()), "rat(1,2)");
}

TEST_F(ProgramEvalTest, FactorComesBackHeld) {
    const Line line = EvalLine("factor(x^2-1)", 0);
    ASSERT_EQ(line.result, kCasLineStored) << line.code;
    // Node flags are not part of the stored form: the hold switch carries
    // the held state to whoever shows the value.
    EXPECT_EQ(CasGetDisplayHeld(), 1);

    CasEndCall();
    ASSERT_EQ(EvalLine("x^2-1", 0).result, kCasLineStored);
    EXPECT_EQ(CasGetDisplayHeld(), 0);
}

TEST_F(ProgramEvalTest, LUOrQRMustBeTheWholeLine) {
    EXPECT_NE(EvalLine("LU(m,l,u)", 0).code, 2);
    EXPECT_NE(EvalLine("QR(m,q,r)", 0).code, 2);
    for (const char* typed : {"2*LU(m,l,u)", "{QR(m,q,r)}", "LU(LU(m,a,b),l,u)"}) {
        const Line line = EvalLine(typed, 0);
        EXPECT_EQ(line.result, kCasLineFailed) << typed;
        EXPECT_EQ(line.code, 2) << typed;
    }
}

TEST_F(ProgramEvalTest, FailuresReportTheirCodeAndEmptyTheMemory) {
    {
        HoldBigBlock();
        const Line line = EvalLine("1+*2", 0);
        EXPECT_EQ(line.result, kCasLineFailed);
        EXPECT_EQ(line.code, 2);
        EXPECT_TRUE(MemoryWasEmptied());
    }
    {
        BcdComplex value{};
        std::vector<std::uint8_t> buffer(kCasLineBufferBytes);
        int code = -1;
        EXPECT_EQ(CasEvalLineForProgram("1", 0, &value, buffer.data(), &code, 0, 0),
                  kCasLineFailed);
        EXPECT_EQ(code, 4);
    }
}

TEST_F(ProgramEvalTest, AResultLargerThanTheBufferFailsWithFourAndEmptiesTheMemory) {
    const std::string big = BigList(1600);
    const Line fits = EvalLine(big, 0, 20000);
    EXPECT_EQ(fits.result, kCasLineStored) << fits.code;
    // About 5000 bytes: a smaller capacity given counts as 15360.
    EXPECT_EQ(EvalLine(BigList(500), 0, 1000).result, kCasLineStored);

    // Room for the work beside a held block, so that 4 can only come from
    // the buffer's capacity.
    GrowMemory();
    for (int capacity : {0, 1000, kCasLineBufferBytes}) {  // small ones count as 15360
        HoldLargeBlock();
        const Line line = EvalLine(big, 0, capacity);
        EXPECT_EQ(line.result, kCasLineFailed) << capacity;
        EXPECT_EQ(line.code, 4) << capacity;
        EXPECT_TRUE(LargeBlockFits()) << capacity;
    }
}

TEST_F(ProgramEvalTest, LineToText) {
    std::vector<std::uint8_t> buffer(kCasLineBufferBytes);
    EXPECT_EQ(CasEvalLineToTextForProgram(Tokens("1/2+1/2").c_str(), buffer.data()), 0);
    EXPECT_EQ(Read(buffer.data()), "1");

    EXPECT_EQ(CasEvalLineToTextForProgram(Tokens("2*LU(m,l,u)").c_str(), buffer.data()), 2);
    GrowMemory();
    HoldLargeBlock();
    EXPECT_EQ(CasEvalLineToTextForProgram(Tokens(BigList()).c_str(), buffer.data()), 4);
    EXPECT_TRUE(LargeBlockFits());
}

TEST_F(ProgramEvalTest, Conditions) {
    struct Case {
        const char* typed;
        int code;
        std::uint8_t truth;
    };
    const Case cases[] = {
        {"1<2", 0, kCasConditionTrue},
        {"2<1", 0, kCasConditionFalse},
        {"1=1 and 2=2", 0, kCasConditionTrue},
        {"x<2", 69, kCasConditionNeither},
        {"x", 69, kCasConditionNeither},
        {"1<*2", 2, kCasConditionNeither},
        {"LU(m,l,u)=1", 2, kCasConditionNeither},
    };
    for (const Case& c : cases) {
        std::uint8_t truth = 99;
        EXPECT_EQ(CasEvalCondition(Tokens(c.typed).c_str(), &truth), c.code) << c.typed;
        EXPECT_EQ(truth, c.truth) << c.typed;
    }
    std::uint8_t truth = 99;
    EXPECT_EQ(CasEvalCondition(nullptr, &truth), 4);
    EXPECT_EQ(truth, kCasConditionNeither);
}

TEST_F(ProgramEvalTest, ConditionForProgramTurnsTheHoldSwitchOffOnlyForTheCall) {
    CasSetDisplayHeld(1);
    std::uint8_t truth = 99;
    EXPECT_EQ(CasEvalConditionForProgram(Tokens("1<2").c_str(), &truth), 0);
    EXPECT_EQ(truth, kCasConditionTrue);
    EXPECT_EQ(CasGetDisplayHeld(), 1);
}

TEST_F(ProgramEvalTest, ListValuesAreStoredIntoNames) {
    EXPECT_EQ(CasStoreElementsToNames("main", Tokens("{a,b}").c_str(), Stored("{1,2}")), 0);
    EXPECT_EQ(VarText("a"), "1");
    EXPECT_EQ(VarText("b"), "2");

    // Matrices of one row or one column pair element by element.
    EXPECT_EQ(CasStoreElementsToNames("main", Tokens("[[c,d]]").c_str(), Stored("[[3,x+1]]")), 0);
    EXPECT_EQ(VarText("c"), "3");
    EXPECT_EQ(VarText("d"), "x+1");
    EXPECT_EQ(CasStoreElementsToNames("main", Tokens("[[c][d]]").c_str(), Stored("[[5][6]]")), 0);
    EXPECT_EQ(VarText("d"), "6");

    // A list element goes into a list variable, others into expressions.
    EXPECT_EQ(CasStoreElementsToNames("main", Tokens("{e,f}").c_str(), Stored("{{1,2},3}")), 0);
    EXPECT_EQ(VarType("e"), kCasStoredList);
    EXPECT_EQ(VarType("f"), kCasStoredExpr);
}

TEST_F(ProgramEvalTest, StoringElementsRefusesMismatches) {
    struct Case {
        const char* names;
        const char* values;
        int code;
    };
    const Case cases[] = {
        {"{a,b}", "{1,2,3}", 9},
        {"{a,b}", "[[1,2]]", 8},
        {"[[a,b]]", "[[1,2,3]]", 9},
        {"{a,b}", "5", 2},
        {"[[a,b][c,d]]", "[[1,2][3,4]]", 2},
        {"{a,2}", "{1,2}", 8},
        {"{a+*b}", "{1,2}", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CasStoreElementsToNames("main", Tokens(c.names).c_str(), Stored(c.values)),
                  c.code)
            << c.names << " " << c.values;
        EXPECT_EQ(VarText("a"), "(none)") << "nothing stored before a shape check";
    }
    EXPECT_EQ(CasStoreElementsToNames("main", Tokens("{a}").c_str(), nullptr), 4);
}

TEST_F(ProgramEvalTest, ALockedNameStopsTheStoreAfterTheNamesBefore) {
    ASSERT_EQ(CasStoreElementsToNames("main", Tokens("{b}").c_str(), Stored("{7}")), 0);
    ASSERT_EQ(McsLockVar("main", "b"), 0);
    EXPECT_EQ(CasStoreElementsToNames("main", Tokens("{a,b,c}").c_str(), Stored("{1,2,3}")), 47);
    EXPECT_EQ(VarText("a"), "1");
    EXPECT_EQ(VarText("b"), "7");
    EXPECT_EQ(VarText("c"), "(none)");
}

TEST_F(ProgramEvalTest, SafeStoreEmptiesTheMemoryAfterAFailure) {
    const std::uint8_t* values = Stored("5");
    const std::string names = Tokens("{a,b}");
    HoldBigBlock();
    EXPECT_EQ(CasStoreElementsToNames("main", names.c_str(), values), 2);
    EXPECT_FALSE(MemoryWasEmptied());
    EXPECT_EQ(CasStoreElementsToNamesSafe("main", names.c_str(), values), 2);
    EXPECT_TRUE(MemoryWasEmptied());
}

TEST_F(ProgramEvalTest, BindNameListBindsTheNamesNotYetBound) {
    ASSERT_EQ(CasBindName("b"), 0);
    const std::string text = Tokens("a,b");
    EXPECT_EQ(CasBindNameList(text.c_str(), static_cast<int>(text.size())), 0);
    EXPECT_TRUE(CasNameIsBound("a"));
    // b was bound already: its count is not raised, one unbind removes it.
    EXPECT_EQ(CasUnbindName("b"), 1);

    HoldBigBlock();
    const std::string broken = Tokens("a+*b");
    EXPECT_EQ(CasBindNameList(broken.c_str(), static_cast<int>(broken.size())), 2);
    EXPECT_TRUE(MemoryWasEmptied());
}

}  // namespace
}  // namespace tl::test

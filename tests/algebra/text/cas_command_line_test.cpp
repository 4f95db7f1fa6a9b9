#include "algebra/text/cas_command_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/text/cas_text_kinds.h"
#include "algebra/text/prg_statement_hooks.h"
#include "base/setup_flags.h"
#include "service_fixture.h"

namespace tl::test {
namespace {

// A statement runner for the tests: answers a chosen status, and can act as
// a Define that ran.
struct FakeRunner {
    static inline int status = 0;
    static inline bool define = false;
    static inline int notices = 0;

    static int Run(const char** tokens, std::uint8_t*) {
        *tokens += std::strlen(*tokens);
        if (define) CasSetDefineFlag(1);
        return status;
    }
    static void Notice() { ++notices; }
    static void Install(int s, bool d = false) {
        status = s;
        define = d;
        notices = 0;
        PrgSetStatementHooks({.runOneStatement = Run, .notifyDefine = Notice});
    }
};

class CommandLineTest : public ServiceTest {
protected:
    struct Outcome {
        int code = -1;
        std::int32_t errorPos = -1;
        std::string tree;  // the result in the test notation; "untouched" when not written
        char firstByte = 0;
    };

    void TearDown() override {
        for (ExprNode* t : copies_) CasFreeTreeWith(t, CasCAllocator().release);
        ServiceTest::TearDown();
    }

    Outcome Eval(const std::string& typed, int flags, int fresh = 0) {
        std::vector<char> line(typed.begin(), typed.end());
        line.push_back('\0');
        ExprNode* untouched = reinterpret_cast<ExprNode*>(&copies_);
        ExprNode* result = untouched;
        Outcome o;
        o.code =
            CasEvalCommandLine(line.data(), &result, CasCAllocator(), flags, &o.errorPos, fresh);
        o.firstByte = line[0];
        if (result == untouched) {
            o.tree = "untouched";
        } else {
            copies_.push_back(result);
            o.tree = Write(result);
        }
        return o;
    }
    Outcome Statement(const std::string& typed) { return Eval(typed, kCasLineStatement); }
    Outcome Plain(const std::string& typed, int fresh = 0) { return Eval(typed, 0, fresh); }
    ExprNode* LastResult() const { return copies_.back(); }

private:
    std::vector<ExprNode*> copies_;
};

TEST_F(CommandLineTest, StatementsEvaluateExpressionLines) {
    struct Case {
        const char* typed;
        const char* tree;
    };
    const Case cases[] = {
        {"1+2", "3"},           {"1/2+1/3", "rat(5,6)"}, {"x+x", "times(2,x)"},
        {"\"abc\"", "\"abc\""}, {"1<2", "TRUE()"},       {"2<1", "FALSE()"},
    };
    for (const Case& c : cases) {
        const Outcome o = Statement(c.typed);
        EXPECT_EQ(o.code, 0) << c.typed;
        EXPECT_EQ(o.tree, c.tree) << c.typed;
        EXPECT_EQ(CasGetStatementMark(), 1) << c.typed;
    }
}

TEST_F(CommandLineTest, AHeldStatementLeavesTheHoldSwitchOnForThePlainCall) {
    ASSERT_EQ(Statement("factor(x^2-1)").code, 0);
    EXPECT_EQ(CasGetDisplayHeld(), 1);
    ASSERT_EQ(Statement("x^2-1").code, 0);
    EXPECT_EQ(CasGetDisplayHeld(), 0);
}

TEST_F(CommandLineTest, PlainCallsParseWithoutEvaluating) {
    const Outcome o = Plain("1+2");
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.tree, "plus(1,2)");
    EXPECT_EQ(CasGetStatementMark(), 0);
}

TEST_F(CommandLineTest, AnEmptyLineFailsWithoutTouchingTheResult) {
    for (int flags : {0, kCasLineStatement}) {
        const Outcome o = Eval("", flags);
        EXPECT_EQ(o.code, 2);
        EXPECT_EQ(o.errorPos, 0);
        EXPECT_EQ(o.tree, "untouched");
    }
    // Spaces alone are no expression either.
    for (int flags : {0, kCasLineStatement}) {
        const Outcome o = Eval("  ", flags);
        EXPECT_NE(o.code, 0) << flags;
        EXPECT_EQ(o.tree, "untouched") << flags;
    }
}

TEST_F(CommandLineTest, StatementFailures) {
    struct Case {
        const char* typed;
        int code;
    };
    const Case cases[] = {
        {"Pause", 41},  // the command alone
        {"baseConvert(FF,16,2)x", 2},
        {"baseConvert(FF,17,2)", 2},
        {"baseConvert(100000000,16,2)", 28},
        {"1+", 2},         // from the token conversion
        {"Cls", 41},       // commands wait for the interpreter
        {"1{EE0F}a", 41},  // so does the store arrow
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Statement("1").code, 0);
        HoldBigBlock();
        const Outcome o = Statement(Bytes(c.typed));
        EXPECT_EQ(o.code, c.code) << c.typed;
        EXPECT_EQ(o.tree, "untouched") << c.typed;
        EXPECT_EQ(o.firstByte, '\0') << c.typed;
        EXPECT_EQ(CasGetStatementMark(), 0) << c.typed;
        EXPECT_TRUE(MemoryWasEmptied()) << c.typed;
    }
}

TEST_F(CommandLineTest, BaseConvertRunsAsTheStringOfItsDigits) {
    EXPECT_EQ(Statement("baseConvert(FF,16,2)").tree, "\"11111111\"");
    EXPECT_EQ(Statement("baseConvert(255,10,16)").tree, "\"FF\"");
}

TEST_F(CommandLineTest, StatusesThatAreResultsBecomeLeaves) {
    struct Case {
        int status;
        const char* tree;
    };
    const Case cases[] = {
        {18, "noSolution()"}, {106, "done()"}, {201, "Undefined()"}, {246, "TRUE()"}, {247, "FALSE()"},
    };
    for (const Case& c : cases) {
        FakeRunner::Install(c.status);
        const Outcome o = Statement("1");
        EXPECT_EQ(o.code, 0) << c.status;
        EXPECT_EQ(o.tree, c.tree) << c.status;
    }
    FakeRunner::Install(35);
    EXPECT_EQ(Statement("1").code, 35);
}

TEST_F(CommandLineTest, CodeToResultNode) {
    ASSERT_EQ(CasWithErrorLevel([] {
                  std::uint16_t code = 201;
                  ExprNode* leaf = CasCodeToResultNode(&code);
                  EXPECT_EQ(code, 0);
                  ASSERT_NE(leaf, nullptr);
                  EXPECT_EQ(leaf->kind, kExprUndefined);
                  CasFreeTree(leaf);
                  code = 241;  // Identity is no result of its own here
                  EXPECT_EQ(CasCodeToResultNode(&code), nullptr);
                  EXPECT_EQ(code, 241);
              }),
              0);
}

TEST_F(CommandLineTest, TextsThatAreResultsByThemselves) {
    struct Case {
        const char* typed;
        int kind;
    };
    const Case cases[] = {
        {"no solution", kKindNoSolution}, {"No Solution", kKindNoSolution},
        {"NO SOLUTION", kKindNoSolution}, {"Done", kKindDone},
        {"Identity", kKindIdentity},
    };
    for (const Case& c : cases) {
        const Outcome o = Plain(c.typed);
        ASSERT_EQ(o.code, 0) << c.typed;
        EXPECT_EQ(LastResult()->kind, c.kind) << c.typed;
    }
}

TEST_F(CommandLineTest, AParseErrorAfterAStatementIsAnErrorResult) {
    // The token conversion takes "1+*2" and the parser refuses it.
    ASSERT_EQ(Statement("1").code, 0);
    const Outcome after = Plain("1+*2");
    EXPECT_EQ(after.code, 0);
    EXPECT_EQ(after.tree, "err(2)");
    EXPECT_EQ(after.errorPos, 2) << "the code, not the position";
    EXPECT_EQ(CasGetStatementMark(), 0);

    HoldBigBlock();
    const Outcome alone = Plain("1+*2");
    EXPECT_EQ(alone.code, 2);
    EXPECT_EQ(alone.errorPos, 3);
    EXPECT_EQ(alone.tree, "untouched");
    EXPECT_EQ(alone.firstByte, '\0');
    EXPECT_TRUE(MemoryWasEmptied());

    // fresh ends the statement's state first.
    ASSERT_EQ(Statement("1").code, 0);
    EXPECT_EQ(Plain("1+*2", 1).code, 2);
}

TEST_F(CommandLineTest, StringsAreQuotedForTextAndUnquotedAfterAStatement) {
    // The string a"b\c, typed with its quote and its backslash escaped.
    const Outcome statement = Statement("\"a\\\"b\\\\c\"");
    ASSERT_EQ(statement.code, 0);
    EXPECT_EQ(statement.tree, "\"a\\\\\\\"b\\\\\\\\c\"");

    // The result's text in a plain call with the mark set: back to a"b\c.
    const Outcome back = Plain("\"a\\\"b\\\\c\"");
    ASSERT_EQ(back.code, 0);
    EXPECT_EQ(back.tree, "\"a\\\"b\\\\c\"");

    // Without a statement the escapes stay for the text writer.
    const Outcome plain = Plain("\"a\\\"b\"");
    ASSERT_EQ(plain.code, 0);
    EXPECT_EQ(plain.tree, "\"a\\\\\\x05b\"");
}

TEST_F(CommandLineTest, RequoteModes) {
    struct Case {
        const char* text;
        int mode;
        const char* out;
    };
    const Case cases[] = {
        {"a\"b\\c", 1, "a\\\"b\\\\c"},
        {"a\"b\\c", 2, "a\\\"b\\c"},
        {"a\\\"b\\\\c", 0, "a\"b\\c"},
        {"a\x05z", 0, "a\"z"},
        {"a\x05z", 1, "a\\\x05z"},
        {"\xE0\"x", 1, "\xE0\"x"},  // the quote is a second byte here
        {"\xE0\\x", 0, "\xE0\\x"},
        {"end\\", 0, "end"},
    };
    for (const Case& c : cases) {
        std::string out;
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* list = CasNewNode1(kExprList, CasNewString(c.text));
                      ExprNode* text = CasNewNode1(kExprText, CasNewString(c.text));
                      ExprNode* tree = CasNewNode2(kExprPlus, list, text);
                      CasRequoteStrings(tree, c.mode);
                      out = tree->args.first->args.first->text;
                      EXPECT_STREQ(tree->args.rest->node->args.first->text, c.text);
                      CasFreeTree(tree);
                  }),
                  0);
        EXPECT_EQ(out, c.out) << Notation(c.text) << " mode " << c.mode;
    }
}

TEST_F(CommandLineTest, DecimalsAreReapproximatedOnlyAfterAStatement) {
    ASSERT_EQ(OsSetSetupFlag(kFlagDecimal, 1), 0);
    ASSERT_EQ(Statement("1/4").code, 0);
    EXPECT_EQ(Plain("1/4").tree, "0.25");
    EXPECT_EQ(Plain("1/4").tree, "rat(1,4)") << "the mark went with the call before";

    // A statement whose result came from toFrac stays exact.
    ASSERT_EQ(Statement("toFrac(0.25)").code, 0);
    EXPECT_EQ(Plain("1/4").tree, "rat(1,4)");
}

TEST_F(CommandLineTest, FixFormatRewriteKeepsTheValueOfComplexNumbers) {
    struct Case {
        const char* in;
        const char* shown;
    };
    const Case cases[] = {
        {"cplx(2.0,-1.0)", "times(-1.0,cplx(-2.0,1.0))"},
        {"cplx(0.0,-1.0)", "times(-1.0,cplx(0.0,1.0))"},
        {"cplx(2.0,3.0)", "times(1.0,cplx(2.0,3.0))"},
        {"plus(x,cplx(1.5,-1.0))", "plus(x,times(-1.0,cplx(-1.5,1.0)))"},
    };
    for (const Case& c : cases) {
        std::string shown, value, expected;
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* tree = CasComplexForNumberFormat(Build(c.in));
                      shown = Write(tree);
                      ExprNode* evaluated = CasEvaluate(tree);
                      value = Write(evaluated);
                      CasFreeTree(evaluated);
                      ExprNode* original = CasEvaluate(Build(c.in));
                      expected = Write(original);
                      CasFreeTree(original);
                  }),
                  0);
        EXPECT_EQ(shown, c.shown) << c.in;
        EXPECT_EQ(value, expected) << c.in;
    }
}

TEST_F(CommandLineTest, ADefineIsNoticedOnceAtTheSuccessfulEnd) {
    FakeRunner::Install(106, true);
    ASSERT_EQ(Statement("1").code, 0);
    EXPECT_EQ(FakeRunner::notices, 1);
    EXPECT_EQ(CasGetDefineFlag(), 0);
    ASSERT_EQ(Plain("1").code, 0);
    EXPECT_EQ(FakeRunner::notices, 1);

    FakeRunner::Install(35, true);
    EXPECT_EQ(Statement("1").code, 35);
    EXPECT_EQ(FakeRunner::notices, 0);
}

TEST_F(CommandLineTest, HeldDisplayFlagPutsTheResultInTheHeldForm) {
    const Outcome o = Eval("-(a+b)", kCasLineHeldDisplay);
    ASSERT_EQ(o.code, 0);
    EXPECT_NE(o.tree.find("displayParens("), std::string::npos) << o.tree;
}

TEST_F(CommandLineTest, ALineLongerThanTheBufferFailsBeforeAnyCopy) {
    const std::string longest(kCasCommandLineMax, '1');
    EXPECT_NE(Plain(longest).code, 110);
    const Outcome o = Plain(longest + "1");
    EXPECT_EQ(o.code, 110);
    EXPECT_EQ(o.firstByte, '\0');
}

TEST_F(CommandLineTest, FailuresInsideAnEnclosingLevelAreRaisedIntoIt) {
    int code = -1;
    const int raised = CasWithErrorLevel([&] { code = Statement("Pause").code; });
    EXPECT_EQ(raised, 41);
    EXPECT_EQ(code, -1);
}

TEST_F(CommandLineTest, ABreakFailsTheCallWithItsCode) {
    host.QueueBreak(1);
    const Outcome o = Statement("1+2");
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.tree, "untouched");
    EXPECT_EQ(o.firstByte, '\0');
}

}  // namespace
}  // namespace tl::test

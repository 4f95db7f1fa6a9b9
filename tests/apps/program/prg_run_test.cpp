// Runs, calls and the records they leave: Define's variable, functions with
// statements called from expressions, the paused run in "@APLWORK", compiled
// areas that do not hold together, and the permissions by statement mode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/kernel/cas_modes.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_control.h"
#include "apps/program/prg_dispatch.h"
#include "apps/program/prg_program.h"
#include "apps/program/prg_run.h"
#include "apps/program/prg_state.h"
#include "base/host_bridge.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "program_fixture.h"

namespace tl {
namespace {

using test::ProgramTest;

std::string Data(const char* folder, const char* name, std::uint8_t* type = nullptr) {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder, name, type, nullptr, &data, &size)) return {};
    return std::string(reinterpret_cast<const char*>(McsPtr(data, size)), size);
}

class RunTest : public ProgramTest {};

TEST_F(RunTest, DefineOnACommandLineStoresAnExpressionFunction) {
    ASSERT_EQ(Line("Define f(x)=x^2"), "Done");
    std::uint8_t type = 0;
    const std::string data = Data("main", "f", &type);
    EXPECT_EQ(type, 72);
    // No source, the compiled length (parameters, body, two NULs), kind 3, a
    // zero word, then "x", 0, the body's tokens, 0, padding.
    const std::string expected("\0\0\0\0\x06\0\0\0\x03\0\0\0\0\0\0\0x\0x^2\0", 21);
    EXPECT_EQ(data.substr(0, 21), expected);
    EXPECT_EQ(data.size() % 4, 0u);
    EXPECT_TRUE(PrgGetSystemChanged());
    EXPECT_EQ(Line("f(4)"), "16");
    // A variable of the name that is no function is replaced; a failed
    // definition leaves it as it was.
    EXPECT_EQ(Line("5->g"), "5");
    EXPECT_EQ(Line("Define g(x)=g(x)"), "#75");
    EXPECT_EQ(Line("g"), "5");
    EXPECT_EQ(Line("Define g(x,y)=x*y"), "Done");
    EXPECT_EQ(Line("g(2,3)"), "6");
}

class FunctionTest : public ProgramTest {
protected:
    // The display conversion's switch that lets an expression run statements.
    FunctionTest() { CasSetProgramCall(1); }
};

TEST_F(FunctionTest, AFunctionWithStatementsRunsFromAnExpression) {
    ASSERT_EQ(Compile("fn", "x", "Local t\nx*2->t\nReturn t+1", 72, 2), 0);
    EXPECT_EQ(Line("fn(3)"), "7");
    EXPECT_EQ(Line("fn(3)+fn(1)"), "10");
    // Its level is closed again.
    EXPECT_EQ(OsGetLocalDepth(), 0);
    // Without Return its value is the last statement's.
    ASSERT_EQ(Compile("last", "x", "Local t\nx+1", 72, 2), 0);
    EXPECT_EQ(Line("last(1)"), "2");
}

TEST_F(FunctionTest, AFunctionStoresOnlyIntoItsOwnLocals) {
    const struct {
        const char* body;
        const char* shown;
    } cases[] = {
        {"Local t\nx->G", "#76"},         // a name outside the level
        {"Local t\nx->main\\t", "#76"},  // a folder written
        {"Print x", "#42"},               // a program command
        {"LU([[1]],a,b)", "#42"},         // LU and QR are not for functions
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        ASSERT_EQ(Compile("fn", "x", c.body, 72, 2), 0);
        EXPECT_EQ(Line("fn(1)"), c.shown);
        EXPECT_EQ(OsGetLocalDepth(), 0);
    }
    // A program call statement in a function.
    ASSERT_EQ(Compile("p", "", "1"), 0);
    ASSERT_EQ(Compile("fn", "x", "p()", 72, 2), 0);
    EXPECT_EQ(Line("fn(1)"), "#107");
}

TEST_F(FunctionTest, AProgramFromAnExpressionRunsAloneButNotDuringARun) {
    ASSERT_EQ(Compile("q", "n", "Return n*5"), 0);
    // From Main: a run of its own.
    EXPECT_EQ(Line("q(2)"), "10");
    // During a run it would empty the running program's levels: refused.
    ASSERT_EQ(Compile("p", "", "1->A\n1+q(1)->R\n2->A"), 0);
    EXPECT_EQ(Run("p"), 107);
    EXPECT_STREQ(place.name, "p");
    EXPECT_EQ(place.line, 2);
    EXPECT_EQ(Value("A"), "1");
    EXPECT_EQ(OsGetLocalDepth(), 0);
}

TEST_F(RunTest, PauseKeepsItsPlaceInTheWorkFolder) {
    ASSERT_EQ(Compile("prog", "", "1->A\nPause\n2->A"), 0);
    ASSERT_EQ(Run("prog"), 105);
    std::uint8_t type = 0;
    const std::string position = Data("@APLWORK", "prg_kADR", &type);
    EXPECT_EQ(type, 78);
    ASSERT_EQ(position.size(), 24u);
    EXPECT_EQ(position.substr(0, 10), std::string("main\0\0\0\0\0\0", 10));
    EXPECT_EQ(position.substr(10, 10), std::string("prog\0\0\0\0\0\0", 10));
    // The offset: behind the Pause token in the variable.
    const std::uint32_t offset = static_cast<std::uint8_t>(position[20]) |
                                 static_cast<std::uint8_t>(position[21]) << 8;
    const std::string data = Data("main", "prog");
    EXPECT_EQ(data.substr(offset - 2, 2), "\xE8\x27");
    const std::string state = Data("@APLWORK", "prg_kCTR", &type);
    EXPECT_EQ(type, 78);
    ASSERT_EQ(state.size(), 16u);
    EXPECT_EQ(state[14], kPrgCallProgram);
    // The run's level stays open until the run goes on or is abandoned.
    EXPECT_EQ(OsGetLocalDepth(), 1);
    PrgAbandonPause();
    EXPECT_EQ(OsGetLocalDepth(), 0);
    EXPECT_TRUE(Data("@APLWORK", "prg_kADR").empty());
    EXPECT_TRUE(Data("@APLWORK", "prg_kCTR").empty());
    EXPECT_EQ(PrgRun("", "", result, &place, true), 65);
    // While Main evaluates, Pause is stepped over.
    PrgSetMainEvaluation(true);
    EXPECT_EQ(Run("prog"), 106);
    EXPECT_EQ(Value("A"), "2");
}

TEST_F(RunTest, ErrorLinesCountLinesNotTheForTestsInnerEnd) {
    ASSERT_EQ(Compile("prog", "", "For 1->I To 2\nNext\n'note\nIf Q>0:Then:1->A:IfEnd"), 0);
    EXPECT_EQ(Run("prog"), 69);
    EXPECT_STREQ(place.folder, "main");
    EXPECT_STREQ(place.name, "prog");
    EXPECT_EQ(place.line, 4);
}

TEST_F(RunTest, WaitsAndTheirArguments) {
    ASSERT_EQ(Compile("prog", "", "Wait -1"), 0);
    EXPECT_EQ(Run("prog"), 16);
    ASSERT_EQ(Compile("prog", "", "Wait \"s\""), 0);
    EXPECT_EQ(Run("prog"), 32);
    ASSERT_EQ(Compile("prog", "", "GetPen X,Y"), 0);
    host.QueueEvent([] {
        HostSetPenPosition(12, 34);
        HostSetPenDown();
    });
    EXPECT_EQ(Run("prog"), 106);
    EXPECT_EQ(Value("X"), "12");
    EXPECT_EQ(Value("Y"), "34");
    HostSetPenUp();
    EXPECT_EQ(Run("prog"), 106);
    EXPECT_EQ(Value("X"), "0");
}

// A compiled area as a file or a link may bring it: kind 1 without source.
std::string Raw(const std::string& area, std::uint32_t kind = 1, std::uint32_t compiled = 0) {
    std::string bytes;
    for (std::uint32_t w : {0u, compiled ? compiled : static_cast<std::uint32_t>(area.size()), kind})
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(w >> (8 * i));
    return bytes + area;
}

TEST_F(RunTest, CompiledAreasThatDoNotHoldTogetherAreRefused) {
    const std::string end("\0\xFF", 2);
    const struct {
        const char* what;
        std::string bytes;
        int code;
    } cases[] = {
        {"a valid area", Raw(std::string("\0" "1\xE0\x09" "A\xFF", 6)), 0},
        {"a jump to the end", Raw(std::string("\0\xE8\x04\0\0\0\x13\xFF", 8)), 0},
        {"not compiled", Raw(end, 1, 0) .substr(0, 12) + std::string(4, '\0'), 104},
        {"a text", Raw(end, 0), 104},
        {"an expression function", Raw(end, 3), 104},
        {"longer than the variable", Raw(end, 1, 40), 104},
        {"no end byte", Raw(std::string("\0" "1+1", 4)), 104},
        {"a unit cut at the end", Raw(std::string("\0\xE0", 2)), 104},
        {"a code no routine serves", Raw(std::string("\0\xE8\x0F\xFF", 4)), 104},
        {"a block command", Raw(std::string("\0\xE8\x16" "A\xFF", 5)), 104},
        {"a command past the table", Raw(std::string("\0\xEA\x00\xFF", 4)), 104},
        {"a jump past the area", Raw(std::string("\0\xE8\x04\0\0\x10\0\xFF", 8)), 104},
        {"a jump into the parameters", Raw(std::string("\0\xE8\x04\0\0\0\x0C\xFF", 8)), 104},
        {"a jump into a unit", Raw(std::string("\0\xEE\x0F\xE8\x04\0\0\0\x0E\xFF", 10)), 104},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint32_t body = 0;
        EXPECT_EQ(PrgCheckCompiled(reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                   static_cast<std::uint32_t>(c.bytes.size()), &body),
                  c.code);
        std::string stored = c.bytes;
        stored.resize((stored.size() + 3) & ~std::size_t{3}, '\0');
        McsDeleteVar("main", "raw");
        ASSERT_EQ(McsStoreVar("main", "raw", 71, static_cast<std::uint32_t>(stored.size()),
                              reinterpret_cast<const std::uint8_t*>(stored.data())),
                  0);
        EXPECT_EQ(Run("raw"), c.code ? c.code : 106);
    }
}

TEST_F(RunTest, CommandsAllowedByStatementMode) {
    int line = 0, function = 0, skipped = 0;
    for (int token = kPrgFirstTableToken; token <= kPrgLastTableToken; ++token) {
        const auto t = static_cast<std::uint16_t>(token);
        if (PrgCheckCommandAllowed(t, kPrgModeLine) == 0) ++line;
        if (PrgCheckCommandAllowed(t, kPrgModeFunction) == 0) ++function;
        EXPECT_EQ(PrgCheckCommandAllowed(t, kPrgModeProgram), 0);
        if (PrgCmdTable()[token - kPrgFirstTableToken] == PrgCmdSkipArgs) ++skipped;
    }
    EXPECT_EQ(line, 90);
    EXPECT_EQ(function, 2);  // Local and RandSeed
    EXPECT_EQ(skipped, 46);
    EXPECT_EQ(PrgCheckCommandAllowed(kPrgTokReturn, kPrgModeFunction), 0);
    EXPECT_EQ(PrgCheckCommandAllowed(kPrgCodeJump, kPrgModeFunction), 0);
    EXPECT_EQ(PrgCheckCommandAllowed(kPrgTokStop, kPrgModeFunction), 42);
    EXPECT_EQ(PrgCheckCommandAllowed(kPrgTokReturn, kPrgModeLine), 41);
    // The words that are arguments of other commands do nothing as statements.
    ASSERT_EQ(Compile("prog", "", "1->A\nStatGraph 1,On,Scatter\n2->A"), 0);
    EXPECT_EQ(Value("0"), "0");
}

}  // namespace
}  // namespace tl

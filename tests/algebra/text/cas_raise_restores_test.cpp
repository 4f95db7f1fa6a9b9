// A raise that passes through a routine which set a mode or switch for its
// work leaves them as the routine found them: one case per routine, each
// raising from inside it while an outer level waits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_call.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_heap.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_stored_swap.h"
#include "algebra/kernel/cas_with.h"
#include "algebra/text/cas_app_tree_services.h"
#include "algebra/text/cas_command_line.h"
#include "algebra/text/cas_graph_fn.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_tree_copy.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "service_fixture.h"

namespace tl::test {
namespace {

constexpr int kRaised = 77;  // what the armed break poll raises
constexpr int kKindRSolve = 197;
constexpr int kComplexFlag = 3;  // setup flag: the complex format

// The break poll raises once `when` holds: as soon as the routine under test
// has changed what it must put back.
std::function<bool()> g_when;

int ArmedPoll() {
    return g_when && g_when() ? kRaised : 0;
}

// Who raises: the break poll once the routine changed its words, the break
// poll at once, or the routine itself.
enum class Raiser { kOnceChanged, kAtOnce, kRoutine };

struct RaiseCase {
    const char* routine;
    std::function<void()> before;        // what the routine's caller had set
    std::function<std::string()> words;  // what the routine must put back
    std::function<void()> run;
    int code = kRaised;  // the code that reaches the outer level
    Raiser raiser = Raiser::kOnceChanged;
};

std::string Word(const char* name, int value) {
    return std::string(name) + "=" + std::to_string(value) + " ";
}

ExprNode* CTree(const char* notation) {
    ExprNode* tree = Build(notation);
    ExprNode* copy = CasCopyTreeWith(tree, std::malloc, std::free);
    CasFreeTree(tree);
    return copy;
}

std::vector<std::uint8_t> StoredForm(const char* notation) {
    ExprNode* tree = Build(notation);
    std::vector<std::uint8_t> bytes(CasStoredSize(tree), 0);
    EXPECT_NE(CasWriteStoredExpr(&tree, bytes.data(), bytes.size()), nullptr);
    CasFreeTree(tree);
    return bytes;
}

// The inequality solver raises while this is in place.
class RaisingSolver {
public:
    RaisingSolver() : kept_(CasGetServices().solve) {
        CasSolveServices raising{};
        raising.solveInequality = [](ExprNode*, const ExprNode*) -> ExprNode* {
            CasRaise(kRaised);
        };
        CasSetSolveServices(raising);
    }
    ~RaisingSolver() { CasSetSolveServices(kept_); }
    RaisingSolver(const RaisingSolver&) = delete;
    RaisingSolver& operator=(const RaisingSolver&) = delete;

private:
    CasSolveServices kept_;
};

// The program service: a program that raises while it runs.
int RaisingProgram(const char*, const char*, std::uint8_t*) {
    CasRaise(kRaised);
}

int ProgramVariable(const char*, const char*, const char**, const char**, std::uint8_t* mode) {
    *mode = 0;  // a program, not a function or a text
    return 0;
}

class CasRaiseRestoresTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        CasServices services{};
        services.pollBreak = ArmedPoll;
        CasSetServices(services);
    }
    void TearDown() override {
        g_when = nullptr;
        ServiceTest::TearDown();
    }
};

TEST_F(CasRaiseRestoresTest, EveryRoutinePutsItsModesBack) {
    static std::vector<std::uint8_t> function;
    const BcdReal two = CasRealFromText("2");
    const std::vector<RaiseCase> cases = {
        {"CasApproximateCopy", [] { CasSetDisplayHeld(1); },
         [] { return Word("displayHeld", CasGetDisplayHeld()); },
         [] { std::free(CasApproximateCopy(Build("plus(x,1)"))); }},
        // The tree handed over is freed on the way out (the leak check sees it).
        {"CasApplyFunctionSafe", [] {}, [] { return std::string(); },
         [] { CasApplyFunctionSafe(CTree("plus(x,1)"), CasEvaluate); }, kRaised, Raiser::kAtOnce},
        {"CasApplyBinarySafe", [] {}, [] { return std::string(); },
         [] { CasApplyBinarySafe(CTree("plus(x,1)"), 0, CasEvalForApp); }, kRaised,
         Raiser::kAtOnce},
        {"CasNumericAtSolve", [] { CasGlobals().modes.numericSolve = 3; },
         [] { return Word("numericSolve", CasGlobals().modes.numericSolve); },
         [&] { CasNumericAtSolve(Build("plus(x,1)"), Build("x"), two); }},
        {"CasNumericAtSolveMode",
         [] {
             CasSetApproxRequested(0);
             CasSetComplexResults(1);
             OsSetSetupFlag(kComplexFlag, 2);
         },
         [] {
             return Word("approx", CasApproxRequested()) +
                    Word("complexResults", CasGetComplexResults()) +
                    Word("complexFlag", OsGetSetupFlag(kComplexFlag));
         },
         [&] { CasNumericAtSolveMode(Build("plus(x,1)"), Build("x"), two, 1); }},
        {"CasAssistEvalTree", [] { CasClearSolveMark(); },
         [] { return Word("inSolve", CasInSolve()); },
         [] { CasAssistEvalTree(Build("solve(eq(x,1),x)")); }},
        // The inequality solver it asks raises.
        {"CasWithSignum", [] { CasSetComplexCalc(1); },
         [] { return Word("complexCalc", CasComplexCalc()); },
         [] {
             const RaisingSolver solver;
             CasWithSignum(Build("signum(x)"), Build("gt(x,0)"));
         },
         kRaised, Raiser::kRoutine},
        {"CasDistributeAll", [] { CasSetExpandMode(0); },
         [] { return Word("expandMode", CasGetExpandMode()); },
         [] { CasDistributeAll(Build("times(plus(a,b),plus(c,d))"), false); }},
        {"CasEvalForApp", [] { CasGlobals().modes.recurrence = false; },
         [] {
             return Word("recurrence", CasGlobals().modes.recurrence) +
                    Word("bound", CasGlobals().work.bound[0].text[0]);
         },
         [] { CasEvalForApp(Build("k" + std::to_string(kKindRSolve) + "(eq(u,1),u,n)"), 0); }},
        {"CasEvalForAppSafe", [] { CasSetDecimalMode(0); },
         [] { return Word("decimalMode", CasGetDecimalMode()); },
         [] { CasEvalForAppSafe(CTree("plus(x,1)"), 1); }},
        {"CasStoredSwapOrder", [] { CasSetFlagOrder(0); },
         [] {
             return Word("swap", CasGetSwapBytes()) + Word("flagOrder", CasGetFlagOrder()) +
                    Word("bindingOff", TxtGlobals().storedBindingOff);
         },
         [] {
             std::uint8_t block[1] = {0};
             CasStoredSwapOrder(block, sizeof block, 1);
         },
         kTxtErrDataType, Raiser::kRoutine},
        {"CasStoredFunctionPrepareVar",
         [] {
             function = StoredForm("div(1,x)");
             CasSetCallContext(0);
         },
         [] {
             return Word("callContext", CasGetCallContext()) + Word("inAppCall", CasInAppCall());
         },
         [] { std::free(CasStoredFunctionPrepareVar(function.data(), "x")); }},
        {"CasAppCall", [] { CasSetApproxRequested(0); },
         [] {
             return Word("approx", CasApproxRequested()) +
                    Word("callContext", CasGetCallContext()) + Word("inAppCall", CasInAppCall());
         },
         [] { CasAppCall([]() -> int { CasRaise(kRaised); }); }, kRaised, Raiser::kRoutine},
        {"CasCallUserFunction",
         [] {
             CasSetTextServices({.getTextVarMode = ProgramVariable});
             CasSetProgramServices({.runFromExpression = RaisingProgram});
             CasSetProgramCall(1);
             CasFreeTree(CasBindNameNode(Build("w")));
         },
         [] { return std::string(CasGlobals().work.bound[0].text); },
         [] {
             CasCallUserFunction("main", "prog", Build("call(prog,list(1))"), Build("list(1)"),
                                 "prog", 0);
         },
         kRaised, Raiser::kRoutine},
        // A parse that runs out of algebra memory in a heap of 128 KB.
        {"CasEvalCommandLine",
         [] {
             CasSetHeapSize(2);
             CasHeapDestroy();
             CasMemoryReset();
             CasSetTextBufferState(5);
         },
         [] { return Word("textBufferState", CasGetTextBufferState()); },
         [] {
             std::string line = "1";
             while (line.size() + 2 < kCasCommandLineMax) line += "+1";
             ExprNode* result = nullptr;
             std::int32_t position = 0;
             const int code =
                 CasEvalCommandLine(line.data(), &result, CasCAllocator(), 0, &position, 1);
             CasFreeTreeWith(result, std::free);
             // Raised or returned, the failure reaches the caller.
             if (code != 0) CasRaise(code);
         },
         kCasInsufficientMemory, Raiser::kRoutine},
    };
    for (const RaiseCase& c : cases) {
        SCOPED_TRACE(c.routine);
        CasMemoryReset();
        c.before();
        const std::string before = c.words();
        if (c.raiser == Raiser::kOnceChanged) g_when = [&] { return c.words() != before; };
        if (c.raiser == Raiser::kAtOnce) g_when = [] { return true; };
        const int code = CasWithErrorLevel([&] { c.run(); });
        g_when = nullptr;
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(CasErrorDepth(), 0);
        EXPECT_EQ(c.words(), before);
    }
}

}  // namespace
}  // namespace tl::test

// The algebra kernel's process-wide state, gathered in one place so that a
// test fixture (or a restart of the virtual handheld) returns it to program
// start with one call. Each part of the kernel keeps its words here.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "algebra/kernel/cas_heap.h"
#include "algebra/kernel/cas_kind_catalogue.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_pool.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr int kCasMaxErrorLevels = 10;
inline constexpr int kCasMessageTextBytes = 20;  // 19 characters and a terminator
// The result note's text: the financial solver's longest note and a terminator.
inline constexpr int kCasResultNoteBytes = 256;

// The names bound during the current computation. An entry holds the longest
// folder-qualified name (11 + "$" + 11 characters) with its terminator, and
// the binding count.
inline constexpr int kCasBoundNameCount = 52;
inline constexpr int kCasBoundNameBytes = 24;
inline constexpr int kCasLetterCount = 52;  // "A"-"Z", then "a"-"z"

struct CasBoundName {
    char text[kCasBoundNameBytes];  // empty: this and every later entry unused
    std::uint8_t count;
};

// The computation's work state: bound names and the letters known to name no
// variable.
struct CasWorkState {
    CasBoundName bound[kCasBoundNameCount] = {};
    bool letterMissing[kCasLetterCount] = {};
};

// An evaluation or dispatch hook: a node's result, or null to go on as usual.
using CasNodeHook = ExprNode* (*)(ExprNode* node);

// The mode words every computation starts from. The entry points' start step
// and Base-N return them to that start with CasResetComputationModes.
struct CasComputationModes {
    int numberOrder = 0;         // how numbers compare in the canonical order
    bool piecewiseKeep = false;  // an undecided piecewise node is kept
    int termOrder = 0;           // the ordering variant (setup flag 32)
    bool varsReal = false;       // names are real variables (setup flag 37)
    bool indeterminatePower = false;  // infinity^0 or 1^infinity was made 1
    // Context marks, set while the arguments of some kinds are evaluated.
    bool inLogArg = false;       // ln, log
    bool inSolve = false;        // solve, its arguments and its handler
    bool inSolveArgs = false;    // solve, fMin, fMax
    bool inIterArgs = false;     // the product and summation signs, seq
    bool inWithArgs = false;     // with
    bool integrateMark = false;  // the integrator is at work
    bool assistantOutput = false;
    bool assistantParsing = false;
    bool keepSignumZero = false;  // set by the derivative at a point
    // The derivative of |u| is signum(u) u' whatever the complex switch says
    // (set around the derivatives that limits take).
    bool absAsSignum = false;
    // A first derivative is being evaluated at the point 0.
    bool diffAtZero = false;
    // An rSolve call was parsed: its handler reads the sequence variables as
    // the terms of a recurrence. Cleared when a parse starts.
    bool recurrence = false;
    // How the sign tests read quantities that are only non-negative
    // (cas_sign_tests.h): 1 loose, 0 strict, 2 loose inside a sum's terms.
    int signTestMode = 1;
    // Numbers the constn(n) constants of periodic solutions, 1 to 256.
    int constnCounter = 1;
    int expandMode = 0;  // the expansion's mode word (cas_expand.h)
    // The computation holds a command that binds a variable of its own.
    bool binderSwitch = false;
    // 0 while a result is built unevaluated (numbers keep their places when
    // factors are ordered for display).
    int evalLevel = 0;
    // Where the parsed text came from: 2 the command line, 1 Assistant parsing.
    int parseOrigin = 0;
    // Numbers the integration constants of antiderivatives.
    int integrationConstCounter = 1;
    // The integrator's nesting words. Each nested step puts back what it found
    // on the way out, raise or not; the reset clears them for the next
    // computation whatever was left.
    int integrateSplitDepth = 0;  // splits now open (stops at 5)
    int integrandReal = 0;        // 1 while the integral's variable is real
    int integratePartsDepth = 0;  // by-parts steps now open
    bool integratePartsTried = false;  // by parts was tried in this integral
    bool integrateTanRewrite = false;  // the split integrates a form rewritten from tan
    bool integrateSubstDone = false;   // a substitution removed the variable completely
    // 0 outside factoring, 1 while factor runs, 2 in rFactor's driver.
    int factorMode = 0;
    // 1 while expand(e, v) splits partial fractions, 2 while rational
    // integration does; 0 otherwise.
    int partialFracMode = 0;
    bool relaxedEval = false;  // the relaxed-evaluation switch
    // The fraction routines cancel polynomial gcds while this is 1; numerator
    // and denominator clear it for their own work.
    int cancelSwitch = 1;
    bool defineFlag = false;   // a Define command ran in this computation
    int storedVarFetch = -1;   // the stored-variable fetch word
    int numericSolve = 0;      // the numeric-solve word
    // The limit engine's L'Hopital budget: 12 under the lim command, 7 for
    // limits other algebra code takes.
    int limitBudget = 7;
    // 1 while definite integrals want one-sided Heaviside limits exchanged.
    int heavisideSide = 0;
};

// The dispatcher's table (cas_dispatch.h): per kind the handler and the
// catalogue's hold rules, and the evaluator's preparation steps.
struct CasDispatchSlot {
    CasHandler handler = nullptr;
    std::uint8_t rules = 0;
};
struct CasDispatchTable {
    std::array<CasDispatchSlot, 256> slots;
    CasEvalSteps steps{};
};
// The kernel's own handlers and steps, as at program start.
CasDispatchTable CasKernelDispatchTable();

// The side text the financial solver leaves for the current result.
struct CasResultNote {
    char text[kCasResultNoteBytes] = {};
    bool set = false;
    int value = 0;
};

struct CasState {
    // What the later libraries registered: the outside services and the
    // handlers of node kinds.
    CasServices services = CasDefaultServices();
    CasDispatchTable dispatch = CasKernelDispatchTable();

    // Memory.
    CasHeap heap;
    std::uint32_t heapUnits = kCasDefaultHeapUnits;
    CasPool argPool;
    CasPool nodePool;
    char* textBuffer = nullptr;
    int textOpenCount = 0;
    std::int32_t outCount = 0;  // characters appended since the last reset

    // Error levels.
    int errorDepth = 0;
    int savedBackend = 0;  // the number engine's back-end when the first level was entered
    char messageText[kCasMessageTextBytes] = {};

    // Mode words that the memory, text and real-number parts read or reset.
    std::int8_t callContext = 0;
    bool plainNumberText = false;
    bool inAppCall = false;
    bool implicitAns = true;
    int outputState = 0;
    int textBufferState = 0;
    CasNodeHook evaluateHook = nullptr;
    CasNodeHook dispatchHook = nullptr;

    // Byte-order switches of the stored-expression reader and writer.
    int swapBytes = 0;  // 1: stored 16- and 32-bit values are byte-swapped
    int flagOrder = 0;  // 1: flag bytes from the handheld's layout, 0: to it

    // Kernel modes.
    CasComputationModes modes;
    bool assistantAllowed = false;
    bool complexCalc = true;  // the computation may produce complex numbers
    bool decimalResult = false;
    bool approxRequested = false;
    bool toFracRequested = false;
    bool applyActive = false;
    bool keepSequenceVars = false;
    bool noSymbolic = false;
    bool factorStopAtFirst = false;  // the factorisation stops at its first large factor
    bool sortingMark = false;        // factors are being sorted for the degree comparison
    bool displayHeld = false;        // results are shown as entered: no display reordering
    bool approximatedMark = false;   // an approximation step produced the result
    bool programCall = false;        // an expression may run a stored user program
    int callNestLevel = -1;          // local level of the outermost user-function call
    int outputSimplify = 0;          // display preparation after apply: 0 collect, 1 otherwise
    int modeCode = 0;
    CasResultNote resultNote;
    CasWorkState work;
    bool numericStrict = false;  // numeric constants are plain numbers only
    bool varTouched = false;     // a computation may have changed main memory
    // A with step substituted something; the with handler clears and reads it.
    bool withChanged = false;
    // While set, Assistant evaluation resolves names to their values.
    std::uint32_t assistResolveNames = 0;
    // Set by the solver when further solutions may exist; the entry line
    // clears it before a computation and reads it after.
    std::uint32_t moreSolutions = 0;
    // The service layer's busy switch: set while an entry line evaluates;
    // CasResetAllIdle clears it.
    std::uint32_t serviceBusy = 0;
};

// The state is built on first use, since the services and dispatch table it
// starts from are made at run time. Every node made or freed reads it, so
// after that first use a call is one load of its address, not an
// out-of-line call with a guard test.
extern std::atomic<CasState*> gCasStateAddress;
CasState& CasGlobalsFirstUse();

inline CasState& CasGlobals() {
    if (CasState* s = gCasStateAddress.load(std::memory_order_acquire)) [[likely]]
        return *s;
    return CasGlobalsFirstUse();
}

inline std::uint32_t& CasMoreSolutions() {
    return CasGlobals().moreSolutions;
}
inline std::uint32_t& CasServiceBusy() {
    return CasGlobals().serviceBusy;
}

// Frees the heap and the text buffer and returns every word, the outside
// services and the dispatch table to program start.
void CasResetKernelState();

}  // namespace tl

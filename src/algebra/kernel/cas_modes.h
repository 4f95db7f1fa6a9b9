// How the kernel computes: the modes kept in the setup flags, the words the
// entry points, the parser and applications set around a computation, and the
// context marks the evaluator sets while it evaluates some arguments. Nothing
// here is saved by the kernel itself.
#pragma once

#include <cstddef>

namespace tl {

// --- modes kept in the setup flags -------------------------------------------

// Flag 2: 0 degree, 1 radian, 2 grad.
void CasSetAngleMode(int mode);
int CasGetAngleMode();
// Flag 3: 1 real results, 2 complex results.
void CasSetComplexMode(int mode);
int CasGetComplexMode();
// Flag 4: decimal versus standard results.
void CasSetDecimalMode(int mode);
int CasGetDecimalMode();
// Flag 5, behind the assistant-allowed word: while Assistant mode is not
// allowed, the setter does nothing and the getter answers 0. The setter
// answers 1.
int CasSetAssistantMode(int on);
int CasGetAssistantMode();
// 1 when setup flag 5 is 0, whether or not Assistant mode is allowed.
int CasAssistantOff();
void CasAllowAssistant();
void CasForbidAssistant();

// The mode code: 12 for grads, 1 for degrees, 0 for radians; 2 more with a
// complex format; then 8 more when Assistant mode is on with the standard
// result format, or 4 more (and flag 5 written 0) when it is off. Stored and
// answered.
int CasModeCode();

// --- the words a computation starts from ---------------------------------------

// The kernel's share of every computation's start step: number order 0, the
// piecewise keep off, the term order and variables-real words from setup
// flags 32 and 37, the context marks, the integrate mark and the Assistant
// output and parsing words cleared.
void CasResetComputationModes();

// Words of the computation's mode record that the service frame resets and
// tests read.
int CasGetIntegrationConstCounter();
void CasSetIntegrationConstCounter(int n);
// The constn and integration-constant counters 1, the expand mode 0.
void CasResetComputationCounters();
int CasGetTermOrder();
void CasSetTermOrder(int order);
int CasGetDefineFlag();
void CasSetDefineFlag(int on);
int CasGetRelaxedEval();
void CasSetRelaxedEval(int on);
// The factoring, partial-fraction and cancelling words of the computation
// (cas_state.h); a routine that changes one puts it back afterwards.
int CasFactorMode();
void CasSetFactorMode(int mode);
int CasPartialFracMode();
void CasSetPartialFracMode(int mode);
int CasCancelSwitch();
void CasSetCancelSwitch(int on);
// An approximation step produced the result; cleared at the end of a call.
int CasGetApproximatedMark();
void CasSetApproximatedMark(int on);
// An expression may run a stored user program (solution lists shown).
int CasGetProgramCall();
void CasSetProgramCall(int on);
// The text-buffer state word.
int CasGetTextBufferState();
void CasSetTextBufferState(int state);

// Names are real variables (answers 1).
int CasSetVarsReal(int on);
int CasGetVarsReal();
// Exchanges the number-order mode and returns the old one.
int CasSetNumberOrderMode(int mode);
// The differentiation words: |u| differentiated as signum(u) u', and a first
// derivative evaluated at 0.
int CasAbsAsSignum();
void CasSetAbsAsSignum(int on);
int CasDiffAtZero();
void CasSetDiffAtZero(int on);
void CasSetIntegrateMark();
void CasClearIntegrateMark();
int CasIntegrateMark();
int CasAssistantOutput();
void CasSetAssistantOutput(int on);
// The same word, read where results are prepared for display.
inline int CasGetAssistantDisplay() {
    return CasAssistantOutput();
}
inline void CasSetAssistantDisplay(int on) {
    CasSetAssistantOutput(on);
}
int CasAssistantParsing();
void CasSetAssistantParsing(int on);

// Exchanges the evaluation level and returns the old one.
int CasSetEvalLevel(int level);
int CasGetEvalLevel();
// 2 after a command-line parse, 1 in Assistant parsing, else 0.
int CasGetParseOrigin();
void CasSetParseOrigin(int origin);
// While set, results are shown as entered and not reordered for display.
int CasGetDisplayHeld();
void CasSetDisplayHeld(int on);

// Context marks.
int CasInLogArg();
int CasInSolve();
int CasInSolveArgs();
int CasInIterArgs();
int CasInWithArgs();
void CasClearSolveMark();
void CasSetSolveMark();

// --- words set around computations ---------------------------------------------

// 0, or 1 to 3 while applications and entry points run their own calls
// (3 changes how input folds symbol characters). Kept as a signed byte.
void CasSetCallContext(int context);
int CasGetCallContext();

// While set, decimal reals are written in the plain normal form, whatever the
// display setup.
int CasPlainNumberText();
void CasSetPlainNumberText(int on);

// The computation may produce complex numbers (the parser sets it).
int CasComplexCalc();
void CasSetComplexCalc(int on);
// The same word, read where results are prepared for display: complex
// results are allowed.
inline int CasGetComplexResults() {
    return CasComplexCalc();
}
inline void CasSetComplexResults(int on) {
    CasSetComplexCalc(on);
}
// The current result is to be given as a decimal: the program interpreter's
// decimal-result switch.
void CasSetDecimalResult(int on);
int CasGetDecimalResult();
// Results are approximated at the end: the decimal-evaluation switch that
// top-level evaluation and the entries applications call turn on.
int CasApproxRequested();
void CasSetApproxRequested(int on);
// Exact fractions are wanted from the approximation step.
int CasToFracRequested();
void CasSetToFracRequested(int on);
// The output ordering leaves the result as it is.
int CasApplyActive();
void CasSetApplyActive(int on);
// The sequence system variables stay names.
int CasKeepSequenceVars();
void CasSetKeepSequenceVars(int on);
// A function written without arguments gets ans as its argument.
void CasSetImplicitAns(int on);
int CasImplicitAns();
// Applications around their own kernel calls; beginning also clears the
// piecewise keep.
void CasBeginAppCall();
void CasEndAppCall();
int CasInAppCall();
// While set, the dispatcher holds back the symbolic commands.
int CasNoSymbolicMode();
void CasSetNoSymbolicMode(int on);
// The no-symbolic switch is set and the call context is 0.
int CasSymbolicBlocked();
// Sets the expansion's mode word to 0.
void CasClearExpandMode();

// --- the result note -------------------------------------------------------------

// Copies the text (cut at a character boundary to fit) and sets the note flag.
void CasSetResultNote(const char* text);
// Stores the number, clears the flag and empties the text.
void CasResetResultNote(int value);
// Copies the text into the buffer (at most size - 1 bytes and a terminator)
// and answers the flag.
int CasGetResultNote(char* buffer, std::size_t size);
int CasResultNoteValue();

}  // namespace tl

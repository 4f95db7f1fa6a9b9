#include "algebra/kernel/cas_modes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_state.h"
#include "base/setup_flags.h"

namespace tl {

namespace {

CasState& S() {
    return CasGlobals();
}

CasComputationModes& Modes() {
    return CasGlobals().modes;
}

void SetFlag(int flag, int value) {
    OsSetSetupFlag(flag, static_cast<std::uint8_t>(value));
}

// The angle-unit values of setup flag 2.
constexpr int kDegree = 0;
constexpr int kGrad = 2;

}  // namespace

// --- modes kept in the setup flags -------------------------------------------

void CasSetAngleMode(int mode) {
    SetFlag(kFlagAngleUnit, mode);
}
int CasGetAngleMode() {
    return OsGetSetupFlag(kFlagAngleUnit);
}
void CasSetComplexMode(int mode) {
    SetFlag(kFlagComplex, mode);
}
int CasGetComplexMode() {
    return OsGetSetupFlag(kFlagComplex);
}
void CasSetDecimalMode(int mode) {
    SetFlag(kFlagDecimal, mode);
}
int CasGetDecimalMode() {
    return OsGetSetupFlag(kFlagDecimal);
}

int CasSetAssistantMode(int on) {
    if (S().assistantAllowed) SetFlag(kFlagAssistant, on);
    return 1;
}
int CasGetAssistantMode() {
    return S().assistantAllowed ? OsGetSetupFlag(kFlagAssistant) : 0;
}
int CasAssistantOff() {
    return OsGetSetupFlag(kFlagAssistant) == 0 ? 1 : 0;
}
void CasAllowAssistant() {
    S().assistantAllowed = true;
}
void CasForbidAssistant() {
    S().assistantAllowed = false;
}

int CasModeCode() {
    const int unit = CasGetAngleMode();
    int code = unit == kGrad ? 12 : unit == kDegree ? 1 : 0;
    if (OsGetSetupFlag(kFlagComplex) != 0) code += 2;
    if (OsGetSetupFlag(kFlagAssistant) != 0) {
        if (OsGetSetupFlag(kFlagDecimal) == 0) code += 8;
    } else {
        SetFlag(kFlagAssistant, 0);
        code += 4;
    }
    S().modeCode = code;
    return code;
}

// --- the words a computation starts from ---------------------------------------

void CasResetComputationModes() {
    CasComputationModes& m = Modes();
    m = CasComputationModes{};
    m.termOrder = OsGetSetupFlag(kFlagTermOrder);
    m.varsReal = OsGetSetupFlag(kFlagVarsReal) != 0;
}

int CasGetIntegrationConstCounter() {
    return Modes().integrationConstCounter;
}
void CasSetIntegrationConstCounter(int n) {
    Modes().integrationConstCounter = n;
}
void CasResetComputationCounters() {
    Modes().constnCounter = 1;
    Modes().integrationConstCounter = 1;
    Modes().expandMode = 0;
}
int CasAbsAsSignum() {
    return Modes().absAsSignum;
}
void CasSetAbsAsSignum(int on) {
    Modes().absAsSignum = on != 0;
}
int CasDiffAtZero() {
    return Modes().diffAtZero;
}
void CasSetDiffAtZero(int on) {
    Modes().diffAtZero = on != 0;
}
int CasGetTermOrder() {
    return Modes().termOrder;
}
void CasSetTermOrder(int order) {
    Modes().termOrder = order;
}
int CasGetDefineFlag() {
    return Modes().defineFlag;
}
void CasSetDefineFlag(int on) {
    Modes().defineFlag = on != 0;
}
int CasGetRelaxedEval() {
    return Modes().relaxedEval;
}
void CasSetRelaxedEval(int on) {
    Modes().relaxedEval = on != 0;
}
int CasFactorMode() {
    return Modes().factorMode;
}
void CasSetFactorMode(int mode) {
    Modes().factorMode = mode;
}
int CasPartialFracMode() {
    return Modes().partialFracMode;
}
void CasSetPartialFracMode(int mode) {
    Modes().partialFracMode = mode;
}
int CasCancelSwitch() {
    return Modes().cancelSwitch;
}
void CasSetCancelSwitch(int on) {
    Modes().cancelSwitch = on != 0;
}
int CasGetApproximatedMark() {
    return S().approximatedMark;
}
void CasSetApproximatedMark(int on) {
    S().approximatedMark = on != 0;
}
int CasGetProgramCall() {
    return S().programCall;
}
void CasSetProgramCall(int on) {
    S().programCall = on != 0;
}
int CasGetTextBufferState() {
    return S().textBufferState;
}
void CasSetTextBufferState(int state) {
    S().textBufferState = state;
}

int CasSetVarsReal(int on) {
    Modes().varsReal = on != 0;
    return 1;
}
int CasGetVarsReal() {
    return Modes().varsReal;
}
int CasSetNumberOrderMode(int mode) {
    const int old = Modes().numberOrder;
    Modes().numberOrder = mode;
    return old;
}
int CasSetEvalLevel(int level) {
    const int old = Modes().evalLevel;
    Modes().evalLevel = level;
    return old;
}
int CasGetEvalLevel() {
    return Modes().evalLevel;
}
int CasGetParseOrigin() {
    return Modes().parseOrigin;
}
void CasSetParseOrigin(int origin) {
    Modes().parseOrigin = origin;
}
int CasGetDisplayHeld() {
    return S().displayHeld;
}
void CasSetDisplayHeld(int on) {
    S().displayHeld = on != 0;
}
void CasSetIntegrateMark() {
    Modes().integrateMark = true;
}
void CasClearIntegrateMark() {
    Modes().integrateMark = false;
}
int CasIntegrateMark() {
    return Modes().integrateMark;
}
int CasAssistantOutput() {
    return Modes().assistantOutput;
}
void CasSetAssistantOutput(int on) {
    Modes().assistantOutput = on != 0;
}
int CasAssistantParsing() {
    return Modes().assistantParsing;
}
void CasSetAssistantParsing(int on) {
    Modes().assistantParsing = on != 0;
}

int CasInLogArg() {
    return Modes().inLogArg;
}
int CasInSolve() {
    return Modes().inSolve;
}
int CasInSolveArgs() {
    return Modes().inSolveArgs;
}
int CasInIterArgs() {
    return Modes().inIterArgs;
}
int CasInWithArgs() {
    return Modes().inWithArgs;
}
void CasClearSolveMark() {
    Modes().inSolve = false;
}
void CasSetSolveMark() {
    Modes().inSolve = true;
}

// --- words set around computations ---------------------------------------------

void CasSetCallContext(int context) {
    S().callContext = static_cast<std::int8_t>(context);
}
int CasGetCallContext() {
    return S().callContext;
}
int CasPlainNumberText() {
    return S().plainNumberText;
}
void CasSetPlainNumberText(int on) {
    S().plainNumberText = on != 0;
}
int CasComplexCalc() {
    return S().complexCalc;
}
void CasSetComplexCalc(int on) {
    S().complexCalc = on != 0;
}
void CasSetDecimalResult(int on) {
    S().decimalResult = on != 0;
}
int CasGetDecimalResult() {
    return S().decimalResult;
}
int CasApproxRequested() {
    return S().approxRequested;
}
void CasSetApproxRequested(int on) {
    S().approxRequested = on != 0;
}
int CasToFracRequested() {
    return S().toFracRequested;
}
void CasSetToFracRequested(int on) {
    S().toFracRequested = on != 0;
}
int CasApplyActive() {
    return S().applyActive;
}
void CasSetApplyActive(int on) {
    S().applyActive = on != 0;
}
int CasKeepSequenceVars() {
    return S().keepSequenceVars;
}
void CasSetKeepSequenceVars(int on) {
    S().keepSequenceVars = on != 0;
}
void CasSetImplicitAns(int on) {
    S().implicitAns = on != 0;
}
int CasImplicitAns() {
    return S().implicitAns;
}
void CasBeginAppCall() {
    S().inAppCall = true;
    Modes().piecewiseKeep = false;
    CasClearVarTouched();
}
void CasEndAppCall() {
    S().inAppCall = false;
}
int CasInAppCall() {
    return S().inAppCall;
}
int CasNoSymbolicMode() {
    return S().noSymbolic;
}
void CasSetNoSymbolicMode(int on) {
    S().noSymbolic = on != 0;
}
int CasSymbolicBlocked() {
    return S().noSymbolic && S().callContext == 0;
}
void CasClearExpandMode() {
    Modes().expandMode = 0;
}

// --- the result note -------------------------------------------------------------

void CasSetResultNote(const char* text) {
    CasResultNote& note = S().resultNote;
    std::size_t n = text ? std::strlen(text) : 0;
    if (n >= sizeof note.text) {
        // Cut before a two-byte character that would not fit whole.
        n = sizeof note.text - 1;
        std::size_t i = 0;
        while (i < n) {
            const auto b = static_cast<unsigned char>(text[i]);
            const std::size_t width = b >= 0xE0 && b <= 0xEE ? 2 : 1;
            if (i + width > n) break;
            i += width;
        }
        n = i;
    }
    std::memcpy(note.text, text ? text : "", n);
    note.text[n] = '\0';
    note.set = true;
}

void CasResetResultNote(int value) {
    CasResultNote& note = S().resultNote;
    note.value = value;
    note.set = false;
    note.text[0] = '\0';
}

int CasGetResultNote(char* buffer, std::size_t size) {
    const CasResultNote& note = S().resultNote;
    if (buffer && size > 0) {
        const std::size_t n = std::min(std::strlen(note.text), size - 1);
        std::memcpy(buffer, note.text, n);
        buffer[n] = '\0';
    }
    return note.set;
}

int CasResultNoteValue() {
    return S().resultNote.value;
}

}  // namespace tl

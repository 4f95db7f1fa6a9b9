#include "algebra/basen/basen_evaluate.h"

#include <cstring>

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/basen/basen_digits.h"
#include "algebra/basen/basen_eval.h"
#include "algebra/basen/basen_rewriter.h"

namespace tl {

namespace {

// The kernel's reset after a computation: memory emptied, evaluation hooks
// removed, the text buffer marked ready.
void ResetKernel() {
    CasMemoryReset();
    CasClearEvalHooks();
    CasGlobals().textBufferState = 1;
}

int EvaluateLine(const char* line, char* out, int base) {
    char work[kBcdBaseNWorkArea];
    const std::size_t length = strnlen(line, kBcdBaseNWorkArea);
    if (length == kBcdBaseNWorkArea) return kBcdBaseNNoMemory;
    std::memcpy(work, line, length + 1);
    char rewritten[kBcdBaseNWorkArea];
    if (const int code = BcdBaseNParenthesize(work, rewritten)) return code;
    int code = kBcdBaseNOk;
    int outBase = 0;
    const BcdBaseNBig value = BcdBaseNEvalText(rewritten, base, code, outBase);
    if (code == kBcdBaseNUndefined) {
        std::strcpy(out, "Undefined");
        return kBcdBaseNOk;
    }
    if (!value) return code;
    return outBase ? BcdBaseNToDigits(value.get(), out, outBase)
                   : BcdBaseNFormat(value.get(), out, base);
}

}  // namespace

int BcdBaseNEvaluate(const char* line, char* out, int base) {
    out[0] = '\0';
    if (!BcdBaseNLetter(base)) return kBcdBaseNSyntax;
    int code = kBcdBaseNOk;
    // A raised failure goes on to an enclosing level; only at the outermost
    // one does CasTry return it.
    if (const int raised = CasTry([&] {
            CasResetComputationModes();
            code = EvaluateLine(line, out, base);
        })) {
        ResetKernel();
        out[0] = '\0';
        return raised;
    }
    // Nested in another computation, the memory is still that one's.
    if (CasErrorDepth() == 0) ResetKernel();
    if (code != kBcdBaseNOk) out[0] = '\0';
    return code;
}

}  // namespace tl

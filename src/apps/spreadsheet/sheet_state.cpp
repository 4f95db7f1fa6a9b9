#include "apps/spreadsheet/sheet_state.h"

#include "algebra/kernel/cas_dispatch.h"
#include "apps/spreadsheet/sheet_eval.h"

namespace tl {

SheetState& SheetGlobals() {
    static SheetState state;
    return state;
}

void SheetResetState() {
    SheetGlobals() = SheetState();
    if (CasGetEvaluateHook() == SheetEvalHook) CasSetEvaluateHook(nullptr);
}

}  // namespace tl

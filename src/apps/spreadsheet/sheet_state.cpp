#include "apps/spreadsheet/sheet_state.h"

#include "algebra/kernel/cas_dispatch.h"
#include "apps/spreadsheet/sheet_eval.h"
#include "apps/spreadsheet/sheet_stat_link.h"

namespace tl {

SheetState& SheetGlobals() {
    static SheetState state;
    return state;
}

SheetStatLink& SheetStatLinkInstance() {
    static SheetStatLink link;
    return link;
}

void SheetResetState() {
    SheetGlobals() = SheetState();
    if (CasGetEvaluateHook() == SheetEvalHook) CasSetEvaluateHook(nullptr);
    if (StatGetSheetLink() == &SheetStatLinkInstance()) SheetUnregisterStatLink();
}

}  // namespace tl

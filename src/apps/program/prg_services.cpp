#include "apps/program/prg_services.h"

#include "algebra/kernel/cas_services.h"
#include "algebra/text/prg_statement_hooks.h"
#include "algebra/text/txt_block_hooks.h"
#include "algebra/text/txt_program_hooks.h"
#include "apps/program/prg_call.h"
#include "apps/program/prg_commands.h"
#include "apps/program/prg_compile.h"
#include "apps/program/prg_exec.h"
#include "apps/program/prg_run.h"
#include "apps/program/prg_state.h"

namespace tl {

namespace {

int CreateProgramVar(const char* folder, const char* name, const char* params, const char* tokens,
                     int paramLength, int tokenLength, std::uint32_t word, bool checkOff) {
    return PrgStoreFunction(folder, name, params, paramLength, tokens, tokenLength, word, !checkOff);
}

// A Define on a command line changed stored functions.
void DefinitionsChanged() {
    PrgSetSystemChanged(true);
}

}  // namespace

void PrgRegisterServices() {
    TxtSetBlockHooks({PrgCompileKeyword, PrgCompileStatementEnd, PrgCompileGotoLbl});
    TxtSetProgramHooks({TxtInitWorkArea, PrgCompileSortLabels, PrgCompileResolveLabels,
                        PrgCompileParamList, CreateProgramVar});
    PrgSetStatementHooks({.runOneStatement = PrgRunLineStatement, .notifyDefine = DefinitionsChanged});
    CasSetProgramServices(
        {.runFromExpression = PrgRunFromExpression, .openTextEditor = PrgOpenTextVariable});
}

}  // namespace tl

#include "apps/program/prg_services.h"

#include "algebra/kernel/cas_services.h"
#include "algebra/text/prg_statement_hooks.h"
#include "algebra/text/txt_block_hooks.h"
#include "algebra/text/txt_program_hooks.h"
#include "apps/graph/shared/window/grf_program_entry.h"
#include "apps/program/commands/prg_cmd_view.h"
#include "apps/program/commands/prg_graph_refresh.h"
#include "apps/program/prg_call.h"
#include "apps/program/prg_commands.h"
#include "apps/program/prg_compile.h"
#include "apps/program/prg_exec.h"
#include "apps/program/prg_loader_window.h"
#include "apps/program/prg_output_window.h"
#include "apps/program/prg_run.h"
#include "apps/program/prg_state.h"
#include "apps/program/prg_text_window.h"
#include "os/os_window_registry.h"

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

// The application menu's commands that show the output window and the
// last text shown.
constexpr std::uint16_t kProgramOutputCommand = 502;
constexpr std::uint16_t kProgramTextCommand = 503;

void OpenTextEditor(const char* folder, const char* name) {
    PrgOpenTextEditor(folder, name);
}

}  // namespace

void PrgRegisterServices() {
    TxtSetBlockHooks({PrgCompileKeyword, PrgCompileStatementEnd, PrgCompileGotoLbl});
    TxtSetProgramHooks({TxtInitWorkArea, PrgCompileSortLabels, PrgCompileResolveLabels,
                        PrgCompileParamList, CreateProgramVar});
    PrgSetStatementHooks({.runOneStatement = PrgRunLineStatement, .notifyDefine = DefinitionsChanged});
    PrgGlobals().hooks.openTextEditor = OpenTextEditor;
    PrgGlobals().hooks.repostTableGraph = GrfRepostTableGraphCommand;
    PrgGlobals().hooks.repostSequenceGraph = GrfRepostSequenceGraphCommand;
    PrgGlobals().hooks.prepareGraphFunction = PrgPrepareGraphFunction;
    PrgGlobals().hooks.selectSequenceTerm = [](const char* name) { PrgSelectSequenceTerm(name, 1); };
    CasSetProgramServices({.runFromExpression = PrgRunFromExpression,
                           .openTextEditor = OpenTextEditor,
                           .graphPixelTest = PrgGraphPixelTest,
                           .graphPointTest = PrgGraphPointToPixel});

    OsRegisterWindowMaker(
        PrgLoaderWindow::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new PrgLoaderWindow(rect, app);
        });
    OsRegisterWindowMaker(
        PrgOutputWindow::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new PrgOutputWindow(rect, app);
        });
    OsWindowRegistry& windows = OsWindows();
    windows.programRunning = PrgIsPaused;
    windows.programCommands[kProgramOutputCommand] = [] { PrgOpenOutputWindow(); };
    windows.programCommands[kProgramTextCommand] = [] {
        PrgOpenTextEditor(kPrgWorkFolder, kPrgKeptTextName);
    };
    OsRegisterWindowMaker(
        PrgTextEditWindow::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new PrgTextEditWindow(kPrgWorkFolder, kPrgKeptTextName, rect, app);
        });
}

}  // namespace tl

#include "handheld/handheld.h"

#include <cstring>

#include "algebra/calculus/cas_calculus_register.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/matrix/cas_matrix_register.h"
#include "algebra/solve/cas_solve_register.h"
#include "algebra/solve/cas_solve_state.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "apps/diffeq/deq_services.h"
#include "apps/diffeq/deq_state.h"
#include "apps/financial/engine/fin_number.h"
#include "apps/financial/engine/fin_cas_calc.h"
#include "apps/financial/fin_app_services.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/grf_services.h"
#include "apps/graphfamily/grf_family_services.h"
#include "apps/main/main_services.h"
#include "apps/notefolio/nfo_state.h"
#include "apps/notefolio/nfo_window.h"
#include "apps/notefolio/presentation/pres_state.h"
#include "apps/program/prg_services.h"
#include "apps/program/prg_state.h"
#include "apps/program/prg_var_ref.h"
#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/geometry/geo_animation_state.h"
#include "apps/geometry/geo_services.h"
#include "apps/spreadsheet/sheet_services.h"
#include "apps/spreadsheet/sheet_state.h"
#include "apps/statistics/stat_app_services.h"
#include "apps/system/sys_services.h"
#include "apps/system/sys_state.h"
#include "apps/system/bitmap/bmp_editor_window.h"
#include "base/base_state.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_services.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_registration.h"
#include "os/dialogs/keyboard/os_soft_keyboard.h"
#include "os/dialogs/kit/gui_kit_state.h"
#include "os/dialogs/setup/os_setup_services.h"
#include "os/os_services.h"
#include "os/os_state.h"
#include "plot/plot_state.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_services.h"

namespace tl {

namespace {

// A calculation's formula copy tells the open graph editors. The graph library
// is built before statistics, so neither can fill that hook itself.
void StatRegisterWithGraph() {
    StatRegisterServices();
    StatCalcGlobals().graph.notifyGraphEditors = GrfNotifyGraphEditors;
    StatCalcGlobals().graph.deleteParametricPair = GrfDeleteParametricPair;
}

// The settings rows convert typed values through the graph library's shared
// functions, which is built after the dialogs.
// The setup reset puts the graph libraries' view windows back as well.
void GuiKitRegisterWithGraph() {
    GuiKitRegisterServices();
    GuiKitGlobals().textToReal = GrfTextToReal;
    OsSoftKeyboardRegister();
    OsSetupRegisterServices();
    OsSetupHookGlobals().resetViewWindow = GrfResetViewWindow;
    OsSetupHookGlobals().reset3DViewWindow = Graph3DResetViewWindow;
}

// Presentation checks the names of its file slots with the program library's
// reference parser, which is built after it.
void NfoRegisterWithProgram() {
    NfoRegisterServices();
    PresRegisterServices();
    PresGlobals().folderNameParses = [](const char* name) {
        PrgVarRef ref;
        return PrgParseVarRef(name, std::uint32_t(std::strlen(name)), ref, kPrgRefFolder, false) == 0;
    };
}

void NfoResetWithPresentation() {
    PresResetState();
    NfoResetState();
}

void DialogsResetState() {
    OsSoftKeyboardReset();
    OsSetupResetState();
    GuiKitResetState();
}

// One line per library, in subsystem order: registrations run down this list,
// resets up it.
constexpr HandheldLibrary kLibraries[] = {
    {"base", nullptr, BaseResetAll},
    {"numbers", BcdRegisterServices, BcdResetEngineState},
    {"algebra/kernel", nullptr, CasResetKernelState},
    {"algebra/text", TxtRegisterServices, TxtResetState},
    {"gui", nullptr, GuiResetState},
    {"os", OsRegisterServices, OsResetState},
    {"mathdisplay", MthRegisterServices, MthResetFieldState},
    {"apps/main", MainRegisterServices, nullptr},
    {"algebra/solve", CasSolveRegister, CasResetSolveState},
    {"algebra/calculus", CasCalculusRegister, CasCalculusResetState},
    {"algebra/matrix", CasMatrixRegister, CasMatrixResetState},
    {"os/dialogs", GuiKitRegisterWithGraph, DialogsResetState},
    {"apps/graph", GrfRegisterServices, GrfResetState},
    {"plot", nullptr, PlotResetState},
    {"apps/graphfamily", GrfFamilyRegisterServices, GrfFamilyResetState},
    {"stats", StatRegisterWithGraph, StatResetCalcState},
    {"apps/statistics", StatRegisterAppServices, StatResetAppState},
    {"apps/geometry/figures", nullptr, GeoFiguresResetState},
    {"apps/geometry", GeoRegisterServices, GeoAnimationResetState},
    {"apps/spreadsheet", SheetRegisterServices, SheetResetState},
    {"apps/notefolio", NfoRegisterWithProgram, NfoResetWithPresentation},
    {"apps/program", PrgRegisterServices, PrgResetState},
    {"apps/diffeq", DeqRegisterServices, DeqResetState},
    {"apps/financial/engine", FinRegisterServices, FinResetEngineState},
    {"apps/financial", FinRegisterAppServices, FinResetAppState},
    {"apps/system", SysRegisterServices, SysResetState},
    {"apps/system/bitmap", BmpRegisterServices, BmpResetState},
    // Later libraries add their line here, in subsystem order.
};

}  // namespace

std::span<const HandheldLibrary> HandheldLibraries() {
    return kLibraries;
}

void HandheldRegisterAll() {
    for (const HandheldLibrary& library : kLibraries)
        if (library.registerServices) library.registerServices();
}

void HandheldResetAll() {
    for (auto it = std::rbegin(kLibraries); it != std::rend(kLibraries); ++it)
        if (it->reset) it->reset();
}

}  // namespace tl

// The handheld's engines on their own, for test programs that check only the
// engines below the OS (the algebra's GCC build, TL_TEST_ENGINES_ONLY): the
// registration and reset calls of handheld/handheld.h over the engines'
// lines of the whole handheld's list, in the same order. Linked in place of
// the handheld library, so a test program builds none of the OS, toolkit or
// applications; what those fill stays at its default.
#include "handheld/handheld.h"

#include <iterator>

#include "algebra/calculus/cas_calculus_register.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/matrix/cas_matrix_register.h"
#include "algebra/solve/cas_solve_register.h"
#include "algebra/solve/cas_solve_state.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "base/base_state.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_registration.h"

namespace tl {

namespace {

constexpr HandheldLibrary kEngines[] = {
    {"base", nullptr, BaseResetAll},
    {"numbers", BcdRegisterServices, BcdResetEngineState},
    {"algebra/kernel", nullptr, CasResetKernelState},
    {"algebra/text", TxtRegisterServices, TxtResetState},
    {"algebra/solve", CasSolveRegister, CasResetSolveState},
    {"algebra/calculus", CasCalculusRegister, CasCalculusResetState},
    {"algebra/matrix", CasMatrixRegister, CasMatrixResetState},
};

}  // namespace

std::span<const HandheldLibrary> HandheldLibraries() {
    return kEngines;
}

void HandheldRegisterAll() {
    for (const HandheldLibrary& library : kEngines)
        if (library.registerServices) library.registerServices();
}

void HandheldResetAll() {
    for (auto it = std::rbegin(kEngines); it != std::rend(kEngines); ++it)
        if (it->reset) it->reset();
}

}  // namespace tl

// The kernel as the solve library's benchmarks start it: text services,
// the equation and calculus libraries registered, radians, the handheld's
// own arithmetic and a large algebra memory; and typed text parsed once.
#pragma once

#include <string>

#include "algebra/calculus/cas_calculus_register.h"
#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_heap.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/solve/cas_solve_register.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "numbers/bcd_backend.h"

namespace tl::bench {

inline void StartKernel() {
    TxtResetState();
    CasResetKernelState();
    BaseResetAll();
    McsInit();
    TxtRegisterServices();
    CasSolveRegister();
    CasCalculusRegister();
    CasSetAngleMode(kCasAngleRadian);
    BcdSetBackend(1);
    // The products of several variables need more than the smallest model's
    // algebra memory.
    CasSetHeapSize(64);
    CasHeapDestroy();
    CasMemoryReset();
    CasTextBufferOpen();
}

// The typed text as an unevaluated tree; null when it does not parse.
inline ExprNode* ParseTyped(const std::string& text) {
    const CasTextServices& services = CasGetServices().text;
    int length = 0, position = 0, status = 0;
    if (services.textToTokens(text.c_str(), CasTextBuffer(), &length, &position)) return nullptr;
    ExprNode* tree = services.parseExpr(&status);
    return tree && status == 0 ? tree : nullptr;
}

}  // namespace tl::bench

#include "algebra/kernel/cas_break.h"

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_services.h"

namespace tl {

void CasPollBreak() {
    // With no level active the break is let go: nothing runs to be broken off.
    if (const int code = CasGetServices().pollBreak()) CasRaiseIfActive(code);
}

}  // namespace tl

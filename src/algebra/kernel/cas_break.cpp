#include "algebra/kernel/cas_break.h"

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_services.h"

namespace tl {

void CasPollBreak() {
    if (const int code = CasGetServices().pollBreak()) CasRaise(code);
}

}  // namespace tl

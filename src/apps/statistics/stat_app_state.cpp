#include "apps/statistics/stat_app_state.h"

#include "apps/statistics/stat_app_services.h"

namespace tl {

StatAppState& StatAppGlobals() {
    static StatAppState state;
    return state;
}

void StatResetAppState() {
    StatAppGlobals() = StatAppState{};
}

}  // namespace tl

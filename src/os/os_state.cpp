#include "os/os_state.h"

namespace tl {

OsState& OsGlobals() {
    static OsState state;
    return state;
}

void OsResetState() {
    OsState& s = OsGlobals();
    s.tableNumber = 0;
    s.languageIndex = -1;
    s.addInTextHook = nullptr;
    s.nativeName[0] = 0;
    s.status = OsSystemStatus{};
    s.drawnPhase = -1;
    s.drawingEndingPicture = 0;
    s.clock = nullptr;
    s.savedScreen.Release();
}

}  // namespace tl

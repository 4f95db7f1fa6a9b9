#include "os/os_state.h"

#include "os/os_keyboard.h"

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
    delete s.keyboardController;
    s.keyboardController = nullptr;
    delete s.keyboardFactory;
    s.keyboardFactory = nullptr;
    s.keyboardLocked = 0;
    s.defaultKeyboardFactory = nullptr;
    s.keyboardWindowMaker = nullptr;
    s.windowCommand = nullptr;
    s.dialogNesting = 0;
    for (std::uint32_t& word : s.dialogKeyboardState) word = 0;
    s.errorBoxOpen = 0;
    s.windows = OsWindowRegistry{};
    s.scrollers.clear();
    s.fontSetCache = -1;
    s.imageCharCache = -1;
    s.echoAnsCache = -1;
    s.currentAppNumber = 0;
    s.appData = OsAppDataHooks{};
    s.commandText = OsCommandTextHooks{};
    s.writeBackOpenedFile = nullptr;
}

}  // namespace tl

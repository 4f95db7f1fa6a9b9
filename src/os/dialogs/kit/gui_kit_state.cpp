#include "os/dialogs/kit/gui_kit_state.h"

#include "base/gui_decode_angle_unit.h"
#include "gui/gui_state.h"
#include "os/dialogs/kit/gui_progress.h"
#include "os/dialogs/kit/gui_settings_dialog.h"

namespace tl {

namespace {
constexpr int kErrSyntax = 2;
}  // namespace

int GuiKitNoTextToReal(const char*, BcdReal&, bool) {
    return kErrSyntax;
}

GuiKitState& GuiKitGlobals() {
    static GuiKitState state;
    return state;
}

void GuiKitResetState() {
    GuiKitGlobals() = GuiKitState();
}

void GuiKitRegisterServices() {
    GuiSetNumberFormatDecoder(GuiKitDecodeNumberFormat);
    GuiOsHooks& os = GuiGlobals().os;
    os.modalContextFinish = GuiCallDiscardingPosts;
    os.flushFinalMessages = GuiDeliverPendingDeletes;
}

}  // namespace tl

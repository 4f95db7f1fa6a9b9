#include "os/os_command_text.h"

#include <string>

#include "gui/gui_object.h"
#include "gui/gui_presentation_manager.h"
#include "os/os_state.h"

namespace tl {

namespace {

// Click signals are item x 16 + 136.
int ItemOf(int command) {
    return (command - 136) / 16;
}

std::string Formatted(int item, const char* text) {
    if (item >= 399 && item <= 401) return std::string(" ") + text + " ";
    if (item == 413 || item == 424 || item == 426) return std::string(text) + " ";
    if (item == 425) return text;
    return std::string(text) + "(";
}

}  // namespace

int OsIsXYCommand(int command) {
    if (command < kOsFirstCatalogCommand || command > kOsLastCatalogCommand) return 0;
    if (GuiPresentationManager* pm = GuiGetPresentationManager())
        OsFormatCommandText(pm->KeyOwner(), command);
    return 1;
}

void OsFormatCommandText(GuiObject* editor, int command) {
    if (!editor || (editor->TypeCode() != 'X' && editor->TypeCode() != 'Y')) return;
    const OsCommandTextHooks& hooks = OsGlobals().commandText;
    if (!hooks.catalogItemText || !hooks.typeText) return;
    const char* text = hooks.catalogItemText(command);
    if (!text) return;
    hooks.typeText(*editor, Formatted(ItemOf(command), text).c_str());
}

}  // namespace tl

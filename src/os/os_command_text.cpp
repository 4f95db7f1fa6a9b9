#include "os/os_command_text.h"

#include <string>

#include "gui/gui_menu_table.h"
#include "gui/gui_object.h"
#include "gui/gui_presentation_manager.h"
#include "os/os_app_view.h"
#include "os/os_messages.h"
#include "os/os_state.h"

namespace tl {

namespace {

// Click signals are item x 16 + 136.
int ItemOf(int command) {
    return (command - 136) / 16;
}

// The entry of the item in a menu tree, depth first.
const GuiMenuEntry* FindItem(const GuiMenuEntry* menu, int item) {
    for (const GuiMenuEntry* e = menu; e != nullptr && !e->IsTerminator(); ++e) {
        if (e->submenu != nullptr) {
            if (const GuiMenuEntry* found = FindItem(e->submenu, item)) return found;
        } else if (e->command == item) {
            return e;
        }
    }
    return nullptr;
}

// The catalog items are those of the menus of the window the editor lies
// in, as that window chose them for the symbolic-mode setting.
const char* CatalogItemText(GuiObject& editor, int item) {
    for (GuiObject* o = &editor; o != nullptr; o = o->Parent()) {
        auto* view = dynamic_cast<OsAppView*>(o);
        if (view == nullptr) continue;
        const GuiMenuEntry* entry = FindItem(view->MenuDescription(), item);
        if (entry == nullptr) return nullptr;
        const char* message = entry->messageId >= 0 ? OsMessageText(entry->messageId) : nullptr;
        return message != nullptr && *message != 0 ? message : entry->text;
    }
    return nullptr;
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
    if (!hooks.typeText) return;
    const char* text = CatalogItemText(*editor, ItemOf(command));
    if (!text || !*text) return;
    hooks.typeText(*editor, Formatted(ItemOf(command), text).c_str());
}

}  // namespace tl

// Pasting a text into an object, and the text that a dialog delivers to the
// object that had the focus before it ran (through "Deliver" in "@APLWORK").
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "base/mcs_list.h"
#include "base/mcs_status.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"

namespace tl {

namespace {

constexpr const char* kDeliverFolder = "@APLWORK";
constexpr const char* kDeliverName = "Deliver";

}  // namespace

void GuiObject::PasteText(GuiObject* target, const char* text) {
    if (!target || !text || !*text) return;
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm) return;
    if (GuiObject* handler = pm->InputHandler(); handler && handler != this) {
        handler->PasteText(target, text);
        return;
    }
    // The text is the clipboard while the target pastes; then the old one is back.
    std::unique_ptr<OsClipData> held;
    pm->TakeClipboardText(text, held);
    GuiMessage paste;
    paste.type = GuiMsg::kPaste;
    paste.target = target;
    target->Message(paste);
    GuiSwapClipboard(held);
}

int GuiDeliverText(const char* text) {
    if (!McsGetStoreBlock()) return kGuiDeliverFailed;
    McsDeleteVar(kDeliverFolder, kDeliverName);
    if (!text || !*text) return kGuiDeliverFailed;
    // The text with at least one terminating zero, in whole words.
    const std::uint32_t size = (std::uint32_t(std::strlen(text)) + 4) & ~3u;
    std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow) std::uint8_t[size]());
    if (!bytes) return kGuiDeliverNoMemory;
    std::memcpy(bytes.get(), text, std::strlen(text));
    const int status = McsStoreVar(kDeliverFolder, kDeliverName, kMcsKindString, size, bytes.get());
    if (status == kMcsOk) return 0;
    return status == kMcsErrNoMemoryCreate ? kGuiDeliverNoMemory : kGuiDeliverFailed;
}

void GuiWindow::PasteDeliveredText(GuiObject* object) {
    if (!McsGetStoreBlock()) return;
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    std::vector<char> text;
    if (McsFindVar(kDeliverFolder, kDeliverName, &type, nullptr, &data, &size) == kMcsOk &&
        type == kMcsKindString && size > 0) {
        // Read as stored, and ended at the variable's end whatever it holds.
        text.assign(size + 1, '\0');
        if (McsReadBytes(kDeliverFolder, kDeliverName, 0, size,
                         reinterpret_cast<std::uint8_t*>(text.data())) != kMcsOk)
            text.clear();
    }
    McsDeleteVar(kDeliverFolder, kDeliverName);
    if (!text.empty() && text[0] != '\0') PasteText(object, text.data());
}

}  // namespace tl

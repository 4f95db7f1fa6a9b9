// The toolkit clipboard: one clipboard object, and a text from the desktop
// that becomes the clipboard object only when someone asks for it.
#include <cstring>

#include "base/host_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

std::unique_ptr<OsClipData>& Clipboard() {
    return GuiGlobals().clipboard;
}

std::unique_ptr<OsClipData> TextObject(const char* text) {
    if (!text) return nullptr;
    return std::make_unique<OsClipText>(text);
}

}  // namespace

void GuiPresentationManager::SetClipboard(std::unique_ptr<OsClipData> clip, bool publish) {
    FreeClipboard();
    Clipboard() = std::move(clip);
    if (publish && Clipboard()) HostPutClipboard(Clipboard().get(), 0);
}

void GuiPresentationManager::SetClipboardText(const char* text) {
    SetClipboard(TextObject(text), true);
}

void GuiPresentationManager::SetPendingClipboardText(const char* text) {
    pendingText_.reset();
    if (!text) return;
    const size_t n = std::strlen(text) + 1;
    pendingText_ = std::make_unique<char[]>(n);
    std::memcpy(pendingText_.get(), text, n);
}

void GuiPresentationManager::FlushClipboardText() {
    if (!pendingText_) return;
    std::unique_ptr<OsClipData> clip = TextObject(pendingText_.get());
    FreeClipboard();
    Clipboard() = std::move(clip);
}

OsClipData* GuiPresentationManager::GetClipboard() {
    FlushClipboardText();
    return Clipboard().get();
}

void GuiPresentationManager::TakeClipboardText(const char* text,
                                               std::unique_ptr<OsClipData>& holder) {
    FlushClipboardText();
    holder = std::move(Clipboard());
    Clipboard() = TextObject(text);
}

void GuiPresentationManager::ExchangeClipboard(std::unique_ptr<OsClipData> clip,
                                               std::unique_ptr<OsClipData>& holder) {
    FlushClipboardText();
    holder = std::move(Clipboard());
    Clipboard() = std::move(clip);
}

void GuiPresentationManager::GetClipboardText(MbString& out) {
    FlushClipboardText();
    const OsClipData* clip = Clipboard().get();
    if (clip && clip->IsKind(OsClipKind::kText)) {
        clip->GetText(out);
    } else {
        out = MbString();
    }
}

void GuiPresentationManager::FreeClipboard() {
    Clipboard().reset();
    pendingText_.reset();
}

void GuiSwapClipboard(std::unique_ptr<OsClipData>& holder) {
    Clipboard().swap(holder);
}

}  // namespace tl

#include "os/os_window_holder.h"

#include <exception>

#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"

namespace tl {

namespace {

constexpr std::uint16_t kNoWindow = GuiButtonId::kAbort;  // 1005

}  // namespace

void OsDestroyWindowSafeObject(GuiObject* window) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!window || !queue) return;
    bool closedItself = false;
    GuiMessage taken;
    while (queue->Take([window](const GuiMessage& m) { return m.source == window; }, taken))
        closedItself = true;
    if (closedItself) GuiDestroyObject(GuiGetPresentation(), window);
}

OsWindowHolder::~OsWindowHolder() {
    const bool unwinding = std::uncaught_exceptions() > 0;
    GuiWatch still(Window());
    DestroyWindow();
    // A run cut short by an exception: the window never closed itself.
    if (still && unwinding && owns_) GuiDestroyObject(GuiGetPresentation(), still.Get());
}

void OsWindowHolder::Init(GuiWindow* window) {
    window_ = window ? std::make_unique<GuiWatch>(window) : nullptr;
    owns_ = 1;
}

GuiWindow* OsWindowHolder::Window() const {
    return window_ ? static_cast<GuiWindow*>(window_->Get()) : nullptr;
}

std::uint16_t OsWindowHolder::Execute() {
    GuiWindow* window = Window();
    if (!window || !GuiGetPresentationManager() || !GuiGetMessageQueue()) return kNoWindow;
    const std::uint16_t result = window->RunModal();
    return result ? result : kNoWindow;
}

void OsWindowHolder::DestroyWindow() {
    GuiObject* window = Window();
    OsDestroyWindowSafe(window);
    window_.reset();
}

void OsWindowHolder::Reset(GuiWindow* window) {
    DestroyWindow();
    Init(window);
}

}  // namespace tl

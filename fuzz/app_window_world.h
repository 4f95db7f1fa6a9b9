// The world an application window's fuzz target opens its window in: the
// headless toolkit of GuiWorld with the whole handheld registered, the
// algebra's memory and text buffer and the default set-up flags. Boxes close
// themselves: each tick of the host's clock closes a message box on top, so
// a window that warns, asks or shows an error goes on as after a tap on the
// box's close button.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "base/setup_flags.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui_fuzz_world.h"
#include "handheld/handheld.h"

namespace tl::fuzz {

class AppWindowWorld {
public:
    AppWindowWorld() {
        HandheldResetAll();
        world_.emplace();
        HandheldRegisterAll();
        CasMemoryReset();
        CasTextBufferOpen();
        OsDefaultSetupFlags();
        world_->Host().SetTickHandler([] {
            GuiPresentationManager* pm = GuiGetPresentationManager();
            GuiMessageQueue* queue = GuiGetMessageQueue();
            GuiObject* top = pm != nullptr ? pm->FirstChild() : nullptr;
            if (top == nullptr || queue == nullptr || top->TypeCode() != GuiType::kMessageWindow)
                return;
            GuiMessage close;
            close.type = GuiMsg::kClose;
            close.target = top;
            queue->Push(close);
        });
    }
    ~AppWindowWorld() {
        while (GuiObject* child = world_->Pm().FirstChild()) delete child;
        CasTextBufferClose();
        world_.reset();
        HandheldResetAll();
    }
    AppWindowWorld(const AppWindowWorld&) = delete;
    AppWindowWorld& operator=(const AppWindowWorld&) = delete;

    GuiPresentationManager& Pm() { return world_->Pm(); }

private:
    std::optional<GuiWorld> world_;
};

// The input as the data of a variable: whole words, at least one.
inline std::vector<std::uint8_t> VariableData(std::vector<std::uint8_t> bytes) {
    bytes.resize((bytes.size() + 3) & ~std::size_t{3});
    if (bytes.empty()) bytes.assign(4, 0);
    return bytes;
}

}  // namespace tl::fuzz

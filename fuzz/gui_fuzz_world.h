// The headless world a toolkit fuzz target runs a widget in: program-start
// base state, a headless host, the queue, the screen and the presentation
// manager of a 160x240 display, all torn down again after the input.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "base/headless_host.h"
#include "base/host_services.h"
#include "fuzz_support.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl::fuzz {

class GuiWorld {
public:
    GuiWorld() {
        FreshBase();
        GuiResetState();
        HostSetCurrent(&host_);
        queue_.emplace();
        GuiSetMessageQueue(&*queue_);
        screen_.emplace(nullptr, kDisplay);
        GuiSetScreen(&*screen_);
        pm_.emplace(kDisplay);
    }
    ~GuiWorld() {
        pm_.reset();
        screen_.reset();
        queue_.reset();
        GuiResetState();
        HostResetCurrent();
    }
    GuiWorld(const GuiWorld&) = delete;
    GuiWorld& operator=(const GuiWorld&) = delete;

    GuiPresentationManager& Pm() { return *pm_; }
    HeadlessHost& Host() { return host_; }

private:
    static inline const GuiRect kDisplay{0, 0, 159, 239};
    HeadlessHost host_;
    std::optional<GuiMessageQueue> queue_;
    std::optional<GuiScreen> screen_;
    std::optional<GuiPresentationManager> pm_;
};

// A text of fewer than `limit` bytes from the input, cut at its first 0.
inline std::string TextChunk(Input& in, int limit) {
    const auto bytes = in.Bytes(in.Byte() % limit);
    std::string s(bytes.begin(), bytes.end());
    s.erase(std::find(s.begin(), s.end(), '\0'), s.end());
    return s;
}

// Hands a message straight to a widget, as the queue would.
inline void SendTo(GuiObject& target, std::uint16_t type, std::uint32_t word0 = 0,
                   std::uint16_t data = 0) {
    GuiMessage m;
    m.type = type;
    m.target = &target;
    m.data = data;
    m.SetWord0(word0);
    target.Message(m);
}

}  // namespace tl::fuzz

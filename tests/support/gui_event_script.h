// Scripted desktop input for the toolkit's event loops. Each step is one host
// event: the headless host runs it when a loop waits on an empty queue, as the
// desktop would post one pen message, key or timer tick at a time. Run,
// RunModal and Execute run their loop until the script is used up; a loop
// still running then is ended with message 20 (and the 20s that nested loops
// pass outwards are dropped afterwards), so a test never waits for ever.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/headless_host.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"

namespace tl::test {

class GuiEventScript {
public:
    explicit GuiEventScript(HeadlessHost& host) : host_(host) {}

    GuiEventScript& PenDown(int x, int y) { return Pen(GuiMsg::kPenDown, x, y); }
    GuiEventScript& PenMove(int x, int y) { return Pen(GuiMsg::kPenMove, x, y); }
    GuiEventScript& PenUp(int x, int y) { return Pen(GuiMsg::kPenUp, x, y); }
    GuiEventScript& Tap(int x, int y) { return PenDown(x, y).PenUp(x, y); }
    // A key as the desktop posts it: the code alone, the presentation manager
    // adds the modifiers.
    GuiEventScript& Key(uint16_t code) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.data = code;
        return Post(m);
    }
    // A key that already carries modifier bits (3 = shift).
    GuiEventScript& Key(uint16_t code, uint16_t modifiers) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.SetKey(modifiers, code);
        return Post(m);
    }
    // n ticks of the host's 55 ms timer pass.
    GuiEventScript& Ticks(int n) {
        return Then([this, n] { host_.AdvanceClock(uint32_t(n) * HeadlessHost::kTickMs); });
    }
    GuiEventScript& Post(const GuiMessage& m) {
        return Then([m] {
            if (GuiMessageQueue* q = GuiGetMessageQueue()) q->Push(m);
        });
    }
    // Any action, run as one host event.
    GuiEventScript& Then(std::function<void()> action) {
        ++scripted_;
        host_.QueueEvent([this, action = std::move(action)] {
            ++ran_;
            action();
        });
        return *this;
    }

    uint16_t Run(GuiPresentationManager& pm) {
        return UntilUsedUp([&] { return pm.Run(); });
    }
    uint16_t RunModal(GuiWindow& window) {
        return UntilUsedUp([&] { return window.RunModal(); });
    }
    uint16_t Execute(GuiWindow& window, bool drainFirst, bool deleteAfter) {
        return UntilUsedUp([&] { return window.Execute(drainFirst, deleteAfter); });
    }

    // Every step scripted so far has run.
    bool UsedUp() const { return ran_ == scripted_; }
    // The loop was still running when the script was used up.
    bool EndedByScript() const { return endedByScript_; }

private:
    GuiEventScript& Pen(uint16_t type, int x, int y) {
        GuiMessage m;
        m.type = type;
        m.SetWord0(GuiPackPoint(int16_t(x), int16_t(y)));
        return Post(m);
    }

    template <typename Loop>
    uint16_t UntilUsedUp(Loop loop) {
        endedByScript_ = false;
        // Shared with the ending step, which may outlive this run unused.
        auto armed = std::make_shared<bool>(true);
        host_.QueueEvent([this, armed] {
            if (!*armed) return;
            endedByScript_ = true;
            GuiMessage end;
            end.type = GuiMsg::kEndLoop;
            end.target = GuiGetPresentation();
            if (GuiMessageQueue* q = GuiGetMessageQueue()) q->Push(end);
        });
        const uint16_t result = loop();
        *armed = false;
        if (endedByScript_) {
            if (GuiMessageQueue* q = GuiGetMessageQueue()) q->PurgeType(GuiMsg::kEndLoop);
        }
        return result;
    }

    HeadlessHost& host_;
    int scripted_ = 0;
    int ran_ = 0;
    bool endedByScript_ = false;
};

}  // namespace tl::test

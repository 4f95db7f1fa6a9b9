#pragma once

// Starts every toolkit test from the same state: the handheld at program
// start, a fresh headless host whose 55 ms clock ticks the toolkit timers, a
// fresh message queue, and a shown plain root object installed as the
// presentation manager (no routing beyond targeted messages unless a test
// installs a dispatcher). Derived fixtures register and set up after this
// constructor, and tear down before its destructor.

#include <gtest/gtest.h>

#include <memory>

#include "base/headless_host.h"
#include "base/host_services.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"

namespace tl {

class GuiFixture : public ::testing::Test {
protected:
    GuiFixture() {
        HandheldResetAll();
        HostSetCurrent(&host);
        queue = std::make_unique<GuiMessageQueue>();
        GuiSetMessageQueue(queue.get());
        host.SetTickHandler([] {
            if (GuiMessageQueue* q = GuiGetMessageQueue()) q->TimerTick();
        });
        root = std::make_unique<GuiObject>(GuiRect(0, 0, 159, 239), 0, 1);
        root->AddStatus(GuiStatus::kShown);
        GuiSetPresentation(root.get());
    }

    ~GuiFixture() override {
        root.reset();
        queue.reset();
        HandheldResetAll();
    }

    HeadlessHost host;
    std::unique_ptr<GuiMessageQueue> queue;
    std::unique_ptr<GuiObject> root;
};

}  // namespace tl

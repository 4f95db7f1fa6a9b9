#include "handheld/handheld_boot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "base/headless_host.h"
#include "base/host_services.h"
#include "base/mcs_store.h"
#include "gui/gui_headless_screen_host.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"
#include "os/os_icon_menu.h"
#include "os/os_keyboard.h"
#include "os/os_state.h"

namespace tl {
namespace {

// A run on the headless host: its screen installed as the desktop installs
// its own, and what the run asks of it recorded.
class HandheldBootTest : public ::testing::Test {
protected:
    HandheldBootTest() {
        HandheldResetAll();
        HandheldRegisterAll();
        HostSetCurrent(&host);
        GuiSetScreen(&screen);
        run.openMemory = [this] {
            // The queue is there; nothing is launched yet.
            seen.push_back(GuiGetMessageQueue() && !GuiGetPresentation() ? "open memory"
                                                                         : "open memory late");
            EXPECT_EQ(McsInit(), 0);
        };
    }
    ~HandheldBootTest() override {
        HandheldEnd(run);
        GuiSetScreen(nullptr);
        HandheldResetAll();
    }

    // Once the loop waits, the desktop ends it.
    void EndLoopWhenIdle() {
        host.QueueEvent([this] {
            seen.push_back("loop waits");
            GuiMessage end;
            end.type = GuiMsg::kEndLoop;
            end.target = GuiGetPresentation();
            GuiGetMessageQueue()->Push(end);
        });
    }

    HeadlessHost host;
    GuiHeadlessScreenHost screenHost;
    GuiScreen screen{&screenHost, GuiRect(0, 0, 159, 239)};
    HandheldRun run;
    std::vector<std::string> seen;
};

TEST_F(HandheldBootTest, StepsRunInTheirBindingOrder) {
    std::vector<std::string> names;
    for (const HandheldBootStep& s : HandheldBootSteps()) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"algebra memory", "os state", "queue", "main memory",
                                               "os version", "presentation manager",
                                               "launch application"}));
}

// The handheld boots to the icon menu on the host's memory and screen, runs
// until the host ends its loop, and leaves nothing behind when it ends.
TEST_F(HandheldBootTest, ARunBootsToTheMenuAndEndsClean) {
    HandheldBoot(run);
    EXPECT_NE(dynamic_cast<OsIconMenu*>(GuiGetPresentation()->FirstChild()), nullptr);
    EndLoopWhenIdle();
    HandheldEventLoop(run);
    EXPECT_EQ(seen, (std::vector<std::string>{"open memory", "loop waits"}));
    EXPECT_NE(CasTextBuffer(), nullptr);
    EXPECT_EQ(GuiGetPresentation(), run.presentation.get());
    EXPECT_EQ(run.presentation->Client().right, 159);
    EXPECT_FALSE(screenHost.Blits().empty());

    HandheldEnd(run);
    EXPECT_EQ(run.presentation, nullptr);
    EXPECT_EQ(run.queue, nullptr);
    EXPECT_EQ(GuiGetPresentation(), nullptr);
    EXPECT_EQ(GuiGetMessageQueue(), nullptr);
    EXPECT_EQ(CasTextBuffer(), nullptr);
    EXPECT_EQ(OsGlobals().keyboardController, nullptr);
    // A second end does nothing.
    HandheldEnd(run);
    EXPECT_EQ(CasTextBuffer(), nullptr);
}

// The presentation manager is made on the frame buffer and works in the LCD.
TEST_F(HandheldBootTest, ThePresentationManagerWorksInTheLcd) {
    run.lcd = GuiRect(0, 0, 99, 119);
    HandheldBoot(run);
    EXPECT_EQ(run.presentation->Frame().bottom, 239);
    EXPECT_EQ(run.presentation->Client().right, 99);
    EXPECT_EQ(run.presentation->Client().bottom, 119);
}

}  // namespace
}  // namespace tl

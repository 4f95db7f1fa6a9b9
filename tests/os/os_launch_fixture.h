// The handheld between applications: the presentation manager without a
// running application, every library's services installed as at start-up, a
// host that records what the handheld asks of it, fake windows registered
// by number, and a script step that answers the "Unavailable" box.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/base_state.h"
#include "base/mcs_store.h"
#include "gui/gui_message_window.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "handheld/handheld.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_keyboard.h"
#include "os/os_screen_halves.h"
#include "os/os_state.h"
#include "os/os_window_registry.h"
#include "support/gui_loop_fixture.h"

namespace tl {

// Forwards to the fixture's headless host and records the handheld's requests.
class RecordingHost : public HostServices {
public:
    explicit RecordingHost(HeadlessHost& inner) : inner_(inner) {}

    int PollBreak() override { return inner_.PollBreak(); }
    void PumpMessage() override { inner_.PumpMessage(); }
    void PutClipboard(OsClipData* clip, int flags) override { inner_.PutClipboard(clip, flags); }
    void CancelClose() override { inner_.CancelClose(); }
    int IsResizableMode() const override { return inner_.IsResizableMode(); }
    uint8_t PauseByte() const override { return inner_.PauseByte(); }
    uint32_t TickCount() const override { return inner_.TickCount(); }
    bool WaitMessage(uint32_t timeoutMs) override { return inner_.WaitMessage(timeoutMs); }
    void Sleep(uint32_t ms) override { inner_.Sleep(ms); }
    int PcKeyState(HostPcKeyKind kind, uint16_t code) override {
        return inner_.PcKeyState(kind, code);
    }

    int RequestRestart() override {
        requests.push_back("restart");
        return 1;
    }
    int RestartIntoApplication(int n) override {
        requests.push_back("application " + std::to_string(n + 1));
        return 1;
    }
    int ResetFlashStore() override {
        requests.push_back("reset flash");
        if (onResetFlash) onResetFlash();
        return 1;
    }

    std::vector<std::string> requests;
    std::function<void()> onResetFlash;

private:
    HeadlessHost& inner_;
};

class FakeAppWindow : public OsAppView {
public:
    FakeAppWindow(const GuiRect& rect, OsApplication* app, uint8_t type, const OsWindowArgs& args)
        : OsAppView(rect, nullptr, nullptr, app), args(args), made(rect) {
        type_ = type;
    }
    uint16_t Message(GuiMessage& m) override {
        received.push_back(m.type);
        return OsAppView::Message(m);
    }
    bool Received(uint16_t type) const {
        for (uint16_t t : received)
            if (t == type) return true;
        return false;
    }

    OsWindowArgs args;
    GuiRect made;  // the rectangle the maker was given
    std::vector<uint16_t> received;
};

// A keyboard with pages, over the lower half.
class PagedKeyboardController : public OsKeyboardController {
public:
    PagedKeyboardController() : OsKeyboardController(new GuiWindow(OsLowerHalfRect(), 1)) {}
    int Tab() const override { return tab_; }
    void SelectTab(int tab) override { tab_ = tab; }

private:
    int tab_ = 0;
};

class PagedKeyboardFactory : public OsKeyboardFactory {
public:
    OsKeyboardController* MakeController() override { return new PagedKeyboardController; }
    GuiRect KeyboardRect() const override { return GuiRect(0, 130, 159, 239); }
    GuiRect AppRect() const override { return OsUpperHalfRect(); }
};

class OsLaunchFixture : public GuiLoopFixture {
protected:
    OsLaunchFixture() : recorder(host) {
        HandheldRegisterAll();
        EXPECT_EQ(McsInit(), 0);
        HostSetCurrent(&recorder);
        GuiGlobals().os.delayMs = [](uint32_t) {};
    }
    ~OsLaunchFixture() override {
        // The keyboard's window goes with its controller.
        OsResetState();
        while (GuiObject* child = pm->FirstChild()) delete child;
    }

    // Windows of the key are fakes of the type; made[key] counts them.
    void RegisterFake(uint16_t key, uint8_t type) {
        OsRegisterWindowMaker(key,
                              [this, key, type](const GuiRect& r, OsApplication* app,
                                                const OsWindowArgs& args) -> OsAppView* {
                                  ++made[key];
                                  return new FakeAppWindow(r, app, type, args);
                              });
    }

    // The next script step finds the "Unavailable" box, counts it and taps OK.
    void AnswerUnavailable() {
        script.Then([this] {
            GuiMessageWindow* box = nullptr;
            for (GuiObject* c = pm->FirstChild(); c && !box; c = c->NextSibling())
                if (c->TypeCode() == GuiType::kMessageWindow)
                    box = static_cast<GuiMessageWindow*>(c);
            ASSERT_NE(box, nullptr);
            const char* title = box->TitleBar() ? box->TitleBar()->Title().Text() : nullptr;
            const char* text = box->MessageBox() ? box->MessageBox()->Text() : nullptr;
            if (title && text && std::string(title) == "Unavailable" &&
                std::string(text) == "This feature is only available on the Tallimor")
                ++unavailable;
            GuiObject* ok = box->Find(GuiButtonId::kOk, true);
            ASSERT_NE(ok, nullptr);
            const GuiRect& f = ok->Frame();
            for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                GuiMessage m;
                m.type = type;
                m.SetWord0(
                    GuiPackPoint(int16_t((f.left + f.right) / 2), int16_t((f.top + f.bottom) / 2)));
                GuiGetMessageQueue()->Push(m);
            }
        });
        script.Ticks(2);
    }

    RecordingHost recorder;
    std::map<uint16_t, int> made;
    int unavailable = 0;
};

}  // namespace tl

// The running application on the toolkit's event loop: the presentation
// manager as the root, every library's services installed as at start-up, a
// soft keyboard from a fake factory, and views that record what reaches them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_state.h"
#include "base/mcs_store.h"
#include "gui/gui_presentation_manager.h"
#include "handheld/handheld.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_keyboard.h"
#include "os/os_screen_halves.h"
#include "os/os_state.h"
#include "support/gui_loop_fixture.h"

namespace tl {

// A keyboard whose window is a plain window over the lower half.
class FakeKeyboardController : public OsKeyboardController {
public:
    FakeKeyboardController() : OsKeyboardController(new GuiWindow(OsLowerHalfRect(), 1)) {}
};

class FakeKeyboardFactory : public OsKeyboardFactory {
public:
    OsKeyboardController* MakeController() override { return new FakeKeyboardController; }
    GuiRect KeyboardRect() const override { return GuiRect(0, 130, 159, 239); }
    GuiRect AppRect() const override { return OsUpperHalfRect(); }
};

class TestView : public OsAppView {
public:
    TestView(OsApplication* app, OsAppView* owner = nullptr, bool* destroyed = nullptr)
        : OsAppView(OsFullAppRect(), owner, nullptr, app), destroyed_(destroyed) {}
    ~TestView() override {
        if (destroyed_) *destroyed_ = true;
    }

    uint16_t Message(GuiMessage& m) override {
        received.push_back(m.type);
        if (m.type == OsMsg::kMayClose) return mayCloseAnswer;
        if (m.type == GuiMsg::kPaste) {
            MbString text;
            GuiGetPresentationManager()->GetClipboardText(text);
            pasted.push_back(text.Text() ? text.Text() : "");
            if (throwOnPaste) throw std::runtime_error("paste failed");
            return 0;
        }
        return OsAppView::Message(m);
    }
    const GuiMenuEntry* MenuDescription() override { return menu; }
    const GuiMenuTextEntry* CompactMenuDescription() override { return compactMenu; }

    bool Received(uint16_t type) const {
        for (uint16_t t : received)
            if (t == type) return true;
        return false;
    }

    std::vector<uint16_t> received;
    std::vector<std::string> pasted;
    uint16_t mayCloseAnswer = 0;
    bool throwOnPaste = false;
    const GuiMenuEntry* menu = nullptr;
    const GuiMenuTextEntry* compactMenu = nullptr;

private:
    bool* destroyed_;
};

class OsAppFixture : public GuiLoopFixture {
protected:
    OsAppFixture() {
        HandheldRegisterAll();
        EXPECT_EQ(McsInit(), 0);
        app = new OsApplication(GuiRect(0, 0, 159, 239), 0);
        pm->Add(app, false);
    }
    ~OsAppFixture() override {
        delete app;
        // The keyboard's window goes with its controller, while the
        // presentation manager that holds it is still there.
        OsDeleteKeyboardFactory();
    }

    void UseFakeKeyboard() { OsSetKeyboardFactory(new FakeKeyboardFactory); }

    TestView* NewView(OsAppView* owner = nullptr, bool* destroyed = nullptr) {
        return new TestView(app, owner, destroyed);
    }

    // Sends a message straight to the application.
    uint16_t Send(uint16_t type, uint16_t data = 0) {
        GuiMessage m;
        m.type = type;
        m.data = data;
        m.target = app;
        return app->Message(m);
    }

    OsApplication* app = nullptr;
};

}  // namespace tl

// The session the notebook's end-to-end tests start from: Notefolio opened
// from the icon menu, and what the tests reach its window with.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "apps/notefolio/nfo_file_dialog.h"
#include "apps/notefolio/nfo_window.h"
#include "gui/gui_window.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_application.h"
#include "os/os_launcher.h"

namespace tl::test {

class NotefolioSession : public HandheldSession {
protected:
    // The first key chooses Main; Notefolio is the icon right of it.
    void OpenNotefolio() {
        Key(Qt::Key_Right);
        Key(Qt::Key_Right);
        Click(HostCmd::kExe);
    }
    static NfoWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app != nullptr ? dynamic_cast<NfoWindow*>(app->MainWindow()) : nullptr;
    }
    // The menu item's command, as the menu bar sends it to the window.
    void Command(std::uint16_t command) {
        Then([command] {
            GuiMessage m;
            m.type = std::uint16_t(16 * command + 136);
            m.target = Window();
            Window()->Message(m);
        });
    }
    // The command queued, as a tap on the menu or the tool bar queues it, so
    // that its dialog runs in the program's own loop.
    void QueueCommand(std::uint16_t command) {
        Then([command] {
            GuiMessage m;
            m.type = std::uint16_t(16 * command + 136);
            m.target = Window();
            GuiGetMessageQueue()->Push(m);
        });
    }
    static NfoFileDialog* Dialog() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (auto* d = dynamic_cast<NfoFileDialog*>(o); d != nullptr && o->IsShown()) return d;
        return nullptr;
    }
    // Save As under the name, File > New confirmed with OK, then File > Open
    // of the name with EXE: the notebook as it was read back.
    void SaveEmptyAndReopen(const std::string& name) {
        QueueCommand(NfoCmd::kSaveAs);
        Then([] { ASSERT_NE(Dialog(), nullptr); });
        Type(name);
        TapButtonOf([] { return Dialog() ? Dialog()->Find(GuiButtonId::kYes, true) : nullptr; });
        Then([] { EXPECT_EQ(Dialog(), nullptr); });
        QueueCommand(NfoCmd::kNew);
        TapButtonOf([]() -> GuiObject* {
            GuiPresentationManager* pm = GuiGetPresentationManager();
            for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
                if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown()) return o->Find(GuiButtonId::kOk, true);
            return nullptr;
        });
        Then([] { EXPECT_EQ(Window()->RowCount(), 1); });
        QueueCommand(NfoCmd::kOpen);
        Then([] { ASSERT_NE(Dialog(), nullptr); });
        Type(name);
        Click(HostCmd::kExe);
        Then([] { EXPECT_EQ(Dialog(), nullptr); });
    }
    void TapButtonOf(std::function<GuiObject*()> find) {
        Then([this, find] {
            GuiObject* o = find();
            ASSERT_NE(o, nullptr);
            const GuiRect& r = o->Frame();
            Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
    }
};

}  // namespace tl::test

// GrfEditorWindowBase: what the graph-family editors share. The window
// notes main-memory changes under its own type, carries the graph status
// bar, stores its sheet's rows silently when it is left or closed, follows
// set-up changes in the status bar and hands its commands to RunCommand.
#pragma once

#include <cstdint>

#include "apps/graph/shared/grf_window_commands.h"
#include "os/os_app_view.h"

namespace tl {

class GraphStatusBar;
class GrfSheetTabs;

class GrfEditorWindowBase : public OsAppView {
public:
    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    GuiBottomBar* CreateBottomBar() override;
    void InitBottomBar(GuiBottomBar*) override {}
    void MarkInactive() override;

    GraphStatusBar* StatusBar() const;
    // A menu or tool-bar command: 0 when it was carried out.
    virtual int RunCommand(int command) = 0;

protected:
    // The window type is also the number the window watches memory under.
    GrfEditorWindowBase(const GuiRect& rect, OsApplication* app, std::uint8_t type);

    // The sheet panel fills the client area and holds the focus.
    void SetSheets(GrfSheetTabs* sheets);
    // Forgets the memory changes seen while the window was active.
    void ClearChanges();
    // From now on, leaving the window forgets them too.
    void ClearChangesOnLeave() { clearOnLeave_ = true; }
    void RefreshStatus();
    // After a loop of another window: true when the notice was taken. By
    // default set-up changes (1907, 1911) refresh the status bar.
    virtual bool AfterLoop(int notice);
    // A command from a message: 0 when taken. By default RunCommand.
    virtual int TakeCommand(int command) { return RunCommand(command); }

    GrfSheetTabs* sheets_ = nullptr;

private:
    int observer_;
    bool clearOnLeave_ = false;
};

}  // namespace tl

// GuiBarWindow: a window with slots for a title bar, a menu bar, a bottom bar
// and a tool bar, each taking its height from the client area.
#pragma once

#include "gui/gui_menu_table.h"
#include "gui/gui_window.h"

namespace tl {

// The class codes of the decorations (the menu bar's is with the menus).
namespace GuiType {
constexpr uint8_t kTitleBar = 2;
constexpr uint8_t kBottomBar = 16;
constexpr uint8_t kToolBar = 28;
constexpr uint8_t kMenuBar2 = 32;
constexpr uint8_t kBarWindow = 156;
}  // namespace GuiType

class GuiBarWindow : public GuiWindow {
public:
    GuiBarWindow(const GuiRect& frame, uint16_t style);
    explicit GuiBarWindow(uint16_t style);

    uint16_t Message(GuiMessage& message) override;
    GuiObject* Remove(GuiObject* child, bool redraw) override;
    // LayoutDecorations: the window's client less the bars present.
    void InitClient() override;
    void LayoutDecorations() { InitClient(); }

    // Adds a child, into its slot when it is a decoration. A decoration not
    // yet in a tree takes its height from the client area.
    virtual void AddDecoration(GuiObject* child, bool redraw);

    GuiObject* TitleBar() const { return title_; }
    GuiObject* MenuBar() const { return menu_; }
    GuiObject* BottomBar() const { return bottom_; }
    GuiObject* ToolBar() const { return tool_; }

private:
    GuiObject* title_ = nullptr;
    GuiObject* menu_ = nullptr;
    GuiObject* bottom_ = nullptr;
    GuiObject* tool_ = nullptr;
};

}  // namespace tl

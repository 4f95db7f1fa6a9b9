// The soft keyboard's key pages: the page base, the groups of widgets a page
// shows and hides together (its views), and the listener of a page's bottom
// row of named keys. Nothing on a page takes the focus, so the application's
// field keeps it while keys are pressed.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/gui_window.h"

namespace tl {

class OsKbdPage;

// Told when the selected key of a key row changes (command ids, 0 for none).
class OsKbdRowListener {
public:
    virtual ~OsKbdRowListener() = default;
    virtual void SelectionChanged(std::uint16_t oldId, std::uint16_t newId) = 0;
};

class OsKbdPanel {
public:
    explicit OsKbdPanel(OsKbdPage* page) : page_(page) {}
    // Deletes the widgets while they are hidden; shown ones are the page's.
    ~OsKbdPanel();
    OsKbdPanel(const OsKbdPanel&) = delete;
    OsKbdPanel& operator=(const OsKbdPanel&) = delete;

    // The widget joins the group (in front) and, while the group is shown,
    // the page.
    void Add(GuiObject* widget);
    void Show(bool front);
    void Hide();
    void Move(int dx, int dy);
    bool IsShown() const { return shown_; }
    const std::vector<GuiObject*>& Widgets() const { return widgets_; }

private:
    OsKbdPage* page_;
    std::vector<GuiObject*> widgets_;  // the last added first
    bool shown_ = false;
};

class OsKbdPage : public GuiWindow, public OsKbdRowListener {
public:
    static constexpr uint16_t kStyle = 33;
    static constexpr uint16_t kKeyId = 3000;

    OsKbdPage(const GuiRect& rect, uint16_t style = kStyle);
    ~OsKbdPage() override;

    uint16_t Message(GuiMessage& message) override;
    void Add(GuiObject* child, bool redraw) override;
    void AddToEnd(GuiObject* child, bool redraw) override;
    // Hidden views move with the page.
    void Resize(const GuiRect& frame) override;

    // A key grid of this page has just typed a key.
    virtual void KeyPressed() {}
    void SelectionChanged(std::uint16_t, std::uint16_t) override {}

    bool Shift() const { return shift_ != 0; }
    bool Caps() const { return caps_ != 0; }
    void SetShift(bool on) { shift_ = on ? 1 : 0; }
    void SetCaps(bool on) { caps_ = on ? 1 : 0; }
    // Redraws the whole page now.
    void Redraw();

protected:
    // A new group, owned by the page.
    OsKbdPanel* MakePanel();

private:
    std::vector<OsKbdPanel*> panels_;
    std::uint8_t shift_ = 0;
    std::uint8_t caps_ = 0;
};

// Nothing on a keyboard takes the focus, and everything stays in front of
// what is added later without the bit.
void OsKbdMakeKeyboardChild(GuiObject* object);

}  // namespace tl

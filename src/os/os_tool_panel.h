// Tool panels: a row of tool icons on two pages with a page button at the
// right that switches between them, as the icon panel of a view shows it.
#pragma once

#include <cstdint>

#include "gui/gui_button.h"
#include "gui/gui_window.h"

namespace tl {

class GuiBitmapButton;

namespace GuiType {
constexpr uint8_t kToolPage = 34;
constexpr uint8_t kToolPanelBuilding = 35;
}  // namespace GuiType

// A page of tool icons; its other messages go to the common window commands.
class OsToolPage : public GuiWindow {
public:
    OsToolPage(const GuiRect& rect, uint16_t style);
    explicit OsToolPage(uint16_t style);

    uint16_t Message(GuiMessage& message) override;
    virtual void AppendAtRight(GuiObject* object, bool focus);
    virtual void ClampChoices();
};

class OsToolPanel : public GuiWindow {
public:
    static constexpr uint16_t kPageButtonId = 101;
    static constexpr uint16_t kToggleSignal = GuiSignalType(kPageButtonId, 8);
    static constexpr uint16_t kButtonEnabled = 0x8000;

    explicit OsToolPanel(const GuiRect& rect);
    ~OsToolPanel() override;

    uint16_t Message(GuiMessage& message) override;
    void Draw() override;
    // The panel's own parts are added to it; anything else goes to page 1.
    void Add(GuiObject* child, bool redraw) override;
    GuiObject* Remove(GuiObject* child, bool redraw) override;

    // The next tool icon: on page 1 while it fits before the page button.
    virtual void AppendAtRight(GuiObject* object, bool focus);
    // Both pages clamp their choice controls.
    virtual void ClampPages();

    void SelectFirst();
    void SelectSecond();
    void Toggle();
    void HidePages();
    void EnableToggle();
    void DisableToggle();

    int16_t CurrentPage() const { return current_; }
    GuiBitmapButton* PageButton() const { return button_; }
    OsToolPage* Page1() const { return page1_; }
    OsToolPage* Page2() const { return page2_; }

protected:
    // Page 2 when an icon of the width would reach the page button on page 1.
    OsToolPage* FittingPage(int width) const;
    // New pages over the client area, with the icons of the old ones appended
    // again in order through add; the old pages are deleted.
    template <typename AddIcon>
    void RebuildPages(AddIcon add);
    void SetButtonPicture(int index, bool enabled);
    void MakePages();

    int16_t current_ = 0;
    GuiBitmapButton* button_ = nullptr;
    OsToolPage* page1_ = nullptr;
    OsToolPage* page2_ = nullptr;
};

class OsAppToolPanel : public OsToolPanel {
public:
    explicit OsAppToolPanel(const GuiRect& rect) : OsToolPanel(rect) {}

    uint16_t Message(GuiMessage& message) override;
    void AppendAtRight(GuiObject* object, bool focus) override { AddToolIcon(object, focus, 0); }
    // Page 0 is page 1, 1 page 2, any other the panel itself; while page 1
    // exists the fit rule chooses instead.
    virtual void AddToolIcon(GuiObject* object, bool focus, int page);
};

// The panel that shows both pages side by side when they fit.
class OsAppToolPanelFitted : public OsAppToolPanel {
public:
    explicit OsAppToolPanelFitted(const GuiRect& rect) : OsAppToolPanel(rect) {}

    uint16_t Message(GuiMessage& message) override;
    // To the given page, without the fit rule.
    void AddToolIcon(GuiObject* object, bool focus, int page) override;
    void LayOutPages();
};

// Makes a bitmap button a tool icon: type 30, no focus, the default frame.
void OsMakeToolIcon(GuiObject* object);

}  // namespace tl

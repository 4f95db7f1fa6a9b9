// GuiTabPanel: a window with a row of tabs along its top and one page window
// per tab; only the current tab's page is a child. Tabs show texts (style
// 0x0400); without that style they are blank. When the tabs do not fit, a
// spinner at the top right scrolls them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/gui_window.h"

namespace tl {

class GuiSpinner;

namespace GuiTabPanelStyle {
constexpr uint16_t kNoEdgeLines = 0x0001;  // no ink from the base line down to the page
constexpr uint16_t kTextTabs = 0x0400;
}  // namespace GuiTabPanelStyle

class GuiTabPanel : public GuiWindow {
public:
    static constexpr int kFont = 13;
    static constexpr uint16_t kSpinnerId = 1000;
    static constexpr uint16_t kSpinnerStyle = 0x8000;
    // The room the spinner takes at the right of the tab strip.
    static constexpr int kSpinnerRoom = 24;
    static constexpr unsigned kChangedSignal = 8;

    GuiTabPanel(const GuiRect& rect, uint16_t style, int count, uint8_t extraTabWidth);
    // Deletes every page once, also one stored under two tabs.
    ~GuiTabPanel() override;

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
    // A page taken out by anyone but the panel (deleted, as a rule) is forgotten.
    GuiObject* Remove(GuiObject* child, bool redraw) override;

    // A copy of the text (null clears it); text panels only, no redraw.
    void SetTabText(int index, const char* text);
    // Replaces (and deletes) the tab's page; the current tab's page of a
    // shown panel is shown at once.
    void SetPage(int index, GuiObject* page);
    // Detaches the tab's page and hands it to the caller; null for none.
    GuiObject* GetPage(int index);
    GuiObject* PageAt(int index) const;
    void SelectTab(int index);
    // Measures the tabs, computes the page area, and adds or removes the spinner.
    void LayoutTabs();
    void RedrawTabs();

    int CurrentTab() const { return current_; }
    int TabCount() const { return count_; }
    int VisibleTabs() const { return visibleTabs_; }
    int FirstVisibleTab() const { return firstVisible_; }
    int TabWidth() const { return tabWidth_; }
    int TabHeight() const { return tabHeight_; }
    const GuiRect& PageArea() const { return pageArea_; }
    GuiSpinner* Spinner() const { return spinner_; }
    const char* TabText(int index) const;
    // The font of the tabs' texts (13 unless set); laid out again when next drawn.
    void SetTabFont(int fontId);

private:
    bool Valid(int index) const { return index >= 0 && index < count_; }
    // The left edge of the tab's slot (tabs scrolled off lie to the left).
    int TabLeft(int index) const { return frame_.left + (index - firstVisible_) * tabWidth_; }
    // The tab under the point of a pen on the strip, or -1.
    int TabAt(int x, int y) const;
    // The page resized to the page area and added; focused on a shown panel.
    void ShowPage(GuiObject* page);
    void DrawTab(GuiScreen& s, int index);
    void PostChanged();
    // True when another tab holds the page too.
    bool StoredTwice(int index) const;
    // The panel's own removal of a page it keeps.
    void DetachPage(GuiObject* page, bool redraw);

    std::vector<std::optional<std::string>> texts_;
    std::vector<GuiObject*> pages_;  // owned
    GuiSpinner* spinner_ = nullptr;  // a child
    uint8_t extraWidth_;
    int current_ = 0;
    int count_;
    int visibleTabs_ = 0;
    int firstVisible_ = 0;
    int fontId_ = kFont;
    int16_t tabWidth_ = -1;
    int16_t tabHeight_ = -1;
    GuiRect pageArea_;
    bool detaching_ = false;
};

}  // namespace tl

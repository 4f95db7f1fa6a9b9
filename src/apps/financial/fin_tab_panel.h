// The Financial window's lower panel: "Help" and "Format" tabs that collapse
// to their tab row to leave the page room. The current tab's label starts
// with a state character (collapsed or expanded).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/gui_tab_panel.h"

namespace tl {

class FinTabPanel : public GuiTabPanel {
public:
    static constexpr std::uint16_t kStyle = 1282;
    static constexpr std::uint16_t kWindowId = 1994;
    // The row left visible while collapsed.
    static constexpr int kRowHeight = 12;
    static constexpr const char* kCollapsedMark = "\xEE\x85";
    static constexpr const char* kExpandedMark = "\xEE\x87";

    FinTabPanel(const GuiRect& rect, int count, std::uint16_t id);

    // A text that already begins with a state character loses it.
    void SetPlainText(int index, const char* text);
    void SetTabRect(int index, const GuiRect& rect);
    const GuiRect& TabRect(int index) const { return rects_[std::size_t(index)]; }
    bool Collapsed() const { return collapsed_; }

    void Toggle();
    void SelectTab(int index);
    void ShowTab(int index);
    void CollapseTab(int index);

    // Called after every move, so the owner can fit its page above the panel.
    void SetRelayout(std::function<void()> relayout) { relayout_ = std::move(relayout); }

    std::uint16_t Message(GuiMessage& message) override;

private:
    void Label(int index, bool marked);
    int TabUnder(int x) const;
    void MoveTo(const GuiRect& frame);
    GuiRect Placed(const GuiRect& rect) const;

    bool collapsed_ = true;
    std::vector<GuiRect> rects_;
    std::vector<std::string> plain_;
    std::function<void()> relayout_;
};

}  // namespace tl

// GuiListBox: the drop-down list. Closed, it shows a header line with the
// current item's text and a drop button; open, it grows downward over its
// dialog, lists every item, holds the pen through the modal stack, and closes
// again when an item is chosen, the pen goes down outside it, it loses the
// focus or the drop button is pressed.
#pragma once

#include <cstdint>

#include "gui/gui_decorated_window.h"
#include "gui/gui_item_group.h"

namespace tl {

class GuiBitmapButton;
class GuiPrompt;

class GuiListBox : public GuiItemList {
public:
    static constexpr uint16_t kDropId = 1000;
    static constexpr uint16_t kDropStyle = 0x8010;
    static constexpr uint16_t kHeaderStyle = 0x2041;
    static constexpr int16_t kHeaderHeight = 11;
    static constexpr int kExtraLineFont = 7;

    GuiListBox(const GuiRect& rect, uint16_t id, uint16_t style);

    uint16_t Message(GuiMessage& message) override;
    int RemoveAllItems() override;
    // The frame, then the open list or the closed header.
    void DrawSelf(GuiScreen& screen) override;
    void DrawChildren() override;

    // The id of the current item; 0 for none.
    uint16_t GetSelectedIndex() const { return current_ ? current_->Id() : 0; }
    // The open height that shows every item (and a line of font 7 more with
    // extraLine); the frame takes it until the box is shown.
    void FitOpenHeight(bool extraLine);
    // Closes: the frame back to the header height, the open height kept.
    void Collapse();

    bool IsOpen() const { return open_ != 0; }
    int16_t OpenHeight() const { return openHeight_; }
    GuiBitmapButton* DropButton() const { return drop_; }
    GuiPrompt* Header() const { return header_; }

protected:
    // A closed box adds without its automatic bar.
    void AddItem(GuiObject* child, bool redraw, bool atEnd) override;

private:
    // Runs the step with the automatic vertical bar off: the closed box
    // shows no items and wants no bar for its header height.
    template <typename Step>
    uint16_t WithoutAutoBar(Step step) {
        const uint8_t mode = scrollMode_;
        scrollMode_ = uint8_t(mode & ~GuiScrollMode::kAutoVertical);
        const uint16_t answer = uint16_t(step());
        scrollMode_ = mode;
        return answer;
    }
    // The header line and drop button on top, the frame reduced to them.
    void LayOutHeader();
    // Opens a closed box and closes an open one.
    void Toggle();
    void Open();
    // Collapse and redraw the parent.
    void Close();
    // The header shows the current item's text in its font.
    void ShowCurrentInHeader();
    void LeaveModal();

    uint32_t penFlag_ = 0;
    uint32_t pendingId_ = 0;
    int16_t openHeight_;
    int16_t headerHeight_ = kHeaderHeight;
    uint32_t open_ = 0;
    GuiBitmapButton* drop_;  // children
    GuiPrompt* header_;
};

}  // namespace tl

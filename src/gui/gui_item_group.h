// Item groups: a scrolling window whose children are items (usually prompts)
// and which keeps one current item, the one that holds the focus. The group
// tells its parent when the current item changes (signal 13 with the item's
// id) and moves it with the arrow and page keys. GuiItemList stacks the items
// in a column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_window.h"

namespace tl {

namespace GuiType {
constexpr uint8_t kItemGroup = 161;
constexpr uint8_t kItemList = 162;
constexpr uint8_t kHorizontalItemGroup = 163;
}  // namespace GuiType

namespace GuiItemGroupStyle {
// Previous and next wrap around the ends.
constexpr uint16_t kWrap = 0x2000;
}  // namespace GuiItemGroupStyle

class GuiItemGroup : public GuiWindow {
public:
    static constexpr unsigned kChangedSignal = 13;
    static constexpr uint16_t kNoIndex = 0xFFFF;
    static constexpr uint16_t kClearIndex = 0x8000;

    GuiItemGroup(const GuiRect& rect, uint16_t id, uint16_t style);

    uint16_t Message(GuiMessage& message) override;
    // Items are laid out again and the bars updated on a shown group;
    // non-client children are the window's.
    void Add(GuiObject* child, bool redraw) override;
    void AddToEnd(GuiObject* child, bool redraw) override;
    GuiObject* Remove(GuiObject* child, bool redraw) override;

    virtual GuiObject* CurrentItem() const { return current_; }
    // The n-th item (non-client children not counted) becomes current and, on
    // a shown group, is scrolled into view and focused; bit 0x8000 clears the
    // current item. Answers the item or null.
    virtual GuiObject* SelectByIndex(uint16_t n);
    // A child takes the focus (shown group) or becomes current; anything else
    // clears the current item.
    virtual void SetSelected(GuiObject* item);
    // Position among all children; kNoIndex when absent.
    virtual uint16_t IndexOf(const GuiObject* item) const;
    // Position of the current item among the items; kNoIndex for none.
    virtual uint16_t SelectedIndex() const;
    // Destroys every item; answers the number of children looked at.
    virtual int RemoveAllItems();
    virtual void LayOutItems() {}

    void ScrollCurrentIntoView(bool redraw);
    int16_t Gap() const { return gap_; }
    bool Reselect() const { return reselect_ != 0; }

protected:
    // Signal 13 with the item's id to the parent (posted, shown or not).
    void PostChanged(const GuiObject* item);
    // Signal 1 of a child: the current item follows the focus. Answers 1 for
    // a list box.
    uint16_t ItemFocused(GuiObject* item);
    // The item before or after the current one (wrapping with kWrap); null at
    // an end.
    GuiObject* Neighbour(bool forward) const;
    // The farthest item in the direction whose accumulated extent (with the
    // gaps) still fits the client.
    GuiObject* PageTarget(bool forward) const;
    bool IsHorizontal() const { return type_ == GuiType::kHorizontalItemGroup; }
    // Adds an item in front or at the end: laid out with the others on a
    // shown group, plainly on a hidden one.
    virtual void AddItem(GuiObject* child, bool redraw, bool atEnd);

    GuiObject* current_ = nullptr;
    int16_t gap_ = 1;
    uint32_t reselect_ = 0;
};

class GuiItemList : public GuiItemGroup {
public:
    static constexpr int kStepFont = 6;

    GuiItemList(const GuiRect& rect, uint16_t id, uint16_t style);

    // The items in a column from the client's top-left, each keeping its
    // height, with the gap between them; each signals when it takes the focus.
    void LayOutItems() override;
    // The step is the height of a line of font 6.
    void VerticalScrollRange(GuiScrollInfo& out) const override;

    // One prompt for each message id up to the 0 (texts from the OS) or each
    // text up to the null, with ids 1, 2, 3...; the list scrolls vertically.
    void SetItemsById(const uint16_t* ids);
    void SetItems(const char* const* texts);
    void SetItems(const std::vector<std::string>& texts);

private:
    void AppendItem(const char* text);
};

}  // namespace tl

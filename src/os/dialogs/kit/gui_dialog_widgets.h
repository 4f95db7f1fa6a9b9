// Small widgets of the handheld's dialogs: a list box that shows a picture
// for its selected entry, a titled group frame that can grey out the buttons
// inside it, the resize and shift of tab panels whose page follows the
// panel, and the scroll bars of a cell grid.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/gui_list_box.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_text_holder.h"

namespace tl {

struct GuiBitmap;
class GuiTabPanel;

class GuiPictureList : public GuiListBox {
public:
    GuiPictureList(const GuiRect& rect, std::uint16_t id, std::uint16_t style)
        : GuiListBox(rect, id, style) {}

    // A change of the selection redraws the parent (and with it the picture).
    std::uint16_t Message(GuiMessage& message) override;
    // The list, then the picture of the selected entry on the parent.
    void Draw() override;

    // Relative to the parent's client origin.
    void SetPicturePos(int x, int y);
    // One picture per entry, in entry order, up to the first null; the list
    // keeps a copy of the array, not the bitmaps.
    void SetPictures(const GuiBitmap* const* pictures);
    void SetItemsById(const std::uint16_t* ids, const GuiBitmap* const* pictures);

    bool HasPictures() const { return !pictures_.empty(); }
    std::size_t PictureCount() const { return pictures_.empty() ? 0 : pictures_.size() - 1; }
    // The selected entry's position; -1 for none.
    int SelectedPosition() const;

private:
    std::vector<const GuiBitmap*> pictures_;  // null-terminated when set
    std::int16_t pictureX_ = 0;
    std::int16_t pictureY_ = 0;
};

class GuiGroupBox : public GuiObject {
public:
    static constexpr std::uint8_t kType = 25;
    static constexpr int kTitleFont = 9;
    static constexpr std::uint16_t kGreyed = 0x8000;
    static constexpr std::uint16_t kOwnTitle = 0x2000;

    GuiGroupBox(const GuiRect& rect, const char* title, std::uint16_t style);

    std::uint16_t Message(GuiMessage& message) override;
    void Draw() override;
    // A child loses status 0x8000 before it joins.
    void Add(GuiObject* child, bool redraw) override;
    GuiObject* Remove(GuiObject* child, bool redraw) override;

    // Greys the group and presses its buttons, radio buttons and check boxes
    // (or reverses it); nothing when it is in that state already.
    virtual void SetGreyed(bool on);

    bool IsGreyed() const { return (style_ & kGreyed) != 0; }
    const char* Title() const { return title_.Text(); }
    const GuiFont* TitleFont() const { return title_.GetFont(); }

private:
    GuiTextHolder title_;
};

// The tab panel resized (its tabs laid out again and the current page fitted
// to the page area) or shifted.
void GuiTabPanelResize(GuiTabPanel* panel, const GuiRect& rect);
void GuiTabPanelShift(GuiTabPanel* panel, int dx, int dy);

// The bar, its arrows and its thumb get status 0x1000: a pen press on them
// leaves the focus where it was.
class GuiGridVScrollBar : public GuiVScrollBar {
public:
    GuiGridVScrollBar(const GuiRect& rect, const GuiScrollInfo& range, std::uint16_t id);
};

class GuiGridHScrollBar : public GuiHScrollBar {
public:
    GuiGridHScrollBar(const GuiRect& rect, const GuiScrollInfo& range, std::uint16_t id);
};

}  // namespace tl

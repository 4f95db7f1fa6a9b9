// GuiMeter: a bar that shows a value within a range (memory use, transfer
// progress), filled by a pressed-looking button or drawn as blocks, across or
// upwards, with the value or its percentage written over it.
#pragma once

#include <cstdint>

#include "gui/gui_object.h"

namespace tl {

class GuiButton;
struct GuiFont;

namespace GuiMeterStyle {
constexpr uint16_t kShowValue = 0x0100;
constexpr uint16_t kPressedFill = 0x0200;  // the fill has a 2-pixel frame
constexpr uint16_t kBlocks = 0x0400;       // no fill object: blocks
constexpr uint16_t kVertical = 0x0800;     // fills from the bottom
constexpr uint16_t kPercent = 0x1000;      // the text is a percentage
constexpr uint16_t kNoFrame = 0x4000;
}  // namespace GuiMeterStyle

class GuiMeter : public GuiObject {
public:
    static constexpr int kFont = 17;
    // Blocks are a tenth of the client long, never shorter than this.
    static constexpr int kMinBlock = 5;

    GuiMeter(const GuiRect& rect, uint16_t style, int16_t minimum, int16_t maximum,
             int16_t value);

    // Stores a new value; when the bar's moving edge moved, the client is
    // invalidated, the fill follows the bar and, with redraw, the meter is drawn.
    void SetValue(int16_t value, bool redraw);
    // The frame, the blocks or the fill, then the text.
    void DrawSelf(GuiScreen& screen) override;
    // The fill is drawn by DrawSelf, under the text.
    void DrawChildren() override {}

    int16_t Value() const { return value_; }
    int16_t Minimum() const { return minimum_; }
    int16_t Maximum() const { return maximum_; }
    // The filled part.
    const GuiRect& Bar() const { return bar_; }
    GuiButton* Fill() const { return fill_; }
    // The text written over the bar ("" without the value style).
    void ValueText(char (&out)[12]) const;

private:
    void ComputeBar();
    int MovingEdge() const;
    void DrawBlocks(GuiScreen& s);
    void DrawText(GuiScreen& s);
    // Draws the text in the colour with the visible rectangle narrowed to the
    // span (columns, or rows for a vertical meter).
    void DrawTextPart(GuiScreen& s, const char* text, int x, int y, uint8_t colour, int from,
                      int to);

    GuiButton* fill_ = nullptr;  // a child
    const GuiFont* font_;
    GuiRect bar_;
    int16_t minimum_;
    int16_t maximum_;
    int16_t value_;
};

}  // namespace tl

// GuiSpinner: a pair of small arrow buttons that step a number. Bound to the
// text of an edit line it reads the number shown there, steps it within a
// range, writes it back (padded with zeros to a width) and redraws the field;
// unbound it only passes its buttons' presses on, as signal 8 (up) and 9
// (down) to its parent.
#pragma once

#include <cstdint>

#include "gui/gui_object.h"

namespace tl {

class GuiBitmapButton;
class GuiTextHolder;

namespace GuiType {
constexpr uint8_t kSpinner = 24;
}  // namespace GuiType

// The ids of the spinner's buttons.
namespace GuiSpinnerButton {
constexpr uint16_t kUp = 1010;     // stacked, upper
constexpr uint16_t kDown = 1011;   // stacked, lower
constexpr uint16_t kLeft = 1012;   // side by side: down
constexpr uint16_t kRight = 1013;  // side by side: up
}  // namespace GuiSpinnerButton

class GuiSpinner : public GuiObject {
public:
    // Style bit: the buttons one above the other, else side by side.
    static constexpr uint16_t kStacked = 0x1000;
    static constexpr unsigned kUpSignal = 8;
    static constexpr unsigned kDownSignal = 9;
    static constexpr int kMaxWidth = 15;

    // A plain button pair.
    GuiSpinner(const GuiRect& rect, uint16_t id, uint16_t style);
    // Bound to the text of an edit line (or of any object that holds its
    // text as a GuiTextHolder base), which is made to keep its own copy.
    static GuiSpinner* GuiSpinnerBound(const GuiRect& rect, GuiTextHolder* holder, int32_t minimum,
                                       int32_t maximum, int16_t step, uint16_t id, uint16_t style);

    uint16_t Message(GuiMessage& message) override;

    // Steps the bound number: down for kDownSignal, else up.
    void Step(unsigned direction);
    // Digits to pad to with leading zeros (0: none, at most 15).
    void SetWidth(int16_t width) { width_ = width; }

    GuiTextHolder* Holder() const { return holder_; }
    GuiBitmapButton* UpButton() const { return up_; }
    GuiBitmapButton* DownButton() const { return down_; }

private:
    GuiTextHolder* holder_ = nullptr;
    int32_t minimum_ = 0;
    int32_t maximum_ = 0;
    int16_t step_ = 0;
    int16_t width_ = 0;
    GuiBitmapButton* up_;  // children
    GuiBitmapButton* down_;
};

}  // namespace tl

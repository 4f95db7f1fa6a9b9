// What the graph dialogs share: their OK, Cancel and Default buttons, moving
// the focus between their edit lines, the normal display text of a value,
// and showing an error code.
#pragma once

#include <cstdint>
#include <string>

#include "gui/gui_object.h"
#include "numbers/bcd_types.h"

namespace tl {

// Message ids of the value dialogs' titles and row labels.
namespace GrfValueText {
constexpr int kEnterValue = 86;
constexpr int kX = 157;
constexpr int kY = 158;
constexpr int kR = 775;
constexpr int kTheta = 776;
constexpr int kT = 777;
constexpr int kLower = 747;
constexpr int kUpper = 748;
}  // namespace GrfValueText

class GrfEditLine;
class GuiTextButton;

// A 40 x 13 text button (message text) whose top-left is (x, y), without
// the focus.
GuiTextButton* GrfDialogButton(GuiObject& dialog, int x, int y, int width, std::uint16_t text,
                               std::uint16_t id);
// OK and Cancel 15 pixels above the client bottom, the first `left` pixels
// right of the client left, the second 46 pixels further.
void GrfAddOkCancel(GuiObject& dialog, int left);

// The nearest editable graph edit line among the container's children whose
// top is above (below) the given line's; null for none.
GrfEditLine* GrfNearestRow(GuiObject& container, const GuiObject* from, bool below);
void GrfFocus(GuiObject* object);

// The text a typed key starts a value row with (none for 0).
std::string GrfKeyText(std::uint16_t key);
// The row holds no text.
bool GrfRowEmpty(const GrfEditLine* row);

// The value in normal display form.
std::string GrfNormalText(const BcdReal& value);
// The same value as typed in a command line: the exponent's display signs
// (which the tokenizer does not read) become a minus or nothing.
std::string GrfCommandNumberText(const BcdReal& value);

// The error box of a code (nothing for 0).
void GrfShowError(int code);

}  // namespace tl

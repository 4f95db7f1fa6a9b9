// Small pieces that the System dialogs share: client-relative rectangles,
// the standard text boxes, prompts and buttons, and a modal run.
#pragma once

#include <cstdint>

#include "base/gui_rect.h"

namespace tl {

class GuiObject;
class GuiPrompt;
class GuiTextBox;
class GuiTextButton;
class GuiWindow;

namespace SysDialogStyle {
constexpr std::uint16_t kTextBox = 0x441;
constexpr std::uint16_t kPrompt = 0x6081;
constexpr std::uint16_t kRadio = 0xA041;
constexpr std::uint16_t kTextBoxMax = 1000;
}  // namespace SysDialogStyle

// The rectangle (left, top)-(right, bottom) relative to the window's client
// top-left corner; negative right or bottom count from the client's right or
// bottom edge.
GuiRect SysAt(const GuiWindow& window, int left, int top, int right, int bottom);
GuiTextBox* SysAddTextBox(GuiWindow& window, const GuiRect& rect, const char* text);
GuiPrompt* SysAddPrompt(GuiWindow& window, const GuiRect& rect, const char* text);
GuiTextButton* SysAddButton(GuiWindow& window, const GuiRect& rect, int message, std::uint16_t id,
                            std::uint16_t style = 0x8000);
// "OK" (or the given text) and "Cancel" at their standard places.
void SysAddOkCancel(GuiWindow& window, int okMessage = 93, std::uint16_t cancelId = 1003);
// One 39-pixel "OK" centred at the bottom.
void SysAddCentredOk(GuiWindow& window);
// Runs the window modally and destroys it; its result (0 without a window).
std::uint16_t SysRunModal(GuiWindow* window);
// Ends a modal run with the id, as if its button had been pressed.
std::uint16_t SysEndWith(GuiWindow& window, std::uint16_t id);

}  // namespace tl
